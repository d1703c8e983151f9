// The server text of a connection: which kind of server each form names, the SQL Server host,
// instance and port taken apart, and the ODBC connection string built from them for FreeTDS and
// for another driver. Also the seam itself: nothing outside the connection layer asks which kind
// of server a connection reaches.
#include "AppError.h"
#include "HataMetni.h"
#include "ServerText.h"
#include "SqlServerOdbc.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

Q_DECLARE_METATYPE(ServerText::Form)

class TestServerText : public QObject {
    Q_OBJECT

private slots:
    void forms_data() {
        using F = ServerText::Form;
        QTest::addColumn<QString>("server");
        QTest::addColumn<F>("form");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("instance");
        QTest::addColumn<int>("port");
        QTest::newRow("absolute folder") << "/var/lib/aktarim" << F::SqliteFolder << ""
                                         << "" << 0;
        QTest::newRow("relative folder") << "./demo" << F::SqliteFolder << ""
                                         << "" << 0;
        QTest::newRow("parent folder") << "../demo" << F::SqliteFolder << ""
                                       << "" << 0;
        QTest::newRow("sqlite prefix") << "sqlite:demo" << F::SqliteFolder << ""
                                       << "" << 0;
        QTest::newRow("blanks and line break around") << "  /data\n"
                                                      << F::SqliteFolder << ""
                                                      << "" << 0;
        QTest::newRow("windows drive") << "C:\\veri" << F::SqliteFolder << ""
                                       << "" << 0;
        QTest::newRow("windows drive, slash") << "d:/veri" << F::SqliteFolder << ""
                                              << "" << 0;
        QTest::newRow("windows share") << "\\\\sunucu\\veri" << F::SqliteFolder << ""
                                       << "" << 0;
        QTest::newRow("postgresql") << "postgresql://db:5432/aktarim" << F::PostgreSql << ""
                                    << "" << 0;
        QTest::newRow("odbc string") << "odbc:DRIVER={X};SERVER=h" << F::Odbc << ""
                                     << "" << 0;
        QTest::newRow("host") << "SUNUCU01" << F::SqlServer << "SUNUCU01"
                              << "" << 0;
        QTest::newRow("dotted host name") << ".sunucu" << F::SqlServer << ".sunucu"
                                          << "" << 0;
        QTest::newRow("host,port") << "10.0.0.5,1433" << F::SqlServer << "10.0.0.5"
                                   << "" << 1433;
        QTest::newRow("host, port with blanks") << "sql01 , 14330" << F::SqlServer << "sql01"
                                                << "" << 14330;
        QTest::newRow("host:port") << "sql01:1444" << F::SqlServer << "sql01"
                                   << "" << 1444;
        QTest::newRow("one-letter host:port") << "c:1433" << F::SqlServer << "c"
                                              << "" << 1433;
        QTest::newRow("[v6]:port") << "[fe80::1]:1433" << F::SqlServer << "fe80::1"
                                   << "" << 1433;
        QTest::newRow("[v6],port") << "[::1],1500" << F::SqlServer << "::1"
                                   << "" << 1500;
        QTest::newRow("[v6]") << "[::1]" << F::SqlServer << "::1"
                              << "" << 0;
        QTest::newRow("bare v6") << "fe80::2" << F::SqlServer << "fe80::2"
                                 << "" << 0;
        QTest::newRow("instance") << "SUNUCU01\\SQLEXPRESS" << F::SqlServer << "SUNUCU01"
                                  << "SQLEXPRESS" << 0;
        QTest::newRow("instance and port: the port finds it")
            << "SUNUCU01\\SQLEXPRESS,1433" << F::SqlServer << "SUNUCU01"
            << "" << 1433;
    }
    void forms() {
        QFETCH(QString, server);
        QFETCH(ServerText::Form, form);
        QFETCH(QString, host);
        QFETCH(QString, instance);
        QFETCH(int, port);
        const ServerText s = ServerText::parse(server);
        QCOMPARE(s.form, form);
        QCOMPARE(s.host, host);
        QCOMPARE(s.instance, instance);
        QCOMPARE(s.port, port);
    }

    void refused_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "  "
                               << "Bağlantı yolu (sunucu) boş.";
        QTest::newRow("port not a number") << "sql01,abc"
                                           << "port 1 ile 65535";
        QTest::newRow("port zero") << "sql01,0"
                                   << "port 1 ile 65535";
        QTest::newRow("port too large") << "sql01:70000"
                                        << "port 1 ile 65535";
        QTest::newRow("no host") << ",1433"
                                 << "sunucu adı yok";
        QTest::newRow("unclosed bracket") << "[::1:1433"
                                          << "\"]\" eksik";
    }
    void refused() {
        QFETCH(QString, server);
        QFETCH(QString, text);
        const QString error = messageOf([&] { ServerText::parse(server); });
        QVERIFY2(error.contains(text), qPrintable(error));
    }

    // The connection string of each README form: FreeTDS takes host and port apart, another
    // driver "host,port"; values that need it are braced, login and database appended.
    void connectionStrings_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("expected");
        const QString tds = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so");
        const QString ms = QStringLiteral("ODBC Driver 18 for SQL Server");
        const QString login = QStringLiteral(";DATABASE=NORVALE;UID=norvale;PWD=gizli;");
        QTest::newRow("host, FreeTDS")
            << "sql01" << tds << "DRIVER={" + tds + "};SERVER=sql01" + login;
        QTest::newRow("host,port, FreeTDS")
            << "sql01,1433" << tds << "DRIVER={" + tds + "};SERVER=sql01;PORT=1433" + login;
        QTest::newRow("host:port, FreeTDS")
            << "10.1.2.3:14330" << tds << "DRIVER={" + tds + "};SERVER=10.1.2.3;PORT=14330" + login;
        QTest::newRow("[v6]:port, FreeTDS")
            << "[fe80::1]:1433" << tds << "DRIVER={" + tds + "};SERVER=fe80::1;PORT=1433" + login;
        QTest::newRow("instance, FreeTDS")
            << "sql01\\SQLEXPRESS" << tds
            << "DRIVER={" + tds + "};SERVER=sql01\\SQLEXPRESS" + login;
        QTest::newRow("host,port, other driver")
            << "sql01,1433" << ms << "DRIVER={" + ms + "};SERVER=sql01,1433" + login;
        QTest::newRow("[v6]:port, other driver")
            << "[fe80::1]:1433" << ms << "DRIVER={" + ms + "};SERVER=[fe80::1],1433" + login;
        QTest::newRow("instance, other driver")
            << "sql01\\SQLEXPRESS" << ms << "DRIVER={" + ms + "};SERVER=sql01\\SQLEXPRESS" + login;
    }
    void connectionStrings() {
        QFETCH(QString, server);
        QFETCH(QString, driver);
        QFETCH(QString, expected);
        QCOMPARE(SqlServerOdbc::connectionStringFor(server, driver, QStringLiteral("NORVALE"),
                                                    QStringLiteral("norvale"),
                                                    QStringLiteral("gizli")),
                 expected);
    }

    // A value that would add a property stays inside its own; FreeTDS cannot carry every value.
    void connectionStringValues() {
        const QString tds = QStringLiteral("libtdsodbc.so");
        QCOMPARE(SqlServerOdbc::connectionStringFor(
                     QStringLiteral("sql01"), tds, QStringLiteral("NORVALE"),
                     QStringLiteral("a;PORT=1"), QStringLiteral("p")),
                 QStringLiteral("DRIVER={libtdsodbc.so};SERVER=sql01;DATABASE=NORVALE;"
                                "UID={a;PORT=1};PWD=p;"));
        const QString error = messageOf([&] {
            SqlServerOdbc::connectionStringFor(QStringLiteral("sql01"), tds,
                                               QStringLiteral("NORVALE"), QStringLiteral("u"),
                                               QStringLiteral("a};b"));
        });
        QVERIFY2(error.startsWith(QStringLiteral("Şifre: ")), qPrintable(error));
        QVERIFY(!error.contains(QLatin1String("a};b")));
    }

    // Only the connection layer knows which kind of server a connection reaches: no other source
    // file asks a database for its driver's name or reaches the kinds.
    void noKindOutsideTheConnectionLayer() {
        const QString root = qEnvironmentVariable("AKTARIM_SOURCE_DIR");
        if (root.isEmpty())
            QSKIP("AKTARIM_SOURCE_DIR is not set (run through CTest)");
        static const QRegularExpression kind(QStringLiteral(
            "driverName\\s*\\(|\\b(ServerKind|ServerText|SqliteServer|PostgresServer|OdbcServer|"
            "SqlServerOdbc)\\b"));
        QStringList found;
        for (const char *folder : {"src", "bench", "tools"}) {
            QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder),
                            {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (path.contains(QLatin1String("/src/db/")) ||
                    path.contains(QLatin1String("/src/service/Central")))
                    continue;
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                if (QString::fromUtf8(file.readAll()).contains(kind))
                    found.append(path.mid(root.size() + 1));
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char(' '))));
    }
};

QTEST_GUILESS_MAIN(TestServerText)
#include "tst_servertext.moc"
