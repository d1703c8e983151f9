-- TABLO_ISMI: COCUK_IZLEM
-- ACIKLAMA: Kaynağın çocuk izlemlerinden biri hedefte, aktarılmış hastasında aynı tarih ve izlem sırasıyla varsa çocuk izlemleri yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.COCUK_IZLEM T
    JOIN %nrvl.HASTA H ON H.ID = T.HASTA_ID
    CROSS JOIN LATERAL (
        SELECT 1 FROM %frm.COCUK_IZLEMLERI C
        WHERE C.HASTA_ID = H.ESKI_ID AND C.IZLEM_TARIHI = T.IZLEMTARIHI
            AND C.IZLEM_NO = T.IZLEMSIRASI
        LIMIT 1) AS K
)
