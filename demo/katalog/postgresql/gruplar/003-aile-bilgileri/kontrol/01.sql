-- TABLO_ISMI: S_AILE
-- ACIKLAMA: Hedefte aile kaydı varsa aileler yeniden aktarılmaz.
SELECT 1 FROM %nrvl.S_AILE LIMIT 1
