-- UPDATEBILGISI: Aktarım geçmişi tablosu
IF OBJECT_ID(N'%nrvl.dbo.AKTARIM_GECMISI', N'U') IS NULL
    CREATE TABLE %nrvl.dbo.AKTARIM_GECMISI (
        ID bigint IDENTITY(1, 1) PRIMARY KEY,
        KAYNAK_KATALOG nvarchar(100) NOT NULL,
        AKTARIM_ZAMANI datetime2(0) NOT NULL,
        KAYNAK_HASTA_SAYISI int,
        HEDEF_HASTA_SAYISI int
    )
