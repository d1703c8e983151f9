-- UPDATEBILGISI: Tablo istatistikleri
ANALYZE %nrvl
