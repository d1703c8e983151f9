#pragma once
// SQL Server through ODBC: a host named by the server text (ServerText: "host", "host,port",
// "host:port", "[v6]:port", "host\INSTANCE") with the driver that AKTARIM_ODBC_DRIVER names, else
// FreeTDS's; or an "odbc:" connection string for a SQL Server driver. Host and port reach FreeTDS
// as separate SERVER and PORT properties (it reads a port glued to the name as part of the name);
// another driver gets "host,port". Every session runs with XACT_ABORT ON, so that an error inside a
// batch's transaction dooms the whole transaction, which the batch's rollback then ends, and with
// the ANSI options that writes to filtered indexes need.
#include "OdbcServer.h"
#include "ServerText.h"
#include "SqlServerDescribe.h"

class SqlServerOdbc : public OdbcServer {
public:
    explicit SqlServerOdbc(ServerText server)
        : OdbcServer(server.text), m_server(std::move(server)) {}

    bool tableVisible(ConnectionSession &s, const QString &table) override;
    // A connection without MARS takes no other statement while a result is read: the statement
    // is described (sp_describe_first_result_set) before it runs.
    void describe(ConnectionSession &s, const QString &sql) override;
    QList<ColumnOrigin> origins(ConnectionSession &s, QSqlQuery &query) override;
    NameQuoting nameQuoting(const ConnectionSession &s) const override {
        (void)s;
        return NameQuoting::Brackets;
    }
    // An application lock of the session on the target database (sp_getapplock).
    bool lockTarget(ConnectionSession &s) override;
    void unlockTarget(ConnectionSession &s) override;
    QString targetIdentity(ConnectionSession &s) override;

    // The ODBC driver for a SQL Server host: AKTARIM_ODBC_DRIVER when set, else the FreeTDS
    // library where Debian and others install it, else the driver registered as "FreeTDS".
    static QString defaultDriver();
    // Whether a driver name or library is one for SQL Server.
    static bool isSqlServerDriver(const QString &driver);
    // The connection string for a SQL Server server text with that driver and login.
    static QString connectionStringFor(const QString &server, const QString &driver,
                                       const QString &database, const QString &user,
                                       const QString &password);

protected:
    QString connectionString(const ConnectionSession &s) const override;
    QStringList outsideTransaction() const override;
    void opened(ConnectionSession &s) override;

private:
    ServerText m_server;
    bool m_targetLocked = false;
    std::optional<SqlServerDescription> m_described;
};
