-- The run that holds target :p1 (its connection's name for it) as far as the record knows: the
-- newest one recorded on it without an end. No row for an empty name.
SELECT CAST(ID AS text) AS "ID", KULLANICI AS "KULLANICI", BILGISAYAR_ADI AS "BILGISAYAR_ADI",
       BASLAMA AS "BASLAMA", KIP AS "KIP"
FROM AKTARIM_CALISMALARI
WHERE HEDEF_KIMLIGI = CAST(:p1 AS text) AND CAST(:p1 AS text) <> '' AND BITIS = ''
ORDER BY ID DESC
LIMIT 1
