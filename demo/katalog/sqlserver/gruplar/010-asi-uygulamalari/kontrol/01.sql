-- TABLO_ISMI: ASI
-- ACIKLAMA: Kaynağın aşı uygulamalarından biri hedefte, aktarılmış hastasında aynı tarih ve dozla varsa aşılar yeniden aktarılmaz.
SELECT 1 AS BULUNDU WHERE EXISTS (
    SELECT 1
    FROM %nrvl.dbo.ASI T
    JOIN %nrvl.dbo.HASTA H ON H.ID = T.HASTA_ID
    CROSS APPLY (
        SELECT TOP (1) 1 AS VAR FROM %frm.dbo.ASI_UYGULAMALARI U
        WHERE U.HASTA_ID = H.ESKI_ID AND U.UYGULAMA_TARIHI = T.UYGULAMATARIHI
            AND U.DOZ_NO = T.DOZNO) AS K
    WHERE 1 = 1
)
