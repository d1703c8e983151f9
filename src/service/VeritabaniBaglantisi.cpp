#include "VeritabaniBaglantisi.h"

#include "AppError.h"
#include "ScratchFile.h"
#include "SecretFreeText.h"
#include "SqlSplitter.h"
#include "StatementCancel.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUrl>

#ifdef AKTARIM_SQLITE_INTERRUPT
#include <sqlite3.h>
#endif

#include <algorithm>
#include <climits>
#include <exception>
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

// One statement of the connection from its start to its end, for cancel(). Declared after the
// query it runs on, so that it ends before the query (and its ODBC statement) goes. Given the
// connection, it also rolls back what a cancelled ODBC statement leaves open: a transaction the
// batch began itself (SQL Server keeps it open after a cancel), or the one in which PostgreSQL's
// ODBC driver reads through a cursor, aborted now, which would refuse every later statement.
class Running {
public:
    explicit Running(StatementCancel &cancel, QSqlDatabase *db = nullptr)
        : m_cancel(cancel), m_db(db), m_exceptions(std::uncaught_exceptions()) {
        m_cancel.begin();
    }
    ~Running() {
        const bool cancelled =
            std::uncaught_exceptions() > m_exceptions && m_cancel.stopRequested();
        m_cancel.end();
        // The driver's own end of a transaction (SQLEndTran) does nothing in autocommit mode;
        // where no transaction is open the statement fails, harmlessly.
        if (cancelled && m_db && m_db->driverName() == QLatin1String("QODBC"))
            QSqlQuery(*m_db).exec(QStringLiteral("ROLLBACK"));
    }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

private:
    StatementCancel &m_cancel;
    QSqlDatabase *m_db;
    int m_exceptions;
};

// The pointer a driver's handle carries when it is of one of `types` (the names Qt registers:
// "sqlite3*", "pg_conn*" for libpq's PGconn, "void*" for an ODBC statement), else null.
void *nativeHandle(const QVariant &handle, std::initializer_list<const char *> types) {
    if (!handle.isValid())
        return nullptr;
    for (const char *type : types)
        if (qstrcmp(handle.typeName(), type) == 0)
            return *static_cast<void *const *>(handle.constData());
    return nullptr;
}

// Whether an SQLite statement may run inside the savepoint that holds a batch together: not one
// that begins or ends a transaction or a savepoint itself, nor one that SQLite refuses or ignores
// inside a transaction.
bool runsInSavepoint(const QString &statement) {
    static const QStringList outside{QStringLiteral("BEGIN"),     QStringLiteral("COMMIT"),
                                     QStringLiteral("END"),       QStringLiteral("ROLLBACK"),
                                     QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"),
                                     QStringLiteral("VACUUM"),    QStringLiteral("ATTACH"),
                                     QStringLiteral("DETACH"),    QStringLiteral("PRAGMA")};
    const QStringList plain = SqlSplitter::split(statement, SqlSplitter::Comments::Drop);
    if (plain.isEmpty())
        return true;
    static const QRegularExpression firstWord(QStringLiteral("^\\s*([A-Za-z]+)"));
    return !outside.contains(firstWord.match(plain.first()).captured(1), Qt::CaseInsensitive);
}

const QString batchSavepoint = QStringLiteral("aktarim_toplu");

} // namespace

QVariant VeritabaniBaglantisi::Result::fieldByName(const QString &name) const {
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return rows.isEmpty() ? QVariant() : rows.first().value(i);
    }
    throw AppError(QStringLiteral("Field '%1' not found").arg(name));
}

VeritabaniBaglantisi::VeritabaniBaglantisi() : m_cancel(std::make_unique<StatementCancel>()) {}

VeritabaniBaglantisi::~VeritabaniBaglantisi() { close(); }

void VeritabaniBaglantisi::cancel() { m_cancel->cancel(); }

void VeritabaniBaglantisi::setStopFlag(const std::atomic<bool> *flag) {
    m_cancel->setStopFlag(flag);
}

void VeritabaniBaglantisi::attachCancel() {
    const QVariant handle = m_db.driver()->handle();
    if (void *sqlite = nativeHandle(handle, {"sqlite3*"}))
        m_cancel->attachSqlite(sqlite);
    else if (void *pgconn = nativeHandle(handle, {"pg_conn*", "PGconn*"}))
        m_cancel->attachPostgres(pgconn);
}

void VeritabaniBaglantisi::throwIfCancelled() const {
    if (m_cancel->stopRequested())
        throw AppError(StatementCancel::cancelledText());
}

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
    closeCursor();
    // What a cancel reaches goes before the connection it belongs to.
    m_cancel->detach();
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
    attachCancel();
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

VeritabaniBaglantisi::BatchResult VeritabaniBaglantisi::execute(const QString &sql) {
    requireOpen();
    beforeStatement();
    if (sql.trimmed().isEmpty())
        return {};
    if (m_db.driverName() == QLatin1String("QSQLITE")) {
        executeSqlite(sql);
        return {};
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    const Running running(*m_cancel, &m_db);
    trace(sql);
    if (!execCancellable(query, sql))
        throw AppError(errorText(query.lastError()));
    drainResults(query);
    return {};
}

void VeritabaniBaglantisi::executeSqlite(const QString &sql) {
    // The SQLite driver runs one statement per call. Each statement commits on its own, as one
    // batch of the other servers does; only a cancel takes back the whole batch, which therefore
    // runs inside a savepoint when it can.
    const QStringList statements = splitSqliteBatch(sql);
    const bool savepoint =
        statements.size() > 1 && std::all_of(statements.begin(), statements.end(), runsInSavepoint);
    QString error;
    bool cancelled = false;
    bool savepointOpen = false;
    {
        const Running running(*m_cancel);
        trace(sql);
        try {
            if (savepoint) {
                runOne(QStringLiteral("SAVEPOINT ") + batchSavepoint);
                savepointOpen = true;
            }
            for (const QString &statement : statements) {
                throwIfCancelled();
                runOne(statement);
            }
            if (savepoint) {
                throwIfCancelled();
                runOne(QStringLiteral("RELEASE ") + batchSavepoint);
                savepointOpen = false;
            }
        } catch (const AppError &e) {
            error = e.message();
            cancelled = m_cancel->stopRequested();
        }
        if (savepointOpen && !cancelled) {
            // A statement failed on its own: those before it keep their writes, as they would
            // outside the savepoint (the failed one has been undone by SQLite).
            try {
                runOne(QStringLiteral("RELEASE ") + batchSavepoint);
                savepointOpen = false;
            } catch (const AppError &) {
                cancelled = m_cancel->stopRequested();
            }
        }
    }
    if (savepointOpen) {
        // Out of the cancel's reach, so that nothing interrupts the undo. After an interrupt
        // SQLite may have rolled back the whole transaction already: then both fail, harmlessly.
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK TO ") + batchSavepoint);
        QSqlQuery(m_db).exec(QStringLiteral("RELEASE ") + batchSavepoint);
    }
    if (!error.isEmpty())
        throw AppError(error);
}

bool VeritabaniBaglantisi::execCancellable(QSqlQuery &query, const QString &sql) {
    if (m_db.driverName() != QLatin1String("QODBC"))
        return query.exec(sql);
    // SQLCancel needs the statement's handle before it executes: it is prepared first. Qt takes a
    // ":name" outside quotes for a placeholder and rewrites the text; such a text runs as written,
    // and a cancel then stops the run only before its next statement.
    if (!query.prepare(sql))
        return false;
    if (!query.boundValues().isEmpty())
        return query.exec(sql);
    void *statement = nativeHandle(query.result()->handle(), {"SQLHANDLE", "void*"});
    if (!m_cancel->publishOdbcStatement(statement))
        throw AppError(StatementCancel::cancelledText());
    return query.exec();
}

void VeritabaniBaglantisi::startRows(QSqlQuery &query, const QString &sql) {
    query.setForwardOnly(true);
    if (m_db.driverName() == QLatin1String("QSQLITE")) {
        // The rows come from the last statement of a batch; the ones before it run first.
        QStringList statements = splitSqliteBatch(sql);
        const QString last = statements.isEmpty() ? sql : statements.takeLast();
        for (const QString &statement : std::as_const(statements)) {
            throwIfCancelled();
            runOne(statement);
        }
        throwIfCancelled();
        if (!query.exec(last))
            throw AppError(errorText(query.lastError()));
        return;
    }
    if (!execCancellable(query, sql))
        throw AppError(errorText(query.lastError()));
    toFirstRowSet(query);
}

VeritabaniBaglantisi::Result VeritabaniBaglantisi::openQuery(const QString &sql,
                                                             qsizetype rowLimit) {
    requireOpen();
    beforeStatement();
    QSqlQuery query(m_db);
    const Running running(*m_cancel, &m_db);
    trace(sql);
    startRows(query, sql);
    Result result = readRows(query, rowLimit);
    if (m_db.driverName() != QLatin1String("QSQLITE"))
        drainResults(query);
    return result;
}

QString VeritabaniBaglantisi::countStatement(const QString &sql) {
    QString inner = sql.trimmed();
    while (inner.endsWith(QLatin1Char(';')))
        inner = inner.chopped(1).trimmed();
    // Line breaks keep a closing comment of the query from swallowing the bracket.
    return QStringLiteral("SELECT COUNT(*) FROM (\n") + inner + QStringLiteral("\n) AS q");
}

qint64 VeritabaniBaglantisi::rowCount(const QString &sql) {
    requireOpen();
    beforeStatement();
    const QString counting = countStatement(sql);
    {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        const Running running(*m_cancel, &m_db);
        trace(counting);
        if (execCancellable(query, counting) && query.next())
            return query.value(0).toLongLong();
        // A cancelled count is not tried again the other way.
        if (m_cancel->stopRequested())
            throw AppError(query.lastError().isValid() ? errorText(query.lastError())
                                                       : StatementCancel::cancelledText());
    }
    // Not every query may stand inside FROM (SQL Server refuses ORDER BY there, for one): then
    // the rows are counted as they come, without keeping them.
    QSqlQuery query(m_db);
    const Running running(*m_cancel, &m_db);
    trace(sql);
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

void VeritabaniBaglantisi::closeCursor() {
    if (!m_cursor)
        return;
    m_cursor->finish();
    m_cursor.reset();
}

void VeritabaniBaglantisi::beforeStatement() {
    closeCursor();
    if (m_beforeStatement)
        m_beforeStatement();
}

namespace {
// The origin of every column of an SQLite result, from the statement's column metadata.
QList<VeritabaniBaglantisi::ColumnOrigin> sqliteOrigins(const QSqlQuery &query, int columns) {
    QList<VeritabaniBaglantisi::ColumnOrigin> origins;
#ifdef AKTARIM_SQLITE_INTERRUPT
    auto *statement =
        static_cast<sqlite3_stmt *>(nativeHandle(query.result()->handle(), {"sqlite3_stmt*"}));
    if (!statement)
        return origins;
    const auto text = [](const char *value) {
        return value ? QString::fromUtf8(value) : QString();
    };
    for (int i = 0; i < columns; ++i)
        origins.append({text(sqlite3_column_database_name(statement, i)),
                        text(sqlite3_column_table_name(statement, i)),
                        text(sqlite3_column_origin_name(statement, i))});
#else
    (void)query, (void)columns;
#endif
    return origins;
}
} // namespace

VeritabaniBaglantisi::Cursor VeritabaniBaglantisi::openCursor(const QString &sql) {
    requireOpen();
    beforeStatement();
    auto query = std::make_unique<QSqlQuery>(m_db);
    Cursor cursor;
    {
        const Running running(*m_cancel);
        trace(sql);
        if (m_db.driverName() == QLatin1String("QSQLITE")) {
            startRows(*query, sql);
        } else {
            query->setForwardOnly(true);
            if (!execCancellable(*query, sql))
                throw AppError(errorText(query->lastError()));
            cursor.affectedRows = query->numRowsAffected();
            toFirstRowSet(*query);
        }
    }
    if (!query->isSelect()) {
        if (m_db.driverName() == QLatin1String("QSQLITE"))
            cursor.affectedRows = query->numRowsAffected();
        query->finish();
        return cursor;
    }
    cursor.returnsRows = true;
    const QSqlRecord record = query->record();
    for (int i = 0; i < record.count(); ++i)
        cursor.columns.append(record.fieldName(i));
    if (m_db.driverName() == QLatin1String("QSQLITE"))
        cursor.origins = sqliteOrigins(*query, record.count());
    m_cursor = std::move(query);
    return cursor;
}

QList<QVariantList> VeritabaniBaglantisi::fetchCursor(qsizetype count) {
    QList<QVariantList> rows;
    if (!m_cursor)
        return rows;
    QSqlQuery &query = *m_cursor;
    const int columns = query.record().count();
    bool atEnd = false;
    try {
        const Running running(*m_cancel);
        while (rows.size() < count) {
            if (!query.next()) {
                atEnd = true;
                break;
            }
            QVariantList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row.append(query.value(i));
            rows.append(std::move(row));
        }
        if (query.lastError().isValid())
            throw AppError(errorText(query.lastError()));
    } catch (...) {
        closeCursor();
        throw;
    }
    if (atEnd)
        closeCursor();
    return rows;
}

VeritabaniBaglantisi::Result VeritabaniBaglantisi::readBesideCursor(const QString &sql) {
    if (m_db.driverName() != QLatin1String("QSQLITE"))
        return openQuery(sql);
    requireOpen();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    trace(sql);
    if (!query.exec(sql))
        throw AppError(errorText(query.lastError()));
    return readRows(query, -1);
}

void VeritabaniBaglantisi::executeBound(const QString &sql, const QVariantList &values,
                                        qint64 expectedRows) {
    requireOpen();
    beforeStatement();
    if (!m_db.transaction())
        throw AppError(errorText(m_db.lastError()));
    QString error;
    {
        QSqlQuery query(m_db);
        const Running running(*m_cancel);
        trace(sql);
        if (!query.prepare(sql)) {
            error = errorText(query.lastError());
        } else {
            for (const QVariant &value : values)
                query.addBindValue(value);
            if (!query.exec())
                error = errorText(query.lastError());
            else if (query.numRowsAffected() != expectedRows)
                error = QStringLiteral("Komut %1 kaydı değiştirecekti (beklenen %2); değişiklik "
                                       "geri alındı.")
                            .arg(query.numRowsAffected())
                            .arg(expectedRows);
        }
    }
    if (error.isEmpty() && m_db.commit())
        return;
    if (error.isEmpty())
        error = errorText(m_db.lastError());
    m_db.rollback();
    throw AppError(error);
}
