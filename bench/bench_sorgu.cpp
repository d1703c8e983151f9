// The query runner on a source query of about a million rows of the demo practice (SQLite folder
// server): the time until its first rows are on the window's side and the memory its kept rows
// hold, against reading the whole result at once as a plain query does. The runner opens the
// statement on the engine's worker thread and hands over the first page; the rest is read a page
// at a time up to the row limit (the default of the settings file). Runs alternate; medians are
// printed. Not a test.
// Usage: bench_sorgu [scale] [rows] [runs] (defaults: scale 1.0; 1000000 rows; 3 runs)
#include "AktarimMotoru.h"
#include "BenchMotor.h"
#include "CalismaAlaniDurumu.h"
#include "DemoUretici.h"
#include "Dialogs.h"
#include "InstallationSettings.h"
#include "MotorIsParcacigi.h"
#include "MotorKoprusu.h"
#include "SonucModeli.h"
#include "SorguCalistirici.h"
#include "SorguCalistirma.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// What a list of rows holds in memory, roughly: the values, their text and the lists.
qint64 heldBytes(const QList<QVariantList> &rows) {
    qint64 bytes = rows.size() * qint64(sizeof(QVariantList));
    for (const QVariantList &row : rows) {
        bytes += row.size() * qint64(sizeof(QVariant));
        for (const QVariant &v : row) {
            if (v.typeId() == QMetaType::QString)
                bytes += v.toString().size() * 2;
            else if (v.typeId() == QMetaType::QByteArray)
                bytes += v.toByteArray().size();
        }
    }
    return bytes;
}

qint64 modelBytes(const SonucModeli &m) {
    QList<QVariantList> rows;
    rows.reserve(m.rowCount());
    for (int r = 0; r < m.rowCount(); ++r)
        rows.append(m.satir(r));
    return heldBytes(rows);
}
} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double scale = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 1.0;
    const qint64 wanted = argc > 2 ? QString::fromLocal8Bit(argv[2]).toLongLong() : 1000000;
    const int runs = argc > 3 ? std::max(1, QString::fromLocal8Bit(argv[3]).toInt()) : 3;
    QuietDialogs dialogs;
    Dialogs::install(&dialogs);

    QTemporaryDir dir;
    const QString folder = dir.path();
    InstallationSettings::setFilePath(folder + QStringLiteral("/Ayarlar.INI"));
    QElapsedTimer t;
    t.start();
    const QMap<QString, qint64> tables =
        DemoUretici(DemoUretici::VarsayilanTohum, scale).sqliteKlasoruKur(folder);
    QString largest;
    for (auto i = tables.cbegin(); i != tables.cend(); ++i)
        if (largest.isEmpty() || i.value() > tables.value(largest))
            largest = i.key();
    const qint64 largestRows = std::max<qint64>(1, tables.value(largest));
    std::printf("demo practice: scale %.2f, largest source table %s with %lld rows, generated in "
                "%.1f s\n",
                scale, qPrintable(largest), largestRows, seconds(t));

    // The largest table repeated as often as it takes, streamed without a sort.
    const qint64 copies = (wanted + largestRows - 1) / largestRows;
    const QString sql =
        QStringLiteral("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < "
                       "%1) SELECT t.*, k.n AS KOPYA FROM %2.%3 t CROSS JOIN k LIMIT %4")
            .arg(copies)
            .arg(DemoUretici::kaynakKatalog(), largest)
            .arg(wanted);
    const qint64 limit = InstallationSettings::readQueryRowLimit();
    std::printf("query: %lld rows; row limit %lld, page %lld rows\n", wanted, limit,
                qint64(SorguCalistirma::SayfaBoyu));

    CalismaAlaniDurumu d;
    PaintingObserver painter(d);
    MotorKoprusu bridge(painter);
    MotorIsParcacigi worker(bridge);
    const BaglantiBilgisi sourceInfo{
        folder, {}, {}, DemoUretici::kaynakKatalog(), DemoUretici::hedefKatalog()};
    const BaglantiBilgisi targetInfo{
        folder, {}, {}, DemoUretici::hedefKatalog(), DemoUretici::kaynakKatalog()};
    runJob(bridge, worker, [&](AktarimMotoru &m) {
        AktarimMotoru::BaglantiyiAc(m.BaglantiNorvale, targetInfo);
        AktarimMotoru::BaglantiyiAc(m.Baglanti, sourceInfo);
    });

    QList<double> firstRows, filled, wholeTimes;
    qint64 runnerBytes = 0, runnerKept = 0, wholeBytes = 0, wholeKept = 0;
    for (int run = 0; run < runs; ++run) {
        {
            // The runner: the first page on this thread, then the pages the grid would ask for.
            SonucModeli model;
            QObject::connect(&model, &SonucModeli::sayfaIstendi, [&](qsizetype kalan) {
                auto page = std::make_shared<SorguCalistirici::Sayfa>();
                runJob(bridge, worker, [&, page, kalan](AktarimMotoru &m) {
                    *page = SorguCalistirici::Devam(m, SorguCalistirici::Taraf::Firma,
                                                    SorguCalistirma::SayfaBoyu, kalan);
                });
                model.sayfaEkle(*page);
            });
            QElapsedTimer r;
            r.start();
            SorguCalistirici::Sonuc result;
            runJob(bridge, worker, [&](AktarimMotoru &m) {
                result = SorguCalistirici::Ac(m, SorguCalistirici::Taraf::Firma, sql,
                                              SorguCalistirma::SayfaBoyu, limit);
            });
            model.yeniSonuc(result.sutunlar, result.ilkSayfa, limit, result.duzenleme);
            firstRows.append(seconds(r));
            while (model.canFetchMore({}))
                model.fetchMore({});
            filled.append(seconds(r));
            runnerKept = model.rowCount();
            runnerBytes = modelBytes(model);
        }
        {
            // The whole result read at once before anything can be shown.
            QElapsedTimer r;
            r.start();
            VeritabaniBaglantisi::Result whole;
            runJob(bridge, worker, [&](AktarimMotoru &m) { whole = m.Baglanti.openQuery(sql); });
            wholeTimes.append(seconds(r));
            wholeKept = whole.rowCount();
            wholeBytes = heldBytes(whole.rows);
        }
    }
    std::printf("runner: first rows shown after %.3f s (median of %d); %lld rows kept after "
                "scrolling to the limit in %.2f s, about %.1f MB\n",
                median(firstRows), runs, runnerKept, median(filled), runnerBytes / 1e6);
    std::printf("whole result: first rows shown after %.3f s (median of %d); %lld rows kept, "
                "about %.1f MB\n",
                median(wholeTimes), runs, wholeKept, wholeBytes / 1e6);
    std::printf("targets: first rows within 0.2 s: %s; memory bounded by the row limit: %s\n",
                median(firstRows) <= 0.2 ? "met" : "missed",
                runnerKept <= limit ? "met" : "missed");
    runJob(bridge, worker, [](AktarimMotoru &m) {
        m.Baglanti.close();
        m.BaglantiNorvale.close();
    });
    return 0;
}
