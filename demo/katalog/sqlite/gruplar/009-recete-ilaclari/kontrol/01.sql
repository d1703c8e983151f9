-- TABLO_ISMI: RECETE_ILAC
-- ACIKLAMA: Aktarılmış bir reçetede kaynaktaki reçetesinin ilaçlarından biri (barkoduyla) varsa reçete ilaçları yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.RECETE TR
    CROSS JOIN %nrvl.RECETE_ILAC T ON T.RECETE_ID = TR.ID
    CROSS JOIN %frm.RECETE_ILACLARI RI ON RI.RECETE_ID = TR.ESKI_ID
    CROSS JOIN %frm.ILACLAR IL ON IL.ILAC_ID = RI.ILAC_ID AND IL.BARKOD = T.BARKOD
    WHERE 1 = 1
)
