-- The run record: every transfer, clean-up, single-group or update ("U") run, written through the
-- procedure service when it starts, each group's outcome as the group ends and the result when
-- the run ends. A run whose BITIS is empty did not finish (it was killed, or it still goes on).
-- No password and no secret is kept: the server text comes without its user information.
-- Made with a new central database and added to an existing one when it is opened (each
-- statement leaves what is there already as it is). Ids are numbered as SQLite's AUTOINCREMENT
-- numbers them (aktarim_yeni_kimlik).

CREATE TABLE IF NOT EXISTS AKTARIM_CALISMALARI (
    ID BIGINT PRIMARY KEY,
    -- Kept by id, without a reference: the history outlives a firm or an operator removed.
    FIRMA_ID BIGINT NOT NULL,
    KAYNAK_KATALOG TEXT NOT NULL DEFAULT '',
    HEDEF_KATALOG TEXT NOT NULL DEFAULT '',
    SUNUCU TEXT NOT NULL DEFAULT '',
    KULLANICIID BIGINT NOT NULL,
    -- The operator's names when the run started.
    KULLANICI TEXT NOT NULL DEFAULT '',
    BILGISAYAR_ADI TEXT NOT NULL DEFAULT '',
    PROGRAM_SURUMU TEXT NOT NULL DEFAULT '',
    KIP TEXT NOT NULL CHECK (KIP IN ('AKTARIM', 'TEMIZLEME', 'TEK_GRUP', 'TEK_GRUP_TEMIZLEME', 'U')),
    DB_BIRLESTIR INTEGER NOT NULL DEFAULT 0 CHECK (DB_BIRLESTIR IN (0, 1)),
    -- "yyyy-MM-dd", empty without the merge option.
    BIRLESTIRME_BASLANGIC TEXT NOT NULL DEFAULT '',
    BIRLESTIRME_BITIS TEXT NOT NULL DEFAULT '',
    -- The catalogue's fingerprint (JSON: SHA-256 over the groups' fingerprints, of the set-up
    -- and completion statements, and the number of groups); each group's own is in its record.
    KATALOG_OZETI TEXT NOT NULL DEFAULT '',
    -- ISO 8601 with the time zone, as the workstation's clock gave them.
    BASLAMA TEXT NOT NULL CHECK (BASLAMA <> ''),
    BITIS TEXT NOT NULL DEFAULT '',
    SURE_MS BIGINT,
    -- Empty until the run ends.
    SONUC TEXT NOT NULL DEFAULT '',
    HATA TEXT NOT NULL DEFAULT '',
    -- The target as its connection names it for every workstation alike (empty: not known, or
    -- the run held no lock on it): the run holding a target is found by it, and a run left
    -- without an end is ended by the next one that takes that target.
    HEDEF_KIMLIGI TEXT NOT NULL DEFAULT '',
    -- How many groups ran at once (an all-groups transfer; 1 for every other run).
    PARALEL INTEGER NOT NULL DEFAULT 1 CHECK (PARALEL >= 1)
);
CREATE INDEX IF NOT EXISTS IX_AKTARIM_CALISMALARI_FIRMA ON AKTARIM_CALISMALARI (FIRMA_ID, ID);
CREATE OR REPLACE TRIGGER AKTARIM_CALISMALARI_KIMLIK BEFORE INSERT ON AKTARIM_CALISMALARI
    FOR EACH ROW EXECUTE FUNCTION aktarim_yeni_kimlik('artan');

-- One row per group that ended in a run, with the engine's record of it.
CREATE TABLE IF NOT EXISTS AKTARIM_CALISMA_GRUPLARI (
    ID BIGINT PRIMARY KEY,
    CALISMA_ID BIGINT NOT NULL REFERENCES AKTARIM_CALISMALARI (ID) ON DELETE CASCADE,
    SATIR BIGINT NOT NULL,
    GRUP_ID BIGINT NOT NULL,
    GRUP_ADI TEXT NOT NULL DEFAULT '',
    DURUM TEXT NOT NULL CHECK (DURUM IN ('Aktarildi', 'AktarildiSayilamadi', 'Basarisiz',
                                         'KontrolleAtlandi', 'TemizlemeKomutuYok', 'BagimlilikBekliyor',
                                         'IptalEdildi')),
    KAYNAK_SAYISI BIGINT,
    ETKILENEN_SATIR BIGINT,
    KENDI_ISLEMI INTEGER NOT NULL DEFAULT 0 CHECK (KENDI_ISLEMI IN (0, 1)),
    SURE_MS BIGINT,
    -- The server's messages, as they came.
    HATA TEXT NOT NULL DEFAULT '',
    KONTROL_HATASI TEXT NOT NULL DEFAULT '',
    BASLAMA TEXT NOT NULL DEFAULT '',
    BITIS TEXT NOT NULL DEFAULT '',
    -- SHA-256 of the group's texts as the catalogue stores them, and (JSON) the texts that ran
    -- where the window's edit made them differ; empty when none did.
    OZET TEXT NOT NULL DEFAULT '',
    CALISAN_SQL TEXT NOT NULL DEFAULT '',
    -- Of its validation only counts: the rows its validation query found wrong (none: no query
    -- ran) and the server's message of a query that failed; the rows themselves are not kept.
    DOGRULAMA_SATIRI BIGINT,
    DOGRULAMA_HATASI TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS IX_AKTARIM_CALISMA_GRUPLARI_CALISMA
    ON AKTARIM_CALISMA_GRUPLARI (CALISMA_ID, SATIR);
CREATE OR REPLACE TRIGGER AKTARIM_CALISMA_GRUPLARI_KIMLIK BEFORE INSERT ON AKTARIM_CALISMA_GRUPLARI
    FOR EACH ROW EXECUTE FUNCTION aktarim_yeni_kimlik('artan');

INSERT INTO YETKILER (YETKIADI, YETKI, GRUP_ADI, RISK)
SELECT 'ActAktarimGecmisi', 'Aktarım Geçmişi', 'Aktarım', 2
WHERE NOT EXISTS (SELECT 1 FROM YETKILER WHERE aktarim_nocase(YETKIADI) = 'actaktarimgecmisi');
