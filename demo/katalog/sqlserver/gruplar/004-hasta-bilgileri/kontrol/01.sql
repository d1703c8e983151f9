-- TABLO_ISMI: HASTA
-- ACIKLAMA: Kaynağın hastalarından hedefe aktarılmış olan (ESKI_ID ile) varsa hastalar yeniden aktarılmaz.
SELECT 1 AS BULUNDU WHERE EXISTS (
    SELECT 1
    FROM %nrvl.dbo.HASTA T
    CROSS APPLY (
        SELECT TOP (1) 1 AS VAR FROM %frm.dbo.HASTALAR H
        WHERE H.HASTA_ID = T.ESKI_ID) AS K
)
