-- Every right, with its group, caption and risk level, for operator :p1: SECILI is "True" for
-- the rights the operator holds and "False" for the others. An unknown operator gets no rows.
SELECT k.KULLANICIADI AS "KULLANICIADI", k.KULLANICISOYAD AS "KULLANICISOYAD",
       CAST(k.ID AS text) AS "KULLANICIID", CAST(y.ID AS text) AS "YETKIID", y.YETKI AS "YETKI",
       CAST(y.ID AS text) AS "YEKI_ID", CAST(y.RISK AS text) AS "RISK", y.YETKIADI AS "YETKIADI",
       y.GRUP_ADI AS "GRUP_ADI",
       CASE WHEN ky.YETKIID IS NULL THEN 'False' ELSE 'True' END AS "SECILI"
FROM KULLANICILAR k
CROSS JOIN YETKILER y
LEFT JOIN KULLANICI_YETKILERI ky ON ky.KULLANICIID = k.ID AND ky.YETKIID = y.ID
WHERE k.ID = CAST(:p1 AS bigint)
ORDER BY y.GRUP_ADI COLLATE "C", y.YETKI COLLATE "C", y.ID
