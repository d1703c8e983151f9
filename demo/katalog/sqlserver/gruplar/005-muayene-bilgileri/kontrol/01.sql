-- TABLO_ISMI: MUAYENE
-- ACIKLAMA: Kaynağın muayenelerinden hedefe aktarılmış olan (ESKI_ID ile) varsa muayeneler yeniden aktarılmaz.
SELECT 1 AS BULUNDU WHERE EXISTS (
    SELECT 1
    FROM %nrvl.dbo.MUAYENE T
    CROSS APPLY (
        SELECT TOP (1) 1 AS VAR FROM %frm.dbo.MUAYENELER M
        WHERE M.MUAYENE_ID = T.ESKI_ID) AS K
    WHERE 1 = 1
)
