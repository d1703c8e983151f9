-- The target :p1 (its connection's name for it) was just locked for a run or a connect's set-up
-- at :p2: a run recorded on it without an end is no longer going on (the lock would still be
-- held), and is ended as left unfinished. An empty name ends nothing.
UPDATE AKTARIM_CALISMALARI
SET BITIS = CAST(:p2 AS text), SONUC = 'YaridaKaldi',
    HATA = 'Çalışmanın sonu kaydedilmedi; hedefi sonraki işlem aldığında artık sürmüyordu.'
WHERE HEDEF_KIMLIGI = CAST(:p1 AS text) AND CAST(:p1 AS text) <> '' AND BITIS = ''
