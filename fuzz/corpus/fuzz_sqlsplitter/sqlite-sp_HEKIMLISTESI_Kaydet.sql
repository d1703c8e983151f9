-- Records a transferred physician: first name :p1, surname :p2, national id number :p3,
-- physician code :p4, time of the transfer :p5 ("yyyy-MM-dd HH:mm:ss"), firm id :p6, mobile
-- telephone :p7, operator id :p8. An unknown firm or operator, or a malformed time, is refused.
INSERT INTO HEKIM_LISTESI (ADI, SOYADI, TCKIMLIKNO, HEKIMKODU, AKTARIM_TARIHI, FIRMA_ID,
                           TELEFON_NO, KULLANICIID)
VALUES (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8)
