-- The check list items of run :p1 that were ticked or unticked, in list order, as they stand.
SELECT CAST(k.SIRA AS text) AS "SIRA", k.METIN AS "METIN", CAST(k.ISARETLI AS text) AS "ISARETLI",
       CAST(k.KULLANICIID AS text) AS "KULLANICIID",
       coalesce((SELECT u.KULLANICIADI || ' ' || u.KULLANICISOYAD FROM KULLANICILAR u
                 WHERE u.ID = k.KULLANICIID), '') AS "KULLANICI",
       k.ZAMAN AS "ZAMAN"
FROM AKTARIM_CALISMA_KONTROLLERI k
WHERE k.CALISMA_ID = CAST(:p1 AS bigint)
ORDER BY k.SIRA
