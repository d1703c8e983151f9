-- TABLO_ISMI: RECETE_ILAC
-- ACIKLAMA: Aktarılmış bir reçetede kaynaktaki reçetesinin ilaçlarından biri (barkoduyla) varsa reçete ilaçları yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.RECETE TR
    JOIN %nrvl.RECETE_ILAC T ON T.RECETE_ID = TR.ID
    CROSS JOIN LATERAL (
        SELECT 1 FROM %frm.RECETE_ILACLARI RI JOIN %frm.ILACLAR IL ON IL.ILAC_ID = RI.ILAC_ID
        WHERE RI.RECETE_ID = TR.ESKI_ID AND IL.BARKOD = T.BARKOD
        LIMIT 1) AS K
    WHERE 1 = 1
)
