-- TABLO_ISMI: GEBE_IZLEM
-- ACIKLAMA: Kaynağın gebe izlemlerinden biri hedefte, aktarılmış hastasında aynı izlem tarihiyle varsa gebe izlemleri yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.GEBE_IZLEM T
    JOIN %nrvl.HASTA H ON H.ID = T.HASTA_ID
    CROSS JOIN LATERAL (
        SELECT 1 FROM %frm.GEBE_IZLEMLERI G
        WHERE G.HASTA_ID = H.ESKI_ID AND G.IZLEM_TARIHI = T.IZLEMTARIHI
        LIMIT 1) AS K
)
