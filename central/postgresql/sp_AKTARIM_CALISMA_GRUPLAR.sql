-- The groups recorded for run :p1, in the order they ended. Empty texts for what is not known.
SELECT CAST(SATIR AS text) AS "SATIR", CAST(GRUP_ID AS text) AS "GRUP_ID", GRUP_ADI AS "GRUP_ADI",
       DURUM AS "DURUM", coalesce(CAST(KAYNAK_SAYISI AS text), '') AS "KAYNAK_SAYISI",
       coalesce(CAST(ETKILENEN_SATIR AS text), '') AS "ETKILENEN_SATIR",
       CAST(KENDI_ISLEMI AS text) AS "KENDI_ISLEMI",
       coalesce(CAST(SURE_MS AS text), '') AS "SURE_MS", HATA AS "HATA",
       KONTROL_HATASI AS "KONTROL_HATASI", BASLAMA AS "BASLAMA", BITIS AS "BITIS", OZET AS "OZET",
       CALISAN_SQL AS "CALISAN_SQL"
FROM AKTARIM_CALISMA_GRUPLARI
WHERE CALISMA_ID = CAST(:p1 AS bigint)
ORDER BY ID
