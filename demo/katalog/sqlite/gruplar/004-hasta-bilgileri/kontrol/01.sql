-- TABLO_ISMI: HASTA
-- ACIKLAMA: Hedefte aktarılmış hasta varsa hastalar yeniden aktarılmaz.
SELECT 1 FROM %nrvl.HASTA WHERE ESKI_ID IS NOT NULL LIMIT 1
