#include "VeritabaniBaglantisi.h"

#include "AppError.h"
#include "ScratchFile.h"
#include "SecretFreeText.h"
#include "SqlSplitter.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <climits>
#include <utility>

namespace {

const QString centralCatalogue = QStringLiteral("AKTARIM");
// Page cache of each attached catalogue of an SQLite connection, in KiB.
constexpr int catalogueCacheKiB = 16 * 1024;

QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("aktarim-baglanti-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// The server's own text where there is one, else the driver's.
QString errorText(const QSqlError &error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text.isEmpty() ? QStringLiteral("bilinmeyen veritabanı hatası") : text;
}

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

// The schema a catalogue name stands for, as the server reads the name where a statement writes
// it: a name it takes unquoted (a letter, an underscore or any character beyond ASCII, then
// those, digits and "$") is folded to lower case in its ASCII letters, as the server folds it; any
// other name ("ESKI-AHBS", "2024 DATA") is one that statements must quote, and a quoted name is
// kept as written. Refused: what no connection option can carry (a control character; ";", which
// the driver turns into a blank).
QString postgresSchema(const QString &name) {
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

VeritabaniBaglantisi::Result readRows(QSqlQuery &query, qsizetype rowLimit) {
    VeritabaniBaglantisi::Result result;
    const QSqlRecord record = query.record();
    const int columns = record.count();
    for (int i = 0; i < columns; ++i)
        result.columns.append(record.fieldName(i));
    while ((rowLimit < 0 || result.rows.size() < rowLimit) && query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(query.value(i));
        result.rows.append(row);
    }
    if (query.lastError().isValid())
        throw AppError(errorText(query.lastError()));
    return result;
}

// Moves a query of a server that answers a batch with several results to the first result with
// columns.
void toFirstRowSet(QSqlQuery &query) {
    while (!query.isSelect() && query.nextResult()) {
    }
    if (query.lastError().isValid())
        throw AppError(errorText(query.lastError()));
}

// Reads past the remaining results of a batch, so that an error in a later statement is seen.
void drainResults(QSqlQuery &query) {
    while (query.nextResult()) {
    }
    if (query.lastError().isValid())
        throw AppError(errorText(query.lastError()));
}

} // namespace

QVariant VeritabaniBaglantisi::Result::fieldByName(const QString &name) const {
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return rows.isEmpty() ? QVariant() : rows.first().value(i);
    }
    throw AppError(QStringLiteral("Field '%1' not found").arg(name));
}

VeritabaniBaglantisi::VeritabaniBaglantisi() = default;

VeritabaniBaglantisi::~VeritabaniBaglantisi() { close(); }

void VeritabaniBaglantisi::setServer(const QString &server) { m_server = server; }

void VeritabaniBaglantisi::setLogin(const QString &user, const QString &password) {
    m_user = user;
    m_password = password;
}

void VeritabaniBaglantisi::setCatalogues(const QString &own, const QString &other) {
    m_own = own;
    m_other = other;
}

VeritabaniBaglantisi::Kind VeritabaniBaglantisi::kindOf(const QString &server) {
    const QString text = server.trimmed();
    if (text.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
        return Kind::Sqlite;
    if (text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive))
        return Kind::PostgreSql;
    if (text.startsWith(QLatin1String("odbc:"), Qt::CaseInsensitive))
        return Kind::Odbc;
    // A SQL Server name ("host", "host\instance", "host,port") is never an absolute or "./" path.
    static const QRegularExpression relative(QStringLiteral("^\\.\\.?([/\\\\]|$)"));
    if (!text.isEmpty() && (QDir::isAbsolutePath(text) || relative.match(text).hasMatch()))
        return Kind::Sqlite;
    return Kind::Odbc;
}

QString VeritabaniBaglantisi::odbcValue(const QString &value, OdbcQuoting quoting) {
    // Only a value that needs it is quoted: some drivers (PostgreSQL's) keep the braces of a
    // user or database name as part of the name.
    static const QRegularExpression needsBraces(QStringLiteral(";|^\\{|^\\s|\\s$"));
    if (!value.contains(needsBraces))
        return value;
    // FreeTDS before 1.4 ends a braced value at the first "};" and keeps doubled braces: no
    // quoting carries such a value safely there.
    if (quoting == OdbcQuoting::FreeTds && value.contains(QLatin1Char('}')))
        throw AppError(QStringLiteral("Bu değer SQL Server sürücüsüne güvenle iletilemez: \";\" "
                                      "(ya da başta \"{\" veya boşluk) ile \"}\" birlikte "
                                      "bulunamaz."));
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

QString VeritabaniBaglantisi::sqlServerOdbcDriver() {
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

QStringList VeritabaniBaglantisi::splitSqliteBatch(const QString &sql) {
    return SqlSplitter::split(sql, SqlSplitter::Comments::Keep);
}

bool VeritabaniBaglantisi::isConnected() const { return m_db.isValid() && m_db.isOpen(); }

void VeritabaniBaglantisi::close() {
    if (!m_connectionName.isEmpty()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
    }
    if (!m_scratchFile.isEmpty()) {
        ScratchFile::remove(m_scratchFile);
        m_scratchFile.clear();
    }
}

void VeritabaniBaglantisi::failOpen(const QString &message) {
    close();
    throw AppError(message);
}

void VeritabaniBaglantisi::open() {
    close();
    const QString server = m_server.trimmed();
    if (server.isEmpty())
        throw AppError(QStringLiteral("Bağlantı yolu (sunucu) boş."));
    switch (kindOf(server)) {
    case Kind::Sqlite:
        openSqlite(server.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive) ? server.mid(7)
                                                                                    : server);
        break;
    case Kind::PostgreSql:
        openPostgreSql(server);
        break;
    case Kind::Odbc:
        openOdbc(server);
        break;
    }
}

void VeritabaniBaglantisi::openDriver() {
    if (!m_db.open())
        failOpen(errorText(m_db.lastError()));
}

void VeritabaniBaglantisi::openSqlite(const QString &folderText) {
    const QString folder = QDir::cleanPath(QFileInfo(folderText.trimmed()).absoluteFilePath());
    if (!QFileInfo(folder).isDir())
        throw AppError(
            QStringLiteral("Veritabanı klasörü bulunamadı: %1").arg(SecretFreeText::of(folder)));
    checkFileCatalogue(m_own);
    QList<QPair<QString, QString>> attached{{m_own, QString()}};
    // One file attached twice deadlocks its own writes: a name is attached once.
    const auto isAttached = [&](const QString &name) {
        for (const auto &entry : std::as_const(attached))
            if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (!m_other.isEmpty()) {
        checkFileCatalogue(m_other);
        if (!isAttached(m_other))
            attached.append({m_other, QString()});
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

    m_connectionName = nextConnectionName();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(m_scratchFile);
    // Wait for another process's lock as long as it takes, as SQL Server does.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(INT_MAX));
    openDriver();
    for (const auto &entry : std::as_const(attached)) {
        QString error;
        {
            QSqlQuery attach(m_db);
            attach.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + sqliteIdentifier(entry.first));
            attach.addBindValue(entry.second);
            if (!attach.exec())
                error = QStringLiteral("%1: %2").arg(SecretFreeText::of(entry.second),
                                                     errorText(attach.lastError()));
        }
        if (!error.isEmpty())
            failOpen(error);
    }
    // A rollback journal in every file (not WAL) keeps a commit across files atomic.
    try {
        runOne(QStringLiteral("PRAGMA journal_mode=DELETE"));
        // A transfer inserts into tables whose index pages lie all over the file; with SQLite's
        // default cache (2 MB) every statement reads them again. The memory is taken only as
        // pages are read.
        for (const auto &entry : std::as_const(attached))
            if (entry.first != centralCatalogue)
                runOne(QStringLiteral("PRAGMA %1.cache_size=-%2")
                           .arg(sqliteIdentifier(entry.first))
                           .arg(catalogueCacheKiB));
    } catch (const AppError &e) {
        failOpen(e.message());
    }
}

void VeritabaniBaglantisi::openPostgreSql(const QString &address) {
    const QUrl url(address, QUrl::StrictMode);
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
                           .arg(SecretFreeText::of(address)));
    QStringList searchPath{postgresSchema(m_own)};
    if (!m_other.isEmpty())
        searchPath.append(postgresSchema(m_other));
    searchPath.append(centralCatalogue.toLower());
    searchPath.removeDuplicates();

    m_connectionName = nextConnectionName();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    m_db.setHostName(url.host(QUrl::FullyDecoded));
    if (url.port() > 0)
        m_db.setPort(url.port());
    m_db.setDatabaseName(database);
    m_db.setUserName(m_user.isEmpty() ? url.userName(QUrl::FullyDecoded) : m_user);
    m_db.setPassword(m_password);
    // The search path is the session's default, so a RESET of the settings keeps it.
    m_db.setConnectOptions(searchPathOption(searchPath));
    openDriver();

    // A schema missing from the search path would let names resolve elsewhere without a word.
    for (const QString &catalogue : {m_own, m_other}) {
        if (catalogue.isEmpty())
            continue;
        QString error;
        {
            QSqlQuery query(m_db);
            query.setForwardOnly(true);
            query.prepare(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"));
            query.addBindValue(postgresSchema(catalogue));
            if (!query.exec())
                error = errorText(query.lastError());
            else if (!query.next())
                error = QStringLiteral("Veritabanı (katalog) bulunamadı: %1 (%2 içinde şema yok).")
                            .arg(catalogue, database);
        }
        if (!error.isEmpty())
            failOpen(error);
    }
}

void VeritabaniBaglantisi::openOdbc(const QString &server) {
    QString connection;
    QString driver;
    if (server.startsWith(QLatin1String("odbc:"), Qt::CaseInsensitive)) {
        // The installation's own connection string, used as written.
        connection = server.mid(5).trimmed();
        while (connection.endsWith(QLatin1Char(';')))
            connection.chop(1);
        // The driver manager layer treats a string without either key as a data source name.
        if (!connection.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive) &&
            !connection.contains(QLatin1String("SERVER="), Qt::CaseInsensitive))
            throw AppError(QStringLiteral("ODBC bağlantı metni DRIVER= ya da SERVER= içermeli."));
        static const QRegularExpression driverKey(QStringLiteral("DRIVER\\s*=\\s*([^;]*)"),
                                                  QRegularExpression::CaseInsensitiveOption);
        driver = driverKey.match(connection).captured(1);
    } else {
        driver = sqlServerOdbcDriver();
    }
    const OdbcQuoting quoting = driver.contains(QLatin1String("tds"), Qt::CaseInsensitive)
                                    ? OdbcQuoting::FreeTds
                                    : OdbcQuoting::Standard;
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
    if (!server.startsWith(QLatin1String("odbc:"), Qt::CaseInsensitive)) {
        connection = QStringLiteral("DRIVER={") +
                     QString(driver).replace(QLatin1Char('}'), QLatin1String("}}")) +
                     QLatin1Char('}');
        add("SERVER", server, QStringLiteral("Sunucu"));
    }
    add("DATABASE", m_own, QStringLiteral("Veritabanı adı"));
    add("UID", m_user, QStringLiteral("Kullanıcı adı"));
    add("PWD", m_password, QStringLiteral("Şifre"));
    // FreeTDS before 1.4 keeps the closing brace of a braced value that ends the string.
    connection += QLatin1Char(';');
    // Qt's ODBC driver takes a connection string holding ".dsn" anywhere for a file name.
    if (connection.contains(QLatin1String(".dsn"), Qt::CaseInsensitive))
        throw AppError(QStringLiteral("ODBC bağlantı bilgilerinde (sunucu, veritabanı, kullanıcı, "
                                      "şifre) \".dsn\" geçemez."));

    m_connectionName = nextConnectionName();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connectionName);
    // User and password stay inside the connection string: the driver would append them
    // unquoted.
    m_db.setDatabaseName(connection);
    m_db.setConnectOptions(
        QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=0;SQL_ATTR_CONNECTION_TIMEOUT=0"));
    openDriver();
}

void VeritabaniBaglantisi::runOne(const QString &sql) {
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        throw AppError(errorText(query.lastError()));
    query.finish();
    // Only a CREATE puts an object into the scratch file (the main database starts empty and
    // nothing else adds to it); any other statement is spared the look at its schema.
    if (m_db.driverName() == QLatin1String("QSQLITE") &&
        sql.contains(QLatin1String("create"), Qt::CaseInsensitive))
        refuseScratchObjects();
}

void VeritabaniBaglantisi::refuseScratchObjects() {
    // SQLite creates an object named without a catalogue in the main database, here the scratch
    // file: it would vanish at close and meanwhile hide the catalogue's object of the same name.
    QSqlQuery query(m_db);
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
        QSqlQuery drop(m_db);
        drop.exec(QStringLiteral("DROP %1 IF EXISTS main.%2")
                      .arg(object.first.toUpper(), sqliteIdentifier(object.second)));
    }
    throw AppError(QStringLiteral("\"%1\" katalog adı olmadan oluşturulamaz; SQLite sunucusunda "
                                  "nesneler katalog adıyla oluşturulur (ör. %2.%1).")
                       .arg(objects.first().second, m_own));
}

void VeritabaniBaglantisi::requireOpen() const {
    if (!isConnected())
        throw AppError(QStringLiteral("Veritabanı bağlantısı açık değil."));
}

void VeritabaniBaglantisi::execute(const QString &sql) {
    requireOpen();
    if (sql.trimmed().isEmpty())
        return;
    if (m_db.driverName() == QLatin1String("QSQLITE")) {
        // The SQLite driver runs one statement per call.
        for (const QString &statement : splitSqliteBatch(sql))
            runOne(statement);
        return;
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        throw AppError(errorText(query.lastError()));
    drainResults(query);
}

void VeritabaniBaglantisi::startRows(QSqlQuery &query, const QString &sql) {
    query.setForwardOnly(true);
    if (m_db.driverName() == QLatin1String("QSQLITE")) {
        // The rows come from the last statement of a batch; the ones before it run first.
        QStringList statements = splitSqliteBatch(sql);
        const QString last = statements.isEmpty() ? sql : statements.takeLast();
        for (const QString &statement : std::as_const(statements))
            runOne(statement);
        if (!query.exec(last))
            throw AppError(errorText(query.lastError()));
        return;
    }
    if (!query.exec(sql))
        throw AppError(errorText(query.lastError()));
    toFirstRowSet(query);
}

VeritabaniBaglantisi::Result VeritabaniBaglantisi::openQuery(const QString &sql,
                                                             qsizetype rowLimit) {
    requireOpen();
    QSqlQuery query(m_db);
    startRows(query, sql);
    Result result = readRows(query, rowLimit);
    if (m_db.driverName() != QLatin1String("QSQLITE"))
        drainResults(query);
    return result;
}

qint64 VeritabaniBaglantisi::rowCount(const QString &sql) {
    requireOpen();
    QString inner = sql.trimmed();
    while (inner.endsWith(QLatin1Char(';')))
        inner = inner.chopped(1).trimmed();
    // Line breaks keep a closing comment of the query from swallowing the bracket.
    const QString counting =
        QStringLiteral("SELECT COUNT(*) FROM (\n") + inner + QStringLiteral("\n) AS q");
    {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        if (query.exec(counting) && query.next())
            return query.value(0).toLongLong();
    }
    // Not every query may stand inside FROM (SQL Server refuses ORDER BY there, for one): then
    // the rows are counted as they come, without keeping them.
    QSqlQuery query(m_db);
    startRows(query, sql);
    qint64 rows = 0;
    while (query.next())
        ++rows;
    if (query.lastError().isValid())
        throw AppError(errorText(query.lastError()));
    return rows;
}

bool VeritabaniBaglantisi::isEmpty(const QString &sql) { return openQuery(sql, 1).isEmpty(); }

QVariant VeritabaniBaglantisi::fieldByName(const QString &sql, const QString &column) {
    return openQuery(sql, 1).fieldByName(column);
}
