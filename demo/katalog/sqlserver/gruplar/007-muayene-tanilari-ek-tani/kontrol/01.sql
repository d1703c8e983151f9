-- TABLO_ISMI: MUAYENE_TANI
-- ACIKLAMA: Kaynağın ek tanılarından biri hedefte, aktarılmış muayenesinde aynı sıra ve ICD-10 koduyla varsa ek tanılar yeniden aktarılmaz.
SELECT 1 AS BULUNDU WHERE EXISTS (
    SELECT 1
    FROM %nrvl.dbo.MUAYENE TM
    JOIN %nrvl.dbo.MUAYENE_TANI T ON T.MUAYENE_ID = TM.ID AND T.TANITURU = N'EK'
    CROSS APPLY (
        SELECT TOP (1) 1 AS VAR FROM %frm.dbo.MUAYENE_TANILARI S
        WHERE S.MUAYENE_ID = TM.ESKI_ID AND S.TANI_TURU = N'Y' AND S.SIRA_NO = T.SIRANO
            AND S.ICD10_KODU = T.ICD10KODU) AS K
    WHERE 1 = 1
)
