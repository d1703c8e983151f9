-- Adds the record of one group that ended to run :p1: its row in the run :p2, group id :p3, name
-- :p4, state :p5, source count :p6 and rows affected :p7 (empty: none), whether its batch ran as
-- written :p8, milliseconds :p9, the server's message :p10 and a check query's :p11, start :p12
-- and end :p13, its fingerprint :p14 and the texts that ran where edited :p15, the rows its
-- validation query found wrong :p16 (empty: no query ran) and that query's error :p17. A run
-- that has ended takes no more groups.
INSERT INTO AKTARIM_CALISMA_GRUPLARI (CALISMA_ID, SATIR, GRUP_ID, GRUP_ADI, DURUM, KAYNAK_SAYISI,
                                      ETKILENEN_SATIR, KENDI_ISLEMI, SURE_MS, HATA,
                                      KONTROL_HATASI, BASLAMA, BITIS, OZET, CALISAN_SQL,
                                      DOGRULAMA_SATIRI, DOGRULAMA_HATASI)
SELECT ID, CAST(:p2 AS bigint), CAST(:p3 AS bigint), CAST(:p4 AS text), CAST(:p5 AS text),
       CAST(nullif(CAST(:p6 AS text), '') AS bigint), CAST(nullif(CAST(:p7 AS text), '') AS bigint),
       CAST(:p8 AS integer), CAST(:p9 AS bigint), CAST(:p10 AS text), CAST(:p11 AS text),
       CAST(:p12 AS text), CAST(:p13 AS text), CAST(:p14 AS text), CAST(:p15 AS text),
       CAST(nullif(CAST(:p16 AS text), '') AS bigint), CAST(:p17 AS text)
FROM AKTARIM_CALISMALARI
WHERE ID = CAST(:p1 AS bigint) AND BITIS = ''
