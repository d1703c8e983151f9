-- Records a sign-in: operator id :p1 (as text), computer name :p2, at the local time of the
-- service ("yyyy-MM-dd HH:mm:ss"; the connection's time zone is the service host's). An unknown
-- id leaves KULLANICIID empty, which the table refuses, so the call fails instead of recording
-- nothing.
INSERT INTO GIRIS_KAYITLARI (KULLANICIID, BILGISAYAR_ADI, GIRIS_TARIHI)
VALUES ((SELECT ID FROM KULLANICILAR WHERE CAST(ID AS text) = CAST(:p1 AS text)),
        CAST(:p2 AS text), to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS'))
