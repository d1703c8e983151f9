#pragma once
// One connection to a source or target database, over its own QSqlDatabase. The server text
// ("Bağlantı Yolu", see ServerText) chooses the kind of server, which owns everything that
// differs between servers (ServerKind and its subclasses in this folder):
//  - a folder or "sqlite:PATH": the embedded SQLite server (SqliteServer); every catalogue is
//    the file "<catalogue>.db" in that folder, attached under its catalogue name;
//  - "postgresql://host[:port]/database": PostgreSQL (PostgresServer); every catalogue is a
//    schema of that database;
//  - "odbc:<connection string>": any ODBC driver (OdbcServer), the string used as written;
//  - anything else: a SQL Server host reached through ODBC (SqlServerOdbc).
// A batch given to execute() is one unit on every kind: its statements run in one transaction,
// committed only when all of them succeeded; a failure or a cancel before the commit leaves
// nothing. A batch that manages its own transactions (or holds a statement the server cannot run
// inside one) runs as written instead and says so. No time-outs: a statement may run for hours
// and the caller waits, unless it is cancelled. Every failure raises AppError with the driver's
// or server's own text. Query results are read completely before the call returns, so no open
// cursor holds a lock when the next statement writes; the one cursor kept open on purpose
// (openCursor) is closed before any other statement. Used by the thread that opened it;
// cancel() alone may come from any thread.
#include "AppError.h"
#include "ColumnOrigin.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QSqlDatabase>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QSqlQuery;
class ServerKind;
class StatementCancel;
struct ConnectionSession;

// The error of a batch that the server undid as a deadlock's victim (its transaction chosen to
// break a cycle of transactions waiting for each other): run again, it may go through.
class DeadlockVictim : public AppError {
public:
    using AppError::AppError;
};

class VeritabaniBaglantisi {
public:
    // The rows of a query: column names in result order and every row's values (null for NULL).
    struct Result {
        QStringList columns;
        QList<QVariantList> rows;

        bool isEmpty() const { return rows.isEmpty(); }
        qsizetype rowCount() const { return rows.size(); }
        // The first row's value of that column, found without regard to letter case; null when
        // there is no row. Raises "Field '<name>' not found" for an unknown column.
        QVariant fieldByName(const QString &name) const;
    };

    VeritabaniBaglantisi();
    ~VeritabaniBaglantisi();
    VeritabaniBaglantisi(const VeritabaniBaglantisi &) = delete;
    VeritabaniBaglantisi &operator=(const VeritabaniBaglantisi &) = delete;

    // Taken at the next open.
    void setServer(const QString &server);
    void setLogin(const QString &user, const QString &password);
    // The own catalogue (the target's for the target connection) and the other one (the source's),
    // which statements of this connection name as well; the other may be empty.
    void setCatalogues(const QString &own, const QString &other);

    // Closes first when open. Raises with the driver's or server's text, or with a clear text for
    // a missing folder, catalogue file or schema, or a catalogue name that is refused.
    void open();
    bool isConnected() const;
    // No error when already closed.
    void close();

    // Where a batch run by execute() stands, for a test that places a cancel there.
    enum class BatchPoint {
        StatementDone, // a statement of the batch has ended (the batch's own thread)
        BeforeCommit,  // every statement succeeded; the commit comes next
        AfterCommit    // the batch is committed
    };
    void setBatchHook(std::function<void(BatchPoint)> hook);

    // What a batch run by execute() did.
    struct BatchResult {
        // The rows its INSERT statements affected, summed, as the server reports them; none when
        // any of them cannot tell (SET NOCOUNT, a driver without counts).
        std::optional<qint64> insertedRows;
        // The batch manages its own transactions (or holds a statement that cannot run inside
        // one): it ran as written, outside a transaction of ours.
        bool ownTransaction = false;
        // The rows of the query given to count first, counted inside the batch's transaction
        // before its first statement; none when none was given.
        std::optional<qint64> countedRows;
    };
    // Runs the text as one batch, whole or not at all, and discards any rows it returns; raises
    // on any error of the batch (DeadlockVictim when the server chose it to break a deadlock). With
    // `countFirst`, the rows that query returns are counted on the server inside the batch's
    // transaction, before the batch's first statement (so that they are counted as the batch reads
    // them); a count that fails fails the batch. `counted` (this thread) hears the count as soon as
    // it is known, before the batch runs. `committing` (this thread) hears that every statement
    // succeeded and the commit of the batch's transaction comes next (not for a batch that runs as
    // written).
    BatchResult execute(const QString &sql, const QString &countFirst = QString(),
                        const std::function<void(qint64)> &counted = {},
                        const std::function<void()> &committing = {});
    // Runs a row-returning statement and reads its first result: every row, or at most
    // `rowLimit` rows when it is not negative.
    Result openQuery(const QString &sql, qsizetype rowLimit = -1);
    // The number of rows that `sql` returns, counted on the server.
    qint64 rowCount(const QString &sql);
    // True when `sql` returns no row.
    bool isEmpty(const QString &sql);
    // The first row's value of the column (null when there is no row).
    QVariant fieldByName(const QString &sql, const QString &column);
    // Whether a server text names a server reached through ODBC: a SQL Server host or an "odbc:"
    // connection string (the administration's demo builds its databases there in T-SQL).
    static bool viaOdbc(const QString &server);
    // The statement rowCount() sends first for `sql`.
    static QString countStatement(const QString &sql);

    // Where a result column comes from (ColumnOrigin.h).
    using ColumnOrigin = ::ColumnOrigin;
    // A statement opened by openCursor().
    struct Cursor {
        QStringList columns;
        // One per column where the server tells them (SQLite; PostgreSQL; SQL Server; an ODBC
        // driver that fills SQL_DESC_BASE_TABLE_NAME), else empty.
        QList<ColumnOrigin> origins;
        bool returnsRows = false;
        // A statement without rows: the rows it changed (-1 where the server does not say).
        qint64 affectedRows = -1;
    };
    // Runs `sql` and keeps its rows open forward-only, to be read a page at a time by
    // fetchCursor() (the query runner's result). One per connection: every other statement of
    // this connection, a new cursor, open() and close() close it first, so it never holds a lock
    // or a result that a later statement needs. A statement that returns no rows has run when
    // this returns and nothing is kept open.
    Cursor openCursor(const QString &sql);
    // Up to `count` next rows of the open cursor; fewer only at its end, where it is closed. None
    // when no cursor is open.
    QList<QVariantList> fetchCursor(qsizetype count);
    bool cursorOpen() const { return m_cursor != nullptr; }
    void closeCursor();
    // Called first by every statement of this connection, a cursor's included: the query runner
    // closes there a cursor it holds on the other connection, which may read the same files.
    void setBeforeStatement(std::function<void()> hook) { m_beforeStatement = std::move(hook); }
    // The primary key columns of a table of the open cursor's origins, in key order: as
    // openCursor() learnt them where the server described the statement, else asked of the
    // server (beside the cursor where the server allows it, else after closing it). Raises with
    // the server's text.
    QStringList primaryKey(const ColumnOrigin &table);
    // A name, and a table of the origins, as a statement of this server writes them.
    QString quoteName(const QString &name) const;
    QString tableName(const ColumnOrigin &table) const;
    // Runs one statement with its "?" placeholders bound to `values`, in a transaction of its own
    // that is committed only when exactly `expectedRows` rows changed; otherwise it is rolled back
    // and an error says how many rows it would have changed.
    void executeBound(const QString &sql, const QVariantList &values, qint64 expectedRows);

    // Stops the statement that runs now on this connection, from any thread; nothing when none
    // runs. The statement ends with the server's error and leaves nothing behind: SQLite is
    // interrupted (a wait for another connection's lock included), PostgreSQL gets a cancel
    // request, an ODBC statement SQLCancel; a batch of ours is rolled back whole, one that runs as
    // written is stopped between its statements. A statement that the Qt ODBC driver would
    // rewrite (a ":name" outside quotes) runs without a handle to cancel and is stopped only
    // before it starts.
    void cancel();
    // While `*flag` is true no statement starts on this connection: it raises the cancelled
    // error at once (null: no flag). Set the flag before calling cancel(), so that a statement
    // that is just starting is refused instead of missed.
    void setStopFlag(const std::atomic<bool> *flag);
    // Every text given to execute(), openQuery() and the statements of rowCount() (the counting
    // statement, then the query itself when that cannot be counted), as it is sent; for tests.
    void setStatementTrace(std::function<void(const QString &)> trace);

    // The run lock of this connection's own catalogue (the target): taken without waiting, false
    // while another connection of this or another process holds it. The folder server locks a
    // file beside the catalogue, PostgreSQL takes a session advisory lock keyed on the schema,
    // SQL Server an application lock of the session; a driver of its own kind ("odbc:") holds
    // none. Held until unlockTarget() or close(); the operating system or the server lets it go
    // when the process or its session ends.
    bool lockTarget();
    void unlockTarget();
    // Whether connections of this kind may write the target at once, one group each (server
    // engines); false for the folder server (one writer per file) and while not open.
    bool parallelWriters() const;
    // The target that lockTarget() locks, named alike by every connection of any computer that
    // reaches the same one (empty where no lock is held); raises with the server's text.
    QString targetIdentity();

    // Whether a table or view of that bare name is visible where an unqualified name of this
    // connection's queries resolves (the own catalogue first).
    bool tableVisible(const QString &table);

private:
    void requireOpen() const;
    // Raises the cancelled error when a cancel has come for the statement that runs.
    void throwIfCancelled() const;
    [[noreturn]] void failOpen(const QString &message);
    // Closes the open cursor and calls the hook: first thing of every statement.
    void beforeStatement();

    QString m_server;
    std::unique_ptr<StatementCancel> m_cancel;
    std::unique_ptr<ConnectionSession> m_session;
    std::unique_ptr<ServerKind> m_kind;
    std::unique_ptr<QSqlQuery> m_cursor;
    std::function<void()> m_beforeStatement;
};
