-- Records the end of run :p1: end :p2 (ISO 8601 with the time zone), milliseconds :p3, result
-- :p4, the error that ended it :p5. A run ends once.
UPDATE AKTARIM_CALISMALARI
SET BITIS = CAST(:p2 AS text), SURE_MS = CAST(:p3 AS bigint), SONUC = CAST(:p4 AS text),
    HATA = CAST(:p5 AS text)
WHERE ID = CAST(:p1 AS bigint) AND BITIS = ''
