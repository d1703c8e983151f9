// The demo practice end to end: the generator's rows are the same for the same seed, the demo
// firm's catalogue follows its folder format in both dialects, and its statements move exactly the
// rows of each group's source query into the target, pass a group over once its check query finds
// data, and clean up what they moved.
#include "AppError.h"
#include "DemoAktarimi.h"
#include "DemoUretici.h"
#include "KatalogKlasoru.h"
#include "SablonYerlestirme.h"
#include "TestDirs.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// satirSayilariDogru also generates at twice this scale, 0.1, to see which tables grow.
constexpr double KucukOlcek = 0.05;

// Sizes of the group record fields the catalogue fills; longer text is cut when it is loaded.
const QList<QPair<QString, int>> AlanGenislikleri = {
    {QStringLiteral("GRUP_ADI"), 2000},     {QStringLiteral("GRUP_ACIKLAMA"), 2000},
    {QStringLiteral("TRUNCATE_SQL"), 2000}, {QStringLiteral("FIRMASQL"), 100000},
    {QStringLiteral("NORVALESQL"), 5000},   {QStringLiteral("INSERTSQL"), 5000},
    {QStringLiteral("UPDATESQL"), 5000},    {QStringLiteral("ALAN_ISMI"), 100},
    {QStringLiteral("IS_PLANI"), 1},        {QStringLiteral("DBBIRLESTIR"), 10},
};

// The last return is the fallback for a name without a branch of its own. A new entry in
// AlanGenislikleri needs a branch here, or its limit would be measured against DBBIRLESTIR.
QString alan(const KatalogGrubu &g, const QString &ad) {
    if (ad == QLatin1String("GRUP_ADI"))
        return g.GRUP_ADI;
    if (ad == QLatin1String("GRUP_ACIKLAMA"))
        return g.GRUP_ACIKLAMA;
    if (ad == QLatin1String("TRUNCATE_SQL"))
        return g.TRUNCATE_SQL;
    if (ad == QLatin1String("FIRMASQL"))
        return g.FIRMASQL;
    if (ad == QLatin1String("NORVALESQL"))
        return g.NORVALESQL;
    if (ad == QLatin1String("INSERTSQL"))
        return g.INSERTSQL;
    if (ad == QLatin1String("UPDATESQL"))
        return g.UPDATESQL;
    if (ad == QLatin1String("ALAN_ISMI"))
        return g.ALAN_ISMI;
    if (ad == QLatin1String("IS_PLANI"))
        return g.IS_PLANI;
    return g.DBBIRLESTIR;
}

// Reads the folder without a DemoAktarimi, so a dialect can be checked with no database connection
// at all.
KatalogKlasoru katalog(const QString &lehce) {
    return KatalogKlasoru::oku(TestDirs::sourceDir() + QStringLiteral("/demo/katalog/") + lehce);
}

// The target table a group's insert fills.
// Every table's rows in key order, hashed.
QByteArray tabloOzeti(QSqlDatabase db, const QString &tablo) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Sorting by the first column makes the digest independent of storage order, provided that
    // column has no duplicates; rows with equal keys could come back in either order.
    if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(tablo)))
        throw AppError(q.lastError().text());
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    while (q.next()) {
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            // The marker keeps a NULL apart from an empty string, which would otherwise add the
            // same bytes.
            ozet.addData(v.isNull() ? QByteArrayLiteral("<NULL>") : v.toString().toUtf8());
            // Ends each value, so the pairs "ab", "c" and "a", "bc" give different digests. The
            // byte after the loop does the same for rows.
            ozet.addData(QByteArrayLiteral("\x1f"));
        }
        ozet.addData(QByteArrayLiteral("\x1e"));
    }
    return ozet.result();
}

// Returns one digest per table of an SQLite file. The connection is named after the file's folder,
// so "/tmp/demo-x/A.db" opens as "ozet_demo-x". Files of the same folder share that name, which
// works because the connection is removed before the function returns.
QMap<QString, QByteArray> kaynakOzeti(const QString &dosya) {
    const QString ad = QStringLiteral("ozet_") + QFileInfo(dosya).absolutePath().section('/', -1);
    QMap<QString, QByteArray> ozetler;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
        db.setDatabaseName(dosya);
        if (!db.open())
            throw AppError(db.lastError().text());
        for (const QString &tablo : db.tables())
            ozetler.insert(tablo, tabloOzeti(db, tablo));
        db.close();
    }
    // The inner block has ended the life of `db` by now; removeDatabase warns when a handle to the
    // connection is still alive.
    QSqlDatabase::removeDatabase(ad);
    return ozetler;
}

// Runs a test body; an AppError fails the test with its text. QVERIFY in the body returns from
// the body only, after recording the failure.
template <typename Govde> void hatasiz(Govde govde) {
    // The QFAIL in the handler returns from this function only, and the calling test carries on
    // after it. That is why the tests make the hatasiz call their last statement. Exceptions other
    // than AppError pass through to the caller.
    try {
        govde();
    } catch (const AppError &hata) {
        QFAIL(qPrintable(hata.message()));
    }
}
} // namespace

// Qt Test runs the slots in the order declared here. A slot ending in _data is not a test but
// supplies the rows for the slot of the same name, which then runs once per row.
class TestDemo : public QObject {
    Q_OBJECT

private slots:
    void ayniTohumAyniSatirlar();
    void satirSayilariDogru();
    void hataliKullanim();
    void katalogBicimi_data();
    void katalogBicimi();
    void lehcelerAyniGruplar();
    void aktarim_data();
    void aktarim();
    void birlestirme_data();
    void birlestirme();
    void sonMuayeneTarihi_data();
    void sonMuayeneTarihi();
};

// Builds the demo files three times, twice with seed 7 and once with seed 8, and compares table
// digests instead of file bytes.
void TestDemo::ayniTohumAyniSatirlar() {
    hatasiz([&] {
        QTemporaryDir a, b, c;
        QVERIFY(a.isValid() && b.isValid() && c.isValid());
        DemoUretici(7, KucukOlcek).sqliteKlasoruKur(a.path());
        DemoUretici(7, KucukOlcek).sqliteKlasoruKur(b.path());
        DemoUretici(8, KucukOlcek).sqliteKlasoruKur(c.path());
        for (const QString &katalog : {DemoUretici::kaynakKatalog(), DemoUretici::hedefKatalog()}) {
            const QString dosya = katalog + QStringLiteral(".db");
            // Comparing whole maps covers the table names as well, so a table present in only one
            // of the files fails too. The check for an empty map keeps two files without tables
            // from counting as equal.
            const auto ilk = kaynakOzeti(QDir(a.path()).filePath(dosya));
            QVERIFY(!ilk.isEmpty());
            QCOMPARE(kaynakOzeti(QDir(b.path()).filePath(dosya)), ilk);
        }
        const QString kaynak = DemoUretici::kaynakKatalog() + QStringLiteral(".db");
        const auto yedi = kaynakOzeti(QDir(a.path()).filePath(kaynak));
        const auto sekiz = kaynakOzeti(QDir(c.path()).filePath(kaynak));
        // Only these two tables have to differ between seeds; the others are not compared, so a
        // table that is the same for both seeds is no failure.
        QVERIFY(yedi.value(QStringLiteral("HASTALAR")) != sekiz.value(QStringLiteral("HASTALAR")));
        QVERIFY(yedi.value(QStringLiteral("MUAYENELER")) !=
                sekiz.value(QStringLiteral("MUAYENELER")));
    });
}

// Compares the counts that the generator reports with what the file holds, then compares two
// scales with each other by those reported counts.
void TestDemo::satirSayilariDogru() {
    hatasiz([&] {
        QTemporaryDir klasor;
        QVERIFY(klasor.isValid());
        const QMap<QString, qint64> kucuk =
            DemoUretici(1, KucukOlcek).sqliteKlasoruKur(klasor.filePath(QStringLiteral("kucuk")));
        const QMap<QString, qint64> buyuk =
            DemoUretici(1, 2 * KucukOlcek)
                .sqliteKlasoruKur(klasor.filePath(QStringLiteral("buyuk")));
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sayim"));
        db.setDatabaseName(klasor.filePath(QStringLiteral("kucuk/ESKI_AHBS.db")));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        const QStringList tablolar = db.tables();
        // Comparing the sets works in both directions: a table without a reported count fails, and
        // so does a count without a table.
        QCOMPARE(QSet<QString>(kucuk.keyBegin(), kucuk.keyEnd()),
                 QSet<QString>(tablolar.cbegin(), tablolar.cend()));
        for (auto it = kucuk.cbegin(); it != kucuk.cend(); ++it) {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + it.key()) && q.next());
            QCOMPARE(q.value(0).toLongLong(), it.value());
            // An empty table would make its count match trivially, so every source table must have
            // rows even at the small scale.
            QVERIFY2(it.value() > 0, qPrintable(it.key()));
        }
        // The practice's fixed lists stay; what belongs to households grows with the scale.
        QCOMPARE(buyuk.value(QStringLiteral("PERSONEL")), kucuk.value(QStringLiteral("PERSONEL")));
        QCOMPARE(buyuk.value(QStringLiteral("AILELER")),
                 2 * kucuk.value(QStringLiteral("AILELER")));
        // Multiplies before dividing, in integers: 101 examinations give 303 / 2 = 151, so the
        // larger run needs at least 152. The number per household may vary, hence a lower bound
        // instead of the exact factor used for households.
        QVERIFY(buyuk.value(QStringLiteral("MUAYENELER")) >
                kucuk.value(QStringLiteral("MUAYENELER")) * 3 / 2);
        db.close();
        // Replaces the handle with an empty one, since removeDatabase must not find `db` still
        // referring to the connection. The same two steps end hataliKullanim.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("sayim"));
    });
}

// Goes through wrong uses in order: a scale of zero or less, a closed connection, a malformed
// schema name and missing tables. The connection starts closed for the first fill and is opened on
// an empty file afterwards, so the later failures cannot come from a closed connection.
void TestDemo::hataliKullanim() {
    QVERIFY_THROWS_EXCEPTION(AppError, DemoUretici(1, 0));
    QVERIFY_THROWS_EXCEPTION(AppError, DemoUretici(1, -2));
    QSqlDatabase kapali =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kapali"));
    QVERIFY_THROWS_EXCEPTION(AppError,
                             DemoUretici().kaynakDoldur(kapali, DemoUretici::Lehce::Sqlite));
    QTemporaryDir klasor;
    kapali.setDatabaseName(klasor.filePath(QStringLiteral("bos.db")));
    QVERIFY2(kapali.open(), qPrintable(kapali.lastError().text()));
    // A schema name that is no name never reaches a statement.
    QVERIFY_THROWS_EXCEPTION(AppError,
                             DemoUretici().kaynakSemaOlustur(kapali, DemoUretici::Lehce::PostgreSql,
                                                             QStringLiteral("x; DROP TABLE y")));
    // Filling tables that are not there fails with the driver's text and leaves nothing behind.
    try {
        // Written as try and catch because the text of the error matters here, not only its type;
        // "no such table" is SQLite's own wording.
        DemoUretici(1, KucukOlcek).kaynakDoldur(kapali, DemoUretici::Lehce::Sqlite);
        QFAIL("no error");
    } catch (const AppError &hata) {
        QVERIFY2(hata.message().contains(QStringLiteral("no such table")),
                 qPrintable(hata.message()));
    }
    // Covers both failed calls on the open connection: neither the rejected schema name nor the
    // failed fill may leave a table.
    QVERIFY(kapali.tables().isEmpty());
    kapali.close();
    kapali = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("kapali"));
}

namespace {
// The dialects whose catalogue runs here; SQL Server's is read as text only.
void calisanLehceler() {
    // The column name has to match the name given to QFETCH in the tests, which looks the value up
    // by it.
    QTest::addColumn<QString>("lehce");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}
} // namespace

void TestDemo::katalogBicimi_data() {
    calisanLehceler();
    // Only the format test gets this row, as it reads files and executes no SQL.
    QTest::newRow("sqlserver") << QStringLiteral("sqlserver");
}

// Checks the catalogue as text in three passes: each group by itself, the dependencies between
// groups, then the set-up and completion statements. The first pass also gathers which variants
// occur, so that the catalogue is known to contain each special case at least once.
void TestDemo::katalogBicimi() {
    QFETCH(QString, lehce);
    hatasiz([&] {
        const KatalogKlasoru k = katalog(lehce);
        QVERIFY(k.gruplar.size() >= 12);
        QVERIFY(!k.kurulum.isEmpty());
        QVERIFY(!k.tamamlama.isEmpty());
        // Each flag turns true when some group shows that variant. They are asserted together
        // after the loop, so removing the only group with, say, a blank TRUNCATE_SQL fails the
        // test although every remaining group is valid.
        bool sayilan = false, sayilmayan = false, buyukS = false, bos = false, bosluklu = false,
             birlestirilen = false;
        QSet<QString> sira;
        for (const KatalogGrubu &g : k.gruplar) {
            const QString ad = g.klasor;
            // Pads the order number to three digits: AKTARIM_SIRA "4" gives "004", which must be
            // the start of "004-hasta-bilgileri". Text that is no number converts to 0 and gives
            // "000".
            QCOMPARE(g.klasor.left(3),
                     QStringLiteral("%1").arg(g.AKTARIM_SIRA.toInt(), 3, 10, QLatin1Char('0')));
            QVERIFY2(!sira.contains(g.AKTARIM_SIRA), qPrintable(ad));
            sira.insert(g.AKTARIM_SIRA);
            QVERIFY2(!g.GRUP_ADI.isEmpty(), qPrintable(ad));
            QCOMPARE(g.AKTIF, QStringLiteral("1"));
            QCOMPARE(g.LISTEDE_GOSTER, QStringLiteral("1"));
            QVERIFY2(g.IS_PLANI == QLatin1String("0") || g.IS_PLANI == QLatin1String("1"),
                     qPrintable(ad));
            // Lengths are counted in QString's UTF-16 units, not in UTF-8 bytes, so a Turkish
            // letter such as "ş" counts as one.
            for (const auto &[alanAdi, genislik] : AlanGenislikleri)
                QVERIFY2(alan(g, alanAdi).size() <= genislik,
                         qPrintable(ad + QLatin1Char(' ') + alanAdi));
            // The transfer tests count rows in the table found this way, so an INSERTSQL that the
            // pattern cannot read has to fail here first.
            QVERIFY2(!hedefTablosu(g).isEmpty(), qPrintable(ad));
            // Either case of the placeholder is accepted; `buyukS` below demands that at least one
            // group uses the capital form.
            QVERIFY2(g.INSERTSQL.contains(QLatin1String("%s"), Qt::CaseInsensitive),
                     qPrintable(ad));
            QVERIFY2(g.FIRMASQL.contains(QLatin1String("%frm.")), qPrintable(ad));
            // The source query is placed inside other statements: a comment would swallow
            // what follows it on the same line.
            QVERIFY2(!g.FIRMASQL.contains(QLatin1String("--")), qPrintable(ad));
            QVERIFY2(!g.TRUNCATE_SQL.contains(QLatin1String("%nrvl")), qPrintable(ad));
            const bool birlestirir = g.DBBIRLESTIR == QLatin1String("1");
            // Compares two truth values, so it fails both ways: a merging group without the
            // placeholder, and a placeholder in a group that does not merge.
            QCOMPARE(g.FIRMASQL.contains(QLatin1String("%dbBirlestir")), birlestirir);
            if (birlestirir) {
                QVERIFY2(g.ALAN_ISMI.contains(QLatin1String("%basTar")), qPrintable(ad));
                QVERIFY2(g.ALAN_ISMI.contains(QLatin1String("%bitTar")), qPrintable(ad));
                birlestirilen = true;
            } else {
                QVERIFY2(g.ALAN_ISMI.isEmpty(), qPrintable(ad));
            }
            // Every group can tell that the target already holds its rows.
            QVERIFY2(!g.kontroller.isEmpty(), qPrintable(ad));
            for (const KatalogKontrolu &kontrol : g.kontroller) {
                QVERIFY2(!kontrol.TABLO_ISMI.isEmpty() && !kontrol.ACIKLAMA.isEmpty(),
                         qPrintable(kontrol.dosya));
                QVERIFY2(kontrol.SORGU.size() <= 5000, qPrintable(kontrol.dosya));
                QVERIFY2(kontrol.TABLO_ISMI.size() <= 100 && kontrol.ACIKLAMA.size() <= 500,
                         qPrintable(kontrol.dosya));
            }
            // The limit for a group's update statements is 20 characters of UPDATEBILGISI, against
            // 100 for the set-up and completion statements further down.
            for (const KatalogCumlesi &u : g.updateler)
                QVERIFY2(!u.SQL.trimmed().isEmpty() && u.UPDATEBILGISI.size() <= 20,
                         qPrintable(u.dosya));
            sayilan |= g.IS_PLANI == QLatin1String("0");
            sayilmayan |= g.IS_PLANI == QLatin1String("1");
            buyukS |= g.INSERTSQL.contains(QLatin1String("%S"));
            bos |= g.TRUNCATE_SQL.isEmpty();
            // Blank but not empty is a case of its own: such a text passes an isEmpty check and is
            // stopped only by one that trims first, as the clean-up loop in aktarim does.
            bosluklu |= !g.TRUNCATE_SQL.isEmpty() && g.TRUNCATE_SQL.trimmed().isEmpty();
        }
        QVERIFY(sayilan && sayilmayan && buyukS && bos && bosluklu && birlestirilen);
        // Each group declares the groups it reads from: every earlier group that fills a target
        // table its source query joins, and every earlier group that fills its own table; only
        // earlier groups, by number. Every group has a validation query that sees the merge range
        // its source query moves.
        static const QRegularExpression okunan(QStringLiteral("%nrvl\\.(?:dbo\\.)?(\\w+)"));
        // Works out the required dependencies from the SQL and compares them with the declared
        // ones. If group 4 fills HASTA and the source query of group 6 names %nrvl.HASTA, then 4
        // is required of group 6: "2,4" passes and "2" fails.
        for (qsizetype i = 0; i < k.gruplar.size(); ++i) {
            const KatalogGrubu &g = k.gruplar.at(i);
            QSet<QString> tablolar;
            // Names are upper-cased here and in the comparison below, so the spelling of a table
            // in different SQL files does not matter.
            for (auto it = okunan.globalMatch(g.FIRMASQL); it.hasNext();)
                tablolar.insert(it.next().captured(1).toUpper());
            tablolar.insert(hedefTablosu(g).toUpper());
            QSet<QString> gereken;
            // Taking the groups before index i as the earlier ones relies on the list being in
            // folder name order, which the first pass has tied to AKTARIM_SIRA.
            for (qsizetype j = 0; j < i; ++j)
                if (tablolar.contains(hedefTablosu(k.gruplar.at(j)).toUpper()))
                    gereken.insert(k.gruplar.at(j).AKTARIM_SIRA);
            // An empty field means that the key is missing from grup.ini; a group without
            // dependencies has to say so with "-".
            QVERIFY2(!g.BAGIMLILIK.isEmpty(), qPrintable(g.klasor));
            QSet<QString> bildirilen;
            // The parts are not trimmed: "2, 4" yields " 4", which does not equal the required
            // "4".
            if (g.BAGIMLILIK != QLatin1String("-"))
                for (const QString &sira : g.BAGIMLILIK.split(QLatin1Char(',')))
                    bildirilen.insert(sira);
            // A subset test: declaring more than the SQL shows is allowed, declaring less is not.
            QVERIFY2(bildirilen.contains(gereken),
                     qPrintable(g.klasor + QStringLiteral(": ") + g.BAGIMLILIK));
            // Text that is no number converts to 0 and fails the lower bound. The upper bound
            // rules out a group naming itself or a later one, so the dependencies cannot form a
            // circle.
            for (const QString &sira : std::as_const(bildirilen))
                QVERIFY2(sira.toInt() > 0 && sira.toInt() < g.AKTARIM_SIRA.toInt(),
                         qPrintable(g.klasor));
            QVERIFY2(!g.DOGRULAMASQL.trimmed().isEmpty(), qPrintable(g.klasor));
            QCOMPARE(g.DOGRULAMASQL.contains(QLatin1String("%dbBirlestir")),
                     g.DBBIRLESTIR == QLatin1String("1"));
        }
        bool frmKullanan = false;
        // Walks over the addresses of the two lists, which avoids copying them and lets the line
        // with `frmKullanan` tell which list a statement came from.
        for (const QList<KatalogCumlesi> *liste : {&k.kurulum, &k.tamamlama})
            for (const KatalogCumlesi &c : *liste) {
                QVERIFY2(!c.UPDATEBILGISI.isEmpty() && c.UPDATEBILGISI.size() <= 100,
                         qPrintable(c.dosya));
                QVERIFY2(!c.SQL.trimmed().isEmpty(), qPrintable(c.dosya));
                frmKullanan |= liste == &k.tamamlama && c.SQL.contains(QLatin1String("%frm"));
            }
        QVERIFY(frmKullanan);
    });
}

// Compares the structure of the two catalogues that run here, not their SQL, which may differ by
// dialect. Where texts are involved, only the target table, emptiness or the number of entries is
// compared.
void TestDemo::lehcelerAyniGruplar() {
    hatasiz([&] {
        const KatalogKlasoru s = katalog(QStringLiteral("sqlite"));
        const KatalogKlasoru p = katalog(QStringLiteral("postgresql"));
        // Has to come before the loop: a failed QCOMPARE returns, so the index into `p.gruplar`
        // stays in range.
        QCOMPARE(p.gruplar.size(), s.gruplar.size());
        for (qsizetype i = 0; i < s.gruplar.size(); ++i) {
            const KatalogGrubu &a = s.gruplar.at(i);
            const KatalogGrubu &b = p.gruplar.at(i);
            QCOMPARE(b.klasor, a.klasor);
            QCOMPARE(b.GRUP_ADI, a.GRUP_ADI);
            QCOMPARE(b.IS_PLANI, a.IS_PLANI);
            QCOMPARE(b.DBBIRLESTIR, a.DBBIRLESTIR);
            QCOMPARE(hedefTablosu(b), hedefTablosu(a));
            QCOMPARE(b.TRUNCATE_SQL.isEmpty(), a.TRUNCATE_SQL.isEmpty());
            QCOMPARE(b.kontroller.size(), a.kontroller.size());
            QCOMPARE(b.updateler.size(), a.updateler.size());
        }
        QCOMPARE(p.kurulum.size(), s.kurulum.size());
        QCOMPARE(p.tamamlama.size(), s.tamamlama.size());
    });
}

void TestDemo::aktarim_data() { calisanLehceler(); }

// Plays a whole transfer on a fresh pair of catalogues: set-up twice, each group's insert in list
// order, completion, update statements, the check that a second run would find data, and clean-up.
// The stages build on each other's rows, so their order matters. Inserts and clean-up run on the
// source connection, while set-up, completion, updates and checks run on the target connection, as
// far as the two differ in which catalogue an unqualified name finds first.
void TestDemo::aktarim() {
    QFETCH(QString, lehce);
    // QSKIP leaves only the function it stands in, so it has to come before the lambda to end the
    // test for this row.
    if (lehce == QLatin1String("postgresql") && !DemoAktarimi::pgVar())
        QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
    hatasiz([&] {
        DemoAktarimi o(lehce);
        o.kur(DemoUretici::VarsayilanTohum, KucukOlcek);
        const KatalogKlasoru k = KatalogKlasoru::oku(o.katalogKlasoru());
        const QString hekimKontrolu = QStringLiteral(
            "select * from S_PERSONEL where GOREVI IN('AHUZM','UZM.DR','DR','UZMDR')");
        // S_PERSONEL is named without a catalogue, which works because the target connection looks
        // in the target first. The same query is asked again after clean-up.
        QVERIFY(o.hedefteSatirVar(hekimKontrolu));

        // Set-up statements run at every connect: twice in a row must work.
        cumleleriCalistir(o, k.kurulum);
        cumleleriCalistir(o, k.kurulum);
        // Every index a set-up text names is there, those after a text's first statement too.
        static const QRegularExpression indeks(
            QStringLiteral("CREATE (?:UNIQUE )?INDEX IF NOT EXISTS (?:%nrvl\\.)?(\\w+)"));
        // Both forms take the catalogue as %1 and the upper-cased index name as %2. PostgreSQL
        // folds unquoted names to lower case, so the schema is lowered and the stored index name
        // raised before comparing.
        const QString indeksler =
            o.lehce() == DemoUretici::Lehce::Sqlite
                ? QStringLiteral("SELECT * FROM %1.sqlite_master WHERE type = 'index' AND "
                                 "upper(name) = '%2'")
                : QStringLiteral("SELECT * FROM pg_indexes WHERE schemaname = lower('%1') AND "
                                 "upper(indexname) = '%2'");
        int indeksSayisi = 0;
        for (const KatalogCumlesi &c : k.kurulum)
            for (auto it = indeks.globalMatch(c.SQL); it.hasNext(); ++indeksSayisi) {
                const QString ad = it.next().captured(1);
                QVERIFY2(o.hedefteSay(indeksler.arg(o.hedefKatalog(), ad.toUpper())) == 1,
                         qPrintable(ad));
            }
        // Guards the loop above against passing because the pattern matched nothing. The division
        // is in integers: with 5 set-up texts more than 2 indexes must have been found.
        QVERIFY(indeksSayisi > k.kurulum.size() / 2);

        QMap<QString, qint64> ilkSayilar;
        for (const KatalogGrubu &g : k.gruplar) {
            const SablonDegerleri d = grupDegerleri(o, g);
            const QString tablo = hedefTablosu(g);
            // The check must be silent before the group's own insert, even when an earlier group
            // has already put rows into the same table; it has to recognise this group's rows, not
            // just any.
            QVERIFY2(!kontrolSatirVerir(o, g), qPrintable(g.klasor));
            // Recorded only at the first group that fills the table, so the value is the count
            // before any transfer. The clean-up at the end has to bring the table back to it.
            if (!ilkSayilar.contains(tablo))
                ilkSayilar.insert(tablo, tabloSayisi(o, tablo));
            const QString firma = FirmaSqlHazirla(d);
            // Counted before the insert, because the source query may read target tables and the
            // expected number has to come from the state that the insert sees.
            const qint64 beklenen = o.kaynaktaSay(firma);
            const qint64 once = tabloSayisi(o, tablo);
            // The validation query finds the source rows the target lacks: all of them before
            // the insert, none after it.
            const QString dogrulama = DogrulamaSqlHazirla(d, g.DOGRULAMASQL);
            // Uses the same placed source query as the insert, so before it runs the validation
            // query must report as many rows as are about to be moved.
            QCOMPARE(o.hedefteSay(dogrulama), o.kaynaktaSay(firma));
            o.kaynaktaCalistir(InsertSqlHazirla(d, firma));
            QVERIFY2(o.hedefteSay(dogrulama) == 0, qPrintable(g.klasor));
            QVERIFY2(beklenen > 0, qPrintable(g.klasor));
            // Compares the growth and not the total, since the table may hold rows already, as
            // S_PERSONEL does with the physician.
            QCOMPARE(tabloSayisi(o, tablo) - once, beklenen);
            // The count the run logs for "0" groups is taken after the insert.
            if (g.IS_PLANI == QLatin1String("0"))
                QCOMPARE(o.kaynaktaSay(firma), beklenen);
        }
        cumleleriCalistir(o, k.tamamlama);

        // Every record came over exactly once (the physician entered at installation is the
        // source's current physician), the hard cases unchanged.
        const QList<QPair<QString, QString>> esler = DemoUretici::hedefKaynakTablolari();
        // Compares totals of whole tables. Where several groups share a target table, this shows
        // that together they moved every source row and none twice, as far as a count can tell.
        for (const auto &[hedef, kaynak] : esler)
            QVERIFY2(tabloSayisi(o, hedef) ==
                         o.kaynaktaSay(
                             QStringLiteral("SELECT * FROM %1.%2").arg(o.kaynakKatalog(), kaynak)),
                     qPrintable(hedef));
        // The keys are the tables that some group fills. Their number must equal the number of
        // pairs, so a pair whose target no group fills is noticed.
        QCOMPARE(QSet<QString>(ilkSayilar.keyBegin(), ilkSayilar.keyEnd()).size(), esler.size());
        // Takes the catalogue, the column and the patient's old number in a single arg call, which
        // replaces all three at once. Patient 1 carries the quote, the Turkish letters and the
        // leap day; patient 2 carries the missing phone number.
        const QString hasta = QStringLiteral("SELECT %2 FROM %1.HASTA WHERE ESKI_ID = %3");
        QCOMPARE(o.hedefteDeger(hasta.arg(o.hedefKatalog(), QStringLiteral("ADI"), "1")).toString(),
                 QStringLiteral("Mes'ut"));
        QCOMPARE(
            o.hedefteDeger(hasta.arg(o.hedefKatalog(), QStringLiteral("SOYADI"), "1")).toString(),
            QStringLiteral("Çağlayan"));
        // Only the beginning is compared, so a time part that a driver returns after the date does
        // no harm.
        QVERIFY(o.hedefteDeger(hasta.arg(o.hedefKatalog(), QStringLiteral("DOGUMTARIHI"), "1"))
                    .toString()
                    .startsWith(QStringLiteral("1992-02-29")));
        // A missing value must arrive as NULL and not as an empty string.
        QVERIFY(o.hedefteDeger(hasta.arg(o.hedefKatalog(), QStringLiteral("TELEFONCEP"), "2"))
                    .isNull());
        QCOMPARE(
            o.hedefteDeger(
                 QStringLiteral("SELECT ADRES FROM %1.S_AILE WHERE ID = 1").arg(o.hedefKatalog()))
                .toString(),
            QStringLiteral("Şehit Öğretmen Ali'nin Sok. No:7/2 Başkent'in Yıldızı Sitesi"));
        // The completion statements did their work; one of them named the source catalogue.
        QCOMPARE(o.hedefteDeger(QStringLiteral("SELECT KAYNAK_KATALOG FROM %1.AKTARIM_GECMISI")
                                    .arg(o.hedefKatalog()))
                     .toString(),
                 o.kaynakKatalog());
        // Summing the member counts over all households has to give the number of patients, so a
        // patient left out or counted twice shows up unless two errors cancel out.
        QCOMPARE(o.hedefteDeger(
                      QStringLiteral("SELECT SUM(UYESAYISI) FROM %1.S_AILE").arg(o.hedefKatalog()))
                     .toLongLong(),
                 tabloSayisi(o, QStringLiteral("HASTA")));
        QCOMPARE(
            o.hedefteSay(QStringLiteral("SELECT * FROM %1.HASTA WHERE SONMUAYENETARIHI IS NULL "
                                        "AND ID IN (SELECT HASTA_ID FROM %1.MUAYENE)")
                             .arg(o.hedefKatalog())),
            0);
        // Vaccine codes were mapped, except the one the mapping lacks.
        QCOMPARE(o.hedefteSay(QStringLiteral("SELECT * FROM %1.ASI WHERE ASIKODU = 'HEPB'")
                                  .arg(o.hedefKatalog())),
                 0);
        QVERIFY(o.hedefteSay(QStringLiteral("SELECT * FROM %1.ASI WHERE ASIKODU = 'HEP-B'")
                                 .arg(o.hedefKatalog())) > 0);

        // Norvale hands out the next household number after the ones taken over.
        o.hedefteCalistir(
            QStringLiteral("INSERT INTO %1.S_AILE (AILENO) VALUES ('YENI')").arg(o.hedefKatalog()));
        // The target-side queries and the groups' update statements are valid statements too.
        for (const KatalogGrubu &g : k.gruplar) {
            // The result is ignored on purpose of validity alone: a query that the server rejects
            // raises AppError and fails the test.
            o.hedefteSatirVar(KatalogYerlestir(o.degerler(), g.NORVALESQL));
            // These statements run after the row comparisons above, so whatever they change cannot
            // affect those results.
            if (!g.UPDATESQL.isEmpty())
                o.hedefteCalistir(KatalogYerlestir(o.degerler(), g.UPDATESQL));
            cumleleriCalistir(o, g.updateler);
        }

        // A second run passes every group over.
        for (const KatalogGrubu &g : k.gruplar)
            QVERIFY2(kontrolSatirVerir(o, g), qPrintable(g.klasor));

        // Clean-up, in list order as the clean-up pass runs; an empty or blank statement is
        // left to the run (nothing or whatever the server makes of it).
        for (const KatalogGrubu &g : k.gruplar)
            if (!g.TRUNCATE_SQL.trimmed().isEmpty())
                o.kaynaktaCalistir(TruncateSqlHazirla(grupDegerleri(o, g)));
        // The household 'YENI' inserted above counts here as well: S_AILE returns to its first
        // count only if the clean-up removes that row too.
        for (auto it = ilkSayilar.cbegin(); it != ilkSayilar.cend(); ++it)
            QCOMPARE(tabloSayisi(o, it.key()), it.value());
        // The physician was there before the transfer and has to survive the clean-up.
        QVERIFY(o.hedefteSatirVar(hekimKontrolu));
        // With the checks silent again, the target is ready for another transfer.
        for (const KatalogGrubu &g : k.gruplar)
            QVERIFY2(!kontrolSatirVerir(o, g), qPrintable(g.klasor));
    });
}

void TestDemo::birlestirme_data() { calisanLehceler(); }

// Transfers the people first and then, from the groups that can merge, only one month. Groups of
// neither kind are skipped, so the target ends up with all patients but only the records that
// belong to January 2023.
void TestDemo::birlestirme() {
    QFETCH(QString, lehce);
    if (lehce == QLatin1String("postgresql") && !DemoAktarimi::pgVar())
        QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
    hatasiz([&] {
        DemoAktarimi o(lehce);
        o.kur(DemoUretici::VarsayilanTohum, KucukOlcek);
        const KatalogKlasoru k = KatalogKlasoru::oku(o.katalogKlasoru());
        cumleleriCalistir(o, k.kurulum);
        // Merging January 2023 into a target that already holds the practice's people.
        for (const KatalogGrubu &g : k.gruplar) {
            // A fresh set of values for each group, so the merge settings made below do not carry
            // over to the next one.
            SablonDegerleri d = grupDegerleri(o, g);
            const bool birlestir = g.DBBIRLESTIR == QLatin1String("1");
            if (birlestir) {
                d.dbBirlestir = true;
                d.dtBastarihi = QDate(2023, 1, 1);
                // The end is given as a day and that whole day belongs to the range: the queries
                // after the loop expect 31 January 16:45 to be in and 1 February to be out.
                d.dtBittarihi = QDate(2023, 1, 31);
            } else if (hedefTablosu(g) != QLatin1String("S_PERSONEL") &&
                       hedefTablosu(g) != QLatin1String("S_AILE") &&
                       hedefTablosu(g) != QLatin1String("HASTA")) {
                continue;
            }
            const QString tablo = hedefTablosu(g);
            const QString firma = FirmaSqlHazirla(d);
            // No placeholder may be left after placing. This also means that these source queries
            // cannot use a LIKE pattern with a percent sign.
            QVERIFY2(!firma.contains(QLatin1Char('%')), qPrintable(g.klasor));
            const qint64 beklenen = o.kaynaktaSay(firma);
            const qint64 once = tabloSayisi(o, tablo);
            o.kaynaktaCalistir(InsertSqlHazirla(d, firma));
            QCOMPARE(tabloSayisi(o, tablo) - once, beklenen);
            if (birlestir) {
                // Fewer rows than the source table holds (the groups that follow visits find only
                // the visits merged, so their source queries agree with and without the range).
                static const QRegularExpression kaynakTablosu(QStringLiteral("FROM %frm\\.(\\w+)"));
                // Reads the source table from the unplaced template: "FROM %frm.MUAYENELER M"
                // gives "MUAYENELER". The placed text in `firma` no longer has the %frm mark to
                // search for.
                const QString kaynak = kaynakTablosu.match(g.FIRMASQL).captured(1);
                // The two bounds together show that the range did something: more than zero rows
                // came through, but not the whole table.
                QVERIFY2(beklenen > 0, qPrintable(g.klasor));
                QVERIFY2(beklenen < o.kaynaktaSay(QStringLiteral("SELECT * FROM %1.%2")
                                                      .arg(o.kaynakKatalog(), kaynak)),
                         qPrintable(g.klasor));
            }
        }
        const QString muayene = QStringLiteral("SELECT * FROM %1.MUAYENE M ").arg(o.hedefKatalog());
        // The upper limit is the first moment after the range, so any time on 31 January passes,
        // which a comparison with '2023-01-31' would not allow.
        QCOMPARE(o.hedefteSay(muayene + QStringLiteral("WHERE M.MUAYENETARIHI < '2023-01-01' OR "
                                                       "M.MUAYENETARIHI >= '2023-02-01'")),
                 0);
        // The last afternoon of the range is in it.
        QCOMPARE(o.hedefteSay(muayene + QStringLiteral("JOIN %1.HASTA H ON H.ID = M.HASTA_ID "
                                                       "WHERE H.ESKI_ID = 1 AND "
                                                       "M.MUAYENETARIHI = '2023-01-31 16:45:00'")
                                            .arg(o.hedefKatalog())),
                 1);
        // Shows that the completion statements also run on a target holding only part of the
        // source's records.
        cumleleriCalistir(o, k.tamamlama);
    });
}

void TestDemo::sonMuayeneTarihi_data() { calisanLehceler(); }

// Collects every statement that sets SONMUAYENETARIHI and runs each one on a deliberately spoiled
// HASTA table. All of them must reach the same result by themselves, without help from the others.
void TestDemo::sonMuayeneTarihi() {
    QFETCH(QString, lehce);
    if (lehce == QLatin1String("postgresql") && !DemoAktarimi::pgVar())
        QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
    hatasiz([&] {
        DemoAktarimi o(lehce);
        o.kur(DemoUretici::VarsayilanTohum, KucukOlcek);
        const KatalogKlasoru k = KatalogKlasoru::oku(o.katalogKlasoru());
        cumleleriCalistir(o, k.kurulum);
        for (const KatalogGrubu &g : k.gruplar) {
            const QString tablo = hedefTablosu(g);
            // Only patients and examinations are needed here. The groups come in list order, so
            // the patients are in place before the examinations that refer to them.
            if (tablo == QLatin1String("HASTA") || tablo == QLatin1String("MUAYENE")) {
                const SablonDegerleri d = grupDegerleri(o, g);
                o.kaynaktaCalistir(InsertSqlHazirla(d, FirmaSqlHazirla(d)));
            }
        }
        // The statements that set each patient's last examination date: the completion
        // statement and the examinations group's own update statements.
        QStringList cumleler;
        for (const KatalogCumlesi &c : k.tamamlama)
            if (c.SQL.contains(QLatin1String("SONMUAYENETARIHI")))
                cumleler << c.SQL;
        // The exact numbers here and below make a renamed column or a dropped statement fail the
        // test, instead of leaving the loop with fewer statements to try.
        QCOMPARE(cumleler.size(), 1);
        for (const KatalogGrubu &g : k.gruplar) {
            if (g.UPDATESQL.contains(QLatin1String("SONMUAYENETARIHI")))
                cumleler << g.UPDATESQL;
            for (const KatalogCumlesi &u : g.updateler)
                if (u.SQL.contains(QLatin1String("SONMUAYENETARIHI")))
                    cumleler << u.SQL;
        }
        QCOMPARE(cumleler.size(), 3);

        const QString h = o.hedefKatalog();
        // Patients whose date is not the latest of their examinations (none for no examination).
        const QString yanlis =
            QStringLiteral("SELECT * FROM %1.HASTA H WHERE COALESCE(H.SONMUAYENETARIHI, "
                           "'1800-01-01') <> COALESCE((SELECT MAX(M.MUAYENETARIHI) FROM "
                           "%1.MUAYENE M WHERE M.HASTA_ID = H.ID), '1800-01-01')")
                .arg(h);
        // A bracketed subquery for use after IN: %1 is the catalogue and %2 the patient's old
        // number, which is looked up because the target gives its own ID.
        const QString hasta = QStringLiteral("(SELECT ID FROM %1.HASTA WHERE ESKI_ID = %2)");
        // The state is spoiled anew for each statement, since the one before has just repaired it.
        // From the second round on the DELETE finds nothing, and patient 2 simply stays without
        // examinations.
        for (const QString &cumle : std::as_const(cumleler)) {
            // A stale date, a date whose examinations are gone, and no date at all.
            o.hedefteCalistir(QStringLiteral("UPDATE %1.HASTA SET SONMUAYENETARIHI = NULL").arg(h));
            o.hedefteCalistir(QStringLiteral("UPDATE %1.HASTA SET SONMUAYENETARIHI = "
                                             "'1999-01-01 10:00:00' WHERE ID IN %2")
                                  .arg(h, hasta.arg(h, QStringLiteral("1"))));
            o.hedefteCalistir(QStringLiteral("UPDATE %1.HASTA SET SONMUAYENETARIHI = "
                                             "'2030-01-01 10:00:00' WHERE ID IN %2")
                                  .arg(h, hasta.arg(h, QStringLiteral("2"))));
            o.hedefteCalistir(QStringLiteral("DELETE FROM %1.MUAYENE WHERE HASTA_ID IN %2")
                                  .arg(h, hasta.arg(h, QStringLiteral("2"))));
            // Proves that the spoiling worked, so the zero expected below means a repair. In
            // `yanlis` the date '1800-01-01' stands in for NULL on both sides, because a
            // comparison with NULL is not true in SQL: a missing date against an examination in
            // 2023 is counted, a missing date without examinations is not.
            QVERIFY(o.hedefteSay(yanlis) > 0);
            // The second pass runs on correct data and must leave it correct.
            for (int kez = 0; kez < 2; ++kez) {
                o.hedefteCalistir(KatalogYerlestir(o.degerler(), cumle));
                QVERIFY2(o.hedefteSay(yanlis) == 0, qPrintable(cumle));
            }
            // Patient 2 has no examinations left, so the date of 2030 has to be cleared. A
            // statement that only touches patients with examinations would leave it standing.
            QVERIFY(o.hedefteDeger(QStringLiteral("SELECT SONMUAYENETARIHI FROM %1.HASTA WHERE "
                                                  "ESKI_ID = 2")
                                       .arg(h))
                        .isNull());
            QVERIFY(!o.hedefteDeger(QStringLiteral("SELECT SONMUAYENETARIHI FROM %1.HASTA WHERE "
                                                   "ESKI_ID = 1")
                                        .arg(h))
                         .toString()
                         .startsWith(QStringLiteral("1999")));
            // Without this, a target with no examinations and no dates at all would satisfy
            // `yanlis` as well.
            QVERIFY(o.hedefteSay(QStringLiteral("SELECT * FROM %1.HASTA WHERE SONMUAYENETARIHI "
                                                "IS NOT NULL")
                                     .arg(h)) > 0);
        }
    });
}

// Creates a QCoreApplication and no window system, so the tests run without a display. The moc
// include that follows is needed because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
