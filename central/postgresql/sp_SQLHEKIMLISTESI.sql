-- The transferred physicians, the latest transfer first (no arguments): the firm by its name
-- and the operator who made the transfer by first name and surname.
SELECT h.ID AS "ID", h.ADI AS "ADI", h.SOYADI AS "SOYADI", h.TCKIMLIKNO AS "TCKIMLIKNO",
       h.HEKIMKODU AS "HEKIMKODU", h.AKTARIM_TARIHI AS "AKTARIM_TARIHI",
       coalesce(f.FIRMA_ADI, '') AS "FIRMA_BILGISI", h.ACIKLAMA AS "ACIKLAMA",
       h.TELEFON_NO AS "TELEFON_NO",
       btrim(coalesce(k.KULLANICIADI, '') || ' ' || coalesce(k.KULLANICISOYAD, ''), ' ')
           AS "AKTARIM_YAPAN",
       h.HEKIM_ISTEKLERI AS "HEKIM_ISTEKLERI"
FROM HEKIM_LISTESI h
LEFT JOIN FIRMALAR f ON f.Id = h.FIRMA_ID
LEFT JOIN KULLANICILAR k ON k.ID = h.KULLANICIID
ORDER BY h.AKTARIM_TARIHI COLLATE "C" DESC, h.ID DESC
