/*
 * Asks SQL Server to describe a statement and turns the answer into column origins and the key
 * columns of each source table. The rows are read in full, sorted by ordinal, then split: visible
 * ones become origins, while hidden ones contribute only to the keys. Failures of the call or the
 * read are not raised; they yield an empty optional, so a caller never sees a partial description.
 */
#include "SqlServerDescribe.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

QString sqlServerDescribeStatement(const QString &sql) {
    // A Unicode literal carries any text; nothing is bound, so no driver rewrites it.
    QString literal = sql;
    // A single quote would end the literal early, so each is doubled: SELECT 'a' is sent as
    // N'SELECT ''a'''.
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    // The statement goes in through the only arg() call, so a "%1" inside it stays as written.
    return QStringLiteral("EXEC sp_describe_first_result_set @tsql = N'%1', @params = NULL, "
                          "@browse_information_mode = 1")
        .arg(literal);
}

std::optional<SqlServerDescription> sqlServerDescribe(QSqlDatabase &db, const QString &sql) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sqlServerDescribeStatement(sql)))
        return std::nullopt;
    const QSqlRecord record = query.record();
    const int hidden = record.indexOf(QStringLiteral("is_hidden"));
    const int ordinal = record.indexOf(QStringLiteral("column_ordinal"));
    const int database = record.indexOf(QStringLiteral("source_database"));
    const int schema = record.indexOf(QStringLiteral("source_schema"));
    const int table = record.indexOf(QStringLiteral("source_table"));
    const int column = record.indexOf(QStringLiteral("source_column"));
    const int unique = record.indexOf(QStringLiteral("is_part_of_unique_key"));
    // indexOf() gives -1 for a missing column, so the smallest index tests all seven at once,
    // before any is used to read a value.
    if (std::min({hidden, ordinal, database, schema, table, column, unique}) < 0)
        return std::nullopt;
    struct Row {
        int ordinal;
        bool hidden;
        bool key;
        ColumnOrigin origin;
    };
    QList<Row> rows;
    while (query.next()) {
        Row row{query.value(ordinal).toInt(), query.value(hidden).toBool(),
                query.value(unique).toBool(),
                ColumnOrigin{query.value(database).toString(), query.value(schema).toString(),
                             query.value(table).toString(), query.value(column).toString()}};
        // A computed column has no source. Its origin is blanked but the row stays, so later
        // origins keep their positions.
        if (row.origin.table.isEmpty() || row.origin.column.isEmpty())
            row.origin = {};
        rows.append(row);
    }
    // An error midway also ends the loop; the rows read so far are dropped.
    if (query.lastError().isValid())
        return std::nullopt;
    std::sort(rows.begin(), rows.end(),
              [](const Row &a, const Row &b) { return a.ordinal < b.ordinal; });
    SqlServerDescription description;
    // For a table t with key id, "SELECT name FROM t" can yield name visible and id hidden:
    // origins then holds name alone, and the entry for t lists id.
    for (const Row &row : std::as_const(rows)) {
        if (!row.hidden)
            description.origins.append(row.origin);
        if (row.origin.table.isEmpty())
            continue;
        // The column is left empty because this value stands for the table as a whole.
        const ColumnOrigin source{row.origin.catalogue, row.origin.schema, row.origin.table, {}};
        auto it = std::find_if(description.keys.begin(), description.keys.end(),
                               [&](const auto &k) { return k.first.sameTable(source); });
        // A table gets its entry even if none of its columns is a key; its list then stays empty.
        // insert() returns a fresh iterator, as growing the list may invalidate the old one.
        if (it == description.keys.end())
            it = description.keys.insert(description.keys.end(), {source, {}});
        // A key column selected twice is listed once.
        if (row.key && !it->second.contains(row.origin.column))
            it->second.append(row.origin.column);
    }
    return description;
}
