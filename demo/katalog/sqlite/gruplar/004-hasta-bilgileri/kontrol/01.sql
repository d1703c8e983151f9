-- TABLO_ISMI: HASTA
-- ACIKLAMA: Kaynağın hastalarından hedefe aktarılmış olan (ESKI_ID ile) varsa hastalar yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.HASTA T
    CROSS JOIN %frm.HASTALAR H ON H.HASTA_ID = T.ESKI_ID
)
