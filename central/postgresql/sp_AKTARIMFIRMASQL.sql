-- Statements of firm :p1 of kind :p3 (0 set-up, 1 group update, 2 completion) in execution
-- order. :p2 is the group: 0 for the firm-wide set-up and completion statements. TUR, COUNTSQL
-- and SEKLI belong to the record layout the workspace reads; the catalogue carries none of them.
SELECT s.ID AS "ID", s.FIRMA_ID AS "FIRMA_ID", s.SQL AS "SQL", '' AS "TUR", s.TIP AS "TIP",
       '' AS "COUNTSQL", coalesce(s.GRUP_ID, 0) AS "GRUP_ID", '' AS "SEKLI",
       s.UPDATEBILGISI AS "UPDATEBILGISI"
FROM AKTARIM_FIRMA_SQL s
WHERE s.FIRMA_ID = CAST(:p1 AS bigint) AND coalesce(s.GRUP_ID, 0) = CAST(:p2 AS bigint)
  AND s.TIP = CAST(:p3 AS bigint)
ORDER BY s.SIRA, s.ID
