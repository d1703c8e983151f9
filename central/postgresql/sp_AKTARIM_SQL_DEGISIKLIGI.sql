-- The change requests of group :p1, in the order they were recorded. A request belongs to the
-- group of its firm and name (a catalogue import gives the groups new ids); Grup_Id is the id
-- asked for. Duzenleme_IsteyenImg is the requester's kind (1 to 5).
SELECT d.ID AS "Id", g.ID AS "Grup_Id", d.ISTEYEN AS "Duzenleme_Isteyen",
       d.DUZENLEME_YAPAN AS "Duzenleme_Yapan", d.ACIKLAMA AS "Aciklama",
       d.ISLEM_TARIHI AS "Islem_Tarihi", d.DUZENLEME_TARIHI AS "Duzenleme_Tarihi",
       d.ISTEYEN_TURU AS "Duzenleme_IsteyenImg", d.DUZENLENEN_SQL AS "DuzenlenenSQL"
FROM AKTARIM_GRUPLARI g
JOIN SQL_DEGISIKLIK_ISTEKLERI d ON d.FIRMA_ID = g.FIRMA_ID AND d.GRUP_ADI = g.GRUP_ADI
WHERE g.ID = CAST(:p1 AS bigint)
ORDER BY d.ID
