/*
 * Copies a whole SQLite central database into an empty PostgreSQL one. The table and column names
 * read from the file drive the rest: they are checked against the schema made in the target, then
 * used to build the statements that empty the tables and fill them. Tables are filled in the order
 * they were made and emptied in reverse, so a row never goes in before, or out after, the rows it
 * refers to. The file is read and the target written in one transaction each, and an error on the
 * way leaves before either commit.
 */
#include "CentralMove.h"

#include "AppError.h"
#include "CentralDatabase.h"
#include "CentralDialect.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

QList<QPair<QString, qint64>> CentralMove::toPostgreSql(const QString &sqliteFile,
                                                        const QString &postgresqlAddress) {
    CentralDatabase source(sqliteFile);
    // Both kinds are checked before either database is opened, so swapped arguments end here with
    // a message about the wrong one.
    if (!source.dialect().canBeMovedFrom())
        throw AppError(QStringLiteral("Taşınacak merkezi veritabanı bir SQLite dosyası olmalıdır: "
                                      "%1")
                           .arg(source.shownLocation()));
    CentralDatabase target(postgresqlAddress);
    if (!target.dialect().canBeMovedInto())
        throw AppError(QStringLiteral("Taşımanın hedefi bir PostgreSQL adresi olmalıdır "
                                      "(postgresql://sunucu:port/veritabanı): %1")
                           .arg(target.shownLocation()));
    // The file is only read, whatever happens.
    source.setReadOnly();
    source.open();
    target.open();
    // The steps below delete the rows of tables by name, so in a database already in use they
    // could destroy its data.
    if (!target.database().tables().isEmpty())
        throw AppError(QStringLiteral("Hedef veritabanı boş değil: %1. Taşıma yalnız boş bir "
                                      "veritabanına yapılır.")
                           .arg(target.shownLocation()));

    // One snapshot of the file, even while the service writes into it.
    CentralDatabase::Transaction reading(source);
    // In the order they were made, which is the order their references allow.
    QStringList tables;
    // SQLite makes sqlite_sequence only once a table with AUTOINCREMENT exists; without this flag,
    // the later SELECT from it would fail on a file that has none.
    bool counted = false;
    {
        QSqlQuery query = source.run(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
        while (query.next()) {
            const QString name = query.value(0).toString();
            if (name == QLatin1String("sqlite_sequence"))
                counted = true;
            else if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                tables.append(name);
        }
    }
    // SQLite opens an empty file as a valid database without tables, so such a file gets as far as
    // this check.
    if (tables.isEmpty())
        throw AppError(
            QStringLiteral("Taşınacak dosyada tablo yok: %1").arg(source.shownLocation()));
    // The rows go in under the names the schema made, which the server folds to lower case.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QHash<QString, QStringList> columns;
    for (const QString &table : std::as_const(tables)) {
        // Names cannot be bound as parameters, so they are pasted unquoted into the statements
        // below. A name like "my table" would break them and is refused here, before the schema is
        // made.
        if (!plainName.match(table).hasMatch())
            throw AppError(QStringLiteral("Taşınamayan tablo adı: \"%1\"").arg(table));
        QSqlQuery query =
            source.run(QStringLiteral("SELECT name FROM pragma_table_info(:t) ORDER BY cid"),
                       {{QStringLiteral(":t"), table}});
        while (query.next()) {
            const QString column = query.value(0).toString();
            if (!plainName.match(column).hasMatch())
                throw AppError(
                    QStringLiteral("Taşınamayan alan adı: %1.\"%2\"").arg(table, column));
            columns[table].append(column);
        }
    }

    // PostgreSQL rolls back CREATE TABLE like any other statement, so the schema is made inside
    // the transaction too and goes away with the rows if a later step fails.
    CentralDatabase::Transaction writing(target);
    target.runSchemaScript();
    const QStringList made = target.database().tables();
    for (const QString &table : std::as_const(tables)) {
        // The list compares case-sensitively, hence the lowered name. The check runs one way only:
        // a table or column that the schema has and the file lacks passes, and such a column gets
        // its default because the INSERT does not name it.
        if (!made.contains(table.toLower()))
            throw AppError(QStringLiteral("Hedefin şemasında %1 tablosu yok; dosya bu sürümün "
                                          "merkezi veritabanı değil.")
                               .arg(table));
        const QSqlRecord record = target.database().record(table.toLower());
        for (const QString &column : std::as_const(columns[table])) {
            if (!record.contains(column.toLower()))
                throw AppError(QStringLiteral("Hedefin şemasında %1 tablosunun %2 alanı yok; dosya "
                                              "bu sürümün merkezi veritabanı değil.")
                                   .arg(table, column));
        }
    }
    // The schema's own rows (the rights) come from the file instead, and with them the counters.
    for (qsizetype i = tables.size() - 1; i >= 0; --i)
        target.run(QStringLiteral("DELETE FROM %1").arg(tables.at(i)));
    // Counters the schema's own rows may have left must not mix with those taken from the file
    // further down.
    target.run(QStringLiteral("DELETE FROM aktarim_sayaclari"));

    QList<QPair<QString, qint64>> moved;
    for (const QString &table : std::as_const(tables)) {
        const QStringList &names = columns[table];
        // Markers are numbered by position. For the columns id and ad the statement ends in "(id,
        // ad) VALUES (:c0, :c1)".
        QStringList markers;
        for (qsizetype i = 0; i < names.size(); ++i)
            markers.append(QStringLiteral(":c%1").arg(i));
        const QString insert =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
        // The same list of names builds this SELECT and the INSERT, so index i means the same
        // column in names, markers and the row read. Rows are read and inserted one by one, so the
        // table is not gathered in a list first.
        QSqlQuery rows = source.run(
            QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), table));
        qint64 count = 0;
        while (rows.next()) {
            QVariantMap values;
            for (qsizetype i = 0; i < names.size(); ++i) {
                // A null is passed on as an untyped QVariant, so it stays a null and does not turn
                // into an empty text or a zero.
                const QVariant value = rows.isNull(int(i)) ? QVariant() : rows.value(int(i));
                // SQLite keeps such a text whole; the server holds none.
                if (value.typeId() == QMetaType::QString && value.toString().contains(QChar(0)))
                    throw AppError(QStringLiteral("%1 tablosunun %2 alanındaki bir metin NUL "
                                                  "karakteri içeriyor; PostgreSQL bunu tutamaz.")
                                       .arg(table, names.at(i)));
                values.insert(markers.at(i), value);
            }
            // The error is raised again with the table's name in front. The move cannot skip the
            // row and go on: after a failed statement PostgreSQL refuses the rest of the
            // transaction.
            try {
                target.run(insert, values);
            } catch (const AppError &e) {
                throw AppError(QStringLiteral("%1 tablosunun bir satırı taşınamadı: %2")
                                   .arg(table, e.message()));
            }
            ++count;
        }
        moved.append({table, count});
    }

    // The largest id each AUTOINCREMENT table ever used, deleted rows' included: new rows must
    // not take them again.
    if (counted) {
        QSqlQuery query = source.run(QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
        while (query.next()) {
            const QString table = query.value(0).toString();
            // Only tables that were moved get a counter; other names in sqlite_sequence are passed
            // over.
            if (!tables.contains(table))
                continue;
            // The key is the lowered name. If the table already has a counter, the higher number
            // stays: 12 there and 9 in the file leave 12, while 12 and 40 give 40.
            target.run(QStringLiteral("INSERT INTO aktarim_sayaclari AS s (tablo, son) VALUES "
                                      "(:t, :n) ON CONFLICT (tablo) DO UPDATE SET son = "
                                      "greatest(s.son, EXCLUDED.son)"),
                       {{QStringLiteral(":t"), table.toLower()},
                        {QStringLiteral(":n"), query.value(1).toLongLong()}});
        }
    }

    // The -1 for a missing result can never equal a number of copied rows, so it ends as a
    // mismatch below.
    const auto rowCount = [](CentralDatabase &db, const QString &table) {
        QSqlQuery query = db.run(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        return query.next() ? query.value(0).toLongLong() : -1;
    };
    // Three numbers must agree: the rows inserted, the rows in the file and the rows now in the
    // target. This has to come before runSchemaSteps(), whose added rows would upset the
    // comparison.
    for (const auto &[table, copied] : std::as_const(moved)) {
        const qint64 count = rowCount(source, table);
        const qint64 there = rowCount(target, table);
        if (count != copied || there != count)
            throw AppError(QStringLiteral("%1 tablosunun satır sayısı tutmuyor: dosyada %2, "
                                          "hedefte %3.")
                               .arg(table)
                               .arg(count)
                               .arg(there));
    }
    // A file made by an earlier version lacks the rows the later steps of the schema add (the
    // run history's right): they are added as they would be when the file was opened.
    target.runSchemaSteps();
    // The target is committed first, as it holds the work; the other commit only ends the reading
    // of the file.
    writing.commit();
    reading.commit();
    // The numbers are those of the copied rows; rows added by runSchemaSteps() are not in them.
    return moved;
}
