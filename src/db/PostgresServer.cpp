#include "PostgresServer.h"

#include "AppError.h"
#include "SecretFreeText.h"
#include "SqlSplitter.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QUrl>

#ifdef AKTARIM_PG_CANCEL
#include <libpq-fe.h>
#endif

namespace {

const QString centralSchema = QStringLiteral("aktarim");

QString postgresIdentifier(const QString &schema) {
    QString quoted = schema;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The connection option that sets the search path to `schemas`, every name quoted. The server
// splits its options at blanks unless a backslash escapes them; the option's value is a quoted
// value of the driver's connection text, in which backslash and apostrophe are escaped.
QString searchPathOption(const QStringList &schemas) {
    QStringList identifiers;
    for (const QString &schema : schemas)
        identifiers.append(postgresIdentifier(schema));
    QString argument;
    for (const QChar c : QStringLiteral("-csearch_path=") + identifiers.join(QLatin1Char(','))) {
        if (c == QLatin1Char('\\') || c.isSpace())
            argument += QLatin1Char('\\');
        argument += c;
    }
    QString value;
    for (const QChar c : std::as_const(argument)) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            value += QLatin1Char('\\');
        value += c;
    }
    return QStringLiteral("options='") + value + QLatin1Char('\'');
}

// Statements PostgreSQL cannot run inside a transaction block.
const QStringList outsideTransaction{QStringLiteral("VACUUM"),
                                     QStringLiteral("CREATE INDEX CONCURRENTLY"),
                                     QStringLiteral("CREATE UNIQUE INDEX CONCURRENTLY"),
                                     QStringLiteral("DROP INDEX CONCURRENTLY"),
                                     QStringLiteral("REINDEX"),
                                     QStringLiteral("CREATE DATABASE"),
                                     QStringLiteral("DROP DATABASE"),
                                     QStringLiteral("ALTER SYSTEM"),
                                     QStringLiteral("CREATE TABLESPACE"),
                                     QStringLiteral("DROP TABLESPACE")};

} // namespace

QString PostgresServer::schemaOf(const QString &name) {
    // A name the server takes unquoted (a letter, an underscore or any character beyond ASCII,
    // then those, digits and "$") is folded to lower case in its ASCII letters, as the server
    // folds it; any other name ("ESKI-AHBS", "2024 DATA") is one that statements must quote, and a
    // quoted name is kept as written. Refused: what no connection option can carry (a control
    // character; ";", which the driver turns into a blank).
    if (name.isEmpty())
        throw AppError(QStringLiteral("Veritabanı (katalog) adı boş."));
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c == QLatin1Char(';'))
            throw AppError(QStringLiteral("Veritabanı (katalog) adı geçersiz: \"%1\". PostgreSQL "
                                          "şema adında \";\" ya da denetim karakteri olamaz.")
                               .arg(name));
    }
    const auto identStart = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_') ||
               c.unicode() > 0x7f;
    };
    bool plain = identStart(name.front());
    for (qsizetype i = 1; plain && i < name.size(); ++i) {
        const QChar c = name.at(i);
        plain = identStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                c == QLatin1Char('$');
    }
    if (!plain)
        return name;
    QString folded = name;
    for (QChar &c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

void PostgresServer::open(ConnectionSession &s) {
    const QUrl url(m_address, QUrl::StrictMode);
    // The settings file keeps the server text in clear: the password comes with the login.
    if (!url.password().isEmpty())
        throw AppError(QStringLiteral("PostgreSQL adresine şifre yazılamaz; şifre kullanıcı "
                                      "bilgileriyle verilir."));
    const QString database = url.path(QUrl::FullyDecoded).mid(1);
    if (!url.isValid() || url.host().isEmpty() || database.isEmpty() ||
        database.contains(QLatin1Char('/')))
        // Shown without its user information: a malformed address may still hold a password.
        throw AppError(QStringLiteral("PostgreSQL adresi geçersiz: %1 "
                                      "(postgresql://sunucu[:port]/veritabanı bekleniyordu).")
                           .arg(SecretFreeText::of(m_address)));
    QStringList searchPath{schemaOf(s.own)};
    if (!s.other.isEmpty())
        searchPath.append(schemaOf(s.other));
    searchPath.append(centralSchema);
    searchPath.removeDuplicates();

    s.db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), s.connectionName);
    s.db.setHostName(url.host(QUrl::FullyDecoded));
    if (url.port() > 0)
        s.db.setPort(url.port());
    s.db.setDatabaseName(database);
    s.db.setUserName(s.user.isEmpty() ? url.userName(QUrl::FullyDecoded) : s.user);
    s.db.setPassword(s.password);
    // The search path is the session's default, so a RESET of the settings keeps it.
    s.db.setConnectOptions(searchPathOption(searchPath));
    if (!s.db.open())
        throw AppError(errorText(s.db.lastError()));

    // A schema missing from the search path would let names resolve elsewhere without a word.
    for (const QString &catalogue : {s.own, s.other}) {
        if (catalogue.isEmpty())
            continue;
        QSqlQuery query(s.db);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"));
        query.addBindValue(schemaOf(catalogue));
        if (!query.exec())
            throw AppError(errorText(query.lastError()));
        if (!query.next())
            throw AppError(
                QStringLiteral("Veritabanı (katalog) bulunamadı: %1 (%2 içinde şema yok).")
                    .arg(catalogue, database));
    }
}

void PostgresServer::attachCancel(ConnectionSession &s) {
    if (void *pgconn = nativeHandle(s.db.driver()->handle(), {"pg_conn*", "PGconn*"}))
        s.cancel->attachPostgres(pgconn);
}

#ifdef AKTARIM_PG_CANCEL
namespace {
// Runs one text through libpq and reads every result; the first error is returned (the server
// skips what follows it), the INSERT counts are added to `inserted`.
QString runText(PGconn *conn, const QString &sql, std::optional<qint64> *inserted,
                const ConnectionSession *s, bool *deadlock = nullptr) {
    // Nothing of an earlier statement may be left waiting on the connection.
    while (PGresult *left = PQgetResult(conn))
        PQclear(left);
    if (!PQsendQuery(conn, sql.toUtf8().constData()))
        return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    QString error;
    while (PGresult *result = PQgetResult(conn)) {
        switch (PQresultStatus(result)) {
        case PGRES_COMMAND_OK:
            if (inserted && qstrncmp(PQcmdStatus(result), "INSERT ", 7) == 0) {
                bool ok = false;
                const qint64 rows = QByteArray(PQcmdTuples(result)).toLongLong(&ok);
                if (!ok)
                    inserted->reset();
                else if (*inserted)
                    **inserted += rows;
            }
            if (s)
                s->reached(VeritabaniBaglantisi::BatchPoint::StatementDone);
            break;
        case PGRES_TUPLES_OK:
            if (s)
                s->reached(VeritabaniBaglantisi::BatchPoint::StatementDone);
            break;
        case PGRES_COPY_IN:
            // No data comes with a batch: the copy ends with an error of its own.
            PQputCopyEnd(conn, "COPY FROM STDIN bu bağlantıda desteklenmez");
            break;
        case PGRES_COPY_OUT: {
            char *buffer = nullptr;
            while (PQgetCopyData(conn, &buffer, 0) > 0)
                PQfreemem(buffer);
            break;
        }
        case PGRES_BAD_RESPONSE:
        case PGRES_NONFATAL_ERROR:
        case PGRES_FATAL_ERROR:
            if (error.isEmpty()) {
                error = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
                const char *state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
                if (deadlock && state && qstrcmp(state, "40P01") == 0)
                    *deadlock = true;
            }
            if (error.isEmpty())
                error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
            break;
        default:
            break;
        }
        PQclear(result);
    }
    if (error.isEmpty() && PQstatus(conn) != CONNECTION_OK)
        error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    return error;
}

// The rows of `sql`: by COUNT(*) around it, else (a query that cannot stand inside FROM) as they
// come, a row at a time. Inside a transaction the first try stands in a savepoint of its own, so
// that its failure leaves the transaction usable. Returns the error, or empty.
QString countText(PGconn *conn, const QString &sql, bool inTransaction, std::optional<qint64> *rows,
                  const ConnectionSession &s) {
    const QString counting = VeritabaniBaglantisi::countStatement(sql);
    s.traced(counting);
    if (inTransaction) {
        const QString error =
            runText(conn, QStringLiteral("SAVEPOINT aktarim_sayim"), nullptr, nullptr);
        if (!error.isEmpty())
            return error;
    }
    PGresult *result = PQexec(conn, counting.toUtf8().constData());
    const bool counted = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1;
    if (counted)
        *rows = QByteArray(PQgetvalue(result, 0, 0)).toLongLong();
    QString error = counted ? QString() : QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    PQclear(result);
    if (inTransaction) {
        const QString undo =
            runText(conn,
                    counted ? QStringLiteral("RELEASE SAVEPOINT aktarim_sayim")
                            : QStringLiteral("ROLLBACK TO SAVEPOINT aktarim_sayim"),
                    nullptr, nullptr);
        if (!undo.isEmpty())
            return undo;
    }
    if (counted || s.cancel->stopRequested())
        return error;
    // Counted as the rows come, without keeping them.
    s.traced(sql);
    while (PGresult *left = PQgetResult(conn))
        PQclear(left);
    if (!PQsendQuery(conn, sql.toUtf8().constData()))
        return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    PQsetSingleRowMode(conn);
    qint64 n = 0;
    error.clear();
    while (PGresult *r = PQgetResult(conn)) {
        switch (PQresultStatus(r)) {
        case PGRES_SINGLE_TUPLE:
            ++n;
            break;
        case PGRES_TUPLES_OK:
        case PGRES_COMMAND_OK:
            break;
        default:
            if (error.isEmpty())
                error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            break;
        }
        PQclear(r);
    }
    if (error.isEmpty())
        *rows = n;
    return error;
}
} // namespace
#endif

VeritabaniBaglantisi::BatchResult PostgresServer::runBatch(ConnectionSession &s, const QString &sql,
                                                           const QString &countFirst) {
    using Point = VeritabaniBaglantisi::BatchPoint;
    VeritabaniBaglantisi::BatchResult result;
    result.ownTransaction = managesOwnTransaction(
        SqlSplitter::split(sql, SqlSplitter::Comments::Keep), outsideTransaction);
    const bool wrap = !result.ownTransaction;
#ifdef AKTARIM_PG_CANCEL
    auto *conn =
        static_cast<PGconn *>(nativeHandle(s.db.driver()->handle(), {"pg_conn*", "PGconn*"}));
#else
    void *conn = nullptr;
#endif
    QString error;
    bool began = false;
    bool deadlock = false;
    std::optional<qint64> inserted = 0;
    {
        const CancelScope scope(*s.cancel);
        // The batch's own error or one of the caller's hooks: either undoes the batch.
        try {
#ifdef AKTARIM_PG_CANCEL
            if (conn) {
                if (wrap) {
                    error = runText(conn, QStringLiteral("BEGIN"), nullptr, nullptr);
                    began = error.isEmpty();
                }
                if (error.isEmpty() && !countFirst.isEmpty())
                    error = countText(conn, countFirst, began, &result.countedRows, s);
                if (error.isEmpty())
                    s.countKnown(result.countedRows);
                s.traced(sql);
                if (error.isEmpty())
                    error = runText(conn, sql, &inserted, &s, &deadlock);
            }
#endif
            if (!conn) {
                // Without the client library the driver runs the batch; its counts are not seen.
                inserted.reset();
                if (wrap) {
                    began = s.db.transaction();
                    if (!began)
                        error = errorText(s.db.lastError());
                }
                if (error.isEmpty() && !countFirst.isEmpty())
                    result.countedRows = countRows(s, countFirst);
                if (error.isEmpty())
                    s.countKnown(result.countedRows);
                s.traced(sql);
                if (error.isEmpty()) {
                    QSqlQuery query(s.db);
                    if (!query.exec(sql)) {
                        error = errorText(query.lastError());
                        deadlock = isDeadlock(query.lastError());
                    }
                }
            }
            if (error.isEmpty() && began) {
                s.reached(Point::BeforeCommit);
                if (s.cancel->stopRequested())
                    error = StatementCancel::cancelledText();
            }
        } catch (const std::exception &e) {
            error = failureText(e);
        }
    }
    // Out of the cancel's reach, so that nothing interrupts the commit or the undo.
    const auto finish = [&](const QString &command) {
#ifdef AKTARIM_PG_CANCEL
        if (conn)
            return runText(conn, command, nullptr, nullptr);
#endif
        const bool ok = command == QLatin1String("COMMIT") ? s.db.commit() : s.db.rollback();
        return ok ? QString() : errorText(s.db.lastError());
    };
    if (began && error.isEmpty()) {
        error = finish(QStringLiteral("COMMIT"));
        began = !error.isEmpty();
    }
    if (began)
        finish(QStringLiteral("ROLLBACK"));
    if (!error.isEmpty() && deadlock)
        throw DeadlockVictim(error);
    if (!error.isEmpty())
        throw AppError(error);
    s.reached(Point::AfterCommit);
    result.insertedRows = inserted;
    return result;
}

bool PostgresServer::tableVisible(ConnectionSession &s, const QString &table) {
    // Along the search path, with the bare name folded to lower case as a query's is.
    QSqlQuery query(s.db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"));
    query.addBindValue(table);
    const CancelScope scope(*s.cancel);
    if (!query.exec() || !query.next())
        throw AppError(errorText(query.lastError()));
    return query.value(0).toBool();
}

namespace {
// A session's advisory lock of the database, keyed on the target schema: a 64-bit hash of its
// name, so two schemas share a key only by a rare collision (which then keeps the two targets
// from being written at once, no more).
const QString targetLockKey =
    QStringLiteral("hashtextextended('aktarim.hedef:' || CAST(? AS text), 0)");
} // namespace

bool PostgresServer::lockTarget(ConnectionSession &s) {
    if (m_targetLocked)
        return true;
    QSqlQuery query(s.db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(targetLockKey));
    query.addBindValue(schemaOf(s.own));
    if (!query.exec() || !query.next())
        throw AppError(errorText(query.lastError()));
    m_targetLocked = query.value(0).toBool();
    return m_targetLocked;
}

QString PostgresServer::targetIdentity(ConnectionSession &s) {
    const QString host = s.db.hostName().toLower();
    const QString identity = QStringLiteral("postgresql://%1:%2/%3#%4")
                                 .arg(host)
                                 .arg(s.db.port() > 0 ? s.db.port() : 5432)
                                 .arg(s.db.databaseName(), schemaOf(s.own));
    // A socket folder and the loopback address reach this computer's own server.
    const bool local = host.isEmpty() || host.startsWith(u'/') ||
                       host == QLatin1String("localhost") ||
                       host.startsWith(QLatin1String("127.")) || host == QLatin1String("::1") ||
                       host == QLatin1String("[::1]");
    return local ? onThisComputer(identity) : identity;
}

void PostgresServer::unlockTarget(ConnectionSession &s) {
    if (!m_targetLocked)
        return;
    m_targetLocked = false;
    QSqlQuery query(s.db);
    query.prepare(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(targetLockKey));
    query.addBindValue(schemaOf(s.own));
    // A failure leaves the lock to the end of the session, which comes with the close.
    query.exec();
}

void PostgresServer::describe(ConnectionSession &s, const QString &sql) {
    ServerKind::describe(s, sql);
    m_described.reset();
#ifdef AKTARIM_PG_CANCEL
    if (const auto columns =
            postgresDescribe(nativeHandle(s.db.driver()->handle(), {"pg_conn*", "PGconn*"}), sql)) {
        m_described = postgresCatalogue(s.db, *columns);
        for (const auto &[table, key] : std::as_const(m_described->keys))
            m_keys.insert(table, key);
    }
#endif
}

QList<ColumnOrigin> PostgresServer::origins(ConnectionSession &s, QSqlQuery &query) {
    (void)s;
#ifdef AKTARIM_PG_CANCEL
    if (m_described)
        return postgresOrigins(nativeHandle(query.result()->handle(), {"pg_result*", "PGresult*"}),
                               *m_described);
#else
    (void)query;
#endif
    return {};
}

QStringList PostgresServer::primaryKey(ConnectionSession &s, const ColumnOrigin &table) {
#ifdef AKTARIM_PG_CANCEL
    return postgresPrimaryKey(s.db, table.schema, table.table);
#else
    (void)s, (void)table;
    return {};
#endif
}
