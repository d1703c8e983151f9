-- The central database AKTARIM (SQLite): installations, program versions, operators and their
-- rights, sign-in records and the source firms. Passwords are kept only as Argon2id hashes and
-- installation credentials only as BLAKE2b hashes; no procedure returns either.

-- Installations allowed to call the procedure service: the two-character code and the hashes of
-- the service user name and password written into the installation's settings file.
CREATE TABLE KURULUMLAR (
    AHKODU TEXT PRIMARY KEY NOT NULL,
    KULLANICI_OZETI TEXT NOT NULL,
    SIFRE_OZETI TEXT NOT NULL,
    AKTIF INTEGER NOT NULL DEFAULT 1 CHECK (AKTIF IN (0, 1)),
    EKLEME_TARIHI TEXT NOT NULL
);

-- Program versions; exactly one row is current (AKTIF = 1) once a version has been set.
CREATE TABLE VERSIYONLAR (
    ID INTEGER PRIMARY KEY,
    VERSION TEXT NOT NULL UNIQUE,
    AKTIF INTEGER NOT NULL DEFAULT 0 CHECK (AKTIF IN (0, 1)),
    EKLEYEN_KULLANICI TEXT NOT NULL DEFAULT '',
    EKLEME_TARIHI TEXT NOT NULL
);
CREATE UNIQUE INDEX IX_VERSIYONLAR_GECERLI ON VERSIYONLAR (AKTIF) WHERE AKTIF = 1;

-- Operators of the transfer tool. They sign in with the national id number or the sign-in name.
CREATE TABLE KULLANICILAR (
    ID INTEGER PRIMARY KEY,
    TCKIMLIKNO TEXT UNIQUE
        CHECK (TCKIMLIKNO IS NULL OR (length(TCKIMLIKNO) = 11 AND TCKIMLIKNO NOT GLOB '*[^0-9]*')),
    KULLANICIADI TEXT NOT NULL,
    KULLANICISOYAD TEXT NOT NULL,
    GIRISADI TEXT NOT NULL UNIQUE CHECK (GIRISADI <> ''),
    SIFRE_OZETI TEXT NOT NULL CHECK (SIFRE_OZETI LIKE '$argon2id$%'),
    GOREVI TEXT NOT NULL DEFAULT '',
    TELEFONNO TEXT NOT NULL DEFAULT '',
    EMAIL TEXT NOT NULL DEFAULT '',
    AKTIF INTEGER NOT NULL DEFAULT 1 CHECK (AKTIF IN (0, 1)),
    EKLEME_TARIHI TEXT NOT NULL
);

-- Rights: the names are the names of the workspace's actions and right-governed controls; an
-- operator holding a right whose name begins with an action's name may use that action.
CREATE TABLE YETKILER (
    ID INTEGER PRIMARY KEY,
    YETKIADI TEXT NOT NULL UNIQUE COLLATE NOCASE,
    YETKI TEXT NOT NULL,
    GRUP_ADI TEXT NOT NULL,
    RISK INTEGER NOT NULL CHECK (RISK BETWEEN 1 AND 5)
);

CREATE TABLE KULLANICI_YETKILERI (
    KULLANICIID INTEGER NOT NULL REFERENCES KULLANICILAR (ID) ON DELETE CASCADE,
    YETKIID INTEGER NOT NULL REFERENCES YETKILER (ID) ON DELETE CASCADE,
    PRIMARY KEY (KULLANICIID, YETKIID)
);

-- One row per successful sign-in, with the computer it came from.
CREATE TABLE GIRIS_KAYITLARI (
    ID INTEGER PRIMARY KEY,
    KULLANICIID INTEGER NOT NULL REFERENCES KULLANICILAR (ID),
    BILGISAYAR_ADI TEXT NOT NULL,
    GIRIS_TARIHI TEXT NOT NULL
);
CREATE INDEX IX_GIRIS_KAYITLARI_KULLANICI ON GIRIS_KAYITLARI (KULLANICIID);

-- Source firms whose databases are moved. No password is kept here.
CREATE TABLE FIRMALAR (
    Id INTEGER PRIMARY KEY,
    FIRMA_ADI TEXT NOT NULL UNIQUE CHECK (FIRMA_ADI <> ''),
    KULLANICI_ADI TEXT NOT NULL DEFAULT '',
    DATABASE_YOLU TEXT NOT NULL DEFAULT '',
    ANA_FIRMA INTEGER NOT NULL DEFAULT 0 CHECK (ANA_FIRMA IN (0, 1)),
    CONNECTIONSTRING TEXT NOT NULL DEFAULT '',
    AKTIF INTEGER NOT NULL DEFAULT 1 CHECK (AKTIF IN (0, 1)),
    ALAN_ISMI TEXT NOT NULL DEFAULT ''
);

-- In the order of the workspace's action list.
INSERT INTO YETKILER (YETKIADI, YETKI, GRUP_ADI, RISK) VALUES
    ('ActKullaniciIslemleri', 'Kullanıcı İşlemleri', 'Yönetim', 5),
    ('actAyarlar', 'Ayarlar', 'Yönetim', 3),
    ('ActBaglantiAyarlari', 'Bağlan', 'Bağlantı', 1),
    ('ActAktarim', 'Aktar', 'Aktarım', 4),
    ('ActAktarimTumu', 'Tümünü Aktar', 'Aktarım', 5),
    ('ActSqlDuzenleme', 'Sql Düzenleme', 'Sql Düzenleme', 3),
    ('ActInsertSql', 'İnsert / Update Sql', 'Sql Düzenleme', 3),
    ('ActDegiskenler', 'Değişiklikler', 'Sql Düzenleme', 2),
    ('ActTabloAciklamalari', 'Tablo Açıklamaları', 'Sql Düzenleme', 1),
    ('ActSorguCalistir', 'Sorgu Çalıştır', 'Sorgu', 4),
    ('ActAktifFirmaDuzenle', 'Liste Düzenleme Pasif / Aktif', 'Sorgu', 4),
    ('ActTruncate', 'Truncate ( Tek )', 'Aktarım', 4),
    ('ActYeniSql', 'Yeni Sql', 'Sql Düzenleme', 3),
    ('ActSqlKaydet', 'Sql Kaydet', 'Sql Düzenleme', 4),
    ('ActSqlSil', 'Sql Sil', 'Sql Düzenleme', 5),
    ('ActTruncateTumu', 'Truncate ( Tümü )', 'Aktarım', 5);
