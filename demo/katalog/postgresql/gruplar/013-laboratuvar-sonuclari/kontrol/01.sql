-- TABLO_ISMI: LAB_SONUC
-- ACIKLAMA: Kaynağın tetkiklerinden biri hedefte, aktarılmış hastasında aynı istem zamanı ve tetkik koduyla varsa laboratuvar sonuçları yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.LAB_SONUC T
    JOIN %nrvl.HASTA H ON H.ID = T.HASTA_ID
    CROSS JOIN LATERAL (
        SELECT 1 FROM %frm.LAB_SONUCLARI L
        WHERE L.HASTA_ID = H.ESKI_ID AND L.ISTEM_TARIHI = T.ISTEMTARIHI
            AND L.TETKIK_KODU = T.TETKIKKODU
        LIMIT 1) AS K
    WHERE 1 = 1
)
