/*
 * Reads one table's column list from SQLite and sorts its key columns by their position in the
 * key.
 */
#include "SqlitePrimaryKey.h"

#include "AppError.h"
#include "ColumnOrigin.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

QStringList sqlitePrimaryKey(QSqlDatabase &db, const QString &catalogue, const QString &table) {
    QString literal = table;
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("PRAGMA %1.table_info('%2')")
                        .arg(quoteName(catalogue, NameQuoting::Ansi), literal)))
        throw AppError(query.lastError().databaseText().isEmpty()
                           ? query.lastError().text()
                           : query.lastError().databaseText());
    const int name = query.record().indexOf(QStringLiteral("name"));
    const int pk = query.record().indexOf(QStringLiteral("pk"));
    // "pk" is the column's place in the key, 0 outside it.
    QMap<int, QString> key;
    while (query.next()) {
        if (query.value(pk).toInt() > 0)
            key.insert(query.value(pk).toInt(), query.value(name).toString());
    }
    // QMap yields values by ascending position: PRIMARY KEY (b, a) over columns a, b gives b, a.
    // Without a declared key the list is empty.
    return key.values();
}
