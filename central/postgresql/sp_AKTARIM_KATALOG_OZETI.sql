-- What the fingerprint of firm :p1's catalogue reads besides its groups' own texts: every check
-- query (TUR 'KONTROL', by group and in each group's order), then the set-up ('KURULUM') and the
-- completion statements ('TAMAMLAMA') in their order.
SELECT TUR AS "TUR", GRUP_ID AS "GRUP_ID", SQL AS "SQL"
FROM (SELECT 0 AS K, 'KONTROL' AS TUR, CAST(GRUP_ID AS text) AS GRUP_ID, SORGU AS SQL,
             GRUP_ID AS G, SIRA AS S, ID AS I
      FROM FIRMA_TABLO_KONTROL WHERE FIRMA_ID = CAST(:p1 AS bigint)
      UNION ALL
      SELECT CASE TIP WHEN 0 THEN 1 ELSE 2 END, CASE TIP WHEN 0 THEN 'KURULUM' ELSE 'TAMAMLAMA' END,
             '', SQL, 0, SIRA, ID
      FROM AKTARIM_FIRMA_SQL WHERE FIRMA_ID = CAST(:p1 AS bigint) AND TIP IN (0, 2)) AS q
ORDER BY K, G, S, I
