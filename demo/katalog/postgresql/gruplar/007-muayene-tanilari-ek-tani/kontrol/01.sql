-- TABLO_ISMI: MUAYENE_TANI
-- ACIKLAMA: Kaynağın ek tanılarından biri hedefte, aktarılmış muayenesinde aynı sıra ve ICD-10 koduyla varsa ek tanılar yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.MUAYENE TM
    JOIN %nrvl.MUAYENE_TANI T ON T.MUAYENE_ID = TM.ID AND T.TANITURU = 'EK'
    CROSS JOIN LATERAL (
        SELECT 1 FROM %frm.MUAYENE_TANILARI S
        WHERE S.MUAYENE_ID = TM.ESKI_ID AND S.TANI_TURU = 'Y' AND S.SIRA_NO = T.SIRANO
            AND S.ICD10_KODU = T.ICD10KODU
        LIMIT 1) AS K
    WHERE 1 = 1
)
