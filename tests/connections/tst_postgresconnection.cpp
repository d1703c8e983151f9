// Connections to PostgreSQL, where every catalogue is a schema: search path order, statements
// across schemas, the server's error texts, logins and refused names.
#include "AppError.h"
#include "HataMetni.h"
#include "PgTestServer.h"
#include "VeritabaniBaglantisi.h"

#include <QScopeGuard>
#include <QtTest>

#include <functional>

class TestPostgresConnection : public QObject {
    Q_OBJECT

    PgTestServer m_server;
    QString m_hedef, m_kaynak;

    void connect(VeritabaniBaglantisi &c, const QString &own, const QString &other) {
        c.setServer(m_server.address());
        c.setLogin(m_server.user(), QString());
        c.setCatalogues(own, other);
        c.open();
    }

private slots:
    void initTestCase() {
        if (!m_server.available())
            QSKIP(qPrintable(PgTestServer::skipReason()));
        m_hedef = PgTestServer::uniqueName(QStringLiteral("hedef"));
        m_kaynak = PgTestServer::uniqueName(QStringLiteral("kaynak"));
        QStringList setup;
        for (const QString &schema : {m_hedef, m_kaynak})
            setup << QStringLiteral("CREATE SCHEMA %1").arg(schema)
                  << QStringLiteral("CREATE TABLE %1.t (ad text)").arg(schema)
                  << QStringLiteral("INSERT INTO %1.t VALUES ('%1')").arg(schema)
                  << QStringLiteral("CREATE TABLE %1.kayit (a int, b text)").arg(schema);
        QVERIFY(m_server.run(setup));
    }
    void cleanupTestCase() {
        if (m_server.available())
            m_server.run(
                {QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE").arg(m_hedef, m_kaynak)});
    }
    void init() {
        QVERIFY(
            m_server.run({QStringLiteral("TRUNCATE %1.kayit, %2.kayit").arg(m_hedef, m_kaynak)}));
    }

    void searchPathOrder_data() {
        QTest::addColumn<bool>("targetSide");
        QTest::newRow("target connection") << true;
        QTest::newRow("source connection") << false;
    }
    void searchPathOrder() {
        QFETCH(bool, targetSide);
        const QString own = targetSide ? m_hedef : m_kaynak;
        const QString other = targetSide ? m_kaynak : m_hedef;
        VeritabaniBaglantisi c;
        // Statements write catalogue names in any case; the schemas are folded to lower case.
        connect(c, own.toUpper(), other);
        QCOMPARE(c.fieldByName(QStringLiteral("SELECT ad FROM t"), QStringLiteral("AD")).toString(),
                 own);
        QCOMPARE(c.fieldByName(QStringLiteral("SELECT current_schemas(false)::text AS s"),
                               QStringLiteral("s"))
                     .toString(),
                 QStringLiteral("{%1,%2}").arg(own, other));
        // A new table without a schema lands in the own catalogue.
        c.execute(QStringLiteral("CREATE TABLE yeni (n int); DROP TABLE %1.yeni").arg(own));
    }

    void crossSchemaInsertSelect() {
        VeritabaniBaglantisi kaynak, hedef;
        connect(kaynak, m_kaynak, m_hedef);
        connect(hedef, m_hedef, m_kaynak);
        kaynak.execute(
            QStringLiteral("INSERT INTO kayit VALUES (1, 'bir'), (2, 'iki'), (3, NULL)"));
        kaynak.execute(QStringLiteral("INSERT INTO %1.kayit (a, b)\nSELECT a, b FROM %2.kayit "
                                      "WHERE a > 1")
                           .arg(m_hedef.toUpper(), m_kaynak.toUpper()));
        const auto rows = hedef.openQuery(QStringLiteral("SELECT a, b FROM kayit ORDER BY a"));
        QCOMPARE(rows.columns, (QStringList{"a", "b"}));
        QCOMPARE(rows.rows.size(), qsizetype(2));
        QCOMPARE(rows.rows.at(0).at(1).toString(), QStringLiteral("iki"));
        QVERIFY(rows.rows.at(1).at(1).isNull());
        QCOMPARE(hedef.rowCount(QStringLiteral("SELECT * FROM kayit")), qint64(2));
        QCOMPARE(hedef.rowCount(QStringLiteral("SELECT * FROM kayit ORDER BY b;")), qint64(2));
        QVERIFY(hedef.isEmpty(QStringLiteral("SELECT * FROM kayit WHERE a = 1")));
        QCOMPARE(kaynak.rowCount(QStringLiteral("SELECT a FROM kayit -- hepsi")), qint64(3));
    }

    // The batch's statements run in one piece; an error anywhere in it carries the server's text.
    void serverErrors_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing table") << "INSERT INTO yok VALUES (1)"
                                       << "relation \"yok\" does not exist";
        QTest::newRow("error in a later statement")
            << "INSERT INTO kayit VALUES (1, 'x'); SELECT 1/0"
            << "division by zero";
        QTest::newRow("syntax") << "SELEC 1"
                                << "syntax error at or near \"SELEC\"";
    }
    void serverErrors() {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        VeritabaniBaglantisi c;
        connect(c, m_hedef, m_kaynak);
        const QString error = messageOf([&] { c.execute(sql); });
        QVERIFY2(error.contains(text), qPrintable(error));
        QVERIFY(c.isEmpty(QStringLiteral("SELECT * FROM kayit")));
        QVERIFY(messageOf([&] { c.openQuery(sql); }).contains(text));
        QVERIFY(c.isConnected());
    }

    // A name that statements must quote (a hyphen, a blank, a leading digit, or anything the
    // options of a connection treat specially) stands for the schema of exactly that name, first on
    // the search path, and stays one name: it adds no schema and no setting.
    void quotedNames_data() {
        QTest::addColumn<QString>("name");
        const QString u = PgTestServer::uniqueName(QStringLiteral("k"));
        QTest::newRow("hyphen") << QStringLiteral("ESKI-AHBS-") + u;
        QTest::newRow("blank") << QStringLiteral("2024 DATA ") + u;
        QTest::newRow("leading digit") << QStringLiteral("1AHBS") + u;
        QTest::newRow("looks like a second schema and a setting")
            << u + QStringLiteral(",public -cwork_mem=1");
        QTest::newRow("backslash before a blank") << u + QStringLiteral("\\ x");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien ") + u;
        QTest::newRow("double quotes") << QStringLiteral("say \"hi\" ") + u;
        QTest::newRow("Turkish capitals") << QStringLiteral("ŞUBE-İ ") + u;
    }
    void quotedNames() {
        QFETCH(QString, name);
        const QString quoted = QLatin1Char('"') +
                               QString(name).replace(u'"', QLatin1String("\"\"")) +
                               QLatin1Char('"');
        QVERIFY(m_server.run({QStringLiteral("CREATE SCHEMA %1").arg(quoted),
                              QStringLiteral("CREATE TABLE %1.t (ad text)").arg(quoted),
                              QStringLiteral("INSERT INTO %1.t VALUES ('kendi')").arg(quoted)}));
        const auto drop = qScopeGuard(
            [&] { m_server.run({QStringLiteral("DROP SCHEMA %1 CASCADE").arg(quoted)}); });
        VeritabaniBaglantisi c;
        const QString error = messageOf([&] { connect(c, name, m_kaynak); });
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const auto value = [&](const QString &sql) {
            return c.fieldByName(sql, QStringLiteral("v")).toString();
        };
        QCOMPARE(value(QStringLiteral("SELECT ad AS v FROM t")), QStringLiteral("kendi"));
        QCOMPARE(value(QStringLiteral("SELECT ad AS v FROM %1.t").arg(quoted)),
                 QStringLiteral("kendi"));
        QCOMPARE(value(QStringLiteral("SELECT (current_schemas(false))[1] AS v")), name);
        QCOMPARE(value(QStringLiteral("SELECT (current_schemas(false))[2] AS v")), m_kaynak);
        QCOMPARE(value(QStringLiteral("SELECT cardinality(current_schemas(false))::text AS v")),
                 QStringLiteral("2"));
        QCOMPARE(value(QStringLiteral("SELECT source AS v FROM pg_settings WHERE name = "
                                      "'work_mem'")),
                 QStringLiteral("default"));
    }

    void refusedOpen_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("message");
        const QString invalidName = QStringLiteral("Veritabanı (katalog) adı geçersiz");
        QTest::newRow("missing schema") << ""
                                        << ""
                                        << ""
                                        << "yok_boyle_sema"
                                        << "Veritabanı (katalog) bulunamadı: yok_boyle_sema";
        QTest::newRow("a name the server would read as another") << ""
                                                                 << ""
                                                                 << ""
                                                                 << "x;y" << invalidName;
        QTest::newRow("control character") << ""
                                           << ""
                                           << ""
                                           << "x\ny" << invalidName;
        QTest::newRow("missing schema of a quoted name")
            << ""
            << ""
            << ""
            << "Yok \"Boyle\" Sema"
            << "Veritabanı (katalog) bulunamadı: Yok \"Boyle\" Sema";
        QTest::newRow("empty name") << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "Veritabanı (katalog) adı boş.";
        QTest::newRow("password in address") << "postgresql://u:gizli@127.0.0.1/x"
                                             << ""
                                             << ""
                                             << "hedef"
                                             << "PostgreSQL adresine şifre yazılamaz";
        QTest::newRow("no database") << "postgresql://127.0.0.1"
                                     << ""
                                     << ""
                                     << "hedef"
                                     << "PostgreSQL adresi geçersiz";
        QTest::newRow("unknown role") << ""
                                      << "yok_boyle_rol"
                                      << "x"
                                      << "hedef"
                                      << "password authentication failed for user "
                                         "\"yok_boyle_rol\"";
    }
    void refusedOpen() {
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, own);
        QFETCH(QString, message);
        VeritabaniBaglantisi c;
        c.setServer(server.isEmpty() ? m_server.address() : server);
        c.setLogin(user.isEmpty() ? m_server.user() : user, password);
        c.setCatalogues(own == QLatin1String("hedef") ? m_hedef : own, QString());
        const QString error = messageOf([&] { c.open(); });
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY(!c.isConnected());
    }

    // A role that needs its password: the right one opens, a wrong one brings the server's text.
    void passwordLogin_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right") << "Doğru şifre 'x' \\ \"y\"" << true;
        QTest::newRow("wrong") << "yanlış" << false;
        QTest::newRow("empty") << "" << false;
    }
    void passwordLogin() {
        QFETCH(QString, password);
        QFETCH(bool, opens);
        const QString role = PgTestServer::uniqueName(QStringLiteral("rol"));
        QVERIFY(m_server.run({QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'Doğru şifre ''x'' "
                                             "\\ \"y\"'")
                                  .arg(role)}));
        VeritabaniBaglantisi c;
        c.setServer(m_server.address());
        c.setLogin(role, password);
        c.setCatalogues(m_hedef, QString());
        const QString error = messageOf([&] { c.open(); });
        QCOMPARE(c.isConnected(), opens);
        if (opens) {
            QCOMPARE(c.fieldByName(QStringLiteral("SELECT current_user AS u"), QStringLiteral("u"))
                         .toString(),
                     role);
        } else {
            QVERIFY2(
                error.contains(
                    QStringLiteral("password authentication failed for user \"%1\"").arg(role)) ||
                    error.contains(QLatin1String("no password supplied")),
                qPrintable(error));
        }
        c.close();
        QVERIFY(m_server.run({QStringLiteral("DROP ROLE %1").arg(role)}));
    }

    void reconnectAfterClose() {
        VeritabaniBaglantisi c;
        connect(c, m_hedef, m_kaynak);
        c.execute(QStringLiteral("INSERT INTO kayit VALUES (5, 'beş')"));
        c.close();
        QVERIFY(!c.isConnected());
        c.close();
        QVERIFY(messageOf([&] {
                    c.rowCount(QStringLiteral("SELECT 1"));
                }).contains(QStringLiteral("açık değil")));
        // Settings changed while closed are taken at the next open.
        c.setCatalogues(m_kaynak, m_hedef);
        c.open();
        QCOMPARE(c.fieldByName(QStringLiteral("SELECT ad FROM t"), QStringLiteral("ad")).toString(),
                 m_kaynak);
        QCOMPARE(c.rowCount(QStringLiteral("SELECT * FROM %1.kayit").arg(m_hedef)), qint64(1));
    }
};

QTEST_GUILESS_MAIN(TestPostgresConnection)
#include "tst_postgresconnection.moc"
