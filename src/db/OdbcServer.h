#pragma once
// Any ODBC driver, "odbc:<connection string>": the installation's string used as written, with the
// catalogue, user and password added to it. Every value added is quoted where it needs it and
// refused where the driver could not read it back intact, so that no name or password can add a
// property. A batch runs with the connection's autocommit off and ends with one commit, or a
// rollback when any of its results failed or a cancel came first. A statement is prepared before
// it executes, so that its handle is there for SQLCancel.
#include "ServerKind.h"

class OdbcServer : public ServerKind {
public:
    explicit OdbcServer(QString connectionText) : m_text(std::move(connectionText)) {}

    void open(ConnectionSession &s) override;
    VeritabaniBaglantisi::BatchResult runBatch(ConnectionSession &s, const QString &sql,
                                               const QString &countFirst) override;
    bool execCancellable(ConnectionSession &s, QSqlQuery &query, const QString &sql) override;
    // The error of a batch's statement that failed on `query`: DeadlockVictim when the driver's
    // codes say the server chose it to break a deadlock, else AppError.
    [[noreturn]] static void raiseFor(QSqlQuery &query);
    void afterCancel(ConnectionSession &s) override;
    bool tableVisible(ConnectionSession &s, const QString &table) override;
    // As the driver tells them (SQL_DESC_BASE_TABLE_NAME and the like; not every driver does).
    QList<ColumnOrigin> origins(ConnectionSession &s, QSqlQuery &query) override;
    // SQLPrimaryKeys on a statement of its own, beside the cursor.
    QStringList primaryKey(ConnectionSession &s, const ColumnOrigin &table) override;
    NameQuoting nameQuoting(const ConnectionSession &s) const override;
    // A driver of its own kind offers no lock the tool knows: nothing is held and nothing
    // refused.
    bool lockTarget(ConnectionSession &s) override {
        (void)s;
        return true;
    }
    void unlockTarget(ConnectionSession &s) override { (void)s; }

    // How the driver reads a braced value: Standard, with "}}" for a closing brace inside; or as
    // FreeTDS before 1.4 does, up to the first "};" and keeping doubled braces.
    enum class Quoting { Standard, FreeTds };
    // A connection-string value: as it is, or, when it holds ";", begins with "{" or has outer
    // blanks, in braces with every closing brace doubled. With FreeTds quoting such a value that
    // also holds "}" is refused (raises), since no form of it is read back intact there.
    static QString odbcValue(const QString &value, Quoting quoting = Quoting::Standard);
    // The DRIVER value of a connection string (empty when none).
    static QString driverOf(const QString &connection);
    static Quoting quotingFor(const QString &driver);
    // `connection` with DATABASE, UID and PWD added (each only when not empty) and ended with
    // ";". Raises naming the field, never the value, when one cannot be carried.
    static QString withLogin(QString connection, const QString &driver, const QString &database,
                             const QString &user, const QString &password);

protected:
    // The connection string for the login of `s`.
    virtual QString connectionString(const ConnectionSession &s) const;
    // Statements the server cannot run inside a transaction.
    virtual QStringList outsideTransaction() const { return {}; }
    // After the connection has opened.
    virtual void opened(ConnectionSession &s) { (void)s; }

    QString m_text;
};
