// Connections through ODBC: quoting of every value added to the connection string, checked
// against the test PostgreSQL server through its ODBC driver, the choice of the SQL Server
// driver, and the quoting of names on servers not run here.
#include "AppError.h"
#include "ColumnOrigin.h"
#include "HataMetni.h"
#include "OdbcGunlugu.h"
#include "OdbcServer.h"
#include "PgTestServer.h"
#include "SqlServerDescribe.h"
#include "SqlServerOdbc.h"
#include "VeritabaniBaglantisi.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// Checks how values, driver names and identifiers are quoted for ODBC, partly as plain text and
// partly by real logins to the test PostgreSQL server. The login tests create roles over the test
// server's own connection, then open a VeritabaniBaglantisi with those names and passwords, so a
// badly quoted value shows up as a failed login or the wrong user. createRole notes each role in
// m_roles, and cleanupTestCase drops what it finds there. Tests that need the PostgreSQL server
// skip themselves when it is not available; the others run without it.
class TestOdbcConnection : public QObject {
    Q_OBJECT

    PgTestServer m_server;
    // Role names already in double quotes, ready to be put into a statement. A name may appear
    // more than once, which the IF EXISTS in the cleanup tolerates.
    QStringList m_roles;

    // The installation's connection string for the ODBC driver of PostgreSQL.
    QString odbcServer() const {
        // Holds no user, password or database: those go through setLogin and setCatalogues, so
        // that the connection class has to add and quote them itself.
        return QStringLiteral("odbc:DRIVER={PostgreSQL Unicode};SERVER=%1;PORT=%2;"
                              "Protocol=7.4-0;UseDeclareFetch=1;")
            .arg(m_server.host())
            .arg(m_server.port());
    }
    // Doubles the quote character inside the name and the password, so that the role gets exactly
    // the given text: a password a'b is written as 'a''b'.
    bool createRole(const QString &name, const QString &password) {
        QString quotedName = name;
        quotedName.replace(QLatin1Char('"'), QLatin1String("\"\""));
        QString quotedPassword = password;
        quotedPassword.replace(QLatin1Char('\''), QLatin1String("''"));
        // Noted before the statements run, so the cleanup also covers a role whose creation failed
        // halfway.
        m_roles.append(QLatin1Char('"') + quotedName + QLatin1Char('"'));
        // The DROP lets several data rows create the same name in turn. Name and password go into
        // one arg call, which fills both places in a single pass; with chained calls a "%2" inside
        // the name would be replaced too.
        return m_server.run({QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_roles.last()),
                             QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'")
                                 .arg(m_roles.last(), quotedPassword)});
    }

private slots:
    void initTestCase() {
        OdbcGunlugu::kapat();
        // A server named but out of reach fails the run here, with the driver's text.
        if (m_server.available())
            QVERIFY(m_server.open());
    }
    // Without a server the list is empty, because the tests that create roles skip before they
    // call createRole.
    void cleanupTestCase() {
        for (const QString &role : std::as_const(m_roles))
            m_server.run({QStringLiteral("DROP ROLE IF EXISTS %1").arg(role)});
    }

    void odbcValues_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("freeTds");
        QTest::addColumn<QString>("quoted"); // empty: refused
        // For values that both quotings treat alike: adds one row for each. The name goes through
        // "%s" because addRow takes a printf format.
        const auto both = [](const char *name, const QString &value, const QString &quoted) {
            QTest::addRow("%s", name) << value << false << quoted;
            QTest::addRow("%s, FreeTDS", name) << value << true << quoted;
        };
        both("plain", "sa", "sa");
        both("equals sign", "a=b", "a=b");
        // A closing brace does not call for quoting by itself, so the value stays bare even for
        // FreeTDS.
        both("closing brace alone", "a}b", "a}b");
        both("property separator", "a;DATABASE=b", "{a;DATABASE=b}");
        // Only closing braces are doubled; the opening one is kept single inside the added pair.
        both("opening brace first", "{x", "{{x}");
        both("leading blank", " x", "{ x}");
        both("trailing blank", "x ", "{x }");
        // The semicolon forces the braces, and the closing brace inside them must then be doubled:
        // a;b}c becomes {a;b}}c}. The FreeTDS quoting refuses this combination.
        QTest::newRow("separator and closing brace") << "a;b}c" << false << "{a;b}}c}";
        QTest::newRow("separator and closing brace, FreeTDS") << "a;b}c" << true << "";
        QTest::newRow("braces") << "{x}" << false << "{{x}}}";
        QTest::newRow("braces, FreeTDS") << "{x}" << true << "";
        // Were the brace after x not doubled, it would end the value there and UID=sa would be
        // read as a property of its own.
        QTest::newRow("closing its brace") << "x};UID=sa" << false << "{x}};UID=sa}";
        QTest::newRow("closing its brace, FreeTDS") << "x};UID=sa" << true << "";
    }
    void odbcValues() {
        QFETCH(QString, value);
        QFETCH(bool, freeTds);
        QFETCH(QString, quoted);
        const auto quoting = freeTds ? OdbcServer::Quoting::FreeTds : OdbcServer::Quoting::Standard;
        // An empty expectation can stand for a refusal because no row expects an empty quoted
        // value.
        if (quoted.isEmpty()) {
            const QString error = messageOf([&] { OdbcServer::odbcValue(value, quoting); });
            QVERIFY2(error.contains(QStringLiteral("güvenle iletilemez")), qPrintable(error));
        } else {
            QCOMPARE(OdbcServer::odbcValue(value, quoting), quoted);
        }
    }

    // The environment variable is taken word for word. Without it the result is either the bare
    // name FreeTDS or the path of an existing tdsodbc file.
    void sqlServerDriver() {
        qputenv("AKTARIM_ODBC_DRIVER", "ODBC Driver 18 for SQL Server");
        QCOMPARE(SqlServerOdbc::defaultDriver(), QStringLiteral("ODBC Driver 18 for SQL Server"));
        // Has to go before the second call, which would otherwise return the override again, and
        // must not reach the tests that follow in this process.
        qunsetenv("AKTARIM_ODBC_DRIVER");
        const QString found = SqlServerOdbc::defaultDriver();
        QVERIFY2(found == QLatin1String("FreeTDS") ||
                     (QFileInfo(found).isFile() && found.contains(QLatin1String("tdsodbc"))),
                 qPrintable(found));
    }

    // A password holding the connection string's own characters reaches the server unchanged;
    // a wrong one is refused with the server's text.
    void passwordsReachTheServerIntact_data() {
        QTest::addColumn<QString>("password");
        // Mixes single and doubled closing braces, an opening brace, separators and a UID property
        // at the end, so a value that is cut or left open would change the user or the password.
        QTest::newRow("separator and closing brace") << "p;w}d}}x{=1;UID=postgres";
        QTest::newRow("braces only") << "}}{}";
        QTest::newRow("opening brace first") << "{gizli";
        QTest::newRow("blanks around") << " gizli ";
        QTest::newRow("plain") << "gizli=1";
    }
    void passwordsReachTheServerIntact() {
        if (!m_server.available())
            QSKIP(qPrintable(PgTestServer::skipReason()));
        QFETCH(QString, password);
        const QString role = PgTestServer::uniqueName(QStringLiteral("odbc"));
        QVERIFY(createRole(role, password));
        VeritabaniBaglantisi c;
        c.setServer(odbcServer());
        c.setLogin(role, password);
        c.setCatalogues(m_server.database(), QString());
        c.open();
        QVERIFY(c.isConnected());
        // Asks the server itself who is logged in: a UID taken from inside the password would show
        // here as another user.
        const auto who = c.openQuery(QStringLiteral("SELECT current_user AS u, "
                                                    "current_database() AS d"));
        // The column was named u and is looked up as U: field names are matched without regard to
        // case.
        QCOMPARE(who.fieldByName(QStringLiteral("U")).toString(), role);
        QCOMPARE(who.fieldByName(QStringLiteral("d")).toString(), m_server.database());

        // Shows that the server really compares passwords. If it let everyone in, the successful
        // login above would prove nothing.
        VeritabaniBaglantisi wrong;
        wrong.setServer(odbcServer());
        wrong.setLogin(role, password + QStringLiteral("x"));
        wrong.setCatalogues(m_server.database(), QString());
        const QString error = messageOf([&] { wrong.open(); });
        QVERIFY2(error.contains(
                     QStringLiteral("password authentication failed for user \"%1\"").arg(role)),
                 qPrintable(error));
        QVERIFY(!wrong.isConnected());
    }

    // A user name that tries to add a property stays one value: the server is asked for a user
    // of that whole name (a role of the short name would let the attempt in).
    void userNameCannotAddAProperty_data() {
        QTest::addColumn<QString>("user");
        QTest::newRow("separator") << "odbc_k;DATABASE=postgres";
        // Closes the brace and opens a new one, so that with undoubled braces the string would
        // still balance: {odbc_k};DATABASE={postgres}.
        QTest::newRow("closing its brace") << "odbc_k};DATABASE={postgres";
        QTest::newRow("password after it") << "odbc_k;PWD=gizli";
    }
    void userNameCannotAddAProperty() {
        if (!m_server.available())
            QSKIP(qPrintable(PgTestServer::skipReason()));
        QFETCH(QString, user);
        // A fixed name, since the data rows spell it out; createRole drops and creates it again
        // for each row.
        QVERIFY(createRole(QStringLiteral("odbc_k"), QStringLiteral("gizli")));
        VeritabaniBaglantisi c;
        c.setServer(odbcServer());
        c.setLogin(user, QStringLiteral("gizli"));
        c.setCatalogues(m_server.database(), QString());
        const QString error = messageOf([&] { c.open(); });
        QVERIFY(!c.isConnected());
        // The closing quote right after odbc_k matters: the message for the whole name goes on
        // with ; or } at that point, so only a cut name matches the second text.
        QVERIFY2(error.contains(QLatin1String("password authentication failed for user")) &&
                     !error.contains(QLatin1String("user \"odbc_k\"")),
                 qPrintable(error));
    }

    void statementsAndCounts() {
        if (!m_server.available())
            QSKIP(qPrintable(PgTestServer::skipReason()));
        const QString table = PgTestServer::uniqueName(QStringLiteral("public.odbc_kayit"));
        VeritabaniBaglantisi c;
        c.setServer(odbcServer());
        c.setLogin(m_server.user(), QString());
        c.setCatalogues(m_server.database(), QString());
        c.open();
        // Two statements in one call, separated by a semicolon; the NULL in the third row is read
        // back below.
        c.execute(QStringLiteral("CREATE TABLE %1 (a int, b varchar(20));\n"
                                 "INSERT INTO %1 VALUES (1, 'bir'), (2, 'iki'), (3, NULL)")
                      .arg(table));
        QCOMPARE(c.rowCount(QStringLiteral("SELECT * FROM %1").arg(table)), qint64(3));
        // A count must also work for a query that ends in ORDER BY and a semicolon. Rows 2 and 3
        // have a > 1.
        QCOMPARE(c.rowCount(QStringLiteral("SELECT * FROM %1 WHERE a > 1 ORDER BY b;").arg(table)),
                 qint64(2));
        QVERIFY(c.isEmpty(QStringLiteral("SELECT * FROM %1 WHERE a > 3").arg(table)));
        const auto rows = c.openQuery(QStringLiteral("SELECT a, b FROM %1 ORDER BY a").arg(table));
        QCOMPARE(rows.columns, (QStringList{"a", "b"}));
        QCOMPARE(rows.rows.size(), qsizetype(3));
        // Indexes count from zero: second row, second column. The ORDER BY a above makes the
        // position dependable.
        QCOMPARE(rows.rows.at(1).at(1).toString(), QStringLiteral("iki"));
        QVERIFY(rows.rows.at(2).at(1).isNull());
        const QString error =
            messageOf([&] { c.execute(QStringLiteral("INSERT INTO yok_tablo VALUES (1)")); });
        QVERIFY2(error.contains(QLatin1String("relation \"yok_tablo\" does not exist")),
                 qPrintable(error));

        // The same object opens again with the settings it already has. The three rows are still
        // there afterwards, so they outlived the session that wrote them, and the failed INSERT
        // did not undo them.
        c.close();
        QVERIFY(!c.isConnected());
        c.open();
        QCOMPARE(c.rowCount(QStringLiteral("SELECT * FROM %1").arg(table)), qint64(3));
        c.execute(QStringLiteral("DROP TABLE %1").arg(table));
    }

    // Each message is a fragment of the expected refusal, which concerns the given values
    // themselves, so SUNUCU need not exist.
    void refusedConnectionStrings_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("file data source in a password") << "SUNUCU"
                                                        << "a.dsn"
                                                        << "\".dsn\" geçemez";
        // The SQL Server driver cannot read such a password back: refused, without showing it.
        QTest::newRow("password FreeTDS cannot carry")
            << "SUNUCU"
            << "gizli;x}"
            << "Şifre: Bu değer SQL Server sürücüsüne güvenle iletilemez";
        QTest::newRow("odbc string without driver") << "odbc:DSN=x"
                                                    << ""
                                                    << "DRIVER= ya da SERVER= içermeli";
    }
    void refusedConnectionStrings() {
        QFETCH(QString, server);
        QFETCH(QString, password);
        QFETCH(QString, message);
        VeritabaniBaglantisi c;
        c.setServer(server);
        c.setLogin(QStringLiteral("sa"), password);
        c.setCatalogues(QStringLiteral("HEDEF"), QStringLiteral("KAYNAK"));
        const QString error = messageOf([&] { c.open(); });
        QVERIFY2(error.contains(message), qPrintable(error));
        // The guard is needed because every string contains the empty one, and the last row has an
        // empty password.
        QVERIFY(password.isEmpty() || !error.contains(password));
        QVERIFY(!c.isConnected());
    }

    // Names in the statements the query runner writes back with, and the description it asks
    // SQL Server for: quoting that a name cannot leave (no SQL Server or MySQL here to run them
    // on).
    void quotedTexts_data() {
        // The quoting functions run while the rows are built, so the test itself only compares two
        // strings.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Database, schema, table and column; the column plays no part in the quoted table name.
        const ColumnOrigin table{QStringLiteral("ESKI AHBS"), QStringLiteral("dbo"),
                                 QStringLiteral("HASTA]LAR"), QStringLiteral("ID")};
        // Only the closing bracket is doubled, since the opening one cannot end the name.
        QTest::newRow("bracketed name")
            << quoteName(QStringLiteral("a]b[c"), NameQuoting::Brackets) << "[a]]b[c]";
        QTest::newRow("backticked name")
            << quoteName(QStringLiteral("a`b"), NameQuoting::Backticks) << "`a``b`";
        QTest::newRow("database.schema.table")
            << quotedTable(table, NameQuoting::Brackets) << "[ESKI AHBS].[dbo].[HASTA]]LAR]";
        // With no database given, its part is left out together with its dot.
        QTest::newRow("schema.table, ANSI")
            << quotedTable({{}, QStringLiteral("kaynak"), QStringLiteral("a\"b"), {}},
                           NameQuoting::Ansi)
            << "\"kaynak\".\"a\"\"b\"";
        // The statement travels inside an N'...' literal, so its single quotes are doubled while
        // the brackets stay as they are.
        QTest::newRow("described statement")
            << sqlServerDescribeStatement(QStringLiteral("SELECT 'x' AS [it's]"))
            << "EXEC sp_describe_first_result_set @tsql = N'SELECT ''x'' AS [it''s]', "
               "@params = NULL, @browse_information_mode = 1";
    }
    void quotedTexts() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // No SQL Server here: a refused port still shows that the driver is found and that its own
    // text comes back.
    void sqlServerUnreachable() {
        VeritabaniBaglantisi c;
        // SQL Server's form of host and port, with a comma: port 1 on this computer, where nothing
        // is expected to listen.
        c.setServer(QStringLiteral("127.0.0.1,1"));
        c.setLogin(QStringLiteral("sa"), QStringLiteral("x"));
        c.setCatalogues(QStringLiteral("HEDEF"), QStringLiteral("KAYNAK"));
        const QString error = messageOf([&] { c.open(); });
        QVERIFY2(!error.isEmpty(), "opened a connection to a closed port");
        // "Can't open lib" is what the driver manager reports when it cannot load the driver; such
        // an error would mean that the driver was never reached.
        QVERIFY2(!error.contains(QLatin1String("Can't open lib")) &&
                     !error.contains(QLatin1String("not found")),
                 qPrintable(error));
        QVERIFY(!c.isConnected());
    }
};

// Creates a QCoreApplication only, so the tests run without a display.
QTEST_GUILESS_MAIN(TestOdbcConnection)
#include "tst_odbcconnection.moc"
