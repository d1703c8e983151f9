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
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Both databases in aktarim are built at this scale and from the same seed, so their row counts
// can be compared. It also bears on the limit for empty groups there: fewer rows spread over the
// same slices leave more of them empty.
constexpr double KucukOlcek = 0.05;

// The argument is used unchanged as the directory name, so "sqlite" gives demo/katalog/sqlite
// under the source tree. Tests read the base catalogue there directly and must not write into it.
QString ornekKlasor(const QString &lehce) {
    return TestDirs::sourceDir() + QStringLiteral("/demo/katalog/") + lehce;
}

// Target tables in the order their groups first appear.
QStringList tabloSirasi(const KatalogKlasoru &k) {
    // A list keeps the order of first appearance, which a set would lose. A table that comes back
    // later adds nothing, so comparing two such lists cannot show that a table's groups are split
    // up; bicim checks that separately with bitenler.
    QStringList sira;
    for (const KatalogGrubu &g : k.gruplar)
        if (!sira.contains(hedefTablosu(g)))
            sira.append(hedefTablosu(g));
    return sira;
}

// Compares position by position, so order counts. Only the file names are compared, not the paths,
// because the two catalogues lie in different folders. The size check comes first and keeps
// b.at(i) in range.
bool ayniCumleler(const QList<KatalogCumlesi> &a, const QList<KatalogCumlesi> &b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (QFileInfo(a.at(i).dosya).fileName() != QFileInfo(b.at(i).dosya).fileName() ||
            a.at(i).UPDATEBILGISI != b.at(i).UPDATEBILGISI || a.at(i).SQL != b.at(i).SQL)
            return false;
    return true;
}

// The bounds a slice puts on a date (">=" or "<" and the day), from its source query or its check
// query; none for a whole-table group.
QList<QPair<QString, QString>> dilimSinirlari(const QString &sql) {
    // The match begins at the end of the column name, so alias and column may differ between two
    // queries while their bounds still compare equal. For example, M.MUAYENETARIHI >= '2019-03-01'
    // yields the pair ">=" and "2019-03-01". Exactly one space is expected on each side of the
    // operator.
    static const QRegularExpression sinir(QStringLiteral("TARIHI (>=|<) '(\\d{4}-\\d\\d-\\d\\d)'"));
    QList<QPair<QString, QString>> sinirlar;
    // Matches come from left to right, so the list keeps the order of the text. Callers compare
    // whole lists, which means that two queries must state the same bounds equally often and in
    // the same order.
    for (auto it = sinir.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sinirlar.append({m.captured(1), m.captured(2)});
    }
    return sinirlar;
}

// Turns an AppError into a test failure that shows its message; other exceptions pass through. The
// QtTest macros leave only the function they stand in, here the lambda, so a test must keep all
// its later steps inside the body it hands over: code after the call would still run following a
// failure.
template <typename Govde> void hatasiz(Govde govde) {
    try {
        govde();
    } catch (const AppError &hata) {
        QFAIL(qPrintable(hata.message()));
    }
}
} // namespace

// The class has no data members, so the tests share only the base catalogue in the source tree.
// Each test writes to its own temporary directory, and one that needs an altered base changes a
// copy.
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

// 15 is one more than the base catalogue has, the smallest request that forces a slice. The -1 is
// a marker: bicim replaces it with the largest count the generator reports for that base.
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
        // The number 14 is also written out in the month check further down and in ornekleAyni,
        // and gecersizIstek_data uses 13 as the first count below it. A group added to the base
        // catalogue changes all of these together.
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
        // These variables follow runs of groups that fill the same table. When the table changes,
        // the previous one goes into bitenler and may not come back: tables A, A, B pass, while A,
        // B, A fails at the third group. The empty start value is inserted too, at the first
        // group, and matches no real table.
        QString onceki;
        QSet<QString> bitenler, adlar;
        bool sayilan = false, sayilmayan = false;
        qsizetype dilimli = 0, dogrulayan = 0;
        for (qsizetype i = 0; i < k.gruplar.size(); ++i) {
            const KatalogGrubu &g = k.gruplar.at(i);
            const QString sira = QString::number(i + 1);
            QCOMPARE(g.AKTARIM_SIRA, sira);
            // The folder name pads the number to three digits, while AKTARIM_SIRA does not: at i =
            // 6 they are "007-" and "7".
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
            // The comparison works both ways: the placeholder without the flag fails, and so does
            // the flag without the placeholder.
            QCOMPARE(g.FIRMASQL.contains(QLatin1String("%dbBirlestir")),
                     g.DBBIRLESTIR == QLatin1String("1"));
            // The sizes are counted in UTF-16 units, as QString stores them, not in bytes.
            QVERIFY2(g.GRUP_ADI.size() <= 2000 && g.FIRMASQL.size() <= 100000,
                     qPrintable(g.klasor));
            // Every group has check queries, and a slice's look at its own months only.
            QVERIFY2(!g.kontroller.isEmpty(), qPrintable(g.klasor));
            for (const KatalogKontrolu &kontrol : g.kontroller) {
                QVERIFY2(!kontrol.TABLO_ISMI.isEmpty() && !kontrol.ACIKLAMA.isEmpty() &&
                             kontrol.ACIKLAMA.size() <= 500,
                         qPrintable(kontrol.dosya));
                // For a whole-table group both lists are empty, so this also fails if a date bound
                // gets into one of its check queries.
                QVERIFY2(dilimSinirlari(kontrol.SORGU) == dilimSinirlari(g.FIRMASQL),
                         qPrintable(kontrol.dosya));
            }
            // Both values of IS_PLANI have to occur somewhere in the catalogue; the two flags
            // collect this over the loop and are tested after it.
            sayilan |= g.IS_PLANI == QLatin1String("0");
            sayilmayan |= g.IS_PLANI == QLatin1String("1");
            // Counts groups with a lower date bound. A slice that has only an upper bound is not
            // counted, so the result shows that slicing took place but is not the number of
            // slices.
            dilimli += g.FIRMASQL.contains(QLatin1String("_TARIHI >= '")) ? 1 : 0;
            // Dependencies in the new numbers, on earlier groups only; a group that fills the
            // table the group before it fills (a slice after the first) waits for that group.
            QVERIFY2(!g.BAGIMLILIK.isEmpty(), qPrintable(g.klasor));
            // A lone "-" stands for no dependency and must not reach the number check below, where
            // toInt would turn it into 0 and fail the group.
            const QStringList bagimli = g.BAGIMLILIK == QLatin1String("-")
                                            ? QStringList()
                                            : g.BAGIMLILIK.split(QLatin1Char(','));
            for (const QString &b : bagimli)
                QVERIFY2(b.toInt() >= 1 && b.toInt() <= i, qPrintable(g.klasor));
            // i counts from zero and group numbers from one, so i is the number of the group
            // before. At i = 5, group 6 may depend on 1 to 5 and, if group 5 fills the same table,
            // must list 5.
            if (i > 0 && hedefTablosu(k.gruplar.at(i - 1)) == tablo)
                QVERIFY2(bagimli.contains(QString::number(i)), qPrintable(g.klasor));
            dogrulayan += g.DOGRULAMASQL.isEmpty() ? 0 : 1;
        }
        // One validation query per group of the base catalogue, with its last slice.
        QCOMPARE(dogrulayan, ornek.gruplar.size());
        QVERIFY(k.gruplar.last().DOGRULAMASQL == ornek.gruplar.last().DOGRULAMASQL);
        QVERIFY(sayilan && sayilmayan);
        QVERIFY(dilimli > 0);
        // Monthly slices of the examinations are named after their month.
        if (grupSayisi >= 14 + DemoKatalogUretici::AySayisi - 1) {
            // Cutting one group into AySayisi slices adds AySayisi - 1 groups to the 14, which is
            // where the limit comes from. The slices replace the whole-table group, so its plain
            // name must be gone.
            QVERIFY(adlar.contains(QStringLiteral("Muayene Bilgileri 2019-03")));
            QVERIFY(!adlar.contains(QStringLiteral("Muayene Bilgileri")));
        }

        // The central database takes the folder in as the firm's catalogue.
        CentralFixture merkez;
        FirmInfo firma;
        firma.id = 1;
        firma.firmaAdi = QStringLiteral("Tanıtım Muayenehanesi");
        // The firm has to exist before its catalogue is imported; the id set here is the 1 passed
        // to importCatalogue.
        merkez.admin().addFirm(firma);
        const FirmCatalogue alinan = merkez.admin().importCatalogue(1, klasor);
        QCOMPARE(alinan.gruplar.size(), grupSayisi);
        // The order is a number here, not text. Sorted as text, the groups 1 to 200 would end with
        // 99, and this comparison would fail.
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
            // The target folder already exists here but is empty, which the generator accepts;
            // bicim hands it a path that does not exist yet. A folder that holds a file is
            // refused, as gecersizIstek shows.
            DemoKatalogUretici(ornekKlasor(lehce)).yaz(dir.path(), 14);
            const KatalogKlasoru ornek = KatalogKlasoru::oku(ornekKlasor(lehce));
            const KatalogKlasoru k = KatalogKlasoru::oku(dir.path());
            QCOMPARE(k.gruplar.size(), ornek.gruplar.size());
            for (qsizetype i = 0; i < k.gruplar.size(); ++i) {
                const KatalogGrubu &a = k.gruplar.at(i), &b = ornek.gruplar.at(i);
                QCOMPARE(a.klasor, b.klasor);
                // Only the first pair spells out its type; the braced pairs after it are converted
                // to that type.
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

// Each row breaks one condition and leaves the others valid, so that the exception can be put down
// to it. An empty kontrol uses the base as it is. The rows that change the check query ask for 200
// groups, because a catalogue that is not sliced is a plain copy of the base.
void TestDemoKatalog::gecersizIstek_data() {
    QTest::addColumn<int>("grupSayisi");
    QTest::addColumn<bool>("doluKlasor");
    QTest::addColumn<bool>("ornekVar");
    // A check query of the examinations group in a copy of the base: none ("-"), or this text.
    QTest::addColumn<QString>("kontrol");
    QTest::newRow("az") << 13 << false << true << QString();
    QTest::newRow("sifir") << 0 << false << true << QString();
    // The first count above the limit; bicim covers the largest count that is accepted.
    QTest::newRow("cok") << DemoKatalogUretici::EnCokGrup + 1 << false << true << QString();
    QTest::newRow("dolu-klasor") << 200 << true << true << QString();
    QTest::newRow("ornek-yok") << 200 << false << false << QString();
    // The header that a check query file starts with. The last row leaves it out on purpose.
    const QString ust = QStringLiteral("-- TABLO_ISMI: MUAYENE\n-- ACIKLAMA: Deneme.\n");
    QTest::newRow("dilimlenen-grubun-kontrolu-yok") << 200 << false << true << QStringLiteral("-");
    QTest::newRow("kontrol-parantezle-bitmiyor")
        << 200 << false << true << ust + QStringLiteral("SELECT 1 FROM %nrvl.MUAYENE LIMIT 1\n");
    QTest::newRow("kontrolun-sonunda-kosul-yok")
        << 200 << false << true
        << ust + QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM %nrvl.MUAYENE T JOIN "
                                "%frm.MUAYENELER M ON M.MUAYENE_ID = T.ESKI_ID)\n");
    // The target table has the alias X here instead of T; the closing parenthesis and the WHERE
    // are both in place, so only the alias is at issue.
    QTest::newRow("tarihin-tablosu-yok")
        << 200 << false << true
        << ust + QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM %nrvl.MUAYENE X JOIN "
                                "%frm.MUAYENELER M ON M.MUAYENE_ID = X.ESKI_ID WHERE 1 = 1)\n");
    // The same query with the alias T, but without the header lines, so the missing header is the
    // only reason to refuse it.
    QTest::newRow("ust-bilgi-yok")
        << 200 << false << true
        << QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM %nrvl.MUAYENE T JOIN "
                          "%frm.MUAYENELER M ON M.MUAYENE_ID = T.ESKI_ID WHERE 1 = 1)\n");
}

void TestDemoKatalog::gecersizIstek() {
    QFETCH(int, grupSayisi);
    QFETCH(bool, doluKlasor);
    QFETCH(bool, ornekVar);
    QFETCH(QString, kontrol);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString klasor = dir.filePath(QStringLiteral("katalog"));
    // The file must still be there, alone, after the refused call. It is closed at the end of this
    // block, before the generator looks at the folder.
    if (doluKlasor) {
        QVERIFY(QDir().mkpath(klasor));
        QFile f(QDir(klasor).filePath(QStringLiteral("not.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kalsın");
    }
    QString ornek =
        ornekVar ? ornekKlasor(QStringLiteral("sqlite")) : dir.filePath(QStringLiteral("yok"));
    if (!kontrol.isEmpty()) {
        // A copy of the base whose examinations group has another check query, or none.
        const QString kopya = dir.filePath(QStringLiteral("ornek"));
        // The iterator returns files only, and QFile::copy creates no directories, so each file's
        // parent is made first. The relative path keeps the layout of the base below the copy.
        QDirIterator it(ornek, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = it.next();
            const QString hedef = QDir(kopya).filePath(QDir(ornek).relativeFilePath(yol));
            QVERIFY(QDir().mkpath(QFileInfo(hedef).absolutePath()));
            QVERIFY(QFile::copy(yol, hedef));
        }
        // The switch to the copy has to wait until the loop is over, because the loop works out
        // its relative paths from the old value.
        ornek = kopya;
        // The path names the examinations group by its number in the base catalogue and must
        // follow if that group is renumbered. Removing a folder that does not exist counts as
        // success, so the next line would not report a wrong path.
        const QDir grup(QDir(ornek).filePath(QStringLiteral("gruplar/005-muayene-bilgileri")));
        QVERIFY(QDir(grup.filePath(QStringLiteral("kontrol"))).removeRecursively());
        if (kontrol != QLatin1String("-")) {
            QVERIFY(grup.mkpath(QStringLiteral("kontrol")));
            QFile f(grup.filePath(QStringLiteral("kontrol/01.sql")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kontrol.toUtf8());
        }
    }
    // Constructor and yaz stand in one expression, so a request may be refused at either step.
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

// Runs the transfer twice on equal sources: w takes the base's whole-table groups and gives the
// expected row count of each table, and o takes the sliced groups one by one. Afterwards o is used
// to test the check queries, first with everything moved and then with one slice's rows deleted.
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
            // The enclosing block ends the life of w before o is created, so the two never exist
            // at the same time; only the counts in butun outlive it.
            DemoAktarimi w(lehce);
            w.kur(DemoUretici::VarsayilanTohum, KucukOlcek);
            const KatalogKlasoru ornek = KatalogKlasoru::oku(w.katalogKlasoru());
            cumleleriCalistir(w, ornek.kurulum);
            for (const KatalogGrubu &g : ornek.gruplar) {
                const SablonDegerleri d = grupDegerleri(w, g);
                // Works from the inside out: the source query is filled in first, and its text
                // then goes into the insert statement.
                w.kaynaktaCalistir(InsertSqlHazirla(d, FirmaSqlHazirla(d)));
            }
            for (const QString &tablo : tabloSirasi(ornek))
                butun.insert(tablo, tabloSayisi(w, tablo));
        }

        DemoAktarimi o(lehce);
        o.kur(DemoUretici::VarsayilanTohum, KucukOlcek);
        cumleleriCalistir(o, k.kurulum);
        // Rows that the tables hold after set-up and before any group has run. They belong to the
        // final count but not to a group: with 1 row at the start and 40 moved, the table must end
        // with 41.
        QMap<QString, qint64> once;
        for (auto it = butun.cbegin(); it != butun.cend(); ++it)
            once.insert(it.key(), tabloSayisi(o, it.key()));
        QMap<QString, qint64> tasinan;
        qsizetype bosGrup = 0;
        for (const KatalogGrubu &g : k.gruplar) {
            const SablonDegerleri d = grupDegerleri(o, g);
            const QString tablo = hedefTablosu(g);
            // Asked just before the group runs, when earlier slices may already have filled the
            // same table. Their rows must not make the check report this slice as done.
            QVERIFY2(!kontrolSatirVerir(o, g), qPrintable(g.klasor));
            const QString firma = FirmaSqlHazirla(d);
            const qint64 beklenen = o.kaynaktaSay(firma);
            // Slices add to a table that already has rows, so the group is judged by the growth of
            // the table and not by its size.
            const qint64 oncesi = tabloSayisi(o, tablo);
            o.kaynaktaCalistir(InsertSqlHazirla(d, firma));
            QVERIFY2(tabloSayisi(o, tablo) - oncesi == beklenen, qPrintable(g.klasor));
            tasinan[tablo] += beklenen;
            // The limit after the loop is 210 / 10 = 21, so at most 20 groups may be empty.
            bosGrup += beklenen == 0 ? 1 : 0;
        }
        // w did not run its completion statements before its rows were counted, so the equality
        // below also requires that these statements leave the number of rows in the compared
        // tables unchanged.
        cumleleriCalistir(o, k.tamamlama);
        // Nearly every slice holds rows at this scale.
        QVERIFY2(bosGrup < GrupSayisi / 10, qPrintable(QString::number(bosGrup)));
        // The first check compares the final tables. The second adds up what the slices' queries
        // returned, so a row picked by two slices or by none shows up in the sum.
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
        // A second run passes every group over.
        for (const KatalogGrubu &g : k.gruplar)
            QVERIFY2(kontrolSatirVerir(o, g), qPrintable(g.klasor));

        // A slice whose rows the target lost is the one group a run would move again: its
        // rows are found by their months alone (the first slice and the last are open-ended).
        QList<qsizetype> taniDilimleri;
        for (qsizetype i = 0; i < k.gruplar.size(); ++i)
            if (hedefTablosu(k.gruplar.at(i)) == QLatin1String("MUAYENE_TANI") &&
                k.gruplar.at(i).GRUP_ADI.contains(QLatin1String("Ana")) &&
                !dilimSinirlari(k.gruplar.at(i).FIRMASQL).isEmpty())
                taniDilimleri.append(i);
        QVERIFY(taniDilimleri.size() > 3);
        // The first slice, a middle one and the last cover the three forms of bounds. With four
        // slices the indexes are 0, 2 and 3.
        for (const qsizetype secilen :
             {taniDilimleri.first(), taniDilimleri.at(taniDilimleri.size() / 2),
              taniDilimleri.last()}) {
            const KatalogGrubu &g = k.gruplar.at(secilen);
            QString ay;
            // Rebuilds the slice's own bounds as conditions on the date column of the target's
            // visits. Each one starts with AND, which is why the DELETE has WHERE 1 = 1 in front
            // of them.
            for (const auto &[islec, gun] : dilimSinirlari(g.FIRMASQL))
                ay += QStringLiteral(" AND MUAYENETARIHI %1 '%2'").arg(islec, gun);
            const QString tani = QStringLiteral("MUAYENE_TANI");
            const qint64 tumu = tabloSayisi(o, tani);
            o.hedefteCalistir(QStringLiteral("DELETE FROM %1.MUAYENE_TANI WHERE TANITURU = 'ANA' "
                                             "AND MUAYENE_ID IN (SELECT ID FROM %1.MUAYENE "
                                             "WHERE 1 = 1%2)")
                                  .arg(o.hedefKatalog(), ay));
            // Without this the next loop could pass or fail for the wrong reason: the DELETE must
            // really have removed rows.
            QVERIFY2(tabloSayisi(o, tani) < tumu, qPrintable(g.klasor));
            // The check must fall silent for the chosen slice and still return a row for each
            // other group, including those that fill the same table.
            for (qsizetype i = 0; i < k.gruplar.size(); ++i)
                QVERIFY2(kontrolSatirVerir(o, k.gruplar.at(i)) == (i != secilen),
                         qPrintable(k.gruplar.at(i).klasor));
            // Moving the slice again restores the full table, and the next turn depends on that:
            // it expects all the other groups to be complete.
            const SablonDegerleri d = grupDegerleri(o, g);
            o.kaynaktaCalistir(InsertSqlHazirla(d, FirmaSqlHazirla(d)));
            QCOMPARE(tabloSayisi(o, tani), tumu);
            QVERIFY2(kontrolSatirVerir(o, g), qPrintable(g.klasor));
        }
    });
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestDemoKatalog)
#include "tst_demokatalog.moc"
