-- The central database AKTARIM (PostgreSQL): installations, program versions, operators and their
-- rights, sign-in records, the source firms with their transfer catalogues, the list of
-- transferred physicians, requests to change a catalogue's SQL and the operators' feedback.
-- Passwords are kept only as Argon2id hashes and installation credentials only as BLAKE2b
-- hashes; no procedure returns either.
--
-- The same tables, rules and replies as the SQLite dialect:
-- - Flags and kinds are integers (0/1), times are texts "yyyy-MM-dd HH:mm:ss": the replies carry
--   them exactly as stored, as the SQLite dialect does.
-- - An ID left out of an insert is numbered as SQLite numbers it (aktarim_yeni_kimlik): one more
--   than the largest in the table, and for the tables SQLite numbers with AUTOINCREMENT never an
--   id used before. A refused insert uses up no number, so both dialects give the same ids.
-- - Texts are compared and ordered by their bytes (COLLATE "C"), as SQLite's BINARY does, and
--   NOCASE folds the letters A to Z alone (aktarim_nocase), whatever the server's locale.
-- Names are unquoted (folded to lower case); the procedures quote their reply's field names.

-- The key of SQLite's NOCASE collation: only the ASCII letters are folded.
CREATE FUNCTION aktarim_nocase(t text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS 'SELECT translate(t, ''ABCDEFGHIJKLMNOPQRSTUVWXYZ'', ''abcdefghijklmnopqrstuvwxyz'')';

-- True for a real moment written "yyyy-MM-dd HH:mm:ss" (years 0000 to 9999, no 30 February, no
-- 24:00:00, no leap second): the texts SQLite's datetime() gives back unchanged. Written without
-- casts to dates, so a malformed text is a failed check and never a conversion error.
CREATE FUNCTION aktarim_zaman_gecerli(t text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
PARALLEL SAFE AS '
SELECT CASE WHEN t !~ ''^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$'' THEN false
       ELSE substr(t, 12, 2) <= ''23'' AND substr(t, 15, 2) <= ''59''
            AND substr(t, 18, 2) <= ''59'' AND substr(t, 6, 2) BETWEEN ''01'' AND ''12''
            AND substr(t, 9, 2) >= ''01''
            AND CAST(substr(t, 9, 2) AS integer) <=
                CASE CAST(substr(t, 6, 2) AS integer)
                    WHEN 2 THEN
                        CASE WHEN CAST(substr(t, 1, 4) AS integer) % 400 = 0
                                  OR (CAST(substr(t, 1, 4) AS integer) % 4 = 0
                                      AND CAST(substr(t, 1, 4) AS integer) % 100 <> 0)
                             THEN 29 ELSE 28 END
                    WHEN 4 THEN 30 WHEN 6 THEN 30 WHEN 9 THEN 30 WHEN 11 THEN 30
                    ELSE 31 END
       END';

-- The number a text reads as where SQLite compares it with, or stores it in, an integer column:
-- blanks around it, a sign, a fraction and an exponent allowed; NULL for any other text (SQLite
-- then keeps the text, which equals no number).
CREATE FUNCTION aktarim_sayi(t text) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS '
SELECT CASE WHEN t ~ ''^\s*[-+]{0,1}([0-9]+([.][0-9]*){0,1}|[.][0-9]+)([eE][-+]{0,1}[0-9]{1,4}){0,1}\s*$''
            THEN CAST(t AS numeric) END';

-- The numbers SQLite gives an INTEGER PRIMARY KEY left out of an insert. Called with 'artan' for
-- a table SQLite numbers with AUTOINCREMENT: the largest id ever used is kept in
-- aktarim_sayaclari (as SQLite keeps it in sqlite_sequence, and rolled back with the insert).
-- The counter's row also makes concurrent inserts into one table wait for each other, as SQLite's
-- single writer does, so two of them never take the same number. The id of the row is also left
-- in the session as lastval(), where the driver reads the id of the row an insert made (as
-- SQLite's last_insert_rowid()): only this session sees it, and it is no part of any transaction.
CREATE TABLE aktarim_sayaclari (
    tablo TEXT PRIMARY KEY,
    son BIGINT NOT NULL
);
CREATE SEQUENCE aktarim_son_kimlik AS BIGINT MINVALUE -9223372036854775808 CYCLE;

CREATE FUNCTION aktarim_yeni_kimlik() RETURNS trigger LANGUAGE plpgsql AS '
DECLARE
    kullanilan bigint;
    en_buyuk bigint;
BEGIN
    INSERT INTO aktarim_sayaclari AS s (tablo, son) VALUES (TG_TABLE_NAME, 0)
        ON CONFLICT (tablo) DO UPDATE SET son = s.son
        RETURNING s.son INTO kullanilan;
    IF NEW.id IS NULL THEN
        EXECUTE format(''SELECT coalesce(max(id), 0) FROM %I.%I'', TG_TABLE_SCHEMA, TG_TABLE_NAME)
            INTO en_buyuk;
        IF TG_NARGS > 0 AND TG_ARGV[0] = ''artan'' THEN
            NEW.id := greatest(en_buyuk, kullanilan) + 1;
        ELSE
            NEW.id := en_buyuk + 1;
        END IF;
    END IF;
    IF TG_NARGS > 0 AND TG_ARGV[0] = ''artan'' AND NEW.id > kullanilan THEN
        UPDATE aktarim_sayaclari SET son = NEW.id WHERE tablo = TG_TABLE_NAME;
    END IF;
    PERFORM nextval(''aktarim_son_kimlik'');
    PERFORM setval(''aktarim_son_kimlik'', NEW.id);
    RETURN NEW;
END';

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
    ID BIGINT PRIMARY KEY,
    VERSION TEXT NOT NULL UNIQUE,
    AKTIF INTEGER NOT NULL DEFAULT 0 CHECK (AKTIF IN (0, 1)),
    EKLEYEN_KULLANICI TEXT NOT NULL DEFAULT '',
    EKLEME_TARIHI TEXT NOT NULL
);
CREATE UNIQUE INDEX IX_VERSIYONLAR_GECERLI ON VERSIYONLAR (AKTIF) WHERE AKTIF = 1;
CREATE TRIGGER VERSIYONLAR_KIMLIK BEFORE INSERT ON VERSIYONLAR
    FOR EACH ROW EXECUTE FUNCTION aktarim_yeni_kimlik();

-- Operators of the transfer tool. They sign in with the national id number or the sign-in name.
CREATE TABLE KULLANICILAR (
    ID BIGINT PRIMARY KEY,
    TCKIMLIKNO TEXT UNIQUE CHECK (TCKIMLIKNO IS NULL OR TCKIMLIKNO ~ '^[0-9]{11}$'),
    KULLANICIADI TEXT NOT NULL,
    KULLANICISOYAD TEXT NOT NULL,
    GIRISADI TEXT NOT NULL UNIQUE CHECK (GIRISADI <> ''),
    -- SQLite's LIKE ignores the case of A to Z.
    SIFRE_OZETI TEXT NOT NULL CHECK (aktarim_nocase(substr(SIFRE_OZETI, 1, 10)) = '$argon2id$'),
    GOREVI TEXT NOT NULL DEFAULT '',
    TELEFONNO TEXT NOT NULL DEFAULT '',
    EMAIL TEXT NOT NULL DEFAULT '',
    AKTIF INTEGER NOT NULL DEFAULT 1 CHECK (AKTIF IN (0, 1)),
    EKLEME_TARIHI TEXT NOT NULL
);
CREATE TRIGGER KULLANICILAR_KIMLIK BEFORE INSERT ON KULLANICILAR
    FOR EACH ROW EXECUTE FUNCTION aktarim_yeni_kimlik();

-- Rights: the names are the names of the workspace's actions and right-governed controls; an
-- operator holding a right whose name begins with an action's name may use that action. A name
-- is unique without regard to the case of A to Z.
CREATE TABLE YETKILER (
    ID BIGINT PRIMARY KEY,
    YETKIADI TEXT NOT NULL,
    YETKI TEXT NOT NULL,
    GRUP_ADI TEXT NOT NULL,
    RISK INTEGER NOT NULL CHECK (RISK BETWEEN 1 AND 5)
);
CREATE UNIQUE INDEX IX_YETKILER_YETKIADI ON YETKILER (aktarim_nocase(YETKIADI));
CREATE TRIGGER YETKILER_KIMLIK BEFORE INSERT ON YETKILER
    FOR EACH ROW EXECUTE FUNCTION aktarim_yeni_kimlik();

CREATE TABLE KULLANICI_YETKILERI (
    KULLANICIID BIGINT NOT NULL REFERENCES KULLANICILAR (ID) ON DELETE CASCADE,
    YETKIID BIGINT NOT NULL REFERENCES YETKILER (ID) ON DELETE CASCADE,
    PRIMARY KEY (KULLANICIID, YETKIID)
);

-- One row per successful sign-in, with the computer it came from.
CREATE TABLE GIRIS_KAYITLARI (
    ID BIGINT PRIMARY KEY,
    KULLANICIID BIGINT NOT NULL REFERENCES KULLANICILAR (ID),
    BILGISAYAR_ADI TEXT NOT NULL,
    GIRIS_TARIHI TEXT NOT NULL
);
CREATE INDEX IX_GIRIS_KAYITLARI_KULLANICI ON GIRIS_KAYITLARI (KULLANICIID);
CREATE TRIGGER GIRIS_KAYITLARI_KIMLIK BEFORE INSERT ON GIRIS_KAYITLARI
    FOR EACH ROW EXECUTE FUNCTION aktarim_yeni_kimlik();

-- Source firms whose databases are moved. No password is kept here.
CREATE TABLE FIRMALAR (
    Id BIGINT PRIMARY KEY,
    FIRMA_ADI TEXT NOT NULL UNIQUE CHECK (FIRMA_ADI <> ''),
    KULLANICI_ADI TEXT NOT NULL DEFAULT '',
    DATABASE_YOLU TEXT NOT NULL DEFAULT '',
    ANA_FIRMA INTEGER NOT NULL DEFAULT 0 CHECK (ANA_FIRMA IN (0, 1)),
    CONNECTIONSTRING TEXT NOT NULL DEFAULT '',
    AKTIF INTEGER NOT NULL DEFAULT 1 CHECK (AKTIF IN (0, 1)),
    ALAN_ISMI TEXT NOT NULL DEFAULT ''
);
CREATE TRIGGER FIRMALAR_KIMLIK BEFORE INSERT ON FIRMALAR
    FOR EACH ROW EXECUTE FUNCTION aktarim_yeni_kimlik();

-- The transfer catalogue of each firm: its groups in transfer order, each carrying the SQL that
-- moves it. The workspace's order-number query reads AKTARIM_SIRA of this table by FIRMA_ID. The
-- catalogue is replaced as a whole by the administration command's import; ids are never reused,
-- so a group list loaded before an import cannot reach another group by an old id.
CREATE TABLE AKTARIM_GRUPLARI (
    ID BIGINT PRIMARY KEY,
    FIRMA_ID BIGINT NOT NULL REFERENCES FIRMALAR (Id) ON DELETE CASCADE,
    GRUP_ADI TEXT NOT NULL CHECK (GRUP_ADI <> ''),
    GRUP_ACIKLAMA TEXT NOT NULL DEFAULT '',
    AKTARIM_SIRA BIGINT NOT NULL CHECK (AKTARIM_SIRA >= 0),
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
CREATE TRIGGER AKTARIM_GRUPLARI_KIMLIK BEFORE INSERT ON AKTARIM_GRUPLARI
    FOR EACH ROW EXECUTE FUNCTION aktarim_yeni_kimlik('artan');

-- Statements run on the target database, in SIRA order: TIP 0 set-up (after connecting), TIP 2
-- completion (after a transfer), both firm-wide (no group); TIP 1 the update statements of one
-- group, shown beside it.
CREATE TABLE AKTARIM_FIRMA_SQL (
    ID BIGINT PRIMARY KEY,
    FIRMA_ID BIGINT NOT NULL REFERENCES FIRMALAR (Id) ON DELETE CASCADE,
    GRUP_ID BIGINT REFERENCES AKTARIM_GRUPLARI (ID) ON DELETE CASCADE,
    TIP INTEGER NOT NULL CHECK (TIP IN (0, 1, 2)),
    SIRA BIGINT NOT NULL,
    UPDATEBILGISI TEXT NOT NULL DEFAULT '',
    SQL TEXT NOT NULL CHECK (btrim(SQL, ' ') <> ''),
    CHECK ((TIP = 1) = (GRUP_ID IS NOT NULL))
);
CREATE INDEX IX_AKTARIM_FIRMA_SQL_FIRMA ON AKTARIM_FIRMA_SQL (FIRMA_ID, TIP, GRUP_ID, SIRA);
CREATE TRIGGER AKTARIM_FIRMA_SQL_KIMLIK BEFORE INSERT ON AKTARIM_FIRMA_SQL
    FOR EACH ROW EXECUTE FUNCTION aktarim_yeni_kimlik('artan');

-- Check queries of a group, run on the target before the group is transferred: a row returned
-- means the group has been moved already and is passed over.
CREATE TABLE FIRMA_TABLO_KONTROL (
    ID BIGINT PRIMARY KEY,
    FIRMA_ID BIGINT NOT NULL REFERENCES FIRMALAR (Id) ON DELETE CASCADE,
    GRUP_ID BIGINT NOT NULL REFERENCES AKTARIM_GRUPLARI (ID) ON DELETE CASCADE,
    SIRA BIGINT NOT NULL,
    TABLO_ISMI TEXT NOT NULL DEFAULT '',
    ACIKLAMA TEXT NOT NULL DEFAULT '',
    SORGU TEXT NOT NULL CHECK (btrim(SORGU, ' ') <> ''),
    EKLEYEN_KULLANICI TEXT NOT NULL DEFAULT '',
    EKLEME_TARIHI TEXT NOT NULL
);
CREATE INDEX IX_FIRMA_TABLO_KONTROL_GRUP ON FIRMA_TABLO_KONTROL (FIRMA_ID, GRUP_ID, SIRA);
CREATE TRIGGER FIRMA_TABLO_KONTROL_KIMLIK BEFORE INSERT ON FIRMA_TABLO_KONTROL
    FOR EACH ROW EXECUTE FUNCTION aktarim_yeni_kimlik('artan');

-- Physicians whose practice data was transferred: who, for which firm, when and by which
-- operator. A physician's earlier row is deleted before a new transfer is recorded. Firm and
-- operator are kept by id; the list shown joins their names.
CREATE TABLE HEKIM_LISTESI (
    ID BIGINT PRIMARY KEY,
    ADI TEXT NOT NULL,
    SOYADI TEXT NOT NULL,
    TCKIMLIKNO TEXT NOT NULL,
    HEKIMKODU TEXT NOT NULL,
    -- "yyyy-MM-dd HH:mm:ss", a real moment.
    AKTARIM_TARIHI TEXT NOT NULL CHECK (aktarim_zaman_gecerli(AKTARIM_TARIHI)),
    FIRMA_ID BIGINT NOT NULL REFERENCES FIRMALAR (Id),
    TELEFON_NO TEXT NOT NULL DEFAULT '',
    KULLANICIID BIGINT NOT NULL REFERENCES KULLANICILAR (ID),
    ACIKLAMA TEXT NOT NULL DEFAULT '',
    HEKIM_ISTEKLERI TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IX_HEKIM_LISTESI_HEKIM ON HEKIM_LISTESI (TCKIMLIKNO, HEKIMKODU);
CREATE TRIGGER HEKIM_LISTESI_KIMLIK BEFORE INSERT ON HEKIM_LISTESI
    FOR EACH ROW EXECUTE FUNCTION aktarim_yeni_kimlik();

-- Persons who may ask for a change of a firm's transfer SQL (the firm's staff, the practice's
-- physician, nurse or midwife); the workspace offers them by name when a change is recorded.
CREATE TABLE DEGISIKLIK_ISTEYENLER (
    ID BIGINT PRIMARY KEY CHECK (ID BETWEEN 1 AND 99999),
    ADSOYAD TEXT NOT NULL CHECK (btrim(ADSOYAD, ' ') <> '' AND char_length(ADSOYAD) <= 100),
    AKTIF INTEGER NOT NULL DEFAULT 1 CHECK (AKTIF IN (0, 1)),
    EKLEME_TARIHI TEXT NOT NULL
);
CREATE TRIGGER DEGISIKLIK_ISTEYENLER_KIMLIK BEFORE INSERT ON DEGISIKLIK_ISTEYENLER
    FOR EACH ROW EXECUTE FUNCTION aktarim_yeni_kimlik();

-- Requests to change the SQL of a transfer group: who asked (ISTEYEN, of kind ISTEYEN_TURU:
-- 1 firm staff, 2 firm staff by telephone, 3 the practice's physician, 4 its nurse, 5 its
-- midwife), what for, when, and once done who changed it, when and into what. A firm's catalogue
-- import gives its groups new ids, so a request names its group by firm and group name and stays
-- with the group of that name across imports.
CREATE TABLE SQL_DEGISIKLIK_ISTEKLERI (
    ID BIGINT PRIMARY KEY,
    FIRMA_ID BIGINT NOT NULL REFERENCES FIRMALAR (Id) ON DELETE CASCADE,
    GRUP_ADI TEXT NOT NULL CHECK (GRUP_ADI <> ''),
    ISTEYEN_TURU INTEGER NOT NULL CHECK (ISTEYEN_TURU BETWEEN 1 AND 5),
    ISTEYEN TEXT NOT NULL CHECK (btrim(ISTEYEN, ' ') <> '' AND char_length(ISTEYEN) <= 50),
    ACIKLAMA TEXT NOT NULL CHECK (btrim(ACIKLAMA, ' ') <> '' AND char_length(ACIKLAMA) <= 500),
    ISLEM_TARIHI TEXT NOT NULL,
    DUZENLEME_YAPAN TEXT NOT NULL DEFAULT '' CHECK (char_length(DUZENLEME_YAPAN) <= 100),
    DUZENLEME_TARIHI TEXT NOT NULL DEFAULT '',
    DUZENLENEN_SQL TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IX_SQL_DEGISIKLIK_ISTEKLERI_GRUP ON SQL_DEGISIKLIK_ISTEKLERI (FIRMA_ID, GRUP_ADI);
CREATE TRIGGER SQL_DEGISIKLIK_ISTEKLERI_KIMLIK BEFORE INSERT ON SQL_DEGISIKLIK_ISTEKLERI
    FOR EACH ROW EXECUTE FUNCTION aktarim_yeni_kimlik();

-- Opinions, suggestions (TIP 0) and requests (TIP 1) that operators send from the workspace,
-- and whether each has been dealt with. OLUSTURAN_KULLANICI is the operator id the save call
-- sends; the list shows that operator's names when the id is known. TIP is empty when the
-- sender chose no kind.
CREATE TABLE GORUS_ONERILERI (
    ID BIGINT PRIMARY KEY,
    BILGI TEXT NOT NULL DEFAULT '' CHECK (char_length(BILGI) <= 200),
    ACIKLAMA TEXT NOT NULL DEFAULT '' CHECK (char_length(ACIKLAMA) <= 4000),
    -- "yyyy-MM-dd HH:mm:ss", a real moment.
    OLUSTURMA_TARIHI TEXT NOT NULL CHECK (aktarim_zaman_gecerli(OLUSTURMA_TARIHI)),
    OLUSTURAN_KULLANICI BIGINT,
    TAMAMLANDI INTEGER NOT NULL DEFAULT 0 CHECK (TAMAMLANDI IN (0, 1)),
    TIP INTEGER CHECK (TIP IS NULL OR TIP IN (0, 1))
);
CREATE TRIGGER GORUS_ONERILERI_KIMLIK BEFORE INSERT ON GORUS_ONERILERI
    FOR EACH ROW EXECUTE FUNCTION aktarim_yeni_kimlik();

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
