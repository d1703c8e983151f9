-- TABLO_ISMI: HASTA
-- ACIKLAMA: Kaynağın hastalarından hedefe aktarılmış olan (ESKI_ID ile) varsa hastalar yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.HASTA T
    CROSS JOIN LATERAL (
        SELECT 1 FROM %frm.HASTALAR H
        WHERE H.HASTA_ID = T.ESKI_ID
        LIMIT 1) AS K
)
