-- Records the end of run :p1: end :p2 (ISO 8601 with the time zone), milliseconds :p3, result
-- :p4, the error that ended it :p5. A run ends once.
UPDATE AKTARIM_CALISMALARI SET BITIS = :p2, SURE_MS = :p3, SONUC = :p4, HATA = :p5
WHERE ID = :p1 AND BITIS = ''
