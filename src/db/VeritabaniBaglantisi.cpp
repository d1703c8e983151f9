/*
 * Runs SQL text over one QSqlDatabase and leaves what differs between servers to the ServerKind
 * that open() picks from the server text. A statement checks that the connection is open, lets go
 * of the open cursor, and runs inside a bracket that cancel() can reach. Rows are either copied
 * out whole before the call returns or left in the single cursor, to be paged. The session object
 * carries the database handle, catalogues, callbacks and a pointer to the canceller between this
 * class and the kind. Driver errors are turned into AppError.
 */
#include "VeritabaniBaglantisi.h"

#include "AppError.h"
#include "ServerKind.h"
#include "ServerText.h"
#include "StatementCancel.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <exception>
#include <utility>

namespace {

// Qt keeps its connections in one process-wide register keyed by name, so two objects must not
// share one. Relaxed ordering is enough because only the uniqueness of the number matters.
QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("aktarim-baglanti-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

VeritabaniBaglantisi::Result readRows(QSqlQuery &query, qsizetype rowLimit) {
    VeritabaniBaglantisi::Result result;
    const QSqlRecord record = query.record();
    const int columns = record.count();
    for (int i = 0; i < columns; ++i)
        result.columns.append(record.fieldName(i));
    // The limit is tested before next(), so a limit of 1 does not ask for a second row, and a
    // limit of 0 reads none but still yields the column names.
    while ((rowLimit < 0 || result.rows.size() < rowLimit) && query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(query.value(i));
        result.rows.append(row);
    }
    // next() returns false at the end of the rows and on a failure alike; only lastError() tells a
    // short result from a complete one.
    if (query.lastError().isValid())
        throw AppError(ServerKind::errorText(query.lastError()));
    return result;
}

// Reads past the remaining results of a batch, so that an error in a later statement is seen.
void drainResults(QSqlQuery &query) {
    while (query.nextResult()) {
    }
    if (query.lastError().isValid())
        throw AppError(ServerKind::errorText(query.lastError()));
}

// One statement of the connection from its start to its end, for cancel(). Declared after the
// query it runs on, so that it ends before the query (and its ODBC statement) goes. A statement
// that a cancel ended leaves the kind to undo what the server keeps open after it.
class Running {
public:
    // When begin() refuses the statement, the constructor throws and the destructor does not run,
    // so end() is not called for a statement that did not start.
    Running(ConnectionSession &session, ServerKind &kind)
        : m_session(session), m_kind(kind), m_exceptions(std::uncaught_exceptions()) {
        m_session.cancel->begin();
    }
    // This may run while an exception unwinds the stack, so nothing called here may throw, or the
    // program terminates.
    ~Running() {
        // Comparing with the count taken at construction notices only an exception raised since
        // then, not one already under way. The stop request is read before end(), while the
        // statement still counts as running.
        const bool cancelled =
            std::uncaught_exceptions() > m_exceptions && m_session.cancel->stopRequested();
        m_session.cancel->end();
        if (cancelled)
            m_kind.afterCancel(m_session);
    }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

private:
    ConnectionSession &m_session;
    ServerKind &m_kind;
    int m_exceptions;
};

} // namespace

// The name is looked up before the rows are, so an unknown column raises even on an empty result.
// Of two columns whose names differ only in case, the first wins.
QVariant VeritabaniBaglantisi::Result::fieldByName(const QString &name) const {
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return rows.isEmpty() ? QVariant() : rows.first().value(i);
    }
    throw AppError(QStringLiteral("Field '%1' not found").arg(name));
}

VeritabaniBaglantisi::VeritabaniBaglantisi()
    : m_cancel(std::make_unique<StatementCancel>()),
      m_session(std::make_unique<ConnectionSession>()) {
    // The session borrows this pointer. m_cancel is declared before m_session and so is destroyed
    // after it.
    m_session->cancel = m_cancel.get();
}

VeritabaniBaglantisi::~VeritabaniBaglantisi() { close(); }

// Touches only m_cancel, which is set in the constructor and not replaced by open() or close(), so
// another thread does not meet a session that is changing.
void VeritabaniBaglantisi::cancel() { m_cancel->cancel(); }

// Only the pointer is kept, so the flag must outlive its use here or be replaced with null first.
void VeritabaniBaglantisi::setStopFlag(const std::atomic<bool> *flag) {
    m_cancel->setStopFlag(flag);
}

void VeritabaniBaglantisi::setStatementTrace(std::function<void(const QString &)> trace) {
    m_session->trace = std::move(trace);
}

void VeritabaniBaglantisi::setBatchHook(std::function<void(BatchPoint)> hook) {
    m_session->batchHook = std::move(hook);
}

void VeritabaniBaglantisi::throwIfCancelled() const {
    if (m_cancel->stopRequested())
        throw AppError(StatementCancel::cancelledText());
}

void VeritabaniBaglantisi::setServer(const QString &server) { m_server = server; }

void VeritabaniBaglantisi::setLogin(const QString &user, const QString &password) {
    m_session->user = user;
    m_session->password = password;
}

void VeritabaniBaglantisi::setCatalogues(const QString &own, const QString &other) {
    m_session->own = own;
    m_session->other = other;
}

// The kind alone proves nothing: open() sets it before the database is up.
bool VeritabaniBaglantisi::isConnected() const {
    return m_kind && m_session->db.isValid() && m_session->db.isOpen();
}

void VeritabaniBaglantisi::close() {
    closeCursor();
    // What a cancel reaches goes before the connection it belongs to.
    m_cancel->detach();
    if (!m_session->connectionName.isEmpty()) {
        m_session->db.close();
        // Our handle must be dropped before removeDatabase(), which otherwise finds the connection
        // still in use. The cursor went first for the same reason.
        m_session->db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_session->connectionName);
        m_session->connectionName.clear();
    }
    if (m_kind)
        m_kind->closed();
    m_kind.reset();
}

void VeritabaniBaglantisi::failOpen(const QString &message) {
    close();
    throw AppError(message);
}

void VeritabaniBaglantisi::open() {
    close();
    m_kind = ServerKind::forServer(m_server);
    // Stored before the kind opens anything, so that close() can unregister a connection whose
    // opening failed halfway.
    m_session->connectionName = nextConnectionName();
    try {
        m_kind->open(*m_session);
        m_kind->attachCancel(*m_session);
    } catch (const std::exception &e) {
        failOpen(AppError::messageOf(e));
    }
}

void VeritabaniBaglantisi::requireOpen() const {
    if (!isConnected())
        throw AppError(QStringLiteral("Veritabanı bağlantısı açık değil."));
}

VeritabaniBaglantisi::BatchResult
VeritabaniBaglantisi::execute(const QString &sql, const QString &countFirst,
                              const std::function<void(qint64)> &counted,
                              const std::function<void()> &committing) {
    requireOpen();
    beforeStatement();
    if (sql.trimmed().isEmpty())
        return {};
    // Clears both callbacks on return and on an exception, since they may refer to locals of the
    // caller that are gone afterwards.
    struct Forget {
        ConnectionSession &s;
        ~Forget() {
            s.counted = {};
            s.committing = {};
        }
    } forget{*m_session};
    m_session->counted = counted;
    m_session->committing = committing;
    return m_kind->runBatch(*m_session, sql, countFirst);
}

VeritabaniBaglantisi::Result VeritabaniBaglantisi::openQuery(const QString &sql,
                                                             qsizetype rowLimit) {
    requireOpen();
    beforeStatement();
    QSqlQuery query(m_session->db);
    const Running running(*m_session, *m_kind);
    m_session->traced(sql);
    m_kind->startRows(*m_session, query, sql);
    Result result = readRows(query, rowLimit);
    // Still inside the bracket, so a cancel also reaches the later statements. Their errors are
    // raised even when the row limit cut the first result short.
    drainResults(query);
    return result;
}

bool VeritabaniBaglantisi::viaOdbc(const QString &server) {
    if (server.trimmed().isEmpty())
        return false;
    const ServerText::Form form = ServerText::parse(server).form;
    return form == ServerText::Form::Odbc || form == ServerText::Form::SqlServer;
}

// A semicolon inside the brackets would be a syntax error, so trailing ones are peeled off in
// turn: "SELECT a FROM t ; ;" becomes "SELECT a FROM t ;" and then "SELECT a FROM t".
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
    const Running running(*m_session, *m_kind);
    return m_kind->countRows(*m_session, sql);
}

bool VeritabaniBaglantisi::isEmpty(const QString &sql) { return openQuery(sql, 1).isEmpty(); }

QVariant VeritabaniBaglantisi::fieldByName(const QString &sql, const QString &column) {
    return openQuery(sql, 1).fieldByName(column);
}

bool VeritabaniBaglantisi::lockTarget() {
    requireOpen();
    beforeStatement();
    return m_kind->lockTarget(*m_session);
}

// Does nothing on a closed connection instead of raising, so it can be called during clean-up. It
// also leaves an open cursor alone.
void VeritabaniBaglantisi::unlockTarget() {
    if (isConnected())
        m_kind->unlockTarget(*m_session);
}

bool VeritabaniBaglantisi::parallelWriters() const { return m_kind && m_kind->parallelWriters(); }

QString VeritabaniBaglantisi::targetIdentity() {
    requireOpen();
    beforeStatement();
    return m_kind->targetIdentity(*m_session);
}

bool VeritabaniBaglantisi::tableVisible(const QString &table) {
    requireOpen();
    beforeStatement();
    return m_kind->tableVisible(*m_session, table);
}

void VeritabaniBaglantisi::closeCursor() {
    if (!m_cursor)
        return;
    m_cursor->finish();
    m_cursor.reset();
}

// The hook runs after this connection's own cursor is gone. It must not run a statement on this
// same connection, as that would call the hook again without end.
void VeritabaniBaglantisi::beforeStatement() {
    closeCursor();
    if (m_beforeStatement)
        m_beforeStatement();
}

VeritabaniBaglantisi::Cursor VeritabaniBaglantisi::openCursor(const QString &sql) {
    requireOpen();
    beforeStatement();
    auto query = std::make_unique<QSqlQuery>(m_session->db);
    Cursor cursor;
    qint64 affected = -1;
    {
        // The bracket covers only the start of the statement; each fetchCursor() call opens its
        // own. A cancel between two pages therefore finds nothing running.
        const Running running(*m_session, *m_kind);
        m_session->traced(sql);
        m_kind->describe(*m_session, sql);
        // A cancel that arrived while the statement was being described is caught here, before the
        // statement itself is sent.
        throwIfCancelled();
        affected = m_kind->startRows(*m_session, *query, sql);
    }
    if (!query->isSelect()) {
        cursor.affectedRows = affected;
        query->finish();
        return cursor;
    }
    cursor.returnsRows = true;
    const QSqlRecord record = query->record();
    for (int i = 0; i < record.count(); ++i)
        cursor.columns.append(record.fieldName(i));
    cursor.origins = m_kind->origins(*m_session, *query);
    // Origins are matched to columns by position, so a list of another length, say 2 for 3
    // columns, is dropped whole.
    if (cursor.origins.size() != record.count())
        cursor.origins.clear();
    // Handed over last: an exception in the steps above destroys the local query and leaves no
    // cursor open.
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
        const Running running(*m_session, *m_kind);
        // With 4 rows and pages of 2, the second page is full and the cursor stays open; the third
        // call meets the end, returns nothing and closes it. With 5 rows, the third page holds one
        // row and closes it.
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
            throw AppError(ServerKind::errorText(query.lastError()));
    } catch (...) {
        // The bracket lies inside the try block and has ended by now, so the query outlives it.
        // The rows already read for this page are lost with the error.
        closeCursor();
        throw;
    }
    if (atEnd)
        closeCursor();
    return rows;
}

QStringList VeritabaniBaglantisi::primaryKey(const ColumnOrigin &table) {
    requireOpen();
    // A key already known is answered without a statement, which keeps the cursor open for further
    // pages.
    if (const auto known = m_kind->knownKey(table))
        return *known;
    if (!m_kind->keyBesideCursor())
        beforeStatement();
    return m_kind->primaryKey(*m_session, table);
}

QString VeritabaniBaglantisi::quoteName(const QString &name) const {
    return ::quoteName(name, m_kind ? m_kind->nameQuoting(*m_session) : NameQuoting::Ansi);
}

QString VeritabaniBaglantisi::tableName(const ColumnOrigin &table) const {
    return quotedTable(table, m_kind ? m_kind->nameQuoting(*m_session) : NameQuoting::Ansi);
}

void VeritabaniBaglantisi::executeBound(const QString &sql, const QVariantList &values,
                                        qint64 expectedRows) {
    requireOpen();
    beforeStatement();
    QSqlDatabase &db = m_session->db;
    if (!db.transaction())
        throw AppError(ServerKind::errorText(db.lastError()));
    QString error;
    {
        // Errors are kept as text rather than thrown, so that the query and its bracket end before
        // the commit or rollback below.
        QSqlQuery query(db);
        const Running running(*m_session, *m_kind);
        m_session->traced(sql);
        if (!query.prepare(sql)) {
            error = ServerKind::errorText(query.lastError());
        } else {
            for (const QVariant &value : values)
                query.addBindValue(value);
            // A driver that cannot tell the count reports -1, which fails the comparison like a
            // real mismatch. With 1 row expected and 2 changed, the text names both numbers and
            // the change is undone.
            if (!query.exec())
                error = ServerKind::errorText(query.lastError());
            else if (query.numRowsAffected() != expectedRows)
                error = QStringLiteral("Komut %1 kaydı değiştirecekti (beklenen %2); değişiklik "
                                       "geri alındı.")
                            .arg(query.numRowsAffected())
                            .arg(expectedRows);
        }
    }
    if (error.isEmpty() && db.commit())
        return;
    // An empty text here means that the commit itself failed. Its error is read before the
    // rollback, which may replace it.
    if (error.isEmpty())
        error = ServerKind::errorText(db.lastError());
    db.rollback();
    throw AppError(error);
}
