// The all-groups transfer of the scaled demo practice on the SQLite folder server, against the
// floor: the statements the tool's run sends (the engine's dry run reports them: the physician's
// test and read, every group's check queries, insert and count, the completion statements, the
// physician record) executed back to back in one process without the tool, on a connection with
// the tool's own page cache (the same settings: what the ratio's target of 1.05 is set against;
// what remains is the tool's own work) and on a plain connection with SQLite's default cache. The
// floors leave out the calls to the procedure service, the reports, log rows and progress window,
// the preparation of each group's statements, the cancel hooks and the second connection. Then the
// cost of counting rows on the server, against the inserts of the same groups and against counting
// by fetching the rows. Every run starts from the same target file with no writes of an earlier
// step still pending; the tool and the floors take turns and the medians are compared.
// The groups' validation queries are measured apart as well (BenchDogrulama.h): after each of the
// tool's runs, on a plain connection laid out as the target connection with the tool's page
// cache, every group's query as the engine prepares and runs it; their total and cost per query.
// The tool's run and the floors include them (the engine runs each after its group's insert):
// a catalogue without DOGRULAMASQL.sql files measures the transfer without them.
// Usage: bench_aktarim [scale] [groups] [catalogue folder or -] [runs] (defaults: scale 1.7, about
// a million source rows; 200 groups, the demo catalogue sliced by month; 3 runs)
#include "AktarimMotoru.h"
#include "AktarimSabitleri.h"
#include "Animasyon.h"
#include "BenchDogrulama.h"
#include "BenchMotor.h"
#include "CalismaAlaniDurumu.h"
#include "CentralAdmin.h"
#include "DemoKatalogUretici.h"
#include "DemoUretici.h"
#include "Dialogs.h"
#include "InstallationSettings.h"
#include "MotorIsParcacigi.h"
#include "MotorKoprusu.h"
#include "PasswordProtector.h"
#include "SablonYerlestirme.h"
#include "TAktarimSabitlerBilgi.h"
#include "VeritabaniBaglantisi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
void copyOver(const QString &from, const QString &to) {
    QFile::remove(to);
    if (!QFile::copy(from, to))
        qFatal("cannot copy %s", qPrintable(from));
}

// A plain connection as the source connection of the tool is laid out: a scratch main file, the
// source catalogue attached first, then the target (`targetFirst`: as the target connection is).
// `cacheSize`: the catalogues' page cache as PRAGMA cache_size takes it, or 0 for SQLite's
// default.
QSqlDatabase plainConnection(const QString &folder, int cacheSize, bool targetFirst = false) {
    const QString name = targetFirst ? QStringLiteral("plain-target") : QStringLiteral("plain");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(folder + QStringLiteral("/") + name + QStringLiteral("-main.db"));
    if (!db.open())
        qFatal("open: %s", qPrintable(db.lastError().text()));
    QSqlQuery q(db);
    QStringList order{DemoUretici::kaynakKatalog(), DemoUretici::hedefKatalog()};
    if (targetFirst)
        std::swap(order[0], order[1]);
    for (const QString &catalogue : std::as_const(order))
        if (!q.exec(QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %2").arg(folder, catalogue)))
            qFatal("attach: %s", qPrintable(q.lastError().text()));
    q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    if (cacheSize != 0)
        for (const QString &catalogue : std::as_const(order))
            q.exec(QStringLiteral("PRAGMA %1.cache_size=%2").arg(catalogue).arg(cacheSize));
    return db;
}

// Writes of the steps before (the copies of the target, the removal of the target the run before
// left) would otherwise reach the disk while the next run is timed and slow its commits.
void flushPendingWrites() {
#ifdef Q_OS_UNIX
    ::sync();
#endif
}

// The same statements on two such connections with the tool's page cache, each taking the
// statements of the side the tool sends them to; the target restored first. The seconds taken.
double runTwo(const QString &folder, const QString &pristine, const QString &target, int cacheSize,
              const QList<Komut> &statements) {
    copyOver(pristine, target);
    double total = 0;
    {
        QSqlDatabase source = plainConnection(folder, cacheSize);
        QSqlDatabase targetDb = plainConnection(folder, cacheSize, true);
        flushPendingWrites();
        total = runRouted(source, targetDb, statements);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    QSqlDatabase::removeDatabase(QStringLiteral("plain-target"));
    return total;
}

struct FloorFigures {
    double total = 0, inserts = 0, counts = 0, fetches = 0;
};

// The same statements back to back on one connection, the target restored first: `statements`
// are what the tool's run sends (its dry run's list); the inserts and counts among them are timed
// apart as well. `counted`: per group, the source query the run counts (empty: not counted).
FloorFigures runFloor(const QString &folder, const QString &pristine, const QString &target,
                      int cacheSize, const QStringList &statements, const QStringList &inserts,
                      const QStringList &counted, bool fetchToo) {
    copyOver(pristine, target);
    FloorFigures f;
    const QSet<QString> insertSet(inserts.begin(), inserts.end());
    QSet<QString> countSet;
    for (const QString &source : counted)
        if (!source.isEmpty())
            countSet.insert(VeritabaniBaglantisi::countStatement(source));
    {
        QSqlDatabase db = plainConnection(folder, cacheSize);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        flushPendingWrites();
        QElapsedTimer t;
        t.start();
        for (const QString &sql : statements) {
            if (sql.trimmed().isEmpty())
                continue;
            QElapsedTimer one;
            one.start();
            if (!q.exec(sql))
                std::printf("floor: %s\n%s\n", qPrintable(q.lastError().text()),
                            qPrintable(sql.left(200)));
            while (q.next()) {
            }
            if (insertSet.contains(sql))
                f.inserts += seconds(one);
            else if (countSet.contains(sql))
                f.counts += seconds(one);
        }
        q.finish();
        f.total = seconds(t);

        // Counting by fetching every row of the same queries, for comparison.
        for (const QString &source : counted) {
            if (!fetchToo || source.isEmpty())
                continue;
            QSqlQuery fetch(db);
            fetch.setForwardOnly(true);
            QElapsedTimer one;
            one.start();
            fetch.exec(source);
            qint64 n = 0;
            while (fetch.next())
                ++n;
            f.fetches += seconds(one);
        }
        q.finish();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    return f;
}
} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double scale = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 1.7;
    const int groupCount = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200;
    const QString baseCatalogue = argc > 3 && qstrcmp(argv[3], "-") != 0
                                      ? QString::fromLocal8Bit(argv[3])
                                      : QStringLiteral(AKTARIM_SOURCE_DIR "/demo/katalog/sqlite");
    const int runs = argc > 4 ? std::max(1, QString::fromLocal8Bit(argv[4]).toInt()) : 3;
    QuietDialogs dialogs;
    Dialogs::install(&dialogs);

    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString catalogue = folder + QStringLiteral("/katalog");
    DemoKatalogUretici(baseCatalogue).yaz(catalogue, groupCount);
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
    const QMap<QString, qint64> rows =
        DemoUretici(DemoUretici::VarsayilanTohum, scale).sqliteKlasoruKur(folder);
    qint64 sourceRows = 0;
    for (qint64 n : rows)
        sourceRows += n;
    std::printf("demo practice: scale %.2f, %lld source rows, generated in %.1f s\n", scale,
                qint64(sourceRows), seconds(t));
    const QString target = folder + QStringLiteral("/NORVALE_AHBS.db");
    const QString pristine = folder + QStringLiteral("/pristine-target.db");

    auto record = std::make_shared<TAktarimSabitlerBilgi>();
    record->FAktCatolog = DemoUretici::kaynakKatalog();
    record->FTembrixCatolog = DemoUretici::hedefKatalog();
    SetAktarimSabitleri(record);

    // The statements the floor executes: those the engine's dry run reports for the source and
    // the target (the physician's test and read, every group's check queries, insert and count,
    // the completion statements, the physician record). Every group's prepared insert and the
    // count of those that ask for one are kept apart as well, to time them and to count by
    // fetching rows.
    QStringList statements, inserts, counted;
    QList<Komut> routed;
    QList<double> twoTotals;
    QList<double> tool, plainTotals, cacheTotals;
    QList<DogrulamaSorgusu> validation;
    QList<double> validationTotals;
    FloorFigures plain, sameCache;
    int groups = 0;
    int toolCacheSize = 0;
    {
        CalismaAlaniDurumu d;
        PaintingObserver painter(d);
        MotorKoprusu bridge(painter);
        MotorIsParcacigi worker(bridge);
        const BaglantiBilgisi targetInfo{
            folder, {}, {}, DemoUretici::hedefKatalog(), DemoUretici::kaynakKatalog()};
        const BaglantiBilgisi sourceInfo{
            folder, {}, {}, DemoUretici::kaynakKatalog(), DemoUretici::hedefKatalog()};
        d.firmaDegeri = QString::number(firm);
        const CalismaDegerleri values = d.calismaDegerleri();
        runJob(bridge, worker,
               [&](AktarimMotoru &m) { m.Baglan(targetInfo, sourceInfo, values, operatorId); });
        groups = d.mdSqlList.recordCount();
        const QList<GrupGoruntusu> snapshot = d.grupGoruntuleri();
        for (const GrupGoruntusu &g : snapshot) {
            const SablonDegerleri v = values.sablon(&g);
            const QString source = FirmaSqlHazirla(v);
            inserts << InsertSqlHazirla(v, source);
            counted << (g.IS_PLANI == QLatin1String("0") ? source : QString());
        }
        validation = dogrulamaSorgulari(values, snapshot);
        // Every run starts from the target as the set-up statements left it. The tool and the two
        // floors take turns, so that a slow stretch of the disk falls on all of them alike.
        const auto closeBoth = [](AktarimMotoru &m) {
            m.BaglantiNorvale.close();
            m.Baglanti.close();
        };
        runJob(bridge, worker, closeBoth);
        copyOver(target, pristine);
        {
            int serviceCalls = 0;
            try {
                DryRun dry(targetInfo, sourceInfo, values, operatorId);
                const Recorder &recorder = dry.pass(snapshot, false);
                routed = recorder.komutlar;
                serviceCalls = int(recorder.servis.size());
            } catch (const std::exception &e) {
                qFatal("dry run: %s", e.what());
            }
            statements = metinler(routed);
            std::printf("groups: %d; the floor's statements: %lld (%d calls of the procedure "
                        "service left out)\n",
                        groups, qint64(statements.size()), serviceCalls);
        }
        for (int run = 0; run < runs; ++run) {
            copyOver(pristine, target);
            runJob(bridge, worker, [&](AktarimMotoru &m) {
                AktarimMotoru::BaglantiyiAc(m.BaglantiNorvale, targetInfo);
                AktarimMotoru::BaglantiyiAc(m.Baglanti, sourceInfo);
            });
            flushPendingWrites();
            t.restart();
            AktarimCalistirma::TumunuAktarSonucu result;
            runJob(bridge, worker,
                   [&](AktarimMotoru &m) { result = m.Tumu(values, snapshot, false, operatorId); });
            tool.append(seconds(t));
            if (result.sonuc != AktarimCalistirma::Sonuc::Tamamlandi)
                std::printf("the tool's run did not complete: %s\n", qPrintable(result.hata));
            if (run == 0) {
                runJob(bridge, worker, [&](AktarimMotoru &m) {
                    toolCacheSize = m.Baglanti
                                        .fieldByName(QStringLiteral("PRAGMA %1.cache_size")
                                                         .arg(DemoUretici::hedefKatalog()),
                                                     QStringLiteral("cache_size"))
                                        .toInt();
                });
            }
            runJob(bridge, worker, closeBoth);

            // On the target as the tool's run left it, before the floors restore it.
            DogrulamaOlcumu validationRun;
            if (!validation.isEmpty()) {
                {
                    QSqlDatabase db = plainConnection(folder, toolCacheSize, true);
                    flushPendingWrites();
                    validationRun = runValidation(db, validation);
                }
                QSqlDatabase::removeDatabase(QStringLiteral("plain-target"));
                validationTotals.append(validationRun.seconds);
            }

            const FloorFigures plainRun =
                runFloor(folder, pristine, target, 0, statements, inserts, counted, run == 0);
            if (run == 0)
                plain = plainRun;
            plainTotals.append(plainRun.total);
            const FloorFigures cacheRun = runFloor(folder, pristine, target, toolCacheSize,
                                                   statements, inserts, counted, false);
            if (run == 0)
                sameCache = cacheRun;
            cacheTotals.append(cacheRun.total);
            twoTotals.append(runTwo(folder, pristine, target, toolCacheSize, routed));
            std::printf(
                "run %d: tool %.3f s, floor with the tool's page cache %.3f s (ratio %.3f), "
                "the same on two connections %.3f s (ratio %.3f), floor with the default "
                "cache %.3f s (ratio %.3f)\n",
                run + 1, tool.last(), cacheRun.total, tool.last() / cacheRun.total,
                twoTotals.last(), tool.last() / twoTotals.last(), plainRun.total,
                tool.last() / plainRun.total);
            if (!validation.isEmpty())
                std::printf("run %d: validation queries %.3f s (%d, %.2f ms each; %lld rows found, "
                            "%d counted on the server, %d failed)\n",
                            run + 1, validationRun.seconds, validationRun.queries,
                            1000 * validationRun.seconds / validationRun.queries,
                            qint64(validationRun.rows), validationRun.counted,
                            validationRun.failed);
            std::fflush(stdout);
        }
    }

    const double toolSeconds = median(tool), plainSeconds = median(plainTotals),
                 cacheSeconds = median(cacheTotals);
    std::printf("groups: %d; medians of %d runs:\n", groups, runs);
    std::printf("tool, all-groups transfer : %8.3f s\n", toolSeconds);
    std::printf("floor, tool's page cache  : %8.3f s (cache_size %d)\n", cacheSeconds,
                toolCacheSize);
    std::printf("ratio tool / that floor   : %8.3f (target at most 1.05)\n",
                toolSeconds / cacheSeconds);
    std::printf("floor, default page cache : %8.3f s\n", plainSeconds);
    std::printf("ratio tool / that floor   : %8.3f\n", toolSeconds / plainSeconds);
    // Each run's tool and floors ran back to back: the median of the runs' own ratios leaves out
    // the drift of the machine from one run to the next.
    QList<double> perRun, perRunTwo, perRunPlain;
    for (qsizetype i = 0; i < tool.size(); ++i) {
        perRun.append(tool.at(i) / cacheTotals.at(i));
        perRunTwo.append(tool.at(i) / twoTotals.at(i));
        perRunPlain.append(tool.at(i) / plainTotals.at(i));
    }
    std::printf("floor on two connections  : %8.3f s (the tool's page cache, the statements routed "
                "as the tool routes them)\n",
                median(twoTotals));
    std::printf("median of the runs' ratios: tool / same-cache floor %.3f, tool / the same on two "
                "connections %.3f, tool / default-cache floor %.3f\n",
                median(perRun), median(perRunTwo), median(perRunPlain));
    if (validation.isEmpty()) {
        std::printf("validation queries        : none in the catalogue\n");
    } else {
        const double v = median(validationTotals);
        std::printf("validation queries        : %8.3f s, median of %d runs (%lld queries, %.2f ms "
                    "each, %.2f ms per group of the run; %.1f %% of the tool's run, which "
                    "includes them)\n",
                    v, runs, qint64(validation.size()), 1000 * v / validation.size(),
                    1000 * v / groups, 100 * v / toolSeconds);
    }
    std::printf("first run:\n");
    std::printf("inserts of the groups     : %8.3f s (%.3f s with the tool's page cache)\n",
                plain.inserts, sameCache.inserts);
    std::printf("counting on the server    : %8.3f s (%.1f %% of the inserts)\n", plain.counts,
                100 * plain.counts / plain.inserts);
    std::printf("counting by fetching rows : %8.3f s (%.1f x counting on the server)\n",
                plain.fetches, plain.fetches / plain.counts);
    Dialogs::install(nullptr);
    return 0;
}
