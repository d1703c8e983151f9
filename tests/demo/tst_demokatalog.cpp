// The demo firm's catalogue at scale: a folder of any number of groups written from the demo
// firm's own catalogue keeps its format (the central database takes it in), keeps the order of
// the tables, and its sliced groups together move exactly the rows the whole-table groups move.
#include "AppError.h"
#include "CentralFixture.h"
#include "DemoAktarimi.h"
#include "DemoKatalogUretici.h"
#include "DemoUretici.h"
#include "KatalogKlasoru.h"
#include "SablonYerlestirme.h"
#include "TestDirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr double KucukOlcek = 0.05;

QString ornekKlasor(const QString &lehce) {
    return TestDirs::sourceDir() + QStringLiteral("/demo/katalog/") + lehce;
}

// Target tables in the order their groups first appear.
QStringList tabloSirasi(const KatalogKlasoru &k) {
    QStringList sira;
    for (const KatalogGrubu &g : k.gruplar)
        if (!sira.contains(hedefTablosu(g)))
            sira.append(hedefTablosu(g));
    return sira;
}

bool ayniCumleler(const QList<KatalogCumlesi> &a, const QList<KatalogCumlesi> &b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (QFileInfo(a.at(i).dosya).fileName() != QFileInfo(b.at(i).dosya).fileName() ||
            a.at(i).UPDATEBILGISI != b.at(i).UPDATEBILGISI || a.at(i).SQL != b.at(i).SQL)
            return false;
    return true;
}

template <typename Govde> void hatasiz(Govde govde) {
    try {
        govde();
    } catch (const AppError &hata) {
        QFAIL(qPrintable(hata.message()));
    }
}
} // namespace

class TestDemoKatalog : public QObject {
    Q_OBJECT

private slots:
    void bicim_data();
    void bicim();
    void ornekleAyni();
    void gecersizIstek_data();
    void gecersizIstek();
    void aktarim_data();
    void aktarim();
};

void TestDemoKatalog::bicim_data() {
    QTest::addColumn<QString>("lehce");
    QTest::addColumn<int>("grupSayisi");
    for (const char *lehce : {"sqlite", "postgresql"}) {
        QTest::addRow("%s-15", lehce) << QString::fromLatin1(lehce) << 15;
        QTest::addRow("%s-200", lehce) << QString::fromLatin1(lehce) << 200;
        QTest::addRow("%s-400", lehce) << QString::fromLatin1(lehce) << 400;
        QTest::addRow("%s-en-cok", lehce) << QString::fromLatin1(lehce) << -1;
    }
}

void TestDemoKatalog::bicim() {
    QFETCH(QString, lehce);
    QFETCH(int, grupSayisi);
    hatasiz([&] {
        const DemoKatalogUretici uretici(ornekKlasor(lehce));
        QCOMPARE(uretici.enAzGrup(), 14);
        QCOMPARE(uretici.enCokGrupSayisi(), DemoKatalogUretici::EnCokGrup);
        if (grupSayisi < 0)
            grupSayisi = uretici.enCokGrupSayisi();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString klasor = dir.filePath(QStringLiteral("katalog"));
        uretici.yaz(klasor, grupSayisi);

        const KatalogKlasoru ornek = KatalogKlasoru::oku(ornekKlasor(lehce));
        const KatalogKlasoru k = KatalogKlasoru::oku(klasor);
        QCOMPARE(k.gruplar.size(), grupSayisi);
        QVERIFY(ayniCumleler(k.kurulum, ornek.kurulum));
        QVERIFY(ayniCumleler(k.tamamlama, ornek.tamamlama));
        // Parents before children: the tables come in the base catalogue's order, each
        // table's groups one after another.
        QCOMPARE(tabloSirasi(k), tabloSirasi(ornek));
        QString onceki;
        QSet<QString> bitenler, adlar;
        bool sayilan = false, sayilmayan = false;
        qsizetype kontrollu = 0, dilimli = 0;
        for (qsizetype i = 0; i < k.gruplar.size(); ++i) {
            const KatalogGrubu &g = k.gruplar.at(i);
            const QString sira = QString::number(i + 1);
            QCOMPARE(g.AKTARIM_SIRA, sira);
            QVERIFY2(g.klasor.startsWith(QStringLiteral("%1-").arg(i + 1, 3, 10, QLatin1Char('0'))),
                     qPrintable(g.klasor));
            QVERIFY2(!adlar.contains(g.GRUP_ADI), qPrintable(g.GRUP_ADI));
            adlar.insert(g.GRUP_ADI);
            const QString tablo = hedefTablosu(g);
            if (tablo != onceki) {
                QVERIFY2(!bitenler.contains(tablo), qPrintable(g.klasor));
                bitenler.insert(onceki);
                onceki = tablo;
            }
            QVERIFY2(g.INSERTSQL.contains(QLatin1String("%s"), Qt::CaseInsensitive),
                     qPrintable(g.klasor));
            QVERIFY2(!g.FIRMASQL.contains(QLatin1String("--")), qPrintable(g.klasor));
            QCOMPARE(g.FIRMASQL.contains(QLatin1String("%dbBirlestir")),
                     g.DBBIRLESTIR == QLatin1String("1"));
            QVERIFY2(g.GRUP_ADI.size() <= 2000 && g.FIRMASQL.size() <= 100000,
                     qPrintable(g.klasor));
            for (const KatalogKontrolu &kontrol : g.kontroller)
                QVERIFY2(!kontrol.TABLO_ISMI.isEmpty() && !kontrol.ACIKLAMA.isEmpty() &&
                             kontrol.ACIKLAMA.size() <= 500,
                         qPrintable(kontrol.dosya));
            sayilan |= g.IS_PLANI == QLatin1String("0");
            sayilmayan |= g.IS_PLANI == QLatin1String("1");
            kontrollu += g.kontroller.isEmpty() ? 0 : 1;
            dilimli += g.FIRMASQL.contains(QLatin1String("_TARIHI >= '")) ? 1 : 0;
        }
        QVERIFY(sayilan && sayilmayan);
        QVERIFY(kontrollu > 0 && kontrollu < k.gruplar.size() / 2);
        QVERIFY(dilimli > 0);
        // Monthly slices of the examinations are named after their month.
        if (grupSayisi >= 14 + DemoKatalogUretici::AySayisi - 1) {
            QVERIFY(adlar.contains(QStringLiteral("Muayene Bilgileri 2019-03")));
            QVERIFY(!adlar.contains(QStringLiteral("Muayene Bilgileri")));
        }

        // The central database takes the folder in as the firm's catalogue.
        CentralFixture merkez;
        FirmInfo firma;
        firma.id = 1;
        firma.firmaAdi = QStringLiteral("Tanıtım Muayenehanesi");
        merkez.admin().addFirm(firma);
        const FirmCatalogue alinan = merkez.admin().importCatalogue(1, klasor);
        QCOMPARE(alinan.gruplar.size(), grupSayisi);
        QCOMPARE(alinan.gruplar.last().aktarimSira, qint64(grupSayisi));
        QCOMPARE(alinan.kurulum.size(), ornek.kurulum.size());
        QCOMPARE(merkez.select(QStringLiteral("SELECT COUNT(*) FROM AKTARIM_GRUPLARI")),
                 QStringList{QString::number(grupSayisi)});
    });
}

void TestDemoKatalog::ornekleAyni() {
    // Asked for no more groups than the base has, the folder is the base catalogue itself.
    hatasiz([&] {
        for (const QString &lehce : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            QTemporaryDir dir;
            QVERIFY(dir.isValid());
            DemoKatalogUretici(ornekKlasor(lehce)).yaz(dir.path(), 14);
            const KatalogKlasoru ornek = KatalogKlasoru::oku(ornekKlasor(lehce));
            const KatalogKlasoru k = KatalogKlasoru::oku(dir.path());
            QCOMPARE(k.gruplar.size(), ornek.gruplar.size());
            for (qsizetype i = 0; i < k.gruplar.size(); ++i) {
                const KatalogGrubu &a = k.gruplar.at(i), &b = ornek.gruplar.at(i);
                QCOMPARE(a.klasor, b.klasor);
                for (const auto &[x, y] : {std::pair{a.GRUP_ADI, b.GRUP_ADI},
                                           {a.AKTARIM_SIRA, b.AKTARIM_SIRA},
                                           {a.IS_PLANI, b.IS_PLANI},
                                           {a.DBBIRLESTIR, b.DBBIRLESTIR},
                                           {a.ALAN_ISMI, b.ALAN_ISMI},
                                           {a.GRUP_ACIKLAMA, b.GRUP_ACIKLAMA},
                                           {a.FIRMASQL, b.FIRMASQL},
                                           {a.INSERTSQL, b.INSERTSQL},
                                           {a.TRUNCATE_SQL, b.TRUNCATE_SQL},
                                           {a.NORVALESQL, b.NORVALESQL},
                                           {a.UPDATESQL, b.UPDATESQL}})
                    QCOMPARE(x, y);
                QCOMPARE(a.kontroller.size(), b.kontroller.size());
                QVERIFY(ayniCumleler(a.updateler, b.updateler));
            }
        }
    });
}

void TestDemoKatalog::gecersizIstek_data() {
    QTest::addColumn<int>("grupSayisi");
    QTest::addColumn<bool>("doluKlasor");
    QTest::addColumn<bool>("ornekVar");
    QTest::newRow("az") << 13 << false << true;
    QTest::newRow("sifir") << 0 << false << true;
    QTest::newRow("cok") << DemoKatalogUretici::EnCokGrup + 1 << false << true;
    QTest::newRow("dolu-klasor") << 200 << true << true;
    QTest::newRow("ornek-yok") << 200 << false << false;
}

void TestDemoKatalog::gecersizIstek() {
    QFETCH(int, grupSayisi);
    QFETCH(bool, doluKlasor);
    QFETCH(bool, ornekVar);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString klasor = dir.filePath(QStringLiteral("katalog"));
    if (doluKlasor) {
        QVERIFY(QDir().mkpath(klasor));
        QFile f(QDir(klasor).filePath(QStringLiteral("not.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kalsın");
    }
    const QString ornek =
        ornekVar ? ornekKlasor(QStringLiteral("sqlite")) : dir.filePath(QStringLiteral("yok"));
    QVERIFY_THROWS_EXCEPTION(AppError, DemoKatalogUretici(ornek).yaz(klasor, grupSayisi));
    // Nothing was written.
    QCOMPARE(QDir(klasor).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             doluKlasor ? QStringList{QStringLiteral("not.txt")} : QStringList());
}

void TestDemoKatalog::aktarim_data() {
    QTest::addColumn<QString>("lehce");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

void TestDemoKatalog::aktarim() {
    QFETCH(QString, lehce);
    if (lehce == QLatin1String("postgresql") && !DemoAktarimi::pgVar())
        QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
    hatasiz([&] {
        constexpr int GrupSayisi = 210;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        DemoKatalogUretici(ornekKlasor(lehce)).yaz(dir.path(), GrupSayisi);
        const KatalogKlasoru k = KatalogKlasoru::oku(dir.path());
        QCOMPARE(k.gruplar.size(), GrupSayisi);

        // The whole-table transfer of the demo firm's own catalogue, for comparison.
        QMap<QString, qint64> butun;
        {
            DemoAktarimi w(lehce);
            w.kur(DemoUretici::VarsayilanTohum, KucukOlcek);
            const KatalogKlasoru ornek = KatalogKlasoru::oku(w.katalogKlasoru());
            cumleleriCalistir(w, ornek.kurulum);
            for (const KatalogGrubu &g : ornek.gruplar) {
                const SablonDegerleri d = grupDegerleri(w, g);
                w.kaynaktaCalistir(InsertSqlHazirla(d, FirmaSqlHazirla(d)));
            }
            for (const QString &tablo : tabloSirasi(ornek))
                butun.insert(tablo, tabloSayisi(w, tablo));
        }

        DemoAktarimi o(lehce);
        o.kur(DemoUretici::VarsayilanTohum, KucukOlcek);
        cumleleriCalistir(o, k.kurulum);
        QMap<QString, qint64> once;
        for (auto it = butun.cbegin(); it != butun.cend(); ++it)
            once.insert(it.key(), tabloSayisi(o, it.key()));
        QMap<QString, qint64> tasinan;
        qsizetype bosGrup = 0;
        for (const KatalogGrubu &g : k.gruplar) {
            const SablonDegerleri d = grupDegerleri(o, g);
            const QString tablo = hedefTablosu(g);
            QVERIFY2(!kontrolSatirVerir(o, g), qPrintable(g.klasor));
            const QString firma = FirmaSqlHazirla(d);
            const qint64 beklenen = o.kaynaktaSay(firma);
            const qint64 oncesi = tabloSayisi(o, tablo);
            o.kaynaktaCalistir(InsertSqlHazirla(d, firma));
            QVERIFY2(tabloSayisi(o, tablo) - oncesi == beklenen, qPrintable(g.klasor));
            tasinan[tablo] += beklenen;
            bosGrup += beklenen == 0 ? 1 : 0;
        }
        cumleleriCalistir(o, k.tamamlama);
        // Nearly every slice holds rows at this scale.
        QVERIFY2(bosGrup < GrupSayisi / 10, qPrintable(QString::number(bosGrup)));
        for (auto it = butun.cbegin(); it != butun.cend(); ++it) {
            QVERIFY2(tabloSayisi(o, it.key()) == it.value(), qPrintable(it.key()));
            QVERIFY2(tasinan.value(it.key()) + once.value(it.key()) == it.value(),
                     qPrintable(it.key()));
        }
        // Every visit's diagnoses and every prescription's drugs found their parent.
        QCOMPARE(o.hedefteSay(QStringLiteral("SELECT * FROM %1.RECETE WHERE MUAYENE_ID IS NULL")
                                  .arg(o.hedefKatalog())),
                 o.kaynaktaSay(QStringLiteral("SELECT * FROM %1.RECETELER WHERE MUAYENE_ID IS NULL")
                                   .arg(o.kaynakKatalog())));
        // A second run passes over the slices whose check query now finds their month.
        qsizetype gecilen = 0;
        for (const KatalogGrubu &g : k.gruplar)
            gecilen += kontrolSatirVerir(o, g) ? 1 : 0;
        QVERIFY(gecilen >= 12);
    });
}

QTEST_GUILESS_MAIN(TestDemoKatalog)
#include "tst_demokatalog.moc"
