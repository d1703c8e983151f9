-- TABLO_ISMI: RANDEVU
-- ACIKLAMA: Kaynağın randevularından biri hedefte, aktarılmış hastasında aynı zamanla varsa randevular yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.RANDEVU T
    JOIN %nrvl.HASTA H ON H.ID = T.HASTA_ID
    CROSS JOIN LATERAL (
        SELECT 1 FROM %frm.RANDEVULAR R
        WHERE R.HASTA_ID = H.ESKI_ID AND R.RANDEVU_ZAMANI = T.RANDEVUTARIHI
        LIMIT 1) AS K
)
