#include "StatementCancel.h"

#include "AppError.h"

#include <chrono>

#ifdef AKTARIM_SQLITE_INTERRUPT
#include <sqlite3.h>
#endif
#ifdef AKTARIM_PG_CANCEL
#include <libpq-fe.h>
#endif
#ifdef AKTARIM_ODBC_CANCEL
#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#endif

namespace {
// How often a cancel request is sent again while its statement still runs.
constexpr auto resendInterval = std::chrono::milliseconds(100);
// SQLite: a lock held by another connection is waited for without end, in steps of at most this
// many milliseconds, so that a cancel ends the wait soon.
constexpr int busyStepMs = 20;
// SQLite: the progress handler looks at the cancel every this many virtual machine steps.
constexpr int progressSteps = 1000;
} // namespace

StatementCancel::~StatementCancel() {
    end();
    detach();
}

QString StatementCancel::cancelledText() { return QStringLiteral("İşlem iptal edildi."); }

bool StatementCancel::sqliteInterrupts() {
#ifdef AKTARIM_SQLITE_INTERRUPT
    return true;
#else
    return false;
#endif
}

void StatementCancel::attachSqlite(void *sqlite) {
#ifdef AKTARIM_SQLITE_INTERRUPT
    if (!sqlite)
        return;
    auto *db = static_cast<sqlite3 *>(sqlite);
    // In place of the driver's busy time-out: the same endless wait, but one that a cancel ends.
    sqlite3_busy_handler(db, &StatementCancel::sqliteBusy, this);
    sqlite3_progress_handler(db, progressSteps, &StatementCancel::sqliteProgress, this);
    const std::lock_guard lock(m_mutex);
    m_sqlite = sqlite;
#else
    (void)sqlite;
#endif
}

void StatementCancel::attachPostgres(void *pgconn) {
#ifdef AKTARIM_PG_CANCEL
    if (!pgconn)
        return;
    PGcancel *cancel = PQgetCancel(static_cast<PGconn *>(pgconn));
    const std::lock_guard lock(m_mutex);
    m_pgCancel = cancel;
#else
    (void)pgconn;
#endif
}

void StatementCancel::detach() {
    const std::lock_guard lock(m_mutex);
#ifdef AKTARIM_SQLITE_INTERRUPT
    if (m_sqlite) {
        sqlite3_busy_handler(static_cast<sqlite3 *>(m_sqlite), nullptr, nullptr);
        sqlite3_progress_handler(static_cast<sqlite3 *>(m_sqlite), 0, nullptr, nullptr);
    }
#endif
    m_sqlite = nullptr;
#ifdef AKTARIM_PG_CANCEL
    if (m_pgCancel)
        PQfreeCancel(static_cast<PGcancel *>(m_pgCancel));
#endif
    m_pgCancel = nullptr;
    m_odbcStatement = nullptr;
}

void StatementCancel::begin() {
    {
        const std::lock_guard lock(m_mutex);
        m_running = true;
        m_requested = false;
        m_interrupt = false;
    }
    // Read after the statement is marked running: a stop set later finds it running and cancels
    // it, a stop set earlier is seen here.
    if (m_stopFlag && m_stopFlag->load()) {
        end();
        throw AppError(cancelledText());
    }
}

bool StatementCancel::publishOdbcStatement(void *hstmt) {
    const std::lock_guard lock(m_mutex);
    if (m_requested)
        return false;
    m_odbcStatement = hstmt;
    return true;
}

void StatementCancel::end() {
    std::thread repeater;
    {
        const std::lock_guard lock(m_mutex);
        m_running = false;
        m_requested = false;
        m_interrupt = false;
        m_odbcStatement = nullptr;
        ++m_generation;
        repeater = std::move(m_repeater);
    }
    m_wake.notify_all();
    if (repeater.joinable())
        repeater.join();
}

bool StatementCancel::stopRequested() const {
    {
        const std::lock_guard lock(m_mutex);
        if (m_requested)
            return true;
    }
    return m_stopFlag && m_stopFlag->load();
}

void StatementCancel::cancel() {
    const std::lock_guard lock(m_mutex);
    if (!m_running || m_requested)
        return;
    m_requested = true;
    m_interrupt = true;
    sendLocked();
    // SQLite's handlers see the request themselves; a server's cancel may come too early.
    if (!m_pgCancel && !m_odbcStatement)
        return;
    m_repeater = std::thread([this, generation = m_generation] {
        std::unique_lock lock(m_mutex);
        while (!m_wake.wait_for(lock, resendInterval,
                                [&] { return m_generation != generation || !m_running; }))
            sendLocked();
    });
}

void StatementCancel::sendLocked() {
#ifdef AKTARIM_SQLITE_INTERRUPT
    if (m_sqlite)
        sqlite3_interrupt(static_cast<sqlite3 *>(m_sqlite));
#endif
#ifdef AKTARIM_PG_CANCEL
    if (m_pgCancel) {
        char error[256];
        PQcancel(static_cast<PGcancel *>(m_pgCancel), error, int(sizeof error));
    }
#endif
#ifdef AKTARIM_ODBC_CANCEL
    if (m_odbcStatement)
        SQLCancel(static_cast<SQLHSTMT>(m_odbcStatement));
#endif
}

int StatementCancel::sqliteBusy(void *self, int count) {
#ifdef AKTARIM_SQLITE_INTERRUPT
    if (static_cast<StatementCancel *>(self)->m_interrupt.load())
        return 0;
    // Short waits first, as SQLite's own handler does: most locks are let go at once.
    sqlite3_sleep(count < busyStepMs ? count + 1 : busyStepMs);
    return 1;
#else
    (void)self, (void)count;
    return 0;
#endif
}

int StatementCancel::sqliteProgress(void *self) {
    return static_cast<StatementCancel *>(self)->m_interrupt.load() ? 1 : 0;
}
