#pragma once
// Moving a central database from its SQLite file into a PostgreSQL database of its own. The
// thread that calls it.
#include <QList>
#include <QPair>
#include <QString>

namespace CentralMove {
// Moves the central database in SQLite file `sqliteFile` into the empty PostgreSQL database at
// `postgresqlAddress`: the schema is made and every row of every table is copied with its ids, in
// one transaction; the counters that number new rows continue where the file's stopped, so the
// next ids are those the file would give. The rows of each table are counted on both sides before
// the commit. A target holding any table, a table or column of the file that the schema lacks or
// a row the target refuses raises AppError and leaves the target empty; the file is only read.
// Returns each table of the file with its number of rows, in the file's order.
QList<QPair<QString, qint64>> toPostgreSql(const QString &sqliteFile,
                                           const QString &postgresqlAddress);
} // namespace CentralMove
