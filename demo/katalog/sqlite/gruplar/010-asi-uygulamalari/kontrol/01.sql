-- TABLO_ISMI: ASI
-- ACIKLAMA: Kaynağın aşı uygulamalarından biri hedefte, aktarılmış hastasında aynı tarih ve dozla varsa aşılar yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.ASI T
    CROSS JOIN %nrvl.HASTA H ON H.ID = T.HASTA_ID
    CROSS JOIN %frm.ASI_UYGULAMALARI U ON U.HASTA_ID = H.ESKI_ID AND U.UYGULAMA_TARIHI = T.UYGULAMATARIHI
        AND U.DOZ_NO = T.DOZNO
    WHERE 1 = 1
)
