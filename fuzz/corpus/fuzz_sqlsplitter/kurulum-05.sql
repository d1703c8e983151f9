-- UPDATEBILGISI: Aşı kodu eşlemeleri
INSERT OR IGNORE INTO %nrvl.AKTARIM_ASI_ESLEME (ESKI_KOD, YENI_KOD) VALUES
    ('HEPB', 'HEP-B'),
    ('BCG', 'BCG'),
    ('KARMA5', 'DABT-IPA-HIB'),
    ('KPA', 'KPA'),
    ('OPA', 'OPA'),
    ('KKK', 'KKK'),
    ('SUCICEGI', 'VAR'),
    ('HEPA', 'HEP-A'),
    ('KARMA4', 'DABT-IPA'),
    ('TD', 'TD'),
    ('GRIP', 'INF')
