#include "CentralDatabase.h"

#include "AppError.h"
#include "PrivateFile.h"
#include "SecretFreeText.h"
#include "SqlSplitter.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QTimeZone>
#include <QUrl>

// Resources of a static library are registered by hand (nothing else references them).
static void initCentralResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(central);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {
QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("aktarim-merkez-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

QString driverText(const QSqlError &error) {
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("bilinmeyen hata") : text;
}
} // namespace

CentralDatabase::CentralDatabase(const QString &location) {
    initCentralResources();
    const QString trimmed = location.trimmed();
    if (trimmed.isEmpty())
        throw AppError(QStringLiteral("Merkezi veritabanının yeri ayarlanmamış."));
    if (trimmed.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)) {
        const QUrl url(trimmed, QUrl::StrictMode);
        const QString database = url.path().mid(1);
        if (!url.isValid() || url.host().isEmpty() || database.isEmpty() || database.contains('/'))
            // Shown without its user information: a malformed address may still hold a password.
            throw AppError(QStringLiteral("Merkezi veritabanı adresi geçersiz: %1 "
                                          "(postgresql://sunucu:port/veritabanı bekleniyordu).")
                               .arg(SecretFreeText::of(trimmed)));
        // A password written into the settings file would sit there in clear text.
        if (!url.password().isEmpty())
            throw AppError(QStringLiteral("Merkezi veritabanı adresine şifre yazılamaz; şifreyi "
                                          "PostgreSQL'in parola dosyasına (.pgpass) yazın."));
        m_dialect = Dialect::PostgreSql;
        m_location = trimmed;
        m_connectionName = nextConnectionName();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
        m_db.setHostName(url.host());
        if (url.port() > 0)
            m_db.setPort(url.port());
        m_db.setDatabaseName(database);
        m_db.setUserName(url.userName());
        return;
    }
    QString path = trimmed;
    if (path.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
        path = path.mid(7);
    m_dialect = Dialect::Sqlite;
    m_location = QFileInfo(path).absoluteFilePath();
    m_connectionName = nextConnectionName();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(m_location);
}

CentralDatabase::~CentralDatabase() {
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void CentralDatabase::open(bool create) {
    if (m_db.isOpen())
        return;
    if (m_dialect == Dialect::Sqlite) {
        // QSQLITE would quietly create a missing file; a missing central database is an error.
        const QFileInfo file(m_location);
        if (create && file.exists())
            throw AppError(QStringLiteral("Merkezi veritabanı zaten var: %1. Üzerine yazılmaz.")
                               .arg(shownLocation()));
        if (!create && !file.isFile())
            throw AppError(
                QStringLiteral("Merkezi veritabanı bulunamadı: %1").arg(shownLocation()));
        if (create && !file.dir().exists())
            throw AppError(QStringLiteral("Merkezi veritabanının klasörü yok: %1")
                               .arg(SecretFreeText::of(file.dir().path())));
        // The file holds the installations' credential hashes and the operators' password
        // hashes: made readable by its owner alone before SQLite writes into it (its journals
        // take the same permissions).
        QString reason;
        if (create && !PrivateFile::createEmpty(m_location, &reason))
            throw AppError(QStringLiteral("Merkezi veritabanı oluşturulamadı: %1 (%2)")
                               .arg(shownLocation(), reason));
    }
    if (!m_db.open()) {
        const QString text = driverText(m_db.lastError());
        if (create && m_dialect == Dialect::Sqlite)
            QFile::remove(m_location);
        throw AppError(QStringLiteral("Merkezi veritabanına bağlanılamadı (%1): %2")
                           .arg(shownLocation(), text));
    }
    if (m_dialect == Dialect::Sqlite) {
        // A rollback journal keeps every commit atomic in the one file; rows must not point to
        // missing operators, rights or firms.
        run(QStringLiteral("PRAGMA journal_mode=DELETE"));
        run(QStringLiteral("PRAGMA foreign_keys=ON"));
    } else {
        // The procedures write local times of the service's host, as the SQLite dialect's
        // datetime('now', 'localtime') does: the session takes the host's time zone. A zone the
        // server does not know leaves the server's own.
        const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
        if (!zone.isEmpty()) {
            try {
                run(QStringLiteral("SELECT set_config('TimeZone', :zone, false)"),
                    {{QStringLiteral(":zone"), zone}});
            } catch (const AppError &) {
            }
        }
    }
}

void CentralDatabase::createSchema() {
    open();
    if (!m_db.tables().isEmpty())
        throw AppError(QStringLiteral("Merkezi veritabanı boş değil: %1. Üzerine yazılmaz.")
                           .arg(shownLocation()));
    Transaction transaction(*this);
    runSchemaScript();
    transaction.commit();
}

void CentralDatabase::runSchemaScript() {
    for (const QString &statement : splitStatements(script(QStringLiteral("schema"))))
        run(statement);
}

QString CentralDatabase::shownLocation() const { return SecretFreeText::of(m_location); }

QString CentralDatabase::script(const QString &name) const {
    const QString folder =
        m_dialect == Dialect::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgresql");
    QFile file(QStringLiteral(":/central/%1/%2.sql").arg(folder, name));
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(
            QStringLiteral("Merkezi veritabanı betiği bulunamadı: %1/%2.sql").arg(folder, name));
    return QString::fromUtf8(file.readAll());
}

QStringList CentralDatabase::splitStatements(const QString &script) {
    // Comments go: run() binds the parameters a statement's text names, and a script's comments
    // name parameters (":p1") that its statements may not use.
    return SqlSplitter::split(script, SqlSplitter::Comments::Drop);
}

QSqlQuery CentralDatabase::run(const QString &sql, const QVariantMap &params) {
    QVariantMap bound;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        static const QRegularExpression boundary(QStringLiteral("^\\w"));
        qsizetype at = sql.indexOf(it.key());
        bool present = false;
        while (at >= 0 && !present) {
            present = !boundary.match(sql.mid(at + it.key().size(), 1)).hasMatch();
            at = sql.indexOf(it.key(), at + 1);
        }
        if (present)
            bound.insert(it.key(), it.value());
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (m_dialect == Dialect::PostgreSql && bound.isEmpty()) {
        // The server prepares queries and data changes only; the schema's statements are neither.
        if (!query.exec(sql))
            throw AppError(QStringLiteral("Merkezi veritabanında komut çalıştırılamadı: %1")
                               .arg(driverText(query.lastError())));
        return query;
    }
    if (!query.prepare(sql))
        throw AppError(QStringLiteral("Merkezi veritabanında komut hazırlanamadı: %1")
                           .arg(driverText(query.lastError())));
    for (auto it = bound.cbegin(); it != bound.cend(); ++it) {
        // A null QString would be bound as NULL; text is text, even when empty. NULL is bound
        // only for an invalid QVariant.
        const QVariant &value = it.value();
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            query.bindValue(it.key(), QStringLiteral(""));
        else
            query.bindValue(it.key(), value);
    }
    if (!query.exec()) {
        const QString text = driverText(query.lastError());
        // PostgreSQL frees no prepared statement in a transaction that a failed statement ended:
        // this one is freed after the rollback.
        if (m_dialect == Dialect::PostgreSql && m_inTransaction)
            m_failedInTransaction.append(query);
        throw AppError(QStringLiteral("Merkezi veritabanında komut çalıştırılamadı: %1").arg(text));
    }
    return query;
}

CentralDatabase::Transaction::Transaction(CentralDatabase &db) : m_db(db) {
    if (!m_db.m_db.transaction())
        throw AppError(QStringLiteral("Merkezi veritabanında işlem başlatılamadı: %1")
                           .arg(driverText(m_db.m_db.lastError())));
    m_db.m_inTransaction = true;
}

CentralDatabase::Transaction::~Transaction() {
    if (m_open)
        m_db.m_db.rollback();
    m_db.m_inTransaction = false;
    m_db.m_failedInTransaction.clear();
}

void CentralDatabase::Transaction::commit() {
    if (!m_db.m_db.commit())
        throw AppError(QStringLiteral("Merkezi veritabanında işlem tamamlanamadı: %1")
                           .arg(driverText(m_db.m_db.lastError())));
    m_open = false;
    m_db.m_inTransaction = false;
    m_db.m_failedInTransaction.clear();
}
