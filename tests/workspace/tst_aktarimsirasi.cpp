// The largest transfer order number read on the target connection: the folder server reaching the
// central catalogue it attaches, PostgreSQL reaching the central schema of the same database, a
// target that reaches neither (the loaded list's largest number stands in), a firm without groups
// and the query's own errors. Real SQLite files and the test run's PostgreSQL server.
#include "AktarimSirasi.h"
#include "AppError.h"
#include "MemTable.h"
#include "PgTestServer.h"
#include "SqliteCalistir.h"
#include "VeritabaniBaglantisi.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Groups of firm 12 up to order number 12 and of firm 3 up to 40.
const QStringList merkezGruplari{
    QStringLiteral("CREATE TABLE AKTARIM_GRUPLARI (ID INTEGER PRIMARY KEY, FIRMA_ID INTEGER, "
                   "AKTARIM_SIRA INTEGER)"),
    QStringLiteral(
        "INSERT INTO AKTARIM_GRUPLARI (FIRMA_ID, AKTARIM_SIRA) VALUES (12, 1), (12, 12), "
        "(12, 5), (3, 40)")};
const QStringList bosMerkez{
    QStringLiteral("CREATE TABLE AKTARIM_GRUPLARI (ID INTEGER PRIMARY KEY, FIRMA_ID INTEGER, "
                   "AKTARIM_SIRA INTEGER)"),
    QStringLiteral("INSERT INTO AKTARIM_GRUPLARI (FIRMA_ID, AKTARIM_SIRA) VALUES (3, 40)")};
} // namespace

// Qt Test calls each slot once per row of the matching _data slot. Each run builds its own tables,
// files or database, so no row depends on an earlier one.
class TestAktarimSirasi : public QObject {
    Q_OBJECT
private slots:
    void siraSorgusu_data() {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("sorgu");
        QTest::newRow("firma")
            << "12"
            << "select max(AKTARIM_SIRA) AS SIRA_NO from AKTARIM_GRUPLARI WHERE FIRMA_ID=12";
        // The firm is appended as plain text, so an empty one leaves the statement ending at "=".
        // sorguHatalari runs this same case and expects the driver to refuse it.
        QTest::newRow("firma seçilmemiş")
            << ""
            << "select max(AKTARIM_SIRA) AS SIRA_NO from AKTARIM_GRUPLARI WHERE FIRMA_ID=";
    }
    void siraSorgusu() {
        QFETCH(QString, firma);
        QFETCH(QString, sorgu);
        QCOMPARE(AktarimSirasi::SiraSorgusu(firma), sorgu);
    }

    void listedekiEnBuyuk_data() {
        QTest::addColumn<QStringList>("siralar");
        // The expected values carry LL because the type streamed into a row must match the
        // column's type, here qint64; a plain int literal would be rejected at run time.
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("sıralı") << QStringList{"1", "2", "3"} << 3LL;
        // Separates numeric from text order: compared as text "30" would win, compared as numbers
        // 200 does.
        QTest::newRow("karışık") << QStringList{"10", "200", "30"} << 200LL;
        // A row saved in the window carries no number of its own.
        QTest::newRow("boş ve sayı olmayan") << QStringList{"", "7", "abc", " 9 "} << 9LL;
        QTest::newRow("liste boş") << QStringList{} << 0LL;
    }
    void listedekiEnBuyuk() {
        QFETCH(QStringList, siralar);
        QFETCH(qint64, beklenen);
        MemTable gruplar(QStringLiteral("mdSqlList"));
        gruplar.addTextField(QStringLiteral("ID"), 20);
        gruplar.addTextField(QStringLiteral("AKTARIM_SIRA"), 20);
        gruplar.open();
        // AKTARIM_SIRA is a text field, so "abc" and " 9 " reach the function as written. For {"",
        // "7", "abc", " 9 "} the empty and non-numeric rows are passed over, 9 is read despite its
        // spaces, and 9 beats 7.
        for (const QString &sira : siralar) {
            gruplar.append();
            gruplar.setValue(QStringLiteral("AKTARIM_SIRA"), sira);
            gruplar.post();
        }
        QCOMPARE(AktarimSirasi::ListedekiEnBuyuk(gruplar), beklenen);
        // A table never loaded.
        MemTable kapali(QStringLiteral("mdSqlList"));
        // The table is deliberately not opened: the function has to give 0 for it just as for an
        // open table without rows.
        kapali.addTextField(QStringLiteral("AKTARIM_SIRA"), 20);
        QCOMPARE(AktarimSirasi::ListedekiEnBuyuk(kapali), 0LL);
    }

    void klasorSunucusu_data() {
        QTest::addColumn<QStringList>("merkez"); // AKTARIM.db of the folder; none when empty
        QTest::addColumn<QStringList>("hedef");  // HEDEF.db
        QTest::addColumn<QString>("firma");
        // The value tells which path was taken: 7 is the fallback passed in by klasorSunucusu, 0
        // means the query ran but matched no group, and other numbers were read from a table.
        QTest::addColumn<qint64>("beklenen");
        // The target holds only an unrelated table, so AKTARIM_GRUPLARI can be found only in the
        // attached central file.
        const QStringList bosHedef{QStringLiteral("CREATE TABLE HASTA (ID INTEGER)")};
        // Firm 12 has the numbers 1, 12 and 5, so 12 is the largest. Losing the firm filter would
        // give 40, which belongs to firm 3.
        QTest::newRow("merkez katalog klasörde") << merkezGruplari << bosHedef << "12" << 12LL;
        QTest::newRow("başka firma") << merkezGruplari << bosHedef << "3" << 40LL;
        QTest::newRow("firmanın grubu yok") << bosMerkez << bosHedef << "12" << 0LL;
        // The loaded list's largest number (7) stands in.
        QTest::newRow("merkez katalog klasörde değil") << QStringList{} << bosHedef << "12" << 7LL;
        // The central file exists but lacks the table. That counts as a target that does not reach
        // the groups, so the result is 7 and no error.
        QTest::newRow("merkezde tablo yok")
            << QStringList{QStringLiteral("CREATE TABLE BASKA (A INTEGER)")} << bosHedef << "12"
            << 7LL;
        // A bare name resolves in the own catalogue first.
        QTest::newRow("hedefin kendi tablosu")
            << merkezGruplari
            << QStringList{QStringLiteral("CREATE TABLE aktarim_gruplari (FIRMA_ID INTEGER, "
                                          "AKTARIM_SIRA INTEGER)"),
                           QStringLiteral("INSERT INTO aktarim_gruplari VALUES (12, 99)")}
            << "12" << 99LL;
    }
    void klasorSunucusu() {
        QFETCH(QStringList, merkez);
        QFETCH(QStringList, hedef);
        QFETCH(QString, firma);
        QFETCH(qint64, beklenen);
        // Declared before the connection, so it is destroyed after it: the folder is removed once
        // the connection object is gone.
        QTemporaryDir klasor;
        sqliteCalistir(klasor.filePath(QStringLiteral("HEDEF.db")), hedef);
        // An empty list must leave no AKTARIM.db behind at all, because a file without the table
        // is a different case with its own row.
        if (!merkez.isEmpty())
            sqliteCalistir(klasor.filePath(QStringLiteral("AKTARIM.db")), merkez);
        VeritabaniBaglantisi baglanti;
        baglanti.setServer(klasor.path());
        baglanti.setCatalogues(QStringLiteral("HEDEF"), QString());
        baglanti.open();
        QCOMPARE(AktarimSirasi::SonAktarimSirasiAl(baglanti, firma, 7), beklenen);
    }

    void baglantiYok() {
        VeritabaniBaglantisi baglanti;
        // Without an open connection HedeftenAl gives no value at all, not 0. That difference lets
        // SonAktarimSirasiAl fall back to the 5 below.
        QCOMPARE(AktarimSirasi::HedeftenAl(baglanti, QStringLiteral("12")), std::nullopt);
        QCOMPARE(AktarimSirasi::SonAktarimSirasiAl(baglanti, QStringLiteral("12"), 5), 5LL);
    }

    // The query's own errors reach the caller: no firm, or an order number that is no number.
    void sorguHatalari_data() {
        QTest::addColumn<QStringList>("merkez");
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("hata");
        // The empty firm yields a statement that stops after "FIRMA_ID=", and SQLite itself
        // reports it as incomplete.
        QTest::newRow("firma seçilmemiş") << merkezGruplari << ""
                                          << "incomplete input";
        // The column is TEXT, so max() succeeds and returns 'on iki'; the failure comes later,
        // when that text is turned into a number.
        QTest::newRow("sayı olmayan sıra")
            << QStringList{QStringLiteral("CREATE TABLE AKTARIM_GRUPLARI (FIRMA_ID INTEGER, "
                                          "AKTARIM_SIRA TEXT)"),
                           QStringLiteral("INSERT INTO AKTARIM_GRUPLARI VALUES (12, 'on iki')")}
            << "12"
            << "'on iki' is not a valid integer value";
    }
    void sorguHatalari() {
        QFETCH(QStringList, merkez);
        QFETCH(QString, firma);
        QFETCH(QString, hata);
        QTemporaryDir klasor;
        // Setting user_version writes the database header, which gives a real HEDEF.db without any
        // table.
        sqliteCalistir(klasor.filePath(QStringLiteral("HEDEF.db")),
                       {QStringLiteral("PRAGMA user_version=1")});
        sqliteCalistir(klasor.filePath(QStringLiteral("AKTARIM.db")), merkez);
        VeritabaniBaglantisi baglanti;
        baglanti.setServer(klasor.path());
        baglanti.setCatalogues(QStringLiteral("HEDEF"), QString());
        baglanti.open();
        try {
            AktarimSirasi::SonAktarimSirasiAl(baglanti, firma, 7);
            QFAIL("hata bekleniyordu");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(hata), qPrintable(e.message()));
        }
    }

    // PostgreSQL: a database of the test's own, whose central schema "aktarim" is on every
    // connection's search path after the catalogues.
    void postgresql_data() {
        QTest::addColumn<QStringList>(
            "merkez"); // statements in the central schema; none: no schema
        QTest::addColumn<qint64>("beklenen");
        // PostgreSQL folds unquoted names to lower case, so this creates aktarim_gruplari and an
        // unquoted upper-case query still finds it.
        const QString tablo = QStringLiteral(
            "CREATE TABLE aktarim.AKTARIM_GRUPLARI (ID serial PRIMARY KEY, FIRMA_ID integer, "
            "AKTARIM_SIRA integer)");
        QTest::newRow("merkez şema aynı veritabanında")
            << QStringList{tablo, QStringLiteral("INSERT INTO aktarim.AKTARIM_GRUPLARI (FIRMA_ID, "
                                                 "AKTARIM_SIRA) VALUES (12, 3), (12, 12), (3, 40)")}
            << 12LL;
        QTest::newRow("firmanın grubu yok")
            << QStringList{tablo, QStringLiteral("INSERT INTO aktarim.AKTARIM_GRUPLARI (FIRMA_ID, "
                                                 "AKTARIM_SIRA) VALUES (3, 40)")}
            << 0LL;
        // The harmless SELECT makes the list non-empty, so postgresql() creates the schema but no
        // table in it.
        QTest::newRow("merkez şemada tablo yok") << QStringList{QStringLiteral("SELECT 1")} << 7LL;
        QTest::newRow("merkez şema yok") << QStringList{} << 7LL;
    }
    void postgresql() {
        QFETCH(QStringList, merkez);
        QFETCH(qint64, beklenen);
        PgTestServer sunucu;
        if (!sunucu.available())
            QSKIP(qPrintable(PgTestServer::skipReason()));
        const QString veritabani = PgTestServer::uniqueName(QStringLiteral("sira"));
        QVERIFY(sunucu.run({QStringLiteral("CREATE DATABASE %1").arg(veritabani)}));
        // The guard also runs when a check below returns early. It is declared before the
        // connection object, so the drop comes after that object is destroyed; PostgreSQL refuses
        // to drop a database with open sessions.
        const auto temizle = qScopeGuard(
            [&] { sunucu.run({QStringLiteral("DROP DATABASE IF EXISTS %1").arg(veritabani)}); });
        {
            const QString ad = PgTestServer::uniqueName(QStringLiteral("kurulum"));
            {
                // The handle lives in its own block because removeDatabase() below must not be
                // called while a QSqlDatabase or query still uses the connection.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
                db.setHostName(sunucu.host());
                db.setPort(sunucu.port());
                db.setDatabaseName(veritabani);
                db.setUserName(sunucu.user());
                QVERIFY2(db.open(), qPrintable(db.lastError().text()));
                // The target schema is always created; the central one only when the row has
                // statements, and before them because they name it.
                QStringList kurulum{QStringLiteral("CREATE SCHEMA hedef")};
                if (!merkez.isEmpty())
                    kurulum << QStringLiteral("CREATE SCHEMA aktarim") << merkez;
                for (const QString &sql : std::as_const(kurulum)) {
                    QSqlQuery q(db);
                    QVERIFY2(q.exec(sql), qPrintable(sql + q.lastError().text()));
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(ad);
        }
        QString adres = sunucu.address();
        // Replaces what follows the last slash of the server's address with the test's own
        // database, so an address ending in "/x" ends in "/" plus veritabani.
        adres.replace(QRegularExpression(QStringLiteral("/[^/]*$")), QLatin1Char('/') + veritabani);
        VeritabaniBaglantisi baglanti;
        baglanti.setServer(adres);
        baglanti.setLogin(sunucu.user(), QString());
        baglanti.setCatalogues(QStringLiteral("HEDEF"), QString());
        baglanti.open();
        QCOMPARE(AktarimSirasi::SonAktarimSirasiAl(baglanti, QStringLiteral("12"), 7), beklenen);
        // Ends the session before the guard drops the database.
        baglanti.close();
    }
};

// No widget is used, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestAktarimSirasi)
#include "tst_aktarimsirasi.moc"
