// Cancelling the statement a connection runs, from another thread, on every kind of server: a
// statement held by a lock that the test keeps in a connection of its own (or one that would never
// end) is stopped with the server's error, its writes are gone (a batch's all of them) and the
// connection runs the next statement as usual. A stop flag refuses statements before they start;
// a cancel while nothing runs changes nothing. SQLite files in a temporary folder, the test
// PostgreSQL server directly and through its ODBC driver.
#include "AppError.h"
#include "HataMetni.h"
#include "OdbcGunlugu.h"
#include "PgTestServer.h"
#include "StatementCancel.h"
#include "VeritabaniBaglantisi.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>

namespace {
enum class Tur { Sqlite, PostgreSql, Odbc };
enum class Bicim { Ekleme, Toplu, Sayim, Sorgu, Sonsuz };

QString turAdi(Tur tur) {
    switch (tur) {
    case Tur::Sqlite:
        return QStringLiteral("SQLite");
    case Tur::PostgreSql:
        return QStringLiteral("PostgreSQL");
    case Tur::Odbc:
        return QStringLiteral("ODBC");
    }
    return {};
}
} // namespace

Q_DECLARE_METATYPE(Tur)
Q_DECLARE_METATYPE(Bicim)

class TestConnectionCancel : public QObject {
    Q_OBJECT

    PgTestServer m_server;
    QTemporaryDir m_dir;
    // Catalogue names per kind: two files of the folder, or two schemas of the test database.
    QString m_pgKendi, m_pgDiger;
    bool m_odbcVar = false;
    QString m_odbcNeden;

    QString kendi(Tur tur) const {
        return tur == Tur::Sqlite ? QStringLiteral("KENDI") : m_pgKendi;
    }
    QString diger(Tur tur) const {
        return tur == Tur::Sqlite ? QStringLiteral("DIGER") : m_pgDiger;
    }

    void ayarla(VeritabaniBaglantisi &c, Tur tur) const {
        switch (tur) {
        case Tur::Sqlite:
            c.setServer(m_dir.path());
            c.setCatalogues(kendi(tur), diger(tur));
            break;
        case Tur::PostgreSql:
            c.setServer(m_server.address());
            c.setLogin(m_server.user(), QString());
            c.setCatalogues(kendi(tur), diger(tur));
            break;
        case Tur::Odbc:
            c.setServer(QStringLiteral("odbc:DRIVER={PostgreSQL Unicode};SERVER=%1;PORT=%2;"
                                       "Protocol=7.4-0;UseDeclareFetch=1;")
                            .arg(m_server.host())
                            .arg(m_server.port()));
            c.setLogin(m_server.user(), QString());
            // Through ODBC the catalogue is the database; statements name the schemas.
            c.setCatalogues(m_server.database(), QString());
            break;
        }
    }

    // Skips the row when its server is not there.
    bool hazir(Tur tur) {
        if (tur == Tur::Sqlite)
            return true;
        if (!m_server.available()) {
            QTest::qSkip(qPrintable(PgTestServer::skipReason()), __FILE__, __LINE__);
            return false;
        }
        if (tur == Tur::Odbc && !m_odbcVar) {
            QTest::qSkip(qPrintable(m_odbcNeden), __FILE__, __LINE__);
            return false;
        }
        return true;
    }

    // A connection of the test's own on the catalogue `diger`, with a lock that keeps every other
    // connection from reading or writing its table until it is released.
    class Kilit {
    public:
        Kilit(TestConnectionCancel &t, Tur tur)
            : m_ad(PgTestServer::uniqueName(QStringLiteral("kilit"))) {
            QSqlDatabase db;
            if (tur == Tur::Sqlite) {
                db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_ad);
                db.setDatabaseName(QDir(t.m_dir.path()).filePath(QStringLiteral("DIGER.db")));
            } else {
                db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_ad);
                db.setHostName(t.m_server.host());
                db.setPort(t.m_server.port());
                db.setDatabaseName(t.m_server.database());
                db.setUserName(t.m_server.user());
            }
            if (!db.open())
                qFatal("%s", qPrintable(db.lastError().text()));
            const QStringList kilitle =
                tur == Tur::Sqlite
                    ? QStringList{QStringLiteral("BEGIN EXCLUSIVE")}
                    : QStringList{QStringLiteral("BEGIN"),
                                  QStringLiteral("LOCK TABLE %1.t IN ACCESS EXCLUSIVE MODE")
                                      .arg(t.diger(tur))};
            for (const QString &sql : kilitle) {
                QSqlQuery q(db);
                if (!q.exec(sql))
                    qFatal("%s", qPrintable(q.lastError().text()));
            }
        }
        ~Kilit() {
            birak();
            QSqlDatabase::removeDatabase(m_ad);
        }
        void birak() {
            QSqlDatabase db = QSqlDatabase::database(m_ad, false);
            if (!db.isOpen())
                return;
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }

    private:
        QString m_ad;
    };

    // Rows of a table, read by a connection of the test's own.
    qint64 satirSayisi(Tur tur, const QString &katalog) {
        VeritabaniBaglantisi c;
        ayarla(c, tur);
        c.open();
        return c.rowCount(QStringLiteral("SELECT * FROM %1.t").arg(katalog));
    }

    // Waits until the statement is at work on the server: PostgreSQL shows the statement marked
    // `isaret`; SQLite shows a statement that has begun writing KENDI by the write lock it holds on
    // the file. Other SQLite statements show nothing: a cancel must stop them wherever they have
    // got to, before they reach SQLite included.
    void sunucudaCalisiyor(Tur tur, const QString &isaret, bool kendiniYaziyor) {
        if (tur == Tur::Sqlite) {
            if (kendiniYaziyor)
                QTRY_VERIFY_WITH_TIMEOUT(kendiKilitli(), 60000);
            return;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), isaret);
        db.setHostName(m_server.host());
        db.setPort(m_server.port());
        db.setDatabaseName(m_server.database());
        db.setUserName(m_server.user());
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        const auto calisiyor = [&] {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = 'active' "
                                  "AND pid <> pg_backend_pid() AND query LIKE '%%1%'")
                       .arg(isaret));
            return q.next() && q.value(0).toInt() > 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(calisiyor(), 60000);
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(isaret);
    }

    // True when another connection holds the write lock of KENDI.db.
    bool kendiKilitli() {
        const QString ad = QStringLiteral("yoklama");
        bool kilitli = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
            db.setDatabaseName(QDir(m_dir.path()).filePath(QStringLiteral("KENDI.db")));
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            if (db.open()) {
                QSqlQuery q(db);
                kilitli = !q.exec(QStringLiteral("BEGIN IMMEDIATE"));
                if (!kilitli)
                    q.exec(QStringLiteral("ROLLBACK"));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(ad);
        return kilitli;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        OdbcGunlugu::kapat();
        for (const QString &ad : {QStringLiteral("KENDI"), QStringLiteral("DIGER")}) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
            db.setDatabaseName(QDir(m_dir.path()).filePath(ad + QStringLiteral(".db")));
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (a INTEGER)")));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(ad);
        }
        if (!m_server.available())
            return;
        m_pgKendi = PgTestServer::uniqueName(QStringLiteral("iptal_kendi"));
        m_pgDiger = PgTestServer::uniqueName(QStringLiteral("iptal_diger"));
        QVERIFY(m_server.run({QStringLiteral("CREATE SCHEMA %1").arg(m_pgKendi),
                              QStringLiteral("CREATE SCHEMA %1").arg(m_pgDiger),
                              QStringLiteral("CREATE TABLE %1.t (a int)").arg(m_pgKendi),
                              QStringLiteral("CREATE TABLE %1.t (a int)").arg(m_pgDiger)}));
        VeritabaniBaglantisi odbc;
        ayarla(odbc, Tur::Odbc);
        m_odbcNeden = messageOf([&] { odbc.open(); });
        m_odbcVar = odbc.isConnected();
        // A missing driver (odbc-postgresql) skips the ODBC rows; any other failure is one.
        if (!m_odbcVar && !m_odbcNeden.contains(QLatin1String("Driver Manager")))
            QFAIL(qPrintable(m_odbcNeden));
    }
    void cleanupTestCase() {
        if (m_server.available() && !m_pgKendi.isEmpty())
            m_server.run(
                {QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE").arg(m_pgKendi, m_pgDiger)});
    }
    void init() {
        for (Tur tur : {Tur::Sqlite, Tur::PostgreSql}) {
            if (tur == Tur::PostgreSql && !m_server.available())
                continue;
            VeritabaniBaglantisi c;
            ayarla(c, tur);
            c.open();
            c.execute(QStringLiteral("DELETE FROM %1.t").arg(kendi(tur)));
            c.execute(QStringLiteral("DELETE FROM %1.t").arg(diger(tur)));
        }
    }

    void runningStatementIsCancelled_data() {
        QTest::addColumn<Tur>("tur");
        QTest::addColumn<Bicim>("bicim");
        for (Tur tur : {Tur::Sqlite, Tur::PostgreSql, Tur::Odbc}) {
            const QByteArray ad = turAdi(tur).toUtf8();
            QTest::addRow("%s, insert held by a lock", ad.constData()) << tur << Bicim::Ekleme;
            QTest::addRow("%s, batch held at its last statement", ad.constData())
                << tur << Bicim::Toplu;
            QTest::addRow("%s, count held by a lock", ad.constData()) << tur << Bicim::Sayim;
            QTest::addRow("%s, query held by a lock", ad.constData()) << tur << Bicim::Sorgu;
            QTest::addRow("%s, endless query", ad.constData()) << tur << Bicim::Sonsuz;
        }
    }
    void runningStatementIsCancelled() {
        QFETCH(Tur, tur);
        QFETCH(Bicim, bicim);
        if (!hazir(tur))
            return;
        const QString isaret = PgTestServer::uniqueName(QStringLiteral("iptal_isareti"));
        const QString k = kendi(tur);
        const QString d = diger(tur);
        QString sql;
        switch (bicim) {
        case Bicim::Ekleme:
            sql = QStringLiteral("INSERT INTO %1.t VALUES (1) /* %2 */").arg(d, isaret);
            break;
        case Bicim::Toplu:
            sql = QStringLiteral("INSERT INTO %1.t VALUES (1);\nINSERT INTO %1.t VALUES (2);\n"
                                 "INSERT INTO %2.t VALUES (3) /* %3 */")
                      .arg(k, d, isaret);
            break;
        case Bicim::Sayim:
        case Bicim::Sorgu:
            sql = QStringLiteral("SELECT a FROM %1.t /* %2 */").arg(d, isaret);
            break;
        case Bicim::Sonsuz:
            sql = tur == Tur::Sqlite
                      ? QStringLiteral("INSERT INTO %1.t WITH RECURSIVE n(x) AS (SELECT 1 UNION "
                                       "ALL SELECT x + 1 FROM n) SELECT x FROM n /* %2 */")
                            .arg(k, isaret)
                      : QStringLiteral("SELECT pg_sleep(100000) /* %1 */").arg(isaret);
            break;
        }

        // The connection lives on a thread of its own, as the engine's do; the test cancels from
        // here. The lock is taken once it has opened (opening reads every catalogue).
        VeritabaniBaglantisi c;
        QSemaphore acildi, kilitlendi, gonderildi, bitti, devam;
        QString hata;
        QString sonraki;
        QScopedPointer<QThread> is(QThread::create([&] {
            try {
                ayarla(c, tur);
                c.open();
                acildi.release();
                kilitlendi.acquire();
                c.setStatementTrace([&](const QString &) { gonderildi.release(); });
                switch (bicim) {
                case Bicim::Ekleme:
                case Bicim::Toplu:
                    c.execute(sql);
                    break;
                case Bicim::Sayim:
                    c.rowCount(sql);
                    break;
                case Bicim::Sorgu:
                    c.openQuery(sql);
                    break;
                case Bicim::Sonsuz:
                    if (tur == Tur::Sqlite)
                        c.execute(sql);
                    else
                        c.openQuery(sql);
                    break;
                }
            } catch (const std::exception &e) {
                hata = AppError::messageOf(e);
            }
            c.setStatementTrace({});
            bitti.release();
            // The next statement runs as usual once the lock is gone.
            devam.acquire();
            try {
                c.execute(QStringLiteral("INSERT INTO %1.t VALUES (9)").arg(k));
                sonraki = QString::number(c.rowCount(QStringLiteral("SELECT * FROM %1.t").arg(k)));
            } catch (const std::exception &e) {
                sonraki = AppError::messageOf(e);
            }
            c.close();
        }));
        is->start();
        acildi.acquire();
        std::optional<Kilit> kilit;
        if (bicim != Bicim::Sonsuz)
            kilit.emplace(*this, tur);
        kilitlendi.release();
        gonderildi.acquire();
        const bool kendiniYaziyor = bicim == Bicim::Toplu || bicim == Bicim::Sonsuz;
        sunucudaCalisiyor(tur, isaret, kendiniYaziyor);
        c.cancel();
        bitti.acquire();
        if (kilit)
            kilit->birak();
        devam.release();
        is->wait();

        // The server's own error: an interrupted SQLite statement, or one that gave up its wait
        // for the lock; PostgreSQL's cancel. A SQLite statement (of a batch) that the cancel
        // reached before it started ends with the connection's own text.
        QStringList beklenen =
            tur == Tur::Sqlite
                ? QStringList{QStringLiteral("interrupted"), QStringLiteral("database is locked")}
                : QStringList{QStringLiteral("canceling statement due to user request")};
        if (tur == Tur::Sqlite && bicim != Bicim::Sonsuz)
            beklenen.append(StatementCancel::cancelledText());
        QVERIFY2(std::any_of(beklenen.begin(), beklenen.end(),
                             [&](const QString &b) { return hata.contains(b); }),
                 qPrintable(hata));
        QCOMPARE(satirSayisi(tur, d), qint64(0));
        QCOMPARE(sonraki, QStringLiteral("1"));
    }

    void stopFlagRefusesStatements_data() {
        QTest::addColumn<Tur>("tur");
        for (Tur tur : {Tur::Sqlite, Tur::PostgreSql, Tur::Odbc})
            QTest::addRow("%s", turAdi(tur).toUtf8().constData()) << tur;
    }
    void stopFlagRefusesStatements() {
        QFETCH(Tur, tur);
        if (!hazir(tur))
            return;
        const QString k = kendi(tur);
        std::atomic<bool> dur{false};
        VeritabaniBaglantisi c;
        ayarla(c, tur);
        c.setStopFlag(&dur);
        c.open();
        // A cancel while nothing runs leaves the next statement alone.
        c.cancel();
        c.execute(QStringLiteral("INSERT INTO %1.t VALUES (1)").arg(k));

        dur = true;
        const QString yazma = QStringLiteral("INSERT INTO %1.t VALUES (2)").arg(k);
        const QString okuma = QStringLiteral("SELECT * FROM %1.t").arg(k);
        for (const auto &cagri : std::initializer_list<std::function<void()>>{
                 [&] { c.execute(yazma); }, [&] { c.openQuery(okuma); },
                 [&] { c.rowCount(okuma); }})
            QCOMPARE(messageOf(cagri), StatementCancel::cancelledText());

        dur = false;
        QCOMPARE(c.rowCount(okuma), qint64(1));
    }

    // No SQL Server here: through FreeTDS a connection fails at a closed port with the driver's
    // text, and a cancel before and after it, with the stop flag set or not, changes nothing.
    void sqlServerWithoutServer() {
        std::atomic<bool> dur{false};
        VeritabaniBaglantisi c;
        c.setStopFlag(&dur);
        c.setServer(QStringLiteral("127.0.0.1,1"));
        c.setLogin(QStringLiteral("sa"), QStringLiteral("x"));
        c.setCatalogues(QStringLiteral("HEDEF"), QStringLiteral("KAYNAK"));
        c.cancel();
        const QString error = messageOf([&] { c.open(); });
        QVERIFY2(!error.isEmpty() && !error.contains(QLatin1String("Can't open lib")),
                 qPrintable(error));
        QVERIFY(!c.isConnected());
        c.cancel();
        dur = true;
        c.cancel();
        QCOMPARE(messageOf([&] { c.execute(QStringLiteral("SELECT 1")); }),
                 QStringLiteral("Veritabanı bağlantısı açık değil."));
    }

    // A batch is one unit on every kind: it leaves exactly what its outcome says. A failing
    // statement or a cancel that comes before the commit leaves none of its rows; a cancel that
    // comes once it is committed leaves all of them and the batch succeeds. The hook of the
    // connection places the cancel.
    // Two connections whose batches take two tables' locks in opposite orders: the server
    // undoes one as the deadlock's victim, and the connection says so (DeadlockVictim), so that
    // a run with groups side by side can try it again; the other batch goes through.
    void deadlockVictimIsSaid_data() {
        QTest::addColumn<Tur>("tur");
        for (Tur tur : {Tur::PostgreSql, Tur::Odbc})
            QTest::addRow("%s", turAdi(tur).toUtf8().constData()) << tur;
    }
    void deadlockVictimIsSaid() {
        QFETCH(Tur, tur);
        if (!hazir(tur))
            return;
        const auto kilitler = [&](const QString &ilk, const QString &ikinci) {
            return QStringLiteral("LOCK TABLE %1.t IN EXCLUSIVE MODE; SELECT pg_sleep(0.3); "
                                  "LOCK TABLE %2.t IN EXCLUSIVE MODE")
                .arg(ilk, ikinci);
        };
        struct Sonuc {
            bool hata = false;
            bool kurban = false;
            QString metin;
        };
        Sonuc sonuclar[2];
        const QString batch[2] = {kilitler(kendi(tur), diger(tur)),
                                  kilitler(diger(tur), kendi(tur))};
        QList<QThread *> isler;
        for (int i = 0; i < 2; ++i)
            isler.append(QThread::create([&, i] {
                VeritabaniBaglantisi c;
                ayarla(c, tur);
                try {
                    c.open();
                    c.execute(batch[i]);
                } catch (const DeadlockVictim &e) {
                    sonuclar[i] = {true, true, e.message()};
                } catch (const std::exception &e) {
                    sonuclar[i] = {true, false, AppError::messageOf(e)};
                }
            }));
        for (QThread *is : isler)
            is->start();
        for (QThread *is : isler) {
            QVERIFY(is->wait(30000));
            delete is;
        }
        QCOMPARE(int(sonuclar[0].hata) + int(sonuclar[1].hata), 1);
        const Sonuc &kurban = sonuclar[0].hata ? sonuclar[0] : sonuclar[1];
        QVERIFY2(kurban.kurban, qPrintable(kurban.metin));
        QVERIFY2(kurban.metin.contains(QLatin1String("deadlock")), qPrintable(kurban.metin));
    }

    void batchIsWhole_data() {
        QTest::addColumn<Tur>("tur");
        QTest::addColumn<int>("durak"); // -1: none; else the BatchPoint at which to cancel
        QTest::addColumn<bool>("hataliIkinci");
        QTest::addColumn<bool>("basarili");
        QTest::addColumn<qint64>("satir");
        using P = VeritabaniBaglantisi::BatchPoint;
        for (Tur tur : {Tur::Sqlite, Tur::PostgreSql, Tur::Odbc}) {
            const QByteArray ad = turAdi(tur).toUtf8();
            QTest::addRow("%s, succeeds", ad.constData())
                << tur << -1 << false << true << qint64(3);
            QTest::addRow("%s, second statement fails", ad.constData())
                << tur << -1 << true << false << qint64(0);
            QTest::addRow("%s, cancel after the first statement", ad.constData())
                << tur << int(P::StatementDone) << false << false << qint64(0);
            QTest::addRow("%s, cancel before the commit", ad.constData())
                << tur << int(P::BeforeCommit) << false << false << qint64(0);
            QTest::addRow("%s, cancel after the commit", ad.constData())
                << tur << int(P::AfterCommit) << false << true << qint64(3);
        }
    }
    void batchIsWhole() {
        QFETCH(Tur, tur);
        QFETCH(int, durak);
        QFETCH(bool, hataliIkinci);
        QFETCH(bool, basarili);
        QFETCH(qint64, satir);
        if (!hazir(tur))
            return;
        const QString k = kendi(tur);
        std::atomic<bool> dur{false};
        VeritabaniBaglantisi c;
        ayarla(c, tur);
        c.setStopFlag(&dur);
        c.open();
        c.execute(QStringLiteral("DELETE FROM %1.t").arg(k));
        c.setBatchHook([&](VeritabaniBaglantisi::BatchPoint point) {
            if (int(point) == durak && !dur) {
                dur = true;
                c.cancel();
            }
        });
        const QString ikinci = hataliIkinci ? QStringLiteral("INSERT INTO %1.yok_tablo VALUES (2)")
                                            : QStringLiteral("INSERT INTO %1.t SELECT 2 UNION "
                                                             "ALL SELECT 3");
        std::optional<qint64> eklenen;
        const QString hata = messageOf([&] {
            eklenen =
                c.execute(QStringLiteral("INSERT INTO %1.t VALUES (1);\n").arg(k) + ikinci.arg(k))
                    .insertedRows;
        });
        c.setBatchHook({});
        dur = false;
        QCOMPARE(hata.isEmpty(), basarili);
        if (durak >= 0 && !basarili)
            QVERIFY2(!hata.isEmpty(), qPrintable(hata));
        QCOMPARE(c.rowCount(QStringLiteral("SELECT * FROM %1.t").arg(k)), satir);
        if (basarili) {
            QVERIFY(eklenen.has_value());
            QCOMPARE(*eklenen, qint64(3));
        }
        // The connection goes on as usual.
        c.execute(QStringLiteral("DELETE FROM %1.t").arg(k));
        QCOMPARE(c.rowCount(QStringLiteral("SELECT * FROM %1.t").arg(k)), qint64(0));
    }

    // A batch that manages its own transactions runs as written, and says so; so does one with a
    // statement the server cannot run inside a transaction.
    void ownTransactionRunsAsWritten_data() {
        QTest::addColumn<Tur>("tur");
        for (Tur tur : {Tur::Sqlite, Tur::PostgreSql, Tur::Odbc})
            QTest::addRow("%s", turAdi(tur).toUtf8().constData()) << tur;
    }
    void ownTransactionRunsAsWritten() {
        QFETCH(Tur, tur);
        if (!hazir(tur))
            return;
        const QString k = kendi(tur);
        VeritabaniBaglantisi c;
        ayarla(c, tur);
        c.open();
        c.execute(QStringLiteral("DELETE FROM %1.t").arg(k));
        const auto sonuc = c.execute(
            QStringLiteral("BEGIN; INSERT INTO %1.t VALUES (4); COMMIT; -- sonu\n").arg(k));
        QVERIFY(sonuc.ownTransaction);
        QCOMPARE(c.rowCount(QStringLiteral("SELECT * FROM %1.t").arg(k)), qint64(1));
        QVERIFY(!c.execute(QStringLiteral("DELETE FROM %1.t").arg(k)).ownTransaction);
        if (tur != Tur::Odbc) {
            const QString vacuum = tur == Tur::Sqlite ? QStringLiteral("VACUUM %1").arg(k)
                                                      : QStringLiteral("VACUUM %1.t").arg(k);
            QVERIFY(c.execute(vacuum).ownTransaction);
        }
    }
};

QTEST_GUILESS_MAIN(TestConnectionCancel)
#include "tst_connectioncancel.moc"
