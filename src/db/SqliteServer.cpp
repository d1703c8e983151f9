#include "SqliteServer.h"

#include "AppError.h"
#include "ScratchFile.h"
#include "SecretFreeText.h"
#include "SqlSplitter.h"
#include "SqlitePrimaryKey.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

#ifdef AKTARIM_SQLITE_INTERRUPT
#include <sqlite3.h>
#endif

#include <climits>

namespace {

const QString centralCatalogue = QStringLiteral("AKTARIM");
// Page cache of each attached catalogue, in KiB.
constexpr int catalogueCacheKiB = 16 * 1024;
const QString batchSavepoint = QStringLiteral("aktarim_toplu");

// A catalogue name becomes a file name in the folder: it must not leave the folder or name a
// device or stream.
void checkFileCatalogue(const QString &name) {
    static const QRegularExpression forbidden(QStringLiteral("[/\\\\:\\x00-\\x1f]"));
    if (name.trimmed().isEmpty())
        throw AppError(QStringLiteral("Veritabanı (katalog) adı boş."));
    if (name.contains(forbidden) || name.contains(QLatin1String("..")))
        throw AppError(
            QStringLiteral("Veritabanı (katalog) adı geçersiz: \"%1\". Ad klasör ayırıcısı, "
                           "\"..\", \":\" ya da denetim karakteri içeremez.")
                .arg(name));
}

QString sqliteIdentifier(const QString &name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// SQLite refuses or ignores these inside a transaction.
const QStringList outsideTransaction{QStringLiteral("VACUUM"), QStringLiteral("ATTACH"),
                                     QStringLiteral("DETACH"), QStringLiteral("PRAGMA")};

} // namespace

void SqliteServer::open(ConnectionSession &s) {
    const QString folder = QDir::cleanPath(QFileInfo(m_folder).absoluteFilePath());
    if (!QFileInfo(folder).isDir())
        throw AppError(
            QStringLiteral("Veritabanı klasörü bulunamadı: %1").arg(SecretFreeText::of(folder)));
    checkFileCatalogue(s.own);
    QList<QPair<QString, QString>> attached{{s.own, QString()}};
    // One file attached twice deadlocks its own writes: a name is attached once.
    const auto isAttached = [&](const QString &name) {
        for (const auto &entry : std::as_const(attached))
            if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (!s.other.isEmpty()) {
        checkFileCatalogue(s.other);
        if (!isAttached(s.other))
            attached.append({s.other, QString()});
    }
    const QDir dir(folder);
    if (!isAttached(centralCatalogue) && QFileInfo(dir.filePath(centralCatalogue + ".db")).isFile())
        attached.append({centralCatalogue, QString()});
    for (auto &entry : attached) {
        entry.second = dir.filePath(entry.first + QStringLiteral(".db"));
        // ATTACH would create a missing file and hide the mistake.
        if (!QFileInfo(entry.second).isFile())
            throw AppError(QStringLiteral("Veritabanı dosyası bulunamadı: %1")
                               .arg(SecretFreeText::of(entry.second)));
    }

    // The main database is a file of this connection alone: with ":memory:" a commit across the
    // attached files would not be atomic. What killed processes left behind goes first.
    ScratchFile::sweep();
    m_scratchFile = ScratchFile::create();

    s.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), s.connectionName);
    s.db.setDatabaseName(m_scratchFile);
    // Wait for another process's lock as long as it takes, as SQL Server does.
    s.db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(INT_MAX));
    if (!s.db.open())
        throw AppError(errorText(s.db.lastError()));
    for (const auto &entry : std::as_const(attached)) {
        QSqlQuery attach(s.db);
        attach.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + sqliteIdentifier(entry.first));
        attach.addBindValue(entry.second);
        if (!attach.exec())
            throw AppError(QStringLiteral("%1: %2").arg(SecretFreeText::of(entry.second),
                                                        errorText(attach.lastError())));
    }
    const auto isCentral = [](const QString &name) {
        return name.compare(centralCatalogue, Qt::CaseInsensitive) == 0;
    };
    // A rollback journal in the main file and every catalogue's (not WAL) keeps a commit across
    // files atomic. The central database keeps the journal its service gives it (a write-ahead
    // log on a local disk): changing it would take it from under the service's connections, and
    // a statement that writes into it is whole in that file alone.
    runOne(s, QStringLiteral("PRAGMA main.journal_mode=DELETE"));
    for (const auto &entry : std::as_const(attached))
        if (!isCentral(entry.first))
            runOne(
                s,
                QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(sqliteIdentifier(entry.first)));
    // A transfer inserts into tables whose index pages lie all over the file; with SQLite's
    // default cache (2 MB) every statement reads them again. The memory is taken only as pages
    // are read.
    for (const auto &entry : std::as_const(attached))
        if (!isCentral(entry.first))
            runOne(s, QStringLiteral("PRAGMA %1.cache_size=-%2")
                          .arg(sqliteIdentifier(entry.first))
                          .arg(catalogueCacheKiB));
}

bool SqliteServer::lockTarget(ConnectionSession &s) {
    if (m_targetLock.locked())
        return true;
    const QString folder = QDir::cleanPath(QFileInfo(m_folder).absoluteFilePath());
    return m_targetLock.tryLock(QDir(folder).filePath(s.own + QStringLiteral(".kilit")));
}

void SqliteServer::unlockTarget(ConnectionSession &s) {
    (void)s;
    m_targetLock.unlock();
}

QString SqliteServer::targetIdentity(ConnectionSession &s) {
    const QString file = QDir::cleanPath(
        QFileInfo(QDir(m_folder).filePath(s.own + QStringLiteral(".db"))).absoluteFilePath());
    const QFileInfo info(file);
    const QString path = info.exists() ? info.canonicalFilePath() : file;
    // A share's path names one file for every computer; any other path is this computer's own.
    const QString identity = QStringLiteral("sqlite:") + path;
    return path.startsWith(QLatin1String("//")) ? identity : onThisComputer(identity);
}

void SqliteServer::closed() {
    m_targetLock.unlock();
    if (!m_scratchFile.isEmpty()) {
        ScratchFile::remove(m_scratchFile);
        m_scratchFile.clear();
    }
}

void SqliteServer::attachCancel(ConnectionSession &s) {
    if (void *sqlite = nativeHandle(s.db.driver()->handle(), {"sqlite3*"}))
        s.cancel->attachSqlite(sqlite);
}

qint64 SqliteServer::runOne(ConnectionSession &s, const QString &sql) {
    QSqlQuery query(s.db);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        throw AppError(errorText(query.lastError()));
    const qint64 changed = query.numRowsAffected();
    query.finish();
    // Only a CREATE puts an object into the scratch file (the main database starts empty and
    // nothing else adds to it); any other statement is spared the look at its schema.
    if (sql.contains(QLatin1String("create"), Qt::CaseInsensitive))
        refuseScratchObjects(s);
    return changed;
}

void SqliteServer::refuseScratchObjects(ConnectionSession &s) {
    // SQLite creates an object named without a catalogue in the main database, here the scratch
    // file: it would vanish at close and meanwhile hide the catalogue's object of the same name.
    QSqlQuery query(s.db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT type, name FROM main.sqlite_master")))
        throw AppError(errorText(query.lastError()));
    QList<QPair<QString, QString>> objects;
    while (query.next())
        objects.append({query.value(0).toString(), query.value(1).toString()});
    query.finish();
    if (objects.isEmpty())
        return;
    for (const auto &object : std::as_const(objects)) {
        // Dropping a table takes its indexes and triggers along; those then fail here, unheard.
        QSqlQuery drop(s.db);
        drop.exec(QStringLiteral("DROP %1 IF EXISTS main.%2")
                      .arg(object.first.toUpper(), sqliteIdentifier(object.second)));
    }
    throw AppError(QStringLiteral("\"%1\" katalog adı olmadan oluşturulamaz; SQLite sunucusunda "
                                  "nesneler katalog adıyla oluşturulur (ör. %2.%1).")
                       .arg(objects.first().second, s.own));
}

VeritabaniBaglantisi::BatchResult SqliteServer::runBatch(ConnectionSession &s, const QString &sql,
                                                         const QString &countFirst) {
    using Point = VeritabaniBaglantisi::BatchPoint;
    const QStringList statements = SqlSplitter::split(sql, SqlSplitter::Comments::Keep);
    VeritabaniBaglantisi::BatchResult result;
    result.ownTransaction = managesOwnTransaction(statements, outsideTransaction);
    std::optional<qint64> inserted = 0;
    QString error;
    bool savepointOpen = false;
    {
        const CancelScope scope(*s.cancel);
        try {
            if (!result.ownTransaction) {
                runOne(s, QStringLiteral("SAVEPOINT ") + batchSavepoint);
                savepointOpen = true;
            }
            if (!countFirst.isEmpty())
                result.countedRows = countRows(s, countFirst);
            s.countKnown(result.countedRows);
            s.traced(sql);
            for (const QString &statement : statements) {
                if (s.cancel->stopRequested())
                    throw AppError(StatementCancel::cancelledText());
                const qint64 changed = runOne(s, statement);
                const QString verb = verbOf(statement);
                if (verb == QLatin1String("INSERT") || verb == QLatin1String("REPLACE")) {
                    if (changed < 0)
                        inserted.reset();
                    else if (inserted)
                        *inserted += changed;
                }
                s.reached(Point::StatementDone);
            }
            if (savepointOpen) {
                s.reached(Point::BeforeCommit);
                if (s.cancel->stopRequested())
                    throw AppError(StatementCancel::cancelledText());
            }
        } catch (const std::exception &e) {
            // The batch's own error or one of the caller's hooks: either undoes the batch.
            error = failureText(e);
        }
    }
    // Out of the cancel's reach, so that nothing interrupts the commit or the undo.
    if (savepointOpen && error.isEmpty()) {
        try {
            runOne(s, QStringLiteral("RELEASE ") + batchSavepoint);
            savepointOpen = false;
        } catch (const AppError &e) {
            error = e.message();
        }
    }
    if (savepointOpen) {
        // After an interrupt SQLite may have rolled back the whole transaction already: then both
        // fail, harmlessly.
        QSqlQuery(s.db).exec(QStringLiteral("ROLLBACK TO ") + batchSavepoint);
        QSqlQuery(s.db).exec(QStringLiteral("RELEASE ") + batchSavepoint);
    }
    if (!error.isEmpty())
        throw AppError(error);
    s.reached(Point::AfterCommit);
    result.insertedRows = inserted;
    return result;
}

qint64 SqliteServer::startRows(ConnectionSession &s, QSqlQuery &query, const QString &sql) {
    query.setForwardOnly(true);
    // The rows come from the last statement of a batch; the ones before it run first.
    QStringList statements = SqlSplitter::split(sql, SqlSplitter::Comments::Keep);
    const QString last = statements.isEmpty() ? sql : statements.takeLast();
    for (const QString &statement : std::as_const(statements)) {
        if (s.cancel->stopRequested())
            throw AppError(StatementCancel::cancelledText());
        runOne(s, statement);
    }
    if (s.cancel->stopRequested())
        throw AppError(StatementCancel::cancelledText());
    if (!query.exec(last))
        throw AppError(errorText(query.lastError()));
    return query.isSelect() ? -1 : query.numRowsAffected();
}

QList<ColumnOrigin> SqliteServer::origins(ConnectionSession &s, QSqlQuery &query) {
    (void)s;
    QList<ColumnOrigin> origins;
#ifdef AKTARIM_SQLITE_INTERRUPT
    auto *statement =
        static_cast<sqlite3_stmt *>(nativeHandle(query.result()->handle(), {"sqlite3_stmt*"}));
    if (!statement)
        return origins;
    const auto text = [](const char *value) {
        return value ? QString::fromUtf8(value) : QString();
    };
    const int columns = sqlite3_column_count(statement);
    for (int i = 0; i < columns; ++i)
        origins.append({.catalogue = text(sqlite3_column_database_name(statement, i)),
                        .schema = {},
                        .table = text(sqlite3_column_table_name(statement, i)),
                        .column = text(sqlite3_column_origin_name(statement, i))});
#else
    (void)query;
#endif
    return origins;
}

QStringList SqliteServer::primaryKey(ConnectionSession &s, const ColumnOrigin &table) {
    // SQLite reads with several statements of one connection at once: beside the cursor.
    return sqlitePrimaryKey(s.db, table.catalogue, table.table);
}

bool SqliteServer::tableVisible(ConnectionSession &s, const QString &table) {
    // Every attached catalogue: the own one, the other one, then AKTARIM.
    QSqlQuery query(s.db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT count(*) FROM pragma_table_list WHERE name = ? COLLATE "
                                 "NOCASE AND type IN ('table', 'view')"));
    query.addBindValue(table);
    const CancelScope scope(*s.cancel);
    if (!query.exec() || !query.next())
        throw AppError(errorText(query.lastError()));
    return query.value(0).toLongLong() > 0;
}
