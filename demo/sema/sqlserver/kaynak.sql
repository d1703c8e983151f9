-- ESKI_AHBS: the source vendor's family-medicine database (SQL Server: the tables of one
-- database, created on a connection to that database; batches end at GO lines). One practice: its
-- staff, registered households and patients, examinations with their diagnoses, prescriptions,
-- vaccinations, pregnancy and child follow-ups, laboratory results and appointments.
-- Every text column is nvarchar or nchar: a varchar column stores "?" for a Turkish letter that
-- the database's collation has no code for.
-- The vendor's own naming and shape: plural table names, flags as 'E'/'H', the blood pressure
-- of a pregnancy follow-up as one text "120/80", an infant's weight in grams.

CREATE TABLE dbo.KURUM (
    KURUM_ID int PRIMARY KEY,
    KURUM_ADI nvarchar(150) NOT NULL,
    BIRIM_KODU nvarchar(20) NOT NULL,
    IL nvarchar(50) NOT NULL,
    ILCE nvarchar(50) NOT NULL,
    ADRES nvarchar(250),
    TELEFON nvarchar(20)
);
GO

-- Staff. GOREV_KODU: HEKIM, UZMAN (specialist physician), ASE (family health worker), EBE,
-- HEMSIRE, SEKRETER. AYRILIS_TARIHI is set once a person has left the practice.
CREATE TABLE dbo.PERSONEL (
    PERSONEL_ID int PRIMARY KEY,
    TC_NO nvarchar(11) NOT NULL,
    ADI nvarchar(50) NOT NULL,
    SOYADI nvarchar(50) NOT NULL,
    GOREV_KODU nvarchar(10) NOT NULL,
    UNVAN nvarchar(50),
    DIPLOMA_NO nvarchar(20),
    DIPLOMA_TARIHI date,
    SICIL_NO nvarchar(20),
    CEP_TEL nvarchar(20),
    EPOSTA nvarchar(100),
    BASLAMA_TARIHI date NOT NULL,
    AYRILIS_TARIHI date,
    AKTIF nchar(1) NOT NULL DEFAULT N'E'
);
GO

-- Households; the address lives here, not with the patient.
CREATE TABLE dbo.AILELER (
    AILE_ID int PRIMARY KEY,
    AILE_NO nvarchar(12) NOT NULL,
    IL nvarchar(50) NOT NULL,
    ILCE nvarchar(50) NOT NULL,
    MAHALLE nvarchar(80),
    ADRES_ACIK nvarchar(250),
    EV_TEL nvarchar(20),
    KAYIT_TARIHI date NOT NULL
);
GO

-- Registered patients. CINSIYET: 'E' male, 'K' female. YAKINLIK: the place in the household
-- (REIS, ES, COCUK, ANNE, BABA, DIGER). TCKN may be missing (foreign nationals, newborns).
CREATE TABLE dbo.HASTALAR (
    HASTA_ID int PRIMARY KEY,
    TCKN nvarchar(11),
    AD nvarchar(50) NOT NULL,
    SOYAD nvarchar(50) NOT NULL,
    BABA_ADI nvarchar(50),
    ANNE_ADI nvarchar(50),
    DOGUM_TARIHI date NOT NULL,
    DOGUM_YERI nvarchar(50),
    CINSIYET nchar(1) NOT NULL,
    KAN_GRUBU nvarchar(10),
    MEDENI_HAL nvarchar(10),
    CEP_TEL nvarchar(20),
    AILE_ID int REFERENCES dbo.AILELER (AILE_ID),
    YAKINLIK nvarchar(10),
    KAYIT_TARIHI date NOT NULL,
    OLUM_TARIHI date,
    AKTIF nchar(1) NOT NULL DEFAULT N'E'
);
CREATE INDEX IX_HASTALAR_AILE ON dbo.HASTALAR (AILE_ID);
CREATE INDEX IX_HASTALAR_TCKN ON dbo.HASTALAR (TCKN);
GO

-- Examinations. Blood pressure in mmHg, temperature in degrees, height in cm, weight in kg.
CREATE TABLE dbo.MUAYENELER (
    MUAYENE_ID int PRIMARY KEY,
    HASTA_ID int NOT NULL REFERENCES dbo.HASTALAR (HASTA_ID),
    PERSONEL_ID int REFERENCES dbo.PERSONEL (PERSONEL_ID),
    MUAYENE_TARIHI datetime2(0) NOT NULL,
    GELIS_SEKLI nvarchar(20),
    SIKAYET nvarchar(250),
    BULGU nvarchar(250),
    TANSIYON_B int,
    TANSIYON_K int,
    NABIZ int,
    ATES numeric(4, 1),
    BOY numeric(5, 1),
    KILO numeric(5, 1)
);
CREATE INDEX IX_MUAYENELER_HASTA ON dbo.MUAYENELER (HASTA_ID);
CREATE INDEX IX_MUAYENELER_TARIH ON dbo.MUAYENELER (MUAYENE_TARIHI);
GO

-- The vendor's ICD-10 list; not every code used in MUAYENE_TANILARI is in it.
CREATE TABLE dbo.ICD10 (
    KOD nvarchar(10) PRIMARY KEY,
    TANI_ADI nvarchar(200) NOT NULL
);
GO

-- Diagnoses of an examination. TANI_TURU: 'A' main diagnosis, 'Y' additional.
CREATE TABLE dbo.MUAYENE_TANILARI (
    TANI_ID int PRIMARY KEY,
    MUAYENE_ID int NOT NULL REFERENCES dbo.MUAYENELER (MUAYENE_ID),
    ICD10_KODU nvarchar(10) NOT NULL,
    TANI_TURU nchar(1) NOT NULL,
    SIRA_NO int NOT NULL
);
CREATE INDEX IX_MUAYENE_TANILARI_MUAYENE ON dbo.MUAYENE_TANILARI (MUAYENE_ID);
GO

CREATE TABLE dbo.ILACLAR (
    ILAC_ID int PRIMARY KEY,
    BARKOD nvarchar(13) NOT NULL,
    ILAC_ADI nvarchar(150) NOT NULL,
    ETKIN_MADDE nvarchar(150),
    ATC_KODU nvarchar(10)
);
GO

-- Prescriptions. RECETE_TURU: NORMAL, KIRMIZI, YESIL. E_RECETE_NO is missing for paper ones.
CREATE TABLE dbo.RECETELER (
    RECETE_ID int PRIMARY KEY,
    MUAYENE_ID int REFERENCES dbo.MUAYENELER (MUAYENE_ID),
    HASTA_ID int NOT NULL REFERENCES dbo.HASTALAR (HASTA_ID),
    PERSONEL_ID int REFERENCES dbo.PERSONEL (PERSONEL_ID),
    RECETE_TARIHI datetime2(0) NOT NULL,
    RECETE_TURU nvarchar(10) NOT NULL,
    E_RECETE_NO nvarchar(20),
    ACIKLAMA nvarchar(250)
);
CREATE INDEX IX_RECETELER_HASTA ON dbo.RECETELER (HASTA_ID);
CREATE INDEX IX_RECETELER_MUAYENE ON dbo.RECETELER (MUAYENE_ID);
GO

CREATE TABLE dbo.RECETE_ILACLARI (
    RECETE_ILAC_ID int PRIMARY KEY,
    RECETE_ID int NOT NULL REFERENCES dbo.RECETELER (RECETE_ID),
    ILAC_ID int NOT NULL REFERENCES dbo.ILACLAR (ILAC_ID),
    DOZ nvarchar(20),
    KUTU_ADEDI int NOT NULL DEFAULT 1,
    KULLANIM_SEKLI nvarchar(30),
    KULLANIM_SURESI_GUN int
);
CREATE INDEX IX_RECETE_ILACLARI_RECETE ON dbo.RECETE_ILACLARI (RECETE_ID);
GO

CREATE TABLE dbo.ASILAR (
    ASI_ID int PRIMARY KEY,
    ASI_KODU nvarchar(20) NOT NULL,
    ASI_ADI nvarchar(100) NOT NULL
);
GO

CREATE TABLE dbo.ASI_UYGULAMALARI (
    UYGULAMA_ID int PRIMARY KEY,
    HASTA_ID int NOT NULL REFERENCES dbo.HASTALAR (HASTA_ID),
    ASI_ID int NOT NULL REFERENCES dbo.ASILAR (ASI_ID),
    DOZ_NO int NOT NULL,
    UYGULAMA_TARIHI datetime2(0) NOT NULL,
    PERSONEL_ID int REFERENCES dbo.PERSONEL (PERSONEL_ID),
    LOT_NO nvarchar(20),
    UYGULAMA_YERI nvarchar(30),
    YAN_ETKI nvarchar(100)
);
CREATE INDEX IX_ASI_UYGULAMALARI_HASTA ON dbo.ASI_UYGULAMALARI (HASTA_ID);
GO

-- Pregnancy follow-ups. TANSIYON as written by the vendor: "120/80". RISK_DURUMU: RISKLI or
-- RISKSIZ.
CREATE TABLE dbo.GEBE_IZLEMLERI (
    IZLEM_ID int PRIMARY KEY,
    HASTA_ID int NOT NULL REFERENCES dbo.HASTALAR (HASTA_ID),
    SON_ADET_TARIHI date NOT NULL,
    TAHMINI_DOGUM_TARIHI date,
    IZLEM_TARIHI date NOT NULL,
    GEBELIK_HAFTASI int,
    KILO numeric(5, 1),
    TANSIYON nvarchar(10),
    HEMOGLOBIN numeric(4, 1),
    RISK_DURUMU nvarchar(10),
    PERSONEL_ID int REFERENCES dbo.PERSONEL (PERSONEL_ID)
);
CREATE INDEX IX_GEBE_IZLEMLERI_HASTA ON dbo.GEBE_IZLEMLERI (HASTA_ID);
GO

-- Infant and child follow-ups; KILO_GR in grams.
CREATE TABLE dbo.COCUK_IZLEMLERI (
    IZLEM_ID int PRIMARY KEY,
    HASTA_ID int NOT NULL REFERENCES dbo.HASTALAR (HASTA_ID),
    IZLEM_TARIHI date NOT NULL,
    IZLEM_NO int NOT NULL,
    BOY_CM numeric(5, 1),
    KILO_GR int,
    BAS_CEVRESI_CM numeric(4, 1),
    BESLENME nvarchar(20),
    PERSONEL_ID int REFERENCES dbo.PERSONEL (PERSONEL_ID)
);
CREATE INDEX IX_COCUK_IZLEMLERI_HASTA ON dbo.COCUK_IZLEMLERI (HASTA_ID);
GO

-- Laboratory results; a pending one has no value and no result date yet.
CREATE TABLE dbo.LAB_SONUCLARI (
    SONUC_ID int PRIMARY KEY,
    HASTA_ID int NOT NULL REFERENCES dbo.HASTALAR (HASTA_ID),
    MUAYENE_ID int REFERENCES dbo.MUAYENELER (MUAYENE_ID),
    TETKIK_KODU nvarchar(20) NOT NULL,
    TETKIK_ADI nvarchar(100) NOT NULL,
    SONUC_DEGERI nvarchar(50),
    BIRIM nvarchar(20),
    REFERANS_ARALIGI nvarchar(50),
    ISTEM_TARIHI datetime2(0) NOT NULL,
    SONUC_TARIHI datetime2(0)
);
CREATE INDEX IX_LAB_SONUCLARI_HASTA ON dbo.LAB_SONUCLARI (HASTA_ID);
GO

-- Appointments. DURUM: BEKLIYOR, GELDI, GELMEDI, IPTAL.
CREATE TABLE dbo.RANDEVULAR (
    RANDEVU_ID int PRIMARY KEY,
    HASTA_ID int NOT NULL REFERENCES dbo.HASTALAR (HASTA_ID),
    PERSONEL_ID int REFERENCES dbo.PERSONEL (PERSONEL_ID),
    RANDEVU_ZAMANI datetime2(0) NOT NULL,
    DURUM nvarchar(10) NOT NULL,
    NOT_METNI nvarchar(250)
);
CREATE INDEX IX_RANDEVULAR_HASTA ON dbo.RANDEVULAR (HASTA_ID);
GO
