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
SELECT ID, :p2, :p3, :p4, :p5, nullif(:p6, ''), nullif(:p7, ''),
       :p8, :p9, :p10, :p11, :p12, :p13, :p14, :p15, nullif(:p16, ''), :p17
FROM AKTARIM_CALISMALARI
WHERE ID = :p1 AND BITIS = ''
