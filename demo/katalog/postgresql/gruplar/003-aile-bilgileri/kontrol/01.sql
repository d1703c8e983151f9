-- TABLO_ISMI: S_AILE
-- ACIKLAMA: Kaynağın hanelerinden biri hedefte aynı numara ve aile numarasıyla varsa aileler yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.S_AILE T
    CROSS JOIN LATERAL (
        SELECT 1 FROM %frm.AILELER A
        WHERE A.AILE_ID = T.ID AND A.AILE_NO = T.AILENO
        LIMIT 1) AS K
)
