#pragma once
// Where the columns of a SQL Server result come from, asked of the server before the statement
// runs: sp_describe_first_result_set in browse mode (@browse_information_mode = 1) names each
// column's source database, schema, table and column, marks the columns of a unique index
// (is_part_of_unique_key: the primary key or another unique key) and adds the key columns the
// statement does not select as hidden rows. The statement is analysed, not run. Asked before it
// runs because a connection without MARS takes no other statement while a result is read.
// Written from Microsoft's documentation; not run against a server here. The thread that owns
// the connection.
#include "ColumnOrigin.h"

#include <QList>
#include <QSqlDatabase>

#include <optional>
#include <utility>

struct SqlServerDescription {
    // One per column of the result, in order.
    QList<ColumnOrigin> origins;
    // The unique key columns of every source table, in result order (hidden ones included).
    QList<std::pair<ColumnOrigin, QStringList>> keys;
};

// None when the server cannot describe `sql` (a statement it refuses, a temporary table, a
// batch whose first result depends on its run) or the call fails.
std::optional<SqlServerDescription> sqlServerDescribe(QSqlDatabase &db, const QString &sql);
// The call sqlServerDescribe sends.
QString sqlServerDescribeStatement(const QString &sql);
