-- The central database AKTARIM (SQLite): installations, program versions, operators and their
-- rights, sign-in records, the source firms with their transfer catalogues, the list of
-- transferred physicians, requests to change a catalogue's SQL and the operators' feedback.
-- Passwords are kept only as Argon2id hashes and installation credentials only as BLAKE2b
-- hashes; no procedure returns either.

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

-- The transfer catalogue of each firm: its groups in transfer order, each carrying the SQL that
-- moves it. The workspace's order-number query reads AKTARIM_SIRA of this table by FIRMA_ID. The
-- catalogue is replaced as a whole by the administration command's import; ids are never reused,
-- so a group list loaded before an import cannot reach another group by an old id.
CREATE TABLE AKTARIM_GRUPLARI (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FIRMA_ID INTEGER NOT NULL REFERENCES FIRMALAR (Id) ON DELETE CASCADE,
    GRUP_ADI TEXT NOT NULL CHECK (GRUP_ADI <> ''),
    GRUP_ACIKLAMA TEXT NOT NULL DEFAULT '',
    AKTARIM_SIRA INTEGER NOT NULL CHECK (AKTARIM_SIRA >= 0),
    AKTIF INTEGER NOT NULL DEFAULT 1 CHECK (AKTIF IN (0, 1)),
    AKTARILDI INTEGER NOT NULL DEFAULT 0 CHECK (AKTARILDI IN (0, 1)),
    EKLEME_TARIHI TEXT NOT NULL,
    EKLEYEN_KULLANICI TEXT NOT NULL DEFAULT '',
    LISTEDE_GOSTER INTEGER NOT NULL DEFAULT 1 CHECK (LISTEDE_GOSTER IN (0, 1)),
    -- Templates and queries, kept exactly as written.
    TRUNCATE_SQL TEXT NOT NULL DEFAULT '',
    FIRMASQL TEXT NOT NULL DEFAULT '',
    NORVALESQL TEXT NOT NULL DEFAULT '',
    INSERTSQL TEXT NOT NULL DEFAULT '',
    UPDATESQL TEXT NOT NULL DEFAULT '',
    DBBIRLESTIR INTEGER NOT NULL DEFAULT 0 CHECK (DBBIRLESTIR IN (0, 1)),
    -- The merge fragment put in place of "%dbBirlestir" while the merge option is on.
    ALAN_ISMI TEXT NOT NULL DEFAULT '',
    -- 0: the all-groups transfer counts the group's source rows; 1: it does not.
    IS_PLANI INTEGER NOT NULL DEFAULT 0 CHECK (IS_PLANI IN (0, 1)),
    -- Run on the target after the group's insert committed: the rows it returns are wrong.
    DOGRULAMASQL TEXT NOT NULL DEFAULT '',
    -- The order numbers of the groups it reads from, "1,3"; "-" none; '' not declared.
    BAGIMLILIK TEXT NOT NULL DEFAULT '',
    UNIQUE (FIRMA_ID, AKTARIM_SIRA)
);

-- Statements run on the target database, in SIRA order: TIP 0 set-up (after connecting), TIP 2
-- completion (after a transfer), both firm-wide (no group); TIP 1 the update statements of one
-- group, shown beside it.
CREATE TABLE AKTARIM_FIRMA_SQL (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FIRMA_ID INTEGER NOT NULL REFERENCES FIRMALAR (Id) ON DELETE CASCADE,
    GRUP_ID INTEGER REFERENCES AKTARIM_GRUPLARI (ID) ON DELETE CASCADE,
    TIP INTEGER NOT NULL CHECK (TIP IN (0, 1, 2)),
    SIRA INTEGER NOT NULL,
    UPDATEBILGISI TEXT NOT NULL DEFAULT '',
    SQL TEXT NOT NULL CHECK (trim(SQL) <> ''),
    CHECK ((TIP = 1) = (GRUP_ID IS NOT NULL))
);
CREATE INDEX IX_AKTARIM_FIRMA_SQL_FIRMA ON AKTARIM_FIRMA_SQL (FIRMA_ID, TIP, GRUP_ID, SIRA);

-- Check queries of a group, run on the target before the group is transferred: a row returned
-- means the group has been moved already and is passed over.
CREATE TABLE FIRMA_TABLO_KONTROL (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FIRMA_ID INTEGER NOT NULL REFERENCES FIRMALAR (Id) ON DELETE CASCADE,
    GRUP_ID INTEGER NOT NULL REFERENCES AKTARIM_GRUPLARI (ID) ON DELETE CASCADE,
    SIRA INTEGER NOT NULL,
    TABLO_ISMI TEXT NOT NULL DEFAULT '',
    ACIKLAMA TEXT NOT NULL DEFAULT '',
    SORGU TEXT NOT NULL CHECK (trim(SORGU) <> ''),
    EKLEYEN_KULLANICI TEXT NOT NULL DEFAULT '',
    EKLEME_TARIHI TEXT NOT NULL
);
CREATE INDEX IX_FIRMA_TABLO_KONTROL_GRUP ON FIRMA_TABLO_KONTROL (FIRMA_ID, GRUP_ID, SIRA);

-- Physicians whose practice data was transferred: who, for which firm, when and by which
-- operator. A physician's earlier row is deleted before a new transfer is recorded. Firm and
-- operator are kept by id; the list shown joins their names.
CREATE TABLE HEKIM_LISTESI (
    ID INTEGER PRIMARY KEY,
    ADI TEXT NOT NULL,
    SOYADI TEXT NOT NULL,
    TCKIMLIKNO TEXT NOT NULL,
    HEKIMKODU TEXT NOT NULL,
    -- "yyyy-MM-dd HH:mm:ss", a real moment ("+0 days" turns 30 February into 1 March).
    AKTARIM_TARIHI TEXT NOT NULL CHECK (datetime(AKTARIM_TARIHI, '+0 days') IS AKTARIM_TARIHI),
    FIRMA_ID INTEGER NOT NULL REFERENCES FIRMALAR (Id),
    TELEFON_NO TEXT NOT NULL DEFAULT '',
    KULLANICIID INTEGER NOT NULL REFERENCES KULLANICILAR (ID),
    ACIKLAMA TEXT NOT NULL DEFAULT '',
    HEKIM_ISTEKLERI TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IX_HEKIM_LISTESI_HEKIM ON HEKIM_LISTESI (TCKIMLIKNO, HEKIMKODU);

-- Persons who may ask for a change of a firm's transfer SQL (the firm's staff, the practice's
-- physician, nurse or midwife); the workspace offers them by name when a change is recorded.
CREATE TABLE DEGISIKLIK_ISTEYENLER (
    ID INTEGER PRIMARY KEY CHECK (ID BETWEEN 1 AND 99999),
    ADSOYAD TEXT NOT NULL CHECK (trim(ADSOYAD) <> '' AND length(ADSOYAD) <= 100),
    AKTIF INTEGER NOT NULL DEFAULT 1 CHECK (AKTIF IN (0, 1)),
    EKLEME_TARIHI TEXT NOT NULL
);

-- Requests to change the SQL of a transfer group: who asked (ISTEYEN, of kind ISTEYEN_TURU:
-- 1 firm staff, 2 firm staff by telephone, 3 the practice's physician, 4 its nurse, 5 its
-- midwife), what for, when, and once done who changed it, when and into what. A firm's catalogue
-- import gives its groups new ids, so a request names its group by firm and group name and stays
-- with the group of that name across imports.
CREATE TABLE SQL_DEGISIKLIK_ISTEKLERI (
    ID INTEGER PRIMARY KEY,
    FIRMA_ID INTEGER NOT NULL REFERENCES FIRMALAR (Id) ON DELETE CASCADE,
    GRUP_ADI TEXT NOT NULL CHECK (GRUP_ADI <> ''),
    ISTEYEN_TURU INTEGER NOT NULL CHECK (ISTEYEN_TURU BETWEEN 1 AND 5),
    ISTEYEN TEXT NOT NULL CHECK (trim(ISTEYEN) <> '' AND length(ISTEYEN) <= 50),
    ACIKLAMA TEXT NOT NULL CHECK (trim(ACIKLAMA) <> '' AND length(ACIKLAMA) <= 500),
    ISLEM_TARIHI TEXT NOT NULL,
    DUZENLEME_YAPAN TEXT NOT NULL DEFAULT '' CHECK (length(DUZENLEME_YAPAN) <= 100),
    DUZENLEME_TARIHI TEXT NOT NULL DEFAULT '',
    DUZENLENEN_SQL TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IX_SQL_DEGISIKLIK_ISTEKLERI_GRUP ON SQL_DEGISIKLIK_ISTEKLERI (FIRMA_ID, GRUP_ADI);

-- Opinions, suggestions (TIP 0) and requests (TIP 1) that operators send from the workspace,
-- and whether each has been dealt with. OLUSTURAN_KULLANICI is the operator id the save call
-- sends; the list shows that operator's names when the id is known. TIP is empty when the
-- sender chose no kind.
CREATE TABLE GORUS_ONERILERI (
    ID INTEGER PRIMARY KEY,
    BILGI TEXT NOT NULL DEFAULT '' CHECK (length(BILGI) <= 200),
    ACIKLAMA TEXT NOT NULL DEFAULT '' CHECK (length(ACIKLAMA) <= 4000),
    -- "yyyy-MM-dd HH:mm:ss", a real moment.
    OLUSTURMA_TARIHI TEXT NOT NULL
        CHECK (datetime(OLUSTURMA_TARIHI, '+0 days') IS OLUSTURMA_TARIHI),
    OLUSTURAN_KULLANICI INTEGER,
    TAMAMLANDI INTEGER NOT NULL DEFAULT 0 CHECK (TAMAMLANDI IN (0, 1)),
    TIP INTEGER CHECK (TIP IS NULL OR TIP IN (0, 1))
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
