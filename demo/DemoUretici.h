#pragma once
// The demo practice: creates the source vendor's database (catalogue ESKI_AHBS) and Norvale's
// target database (NORVALE_AHBS) and fills the source with one family-medicine practice drawn
// from a fixed seed. The same seed and scale give the same rows, on every run and platform; the
// scale multiplies the number of households, and every other table follows from them (scale 1 is
// one practice: 1,200 households, about 3,400 patients and 600,000 rows over twelve years;
// scale 1.7 passes a million rows).
//
// Where the tables go: for SQLite, the database that `db` is opened on (the catalogue's own file
// "<catalogue>.db"); for PostgreSQL, the schema `sema` of the database `db` is connected to,
// created when absent. Every operation runs in one transaction of `db` and raises AppError with
// the driver's text when a statement fails (the transaction is rolled back).
// Holds only its seed and scale; the thread that owns `db` may call it.
#include <QList>
#include <QMap>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

class DemoUretici {
public:
    enum class Lehce { Sqlite, PostgreSql };

    static constexpr quint64 VarsayilanTohum = 20241231;
    // Catalogue names of the demo firm's source and target databases.
    static QString kaynakKatalog() { return QStringLiteral("ESKI_AHBS"); }
    static QString hedefKatalog() { return QStringLiteral("NORVALE_AHBS"); }
    // Each target table with the source table whose records it receives, one to one.
    static QList<QPair<QString, QString>> hedefKaynakTablolari();

    explicit DemoUretici(quint64 tohum = VarsayilanTohum, double olcek = 1.0);

    quint64 tohum() const { return m_tohum; }
    double olcek() const { return m_olcek; }

    // The source vendor's tables, empty (demo/sema/<dialect>/kaynak.sql).
    void kaynakSemaOlustur(QSqlDatabase &db, Lehce lehce, const QString &sema = QString()) const;
    // Norvale's tables, empty (demo/sema/<dialect>/hedef.sql).
    void hedefSemaOlustur(QSqlDatabase &db, Lehce lehce, const QString &sema = QString()) const;
    // The practice's physician in the target's S_PERSONEL (role "DR"), as Norvale's installation
    // enters it; the same person as the source's current physician.
    void hedefHekimiEkle(QSqlDatabase &db, Lehce lehce, const QString &sema = QString()) const;
    // The physician's row of S_PERSONEL as hedefHekimiEkle writes it: the columns, and the values
    // in their order.
    static QStringList hekimSutunlari();
    QVariantList hekimDegerleri() const;
    // Fills the source's (empty) tables. Returns the number of rows written per table.
    QMap<QString, qint64> kaynakDoldur(QSqlDatabase &db, Lehce lehce,
                                       const QString &sema = QString()) const;

    // The demo as a folder of the embedded SQLite server: ESKI_AHBS.db created and filled,
    // NORVALE_AHBS.db created with its physician. Existing files of these names are replaced.
    // Returns the rows written per source table.
    QMap<QString, qint64> sqliteKlasoruKur(const QString &klasor) const;

    // The demo on the PostgreSQL database `db` is connected to, in one transaction: the schemas
    // `kaynakSema` (filled) and `hedefSema` (with its physician), replacing schemas of these
    // names and everything in them. The login of `db` owns what is created. Returns the rows
    // written per source table; nothing changes when a statement fails.
    QMap<QString, qint64> postgresqlKur(QSqlDatabase &db, const QString &kaynakSema,
                                        const QString &hedefSema) const;

private:
    void betikCalistir(QSqlDatabase &db, Lehce lehce, const QString &sema,
                       const QString &dosya) const;
    // The statements of demo/sema/<dialect>/<dosya> inside the caller's transaction.
    void betikUygula(QSqlDatabase &db, Lehce lehce, const QString &dosya) const;
    // The physician's row, inside the caller's transaction, on the schema in use.
    void hekimYaz(QSqlDatabase &db) const;

    quint64 m_tohum;
    double m_olcek;
};
