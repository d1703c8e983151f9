-- The active persons who may ask for a change of the transfer SQL, in the order they were added
-- (no arguments).
SELECT ID AS "ID", ADSOYAD AS "ADSOYAD"
FROM DEGISIKLIK_ISTEYENLER
WHERE AKTIF = 1
ORDER BY ID
