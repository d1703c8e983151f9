// The query runner's cursor on the engine's connections, on the folder server and on the test
// run's PostgreSQL server: the result read a page at a time up to the row limit, the cursor closed
// by any other statement of either connection (which then neither waits nor fails), a statement
// without rows run once with its count, and on a server that does not say where a column comes
// from, a result that stays read-only with the reason.
#include "AktarimMotoru.h"
#include "AppError.h"
#include "CalismaAlaniDurumu.h"
#include "DurumGozlemcisi.h"
#include "PgTestServer.h"
#include "SorguCalistirici.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

using SorguCalistirici::Taraf;

namespace {
// ac() runs these in order on Baglanti, because the insert needs the table to exist. The recursive
// query counts from 1 to 1200, so N has no gaps and SAYAC starts at 0. The expected values below
// follow from that: raising SAYAC once in every row makes its sum 1200.
const QStringList Kurulum{
    QStringLiteral("CREATE TABLE KAYNAK.SAYILAR (N INTEGER PRIMARY KEY, SAYAC INTEGER)"),
    QStringLiteral(
        "INSERT INTO KAYNAK.SAYILAR (N, SAYAC) WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL "
        "SELECT n + 1 FROM s WHERE n < 1200) SELECT n, 0 FROM s"),
    QStringLiteral("CREATE TABLE HEDEF.LOG (AD TEXT)")};
} // namespace

// A test fetches its data row, calls ac() to build the server and open both connections, and
// returns at once when ac() gives false. cleanup() then takes down what ac() built, also after a
// failed check. Rows with postgres false use a temporary folder, the others a database made for
// that one row.
class TestSorguImleci : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sayfalar_data();
    void sayfalar();
    void baskaKomutKapatir_data();
    void baskaKomutKapatir();
    void satirDondurmeyen_data();
    void satirDondurmeyen();
    void kaynakBilinmiyorsaSaltOkunur();
    void uzunSorguIptalEdilir_data();
    void uzunSorguIptalEdilir();

private:
    // Opens both connections of the engine on the folder server or on PostgreSQL (a database of
    // this test's own, dropped at cleanup) with KAYNAK.SAYILAR and HEDEF.LOG in it; false (and
    // skipped) when the server is not there.
    bool ac(bool postgres);
    // Runs on Baglanti, so checks on whether a cursor is still open have to come before a call of
    // this.
    qint64 deger(const QString &sql);

    // Declared before the observer and the engine that are built on it, so it is destroyed after
    // them. It is the one member that is not rebuilt between tests.
    CalismaAlaniDurumu m_durum;
    std::unique_ptr<DurumGozlemcisi> m_gozlemci;
    std::unique_ptr<AktarimMotoru> m_motor;
    // QTemporaryDir deletes its folder when destroyed, so it must outlive the connections to the
    // files in it.
    std::unique_ptr<QTemporaryDir> m_klasor;
    std::unique_ptr<PgTestServer> m_pg;
    // Empty means that there is no database to drop.
    QString m_pgVeritabani;
};

void TestSorguImleci::init() {
    m_gozlemci = std::make_unique<DurumGozlemcisi>(m_durum);
    m_motor = std::make_unique<AktarimMotoru>(*m_gozlemci);
}

// The engine goes first: PostgreSQL refuses to drop a database that still has sessions, and the
// folder's files should no longer be open when the folder is deleted.
void TestSorguImleci::cleanup() {
    m_motor.reset();
    m_gozlemci.reset();
    m_klasor.reset();
    // On folder rows m_pg is null. When the server is not available m_pg is set but the name is
    // still empty, so nothing is dropped then either.
    if (m_pg && !m_pgVeritabani.isEmpty())
        m_pg->run({QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_pgVeritabani)});
    // A name left over here would be dropped again by a later row that finds its server
    // unavailable, since ac() sets m_pg before it asks.
    m_pgVeritabani.clear();
    m_pg.reset();
}

bool TestSorguImleci::ac(bool postgres) {
    QString sunucu;
    QString kullanici;
    if (!postgres) {
        m_klasor = std::make_unique<QTemporaryDir>();
        sunucu = m_klasor->path();
        // The files are created with no content, which SQLite takes as an empty database. The
        // tables come later from Kurulum.
        for (const QString &katalog : {QStringLiteral("KAYNAK"), QStringLiteral("HEDEF")}) {
            QFile f(sunucu + QLatin1Char('/') + katalog + QStringLiteral(".db"));
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot create %s", qPrintable(f.fileName()));
        }
    } else {
        m_pg = std::make_unique<PgTestServer>();
        if (!m_pg->available()) {
            // The QSKIP macro leaves with a bare return, which a function returning bool cannot
            // use. The function behind it is called instead, and false tells the test to return.
            QTest::qSkip(qPrintable(PgTestServer::skipReason()), __FILE__, __LINE__);
            return false;
        }
        // The name is stored before the database is created, so cleanup also covers a creation
        // that failed halfway; the drop says IF EXISTS for that reason.
        m_pgVeritabani = PgTestServer::uniqueName(QStringLiteral("imlec"));
        if (!m_pg->run({QStringLiteral("CREATE DATABASE %1").arg(m_pgVeritabani)}))
            return false;
        sunucu = m_pg->address();
        // Swaps the last path segment for the new database: with a database named imlec_1,
        // "host:5432/ilk" becomes "host:5432/imlec_1". An address without a slash would stay as it
        // is.
        sunucu.replace(QRegularExpression(QStringLiteral("/[^/]*$")),
                       QLatin1Char('/') + m_pgVeritabani);
        kullanici = m_pg->user();
        const QString ad = PgTestServer::uniqueName(QStringLiteral("kurulum"));
        {
            // The handle lives in its own block because removeDatabase() below must not run while
            // a QSqlDatabase or query still refers to the connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
            db.setHostName(m_pg->host());
            db.setPort(m_pg->port());
            db.setDatabaseName(m_pgVeritabani);
            db.setUserName(kullanici);
            if (!db.open())
                qFatal("%s", qPrintable(db.lastError().text()));
            // PostgreSQL folds unquoted names to lower case, so KAYNAK.SAYILAR in the tests'
            // statements finds the schema kaynak.
            QSqlQuery(db).exec(QStringLiteral("CREATE SCHEMA kaynak"));
            QSqlQuery(db).exec(QStringLiteral("CREATE SCHEMA hedef"));
            db.close();
        }
        QSqlDatabase::removeDatabase(ad);
    }
    // Both connections go to the same server with the two catalogue names swapped, which lets a
    // test write to a table through one while the other reads it.
    AktarimMotoru::BaglantiyiAc(
        m_motor->BaglantiNorvale,
        {sunucu, kullanici, {}, QStringLiteral("HEDEF"), QStringLiteral("KAYNAK")});
    AktarimMotoru::BaglantiyiAc(
        m_motor->Baglanti,
        {sunucu, kullanici, {}, QStringLiteral("KAYNAK"), QStringLiteral("HEDEF")});
    for (const QString &sql : Kurulum)
        m_motor->Baglanti.execute(sql);
    return true;
}

// A result without rows gives 0, because value(0) falls back to an empty row and an empty value. A
// sum of 0 and no result at all therefore look the same here.
qint64 TestSorguImleci::deger(const QString &sql) {
    return m_motor->Baglanti.openQuery(sql).rows.value(0).value(0).toLongLong();
}

void TestSorguImleci::sayfalar_data() {
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<qint64>("sinir");
    QTest::addColumn<int>("beklenen");
    QTest::addColumn<bool>("kesildi");
    // The limits lie above, at and below the 1200 rows. At exactly 1200 all rows come and the
    // result must not count as cut; at 1100 the last 100 are left out and it must.
    for (const bool pg : {false, true}) {
        const QString sunucu = pg ? QStringLiteral("PostgreSQL") : QStringLiteral("klasör");
        QTest::addRow("%s, sınırın altında", qPrintable(sunucu))
            << pg << qint64(5000) << 1200 << false;
        QTest::addRow("%s, tam sınırda", qPrintable(sunucu)) << pg << qint64(1200) << 1200 << false;
        QTest::addRow("%s, kesilir", qPrintable(sunucu)) << pg << qint64(1100) << 1100 << true;
    }
}

void TestSorguImleci::sayfalar() {
    QFETCH(bool, postgres);
    QFETCH(qint64, sinir);
    QFETCH(int, beklenen);
    QFETCH(bool, kesildi);
    if (!ac(postgres))
        return;
    SorguCalistirici::Sonuc s =
        SorguCalistirici::Ac(*m_motor, Taraf::Firma,
                             QStringLiteral("SELECT N FROM KAYNAK.SAYILAR ORDER BY N"), 500, sinir);
    // The query asks for N in both cases; PostgreSQL reports the folded name n.
    QCOMPARE(s.sutunlar, QStringList{postgres ? QStringLiteral("n") : QStringLiteral("N")});
    QVERIFY(s.satirDonduruyor);
    QCOMPARE(s.ilkSayfa.satirlar.size(), 500);
    QVERIFY(!s.ilkSayfa.bitti);
    QVERIFY(m_motor->Baglanti.cursorOpen());
    QList<QVariantList> satirlar = s.ilkSayfa.satirlar;
    SorguCalistirici::Sayfa sayfa = s.ilkSayfa;
    // The caller keeps count of the limit: it passes what is left after the rows already held.
    // With a limit of 1100 the second call gets 600 and, after another full page, the third gets
    // 100.
    while (!sayfa.bitti) {
        sayfa = SorguCalistirici::Devam(*m_motor, Taraf::Firma, 500, sinir - satirlar.size());
        QVERIFY(!sayfa.kapandi);
        satirlar.append(sayfa.satirlar);
    }
    QCOMPARE(satirlar.size(), beklenen);
    // Row i must hold i + 1, which would show a row lost or read twice where two pages meet.
    for (int i = 0; i < satirlar.size(); ++i)
        QCOMPARE(satirlar.at(i).value(0).toInt(), i + 1);
    QCOMPARE(sayfa.kesildi, kesildi);
    // Nothing stays open once the result has ended or was cut.
    QVERIFY(!m_motor->Baglanti.cursorOpen());
}

// "hedefte" chooses the connection that writes and "imlecHedefte" the one that holds the cursor,
// so the first row uses one connection for both and the other two cross over.
void TestSorguImleci::baskaKomutKapatir_data() {
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<bool>("hedefte");
    QTest::addColumn<bool>("imlecHedefte");
    for (const bool pg : {false, true}) {
        const char *sunucu = pg ? "PostgreSQL" : "klasör";
        QTest::addRow("%s, kaynak imleci, kaynakta yazılır", sunucu) << pg << false << false;
        QTest::addRow("%s, kaynak imleci, hedefte yazılır", sunucu) << pg << true << false;
        QTest::addRow("%s, hedef imleci, kaynakta yazılır", sunucu) << pg << false << true;
    }
}

void TestSorguImleci::baskaKomutKapatir() {
    QFETCH(bool, postgres);
    QFETCH(bool, hedefte);
    QFETCH(bool, imlecHedefte);
    if (!ac(postgres))
        return;
    const Taraf taraf = imlecHedefte ? Taraf::Tembrix : Taraf::Firma;
    VeritabaniBaglantisi &imlecli = SorguCalistirici::Baglantisi(*m_motor, taraf);
    // The page of 500 leaves 700 rows unread and the limit is far above 1200, so the cursor is
    // still open for a reason other than the limit.
    const SorguCalistirici::Sonuc s = SorguCalistirici::Ac(
        *m_motor, taraf, QStringLiteral("SELECT N FROM KAYNAK.SAYILAR ORDER BY N"), 500, 100000);
    QVERIFY(imlecli.cursorOpen());
    VeritabaniBaglantisi &yazan = hedefte ? m_motor->BaglantiNorvale : m_motor->Baglanti;
    // A write to the very table the cursor reads: it neither waits for it nor fails.
    yazan.execute(QStringLiteral("UPDATE KAYNAK.SAYILAR SET SAYAC = SAYAC + 1"));
    QVERIFY(!imlecli.cursorOpen());
    // Each of the 1200 rows went from 0 to 1, those the cursor had not reached included.
    QCOMPARE(deger(QStringLiteral("SELECT SUM(SAYAC) FROM KAYNAK.SAYILAR")), 1200);
    // Asking for the next page of a closed cursor is no error: it answers with an empty page
    // marked both closed and ended, so a paging loop stops.
    const SorguCalistirici::Sayfa sonraki =
        SorguCalistirici::Devam(*m_motor, taraf, 500, 100000 - 500);
    QVERIFY(sonraki.kapandi);
    QVERIFY(sonraki.bitti);
    QVERIFY(sonraki.satirlar.isEmpty());
    // A count and a read close it as well.
    SorguCalistirici::Ac(*m_motor, taraf, QStringLiteral("SELECT N FROM KAYNAK.SAYILAR"), 10,
                         100000);
    // Ten rows a page leaves most of the table unread, which is why the cursor is open again
    // before the count.
    QVERIFY(imlecli.cursorOpen());
    QCOMPARE(yazan.rowCount(QStringLiteral("SELECT N FROM KAYNAK.SAYILAR")), 1200);
    QVERIFY(!imlecli.cursorOpen());
}

void TestSorguImleci::satirDondurmeyen_data() {
    QTest::addColumn<bool>("postgres");
    QTest::newRow("klasör") << false;
    QTest::newRow("PostgreSQL") << true;
}

// N <= 3 matches three rows, so the count is 3 and the sum of SAYAC is 3. A statement run a second
// time would make the sum 6 while the count still read 3.
void TestSorguImleci::satirDondurmeyen() {
    QFETCH(bool, postgres);
    if (!ac(postgres))
        return;
    const SorguCalistirici::Sonuc s = SorguCalistirici::Ac(
        *m_motor, Taraf::Firma,
        QStringLiteral("UPDATE KAYNAK.SAYILAR SET SAYAC = SAYAC + 1 WHERE N <= 3"), 500, 100000);
    QVERIFY(!s.satirDonduruyor);
    QCOMPARE(s.etkilenen, 3);
    QVERIFY(s.sutunlar.isEmpty());
    QVERIFY(!m_motor->Baglanti.cursorOpen());
    // Run exactly once.
    QCOMPARE(deger(QStringLiteral("SELECT SUM(SAYAC) FROM KAYNAK.SAYILAR")), 3);
}

// The query selects the primary key N, so a missing key cannot be the reason; the text has to say
// that the origin could not be read.
void TestSorguImleci::kaynakBilinmiyorsaSaltOkunur() {
    if (!ac(true))
        return;
    const SorguCalistirici::Sonuc s = SorguCalistirici::Ac(
        *m_motor, Taraf::Firma, QStringLiteral("SELECT N, SAYAC FROM KAYNAK.SAYILAR"), 500, 100000);
    QVERIFY(!s.duzenleme.mumkun);
    QVERIFY2(s.duzenleme.neden.contains(QStringLiteral("okunamıyor")),
             qPrintable(s.duzenleme.neden));
}

void TestSorguImleci::uzunSorguIptalEdilir_data() {
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<QString>("sorgu");
    // Queries that end only when they are cancelled, before their first row or between rows.
    QTest::newRow("klasör, ilk satırdan önce")
        << false
        << QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s) SELECT "
                          "n FROM s ORDER BY n DESC");
    // Row 1 is found at once, but no later n matches, so the first page of 500 never fills and the
    // statement keeps running with one row in hand.
    QTest::newRow("klasör, satırlar arasında")
        << false
        << QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s) SELECT "
                          "n FROM s WHERE n = 1 OR n < 0");
    QTest::newRow("PostgreSQL, satırlar arasında")
        << true
        << QStringLiteral("SELECT n FROM generate_series(1, 2000000000) n WHERE n = 1 OR n < 0");
    // The sort must take in two billion numbers before it can hand out its first row.
    QTest::newRow("PostgreSQL, ilk satırdan önce")
        << true << QStringLiteral("SELECT n FROM generate_series(1, 2000000000) n ORDER BY n DESC");
}

void TestSorguImleci::uzunSorguIptalEdilir() {
    QFETCH(bool, postgres);
    QFETCH(QString, sorgu);
    if (!ac(postgres))
        return;
    // The operator's cancel comes from another thread while the statement runs, and is repeated
    // until the statement has given up.
    std::atomic<bool> bitti{false};
    // One cancel might arrive before the statement has started and hit nothing, so it is sent
    // every 20 ms until the flag is set.
    std::thread iptal([&] {
        while (!bitti) {
            m_motor->Baglanti.cancel();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    QString hata;
    try {
        // The exception must be caught here: leaving the function with the thread unjoined would
        // end the program.
        SorguCalistirici::Ac(*m_motor, Taraf::Firma, sorgu, 500, 100000);
    } catch (const AppError &e) {
        hata = e.message();
    }
    // The flag is set before join(), which would otherwise wait forever. Both come before the
    // checks, since a failing QVERIFY returns at once and the thread must be gone by then; it
    // would also cancel the count below.
    bitti = true;
    iptal.join();
    // An empty text would mean that the statement ended by itself or failed without a message.
    QVERIFY(!hata.isEmpty());
    QVERIFY(!m_motor->Baglanti.cursorOpen());
    // The connection works on.
    QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) FROM KAYNAK.SAYILAR")), 1200);
}

QTEST_GUILESS_MAIN(TestSorguImleci)
#include "tst_sorguimleci.moc"
