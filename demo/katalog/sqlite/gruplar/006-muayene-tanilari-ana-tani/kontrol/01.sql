-- TABLO_ISMI: MUAYENE_TANI
-- ACIKLAMA: Kaynağın ana tanılarından biri hedefte, aktarılmış muayenesinde aynı sıra ve ICD-10 koduyla varsa ana tanılar yeniden aktarılmaz.
SELECT 1 WHERE EXISTS (
    SELECT 1
    FROM %nrvl.MUAYENE TM
    CROSS JOIN %nrvl.MUAYENE_TANI T ON T.MUAYENE_ID = TM.ID AND T.TANITURU = 'ANA'
    CROSS JOIN %frm.MUAYENE_TANILARI S ON S.MUAYENE_ID = TM.ESKI_ID AND S.TANI_TURU = 'A' AND S.SIRA_NO = T.SIRANO
        AND S.ICD10_KODU = T.ICD10KODU
    WHERE 1 = 1
)
