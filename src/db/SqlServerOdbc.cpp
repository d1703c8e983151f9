#include "SqlServerOdbc.h"

#include "AppError.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QString braced(const QString &driver) {
    return QLatin1Char('{') + QString(driver).replace(QLatin1Char('}'), QLatin1String("}}")) +
           QLatin1Char('}');
}

// "DRIVER=...;SERVER=...[;PORT=...]" for a host form.
QString hostPart(const ServerText &server, const QString &driver) {
    const bool freeTds = OdbcServer::quotingFor(driver) == OdbcServer::Quoting::FreeTds;
    const OdbcServer::Quoting quoting = OdbcServer::quotingFor(driver);
    const auto value = [&](const QString &text) {
        try {
            return OdbcServer::odbcValue(text, quoting);
        } catch (const AppError &e) {
            throw AppError(QStringLiteral("Sunucu: %1").arg(e.message()));
        }
    };
    QString host = server.host;
    if (!server.instance.isEmpty())
        host += QLatin1Char('\\') + server.instance;
    QString connection = QStringLiteral("DRIVER=") + braced(driver);
    if (freeTds) {
        connection += QStringLiteral(";SERVER=") + value(host);
        if (server.port > 0)
            connection += QStringLiteral(";PORT=%1").arg(server.port);
        return connection;
    }
    // Microsoft's drivers read the port after a comma, an IPv6 address in brackets.
    if (server.port > 0 && host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    if (server.port > 0)
        host += QStringLiteral(",%1").arg(server.port);
    return connection + QStringLiteral(";SERVER=") + value(host);
}
} // namespace

QString SqlServerOdbc::defaultDriver() {
    const QString configured = qEnvironmentVariable("AKTARIM_ODBC_DRIVER").trimmed();
    if (!configured.isEmpty())
        return configured;
#ifdef Q_OS_WIN
    return QStringLiteral("SQL Server");
#else
    QStringList candidates;
    // Debian and Ubuntu put it under the multiarch folder of the machine.
    const QDir lib(QStringLiteral("/usr/lib"));
    for (const QString &arch : lib.entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs))
        candidates.append(lib.filePath(arch + QStringLiteral("/odbc/libtdsodbc.so")));
    candidates << QStringLiteral("/usr/lib/odbc/libtdsodbc.so")
               << QStringLiteral("/usr/lib64/libtdsodbc.so.0")
               << QStringLiteral("/usr/lib/libtdsodbc.so.0")
               << QStringLiteral("/usr/local/lib/libtdsodbc.so")
               << QStringLiteral("/opt/homebrew/lib/libtdsodbc.so");
    for (const QString &path : std::as_const(candidates))
        if (QFileInfo(path).isFile())
            return path;
    return QStringLiteral("FreeTDS");
#endif
}

bool SqlServerOdbc::isSqlServerDriver(const QString &driver) {
    return driver.contains(QLatin1String("tds"), Qt::CaseInsensitive) ||
           driver.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive);
}

QString SqlServerOdbc::connectionStringFor(const QString &server, const QString &driver,
                                           const QString &database, const QString &user,
                                           const QString &password) {
    const ServerText text = ServerText::parse(server);
    if (text.form != ServerText::Form::SqlServer)
        throw AppError(QStringLiteral("SQL Server sunucu adı bekleniyordu: \"%1\".").arg(server));
    return withLogin(hostPart(text, driver), driver, database, user, password);
}

QString SqlServerOdbc::connectionString(const ConnectionSession &s) const {
    if (m_server.form == ServerText::Form::Odbc)
        return OdbcServer::connectionString(s);
    const QString driver = defaultDriver();
    return withLogin(hostPart(m_server, driver), driver, s.own, s.user, s.password);
}

QStringList SqlServerOdbc::outsideTransaction() const {
    return {QStringLiteral("CREATE DATABASE"), QStringLiteral("ALTER DATABASE"),
            QStringLiteral("DROP DATABASE"), QStringLiteral("BACKUP"), QStringLiteral("RESTORE")};
}

void SqlServerOdbc::opened(ConnectionSession &s) {
    // XACT_ABORT: an error inside a batch's transaction dooms all of it. The others are what
    // writes to a table with a filtered index or an indexed view need, set here whatever the
    // driver's defaults are (Microsoft's drivers set them, FreeTDS's may not).
    QSqlQuery query(s.db);
    if (!query.exec(QStringLiteral(
            "SET XACT_ABORT ON; SET ANSI_NULLS ON; SET ANSI_PADDING ON; SET ANSI_WARNINGS ON; "
            "SET ARITHABORT ON; SET CONCAT_NULL_YIELDS_NULL ON; SET QUOTED_IDENTIFIER ON; "
            "SET NUMERIC_ROUNDABORT OFF")))
        throw AppError(errorText(query.lastError()));
}

bool SqlServerOdbc::tableVisible(ConnectionSession &s, const QString &table) {
    // The target database's own objects, synonyms included.
    QSqlQuery query(s.db);
    query.setForwardOnly(true);
    QString literal = table;
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    const CancelScope scope(*s.cancel);
    if (!query.exec(QStringLiteral("SELECT CASE WHEN OBJECT_ID(N'%1') IS NULL THEN 0 ELSE 1 END")
                        .arg(literal)) ||
        !query.next())
        throw AppError(errorText(query.lastError()));
    return query.value(0).toInt() > 0;
}

bool SqlServerOdbc::lockTarget(ConnectionSession &s) {
    if (m_targetLocked)
        return true;
    // 0 or 1: granted; -1: another session holds it (no wait); below: an error of the call.
    QSqlQuery query(s.db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SET NOCOUNT ON; DECLARE @sonuc int; EXEC @sonuc = sp_getapplock "
            "@Resource = N'aktarim.hedef', @LockMode = 'Exclusive', @LockOwner = 'Session', "
            "@LockTimeout = 0; SELECT @sonuc AS sonuc")))
        throw AppError(errorText(query.lastError()));
    while (!query.isSelect() && query.nextResult()) {
    }
    if (!query.next())
        throw AppError(errorText(query.lastError()));
    const int result = query.value(0).toInt();
    if (result < -1)
        throw AppError(
            QStringLiteral("Hedef veritabanı kilitlenemedi (sp_getapplock %1).").arg(result));
    m_targetLocked = result >= 0;
    return m_targetLocked;
}

void SqlServerOdbc::unlockTarget(ConnectionSession &s) {
    if (!m_targetLocked)
        return;
    m_targetLocked = false;
    // A failure leaves the lock to the end of the session, which comes with the close.
    QSqlQuery(s.db).exec(QStringLiteral("EXEC sp_releaseapplock @Resource = N'aktarim.hedef', "
                                        "@LockOwner = 'Session'"));
}

QString SqlServerOdbc::targetIdentity(ConnectionSession &s) {
    // The server's own name (the computer, and the instance where there is one) and the
    // database: the same whatever address a workstation reaches it by. Names compare without
    // regard to case, as the server's default collations do.
    QSqlQuery query(s.db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT CAST(SERVERPROPERTY('ServerName') AS nvarchar(256)), "
                                   "CAST(DB_NAME() AS nvarchar(256))")) ||
        !query.next())
        throw AppError(errorText(query.lastError()));
    const QString server = query.value(0).toString().toLower();
    const QString database = query.value(1).toString().toLower();
    query.finish();
    if (server.isEmpty())
        return {};
    return QStringLiteral("sqlserver://%1/%2").arg(server, database);
}

void SqlServerOdbc::describe(ConnectionSession &s, const QString &sql) {
    OdbcServer::describe(s, sql);
    m_described = sqlServerDescribe(s.db, sql);
    if (m_described)
        for (const auto &[table, key] : std::as_const(m_described->keys))
            m_keys.insert(table, key);
}

QList<ColumnOrigin> SqlServerOdbc::origins(ConnectionSession &s, QSqlQuery &query) {
    if (m_described)
        return m_described->origins;
    return OdbcServer::origins(s, query);
}
