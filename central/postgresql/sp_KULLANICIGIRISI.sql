-- Sign-in candidates: the active operator whose national id number or sign-in name is :p1. The
-- service verifies the password (:p2) against SIFRE_OZETI and drops that column from the reply.
SELECT ID AS "ID", TCKIMLIKNO AS "TCKIMLIKNO", KULLANICIADI AS "KULLANICIADI",
       KULLANICISOYAD AS "KULLANICISOYAD", GIRISADI AS "GIRISADI", GOREVI AS "GOREVI",
       TELEFONNO AS "TELEFONNO", EMAIL AS "EMAIL", AKTIF AS "AKTIF", SIFRE_OZETI AS "SIFRE_OZETI"
FROM KULLANICILAR
WHERE AKTIF = 1 AND (TCKIMLIKNO = CAST(:p1 AS text) OR GIRISADI = CAST(:p1 AS text))
ORDER BY ID
