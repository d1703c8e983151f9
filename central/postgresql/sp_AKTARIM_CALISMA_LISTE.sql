-- The runs of firm :p1 (0: of every firm), newest first, or run :p2 alone (0: every run), with
-- the firm's name and how many of each run's groups failed (BASARISIZ: failed or cancelled) or
-- are flagged (ISARETLI: moved but not counted, a check query failed, or what arrived was not
-- proven: counts that differ, rows its validation query found or that query's error), and how
-- many items of the check list are ticked (KONTROL_ISARETLI). Empty texts for what
-- is not known.
SELECT CAST(c.ID AS text) AS "ID", CAST(c.FIRMA_ID AS text) AS "FIRMA_ID",
       coalesce(f.FIRMA_ADI, '') AS "FIRMA_ADI", c.BASLAMA AS "BASLAMA", c.BITIS AS "BITIS",
       coalesce(CAST(c.SURE_MS AS text), '') AS "SURE_MS",
       CAST(c.KULLANICIID AS text) AS "KULLANICIID", c.KULLANICI AS "KULLANICI",
       c.BILGISAYAR_ADI AS "BILGISAYAR_ADI", c.PROGRAM_SURUMU AS "PROGRAM_SURUMU", c.KIP AS "KIP",
       c.SONUC AS "SONUC", c.HATA AS "HATA", c.SUNUCU AS "SUNUCU",
       c.KAYNAK_KATALOG AS "KAYNAK_KATALOG", c.HEDEF_KATALOG AS "HEDEF_KATALOG",
       CAST(c.DB_BIRLESTIR AS text) AS "DB_BIRLESTIR",
       c.BIRLESTIRME_BASLANGIC AS "BIRLESTIRME_BASLANGIC",
       c.BIRLESTIRME_BITIS AS "BIRLESTIRME_BITIS", c.KATALOG_OZETI AS "KATALOG_OZETI",
       CAST(c.PARALEL AS text) AS "PARALEL",
       CAST((SELECT count(*) FROM AKTARIM_CALISMA_GRUPLARI g WHERE g.CALISMA_ID = c.ID) AS text)
           AS "GRUP_SAYISI",
       CAST((SELECT count(*) FROM AKTARIM_CALISMA_GRUPLARI g WHERE g.CALISMA_ID = c.ID
             AND g.DURUM IN ('Basarisiz', 'IptalEdildi')) AS text) AS "BASARISIZ",
       CAST((SELECT count(*) FROM AKTARIM_CALISMA_GRUPLARI g WHERE g.CALISMA_ID = c.ID
             AND (g.DURUM = 'AktarildiSayilamadi' OR g.KONTROL_HATASI <> ''
                  OR g.DOGRULAMA_SATIRI > 0 OR g.DOGRULAMA_HATASI <> ''
                  OR (g.DURUM = 'Aktarildi' AND g.KAYNAK_SAYISI <> g.ETKILENEN_SATIR))) AS text)
           AS "ISARETLI",
       CAST((SELECT count(*) FROM AKTARIM_CALISMA_KONTROLLERI k WHERE k.CALISMA_ID = c.ID
             AND k.ISARETLI = 1) AS text) AS "KONTROL_ISARETLI"
FROM AKTARIM_CALISMALARI c
LEFT JOIN FIRMALAR f ON f.Id = c.FIRMA_ID
WHERE (CAST(:p1 AS bigint) = 0 OR c.FIRMA_ID = CAST(:p1 AS bigint))
  AND (CAST(:p2 AS bigint) = 0 OR c.ID = CAST(:p2 AS bigint))
ORDER BY c.ID DESC
