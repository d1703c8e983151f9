-- TABLO_ISMI: MUAYENE
-- ACIKLAMA: Kaynağın muayenelerinden hedefe aktarılmış olan (ESKI_ID ile) varsa muayeneler yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.MUAYENE T
    CROSS JOIN LATERAL (
        SELECT 1 FROM %frm.MUAYENELER M
        WHERE M.MUAYENE_ID = T.ESKI_ID
        LIMIT 1) AS K
    WHERE 1 = 1
)
