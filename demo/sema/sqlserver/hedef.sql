-- NORVALE_AHBS: the Norvale family-medicine database of one practice (SQL Server: the tables of
-- one database, created on a connection to that database; batches end at GO lines), the target of
-- a transfer. Every text column is nvarchar, whatever the database's collation.
-- References between its tables carry no foreign-key constraints, so that one transfer group can
-- be cleaned up and moved again on its own. ESKI_ID keeps a record's id in the database it was
-- taken over from; it is empty for records entered in Norvale itself.

-- Staff. GOREVI: DR, UZM.DR, UZMDR, AHUZM (physicians), ASE, EBE, HEMSIRE, SEKRETER.
-- The practice's physician is entered when Norvale is installed, before any transfer.
CREATE TABLE dbo.S_PERSONEL (
    ID bigint IDENTITY(1, 1) PRIMARY KEY,
    TCKIMLIKNO nvarchar(100) NOT NULL UNIQUE,
    PERSONELADI nvarchar(100) NOT NULL,
    PERSONELSOYADI nvarchar(100) NOT NULL,
    GOREVI nvarchar(100) NOT NULL,
    UNVANI nvarchar(100),
    AILEHEKIMIKODU nvarchar(100),
    DIPLOMANO nvarchar(100),
    DIPLOMATARIHI date,
    SICILNO nvarchar(100),
    TELEFONCEP nvarchar(100),
    EPOSTA nvarchar(100),
    ISEBASLAMATARIHI date,
    AYRILMATARIHI date,
    AKTIF int NOT NULL DEFAULT 1,
    ESKI_ID bigint
);
GO

-- Households; a household keeps its number (ID) when it is taken over (the insert names ID with
-- IDENTITY_INSERT on).
CREATE TABLE dbo.S_AILE (
    ID bigint IDENTITY(1, 1) PRIMARY KEY,
    AILENO nvarchar(100) NOT NULL,
    IL nvarchar(100),
    ILCE nvarchar(100),
    MAHALLE nvarchar(100),
    ADRES nvarchar(250),
    EVTELEFONU nvarchar(100),
    UYESAYISI int NOT NULL DEFAULT 0,
    KAYITTARIHI date
);
GO

-- Patients. DURUMU: AKTIF, PASIF, VEFAT.
CREATE TABLE dbo.HASTA (
    ID bigint IDENTITY(1, 1) PRIMARY KEY,
    TCKIMLIKNO nvarchar(100),
    ADI nvarchar(100) NOT NULL,
    SOYADI nvarchar(100) NOT NULL,
    BABAADI nvarchar(100),
    ANNEADI nvarchar(100),
    DOGUMTARIHI date NOT NULL,
    DOGUMYERI nvarchar(100),
    CINSIYETI nvarchar(100) NOT NULL CHECK (CINSIYETI IN (N'ERKEK', N'KADIN')),
    KANGRUBU nvarchar(100),
    MEDENIHALI nvarchar(100),
    TELEFONCEP nvarchar(100),
    AILE_ID bigint,
    AILEDEKIYERI nvarchar(100),
    KAYITTARIHI date,
    OLUMTARIHI date,
    DURUMU nvarchar(100) NOT NULL DEFAULT N'AKTIF',
    SONMUAYENETARIHI datetime2(0),
    ESKI_ID bigint
);
CREATE INDEX IX_HASTA_AILE ON dbo.HASTA (AILE_ID);
CREATE INDEX IX_HASTA_TCKIMLIKNO ON dbo.HASTA (TCKIMLIKNO);
GO

-- Examinations. VKI: body-mass index.
CREATE TABLE dbo.MUAYENE (
    ID bigint IDENTITY(1, 1) PRIMARY KEY,
    HASTA_ID bigint NOT NULL,
    PERSONEL_ID bigint,
    MUAYENETARIHI datetime2(0) NOT NULL,
    GELISSEKLI nvarchar(100),
    SIKAYETI nvarchar(250),
    BULGULAR nvarchar(250),
    SISTOLIK int,
    DIASTOLIK int,
    NABIZ int,
    ATES numeric(4, 1),
    BOY numeric(5, 1),
    KILO numeric(6, 3),
    VKI numeric(4, 1),
    ESKI_ID bigint
);
CREATE INDEX IX_MUAYENE_HASTA ON dbo.MUAYENE (HASTA_ID);
CREATE INDEX IX_MUAYENE_TARIH ON dbo.MUAYENE (MUAYENETARIHI);
GO

-- Diagnoses. TANITURU: ANA (main) or EK (additional).
CREATE TABLE dbo.MUAYENE_TANI (
    ID bigint IDENTITY(1, 1) PRIMARY KEY,
    MUAYENE_ID bigint NOT NULL,
    ICD10KODU nvarchar(100) NOT NULL,
    TANIADI nvarchar(100),
    TANITURU nvarchar(100) NOT NULL CHECK (TANITURU IN (N'ANA', N'EK')),
    SIRANO int
);
CREATE INDEX IX_MUAYENE_TANI_MUAYENE ON dbo.MUAYENE_TANI (MUAYENE_ID);
GO

CREATE TABLE dbo.RECETE (
    ID bigint IDENTITY(1, 1) PRIMARY KEY,
    HASTA_ID bigint NOT NULL,
    MUAYENE_ID bigint,
    PERSONEL_ID bigint,
    RECETETARIHI datetime2(0) NOT NULL,
    RECETETURU nvarchar(100) NOT NULL,
    ERECETENO nvarchar(100),
    ACIKLAMA nvarchar(250),
    ESKI_ID bigint
);
CREATE INDEX IX_RECETE_HASTA ON dbo.RECETE (HASTA_ID);
GO

-- The drugs of a prescription, with the drug's name and codes written out.
CREATE TABLE dbo.RECETE_ILAC (
    ID bigint IDENTITY(1, 1) PRIMARY KEY,
    RECETE_ID bigint NOT NULL,
    BARKOD nvarchar(100),
    ILACADI nvarchar(100),
    ETKENMADDE nvarchar(100),
    ATCKODU nvarchar(100),
    DOZ nvarchar(100),
    KUTUADEDI int NOT NULL DEFAULT 1,
    KULLANIMSEKLI nvarchar(100),
    KULLANIMSURESI int
);
CREATE INDEX IX_RECETE_ILAC_RECETE ON dbo.RECETE_ILAC (RECETE_ID);
GO

-- Vaccinations, under the vaccine codes of the national schedule.
CREATE TABLE dbo.ASI (
    ID bigint IDENTITY(1, 1) PRIMARY KEY,
    HASTA_ID bigint NOT NULL,
    ASIKODU nvarchar(100) NOT NULL,
    ASIADI nvarchar(100),
    DOZNO int,
    UYGULAMATARIHI datetime2(0) NOT NULL,
    PERSONEL_ID bigint,
    LOTNO nvarchar(100),
    UYGULAMAYERI nvarchar(100),
    YANETKI nvarchar(100)
);
CREATE INDEX IX_ASI_HASTA ON dbo.ASI (HASTA_ID);
GO

-- Pregnancy follow-ups, blood pressure in two columns.
CREATE TABLE dbo.GEBE_IZLEM (
    ID bigint IDENTITY(1, 1) PRIMARY KEY,
    HASTA_ID bigint NOT NULL,
    SONADETTARIHI date NOT NULL,
    TAHMINIDOGUMTARIHI date,
    IZLEMTARIHI date NOT NULL,
    GEBELIKHAFTASI int,
    KILO numeric(6, 3),
    SISTOLIK int,
    DIASTOLIK int,
    HEMOGLOBIN numeric(4, 1),
    RISKLI int NOT NULL DEFAULT 0,
    PERSONEL_ID bigint
);
CREATE INDEX IX_GEBE_IZLEM_HASTA ON dbo.GEBE_IZLEM (HASTA_ID);
GO

-- Child follow-ups, weight in kg.
CREATE TABLE dbo.COCUK_IZLEM (
    ID bigint IDENTITY(1, 1) PRIMARY KEY,
    HASTA_ID bigint NOT NULL,
    IZLEMTARIHI date NOT NULL,
    IZLEMSIRASI int,
    BOY numeric(5, 1),
    KILO numeric(6, 3),
    BASCEVRESI numeric(4, 1),
    BESLENME nvarchar(100),
    PERSONEL_ID bigint
);
CREATE INDEX IX_COCUK_IZLEM_HASTA ON dbo.COCUK_IZLEM (HASTA_ID);
GO

CREATE TABLE dbo.LAB_SONUC (
    ID bigint IDENTITY(1, 1) PRIMARY KEY,
    HASTA_ID bigint NOT NULL,
    MUAYENE_ID bigint,
    TETKIKKODU nvarchar(100) NOT NULL,
    TETKIKADI nvarchar(100),
    SONUC nvarchar(100),
    BIRIM nvarchar(100),
    REFERANS nvarchar(100),
    ISTEMTARIHI datetime2(0) NOT NULL,
    SONUCTARIHI datetime2(0)
);
CREATE INDEX IX_LAB_SONUC_HASTA ON dbo.LAB_SONUC (HASTA_ID);
GO

-- Appointments. DURUMU: 0 waiting, 1 came, 2 did not come, 3 cancelled.
CREATE TABLE dbo.RANDEVU (
    ID bigint IDENTITY(1, 1) PRIMARY KEY,
    HASTA_ID bigint NOT NULL,
    PERSONEL_ID bigint,
    RANDEVUTARIHI datetime2(0) NOT NULL,
    DURUMU int NOT NULL DEFAULT 0,
    ACIKLAMA nvarchar(250)
);
CREATE INDEX IX_RANDEVU_HASTA ON dbo.RANDEVU (HASTA_ID);
GO
