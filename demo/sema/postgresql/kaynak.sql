-- ESKI_AHBS: the source vendor's family-medicine database (PostgreSQL: the tables of one schema,
-- created with that schema first on the search path). One practice: its staff, registered
-- households and patients, examinations with their diagnoses, prescriptions, vaccinations,
-- pregnancy and child follow-ups, laboratory results and appointments.
-- The vendor's own naming and shape: plural table names, flags as 'E'/'H', the blood pressure
-- of a pregnancy follow-up as one text "120/80", an infant's weight in grams.

CREATE TABLE KURUM (
    KURUM_ID integer PRIMARY KEY,
    KURUM_ADI varchar(150) NOT NULL,
    BIRIM_KODU varchar(20) NOT NULL,
    IL varchar(50) NOT NULL,
    ILCE varchar(50) NOT NULL,
    ADRES varchar(250),
    TELEFON varchar(20)
);

-- Staff. GOREV_KODU: HEKIM, UZMAN (specialist physician), ASE (family health worker), EBE,
-- HEMSIRE, SEKRETER. AYRILIS_TARIHI is set once a person has left the practice.
CREATE TABLE PERSONEL (
    PERSONEL_ID integer PRIMARY KEY,
    TC_NO varchar(11) NOT NULL,
    ADI varchar(50) NOT NULL,
    SOYADI varchar(50) NOT NULL,
    GOREV_KODU varchar(10) NOT NULL,
    UNVAN varchar(50),
    DIPLOMA_NO varchar(20),
    DIPLOMA_TARIHI date,
    SICIL_NO varchar(20),
    CEP_TEL varchar(20),
    EPOSTA varchar(100),
    BASLAMA_TARIHI date NOT NULL,
    AYRILIS_TARIHI date,
    AKTIF char(1) NOT NULL DEFAULT 'E'
);

-- Households; the address lives here, not with the patient.
CREATE TABLE AILELER (
    AILE_ID integer PRIMARY KEY,
    AILE_NO varchar(12) NOT NULL,
    IL varchar(50) NOT NULL,
    ILCE varchar(50) NOT NULL,
    MAHALLE varchar(80),
    ADRES_ACIK varchar(250),
    EV_TEL varchar(20),
    KAYIT_TARIHI date NOT NULL
);

-- Registered patients. CINSIYET: 'E' male, 'K' female. YAKINLIK: the place in the household
-- (REIS, ES, COCUK, ANNE, BABA, DIGER). TCKN may be missing (foreign nationals, newborns).
CREATE TABLE HASTALAR (
    HASTA_ID integer PRIMARY KEY,
    TCKN varchar(11),
    AD varchar(50) NOT NULL,
    SOYAD varchar(50) NOT NULL,
    BABA_ADI varchar(50),
    ANNE_ADI varchar(50),
    DOGUM_TARIHI date NOT NULL,
    DOGUM_YERI varchar(50),
    CINSIYET char(1) NOT NULL,
    KAN_GRUBU varchar(10),
    MEDENI_HAL varchar(10),
    CEP_TEL varchar(20),
    AILE_ID integer REFERENCES AILELER (AILE_ID),
    YAKINLIK varchar(10),
    KAYIT_TARIHI date NOT NULL,
    OLUM_TARIHI date,
    AKTIF char(1) NOT NULL DEFAULT 'E'
);
CREATE INDEX IX_HASTALAR_AILE ON HASTALAR (AILE_ID);
CREATE INDEX IX_HASTALAR_TCKN ON HASTALAR (TCKN);

-- Examinations. Blood pressure in mmHg, temperature in degrees, height in cm, weight in kg.
CREATE TABLE MUAYENELER (
    MUAYENE_ID integer PRIMARY KEY,
    HASTA_ID integer NOT NULL REFERENCES HASTALAR (HASTA_ID),
    PERSONEL_ID integer REFERENCES PERSONEL (PERSONEL_ID),
    MUAYENE_TARIHI timestamp(0) NOT NULL,
    GELIS_SEKLI varchar(20),
    SIKAYET varchar(250),
    BULGU varchar(250),
    TANSIYON_B integer,
    TANSIYON_K integer,
    NABIZ integer,
    ATES numeric(4, 1),
    BOY numeric(5, 1),
    KILO numeric(5, 1)
);
CREATE INDEX IX_MUAYENELER_HASTA ON MUAYENELER (HASTA_ID);
CREATE INDEX IX_MUAYENELER_TARIH ON MUAYENELER (MUAYENE_TARIHI);

-- The vendor's ICD-10 list; not every code used in MUAYENE_TANILARI is in it.
CREATE TABLE ICD10 (
    KOD varchar(10) PRIMARY KEY,
    TANI_ADI varchar(200) NOT NULL
);

-- Diagnoses of an examination. TANI_TURU: 'A' main diagnosis, 'Y' additional.
CREATE TABLE MUAYENE_TANILARI (
    TANI_ID integer PRIMARY KEY,
    MUAYENE_ID integer NOT NULL REFERENCES MUAYENELER (MUAYENE_ID),
    ICD10_KODU varchar(10) NOT NULL,
    TANI_TURU char(1) NOT NULL,
    SIRA_NO integer NOT NULL
);
CREATE INDEX IX_MUAYENE_TANILARI_MUAYENE ON MUAYENE_TANILARI (MUAYENE_ID);

CREATE TABLE ILACLAR (
    ILAC_ID integer PRIMARY KEY,
    BARKOD varchar(13) NOT NULL,
    ILAC_ADI varchar(150) NOT NULL,
    ETKIN_MADDE varchar(150),
    ATC_KODU varchar(10)
);

-- Prescriptions. RECETE_TURU: NORMAL, KIRMIZI, YESIL. E_RECETE_NO is missing for paper ones.
CREATE TABLE RECETELER (
    RECETE_ID integer PRIMARY KEY,
    MUAYENE_ID integer REFERENCES MUAYENELER (MUAYENE_ID),
    HASTA_ID integer NOT NULL REFERENCES HASTALAR (HASTA_ID),
    PERSONEL_ID integer REFERENCES PERSONEL (PERSONEL_ID),
    RECETE_TARIHI timestamp(0) NOT NULL,
    RECETE_TURU varchar(10) NOT NULL,
    E_RECETE_NO varchar(20),
    ACIKLAMA varchar(250)
);
CREATE INDEX IX_RECETELER_HASTA ON RECETELER (HASTA_ID);
CREATE INDEX IX_RECETELER_MUAYENE ON RECETELER (MUAYENE_ID);

CREATE TABLE RECETE_ILACLARI (
    RECETE_ILAC_ID integer PRIMARY KEY,
    RECETE_ID integer NOT NULL REFERENCES RECETELER (RECETE_ID),
    ILAC_ID integer NOT NULL REFERENCES ILACLAR (ILAC_ID),
    DOZ varchar(20),
    KUTU_ADEDI integer NOT NULL DEFAULT 1,
    KULLANIM_SEKLI varchar(30),
    KULLANIM_SURESI_GUN integer
);
CREATE INDEX IX_RECETE_ILACLARI_RECETE ON RECETE_ILACLARI (RECETE_ID);

CREATE TABLE ASILAR (
    ASI_ID integer PRIMARY KEY,
    ASI_KODU varchar(20) NOT NULL,
    ASI_ADI varchar(100) NOT NULL
);

CREATE TABLE ASI_UYGULAMALARI (
    UYGULAMA_ID integer PRIMARY KEY,
    HASTA_ID integer NOT NULL REFERENCES HASTALAR (HASTA_ID),
    ASI_ID integer NOT NULL REFERENCES ASILAR (ASI_ID),
    DOZ_NO integer NOT NULL,
    UYGULAMA_TARIHI timestamp(0) NOT NULL,
    PERSONEL_ID integer REFERENCES PERSONEL (PERSONEL_ID),
    LOT_NO varchar(20),
    UYGULAMA_YERI varchar(30),
    YAN_ETKI varchar(100)
);
CREATE INDEX IX_ASI_UYGULAMALARI_HASTA ON ASI_UYGULAMALARI (HASTA_ID);

-- Pregnancy follow-ups. TANSIYON as written by the vendor: "120/80". RISK_DURUMU: RISKLI or
-- RISKSIZ.
CREATE TABLE GEBE_IZLEMLERI (
    IZLEM_ID integer PRIMARY KEY,
    HASTA_ID integer NOT NULL REFERENCES HASTALAR (HASTA_ID),
    SON_ADET_TARIHI date NOT NULL,
    TAHMINI_DOGUM_TARIHI date,
    IZLEM_TARIHI date NOT NULL,
    GEBELIK_HAFTASI integer,
    KILO numeric(5, 1),
    TANSIYON varchar(10),
    HEMOGLOBIN numeric(4, 1),
    RISK_DURUMU varchar(10),
    PERSONEL_ID integer REFERENCES PERSONEL (PERSONEL_ID)
);
CREATE INDEX IX_GEBE_IZLEMLERI_HASTA ON GEBE_IZLEMLERI (HASTA_ID);

-- Infant and child follow-ups; KILO_GR in grams.
CREATE TABLE COCUK_IZLEMLERI (
    IZLEM_ID integer PRIMARY KEY,
    HASTA_ID integer NOT NULL REFERENCES HASTALAR (HASTA_ID),
    IZLEM_TARIHI date NOT NULL,
    IZLEM_NO integer NOT NULL,
    BOY_CM numeric(5, 1),
    KILO_GR integer,
    BAS_CEVRESI_CM numeric(4, 1),
    BESLENME varchar(20),
    PERSONEL_ID integer REFERENCES PERSONEL (PERSONEL_ID)
);
CREATE INDEX IX_COCUK_IZLEMLERI_HASTA ON COCUK_IZLEMLERI (HASTA_ID);

-- Laboratory results; a pending one has no value and no result date yet.
CREATE TABLE LAB_SONUCLARI (
    SONUC_ID integer PRIMARY KEY,
    HASTA_ID integer NOT NULL REFERENCES HASTALAR (HASTA_ID),
    MUAYENE_ID integer REFERENCES MUAYENELER (MUAYENE_ID),
    TETKIK_KODU varchar(20) NOT NULL,
    TETKIK_ADI varchar(100) NOT NULL,
    SONUC_DEGERI varchar(50),
    BIRIM varchar(20),
    REFERANS_ARALIGI varchar(50),
    ISTEM_TARIHI timestamp(0) NOT NULL,
    SONUC_TARIHI timestamp(0)
);
CREATE INDEX IX_LAB_SONUCLARI_HASTA ON LAB_SONUCLARI (HASTA_ID);

-- Appointments. DURUM: BEKLIYOR, GELDI, GELMEDI, IPTAL.
CREATE TABLE RANDEVULAR (
    RANDEVU_ID integer PRIMARY KEY,
    HASTA_ID integer NOT NULL REFERENCES HASTALAR (HASTA_ID),
    PERSONEL_ID integer REFERENCES PERSONEL (PERSONEL_ID),
    RANDEVU_ZAMANI timestamp(0) NOT NULL,
    DURUM varchar(10) NOT NULL,
    NOT_METNI varchar(250)
);
CREATE INDEX IX_RANDEVULAR_HASTA ON RANDEVULAR (HASTA_ID);
