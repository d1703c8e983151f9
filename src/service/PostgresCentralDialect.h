#pragma once
// The central database as a database of its own on a PostgreSQL server (QPSQL), reached at
// `postgresql://[user@]host[:port]/database`; its password comes from PostgreSQL's password file,
// never from the address. Its tables live in the first schema of the role's search_path. The
// thread that made it.
#include "CentralDialect.h"

class PostgresCentralDialect : public CentralDialect {
public:
    // Raises on a malformed address or one that holds a password.
    explicit PostgresCentralDialect(const QString &address);

    QString scriptFolder() const override { return QStringLiteral("postgresql"); }
    QSqlDatabase addConnection(const QString &connectionName) const override;
    void setReadOnly(QSqlDatabase &db) const override;
    void sessionOpened(CentralDatabase &db) const override;
    // The server prepares queries and data changes only; the schema's statements are neither.
    bool runsUnboundUnprepared() const override { return true; }
    // The server frees no prepared statement in a transaction that a failed statement ended.
    bool keepsFailedUntilTransactionEnds() const override { return true; }
    bool existsBeforeItsSchema() const override { return true; }
    bool canBeMovedInto() const override { return true; }

private:
    QString m_host;
    int m_port = -1;
    QString m_database;
    QString m_user;
};
