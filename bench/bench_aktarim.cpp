// The all-groups transfer of the scaled demo practice on the SQLite folder server, against the
// floor: the same prepared statements executed back to back in one process without the tool.
// Then the cost of counting rows on the server, against the inserts of the same groups and
// against counting by fetching the rows.
// Usage: bench_aktarim [scale] [groups] [catalogue folder]
// (defaults: scale 1.7, about a million source rows; 200 groups, the demo catalogue sliced by
// month)
#include "AktarimCalistirma.h"
#include "AktarimSabitleri.h"
#include "CalismaAlaniDurumu.h"
#include "CentralAdmin.h"
#include "DemoKatalogUretici.h"
#include "DemoUretici.h"
#include "Dialogs.h"
#include "FirmaKatalogu.h"
#include "InstallationSettings.h"
#include "PasswordProtector.h"
#include "SablonYerlestirme.h"
#include "TAktarimSabitlerBilgi.h"
#include "UpdateCalistirma.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {
class QuietDialogs : public Dialogs {
public:
    void message(const QString &) override {}
    void error(const QString &t) override { std::fprintf(stderr, "hata: %s\n", qPrintable(t)); }
    bool question(const QString &, const QString &, Buttons, Icon) override { return true; }
    void generalError(const QString &t) override { error(t); }
};

void copyOver(const QString &from, const QString &to) {
    QFile::remove(to);
    if (!QFile::copy(from, to))
        qFatal("cannot copy %s", qPrintable(from));
}

// A plain connection as the source connection of the tool is laid out: a scratch main file, the
// source catalogue attached first, then the target.
QSqlDatabase plainConnection(const QString &folder) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
    db.setDatabaseName(folder + QStringLiteral("/plain-main.db"));
    if (!db.open())
        qFatal("open: %s", qPrintable(db.lastError().text()));
    QSqlQuery q(db);
    for (const QString &name : {DemoUretici::kaynakKatalog(), DemoUretici::hedefKatalog()})
        if (!q.exec(QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %2").arg(folder, name)))
            qFatal("attach: %s", qPrintable(q.lastError().text()));
    q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    return db;
}

double seconds(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e9; }
} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double scale = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 1.7;
    const int groupCount = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200;
    const QString baseCatalogue = argc > 3
                                      ? QString::fromLocal8Bit(argv[3])
                                      : QStringLiteral(AKTARIM_SOURCE_DIR "/demo/katalog/sqlite");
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

    // The statements the floor executes: every group's prepared insert, the count of the groups
    // that ask for one, then the completion statements; prepared once here.
    QStringList inserts, counts, completions;
    double toolSeconds = 0;
    int groups = 0;
    {
        CalismaAlaniDurumu d;
        d.BaglantiNorvale.setServer(folder);
        d.BaglantiNorvale.setCatalogues(DemoUretici::hedefKatalog(), DemoUretici::kaynakKatalog());
        d.BaglantiNorvale.open();
        d.Baglanti.setServer(folder);
        d.Baglanti.setCatalogues(DemoUretici::kaynakKatalog(), DemoUretici::hedefKatalog());
        d.Baglanti.open();
        d.firmaDegeri = QString::number(firm);
        FirmaKatalogu::FirmaGruplariYukle(d);
        UpdateCalistirma::UpdateleriCalistir(d, false, {});
        groups = d.mdSqlList.recordCount();
        for (int r = 0; r < groups; ++r) {
            d.mdSqlList.moveTo(r);
            const SablonDegerleri values = d.sablonDegerleri();
            const QString source = FirmaSqlHazirla(values);
            inserts << InsertSqlHazirla(values, source);
            counts << (d.mdSqlList.value(QStringLiteral("IS_PLANI")) == QLatin1String("0")
                           ? QStringLiteral("SELECT COUNT(*) FROM (%1) AS q").arg(source)
                           : QString());
        }
        // Both runs start from the target as the set-up statements left it.
        d.BaglantiNorvale.close();
        d.Baglanti.close();
        copyOver(target, pristine);
        d.BaglantiNorvale.open();
        d.Baglanti.open();

        AktarimCalistirma::TumunuAktarOrtami ortam;
        ortam.kullaniciId = operatorId;
        t.restart();
        const auto result = AktarimCalistirma::btnTumunuAktarClick(d, false, ortam);
        toolSeconds = seconds(t);
        if (result.sonuc != AktarimCalistirma::Sonuc::Tamamlandi)
            std::printf("the tool's run did not complete: %s\n", qPrintable(result.hata));
        for (d.mdAktarimAyarlari.first(); !d.mdAktarimAyarlari.eof(); d.mdAktarimAyarlari.next())
            completions << KatalogYerlestir(record->FAktCatolog.isEmpty() ? SablonDegerleri{}
                                                                          : d.sablonDegerleri(),
                                            d.mdAktarimAyarlari.value(QStringLiteral("SQL")));
        d.BaglantiNorvale.close();
        d.Baglanti.close();
    }

    // The floor: the same statements back to back on a plain connection, target restored first.
    copyOver(pristine, target);
    double floorSeconds = 0, insertSeconds = 0, countSeconds = 0, fetchSeconds = 0;
    {
        QSqlDatabase db = plainConnection(folder);
        QSqlQuery q(db);
        t.restart();
        for (int g = 0; g < groups; ++g) {
            QElapsedTimer one;
            one.start();
            if (!q.exec(inserts[g]))
                std::printf("floor insert %d: %s\n", g, qPrintable(q.lastError().text()));
            insertSeconds += seconds(one);
            if (!counts[g].isEmpty()) {
                one.restart();
                q.exec(counts[g]);
                q.next();
                countSeconds += seconds(one);
            }
        }
        for (const QString &sql : completions)
            q.exec(sql);
        floorSeconds = seconds(t);

        // Counting by fetching every row of the same queries, for comparison.
        for (int g = 0; g < groups; ++g) {
            if (counts[g].isEmpty())
                continue;
            const QString source = counts[g].mid(QStringLiteral("SELECT COUNT(*) FROM (").size());
            QSqlQuery fetch(db);
            fetch.setForwardOnly(true);
            QElapsedTimer one;
            one.start();
            fetch.exec(source.left(source.size() - QStringLiteral(") AS q").size()));
            qint64 n = 0;
            while (fetch.next())
                ++n;
            fetchSeconds += seconds(one);
        }
        q.finish();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));

    std::printf("groups: %d\n", groups);
    std::printf("tool, all-groups transfer : %8.3f s\n", toolSeconds);
    std::printf("floor, same statements    : %8.3f s\n", floorSeconds);
    std::printf("ratio tool / floor        : %8.3f (target at most 1.05)\n",
                toolSeconds / floorSeconds);
    std::printf("inserts of the groups     : %8.3f s\n", insertSeconds);
    std::printf("counting on the server    : %8.3f s (%.1f %% of the inserts)\n", countSeconds,
                100 * countSeconds / insertSeconds);
    std::printf("counting by fetching rows : %8.3f s (%.1f x counting on the server)\n",
                fetchSeconds, fetchSeconds / countSeconds);
    Dialogs::install(nullptr);
    return 0;
}
