-- Records an opinion or suggestion (kind "0") or a request (kind "1"): subject :p1, description
-- :p2, time :p3 ("yyyy-MM-dd HH:mm:ss"), operator id :p4, done flag :p5, kind :p6 (empty when
-- the sender chose none). A malformed time or an unknown kind is refused.
INSERT INTO GORUS_ONERILERI (BILGI, ACIKLAMA, OLUSTURMA_TARIHI, OLUSTURAN_KULLANICI, TAMAMLANDI,
                             TIP)
VALUES (:p1, :p2, :p3, :p4, :p5, CASE :p6 WHEN '' THEN NULL WHEN '0' THEN 0 WHEN '1' THEN 1 ELSE :p6 END)
