-- Records a run as it starts and answers its id (ID): firm :p1, source catalogue :p2, target
-- catalogue :p3, server text without secrets :p4, operator id :p5, computer :p6, program version
-- :p7, mode :p8 (AKTARIM, TEMIZLEME, TEK_GRUP, TEK_GRUP_TEMIZLEME or U), merge flag :p9, merge
-- dates :p10 and :p11, the catalogue's fingerprint :p12, the start :p13 (ISO 8601 with the time
-- zone), the target's name as its locked connection gives it :p14 (empty: none), how many groups run
-- at once :p15. The operator's names are kept as they are now.
INSERT INTO AKTARIM_CALISMALARI (FIRMA_ID, KAYNAK_KATALOG, HEDEF_KATALOG, SUNUCU, KULLANICIID,
                                 KULLANICI, BILGISAYAR_ADI, PROGRAM_SURUMU, KIP, DB_BIRLESTIR,
                                 BIRLESTIRME_BASLANGIC, BIRLESTIRME_BITIS, KATALOG_OZETI,
                                 BASLAMA, HEDEF_KIMLIGI, PARALEL)
VALUES (:p1, :p2, :p3, :p4, :p5,
        coalesce((SELECT KULLANICIADI || ' ' || KULLANICISOYAD FROM KULLANICILAR WHERE ID = :p5),
                 ''),
        :p6, :p7, :p8, :p9, :p10, :p11, :p12, :p13, :p14, :p15);
SELECT CAST(last_insert_rowid() AS TEXT) AS ID
