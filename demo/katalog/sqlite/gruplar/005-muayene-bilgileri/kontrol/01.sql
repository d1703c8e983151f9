-- TABLO_ISMI: MUAYENE
-- ACIKLAMA: Kaynağın muayenelerinden hedefe aktarılmış olan (ESKI_ID ile) varsa muayeneler yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.MUAYENE T
    CROSS JOIN %frm.MUAYENELER M ON M.MUAYENE_ID = T.ESKI_ID
    WHERE 1 = 1
)
