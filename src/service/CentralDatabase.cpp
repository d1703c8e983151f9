#include "CentralDatabase.h"

#include "AppError.h"
#include "CentralDialect.h"
#include "SqlSplitter.h"

#include <QAtomicInteger>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>

// Resources of a static library are registered by hand (nothing else references them).
static void initCentralResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(central);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {
// What was added to the schema after its first version, in order: the table each step makes and
// the script that makes it. A database made by an earlier version gets the steps it lacks when it
// is opened for writing; a new one gets them all with its schema. Each script is safe to run
// again (two programs may open an old database at once).
struct SchemaStep {
    const char *table;
    const char *script;
};
const SchemaStep schemaSteps[] = {
    {"AKTARIM_CALISMALARI", "calisma_kaydi"},
    {"AKTARIM_CALISMA_KONTROLLERI", "calisma_kontrolleri"},
};

QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("aktarim-merkez-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

QString driverText(const QSqlError &error) {
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("bilinmeyen hata") : text;
}
} // namespace

CentralDatabase::CentralDatabase(const QString &location)
    : m_dialect(CentralDialect::fromLocation(location)) {
    initCentralResources();
    m_connectionName = nextConnectionName();
    m_db = m_dialect->addConnection(m_connectionName);
}

CentralDatabase::~CentralDatabase() {
    m_kept.clear();
    m_unkept = QSqlQuery();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void CentralDatabase::open(bool create) {
    if (m_db.isOpen())
        return;
    m_dialect->beforeOpen(create);
    if (!m_db.open()) {
        const QString text = driverText(m_db.lastError());
        m_dialect->openFailed(create);
        throw AppError(QStringLiteral("Merkezi veritabanına bağlanılamadı (%1): %2")
                           .arg(shownLocation(), text));
    }
    m_dialect->sessionOpened(*this);
    if (!create && !m_readOnly)
        upgradeSchema();
}

void CentralDatabase::setReadOnly() {
    m_dialect->setReadOnly(m_db);
    m_readOnly = true;
}

void CentralDatabase::upgradeSchema() {
    // Columns the schema script gained after databases were made with it; both dialects add a
    // column with a constant default to the rows already there.
    static const struct {
        const char *table;
        const char *column;
        const char *definition;
    } added[] = {
        {"AKTARIM_GRUPLARI", "DOGRULAMASQL", "TEXT NOT NULL DEFAULT ''"},
        {"AKTARIM_GRUPLARI", "BAGIMLILIK", "TEXT NOT NULL DEFAULT ''"},
        {"AKTARIM_CALISMALARI", "HEDEF_KIMLIGI", "TEXT NOT NULL DEFAULT ''"},
        {"AKTARIM_CALISMALARI", "PARALEL", "INTEGER NOT NULL DEFAULT 1"},
        {"AKTARIM_CALISMA_GRUPLARI", "DOGRULAMA_SATIRI", "BIGINT"},
        {"AKTARIM_CALISMA_GRUPLARI", "DOGRULAMA_HATASI", "TEXT NOT NULL DEFAULT ''"},
    };
    // Looked at once per location and process: the service opens a connection per call.
    static QMutex lock;
    static QSet<QString> upgraded;
    const QMutexLocker locker(&lock);
    if (upgraded.contains(location()))
        return;
    const QStringList tables = m_db.tables();
    // An empty database gets the whole schema from createSchema().
    if (tables.isEmpty())
        return;
    // Tables later versions added (the run record), each made whole in a transaction of its own.
    for (const SchemaStep &step : schemaSteps) {
        if (tables.contains(QLatin1String(step.table), Qt::CaseInsensitive))
            continue;
        Transaction transaction(*this);
        for (const QString &statement : splitStatements(script(QLatin1String(step.script))))
            run(statement);
        transaction.commit();
    }
    bool made = false;
    for (const auto &a : added) {
        const QString table = QString::fromLatin1(a.table);
        const auto found = std::find_if(tables.begin(), tables.end(), [&](const QString &t) {
            return t.compare(table, Qt::CaseInsensitive) == 0;
        });
        if (found == tables.end())
            continue;
        made = true;
        const QString column = QString::fromLatin1(a.column);
        if (m_db.record(*found).contains(column))
            continue;
        try {
            run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                    .arg(table, column, QString::fromLatin1(a.definition)));
        } catch (const AppError &e) {
            // Another process may have added it meanwhile.
            if (!m_db.record(*found).contains(column))
                throw AppError(QStringLiteral("Merkezi veritabanının şeması güncellenemedi (%1 "
                                              "tablosuna %2 alanı eklenemedi): %3")
                                   .arg(table, column, e.message()));
        }
    }
    // An empty database gets the whole script later: looked at again next time.
    if (made)
        upgraded.insert(location());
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
    runSchemaSteps();
}

void CentralDatabase::runSchemaSteps() {
    for (const SchemaStep &step : schemaSteps)
        for (const QString &statement : splitStatements(script(QLatin1String(step.script))))
            run(statement);
}

const QString &CentralDatabase::location() const { return m_dialect->location(); }

QString CentralDatabase::shownLocation() const { return m_dialect->shownLocation(); }

QString CentralDatabase::script(const QString &name) const {
    const QString folder = m_dialect->scriptFolder();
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

QStringList CentralDatabase::placeholdersIn(const QString &sql, const QVariantMap &params) {
    QStringList names;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        // ":p1" is not the start of ":p10".
        const auto wholeName = [&](qsizetype at) {
            const qsizetype after = at + it.key().size();
            if (after >= sql.size())
                return true;
            const char16_t next = sql.at(after).unicode();
            return !(next == u'_' || (next >= u'0' && next <= u'9') ||
                     (next >= u'a' && next <= u'z') || (next >= u'A' && next <= u'Z'));
        };
        qsizetype at = sql.indexOf(it.key());
        while (at >= 0 && !wholeName(at))
            at = sql.indexOf(it.key(), at + 1);
        if (at >= 0)
            names.append(it.key());
    }
    return names;
}

QSqlQuery CentralDatabase::run(const QString &sql, const QVariantMap &params) {
    const QStringList names = placeholdersIn(sql, params);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (m_dialect->runsUnboundUnprepared() && names.isEmpty()) {
        if (!query.exec(sql))
            throw AppError(QStringLiteral("Merkezi veritabanında komut çalıştırılamadı: %1")
                               .arg(driverText(query.lastError())));
        return query;
    }
    if (!query.prepare(sql))
        throw AppError(QStringLiteral("Merkezi veritabanında komut hazırlanamadı: %1")
                           .arg(driverText(query.lastError())));
    execPrepared(query, names, params);
    return query;
}

QSqlQuery &CentralDatabase::runKept(const QString &sql, const QVariantMap &params) {
    if (!m_dialect->keepsPreparedStatements()) {
        // Gone before the next runs, as a caller's own query would be (PostgreSQL's driver drops
        // the rows of a query still alive when another is sent).
        m_unkept = QSqlQuery();
        m_unkept = run(sql, params);
        return m_unkept;
    }
    auto it = m_kept.find(sql);
    if (it == m_kept.end()) {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            throw AppError(QStringLiteral("Merkezi veritabanında komut hazırlanamadı: %1")
                               .arg(driverText(query.lastError())));
        it =
            m_kept.emplace(sql, KeptStatement{std::move(query), placeholdersIn(sql, params)}).first;
    }
    execPrepared(it->second.query, it->second.names, params);
    return it->second.query;
}

void CentralDatabase::resetKept() {
    for (auto &[sql, kept] : m_kept)
        kept.query.finish();
    m_unkept.finish();
}

void CentralDatabase::execPrepared(QSqlQuery &query, const QStringList &names,
                                   const QVariantMap &params) {
    for (const QString &name : names) {
        // A null QString would be bound as NULL; text is text, even when empty. NULL is bound
        // only for an invalid QVariant.
        const QVariant value = params.value(name);
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            query.bindValue(name, QStringLiteral(""));
        else
            query.bindValue(name, value);
    }
    if (!query.exec()) {
        const QString text = driverText(query.lastError());
        // Freed after the rollback where the server holds it until the transaction ends.
        if (m_dialect->keepsFailedUntilTransactionEnds() && m_inTransaction)
            m_failedInTransaction.append(query);
        throw AppError(QStringLiteral("Merkezi veritabanında komut çalıştırılamadı: %1").arg(text));
    }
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
