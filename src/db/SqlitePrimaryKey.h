#pragma once
// A table's primary key on the folder server, from PRAGMA table_info. SQLite reads with several
// statements of one connection at once: this runs beside an open cursor without closing it. The
// thread that owns the connection.
#include <QSqlDatabase>
#include <QStringList>

// The key columns of `catalogue`.`table` (the attached database and the table), in key order.
// Raises AppError with the driver's text.
QStringList sqlitePrimaryKey(QSqlDatabase &db, const QString &catalogue, const QString &table);
