-- TABLO_ISMI: LAB_SONUC
-- ACIKLAMA: Kaynağın tetkiklerinden biri hedefte, aktarılmış hastasında aynı istem zamanı ve tetkik koduyla varsa laboratuvar sonuçları yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.LAB_SONUC T
    CROSS JOIN %nrvl.HASTA H ON H.ID = T.HASTA_ID
    CROSS JOIN %frm.LAB_SONUCLARI L ON L.HASTA_ID = H.ESKI_ID AND L.ISTEM_TARIHI = T.ISTEMTARIHI
        AND L.TETKIK_KODU = T.TETKIKKODU
    WHERE 1 = 1
)
