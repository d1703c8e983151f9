-- TABLO_ISMI: RECETE
-- ACIKLAMA: Kaynağın reçetelerinden hedefe aktarılmış olan (ESKI_ID ile) varsa reçeteler yeniden aktarılmaz.
SELECT 1 AS BULUNDU WHERE EXISTS (
    SELECT 1
    FROM %nrvl.dbo.RECETE T
    CROSS APPLY (
        SELECT TOP (1) 1 AS VAR FROM %frm.dbo.RECETELER R
        WHERE R.RECETE_ID = T.ESKI_ID) AS K
    WHERE 1 = 1
)
