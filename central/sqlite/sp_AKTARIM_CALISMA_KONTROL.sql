-- Records item :p2 (text :p3) of the check list of transfer run :p1 as ticked or not (:p4, 0 or
-- 1) by operator :p5 at :p6 (ISO 8601 with the time zone); the item's last state is kept. Only
-- an all-groups transfer has a check list.
INSERT INTO AKTARIM_CALISMA_KONTROLLERI (CALISMA_ID, SIRA, METIN, ISARETLI, KULLANICIID, ZAMAN)
SELECT ID, :p2, :p3, :p4, :p5, :p6
FROM AKTARIM_CALISMALARI
WHERE ID = :p1 AND KIP = 'AKTARIM'
ON CONFLICT (CALISMA_ID, SIRA) DO UPDATE SET METIN = excluded.METIN, ISARETLI = excluded.ISARETLI,
    KULLANICIID = excluded.KULLANICIID, ZAMAN = excluded.ZAMAN
