-- The rights of operator :p1, one row per right; an inactive operator holds none, and so does an
-- id that is no number. :p1 may come as a number or as a text: a text that reads as a number
-- (blanks around it, a sign, a fraction or an exponent allowed) is that number, as the SQLite
-- dialect compares it with an integer column. Ordered by name without regard to the case of A
-- to Z.
SELECT k.KULLANICIADI AS "KULLANICIADI", k.KULLANICISOYAD AS "KULLANICISOYAD", y.YETKI AS "YETKI",
       k.ID AS "KULLANICIID", y.ID AS "YEKI_ID", y.RISK AS "RISK", y.YETKIADI AS "YETKIADI"
FROM KULLANICI_YETKILERI ky
JOIN KULLANICILAR k ON k.ID = ky.KULLANICIID
JOIN YETKILER y ON y.ID = ky.YETKIID
WHERE ky.KULLANICIID = aktarim_sayi(CAST(:p1 AS text))
  AND k.AKTIF = 1
ORDER BY aktarim_nocase(y.YETKIADI) COLLATE "C"
