-- UPDATEBILGISI: Aile numarası sayacı
UPDATE %nrvl.sqlite_sequence
SET seq = (SELECT MAX(ID) FROM %nrvl.S_AILE)
WHERE name = 'S_AILE' AND seq < (SELECT MAX(ID) FROM %nrvl.S_AILE)
