-- TABLO_ISMI: RECETE_ILAC
-- ACIKLAMA: Aktarılmış bir reçetede kaynaktaki reçetesinin ilaçlarından biri (barkoduyla) varsa reçete ilaçları yeniden aktarılmaz.
SELECT 1 AS BULUNDU WHERE EXISTS (
    SELECT 1
    FROM %nrvl.dbo.RECETE TR
    JOIN %nrvl.dbo.RECETE_ILAC T ON T.RECETE_ID = TR.ID
    CROSS APPLY (
        SELECT TOP (1) 1 AS VAR FROM %frm.dbo.RECETE_ILACLARI RI JOIN %frm.dbo.ILACLAR IL ON IL.ILAC_ID = RI.ILAC_ID
        WHERE RI.RECETE_ID = TR.ESKI_ID AND IL.BARKOD = T.BARKOD) AS K
    WHERE 1 = 1
)
