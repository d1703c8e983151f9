-- Every operator, by name without regard to the case of A to Z (no arguments). No password or
-- hash leaves the service: the list carries no SIFRESI, so the users window's password field
-- stays empty. AKTIF is "1" or "0".
SELECT CAST(ID AS text) AS "ID", coalesce(TCKIMLIKNO, '') AS "TCKIMLIKNO",
       KULLANICIADI AS "KULLANICIADI", KULLANICISOYAD AS "KULLANICISOYAD", GIRISADI AS "GIRISADI",
       GOREVI AS "GOREVI", TELEFONNO AS "TELEFONNO", EMAIL AS "EMAIL", CAST(AKTIF AS text) AS "AKTIF"
FROM KULLANICILAR
ORDER BY aktarim_nocase(KULLANICIADI) COLLATE "C", aktarim_nocase(KULLANICISOYAD) COLLATE "C", ID
