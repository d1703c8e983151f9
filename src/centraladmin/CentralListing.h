#pragma once
// Read-only lists of the central database for its administrators: operators with their rights,
// firms with their number of groups, rights, installations. No list carries a password, a hash
// or a credential. The thread that made it.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class CentralDatabase;

// One list: column names and rows of values (whole numbers, texts, flags as bool).
struct CentralList {
    QStringList columns;
    QList<QVariantList> rows;
};

class CentralListing {
public:
    // Opens an existing central database (SQLite path or postgresql:// address).
    explicit CentralListing(const QString &centralDatabase);
    ~CentralListing();

    // ID, GIRISADI, TCKIMLIKNO, ADI, SOYADI, GOREVI, AKTIF, YETKILER (names joined by ", ").
    CentralList operators();
    // ID, FIRMA_ADI, AKTIF, GRUP_SAYISI.
    CentralList firms();
    // YETKIADI, BASLIK, GRUP, RISK, KULLANICI_SAYISI.
    CentralList rights();
    // AHKODU, AKTIF, EKLEME_TARIHI.
    CentralList installations();

private:
    CentralList select(const QStringList &columns, const QString &sql,
                       const QList<int> &flagColumns);

    std::unique_ptr<CentralDatabase> m_db;
};
