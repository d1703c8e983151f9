// The automatic table check of a group: the call as it reaches the service, the check queries it
// fetches, each run on the target with its placeholders filled, a row making the group pass
// over, failing queries counted as no rows while the rest still run, and the progress steps.
// Real SQLite target, real central database; only dialogs are scripted.
#include "AdimKaydi.h"
#include "AppError.h"
#include "KontrolOrtami.h"
#include "MemTable.h"
#include "SablonYerlestirme.h"
#include "TabloKontrolleri.h"

#include <QFile>
#include <QtTest>

namespace {
// The target: S_PERSONEL with a row, BOS with none, and IZ where a check query leaves a trace.
// A check query that must be seen to run is an INSERT ... RETURNING: it returns its row and
// leaves its number in IZ.
const QStringList HedefSql{QStringLiteral("CREATE TABLE S_PERSONEL (ID INTEGER, GOREVI TEXT)"),
                           QStringLiteral("INSERT INTO S_PERSONEL VALUES (1, 'DR')"),
                           QStringLiteral("CREATE TABLE BOS (ID INTEGER)"),
                           QStringLiteral("CREATE TABLE IZ (NO INTEGER)")};

QString izBirak(int no) {
    return QStringLiteral("INSERT INTO IZ (NO) VALUES (%1) RETURNING NO").arg(no);
}

SablonDegerleri degerler(const QString &hedefKatalog = KontrolOrtami::Hedef) {
    SablonDegerleri d;
    d.FTembrixCatolog = hedefKatalog;
    d.FAktCatolog = QStringLiteral("KAYNAK");
    return d;
}

QStringList sutun(const MemTable &md, const QString &alan) {
    QStringList out;
    for (int r = 0; r < md.recordCount(); ++r)
        out << md.valueAt(r, md.fieldIndex(alan));
    return out;
}
} // namespace

class TestTabloKontrolleri : public QObject {
    Q_OBJECT
private slots:
    void cagriMetni();
    void alanlar();
    void firmaTabloKontrol_data();
    void firmaTabloKontrol();
    void baskaGrubunVeFirmaninSorgulariCalismaz();
    void sonucKoduBirDegil();
    void servisHatasiCagiranaGecer();
    void adimlarVeHata();

private:
    static std::unique_ptr<MemTable> tablo() {
        auto md = std::make_unique<MemTable>(QStringLiteral("mdFirmaTabloKontrol"));
        TabloKontrolleri::Tanimla(*md);
        return md;
    }
};

void TestTabloKontrolleri::cagriMetni() {
    QCOMPARE(TabloKontrolleri::Cagri(12, 305),
             QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMA_TABLO_KONTROL 12,305"));
}

void TestTabloKontrolleri::alanlar() {
    MemTable md(QStringLiteral("mdFirmaTabloKontrol"));
    TabloKontrolleri::Tanimla(md);
    QStringList alanlar;
    for (int i = 0; i < md.fieldCount(); ++i)
        alanlar << QStringLiteral("%1:%2").arg(md.field(i).name).arg(md.field(i).width);
    QCOMPARE(alanlar,
             (QStringList{"ID:10", "FIRMA_ID:10", "TABLO_ISMI:100", "ACIKLAMA:500", "SORGU:5000",
                          "EKLEYEN_KULLANICI:10", "EKLEME_TARIHI:100", "GRUP_ID:10"}));
}

void TestTabloKontrolleri::firmaTabloKontrol_data() {
    QTest::addColumn<QStringList>("sorgular");
    QTest::addColumn<QString>("hedefKatalog");
    QTest::addColumn<bool>("atlanir");
    QTest::addColumn<QStringList>("iz");

    const QString hedef = KontrolOrtami::Hedef;
    QTest::newRow("kontrol sorgusu yok: grup aktarılır")
        << QStringList{} << hedef << false << QStringList{};
    QTest::newRow("satır döndürmeyen")
        << QStringList{"SELECT * FROM BOS"} << hedef << false << QStringList{};
    QTest::newRow("satır döndüren: grup atlanır")
        << QStringList{"SELECT * FROM S_PERSONEL WHERE GOREVI = 'DR'"} << hedef << true
        << QStringList{};
    QTest::newRow("satırsız, hatalı, satırlı: üçüncüsü de çalışır")
        << QStringList{"SELECT * FROM BOS", "SELECT * FROM OLMAYAN_TABLO", izBirak(3)} << hedef
        << true << QStringList{"3"};
    QTest::newRow("satır bulunduktan sonra kalanlar da çalışır")
        << QStringList{izBirak(1), "SELECT * FROM BOS", izBirak(3)} << hedef << true
        << QStringList{"1", "3"};
    QTest::newRow("hepsi hatalı: satırsız sayılır")
        << QStringList{"SELEC 1", "SELECT * FROM OLMAYAN_TABLO", "SELECT ID FROM BOS WHERE"}
        << hedef << false << QStringList{};
    QTest::newRow("hedef katalog yer tutucusu")
        << QStringList{"SELECT * FROM %nrvl.S_PERSONEL"} << hedef << true << QStringList{};
    QTest::newRow("yer tutucu başka bir katalog adı alır")
        << QStringList{"SELECT * FROM %nrvl.S_PERSONEL"} << "BASKA" << false << QStringList{};
    QTest::newRow("geçersiz katalog adı satırsız sayılır, sonraki çalışır")
        << QStringList{"SELECT * FROM %nrvl.S_PERSONEL", izBirak(2)} << "HEDEF; DROP TABLE IZ"
        << true << QStringList{"2"};
}

void TestTabloKontrolleri::firmaTabloKontrol() {
    QFETCH(QStringList, sorgular);
    QFETCH(QString, hedefKatalog);
    QFETCH(bool, atlanir);
    QFETCH(QStringList, iz);
    KontrolOrtami o(HedefSql);
    const qint64 grup = o.grupEkle(QStringLiteral("Personel Bilgileri"));
    for (int i = 0; i < sorgular.size(); ++i)
        o.kontrolEkle(grup, i + 1, sorgular.at(i));
    const auto tablom = tablo();
    MemTable &md = *tablom;

    QCOMPARE(TabloKontrolleri::FirmaTabloKontrol(KontrolOrtami::FirmaId, grup, md, o.hedef(),
                                                 degerler(hedefKatalog)),
             atlanir);

    QCOMPARE(
        o.cagrilar,
        QStringList{QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMA_TABLO_KONTROL 12,%1").arg(grup)});
    // The table holds the group's check queries as written.
    QCOMPARE(sutun(md, "SORGU"), sorgular);
    QCOMPARE(sutun(md, "GRUP_ID"), QStringList(sorgular.size(), QString::number(grup)));
    QCOMPARE(o.hedefteSec(QStringLiteral("SELECT NO FROM IZ ORDER BY rowid")), iz);
    // The other tables are untouched.
    QCOMPARE(o.hedefteSec(QStringLiteral("SELECT count(*) FROM S_PERSONEL")), QStringList{"1"});
    QVERIFY(o.diyaloglar().shown.isEmpty());
}

// A group's check queries are asked by firm and group: another group's, or the same group asked
// for another firm, do not run.
void TestTabloKontrolleri::baskaGrubunVeFirmaninSorgulariCalismaz() {
    KontrolOrtami o(HedefSql);
    const qint64 denetlenen = o.grupEkle(QStringLiteral("Hastalar"));
    const qint64 yaninda = o.grupEkle(QStringLiteral("Aşılar"));
    o.kontrolEkle(yaninda, 1, izBirak(1));
    const auto tablom = tablo();
    MemTable &md = *tablom;

    QVERIFY(!TabloKontrolleri::FirmaTabloKontrol(KontrolOrtami::FirmaId, denetlenen, md, o.hedef(),
                                                 degerler()));
    QVERIFY(!TabloKontrolleri::FirmaTabloKontrol(KontrolOrtami::DigerFirmaId, yaninda, md,
                                                 o.hedef(), degerler()));
    QCOMPARE(md.recordCount(), 0);
    QVERIFY(o.hedefteSec(QStringLiteral("SELECT NO FROM IZ")).isEmpty());

    QVERIFY(TabloKontrolleri::FirmaTabloKontrol(KontrolOrtami::FirmaId, yaninda, md, o.hedef(),
                                                degerler()));
    QCOMPARE(o.hedefteSec(QStringLiteral("SELECT NO FROM IZ")), QStringList{"1"});
}

// A reply whose code is not 1 gives no check queries: the group is transferred, nothing shown.
void TestTabloKontrolleri::sonucKoduBirDegil() {
    KontrolOrtami o(HedefSql);
    const qint64 grup = o.grupEkle(QStringLiteral("Hastalar"));
    o.kontrolEkle(grup, 1, izBirak(1));
    o.yanit = [](const QString &) {
        return QStringLiteral("{\"SonucKodu\":0,\"Detay\":[{\"SORGU\":\"INSERT INTO IZ (NO) "
                              "VALUES (9) RETURNING NO\"}]}");
    };
    const auto tablom = tablo();
    MemTable &md = *tablom;
    // Rows of an earlier group go first.
    md.open();
    md.append();
    md.setValue(QStringLiteral("SORGU"), QStringLiteral("SELECT 1"));
    md.post();

    QVERIFY(!TabloKontrolleri::FirmaTabloKontrol(KontrolOrtami::FirmaId, grup, md, o.hedef(),
                                                 degerler()));
    QCOMPARE(md.recordCount(), 0);
    QVERIFY(o.hedefteSec(QStringLiteral("SELECT NO FROM IZ")).isEmpty());
    QVERIFY(o.diyaloglar().shown.isEmpty());
}

// An error of the gateway call is not handled here: it reaches the transfer run's guard.
void TestTabloKontrolleri::servisHatasiCagiranaGecer() {
    KontrolOrtami o(HedefSql);
    const qint64 grup = o.grupEkle(QStringLiteral("Hastalar"));
    const QString merkez = o.merkez().databasePath();
    const QString kenarda = merkez + QStringLiteral(".kenarda");
    QVERIFY(QFile::rename(merkez, kenarda));
    const auto tablom = tablo();
    MemTable &md = *tablom;
    QString ileti;
    try {
        TabloKontrolleri::FirmaTabloKontrol(KontrolOrtami::FirmaId, grup, md, o.hedef(),
                                            degerler());
    } catch (const AppError &e) {
        ileti = e.message();
    }
    QVERIFY(QFile::rename(kenarda, merkez));
    QVERIFY2(ileti.contains(QStringLiteral("Merkezi veritabanı bulunamadı")), qPrintable(ileti));
    QVERIFY(o.diyaloglar().shown.isEmpty());
}

// A check query is no step of its own (the group it belongs to is one); the first failure's
// message is kept for the group's log row.
void TestTabloKontrolleri::adimlarVeHata() {
    KontrolOrtami o(HedefSql);
    const qint64 grup = o.grupEkle(QStringLiteral("Hastalar"));
    o.kontrolEkle(grup, 1, QStringLiteral("SELECT * FROM BOS"));
    o.kontrolEkle(grup, 2, QStringLiteral("SELECT * FROM OLMAYAN_TABLO"));
    o.kontrolEkle(grup, 3, QStringLiteral("SELECT * FROM S_PERSONEL"));
    const auto tablom = tablo();
    MemTable &md = *tablom;

    AdimKaydi adimlar;
    QString hata;
    QVERIFY(TabloKontrolleri::FirmaTabloKontrol(KontrolOrtami::FirmaId, grup, md, o.hedef(),
                                                degerler(), &adimlar, &hata));
    QCOMPARE(adimlar.ilerlemeler, QStringList{});
    QVERIFY2(hata.contains(QStringLiteral("OLMAYAN_TABLO")), qPrintable(hata));
}

QTEST_MAIN(TestTabloKontrolleri)
#include "tst_tablokontrolleri.moc"
