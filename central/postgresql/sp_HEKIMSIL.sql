-- Deletes the earlier records of the physician with national id number :p1 and physician code
-- :p2, before the workspace records a new transfer of that physician.
DELETE FROM HEKIM_LISTESI WHERE TCKIMLIKNO = CAST(:p1 AS text) AND HEKIMKODU = CAST(:p2 AS text)
