-- TABLO_ISMI: S_PERSONEL
-- ACIKLAMA: Kaynağın çalışan personelinden hedefe aktarılmış olan (ESKI_ID ve TC kimlik numarasıyla) varsa grup yeniden aktarılmaz; Norvale kurulurken girilen hekim kaydı sayılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.S_PERSONEL T
    CROSS JOIN LATERAL (
        SELECT 1 FROM %frm.PERSONEL P
        WHERE P.PERSONEL_ID = T.ESKI_ID AND P.TC_NO = T.TCKIMLIKNO
            AND P.AYRILIS_TARIHI IS NULL
        LIMIT 1) AS K
)
