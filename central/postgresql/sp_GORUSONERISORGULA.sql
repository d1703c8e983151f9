-- Every opinion, suggestion and request sent from the workspace, oldest first (no arguments),
-- with the names of the operator whose id it carries (empty when no such operator exists).
-- TAMAMLANDI is written as the truth value the workspace reads: "True" or "False".
SELECT o.ID AS "ID", coalesce(k.KULLANICIADI, '') AS "KULLANICIADI",
       coalesce(k.KULLANICISOYAD, '') AS "KULLANICISOYAD", o.BILGI AS "BILGI",
       o.ACIKLAMA AS "ACIKLAMA", o.OLUSTURMA_TARIHI AS "OLUSTURMA_TARIHI",
       coalesce(CAST(o.OLUSTURAN_KULLANICI AS text), '') AS "OLUSTURAN_KULLANICI",
       CASE o.TAMAMLANDI WHEN 1 THEN 'True' ELSE 'False' END AS "TAMAMLANDI",
       coalesce(CAST(o.TIP AS text), '') AS "TIP"
FROM GORUS_ONERILERI o
LEFT JOIN KULLANICILAR k ON k.ID = o.OLUSTURAN_KULLANICI
ORDER BY o.ID
