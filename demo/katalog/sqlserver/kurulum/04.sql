-- UPDATEBILGISI: Aşı kodu eşleme tablosu
IF OBJECT_ID(N'%nrvl.dbo.AKTARIM_ASI_ESLEME', N'U') IS NULL
    CREATE TABLE %nrvl.dbo.AKTARIM_ASI_ESLEME (
        ESKI_KOD nvarchar(20) PRIMARY KEY,
        YENI_KOD nvarchar(20) NOT NULL
    )
