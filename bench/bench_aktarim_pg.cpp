// The all-groups transfer of the scaled demo practice on a PostgreSQL database: the tool with one
// group at a time against its floor, the same statements executed back to back on one plain
// connection without the tool; and the tool with N groups at once (2 and 4, where the machine has
// at least N + 1 cores) against the tool with one and against the floor of N streams, the same
// statements sent by N threads with a plain connection each in the order the engine's schedule
// gives. Each is measured twice: refilling a target that the catalogue's clean-up statements
// emptied, and as a first transfer into a target never filled.
//
// The demo practice is built once as the schemas ESKI_AHBS (source) and NORVALE_AHBS (target)
// of the database, as the login given below, which then owns them; the demo catalogue for
// PostgreSQL is sliced by month into the asked number of groups. The engine's dry run gives the
// statements a run sends: the connect's set-up statements, the clean-up pass's (which empty the
// target but keep its physician) and the transfer's, each with the group it belongs to. Before
// every side of a refill, the clean-up statements empty the target on a plain connection and a
// checkpoint and a sync follow. Before every side of a first transfer, the target's schema is
// dropped and made again as the demo makes it (its tables and its physician), the set-up
// statements (indexes, the vaccine-code table, the run history) run on a plain connection, then a
// checkpoint and a sync: the planner has no statistics of its tables. The sides take turns at
// going first (forwards on one run, backwards on the next) and the medians are compared.
//
// Before the refill's timed runs the floor fills the target once, so that every refill finds the
// column statistics of a filled target (emptying keeps them): the first transfer into a
// never-filled target plans its check queries without them and is slower, which is why it is a
// figure of its own and not a side's bad luck.
//
// The tool: for every run a fresh engine on its worker thread, connected before the clock starts
// (setParalel(N), then the connect: its own pair of connections and, for N above 1, N workers'
// pairs opened, the set-up statements run, the catalogue and rights loaded); timed, its
// all-groups transfer (Tumu), its reports carried to this thread and handled as the window
// handles them. The clock leaves out the process's start, the connect and the close. The floor:
// every statement the dry run reported for the source and the target (the physician test and
// read, the check queries, the inserts, the row counts, the completion statements, the physician
// record), in the same order, on one QPSQL connection opened before the clock starts. The floor
// leaves out what is the tool's own work: the calls to the procedure service (the central
// database), the log rows and their reports, the progress window, the preparation of each
// group's statements, the transaction around each group's count and insert, the cancel hooks and
// the second connection. A second floor sends the same statements on two plain connections, each
// to the side the tool sends it to (the source's search path first for the source's statements,
// the target's for the target's): it leaves out the same tool's work but not the second
// connection, so the two floors together tell what the second connection costs on the server.
// Most of that cost is the server's, not the client's: a new server process takes a page fault
// for each 4 KiB page of the shared buffer pool it touches, and a second connection's process
// touches much of it again (on this machine about 13,000 faults, a quarter of a second of system
// time per run). A server with its pool in huge pages does not pay it; the bench prints the
// server's setting. The floor of N streams (StreamFloor) leaves out what the one-connection floor
// leaves out, the second connection of each of the tool's pairs and the tool's own pair: what
// comes before the first group and after the last runs on its first stream.
//
// From the one-connection floor's own time for each group, the groups are also laid out as the
// engine's schedule would lay them out on N streams with no server (StreamFloor::laidOut): the
// least N streams could take if groups side by side went as fast as alone, which the catalogue's
// dependencies bound (a month's slice waits for the one before it).
//
// Usage: bench_aktarim_pg ADDRESS [scale] [groups] [runs]
//   ADDRESS postgresql://host:port/database; the login is AKTARIM_TEST_PG_USER (default
//   "norvale"), its password AKTARIM_TEST_PG_PASSWORD (may be empty where the server trusts it).
//   Defaults: scale 1.7 (about a million source rows), 200 groups, 3 runs of each side in each
//   of the two measurements.
#include "AktarimMotoru.h"
#include "AktarimSabitleri.h"
#include "BenchMotor.h"
#include "CalismaAlaniDurumu.h"
#include "CentralAdmin.h"
#include "CentralConnectionPool.h"
#include "DemoKatalogUretici.h"
#include "DemoUretici.h"
#include "Dialogs.h"
#include "GrupSonucu.h"
#include "InstallationSettings.h"
#include "MotorIsParcacigi.h"
#include "MotorKoprusu.h"
#include "PasswordProtector.h"
#include "StreamFloor.h"
#include "TAktarimSabitlerBilgi.h"
#include "TJsonParsing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <exception>
#include <functional>
#include <vector>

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

// The rows of each of the target's tables; but the run history, which keeps a row of every run.
QMap<QString, qint64> targetRows(const Giris &g) {
    QMap<QString, qint64> rows;
    QStringList tables = tablesOf(g, DemoUretici::hedefKatalog());
    tables.removeIf([](const QString &t) { return t.endsWith(QLatin1String(".aktarim_gecmisi")); });
    onPlain(g, [&](QSqlQuery &q) {
        for (const QString &table : std::as_const(tables))
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && q.next())
                rows.insert(table, q.value(0).toLongLong());
    });
    return rows;
}

qint64 total(const QMap<QString, qint64> &rows) {
    qint64 n = 0;
    for (qint64 r : rows)
        n += r;
    return n;
}

// Executes `statements` in order on one plain connection, as runPlain does; adds to
// `groupSeconds` (one entry per group) the seconds each group's statements took. Returns the
// seconds they all took.
double runOne(const Giris &g, const QList<Komut> &statements, QList<double> &groupSeconds) {
    double elapsed = 0;
    onPlain(g, [&](QSqlQuery &q) {
        QElapsedTimer t;
        t.start();
        for (const Komut &k : statements) {
            if (k.metin.trimmed().isEmpty())
                continue;
            const qint64 before = t.nsecsElapsed();
            if (!q.exec(k.metin))
                std::printf("floor: %s\n%s\n", qPrintable(q.lastError().text()),
                            qPrintable(k.metin.left(200)));
            while (q.next()) {
            }
            if (k.grup >= 0 && k.grup < groupSeconds.size())
                groupSeconds[k.grup] += (t.nsecsElapsed() - before) / 1e9;
        }
        elapsed = seconds(t);
    });
    return elapsed;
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

// A target never filled: its schema dropped and made again as the demo makes it (its tables and
// its physician), then the connect's set-up statements `setUp` on a plain connection. The server
// holds no statistics of its tables.
void freshTarget(const Giris &g, double scale, const QStringList &setUp) {
    onPlain(g, [&](QSqlQuery &q) {
        // The objects a cascade drops are no news.
        q.exec(QStringLiteral("SET client_min_messages TO warning"));
        if (!q.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE")
                        .arg(DemoUretici::hedefKatalog())))
            qFatal("drop the target: %s", qPrintable(q.lastError().text()));
    });
    {
        QSqlDatabase db = plainConnection(g);
        try {
            const DemoUretici demo(DemoUretici::VarsayilanTohum, scale);
            demo.hedefSemaOlustur(db, DemoUretici::Lehce::PostgreSql, DemoUretici::hedefKatalog());
            demo.hedefHekimiEkle(db, DemoUretici::Lehce::PostgreSql, DemoUretici::hedefKatalog());
        } catch (const std::exception &e) {
            qFatal("a fresh target: %s", e.what());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(PlainName);
    runPlain(g, setUp, "set-up");
}

// The system's load average where it publishes one, for the figures of a shared machine.
QString loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("not known here");
    return QString::fromLatin1(f.readLine()).section(QLatin1Char(' '), 0, 2);
}

// One side of a measurement: its own untimed preparation (a connect) and the timed part, whose
// seconds it returns.
struct Side {
    QString name;
    std::function<double()> run;
    QList<double> seconds;
    // The processor time of this process during each run: what the tool's own work (its threads,
    // reports, log rows and service calls) costs beside a plain connection's, apart from the
    // server's time, which scatters from run to run on a shared machine.
    QList<double> cpu;
};

// Runs every side `runs` times, each after `prepare`. The sides take turns at going first, and
// the order goes forwards on one run and backwards on the next, so that no side always follows
// the same one. After each side's first run the target's rows are counted and compared with
// those the first side left.
void measure(std::vector<Side> &sides, int runs, const std::function<void()> &prepare,
             const Giris &g, const char *what) {
    const int n = int(sides.size());
    QMap<QString, qint64> reference;
    QString referenceSide;
    for (int run = 0; run < runs; ++run) {
        QString first;
        for (int i = 0; i < n; ++i) {
            const int side = run % 2 == 0 ? (run + i) % n : (run + n - i) % n;
            Side &s = sides[side];
            if (i == 0)
                first = s.name;
            prepare();
            const std::clock_t before = std::clock();
            s.seconds.append(s.run());
            s.cpu.append(double(std::clock() - before) / CLOCKS_PER_SEC);
            if (run > 0)
                continue;
            const QMap<QString, qint64> rows = targetRows(g);
            std::printf("rows in the target after %s: %lld\n", qPrintable(s.name),
                        qint64(total(rows)));
            if (referenceSide.isEmpty()) {
                reference = rows;
                referenceSide = s.name;
                continue;
            }
            for (auto it = reference.cbegin(); it != reference.cend(); ++it)
                if (rows.value(it.key(), -1) != it.value())
                    std::printf("  ROWS DIFFER from %s: %s %lld against %lld\n",
                                qPrintable(referenceSide), qPrintable(it.key()),
                                qint64(rows.value(it.key(), -1)), qint64(it.value()));
        }
        std::printf("%s run %d (%s first):", what, run + 1, qPrintable(first));
        for (const Side &s : sides)
            std::printf(" %s %.3f s;", qPrintable(s.name), s.seconds.last());
        std::printf("\n");
        std::fflush(stdout);
    }
}

// The ratios a[i] / b[i] of runs that ran side by side.
QList<double> ratios(const QList<double> &a, const QList<double> &b) {
    QList<double> out;
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i)
        out.append(a.at(i) / b.at(i));
    return out;
}

// The median of each group's own time over runs (one list of group times per run).
QList<double> groupMedians(const QList<QList<double>> &runs) {
    QList<double> out;
    if (runs.isEmpty())
        return out;
    for (qsizetype i = 0; i < runs.first().size(); ++i) {
        QList<double> one;
        for (const QList<double> &r : runs)
            one.append(r.at(i));
        out.append(median(one));
    }
    return out;
}

// Paints as the window does, and keeps what became of the groups of the run under way.
class CountingObserver : public PaintingObserver {
public:
    using PaintingObserver::PaintingObserver;
    void grupBitti(const GrupSonucu &s) override {
        PaintingObserver::grupBitti(s);
        if (s.sureMs >= 0 && s.baslangic.isValid() && s.bitis.isValid())
            outside.append(double(s.baslangic.msecsTo(s.bitis) - s.sureMs));
        if (s.durum == GrupSonucu::Durum::Aktarildi && !s.dogrulanamadi())
            ++moved;
        else if (others.size() < 3)
            others.append(
                QStringLiteral("%1 (status %2): %3").arg(s.ad).arg(int(s.durum)).arg(s.hata));
    }
    void restart() {
        moved = 0;
        others.clear();
        outside.clear();
    }
    // Groups that moved and were not flagged; the first few others.
    int moved = 0;
    QStringList others;
    // Milliseconds of each group outside its insert and validation: its preparation, its
    // check-query call and check queries, and the way back to the run's thread, whose report
    // stamps its end.
    QList<double> outside;
};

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
    // The processors this process may run on. Groups at once beside one are measured only where
    // each of N streams and the thread that hands them out can have a core of its own (the
    // server, on the same machine here, shares them).
    const int cores = QThread::idealThreadCount();
    const QList<QPair<int, double>> widths = {{2, 1.4}, {4, 1.9}};
    QList<int> measured;
    for (const auto &w : widths)
        if (cores >= w.first + 1)
            measured.append(w.first);
    std::printf("cores this process may run on: %d; load average at the start: %s\n", cores,
                qPrintable(loadAverage()));

    std::vector<Side> refill, first;
    // The tool's milliseconds of each group outside its insert and validation, by groups at once.
    QMap<int, QList<double>> refillOutside, firstOutside;
    QList<GrupGoruntusu> snapshot;
    // The one-connection floor's time for each group, per run.
    QList<QList<double>> refillGroups, firstGroups;
    QStringList serviceTexts;
    int groups = 0;
    qsizetype statementCount = 0;
    {
        CalismaAlaniDurumu d;
        CountingObserver painter(d);
        MotorKoprusu bridge(painter);
        d.firmaDegeri = QString::number(firm);
        const CalismaDegerleri values = d.calismaDegerleri();
        {
            // The groups as the tool's connect loads them: the runs' snapshot.
            MotorIsParcacigi worker(bridge);
            runJob(bridge, worker,
                   [&](AktarimMotoru &m) { m.Baglan(targetInfo, sourceInfo, values, operatorId); });
            snapshot = d.grupGoruntuleri();
        }
        groups = int(snapshot.size());

        // The statements of the connect, of the clean-up pass and, on the emptied target, of
        // the transfer, as a dry run of the engine reports them.
        const QString analyzeTarget =
            QStringLiteral("ANALYZE ") + allTables(giris, DemoUretici::hedefKatalog());
        QStringList cleanUp, transfer, setUp;
        QList<Komut> routed;
        try {
            DryRun dry(targetInfo, sourceInfo, values, operatorId);
            setUp = metinler(dry.connect());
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
        statementCount = transfer.size();
        // The floor of N streams: each group's statements, and what comes before the first group
        // and after the last.
        QStringList before, after;
        QList<QStringList> byGroup(groups);
        for (const Komut &k : std::as_const(routed)) {
            if (k.grup < 0)
                before.append(k.metin);
            else if (k.grup >= groups)
                after.append(k.metin);
            else
                byGroup[k.grup].append(k.metin);
        }
        std::printf("groups: %d; the floor's statements: %lld (%lld before the first group, %lld "
                    "after the last; %lld calls of the procedure service left out); set-up "
                    "statements: %lld; clean-up statements: %lld\n",
                    groups, qint64(transfer.size()), qint64(before.size()), qint64(after.size()),
                    qint64(serviceTexts.size()), qint64(setUp.size()), qint64(cleanUp.size()));
        std::printf("warm-up, the floor untimed: %.3f s\n", runPlain(giris, transfer, "warm-up"));
        std::fflush(stdout);

        // Every timed side starts from the same server state: the target emptied and analysed
        // (or made afresh), then a checkpoint, so that no side pays for the dirty pages of the
        // one before it. The server's own vacuum stays off the target's tables for the same
        // reason: it would wake in the middle of whichever side came next.
        const bool checkpoints = setUpQuietServer(giris);
        const QString huge = hugePages(giris);
        std::printf("server: huge_pages = %s%s\n", qPrintable(huge),
                    huge == QLatin1String("on")
                        ? ""
                        : " (where none are reserved, each new server process faults in the "
                          "buffer pool it touches: the second connection costs more)");
        const auto settle = [&] {
            if (checkpoints)
                runPlain(giris, {QStringLiteral("CHECKPOINT")}, "checkpoint");
            // The checkpoint's writes reach the system's cache only: the system writes them out
            // later, in the middle of the next side, unless told to now (a server on this
            // machine; where there is no sync command, nothing is done).
            QProcess::execute(QStringLiteral("sync"), {});
        };
        const auto prepareRefill = [&] {
            runPlain(giris, cleanUp, "clean-up");
            settle();
        };
        const auto prepareFirst = [&] {
            freshTarget(giris, scale, setUp);
            // The new tables out of the server's own vacuum, as the refilled ones are.
            setUpQuietServer(giris);
            settle();
        };

        // The tool with `n` groups at once: a fresh engine connected before the clock starts,
        // then its all-groups transfer timed.
        const auto tool = [&](int n, QMap<int, QList<double>> &outside) {
            return [&, n] {
                MotorIsParcacigi worker(bridge);
                bool connected = false;
                int atOnce = 0;
                runJob(bridge, worker, [&](AktarimMotoru &m) {
                    m.setParalel(n);
                    connected = m.Baglan(targetInfo, sourceInfo, values, operatorId);
                    atOnce = m.calisanParalel();
                });
                if (!connected)
                    qFatal("the tool's connect failed");
                if (atOnce != n)
                    std::printf("the tool runs %d groups at once, not %d\n", atOnce, n);
                painter.restart();
                AktarimCalistirma::TumunuAktarSonucu result;
                QElapsedTimer clock;
                clock.start();
                runJob(bridge, worker, [&](AktarimMotoru &m) {
                    result = m.Tumu(values, snapshot, false, operatorId);
                });
                const double elapsed = seconds(clock);
                outside[n].append(painter.outside);
                if (result.sonuc != AktarimCalistirma::Sonuc::Tamamlandi)
                    std::printf("the tool's run with %d at once did not complete: %s\n", n,
                                qPrintable(result.hata));
                if (painter.moved != groups)
                    std::printf("the tool with %d at once moved %d of %d groups: %s\n", n,
                                painter.moved, groups,
                                qPrintable(painter.others.join(QStringLiteral("; "))));
                return elapsed;
            };
        };
        const auto floorOne = [&](QList<QList<double>> &groupTimes) {
            return [&] {
                QList<double> own(groups, 0.0);
                const double elapsed = runOne(giris, routed, own);
                groupTimes.append(own);
                return elapsed;
            };
        };
        const StreamFloor::Opener opener = [&](const QString &name) {
            return plainConnection(giris, name);
        };
        const auto floorStreams = [&](int n) {
            return [&, n] {
                StreamFloor streams(n, opener);
                return streams.run(before, byGroup, snapshot, after);
            };
        };
        const auto addWidths = [&](std::vector<Side> &sides, QMap<int, QList<double>> &outside) {
            for (int n : std::as_const(measured)) {
                sides.push_back(
                    {QStringLiteral("tool %1 at once").arg(n), tool(n, outside), {}, {}});
                sides.push_back(
                    {QStringLiteral("floor, %1 streams").arg(n), floorStreams(n), {}, {}});
            }
        };

        refill.push_back({QStringLiteral("tool 1 at once"), tool(1, refillOutside), {}, {}});
        refill.push_back({QStringLiteral("floor, one connection"), floorOne(refillGroups), {}, {}});
        refill.push_back({QStringLiteral("floor, two connections"),
                          [&] { return runTwo(giris, routed); },
                          {},
                          {}});
        addWidths(refill, refillOutside);
        first.push_back({QStringLiteral("tool 1 at once"), tool(1, firstOutside), {}, {}});
        first.push_back({QStringLiteral("floor, one connection"), floorOne(firstGroups), {}, {}});
        addWidths(first, firstOutside);

        std::printf(
            "\nthe sides, and what each leaves out:\n"
            "  tool N at once: the engine's all-groups transfer (Tumu) on its worker thread, with "
            "N workers' pairs of connections beside the run's own where N > 1; its procedure "
            "service calls, run record, log rows and reports (painted as the window paints "
            "them) included. Left out: the process's start, the connect (the connections "
            "opened, the set-up statements, the catalogue and rights loaded) and the close.\n"
            "  floor, one connection: the dry run's %lld statements back to back on one plain "
            "connection opened before the clock. Left out: the procedure service (%lld calls), "
            "the run record, log rows, reports and progress window, the preparation of each "
            "group's statements, the transaction around each group's count and insert, the "
            "cancel hooks, the second connection.\n"
            "  floor, two connections (refill only): the same statements, each on a connection "
            "of the side the tool sends it to. Left out: the same, but not the second "
            "connection.\n"
            "  floor, N streams: each group's statements on one of N threads with a plain "
            "connection each, a group started once those it depends on have ended, the earliest "
            "ready first (the engine's GrupCizelgesi); before the first group and after the last "
            "on the first stream. Left out: what the one-connection floor leaves out, the second "
            "connection of each of the tool's pairs and the tool's own pair.\n",
            qint64(statementCount), qint64(serviceTexts.size()));
        for (const auto &w : widths)
            if (!measured.contains(w.first))
                std::printf("  N = %d: not measured: %d cores, fewer than N + 1 = %d\n", w.first,
                            cores, w.first + 1);
        std::printf("\nrefill: a target emptied by the clean-up statements (the column statistics "
                    "of a filled target kept), %d runs of each side\n",
                    runs);
        std::fflush(stdout);
        measure(refill, runs, prepareRefill, giris, "refill");
        std::printf("\nfirst transfer: a target made afresh before every side, never filled (no "
                    "statistics), %d runs of each side\n",
                    runs);
        std::fflush(stdout);
        measure(first, runs, prepareFirst, giris, "first transfer");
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
    std::printf("\nthe run's %lld calls of the procedure service, alone: %.3f s (median of 3)\n",
                qint64(serviceTexts.size()), median(calls));

    const auto report = [&](const char *what, const std::vector<Side> &sides,
                            const QList<QList<double>> &groupTimes,
                            const QMap<int, QList<double>> &toolOutside) {
        std::printf("\n%s: groups %d, medians of %d runs (cores %d):\n", what, groups, runs, cores);
        for (const Side &s : sides)
            std::printf("  %-24s: %8.3f s (fastest %.3f s; processor time of this process %.3f "
                        "s)\n",
                        qPrintable(s.name), median(s.seconds),
                        *std::min_element(s.seconds.begin(), s.seconds.end()), median(s.cpu));
        const Side &tool1 = sides.at(0), &floor1 = sides.at(1);
        // Each run's sides ran back to back: the median of the runs' own ratios leaves out the
        // drift of the machine from one run to the next, which the ratio of medians keeps.
        std::printf("  tool 1 at once / floor, one connection: %.3f (target at most 1.05; the "
                    "runs' own ratios: median %.3f)\n",
                    median(tool1.seconds) / median(floor1.seconds),
                    median(ratios(tool1.seconds, floor1.seconds)));
        if (sides.at(2).name == QLatin1String("floor, two connections"))
            std::printf("  tool 1 at once / floor, two connections: %.3f (the runs' own: %.3f)\n",
                        median(tool1.seconds) / median(sides.at(2).seconds),
                        median(ratios(tool1.seconds, sides.at(2).seconds)));
        // The groups' own times on one connection laid out on N streams by the engine's
        // schedule: the best N streams could do if groups beside each other went as fast as
        // alone. What comes before the first group and after the last stays as it was.
        const QList<double> own = groupMedians(groupTimes);
        double ownTotal = 0;
        for (double s : own)
            ownTotal += s;
        const double floorSeconds = median(floor1.seconds), ungrouped = floorSeconds - ownTotal;
        for (const auto &w : widths) {
            const int n = w.first;
            const auto toolN = std::find_if(sides.begin(), sides.end(), [n](const Side &s) {
                return s.name == QStringLiteral("tool %1 at once").arg(n);
            });
            if (toolN == sides.end()) {
                std::printf("  N = %d: not measured (%d cores, fewer than %d)\n", n, cores, n + 1);
                continue;
            }
            const Side &floorN = *(toolN + 1);
            std::printf("  N = %d: tool 1 at once / tool %d at once: %.3f (target at least %.1f; "
                        "the runs' own: %.3f); tool %d at once / floor, %d streams: %.3f (target "
                        "at most 1.05; the runs' own: %.3f)\n",
                        n, n, median(tool1.seconds) / median(toolN->seconds), w.second,
                        median(ratios(tool1.seconds, toolN->seconds)), n, n,
                        median(toolN->seconds) / median(floorN.seconds),
                        median(ratios(toolN->seconds, floorN.seconds)));
        }
        // Where the tool's time beside the floor's goes, group by group: what each group spends
        // outside its insert and validation (where groups side by side wait for one another on
        // the central database, each group's check-query call beside the run record's writes).
        QStringList perGroup;
        for (auto it = toolOutside.cbegin(); it != toolOutside.cend(); ++it) {
            double sum = 0;
            for (double ms : it.value())
                sum += ms;
            perGroup << QStringLiteral("%1 at once median %2 ms (%3 s a run)")
                            .arg(it.key())
                            .arg(median(it.value()), 0, 'f', 1)
                            .arg(sum / 1000 / runs, 0, 'f', 3);
        }
        std::printf("  the tool's time of a group outside its insert and validation (preparation, "
                    "check-query call, check queries, the way back to the run's thread): %s\n",
                    qPrintable(perGroup.join(QStringLiteral("; "))));
        if (own.isEmpty())
            return;
        QStringList laid;
        for (const auto &w : widths) {
            const double bound = ungrouped + StreamFloor::laidOut(snapshot, own, w.first);
            laid << QStringLiteral("%1 streams %2 s (%3 times as fast)")
                        .arg(w.first)
                        .arg(bound, 0, 'f', 3)
                        .arg(floorSeconds / bound, 0, 'f', 2);
        }
        const double chain = ungrouped + StreamFloor::laidOut(snapshot, own, INT_MAX);
        std::printf("  the one-connection floor's group times laid out by the schedule, no "
                    "server: %s; the longest chain of dependencies %.3f s (%.2f times as fast)\n",
                    qPrintable(laid.join(QStringLiteral(", "))), chain, floorSeconds / chain);
    };
    report("refill", refill, refillGroups, refillOutside);
    report("first transfer", first, firstGroups, firstOutside);
    std::printf("\nfirst transfer / refill, medians:");
    for (const Side &f : first)
        for (const Side &r : refill)
            if (r.name == f.name)
                std::printf(" %s %.3f;", qPrintable(f.name), median(f.seconds) / median(r.seconds));
    std::printf("\nload average at the end: %s\n", qPrintable(loadAverage()));
    Dialogs::install(nullptr);
    return 0;
}
