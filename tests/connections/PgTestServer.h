#pragma once
// The PostgreSQL server of the test run (scripts/test starts it and sets AKTARIM_TEST_PG, the
// address, and AKTARIM_TEST_PG_USER, a role that logs in from the loopback address without a
// password). Gives the address's parts, an administration connection and names that no other
// test program running at the same time uses.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class PgTestServer {
public:
    PgTestServer();
    ~PgTestServer();
    PgTestServer(const PgTestServer &) = delete;
    PgTestServer &operator=(const PgTestServer &) = delete;

    // False when the variables are unset; the reason says which.
    bool available() const { return m_available; }
    static QString skipReason();

    QString address() const { return m_address; } // postgresql://host:port/database
    QString host() const { return m_host; }
    int port() const { return m_port; }
    QString database() const { return m_database; }
    QString user() const { return m_user; }

    // Opens the connection run() uses; when the server cannot be reached, fails the calling test
    // with the driver's text and returns false.
    bool open();
    // Runs statements as the test role. On an error, the server unreachable included, fails the
    // calling test with the server's text and returns false.
    bool run(const QStringList &statements);
    // A lower-case name unique to this process: prefix, process id and a counter.
    static QString uniqueName(const QString &prefix);

private:
    bool m_available = false;
    QString m_address, m_host, m_database, m_user;
    int m_port = 5432;
    QString m_connectionName;
};
