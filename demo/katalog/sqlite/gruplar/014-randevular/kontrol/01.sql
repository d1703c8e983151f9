-- TABLO_ISMI: RANDEVU
-- ACIKLAMA: Kaynağın randevularından biri hedefte, aktarılmış hastasında aynı zamanla varsa randevular yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.RANDEVU T
    CROSS JOIN %nrvl.HASTA H ON H.ID = T.HASTA_ID
    CROSS JOIN %frm.RANDEVULAR R ON R.HASTA_ID = H.ESKI_ID AND R.RANDEVU_ZAMANI = T.RANDEVUTARIHI
)
