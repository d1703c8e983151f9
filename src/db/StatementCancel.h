#pragma once
// Stops the statement that a connection runs, from any thread. The connection's own thread
// brackets every statement with begin() and end() and hands over what the server's cancel needs:
// the SQLite handle (interrupt, and a busy and a progress handler that give up once a cancel came,
// since an interrupt alone does not end a wait for another connection's lock), the PostgreSQL
// connection (a cancel request) or the ODBC statement that runs (SQLCancel). cancel() may come
// from any thread: it reaches the statement that runs at that moment and is a no-op otherwise. A
// cancel request that reaches the server before the statement itself is lost there, so it is sent
// again every little while until the statement has ended. A stop flag given by the owner refuses
// every statement while it is set; the owner sets it before it calls cancel(), so a statement that
// starts in between is refused instead of missed.
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class StatementCancel {
public:
    StatementCancel() = default;
    ~StatementCancel();
    StatementCancel(const StatementCancel &) = delete;
    StatementCancel &operator=(const StatementCancel &) = delete;

    // The text of a statement refused or ended by a cancel when the server gave none.
    static QString cancelledText();
    // Whether this build can interrupt a running SQLite statement (not where the SQLite library
    // is the Qt driver's own, as on Windows: there a cancel takes effect between statements).
    static bool sqliteInterrupts();

    // Owner's thread: what the opened connection offers (a `sqlite3 *` or a `PGconn *`; null for
    // none), taken until detach(), which the connection calls before it closes.
    void attachSqlite(void *sqlite);
    void attachPostgres(void *pgconn);
    void detach();
    // While `*flag` is true no statement starts (null: none).
    void setStopFlag(const std::atomic<bool> *flag) { m_stopFlag = flag; }

    // Owner's thread, around every statement: begin() raises AppError with cancelledText() when
    // the stop flag is set. An ODBC statement is published once prepared, before it executes;
    // false when a cancel already came (the statement must not execute then).
    void begin();
    bool publishOdbcStatement(void *hstmt);
    void end();
    // A cancel has come for the statement that runs (or the stop flag is set).
    bool stopRequested() const;

    // Any thread.
    void cancel();

private:
    void sendLocked();
    static int sqliteBusy(void *self, int count);
    static int sqliteProgress(void *self);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    const std::atomic<bool> *m_stopFlag = nullptr;
    bool m_running = false;
    bool m_requested = false;
    quint64 m_generation = 0;
    // Read by the SQLite handlers on the owner's thread without the lock.
    std::atomic<bool> m_interrupt{false};
    void *m_sqlite = nullptr;
    void *m_pgCancel = nullptr;
    void *m_odbcStatement = nullptr;
    std::thread m_repeater;
};
