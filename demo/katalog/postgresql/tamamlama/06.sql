-- UPDATEBILGISI: Tablo istatistikleri
ANALYZE %nrvl.S_AILE, %nrvl.HASTA, %nrvl.MUAYENE, %nrvl.MUAYENE_TANI, %nrvl.RECETE,
    %nrvl.RECETE_ILAC, %nrvl.ASI, %nrvl.LAB_SONUC, %nrvl.RANDEVU
