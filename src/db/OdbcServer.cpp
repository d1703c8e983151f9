#include "OdbcServer.h"

#include "AppError.h"
#include "OdbcOrigins.h"
#include "SqlSplitter.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

QString OdbcServer::odbcValue(const QString &value, Quoting quoting) {
    // Only a value that needs it is quoted: some drivers (PostgreSQL's) keep the braces of a
    // user or database name as part of the name.
    static const QRegularExpression needsBraces(QStringLiteral(";|^\\{|^\\s|\\s$"));
    if (!value.contains(needsBraces))
        return value;
    // FreeTDS before 1.4 ends a braced value at the first "};" and keeps doubled braces: no
    // quoting carries such a value safely there.
    if (quoting == Quoting::FreeTds && value.contains(QLatin1Char('}')))
        throw AppError(QStringLiteral("Bu değer SQL Server sürücüsüne güvenle iletilemez: \";\" "
                                      "(ya da başta \"{\" veya boşluk) ile \"}\" birlikte "
                                      "bulunamaz."));
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

QString OdbcServer::driverOf(const QString &connection) {
    static const QRegularExpression driverKey(QStringLiteral("(^|;)\\s*DRIVER\\s*=\\s*([^;]*)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString driver = driverKey.match(connection).captured(2).trimmed();
    if (driver.startsWith(QLatin1Char('{')) && driver.endsWith(QLatin1Char('}')))
        driver = driver.mid(1, driver.size() - 2);
    return driver;
}

OdbcServer::Quoting OdbcServer::quotingFor(const QString &driver) {
    return driver.contains(QLatin1String("tds"), Qt::CaseInsensitive) ? Quoting::FreeTds
                                                                      : Quoting::Standard;
}

QString OdbcServer::withLogin(QString connection, const QString &driver, const QString &database,
                              const QString &user, const QString &password) {
    const Quoting quoting = quotingFor(driver);
    // Every value we add is quoted where needed: a ";" or brace in a name or password stays
    // inside its value. An error names the field, never the value (it may be the password).
    const auto add = [&](const char *key, const QString &value, const QString &field) {
        if (value.isEmpty())
            return;
        try {
            connection += QLatin1Char(';') + QLatin1String(key) + QLatin1Char('=') +
                          odbcValue(value, quoting);
        } catch (const AppError &e) {
            throw AppError(QStringLiteral("%1: %2").arg(field, e.message()));
        }
    };
    add("DATABASE", database, QStringLiteral("Veritabanı adı"));
    add("UID", user, QStringLiteral("Kullanıcı adı"));
    add("PWD", password, QStringLiteral("Şifre"));
    // FreeTDS before 1.4 keeps the closing brace of a braced value that ends the string.
    connection += QLatin1Char(';');
    // Qt's ODBC driver takes a connection string holding ".dsn" anywhere for a file name.
    if (connection.contains(QLatin1String(".dsn"), Qt::CaseInsensitive))
        throw AppError(QStringLiteral("ODBC bağlantı bilgilerinde (sunucu, veritabanı, kullanıcı, "
                                      "şifre) \".dsn\" geçemez."));
    return connection;
}

QString OdbcServer::connectionString(const ConnectionSession &s) const {
    // The installation's own connection string, used as written.
    QString connection = m_text;
    while (connection.endsWith(QLatin1Char(';')))
        connection.chop(1);
    // The driver manager takes a string without either key for a data source name.
    if (!connection.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive) &&
        !connection.contains(QLatin1String("SERVER="), Qt::CaseInsensitive))
        throw AppError(QStringLiteral("ODBC bağlantı metni DRIVER= ya da SERVER= içermeli."));
    return withLogin(connection, driverOf(connection), s.own, s.user, s.password);
}

void OdbcServer::open(ConnectionSession &s) {
    const QString connection = connectionString(s);
    s.db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), s.connectionName);
    // User and password stay inside the connection string: the driver would append them
    // unquoted.
    s.db.setDatabaseName(connection);
    s.db.setConnectOptions(
        QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=0;SQL_ATTR_CONNECTION_TIMEOUT=0"));
    if (!s.db.open())
        throw AppError(errorText(s.db.lastError()));
    opened(s);
}

void OdbcServer::raiseFor(QSqlQuery &query) {
    const QSqlError error = query.lastError();
    // The driver's own codes first: PostgreSQL's driver gives one native number for every error,
    // its SQLSTATE says a deadlock (40P01); SQL Server's victim is error 1205.
    const QStringList codes =
        odbcDiagnosticCodes(nativeHandle(query.result()->handle(), {"SQLHANDLE", "void*"}));
    if (isDeadlock(error) || codes.contains(QLatin1String("40P01")) ||
        codes.contains(QLatin1String("1205")))
        throw DeadlockVictim(errorText(error));
    throw AppError(errorText(error));
}

bool OdbcServer::execCancellable(ConnectionSession &s, QSqlQuery &query, const QString &sql) {
    // SQLCancel needs the statement's handle before it executes: it is prepared first. Qt takes a
    // ":name" outside quotes for a placeholder and rewrites the text; such a text runs as written,
    // and a cancel then stops the run only before its next statement.
    if (!query.prepare(sql))
        return false;
    if (!query.boundValues().isEmpty())
        return query.exec(sql);
    void *statement = nativeHandle(query.result()->handle(), {"SQLHANDLE", "void*"});
    if (!s.cancel->publishOdbcStatement(statement))
        throw AppError(StatementCancel::cancelledText());
    return query.exec();
}

void OdbcServer::afterCancel(ConnectionSession &s) {
    // What a cancelled statement leaves open: a transaction the batch began itself (SQL Server
    // keeps it after a cancel), or the one in which PostgreSQL's driver reads through a cursor,
    // aborted now, which would refuse every later statement. Where none is open the statement
    // fails, harmlessly.
    QSqlQuery(s.db).exec(QStringLiteral("ROLLBACK"));
}

VeritabaniBaglantisi::BatchResult OdbcServer::runBatch(ConnectionSession &s, const QString &sql,
                                                       const QString &countFirst) {
    using Point = VeritabaniBaglantisi::BatchPoint;
    const QStringList statements = SqlSplitter::split(sql, SqlSplitter::Comments::Keep);
    VeritabaniBaglantisi::BatchResult result;
    result.ownTransaction = managesOwnTransaction(statements, outsideTransaction());
    // The driver does not say which statement a count belongs to: counted are the batches whose
    // statements change rows by INSERT only.
    bool countable = true;
    for (const QString &statement : statements) {
        const QString verb = verbOf(statement);
        if (verb == QLatin1String("UPDATE") || verb == QLatin1String("DELETE") ||
            verb == QLatin1String("MERGE"))
            countable = false;
    }
    std::optional<qint64> inserted;
    QString error;
    bool cancelled = false;
    bool deadlock = false;
    bool began = false;
    if (!result.ownTransaction) {
        // Autocommit off until the commit or the rollback.
        if (!s.db.transaction())
            throw AppError(errorText(s.db.lastError()));
        began = true;
    }
    {
        QSqlQuery query(s.db);
        query.setForwardOnly(true);
        try {
            const CancelScope scope(*s.cancel);
            if (!countFirst.isEmpty())
                result.countedRows = countRows(s, countFirst);
            s.countKnown(result.countedRows);
            s.traced(sql);
            if (!execCancellable(s, query, sql))
                raiseFor(query);
            // Every result of the batch is read: an error of a later statement comes with its own.
            for (;;) {
                if (!query.isSelect()) {
                    const qint64 rows = query.numRowsAffected();
                    if (rows < 0)
                        countable = false;
                    else
                        inserted = inserted.value_or(0) + rows;
                }
                s.reached(Point::StatementDone);
                if (!query.nextResult())
                    break;
            }
            if (query.lastError().isValid())
                raiseFor(query);
            if (began) {
                s.reached(Point::BeforeCommit);
                if (s.cancel->stopRequested())
                    throw AppError(StatementCancel::cancelledText());
            }
        } catch (const std::exception &e) {
            // The batch's own error or one of the caller's hooks: either undoes the batch.
            error = failureText(e);
            deadlock = dynamic_cast<const DeadlockVictim *>(&e) != nullptr;
            cancelled = s.cancel->stopRequested();
        }
        query.finish();
    }
    // Out of the cancel's reach, so that nothing interrupts the commit or the undo.
    if (began && error.isEmpty()) {
        if (s.db.commit())
            began = false;
        else
            error = errorText(s.db.lastError());
    }
    if (began)
        s.db.rollback();
    else if (!error.isEmpty() && cancelled)
        afterCancel(s);
    if (!error.isEmpty() && deadlock)
        throw DeadlockVictim(error);
    if (!error.isEmpty())
        throw AppError(error);
    s.reached(Point::AfterCommit);
    if (countable)
        result.insertedRows = inserted;
    return result;
}

bool OdbcServer::tableVisible(ConnectionSession &s, const QString &table) {
    // The driver's own list of the connection's tables and views.
    const QStringList tables = s.db.tables(QSql::Tables) + s.db.tables(QSql::Views);
    for (const QString &name : tables) {
        const QString bare = name.section(QLatin1Char('.'), -1);
        if (bare.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QList<ColumnOrigin> OdbcServer::origins(ConnectionSession &s, QSqlQuery &query) {
    (void)s;
    return odbcOrigins(nativeHandle(query.result()->handle(), {"SQLHANDLE", "void*"}),
                       query.record().count());
}

QStringList OdbcServer::primaryKey(ConnectionSession &s, const ColumnOrigin &table) {
    return odbcPrimaryKey(nativeHandle(s.db.driver()->handle(), {"SQLHANDLE", "void*"}), table);
}

NameQuoting OdbcServer::nameQuoting(const ConnectionSession &s) const {
    // The driver knows the server behind it.
    switch (s.db.driver()->dbmsType()) {
    case QSqlDriver::MSSqlServer:
        return NameQuoting::Brackets;
    case QSqlDriver::MySqlServer:
        return NameQuoting::Backticks;
    default:
        return NameQuoting::Ansi;
    }
}
