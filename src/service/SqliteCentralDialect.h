#pragma once
// The central database in an SQLite file (QSQLITE). The file must exist unless it is being made,
// and a new one is made readable by its owner alone before SQLite writes into it. The thread that
// made it.
#include "CentralDialect.h"

class SqliteCentralDialect : public CentralDialect {
public:
    // `location` is the file's path, "sqlite:" in front allowed.
    explicit SqliteCentralDialect(const QString &location);

    QString file() const override { return location(); }
    QString scriptFolder() const override { return QStringLiteral("sqlite"); }
    QSqlDatabase addConnection(const QString &connectionName) const override;
    void setReadOnly(QSqlDatabase &db) const override;
    void beforeOpen(bool create) const override;
    void openFailed(bool create) const override;
    void sessionOpened(CentralDatabase &db) const override;
    void fileLeftLocation(CentralDatabase &db) const override;
    bool keepsPreparedStatements() const override { return true; }
    bool canBeMovedFrom() const override { return true; }
};
