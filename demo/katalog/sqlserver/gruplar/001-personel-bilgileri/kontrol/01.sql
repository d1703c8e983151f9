-- TABLO_ISMI: S_PERSONEL
-- ACIKLAMA: Kaynağın çalışan personelinden hedefe aktarılmış olan (ESKI_ID ve TC kimlik numarasıyla) varsa grup yeniden aktarılmaz; Norvale kurulurken girilen hekim kaydı sayılmaz.
SELECT 1 AS BULUNDU WHERE EXISTS (
    SELECT 1
    FROM %nrvl.dbo.S_PERSONEL T
    CROSS APPLY (
        SELECT TOP (1) 1 AS VAR FROM %frm.dbo.PERSONEL P
        WHERE P.PERSONEL_ID = T.ESKI_ID AND P.TC_NO = T.TCKIMLIKNO
            AND P.AYRILIS_TARIHI IS NULL) AS K
)
