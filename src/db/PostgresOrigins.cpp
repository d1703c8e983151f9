/*
 * Traces the columns of a PostgreSQL result back to their tables in three steps. postgresDescribe
 * obtains table OIDs and column numbers, postgresCatalogue turns them into names and primary keys
 * with one query, and postgresOrigins matches the finished result against that lookup. The
 * catalogue handed to the last step has to come from the same statement, since a column it lacks
 * gets an empty origin. postgresPrimaryKey stands apart: it takes names, not OIDs, and raises
 * where the other steps return nothing.
 */
#include "PostgresOrigins.h"

#include "AppError.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

// Built with the PostgreSQL client library where it is there (see src/service/CMakeLists.txt);
// without it no statement is described and results stay read-only.
#ifdef AKTARIM_PG_CANCEL
#include <libpq-fe.h>
#endif

namespace {
// The OID sits above the low 16 bits and the column number in them: table 16384, column 3 gives
// 16384 * 65536 + 3 = 1073741827. The cast to quint16 keeps a negative number (a system column)
// from spilling into the OID's bits.
quint64 columnId(quint32 table, int column) { return (quint64(table) << 16) | quint16(column); }

QString errorText(const QSqlQuery &query) {
    const QString text = query.lastError().databaseText().trimmed();
    return text.isEmpty() ? query.lastError().text() : text;
}

#ifdef AKTARIM_PG_CANCEL
QList<PostgresColumn> columnsOf(const PGresult *result) {
    QList<PostgresColumn> columns;
    for (int i = 0; i < PQnfields(result); ++i)
        columns.append({quint32(PQftable(result, i)), PQftablecol(result, i)});
    return columns;
}
#endif
} // namespace

QList<PostgresColumn> postgresResultColumns(const void *pgresult) {
#ifdef AKTARIM_PG_CANCEL
    if (pgresult)
        return columnsOf(static_cast<const PGresult *>(pgresult));
#else
    (void)pgresult;
#endif
    return {};
}

std::optional<QList<PostgresColumn>> postgresDescribe(void *pgconn, const QString &sql) {
#ifndef AKTARIM_PG_CANCEL
    (void)pgconn, (void)sql;
    return std::nullopt;
#else
    auto *conn = static_cast<PGconn *>(pgconn);
    if (!conn || PQtransactionStatus(conn) != PQTRANS_IDLE)
        return std::nullopt;
    // The unnamed statement: the next simple query (the statement itself) replaces it.
    PGresult *prepared = PQprepare(conn, "", sql.toUtf8().constData(), 0, nullptr);
    // The status must be read before PQclear frees the result.
    const bool parsed = PQresultStatus(prepared) == PGRES_COMMAND_OK;
    PQclear(prepared);
    if (!parsed)
        return std::nullopt;
    PGresult *description = PQdescribePrepared(conn, "");
    // Stays unset when the description fails; a statement that returns no rows, such as a plain
    // UPDATE, gives an empty list instead.
    std::optional<QList<PostgresColumn>> columns;
    if (PQresultStatus(description) == PGRES_COMMAND_OK)
        columns = columnsOf(description);
    PQclear(description);
    return columns;
#endif
}

PostgresCatalogue postgresCatalogue(QSqlDatabase &db, const QList<PostgresColumn> &columns) {
    PostgresCatalogue catalogue;
    QSet<quint32> tables;
    for (const PostgresColumn &c : columns) {
        if (c.table != 0)
            tables.insert(c.table);
    }
    // Without this, a result of computed columns alone would send "IN ()", a syntax error.
    if (tables.isEmpty())
        return catalogue;
    QStringList oids;
    for (const quint32 oid : std::as_const(tables))
        oids.append(QString::number(oid));
    // Every column of those tables, with its place in the primary key (0: not in it).
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Sorting by the sixth column puts key columns in key order: for PRIMARY KEY (b, a) the places
    // are b = 1 and a = 2, so b is appended first whatever the table's column order.
    if (!query.exec(
            QStringLiteral(
                "SELECT c.oid, a.attnum, n.nspname, c.relname, a.attname, "
                "coalesce(array_position(k.conkey, a.attnum), 0) "
                "FROM pg_catalog.pg_class c "
                "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 "
                "AND NOT a.attisdropped "
                "LEFT JOIN pg_catalog.pg_constraint k ON k.conrelid = c.oid AND k.contype = 'p' "
                "WHERE c.oid IN (%1) ORDER BY c.oid, 6")
                .arg(oids.join(QLatin1Char(',')))))
        return catalogue;
    QHash<quint32, qsizetype> keyOf;
    while (query.next()) {
        const quint32 table = query.value(0).toUInt();
        const ColumnOrigin origin{QString(), query.value(2).toString(), query.value(3).toString(),
                                  query.value(4).toString()};
        catalogue.columns.insert(columnId(table, query.value(1).toInt()), origin);
        // The entry is made on a table's first row, key column or not, so a table without a
        // primary key is listed too, with an empty key.
        if (!keyOf.contains(table)) {
            keyOf.insert(table, catalogue.keys.size());
            catalogue.keys.append({ColumnOrigin{QString(), origin.schema, origin.table, {}}, {}});
        }
        if (query.value(5).toInt() > 0)
            catalogue.keys[keyOf.value(table)].second.append(origin.column);
    }
    // next() returns false on an error as well as at the end; a partial read is dropped whole, as
    // it could show a shortened key.
    if (query.lastError().isValid())
        return {};
    return catalogue;
}

QList<ColumnOrigin> postgresOrigins(const void *pgresult, const PostgresCatalogue &catalogue) {
    QList<ColumnOrigin> origins;
    for (const PostgresColumn &c : postgresResultColumns(pgresult))
        origins.append(c.table == 0 ? ColumnOrigin{}
                                    : catalogue.columns.value(columnId(c.table, c.column)));
    return origins;
}

// Names are compared exactly as the catalogue stores them, so case matters. A table without a
// primary key, or one not found, gives an empty list.
QStringList postgresPrimaryKey(QSqlDatabase &db, const QString &schema, const QString &table) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT a.attname FROM pg_catalog.pg_constraint k "
        "JOIN pg_catalog.pg_class c ON c.oid = k.conrelid "
        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
        "CROSS JOIN LATERAL unnest(k.conkey) WITH ORDINALITY AS u(attnum, place) "
        "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum = u.attnum "
        "WHERE k.contype = 'p' AND n.nspname = ? AND c.relname = ? ORDER BY u.place"));
    query.addBindValue(schema);
    query.addBindValue(table);
    if (!query.exec())
        throw AppError(errorText(query));
    QStringList key;
    while (query.next())
        key.append(query.value(0).toString());
    return key;
}
