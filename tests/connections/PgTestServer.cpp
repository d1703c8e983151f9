/*
 * Takes the server's address and role from the environment and registers a connection without
 * opening it. The first open() or run() connects, so an unreachable server shows up there as a
 * test failure. With a variable unset or the address invalid, nothing is registered and
 * available() stays false, which callers check first.
 */
#include "PgTestServer.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>

PgTestServer::PgTestServer() {
    m_address = qEnvironmentVariable("AKTARIM_TEST_PG");
    m_user = qEnvironmentVariable("AKTARIM_TEST_PG_USER");
    const QUrl url(m_address);
    if (m_address.isEmpty() || m_user.isEmpty() || !url.isValid())
        return;
    m_host = url.host();
    // An address without a port gets 5432. Below, mid(1) drops the leading slash: the path /deneme
    // names the database deneme.
    m_port = url.port(5432);
    m_database = url.path().mid(1);
    m_connectionName = uniqueName(QStringLiteral("yonetim"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    db.setHostName(m_host);
    db.setPort(m_port);
    db.setDatabaseName(m_database);
    db.setUserName(m_user);
    m_available = true;
}

PgTestServer::~PgTestServer() {
    if (m_connectionName.isEmpty())
        return;
    // The false argument keeps Qt from opening the connection just to close it.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString PgTestServer::skipReason() {
    return QStringLiteral("AKTARIM_TEST_PG and AKTARIM_TEST_PG_USER are not set: run the tests "
                          "with scripts/test, which starts a PostgreSQL server for them");
}

bool PgTestServer::open() {
    // database() opens a registered connection that is still closed, so this line is what
    // connects.
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName);
    if (db.isOpen())
        return true;
    // The variables are set, so the run meant to have a server: not reaching it is a failure.
    const QString reason = QStringLiteral("PostgreSQL test server %1 (user %2) unreachable: %3")
                               .arg(m_address, m_user, db.lastError().text());
    QTest::qFail(qPrintable(reason), __FILE__, __LINE__);
    return false;
}

bool PgTestServer::run(const QStringList &statements) {
    if (!open())
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName);
    // Silences the server's notices, such as those of a cascading drop, for the rest of the
    // session.
    QStringList all{QStringLiteral("SET client_min_messages TO warning")};
    all += statements;
    for (const QString &sql : std::as_const(all)) {
        QSqlQuery query(db);
        // Stops at the first error; earlier statements stay in effect unless the caller's list
        // opened a transaction.
        if (!query.exec(sql)) {
            QTest::qFail(qPrintable(sql + QStringLiteral(": ") + query.lastError().text()),
                         __FILE__, __LINE__);
            return false;
        }
    }
    return true;
}

// The counter is shared by all prefixes: in process 4711 the first call with Iptal gives
// iptal_4711_1, the next with Kilit kilit_4711_2. Lower case matches how PostgreSQL folds unquoted
// names.
QString PgTestServer::uniqueName(const QString &prefix) {
    static int counter = 0;
    return QStringLiteral("%1_%2_%3")
        .arg(prefix.toLower())
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}
