#pragma once
// One connection to the central database, named uniquely for this instance and removed when it is
// destroyed. The location chooses the dialect (CentralDialect: a
// `postgresql://host[:port]/database` address opens PostgreSQL; anything else is the path of an
// SQLite file, "sqlite:" in front allowed), which owns everything the kinds do differently, the
// folder of scripts (schema and procedures) among the resources included. Every failure raises
// AppError with the driver's own text. The thread that made it.
//
// A PostgreSQL central database is a database of its own on the server: its tables live in the
// first schema of the role's search_path (normally "public"), made there by createSchema() while
// the database is empty. The same scripts answer as the SQLite dialect's do, field for field and
// text for text. The tests give every central database they make a database of its own on the
// test server (its role may create databases) and drop it afterwards; they need no other place.
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <memory>

class CentralDialect;

class CentralDatabase {
public:
    // Raises on an empty location or a malformed address; does not connect yet.
    explicit CentralDatabase(const QString &location);
    ~CentralDatabase();
    CentralDatabase(const CentralDatabase &) = delete;
    CentralDatabase &operator=(const CentralDatabase &) = delete;

    const CentralDialect &dialect() const { return *m_dialect; }
    // The SQLite file's absolute path, or the address as given.
    const QString &location() const;
    // The location as messages show it: without the user information of an address.
    QString shownLocation() const;

    // Opens the connection. An SQLite file must already exist unless `create` is set (a new file
    // must not exist yet).
    // An existing database made by an earlier version gets the tables and columns added since
    // (see upgradeSchema()) unless it was opened read-only.
    void open(bool create = false);
    // Opens the connection read-only (before open()): nothing is written, not even an upgrade.
    void setReadOnly();
    bool isReadOnly() const { return m_readOnly; }
    QSqlDatabase &database() { return m_db; }

    // Makes the tables, indexes and fixed rows of an empty central database from the dialect's
    // schema script, in one transaction; refuses a database that holds any table already. Opens
    // the connection when it is not open.
    void createSchema();
    // The schema script's statements and those of every later step of the schema, run in the
    // caller's transaction (for a database the caller has checked to be empty).
    void runSchemaScript();
    // Adds to an existing database the tables (the later steps) and columns that later versions
    // of the schema have and an earlier one did not make; each is added once, columns with the
    // default the script gives them. A database without tables (an empty one) is left alone.
    void upgradeSchema();
    // The later steps alone, in the caller's transaction; each leaves what is there already as
    // it is (a move runs them again over the rows it copied from an older file).
    void runSchemaSteps();

    // The text of the resource script central/<dialect>/<name>.sql; raises when there is none.
    QString script(const QString &name) const;
    // The statements of a script, split as SqlSplitter does, with their comments dropped.
    static QStringList splitStatements(const QString &script);

    // Prepares and runs one statement, binding each of `params` whose name (":p1") occurs in it
    // (an invalid QVariant as NULL, any QString, even a null one, as text); raises with the
    // driver's text. The query is positioned before its first row. On PostgreSQL a statement
    // that binds nothing runs as it is: the server prepares no CREATE, SET or LOCK.
    QSqlQuery run(const QString &sql, const QVariantMap &params = {});
    // As run(), for a statement the connection runs again and again with the same parameters'
    // names (the service's procedures and its credential check): where the dialect keeps
    // prepared statements, it is prepared once and kept for the connection's life. The query
    // stays the connection's, valid until the next runKept() of the same text (elsewhere until
    // the next runKept()). resetKept() ends what every kept statement holds (an SQLite statement
    // that was stepped keeps its read open): called when the caller is done with the rows,
    // before the connection waits.
    QSqlQuery &runKept(const QString &sql, const QVariantMap &params = {});
    void resetKept();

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
    struct KeptStatement {
        QSqlQuery query;
        QStringList names;
    };
    // The names of `params` that `sql` holds as whole placeholders.
    static QStringList placeholdersIn(const QString &sql, const QVariantMap &params);
    void execPrepared(QSqlQuery &query, const QStringList &names, const QVariantMap &params);

    std::unique_ptr<CentralDialect> m_dialect;
    QString m_connectionName;
    QSqlDatabase m_db;
    bool m_inTransaction = false;
    bool m_readOnly = false;
    QList<QSqlQuery> m_failedInTransaction;
    // Node-based: a query handed out stays where it is while others are added.
    std::map<QString, KeptStatement> m_kept;
    // runKept()'s query where the dialect keeps none.
    QSqlQuery m_unkept;
};
