-- TABLO_ISMI: RANDEVU
-- ACIKLAMA: Kaynağın randevularından biri hedefte, aktarılmış hastasında aynı zamanla varsa randevular yeniden aktarılmaz.
SELECT 1 AS BULUNDU WHERE EXISTS (
    SELECT 1
    FROM %nrvl.dbo.RANDEVU T
    JOIN %nrvl.dbo.HASTA H ON H.ID = T.HASTA_ID
    CROSS APPLY (
        SELECT TOP (1) 1 AS VAR FROM %frm.dbo.RANDEVULAR R
        WHERE R.HASTA_ID = H.ESKI_ID AND R.RANDEVU_ZAMANI = T.RANDEVUTARIHI) AS K
)
