-- TABLO_ISMI: S_AILE
-- ACIKLAMA: Kaynağın hanelerinden biri hedefte aynı numara ve aile numarasıyla varsa aileler yeniden aktarılmaz.
SELECT 1 AS BULUNDU WHERE EXISTS (
    SELECT 1
    FROM %nrvl.dbo.S_AILE T
    CROSS APPLY (
        SELECT TOP (1) 1 AS VAR FROM %frm.dbo.AILELER A
        WHERE A.AILE_ID = T.ID AND A.AILE_NO = T.AILENO) AS K
)
