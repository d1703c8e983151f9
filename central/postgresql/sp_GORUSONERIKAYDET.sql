-- Records an opinion or suggestion (kind "0") or a request (kind "1"): subject :p1, description
-- :p2, time :p3 ("yyyy-MM-dd HH:mm:ss"), operator id :p4, done flag :p5, kind :p6 (empty when
-- the sender chose none). A malformed time or an unknown kind is refused: a kind is read as the
-- SQLite dialect stores it in an integer column (" 1" and "1.0" are 1), and anything but 0 or 1
-- becomes -1, which the table refuses.
INSERT INTO GORUS_ONERILERI (BILGI, ACIKLAMA, OLUSTURMA_TARIHI, OLUSTURAN_KULLANICI, TAMAMLANDI,
                             TIP)
VALUES (CAST(:p1 AS text), CAST(:p2 AS text), CAST(:p3 AS text), CAST(:p4 AS bigint),
        CAST(:p5 AS integer),
        CASE WHEN CAST(:p6 AS text) = '' THEN NULL
             ELSE CASE aktarim_sayi(CAST(:p6 AS text)) WHEN 0 THEN 0 WHEN 1 THEN 1 ELSE -1 END
        END)
