// The all-groups transfer of the scaled demo practice on a PostgreSQL database, against the floor:
// the same statements executed back to back on one plain connection without the tool.
//
// The demo practice is built once as the schemas ESKI_AHBS (source) and NORVALE_AHBS (target)
// of the database, as the login given below, which then owns them; the demo catalogue for
// PostgreSQL is sliced by month into the asked number of groups. The engine's dry run gives the
// statements a run sends: the clean-up pass's (which empty the target but keep its physician) and
// the transfer's. Before every run, of the tool and of the floor alike, the clean-up statements
// empty the target on a plain connection and a checkpoint follows; the sides then take turns at
// going first and the medians are compared.
//
// Before the timed runs the floor fills the target once, so that every run finds the column
// statistics of a filled target (emptying keeps them): the first transfer into a never-filled
// target plans its check queries without them and would weigh on whichever side ran first.
//
// The tool: the engine's all-groups transfer (Tumu) on its worker thread, its reports carried to
// this thread and handled as the window handles them, its connections opened before the clock
// starts. The floor: every statement the dry run reported for the source and the target (the
// physician test and read, the check queries, the inserts, the row counts, the completion
// statements, the physician record), in the same order, on one QPSQL connection opened before the
// clock starts. The floor leaves out what is the tool's own work: the calls to the procedure
// service (the central database), the log rows and their reports, the progress window, the
// preparation of each group's statements, the cancel hooks and the second connection. A second
// floor sends the same statements on two plain connections, each to the side the tool sends it
// to (the source's search path first for the source's statements, the target's for the
// target's): it leaves out the same tool's work but not the second connection, so the two
// floors together tell what the second connection costs on the server. Most of that cost is the
// server's, not the client's: a new server process takes a page fault for each 4 KiB page of the
// shared buffer pool it touches, and a second connection's process touches much of it again (on
// this machine about 13,000 faults, a quarter of a second of system time per run). A server with
// its pool in huge pages does not pay it; the bench prints the server's setting.
//
// Usage: bench_aktarim_pg ADDRESS [scale] [groups] [runs]
//   ADDRESS postgresql://host:port/database; the login is AKTARIM_TEST_PG_USER (default
//   "norvale"), its password AKTARIM_TEST_PG_PASSWORD (may be empty where the server trusts it).
//   Defaults: scale 1.7 (about a million source rows), 200 groups, 3 runs.
#include "AktarimMotoru.h"
#include "AktarimSabitleri.h"
#include "BenchMotor.h"
#include "CalismaAlaniDurumu.h"
#include "CentralAdmin.h"
#include "CentralConnectionPool.h"
#include "DemoKatalogUretici.h"
#include "DemoUretici.h"
#include "Dialogs.h"
#include "InstallationSettings.h"
#include "MotorIsParcacigi.h"
#include "MotorKoprusu.h"
#include "PasswordProtector.h"
#include "TAktarimSabitlerBilgi.h"
#include "TJsonParsing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <functional>

namespace {
struct Giris {
    QUrl adres;
    QString kullanici;
    QString sifre;
};

const QString PlainName = QStringLiteral("plain");

// A plain connection whose search path puts `first` before `second`; by default the target's
// (the physician's statements name no schema).
QSqlDatabase plainConnection(const Giris &g, const QString &name = PlainName,
                             const QString &first = DemoUretici::hedefKatalog(),
                             const QString &second = DemoUretici::kaynakKatalog()) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(g.adres.host());
    db.setPort(g.adres.port(5432));
    db.setDatabaseName(g.adres.path().mid(1));
    db.setUserName(g.kullanici);
    db.setPassword(g.sifre);
    db.setConnectOptions(
        QStringLiteral("options='-csearch_path=%1,%2'").arg(first.toLower(), second.toLower()));
    if (!db.open())
        qFatal("open: %s", qPrintable(db.lastError().text()));
    return db;
}

// Runs `work` with a query on a plain connection of its own (the target's search path), closed
// and removed afterwards.
template <typename Work> void onPlain(const Giris &g, Work work) {
    {
        QSqlDatabase db = plainConnection(g);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        work(q);
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(PlainName);
}

// Executes `statements` in order on one plain connection; returns the seconds they took. A
// failing statement is printed and the rest go on, as the tool goes on past a failing group.
double runPlain(const Giris &g, const QStringList &statements, const char *what) {
    double elapsed = 0;
    onPlain(g, [&](QSqlQuery &q) {
        QElapsedTimer t;
        t.start();
        for (const QString &sql : statements) {
            // The driver takes no statement of blanks only (a clean-up text may be one).
            if (sql.trimmed().isEmpty())
                continue;
            if (!q.exec(sql))
                std::printf("%s: %s\n%s\n", what, qPrintable(q.lastError().text()),
                            qPrintable(sql.left(200)));
            while (q.next()) {
            }
        }
        elapsed = seconds(t);
    });
    return elapsed;
}

// Executes `statements` in order on two plain connections routed as the tool routes them: the
// source's statements on a connection whose search path puts the source first, the target's on
// one that puts the target first. Returns the seconds they took.
double runTwo(const Giris &g, const QList<Komut> &statements) {
    double elapsed = 0;
    const QString sourceName = QStringLiteral("plain-source");
    {
        QSqlDatabase target = plainConnection(g);
        QSqlDatabase source = plainConnection(g, sourceName, DemoUretici::kaynakKatalog(),
                                              DemoUretici::hedefKatalog());
        elapsed = runRouted(source, target, statements);
        target.close();
        source.close();
    }
    QSqlDatabase::removeDatabase(PlainName);
    QSqlDatabase::removeDatabase(sourceName);
    return elapsed;
}

// The tables of the schema of `catalogue`, qualified, in name order.
QStringList tablesOf(const Giris &g, const QString &catalogue) {
    QStringList tables;
    onPlain(g, [&](QSqlQuery &q) {
        q.exec(QStringLiteral("SELECT schemaname || '.' || tablename FROM pg_tables WHERE "
                              "schemaname = '%1' ORDER BY tablename")
                   .arg(catalogue.toLower()));
        while (q.next())
            tables << q.value(0).toString();
    });
    return tables;
}

// The tables of the schema of `catalogue`, as one list for ANALYZE.
QString allTables(const Giris &g, const QString &catalogue) {
    return tablesOf(g, catalogue).join(QStringLiteral(", "));
}

// The rows of the target's tables, counted; but the run history, which keeps a row of every run.
qint64 targetRows(const Giris &g) {
    qint64 n = 0;
    QStringList tables = tablesOf(g, DemoUretici::hedefKatalog());
    tables.removeIf([](const QString &t) { return t.endsWith(QLatin1String(".aktarim_gecmisi")); });
    onPlain(g, [&](QSqlQuery &q) {
        for (const QString &table : std::as_const(tables))
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && q.next())
                n += q.value(0).toLongLong();
    });
    return n;
}

// The server's huge_pages setting: without huge pages every new server process takes a page
// fault for each 4 KiB of the shared buffer pool it touches, and a second connection pays it again.
QString hugePages(const Giris &g) {
    QString value;
    onPlain(g, [&](QSqlQuery &q) {
        if (q.exec(QStringLiteral("SHOW huge_pages")) && q.next())
            value = q.value(0).toString();
    });
    return value;
}

// Turns the server's own vacuum off on the target's tables (the bench empties and fills them
// between runs and analyses them itself) and tells whether this login may take a checkpoint.
bool setUpQuietServer(const Giris &g) {
    bool checkpoint = false;
    const QStringList tables = tablesOf(g, DemoUretici::hedefKatalog());
    onPlain(g, [&](QSqlQuery &q) {
        for (const QString &table : std::as_const(tables))
            if (!q.exec(QStringLiteral("ALTER TABLE %1 SET (autovacuum_enabled = false, "
                                       "toast.autovacuum_enabled = false)")
                            .arg(table)))
                std::printf("autovacuum stays on for %s: %s\n", qPrintable(table),
                            qPrintable(q.lastError().text()));
        checkpoint = q.exec(QStringLiteral("CHECKPOINT"));
        if (!checkpoint)
            std::printf("no checkpoint before the sides (%s): a side may pay for the writes of the "
                        "one before it\n",
                        qPrintable(q.lastError().text()));
    });
    return checkpoint;
}

} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_aktarim_pg postgresql://host:port/db [scale] [groups] "
                             "[runs]\n");
        return 2;
    }
    const QString address = QString::fromLocal8Bit(argv[1]);
    const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.7;
    const int groupCount = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 200;
    const int runs = argc > 4 ? std::max(1, QString::fromLocal8Bit(argv[4]).toInt()) : 3;
    Giris giris{QUrl(address), qEnvironmentVariable("AKTARIM_TEST_PG_USER"),
                qEnvironmentVariable("AKTARIM_TEST_PG_PASSWORD")};
    if (giris.kullanici.isEmpty())
        giris.kullanici = QStringLiteral("norvale");
    if (!giris.adres.isValid() || giris.adres.scheme() != QLatin1String("postgresql") ||
        giris.adres.path().size() < 2) {
        std::fprintf(stderr, "not a postgresql://host:port/db address: %s\n", argv[1]);
        return 2;
    }
    QuietDialogs dialogs;
    Dialogs::install(&dialogs);

    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString catalogue = folder + QStringLiteral("/katalog");
    DemoKatalogUretici(QStringLiteral(AKTARIM_SOURCE_DIR "/demo/katalog/postgresql"))
        .yaz(catalogue, groupCount);
    InstallationSettings::setFilePath(folder + QStringLiteral("/Ayarlar.INI"));
    PasswordProtector::setKeyFolder(folder + QStringLiteral("/anahtar"));
    CentralAdmin::createWithInstallation(folder + QStringLiteral("/AKTARIM.db"),
                                         QStringLiteral("01"));
    qint64 firm = 0, operatorId = 0;
    {
        CentralAdmin admin(folder + QStringLiteral("/AKTARIM.db"));
        FirmInfo info;
        info.firmaAdi = QStringLiteral("Tanıtım Muayenehanesi");
        firm = admin.addFirm(info);
        OperatorInfo op;
        op.adi = QStringLiteral("Ölçüm");
        op.soyadi = QStringLiteral("Yapan");
        op.girisAdi = QStringLiteral("olcum");
        operatorId = admin.addOperator(op, QStringLiteral("olcum-sifre"), PasswordCost::minimum());
        admin.importCatalogue(firm, catalogue);
    }

    QElapsedTimer t;
    t.start();
    QMap<QString, qint64> rows;
    {
        QSqlDatabase db = plainConnection(giris);
        try {
            rows =
                DemoUretici(DemoUretici::VarsayilanTohum, scale)
                    .postgresqlKur(db, DemoUretici::kaynakKatalog(), DemoUretici::hedefKatalog());
        } catch (const std::exception &e) {
            qFatal("demo: %s", e.what());
        }
        // The source freshly loaded: its statistics and visibility map are made now, not by the
        // server's own vacuum in the middle of a timed run.
        QStringList tables;
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT schemaname || '.' || tablename FROM pg_tables WHERE "
                              "schemaname = '%1'")
                   .arg(DemoUretici::kaynakKatalog().toLower()));
        while (q.next())
            tables << q.value(0).toString();
        for (const QString &table : std::as_const(tables))
            q.exec(QStringLiteral("VACUUM ANALYZE ") + table);
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(PlainName);
    qint64 sourceRows = 0;
    for (qint64 n : rows)
        sourceRows += n;
    std::printf("demo practice: scale %.2f, %lld source rows, built in %.1f s\n", scale,
                qint64(sourceRows), seconds(t));
    std::fflush(stdout);

    auto record = std::make_shared<TAktarimSabitlerBilgi>();
    record->FAktCatolog = DemoUretici::kaynakKatalog();
    record->FTembrixCatolog = DemoUretici::hedefKatalog();
    SetAktarimSabitleri(record);

    const BaglantiBilgisi targetInfo{address, giris.kullanici, giris.sifre,
                                     DemoUretici::hedefKatalog(), DemoUretici::kaynakKatalog()};
    const BaglantiBilgisi sourceInfo{address, giris.kullanici, giris.sifre,
                                     DemoUretici::kaynakKatalog(), DemoUretici::hedefKatalog()};
    QList<double> tool, floor, floorTwo;
    QList<double> cpu[3];
    QStringList serviceTexts;
    int groups = 0;
    {
        CalismaAlaniDurumu d;
        PaintingObserver painter(d);
        MotorKoprusu bridge(painter);
        MotorIsParcacigi worker(bridge);
        d.firmaDegeri = QString::number(firm);
        const CalismaDegerleri values = d.calismaDegerleri();
        // The tool's connect runs the set-up statements on the target once.
        runJob(bridge, worker,
               [&](AktarimMotoru &m) { m.Baglan(targetInfo, sourceInfo, values, operatorId); });
        groups = d.mdSqlList.recordCount();
        const QList<GrupGoruntusu> snapshot = d.grupGoruntuleri();
        const auto closeBoth = [](AktarimMotoru &m) {
            m.BaglantiNorvale.close();
            m.Baglanti.close();
        };
        runJob(bridge, worker, closeBoth);

        // The statements of the clean-up pass and, on the emptied target, of the transfer, as a
        // dry run of the engine reports them.
        const QString analyzeTarget =
            QStringLiteral("ANALYZE ") + allTables(giris, DemoUretici::hedefKatalog());
        QStringList cleanUp, transfer;
        QList<Komut> routed;
        try {
            DryRun dry(targetInfo, sourceInfo, values, operatorId);
            // Emptying the target: the clean-up statements, then ANALYZE of the emptied
            // tables, so that every run starts from the same row estimates whatever the
            // server's own vacuum did in between.
            cleanUp = metinler(dry.pass(snapshot, true).komutlar);
            cleanUp << analyzeTarget;
            runPlain(giris, cleanUp, "clean-up");
            const Recorder &recorder = dry.pass(snapshot, false);
            routed = recorder.komutlar;
            transfer = metinler(routed);
            serviceTexts = recorder.servis;
        } catch (const std::exception &e) {
            qFatal("dry run: %s", e.what());
        }
        std::printf("groups: %d; the floor's statements: %lld (%lld calls of the procedure "
                    "service left out); clean-up statements: %lld\n",
                    groups, qint64(transfer.size()), qint64(serviceTexts.size()),
                    qint64(cleanUp.size()));
        std::printf("warm-up, the floor untimed: %.3f s\n", runPlain(giris, transfer, "warm-up"));
        std::fflush(stdout);

        // Every timed side starts from the same server state: the target emptied and analysed,
        // then a checkpoint, so that no side pays for the dirty pages of the one before it. The
        // server's own vacuum stays off the target's tables for the same reason: it would wake
        // in the middle of whichever side came next.
        const bool checkpoints = setUpQuietServer(giris);
        const QString huge = hugePages(giris);
        std::printf("server: huge_pages = %s%s\n", qPrintable(huge),
                    huge == QLatin1String("on")
                        ? ""
                        : " (where none are reserved, each new server process faults in the "
                          "buffer pool it touches: the second connection costs more)");
        const auto prepare = [&] {
            runPlain(giris, cleanUp, "clean-up");
            if (checkpoints)
                runPlain(giris, {QStringLiteral("CHECKPOINT")}, "checkpoint");
            // The checkpoint's writes reach the system's cache only: the system writes them out
            // later, in the middle of the next side, unless told to now (a server on this
            // machine; where there is no sync command, nothing is done).
            QProcess::execute(QStringLiteral("sync"), {});
        };
        const auto timeTool = [&](int run) {
            runJob(bridge, worker, [&](AktarimMotoru &m) {
                AktarimMotoru::BaglantiyiAc(m.BaglantiNorvale, targetInfo);
                AktarimMotoru::BaglantiyiAc(m.Baglanti, sourceInfo);
            });
            t.restart();
            AktarimCalistirma::TumunuAktarSonucu result;
            runJob(bridge, worker,
                   [&](AktarimMotoru &m) { result = m.Tumu(values, snapshot, false, operatorId); });
            tool.append(seconds(t));
            if (result.sonuc != AktarimCalistirma::Sonuc::Tamamlandi)
                std::printf("the tool's run did not complete: %s\n", qPrintable(result.hata));
            runJob(bridge, worker, closeBoth);
            if (run == 0)
                std::printf("rows in the target after the tool %lld\n", targetRows(giris));
        };
        const auto timeFloor = [&](int run) {
            floor.append(runPlain(giris, transfer, "floor"));
            if (run == 0)
                std::printf("rows in the target after the floor %lld\n", targetRows(giris));
        };
        const auto timeTwo = [&](int) { floorTwo.append(runTwo(giris, routed)); };
        const std::function<void(int)> sides[] = {timeTool, timeFloor, timeTwo};
        // The processor time of this process during each side: what the tool's own work (its
        // threads, reports, log rows and service calls) costs beside a plain connection's, apart
        // from the server's time, which scatters from run to run on a shared machine.
        for (int run = 0; run < runs; ++run) {
            // The sides take turns at going first, so that none always follows the same one.
            for (int i = 0; i < 3; ++i) {
                prepare();
                const int side = (run + i) % 3;
                const std::clock_t before = std::clock();
                sides[side](run);
                cpu[side].append(double(std::clock() - before) / CLOCKS_PER_SEC);
            }
            std::printf("run %d (%s first): tool %.3f s, floor %.3f s (ratio %.3f), floor on two "
                        "connections %.3f s (ratio %.3f)\n",
                        run + 1,
                        run % 3 == 0   ? "tool"
                        : run % 3 == 1 ? "floor"
                                       : "two-connection floor",
                        tool.last(), floor.last(), tool.last() / floor.last(), floorTwo.last(),
                        tool.last() / floorTwo.last());
            std::fflush(stdout);
        }
    }

    // What the tool does beside the floor's statements, alone: the calls of the procedure service
    // one run makes, in the same order, with one connection to the central database kept for the
    // run as the tool keeps it.
    QList<double> calls;
    for (int round = 0; round < 3; ++round) {
        const CentralConnectionPool::Scope kept;
        QElapsedTimer c;
        c.start();
        for (const QString &call : std::as_const(serviceTexts))
            TJsonParsing::ApiBaglantisiKur(call);
        calls.append(seconds(c));
    }
    std::printf("the run's %lld calls of the procedure service, alone: %.3f s (median of 3)\n",
                qint64(serviceTexts.size()), median(calls));

    std::printf("processor time of this process per side (median): tool %.3f s, floor %.3f s, "
                "two-connection floor %.3f s\n",
                median(cpu[0]), median(cpu[1]), median(cpu[2]));

    const double toolSeconds = median(tool), floorSeconds = median(floor);
    std::printf("groups: %d; medians of %d runs:\n", groups, runs);
    std::printf("tool, all-groups transfer : %8.3f s\n", toolSeconds);
    std::printf("floor, plain connection   : %8.3f s\n", floorSeconds);
    std::printf("ratio tool / floor        : %8.3f (target at most 1.05)\n",
                toolSeconds / floorSeconds);
    const double twoSeconds = median(floorTwo);
    std::printf("floor, two connections    : %8.3f s (the statements routed to source and target "
                "as the tool routes them)\n",
                twoSeconds);
    std::printf("ratio tool / two-connection floor: %8.3f\n", toolSeconds / twoSeconds);
    // Each run's tool and floors ran back to back: the median of the runs' own ratios leaves out
    // the drift of the machine from one run to the next, which the ratio of medians keeps.
    QList<double> perRun, perRunTwo;
    for (qsizetype i = 0; i < tool.size(); ++i) {
        perRun.append(tool.at(i) / floor.at(i));
        perRunTwo.append(tool.at(i) / floorTwo.at(i));
    }
    std::printf("median of the runs' ratios: tool / floor %.3f, tool / two-connection floor %.3f\n",
                median(perRun), median(perRunTwo));
    // On a machine busy with other work the slowest runs of either side say more about the
    // machine than about the tool: the fastest runs, for comparison.
    const double toolBest = *std::min_element(tool.begin(), tool.end()),
                 floorBest = *std::min_element(floor.begin(), floor.end());
    std::printf("fastest runs: tool %.3f s, floor %.3f s, ratio %.3f\n", toolBest, floorBest,
                toolBest / floorBest);
    Dialogs::install(nullptr);
    return 0;
}
