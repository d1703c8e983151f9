-- The transfer groups of firm :p2 that are active and listed, in transfer order, with every
-- field of the group record. :p1 is the merge flag (0 or 1, checked by the service); both
-- flags list the same groups: a group's merge fragment (ALAN_ISMI) is what changes with it,
-- and the workspace puts that in itself.
SELECT ID AS "ID", FIRMA_ID AS "FIRMA_ID", GRUP_ADI AS "GRUP_ADI", GRUP_ACIKLAMA AS "GRUP_ACIKLAMA",
       AKTARIM_SIRA AS "AKTARIM_SIRA", AKTIF AS "AKTIF", AKTARILDI AS "AKTARILDI",
       EKLEME_TARIHI AS "EKLEME_TARIHI", EKLEYEN_KULLANICI AS "EKLEYEN_KULLANICI",
       LISTEDE_GOSTER AS "LISTEDE_GOSTER", TRUNCATE_SQL AS "TRUNCATE_SQL", FIRMASQL AS "FIRMASQL",
       NORVALESQL AS "NORVALESQL", INSERTSQL AS "INSERTSQL", UPDATESQL AS "UPDATESQL",
       DBBIRLESTIR AS "DBBIRLESTIR", ALAN_ISMI AS "ALAN_ISMI", IS_PLANI AS "IS_PLANI",
       DOGRULAMASQL AS "DOGRULAMASQL", BAGIMLILIK AS "BAGIMLILIK"
FROM AKTARIM_GRUPLARI
WHERE FIRMA_ID = CAST(:p2 AS bigint) AND AKTIF = 1 AND LISTEDE_GOSTER = 1
ORDER BY AKTARIM_SIRA, ID
