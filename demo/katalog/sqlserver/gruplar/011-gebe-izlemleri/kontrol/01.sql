-- TABLO_ISMI: GEBE_IZLEM
-- ACIKLAMA: Kaynağın gebe izlemlerinden biri hedefte, aktarılmış hastasında aynı izlem tarihiyle varsa gebe izlemleri yeniden aktarılmaz.
SELECT 1 AS BULUNDU WHERE EXISTS (
    SELECT 1
    FROM %nrvl.dbo.GEBE_IZLEM T
    JOIN %nrvl.dbo.HASTA H ON H.ID = T.HASTA_ID
    CROSS APPLY (
        SELECT TOP (1) 1 AS VAR FROM %frm.dbo.GEBE_IZLEMLERI G
        WHERE G.HASTA_ID = H.ESKI_ID AND G.IZLEM_TARIHI = T.IZLEMTARIHI) AS K
)
