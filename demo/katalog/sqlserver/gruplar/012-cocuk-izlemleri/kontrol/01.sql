-- TABLO_ISMI: COCUK_IZLEM
-- ACIKLAMA: Kaynağın çocuk izlemlerinden biri hedefte, aktarılmış hastasında aynı tarih ve izlem sırasıyla varsa çocuk izlemleri yeniden aktarılmaz.
SELECT 1 AS BULUNDU WHERE EXISTS (
    SELECT 1
    FROM %nrvl.dbo.COCUK_IZLEM T
    JOIN %nrvl.dbo.HASTA H ON H.ID = T.HASTA_ID
    CROSS APPLY (
        SELECT TOP (1) 1 AS VAR FROM %frm.dbo.COCUK_IZLEMLERI C
        WHERE C.HASTA_ID = H.ESKI_ID AND C.IZLEM_TARIHI = T.IZLEMTARIHI
            AND C.IZLEM_NO = T.IZLEMSIRASI) AS K
)
