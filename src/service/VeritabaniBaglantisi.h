#pragma once
// One connection to a source or target database, over its own QSqlDatabase. The server text
// chooses the driver:
//  - a folder (an absolute, "./" or "../" path, or "sqlite:PATH"): SQLite. Every
//    catalogue is the file "<catalogue>.db" in that folder, attached under its catalogue name:
//    the own catalogue first, then the other one, then the central database AKTARIM when the folder
//    holds "AKTARIM.db", so unqualified names resolve to the own catalogue first. The main
//    database is an empty scratch file of this connection (a real file keeps a commit that spans
//    several files atomic), removed at close; those of killed processes are swept at the next
//    open (ScratchFile). An object created there (a CREATE without a catalogue name) is removed
//    again and refused. Statements name tables "catalogue.table": nothing rewrites a
//    "catalogue.dbo.table" written for SQL Server.
//  - "postgresql://host[:port]/database": PostgreSQL. Every catalogue is a schema of that
//    database; the search path is the own catalogue, the other one, then aktarim.
//  - "odbc:<connection string>": any ODBC driver; the text is used as given and the catalogue,
//    user and password are added to it.
//  - anything else: the name of a SQL Server host, reached through ODBC (FreeTDS unless the
//    environment variable AKTARIM_ODBC_DRIVER names another driver).
// Every value added to an ODBC connection string is quoted where it needs it, and refused where
// the driver could not read it back intact, so that no name or password can add a property. No
// time-outs: a statement may run for hours and the caller waits, unless it is cancelled. Every
// failure raises AppError with the driver's or server's own text. Query results are read
// completely before the call returns, so no open cursor holds a lock when the next statement
// writes; the one cursor kept open on purpose (openCursor) is closed before any other statement.
// Used by the thread that opened it; cancel() alone may come from any thread.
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
class StatementCancel;

class VeritabaniBaglantisi {
public:
    enum class Kind { Sqlite, PostgreSql, Odbc };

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
    // The kind that the current server text chooses.
    Kind kind() const { return kindOf(m_server); }

    // What a batch run by execute() did.
    struct BatchResult {
        // The rows its INSERT statements affected, summed, as the server reports them; none when
        // any of them cannot tell (SET NOCOUNT, a driver without counts).
        std::optional<qint64> insertedRows;
        // The batch manages its own transactions (or holds a statement that cannot run inside
        // one): it ran as written, outside a transaction of ours.
        bool ownTransaction = false;
    };
    // Runs the text as one batch, whole or not at all, and discards any rows it returns; raises
    // on any error of the batch.
    BatchResult execute(const QString &sql);
    // Runs a row-returning statement and reads its first result: every row, or at most
    // `rowLimit` rows when it is not negative.
    Result openQuery(const QString &sql, qsizetype rowLimit = -1);
    // The number of rows that `sql` returns, counted on the server.
    qint64 rowCount(const QString &sql);
    // True when `sql` returns no row.
    bool isEmpty(const QString &sql);
    // The first row's value of the column (null when there is no row).
    QVariant fieldByName(const QString &sql, const QString &column);
    // The statement rowCount() sends first for `sql`.
    static QString countStatement(const QString &sql);

    // Where a result column comes from: catalogue (on SQLite the attached database's name), table
    // and column; empty where the column is computed or the server does not say.
    struct ColumnOrigin {
        QString catalogue;
        QString table;
        QString column;
    };
    // A statement opened by openCursor().
    struct Cursor {
        QStringList columns;
        // One per column where the server tells them (SQLite), else empty.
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
    // A catalogue read. On SQLite it runs beside the open cursor (SQLite reads with several
    // statements of one connection at once); elsewhere it closes the cursor first.
    Result readBesideCursor(const QString &sql);
    // Runs one statement with its "?" placeholders bound to `values`, in a transaction of its own
    // that is committed only when exactly `expectedRows` rows changed; otherwise it is rolled back
    // and an error says how many rows it would have changed.
    void executeBound(const QString &sql, const QVariantList &values, qint64 expectedRows);

    // Stops the statement that runs now on this connection, from any thread; nothing when none
    // runs. The statement ends with the server's error and leaves nothing behind: SQLite is
    // interrupted (a wait for another connection's lock included), PostgreSQL gets a cancel
    // request, an ODBC statement SQLCancel. A batch runs whole or not at all: on SQLite its
    // statements run inside one savepoint unless one of them is a statement that cannot run in a
    // transaction (BEGIN, COMMIT, VACUUM, ATTACH, PRAGMA and the like), on PostgreSQL the server
    // runs a batch as one transaction; a statement that the Qt ODBC driver would rewrite (a
    // ":name" outside quotes) runs without a handle to cancel and is stopped only before it starts.
    void cancel();
    // While `*flag` is true no statement starts on this connection: it raises the cancelled
    // error at once (null: no flag). Set the flag before calling cancel(), so that a statement
    // that is just starting is refused instead of missed.
    void setStopFlag(const std::atomic<bool> *flag);
    // Every text given to execute(), openQuery() and the statements of rowCount() (the counting
    // statement, then the query itself when that cannot be counted), as it is sent; for tests.
    void setStatementTrace(std::function<void(const QString &)> trace) {
        m_trace = std::move(trace);
    }

    static Kind kindOf(const QString &server);
    // How the driver reads a braced value: Standard, with "}}" for a closing brace inside; or as
    // FreeTDS before 1.4 does, up to the first "};" and keeping doubled braces.
    enum class OdbcQuoting { Standard, FreeTds };
    // An ODBC connection-string value: as it is, or, when it holds ";", begins with "{" or has
    // outer blanks, in braces with every closing brace doubled. With FreeTds quoting such a value
    // that also holds "}" is refused (raises), since no form of it is read back intact there.
    static QString odbcValue(const QString &value, OdbcQuoting quoting = OdbcQuoting::Standard);
    // The ODBC driver for a SQL Server host: AKTARIM_ODBC_DRIVER when set, else the FreeTDS
    // library where Debian and others install it, else the driver registered as "FreeTDS".
    static QString sqlServerOdbcDriver();
    // The statements of an SQLite batch: split at ";" outside literals, quoted names, comments
    // and trigger bodies; pieces holding only blanks and comments are left out.
    static QStringList splitSqliteBatch(const QString &sql);

private:
    void openSqlite(const QString &folder);
    void openPostgreSql(const QString &address);
    void openOdbc(const QString &connectionString);
    void openDriver();
    void requireOpen() const;
    void runOne(const QString &sql);
    void executeSqlite(const QString &sql);
    void refuseScratchObjects();
    // Runs `sql` and leaves `query` on the rows it returns.
    void startRows(QSqlQuery &query, const QString &sql);
    // Executes `sql` on `query`; on ODBC prepared first, so that its statement can be cancelled.
    bool execCancellable(QSqlQuery &query, const QString &sql);
    // Raises the cancelled error when a cancel has come for the statement that runs.
    void throwIfCancelled() const;
    void trace(const QString &sql) const {
        if (m_trace)
            m_trace(sql);
    }
    void attachCancel();
    [[noreturn]] void failOpen(const QString &message);
    // Closes the open cursor and calls the hook: first thing of every statement.
    void beforeStatement();

    QString m_server;
    QString m_user;
    QString m_password;
    QString m_own;
    QString m_other;

    QString m_connectionName;
    QSqlDatabase m_db;
    QString m_scratchFile;
    std::unique_ptr<StatementCancel> m_cancel;
    std::function<void(const QString &)> m_trace;
    std::unique_ptr<QSqlQuery> m_cursor;
    std::function<void()> m_beforeStatement;
};
