#pragma once
// The demo practice's databases for the administration command "demo --veri", and the
// installation's connection settings pointed at them: a folder of the embedded SQLite server, two
// schemas of a PostgreSQL database, or two databases of a SQL Server, reached as the
// installation's target login ("norvale"), which then owns everything the demo creates there (the
// set-up statements of the catalogue change its tables). Main thread.
#include <QMap>
#include <QString>

#include <memory>

class VeritabaniBaglantisi;

namespace DemoVerisi {
// Whether `veri` names a PostgreSQL database ("postgresql://...") rather than a folder.
bool postgresqlMi(const QString &veri);

// The SQLite folder `klasor`: ESKI_AHBS.db filled and NORVALE_AHBS.db with its physician (files of
// these names are replaced), the settings' server text the folder. Returns the source rows per
// table.
QMap<QString, qint64> sqliteKur(const QString &klasor, double olcek);

// A PostgreSQL database for the demo: "postgresql://host[:port]/database", without user
// information (the login is the target login, its password is never part of the address).
class PostgreSqlVerisi {
public:
    // Checks the address and connects as the target login with `sifre`; raises AppError with the
    // reason (the server's text for a refused connection). Nothing is changed yet.
    PostgreSqlVerisi(const QString &adres, const QString &sifre);
    ~PostgreSqlVerisi();
    PostgreSqlVerisi(const PostgreSqlVerisi &) = delete;
    PostgreSqlVerisi &operator=(const PostgreSqlVerisi &) = delete;

    // The schemas ESKI_AHBS (filled) and NORVALE_AHBS (with its physician), replacing schemas of
    // these names, in one transaction; then the settings: the address as the server text, both
    // catalogues, the target login as the source login too, its password stored protected for
    // both. Returns the source rows per table.
    QMap<QString, qint64> kur(double olcek);

private:
    QString m_adres;
    QString m_sifre;
    QString m_baglantiAdi;
};

// Whether `veri` names a SQL Server: an "odbc:" connection string, or a server text that
// "Bağlantı Yolu" takes for SQL Server ("host", "host,port", "host\INSTANCE") and that is no
// folder: neither an existing one nor a path holding "/" (the demo has always created the folder
// it is given).
bool sqlServerMi(const QString &veri);

// A SQL Server for the demo, reached through ODBC as the target login: its databases ESKI_AHBS
// and NORVALE_AHBS are created there by that login, which needs the right to create databases.
class SqlServerVerisi {
public:
    // Checks the server text and connects to the server's master database as the target login
    // with `sifre`; raises AppError with the reason (the driver's text for a refused connection).
    // Nothing is changed yet.
    SqlServerVerisi(const QString &sunucu, const QString &sifre);
    ~SqlServerVerisi();
    SqlServerVerisi(const SqlServerVerisi &) = delete;
    SqlServerVerisi &operator=(const SqlServerVerisi &) = delete;

    // Both databases replaced (dropped first when they exist), the source filled, the target with
    // its physician; then the settings as for PostgreSQL: the server text, both catalogues, the
    // target login as the source login too, its password stored protected for both. Returns the
    // source rows per table. A failure leaves the settings as they were.
    QMap<QString, qint64> kur(double olcek);

private:
    QString m_sunucu;
    QString m_sifre;
    std::unique_ptr<VeritabaniBaglantisi> m_yonetim;
};

// The target login's password: the first line of `dosya`, or with no file the next line of
// standard input (asked without echo at a terminal). Raises AppError when it cannot be read or is
// empty.
QString hedefSifresiOku(const QString &dosya);
} // namespace DemoVerisi
