// The run lock of a target on the folder server and on PostgreSQL: one connection holds it, a
// second one (of this or another process) is refused without waiting until the first lets it
// go or closes; another target is not held up; a holder killed outright leaves no lock. The
// killed holder is this program started again with "--kilidi-tut": it takes the lock, says so
// on standard output and waits to be killed.
#include "AppError.h"
#include "HataMetni.h"
#include "PgTestServer.h"
#include "VeritabaniBaglantisi.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>

namespace {
enum class Tur { Sqlite, PostgreSql };

void ayarla(VeritabaniBaglantisi &c, Tur tur, const QString &sunucu, const QString &kullanici,
            const QString &hedef) {
    c.setServer(sunucu);
    if (tur == Tur::PostgreSql)
        c.setLogin(kullanici, QString());
    c.setCatalogues(hedef, QString());
}

// The holder process: server, user and target from the command line.
int kilidiTut(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc < 6)
        return 2;
    const Tur tur = qstrcmp(argv[2], "pg") == 0 ? Tur::PostgreSql : Tur::Sqlite;
    VeritabaniBaglantisi c;
    ayarla(c, tur, QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]),
           QString::fromUtf8(argv[5]));
    try {
        c.open();
        std::printf("%s\n", c.lockTarget() ? "tutuldu" : "tutulamadi");
    } catch (const std::exception &e) {
        std::printf("hata %s\n", qPrintable(AppError::messageOf(e)));
    }
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}
} // namespace

Q_DECLARE_METATYPE(Tur)

class TestHedefKilidi : public QObject {
    Q_OBJECT

    PgTestServer m_server;
    QTemporaryDir m_dir;
    QString m_pgHedef, m_pgBaska;

    QString sunucu(Tur tur) const { return tur == Tur::Sqlite ? m_dir.path() : m_server.address(); }
    QString hedef(Tur tur) const {
        return tur == Tur::Sqlite ? QStringLiteral("HEDEF") : m_pgHedef;
    }
    QString baska(Tur tur) const {
        return tur == Tur::Sqlite ? QStringLiteral("BASKA") : m_pgBaska;
    }
    bool hazir(Tur tur) {
        if (tur == Tur::PostgreSql && !m_server.available()) {
            QTest::qSkip(qPrintable(PgTestServer::skipReason()), __FILE__, __LINE__);
            return false;
        }
        return true;
    }
    void ac(VeritabaniBaglantisi &c, Tur tur, const QString &katalog) {
        ayarla(c, tur, sunucu(tur), m_server.user(), katalog);
        c.open();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        for (const QString &ad : {QStringLiteral("HEDEF"), QStringLiteral("BASKA")}) {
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
        QVERIFY(m_server.open());
        m_pgHedef = PgTestServer::uniqueName(QStringLiteral("kilit_hedef"));
        m_pgBaska = PgTestServer::uniqueName(QStringLiteral("kilit_baska"));
        QVERIFY(m_server.run({QStringLiteral("CREATE SCHEMA %1").arg(m_pgHedef),
                              QStringLiteral("CREATE SCHEMA %1").arg(m_pgBaska)}));
    }
    void cleanupTestCase() {
        if (m_server.available() && !m_pgHedef.isEmpty())
            m_server.run(
                {QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE").arg(m_pgHedef, m_pgBaska)});
    }

    void kinds_data() {
        QTest::addColumn<Tur>("tur");
        QTest::newRow("SQLite folder") << Tur::Sqlite;
        QTest::newRow("PostgreSQL") << Tur::PostgreSql;
    }

    void oneHolderAtATime_data() { kinds_data(); }
    void oneHolderAtATime() {
        QFETCH(Tur, tur);
        if (!hazir(tur))
            return;
        VeritabaniBaglantisi birinci, ikinci, ucuncu;
        ac(birinci, tur, hedef(tur));
        ac(ikinci, tur, hedef(tur));
        ac(ucuncu, tur, baska(tur));
        QVERIFY(birinci.lockTarget());
        // Taken again by its holder: still held, once.
        QVERIFY(birinci.lockTarget());
        QVERIFY(!ikinci.lockTarget());
        QVERIFY(ucuncu.lockTarget());
        birinci.unlockTarget();
        QVERIFY(ikinci.lockTarget());
        QVERIFY(!birinci.lockTarget());
        // A close lets it go.
        ikinci.close();
        QVERIFY(birinci.lockTarget());
        // The connections still run statements while they hold it.
        QCOMPARE(birinci.rowCount(QStringLiteral("SELECT 1")), qint64(1));
    }

    // The refused connection names the target as its holder does, whatever spelling of the
    // folder reached it; another target has another name; a local file and the loopback
    // address are this computer's own.
    void oneNameForOneTarget_data() { kinds_data(); }
    void oneNameForOneTarget() {
        QFETCH(Tur, tur);
        if (!hazir(tur))
            return;
        VeritabaniBaglantisi birinci, ikinci, ucuncu;
        ac(birinci, tur, hedef(tur));
        ayarla(ikinci, tur,
               tur == Tur::Sqlite ? QStringLiteral("sqlite:") + m_dir.path() + QStringLiteral("/./")
                                  : sunucu(tur),
               m_server.user(), hedef(tur));
        ikinci.open();
        ac(ucuncu, tur, baska(tur));
        QVERIFY(birinci.lockTarget());
        QVERIFY(!ikinci.lockTarget());
        const QString ad = birinci.targetIdentity();
        QVERIFY(!ad.isEmpty());
        QCOMPARE(ikinci.targetIdentity(), ad);
        QVERIFY(ucuncu.targetIdentity() != ad);
        QVERIFY2(ad.endsWith(QLatin1Char('@') + QSysInfo::machineHostName().toLower()),
                 qPrintable(ad));
    }

    void killedHolderLeavesNoLock_data() { kinds_data(); }
    void killedHolderLeavesNoLock() {
        QFETCH(Tur, tur);
        if (!hazir(tur))
            return;
        QProcess tutan;
        tutan.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--kilidi-tut"),
                     tur == Tur::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("pg"),
                     sunucu(tur), m_server.user(), hedef(tur)});
        QVERIFY(tutan.waitForStarted());
        QVERIFY(tutan.waitForReadyRead(30000));
        QCOMPARE(QString::fromUtf8(tutan.readLine()).trimmed(), QStringLiteral("tutuldu"));

        VeritabaniBaglantisi c;
        ac(c, tur, hedef(tur));
        QVERIFY(!c.lockTarget());
        tutan.kill();
        QVERIFY(tutan.waitForFinished());
        // The server notices the dead session's end a moment later.
        QTRY_VERIFY_WITH_TIMEOUT(c.lockTarget(), 30000);
    }
};

int main(int argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], "--kilidi-tut") == 0)
        return kilidiTut(argc, argv);
    QCoreApplication app(argc, argv);
    TestHedefKilidi test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_hedefkilidi.moc"
