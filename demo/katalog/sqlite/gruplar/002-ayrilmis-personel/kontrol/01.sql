-- TABLO_ISMI: S_PERSONEL
-- ACIKLAMA: Kaynağın ayrılmış personelinden hedefe aktarılmış olan (ESKI_ID ve TC kimlik numarasıyla) varsa grup yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.S_PERSONEL T
    CROSS JOIN %frm.PERSONEL P ON P.PERSONEL_ID = T.ESKI_ID AND P.TC_NO = T.TCKIMLIKNO
        AND P.AYRILIS_TARIHI IS NOT NULL
)
