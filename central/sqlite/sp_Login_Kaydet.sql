-- Records a sign-in: operator id :p1 (as text), computer name :p2. An unknown id leaves
-- KULLANICIID empty, which the table refuses, so the call fails instead of recording nothing.
INSERT INTO GIRIS_KAYITLARI (KULLANICIID, BILGISAYAR_ADI, GIRIS_TARIHI)
VALUES ((SELECT ID FROM KULLANICILAR WHERE CAST(ID AS TEXT) = :p1), :p2,
        datetime('now', 'localtime'))
