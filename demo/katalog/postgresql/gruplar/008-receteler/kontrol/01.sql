-- TABLO_ISMI: RECETE
-- ACIKLAMA: Kaynağın reçetelerinden hedefe aktarılmış olan (ESKI_ID ile) varsa reçeteler yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.RECETE T
    CROSS JOIN LATERAL (
        SELECT 1 FROM %frm.RECETELER R
        WHERE R.RECETE_ID = T.ESKI_ID
        LIMIT 1) AS K
    WHERE 1 = 1
)
