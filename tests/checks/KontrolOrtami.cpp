/*
 * Builds a central database and a target SQLite file for one test and takes them down again. The
 * constructor fills the central side first, then sets up the recorded service on that database's
 * path, and last writes the target file and opens the connection to it. The query helpers go
 * straight to the two files through sqliteCalistir, so what a test inserts or reads with them is
 * not recorded in cagrilar.
 */
#include "KontrolOrtami.h"

#include "EmbeddedProcedureService.h"
#include "KayitliServis.h"
#include "ProcedureService.h"
#include "SqliteCalistir.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

KontrolOrtami::KontrolOrtami(const QStringList &hedefSql) {
    m_merkez = std::make_unique<CentralFixture>();
    FirmInfo firma;
    firma.id = FirmaId;
    firma.firmaAdi = QStringLiteral("Örnek Yazılım");
    m_merkez->admin().addFirm(firma);
    firma.id = DigerFirmaId;
    firma.firmaAdi = QStringLiteral("Şifa Yazılım");
    m_merkez->admin().addFirm(firma);
    // Operators 1 to 7: the last is the one whose id the physician record carries.
    for (int i = 1; i <= KullaniciId; ++i) {
        OperatorInfo o;
        o.adi = QStringLiteral("Deneme");
        o.soyadi = QString::number(i);
        o.girisAdi = QStringLiteral("kullanici%1").arg(i);
        m_merkez->admin().addOperator(o, QStringLiteral("Gizli Şifre 1"), PasswordCost::minimum());
    }

    kayitliServisKur(m_merkez->databasePath(), cagrilar, yanit, &cagriSirasinda);

    // Without statements of its own the catalogue still gets one, which makes SQLite write a file
    // that holds no tables.
    sqliteCalistir(m_klasor.filePath(Hedef + QStringLiteral(".db")),
                   hedefSql.isEmpty() ? QStringList{QStringLiteral("PRAGMA user_version=1")}
                                      : hedefSql);
    m_hedef.setServer(m_klasor.path());
    m_hedef.setCatalogues(Hedef, QString());
    m_hedef.open();
}

KontrolOrtami::~KontrolOrtami() {
    m_hedef.close();
    // The factory is cleared while the central database still exists, so none is left installed
    // for a database that is gone.
    installProcedureServiceFactory(nullptr);
    m_merkez.reset();
}

QStringList KontrolOrtami::hedefteSec(const QString &sql) const {
    return sqliteCalistir(m_klasor.filePath(Hedef + QStringLiteral(".db")), {sql});
}

QStringList KontrolOrtami::merkezdeCalistir(const QString &sql, const QVariantList &degerler) {
    return sqliteCalistir(m_merkez->databasePath(), {sql}, degerler);
}

qint64 KontrolOrtami::grupEkle(const QString &grupAdi, qint64 firma) {
    // The order number is the count of groups of all firms before the insert: 0 for the first, 1
    // for the second.
    merkezdeCalistir(QStringLiteral("INSERT INTO AKTARIM_GRUPLARI (FIRMA_ID, GRUP_ADI, "
                                    "AKTARIM_SIRA, EKLEME_TARIHI) VALUES (?, ?, (SELECT "
                                    "count(*) FROM AKTARIM_GRUPLARI), '2024-01-01 10:00:00')"),
                     {firma, grupAdi});
    // The row just added has the highest id.
    return merkezdeCalistir(QStringLiteral("SELECT max(ID) FROM AKTARIM_GRUPLARI"))
        .value(0)
        .toLongLong();
}

void KontrolOrtami::kontrolEkle(qint64 grupId, int sira, const QString &sorgu, qint64 firma) {
    merkezdeCalistir(QStringLiteral("INSERT INTO FIRMA_TABLO_KONTROL (FIRMA_ID, GRUP_ID, SIRA, "
                                    "TABLO_ISMI, SORGU, EKLEME_TARIHI) VALUES (?, ?, ?, ?, ?, "
                                    "'2024-01-01 10:00:00')"),
                     {firma, grupId, sira, QStringLiteral("TABLO%1").arg(sira), sorgu});
}
