-- TABLO_ISMI: LAB_SONUC
-- ACIKLAMA: Kaynağın tetkiklerinden biri hedefte, aktarılmış hastasında aynı istem zamanı ve tetkik koduyla varsa laboratuvar sonuçları yeniden aktarılmaz.
SELECT 1 AS BULUNDU WHERE EXISTS (
    SELECT 1
    FROM %nrvl.dbo.LAB_SONUC T
    JOIN %nrvl.dbo.HASTA H ON H.ID = T.HASTA_ID
    CROSS APPLY (
        SELECT TOP (1) 1 AS VAR FROM %frm.dbo.LAB_SONUCLARI L
        WHERE L.HASTA_ID = H.ESKI_ID AND L.ISTEM_TARIHI = T.ISTEMTARIHI
            AND L.TETKIK_KODU = T.TETKIKKODU) AS K
    WHERE 1 = 1
)
