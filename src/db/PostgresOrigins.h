#pragma once
// Where the columns of a PostgreSQL result come from. libpq names each column's table by its OID
// and the column by its number; the names are in the catalogue. Qt's driver reads a forward-only
// result a row at a time (single-row mode), and any other statement on the connection meanwhile
// discards the rest of it. So the statement is described before it runs (parsed as the unnamed
// statement of the extended protocol, not executed) and its tables are looked up then; the
// result itself later gives OIDs and numbers alone, which need no statement. The thread that
// owns the connection.
#include "ColumnOrigin.h"

#include <QList>
#include <QSqlDatabase>

#include <optional>
#include <utility>

// The table OID (0: none) and column number of a result column.
struct PostgresColumn {
    quint32 table = 0;
    int column = 0;
};

// What the catalogue says of the tables a statement reads: every column's names, and each
// table's primary key (empty for a table without one).
struct PostgresCatalogue {
    QHash<quint64, ColumnOrigin> columns;
    QList<std::pair<ColumnOrigin, QStringList>> keys;
};

// The columns of `pgresult` (a PGresult*).
QList<PostgresColumn> postgresResultColumns(const void *pgresult);
// The columns `sql` would return, asked of the idle connection `pgconn` (a PGconn*) without
// running it; none when it cannot say: several statements, one the server refuses, a
// transaction left open on the connection (which a refused description would abort).
std::optional<QList<PostgresColumn>> postgresDescribe(void *pgconn, const QString &sql);
// One catalogue read for the tables of `columns`; nothing when it fails.
PostgresCatalogue postgresCatalogue(QSqlDatabase &db, const QList<PostgresColumn> &columns);
// The origin of every column of `pgresult` (empty ones for computed columns and tables the
// catalogue read did not cover).
QList<ColumnOrigin> postgresOrigins(const void *pgresult, const PostgresCatalogue &catalogue);
// The primary key columns of a table, in key order, from pg_constraint. Raises AppError with
// the server's text.
QStringList postgresPrimaryKey(QSqlDatabase &db, const QString &schema, const QString &table);
