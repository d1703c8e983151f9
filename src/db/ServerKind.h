#pragma once
// What differs between the kinds of server a source or target connection reaches: how a
// connection opens, how a batch of statements runs as one unit and what it reports, how a
// running statement is made cancellable and what a cancel leaves to clean up, where a result's
// columns come from, and the catalogue questions the engine asks. One subclass per kind
// (SqliteServer, PostgresServer, OdbcServer with SqlServerOdbc); VeritabaniBaglantisi owns one,
// made by forServer() from the server text, and nothing outside this folder knows which. Used by
// the connection's thread only.
#include "ColumnOrigin.h"
#include "StatementCancel.h"
#include "VeritabaniBaglantisi.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QSqlError;
class QSqlQuery;
struct ServerText;

// What a kind works with: the connection's database handle, its login and catalogues, and the
// connection's cancel, trace and batch hook. Owned by the connection.
struct ConnectionSession {
    QSqlDatabase db;
    QString connectionName;
    QString user;
    QString password;
    QString own;
    QString other;
    StatementCancel *cancel = nullptr;
    std::function<void(const QString &)> trace;
    std::function<void(VeritabaniBaglantisi::BatchPoint)> batchHook;

    void traced(const QString &sql) const {
        if (trace)
            trace(sql);
    }
    void reached(VeritabaniBaglantisi::BatchPoint point) const {
        if (point == VeritabaniBaglantisi::BatchPoint::BeforeCommit && committing)
            committing();
        if (batchHook)
            batchHook(point);
    }
    // The batch's commit comes next.
    std::function<void()> committing;
    // The batch's count is known (its statements come next).
    std::function<void(qint64)> counted;
    void countKnown(const std::optional<qint64> &rows) const {
        if (counted && rows)
            counted(*rows);
    }
};

// One statement (or batch) from its start to its end, for the connection's cancel; the start
// raises the cancelled error while the stop flag is set.
class CancelScope {
public:
    explicit CancelScope(StatementCancel &cancel) : m_cancel(cancel) { m_cancel.begin(); }
    ~CancelScope() { m_cancel.end(); }
    CancelScope(const CancelScope &) = delete;
    CancelScope &operator=(const CancelScope &) = delete;

private:
    StatementCancel &m_cancel;
};

class ServerKind {
public:
    // The kind the server text names; raises for an empty or malformed text.
    static std::unique_ptr<ServerKind> forServer(const QString &server);
    virtual ~ServerKind();

    // Adds and opens `s.db` under `s.connectionName`; raises with a clear text. The caller closes
    // and removes the database when this raises.
    virtual void open(ConnectionSession &s) = 0;
    // After the database was closed and removed (files of the connection's own go here).
    virtual void closed() {}
    // Hands what a cancel needs of the opened connection to `s.cancel`.
    virtual void attachCancel(ConnectionSession &s);

    // Runs `sql` as one unit: committed only when every statement succeeded and no cancel came
    // before the commit; otherwise rolled back and raised. A batch that manages its own
    // transactions runs as written and says so.
    // With `countFirst`, its rows are counted first, inside the transaction.
    virtual VeritabaniBaglantisi::BatchResult runBatch(ConnectionSession &s, const QString &sql,
                                                       const QString &countFirst) = 0;
    // Runs `sql` on `query` (forward-only) and leaves it on the rows of its first result; returns
    // the rows the statement changed when it returns none (-1 where the server does not say).
    virtual qint64 startRows(ConnectionSession &s, QSqlQuery &query, const QString &sql);
    // Executes one statement on `query`, cancellable where the kind needs a handle for that.
    virtual bool execCancellable(ConnectionSession &s, QSqlQuery &query, const QString &sql);
    // After a statement that a cancel ended: what the server leaves open is undone.
    virtual void afterCancel(ConnectionSession &s) { (void)s; }
    // Before a cursor's statement runs: what the kind must ask of the server about it while the
    // connection is idle (the tables and keys of its columns, where the server cannot tell them
    // beside the streaming rows). Forgets what it learnt of the statement before.
    virtual void describe(ConnectionSession &s, const QString &sql) {
        (void)s, (void)sql;
        m_keys.clear();
    }
    // Where each column of the result `query` stands on comes from; empty where the server does
    // not say.
    virtual QList<ColumnOrigin> origins(ConnectionSession &s, QSqlQuery &query);
    // A table's primary key as describe() learnt it, if it did.
    std::optional<QStringList> knownKey(const ColumnOrigin &table) const {
        return m_keys.find(table);
    }
    // Whether primaryKey() may ask the server while the connection's cursor is open.
    virtual bool keyBesideCursor() const { return true; }
    // The primary key columns of a table of a result's origins, in key order, asked of the
    // server. Raises with its text.
    virtual QStringList primaryKey(ConnectionSession &s, const ColumnOrigin &table) = 0;
    // How a statement of this server quotes a name.
    virtual NameQuoting nameQuoting(const ConnectionSession &s) const {
        (void)s;
        return NameQuoting::Ansi;
    }
    // Takes the run lock of the connection's own catalogue (the target) without waiting: false
    // while another connection, of this process or another, holds it. Held until
    // unlockTarget(), the connection's close, or the end of the process or session (the server or
    // the operating system lets it go then).
    virtual bool lockTarget(ConnectionSession &s) = 0;
    virtual void unlockTarget(ConnectionSession &s) = 0;
    // The target that lockTarget() locks, named alike by every connection, of any computer, that
    // reaches the same one and by none that reaches another: the run record finds who holds a
    // target by it. Empty where the kind holds no run lock. Raises with the server's text.
    virtual QString targetIdentity(ConnectionSession &s) {
        (void)s;
        return {};
    }
    // `identity` with this computer's name, for a target whose name another computer may give
    // to a target of its own (a local file, the loopback address).
    static QString onThisComputer(const QString &identity);
    // Whether several connections may write the target at once (each group of a transfer in a
    // transaction of its own): a server engine can, a file with one writer cannot.
    virtual bool parallelWriters() const { return true; }
    // Whether a table or view of that bare name is visible where an unqualified name in a query
    // of this connection resolves.
    virtual bool tableVisible(ConnectionSession &s, const QString &table) = 0;

    // The rows `sql` returns, counted through the driver: by COUNT(*) around it, else (a query
    // that cannot stand inside FROM) as they come, without keeping them. Traced; raises.
    qint64 countRows(ConnectionSession &s, const QString &sql);

    // The text of an error that ends a batch: never empty, so that it cannot read as success.
    static QString failureText(const std::exception &e);
    // The server's own text of an error where there is one, else the driver's.
    static QString errorText(const QSqlError &error);
    // Whether the error is a deadlock's (PostgreSQL's SQLSTATE 40P01, SQL Server's error 1205),
    // as the driver's error code says.
    static bool isDeadlock(const QSqlError &error);
    // The pointer a driver's handle carries when it is of one of `types`, else null.
    static void *nativeHandle(const QVariant &handle, std::initializer_list<const char *> types);
    // Whether one of `statements` (as a batch splits into them) begins with a statement that
    // manages a transaction (BEGIN, COMMIT, ROLLBACK, END, SAVEPOINT, SAVE TRAN, RELEASE) or one
    // of `outside`, statements the kind cannot run inside a transaction; each of `outside` is one
    // or more words.
    static bool managesOwnTransaction(const QStringList &statements, const QStringList &outside);
    // The first word of a statement that changes rows, after comments and a leading WITH clause
    // ("INSERT", "UPDATE", "DELETE", "MERGE", "REPLACE", "SELECT"...), upper case; empty when none.
    static QString verbOf(const QString &statement);

protected:
    // Keys learnt by describe().
    TableKeys m_keys;
};
