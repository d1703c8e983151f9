#pragma once
// One connection to the central database, named uniquely for this instance and removed when it is
// destroyed. The location chooses the dialect: a `postgresql://host[:port]/database` address opens
// PostgreSQL (QPSQL); anything else is the path of an SQLite file (QSQLITE; "sqlite:" in front is
// allowed). The dialect also chooses the folder of scripts (schema and procedures) among the
// resources. Every failure raises AppError with the driver's own text. The thread that made it.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class CentralDatabase {
public:
    enum class Dialect { Sqlite, PostgreSql };

    // Raises on an empty location or a malformed address; does not connect yet.
    explicit CentralDatabase(const QString &location);
    ~CentralDatabase();
    CentralDatabase(const CentralDatabase &) = delete;
    CentralDatabase &operator=(const CentralDatabase &) = delete;

    Dialect dialect() const { return m_dialect; }
    // The SQLite file's absolute path, or the address as given.
    const QString &location() const { return m_location; }
    // The location as messages show it: without the user information of an address.
    QString shownLocation() const;

    // Opens the connection. An SQLite file must already exist unless `create` is set (a new file
    // must not exist yet).
    void open(bool create = false);
    QSqlDatabase &database() { return m_db; }

    // The text of the resource script central/<dialect>/<name>.sql; raises when there is none.
    QString script(const QString &name) const;
    // The statements of a script, split as SqlSplitter does, with their comments dropped.
    static QStringList splitStatements(const QString &script);

    // Prepares and runs one statement, binding each of `params` whose name (":p1") occurs in it
    // (an invalid QVariant as NULL, any QString, even a null one, as text); raises with the
    // driver's text. The query is positioned before its first row.
    QSqlQuery run(const QString &sql, const QVariantMap &params = {});

    // A transaction rolled back on destruction unless committed.
    class Transaction {
    public:
        explicit Transaction(CentralDatabase &db);
        ~Transaction();
        void commit();

    private:
        CentralDatabase &m_db;
        bool m_open = true;
    };

private:
    QString m_location;
    Dialect m_dialect = Dialect::Sqlite;
    QString m_connectionName;
    QSqlDatabase m_db;
};
