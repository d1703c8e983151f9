-- TABLO_ISMI: HASTALAR
-- ACIKLAMA: Kaynakta aynı TC kimlik numarasıyla birden çok hasta varsa önce kaynak düzeltilmelidir.
SELECT H.TCKN
FROM %frm.dbo.HASTALAR H
WHERE H.TCKN IS NOT NULL
GROUP BY H.TCKN
HAVING COUNT(*) > 1
