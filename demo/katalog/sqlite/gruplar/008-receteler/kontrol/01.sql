-- TABLO_ISMI: RECETE
-- ACIKLAMA: Kaynağın reçetelerinden hedefe aktarılmış olan (ESKI_ID ile) varsa reçeteler yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.RECETE T
    CROSS JOIN %frm.RECETELER R ON R.RECETE_ID = T.ESKI_ID
    WHERE 1 = 1
)
