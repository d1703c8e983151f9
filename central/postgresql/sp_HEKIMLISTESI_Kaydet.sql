-- Records a transferred physician: first name :p1, surname :p2, national id number :p3,
-- physician code :p4, time of the transfer :p5 ("yyyy-MM-dd HH:mm:ss"), firm id :p6, mobile
-- telephone :p7, operator id :p8. An unknown firm or operator, or a malformed time, is refused.
INSERT INTO HEKIM_LISTESI (ADI, SOYADI, TCKIMLIKNO, HEKIMKODU, AKTARIM_TARIHI, FIRMA_ID,
                           TELEFON_NO, KULLANICIID)
VALUES (CAST(:p1 AS text), CAST(:p2 AS text), CAST(:p3 AS text), CAST(:p4 AS text),
        CAST(:p5 AS text), CAST(:p6 AS bigint), CAST(:p7 AS text), CAST(:p8 AS bigint))
