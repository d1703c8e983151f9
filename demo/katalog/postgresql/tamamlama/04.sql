-- UPDATEBILGISI: Aile numarası sayacı
SELECT setval(pg_get_serial_sequence('%nrvl.S_AILE', 'id'),
              COALESCE((SELECT MAX(ID) FROM %nrvl.S_AILE), 0) + 1, false)
