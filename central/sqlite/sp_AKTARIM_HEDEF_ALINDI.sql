-- The target :p1 (its connection's name for it) was just locked for a run or a connect's set-up
-- at :p2: a run recorded on it without an end is no longer going on (the lock would still be
-- held), and is ended as left unfinished. An empty name ends nothing.
UPDATE AKTARIM_CALISMALARI
SET BITIS = :p2, SONUC = 'YaridaKaldi',
    HATA = 'Çalışmanın sonu kaydedilmedi; hedefi sonraki işlem aldığında artık sürmüyordu.'
WHERE HEDEF_KIMLIGI = :p1 AND :p1 <> '' AND BITIS = ''
