-- The update statements of group :p2 of firm :p1, in order; the same fields as
-- sp_AKTARIMFIRMASQL.
SELECT s.ID AS "ID", s.FIRMA_ID AS "FIRMA_ID", s.SQL AS "SQL", '' AS "TUR", s.TIP AS "TIP",
       '' AS "COUNTSQL", s.GRUP_ID AS "GRUP_ID", '' AS "SEKLI", s.UPDATEBILGISI AS "UPDATEBILGISI"
FROM AKTARIM_FIRMA_SQL s
WHERE s.FIRMA_ID = CAST(:p1 AS bigint) AND s.GRUP_ID = CAST(:p2 AS bigint) AND s.TIP = 1
ORDER BY s.SIRA, s.ID
