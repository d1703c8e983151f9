// The query runner: the side chooser and its memo, runs on the source and the target with and
// without "Db Birleştir", the grid rebuilt from every result and filled a page at a time up to the
// row limit of the settings file, the rejected statement with the server's reason, a statement
// without rows run once with its count, writing a changed cell back for one table's result only,
// and the held cursor closed by any other statement. Real windows over a real central database
// and real SQLite catalogues; only dialogs are scripted.
#include "ActionList.h"
#include "AktarimMotoru.h"
#include "Animasyon.h"
#include "CalismaAlaniDurumu.h"
#include "CalismaAlaniOrtami.h"
#include "ImageComboBox.h"
#include "IniFile.h"
#include "InstallationSettings.h"
#include "MemTable.h"
#include "NesneBul.h"
#include "SonucModeli.h"
#include "SorguCalistirma.h"
#include "TFrmAktarimIslemleri.h"
#include "Tikla.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

namespace {
using Kind = ScriptedDialogs::Kind;
namespace Metin = SorguCalistirmaMetinleri;

// The rights hazirla() gives its operator unless a test passes its own list. f5Yetkiyle swaps the
// whole list for one other right to show that F5 then does nothing.
const QStringList TumYetkiler{QStringLiteral("ActSorguCalistir"), QStringLiteral("ActSqlDuzenleme"),
                              QStringLiteral("ActAktifFirmaDuzenle")};

// The grid's rows, values joined by "|".
QStringList satirlar(const QAbstractItemModel &m) {
    // Nothing here calls fetchMore(), so for a long result the list holds the pages read so far
    // and not the whole result.
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList degerler;
        for (int c = 0; c < m.columnCount(); ++c)
            degerler << m.index(r, c).data().toString();
        out << degerler.join(QLatin1Char('|'));
    }
    return out;
}

// The column titles; each title's tooltip must carry it whole.
QStringList sutunlar(const QAbstractItemModel &m) {
    QStringList out;
    for (int c = 0; c < m.columnCount(); ++c) {
        out << m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // A mismatch is written into the title itself, so "ADI" becomes "ADI (ipucu farklı)" and
        // the caller's comparison fails with the column named in its output.
        if (m.headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString() != out.last())
            out.last() += QStringLiteral(" (ipucu farklı)");
    }
    return out;
}
} // namespace

// A test typically builds its window with hazirla(), presses the run button through calistir(f),
// and then checks four places: the result model, the note label, the scripted dialogs' log and the
// database read back with sec(). The helpers share m_ortam and m_frm, so model() and not_() may be
// called only once hazirla() has opened the window.
class TestSorguCalistirma : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and before each data row of a test, so rows start from
    // new databases and a write in one cannot reach the next.
    void init();
    void cleanup();

    void yanSecimiMemoyuDegistirir();
    // Qt Test calls the slot ending in _data first to fill a table, then runs the slot of the same
    // name once per row of that table.
    void calistir_data();
    void calistir();
    void f5Yetkiyle_data();
    void f5Yetkiyle();
    void hataliSonraDogru_data();
    void hataliSonraDogru();
    void farkliSutunlar();
    void bosNorvaleSql();
    void satirDondurmeyenKomut_data();
    void satirDondurmeyenKomut();
    void satirSiniriAyari_data();
    void satirSiniriAyari();
    void sayfaSayfaDoldurulur_data();
    void sayfaSayfaDoldurulur();
    void kaydirincaSayfaGelir();
    void baskaKomutImleciKapatir_data();
    void baskaKomutImleciKapatir();
    void hucreYazilir();
    void yazilamayanSonuc_data();
    void yazilamayanSonuc();
    void duzenlemeKapaliykenYazilmaz();
    void uzunSorguIptalEdilir();
    void kutularIlerlemeKapandiktanSonra_data();
    void kutularIlerlemeKapandiktanSonra();
    void hataliSorgudanSonraIzgaraBos();
    void satirSayisiVeSonaGit_data();
    void satirSayisiVeSonaGit();
    void genisSonucYanaKayar();
    void kaynagaYazmadanSorulur_data();
    void kaynagaYazmadanSorulur();

private:
    // Group "Hastalar" (row 0) with these texts, the window connected for an operator holding
    // `yetkiler`, and the runner on side `taraf`.
    TFrmAktarimIslemleri &hazirla(const QString &firmaSql, const QString &norvaleSql = {},
                                  int taraf = 0, const QStringList &yetkiler = TumYetkiler);
    void grupYaz(const QString &alan, const QString &deger);
    // An overload of the test slot with the same name. It stands outside the slots section and
    // takes an argument, so Qt Test does not run it as a test.
    void calistir(TFrmAktarimIslemleri &f);
    SonucModeli &model() const;
    // The underscore is needed because "not" is an operator keyword in C++ and cannot name a
    // function.
    QLabel &not_() const;
    void satirSiniri(qint64 sinir);

    // Declared before m_frm on purpose of lifetime: members are destroyed in reverse order, so the
    // window goes before the environment it was opened from even if cleanup() has not run.
    std::unique_ptr<CalismaAlaniOrtami> m_ortam;
    std::unique_ptr<TFrmAktarimIslemleri> m_frm;
    // The IDs of the sample groups as returned by ornekKatalog(). Position 0 is the group whose
    // texts grupYaz() changes.
    QList<qint64> m_gruplar;
};

void TestSorguCalistirma::init() {
    m_ortam = std::make_unique<CalismaAlaniOrtami>();
    m_ortam->ayarlariYaz(QStringLiteral("12"));
    // The IDs are kept because grupYaz() addresses the group by ID, while the window addresses it
    // by row.
    m_gruplar = m_ortam->ornekKatalog();
    // Each of the three patients gets one visit, in three different months, so a date range can
    // drop a known one. The dates are text written year first, which makes comparing them as text
    // the same as comparing them as dates. SAYILAR holds 1 to 1200, the recursion stopping once n
    // reaches 1200, so it needs several pages and each value equals its row position counted from
    // one.
    m_ortam->katalogOlustur(
        CalismaAlaniOrtami::Kaynak,
        {QStringLiteral("CREATE TABLE ZIYARET (ID INTEGER PRIMARY KEY, HASTA_ID INTEGER, "
                        "TARIH TEXT)"),
         QStringLiteral("INSERT INTO ZIYARET VALUES (1, 1, '2024.01.05'), (2, 2, '2024.02.10'), "
                        "(3, 3, '2024.03.15')"),
         QStringLiteral("CREATE TABLE SAYILAR (N INTEGER PRIMARY KEY)"),
         QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n "
                        "< 1200) INSERT INTO SAYILAR SELECT n FROM s")});
    // The target gets a single patient, with an ID and a name the source lacks, so a result shows
    // at once which side it came from.
    m_ortam->katalogOlustur(CalismaAlaniOrtami::Hedef,
                            {QStringLiteral("INSERT INTO HASTA VALUES (7, 'Veli')")});
}

// The window is destroyed before its environment. The check after that makes a test fail if it
// leaves a progress window behind.
void TestSorguCalistirma::cleanup() {
    m_frm.reset();
    m_ortam.reset();
    QCOMPARE(FrmAnimationForm(), nullptr);
}

// Writes one text of the first group straight into the central database, so it has to run before
// the window is opened; tests that already have a window change mdSqlList instead. The column name
// is spliced into the statement because a placeholder can stand for a value only. A null QString,
// which is hazirla()'s default for norvaleSql, is replaced by an empty one that is not null.
void TestSorguCalistirma::grupYaz(const QString &alan, const QString &deger) {
    m_ortam->merkezdeCalistir(
        QStringLiteral("UPDATE AKTARIM_GRUPLARI SET %1 = ? WHERE ID = ?").arg(alan),
        {deger.isNull() ? QStringLiteral("") : deger, m_gruplar.at(0)});
}

// The order matters: the texts are stored first, then the window is opened and connected, and only
// then are the group and the side chosen. The returned reference lasts until cleanup() or another
// call to hazirla() replaces m_frm.
TFrmAktarimIslemleri &TestSorguCalistirma::hazirla(const QString &firmaSql,
                                                   const QString &norvaleSql, int taraf,
                                                   const QStringList &yetkiler) {
    grupYaz(QStringLiteral("FIRMASQL"), firmaSql);
    grupYaz(QStringLiteral("NORVALESQL"), norvaleSql);
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(QStringLiteral("op"), yetkiler));
    m_ortam->kutulariDoldur(*m_frm);
    m_ortam->baglan(*m_frm);
    // QVERIFY cannot be used here, since it expands to a bare return and this function returns a
    // reference. qFail records the failure with the texts of the dialogs shown, and the function
    // then goes on to its end.
    if (!m_frm->Durum().kaynakBagli())
        QTest::qFail(qPrintable(QStringLiteral("bağlanılamadı: ") +
                                m_ortam->diyaloglar().texts().join(QLatin1String(" | "))),
                     __FILE__, __LINE__);
    // Row 0 is the group whose texts were written above; the memo and the run both follow the
    // current row of this table.
    m_frm->Durum().mdSqlList.moveTo(0);
    bul<ImageComboBox>(*m_frm, "ImgCalistir")->setValue(taraf);
    // Forgets what was shown while connecting, so a test that expects one dialog, or none, counts
    // only those of its own steps.
    m_ortam->diyaloglar().reset();
    return *m_frm;
}

// The click merely starts the run: uzunSorguIptalEdilir finds the window still busy right after
// the same click. The wait belongs here so that callers can check the result on the next line.
void TestSorguCalistirma::calistir(TFrmAktarimIslemleri &f) {
    tikla(bul<QPushButton>(f, "btnCalistir"));
    CalismaAlaniOrtami::bekle(f);
}

// Asks the grid for its model on each call instead of keeping a pointer, so the answer holds even
// if a run gives the grid another model.
SonucModeli &TestSorguCalistirma::model() const {
    auto *m = qobject_cast<SonucModeli *>(bul<QTableView>(*m_frm, "grdCalisanSql")->model());
    // qFatal ends the whole test program, because without this model there is no reference to
    // return.
    if (!m)
        qFatal("the result grid has no result model");
    return *m;
}

// In these tests the label is hidden for an ordinary result. It appears when rows were cut at the
// limit, when the cursor was closed before the end, and when editing is switched on but the result
// cannot be written back.
QLabel &TestSorguCalistirma::not_() const {
    return *m_frm->findChild<QLabel *>(QStringLiteral("lblSorguNotu"));
}

// Writes the limit as plain digits into the settings file. Both callers do so before hazirla(), so
// the value is in place before the window exists.
void TestSorguCalistirma::satirSiniri(qint64 sinir) {
    IniFile(InstallationSettings::filePath())
        .writeString(QStringLiteral("Sorgu"), QStringLiteral("EnCokSatir"), QString::number(sinir));
}

void TestSorguCalistirma::yanSecimiMemoyuDegistirir() {
    TFrmAktarimIslemleri &f = hazirla(QStringLiteral("SELECT ID FROM %frm.HASTALAR"),
                                      QStringLiteral("SELECT * FROM %nrvl.HASTA"));
    QCOMPARE(bul<QPlainTextEdit>(f, "dbCalisacakSql")->toPlainText(),
             QStringLiteral("SELECT ID FROM %frm.HASTALAR"));
    // At once, without a run.
    bul<ImageComboBox>(f, "ImgCalistir")->setValue(1);
    QCOMPARE(bul<QPlainTextEdit>(f, "dbCalisacakSql")->toPlainText(),
             QStringLiteral("SELECT * FROM %nrvl.HASTA"));
    // Still no columns: choosing the other side changed the memo and started no query.
    QCOMPARE(model().columnCount(), 0);
    bul<ImageComboBox>(f, "ImgCalistir")->setValue(0);
    QCOMPARE(bul<QPlainTextEdit>(f, "dbCalisacakSql")->toPlainText(),
             QStringLiteral("SELECT ID FROM %frm.HASTALAR"));
    // The memo follows the group list on the chosen side.
    bul<ImageComboBox>(f, "ImgCalistir")->setValue(1);
    // Moves to the second sample group while side 1 stays chosen, so the memo has to show that
    // group's target text and not its source text.
    f.Durum().mdSqlList.moveTo(1);
    QCOMPARE(bul<QPlainTextEdit>(f, "dbCalisacakSql")->toPlainText(),
             QStringLiteral("SELECT * FROM %nrvl.MUAYENE"));
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
}

void TestSorguCalistirma::calistir_data() {
    QTest::addColumn<int>("taraf");
    QTest::addColumn<bool>("birlestir");
    QTest::addColumn<QString>("firmaSql");
    QTest::addColumn<QString>("norvaleSql");
    QTest::addColumn<QStringList>("beklenenSutunlar");
    QTest::addColumn<QStringList>("beklenenSatirlar");

    // The "WHERE 1=1" lets the replaced %dbBirlestir be a condition that starts with AND, and
    // keeps the statement valid when nothing is put in its place.
    const QString ziyaret = QStringLiteral(
        "SELECT H.ADI, Z.TARIH FROM %frm.HASTALAR H JOIN %frm.ZIYARET Z ON Z.HASTA_ID = H.ID "
        "WHERE 1=1 %dbBirlestir ORDER BY Z.ID");
    // %basTar stands inside quotes, so if it is left alone it comes back as ordinary text. The BAS
    // column thus shows directly whether the dates were filled in.
    const QString norvale =
        QStringLiteral("SELECT ID, ADI, '%basTar' AS BAS FROM %nrvl.HASTA ORDER BY ID");
    QTest::newRow("Firma") << 0 << false << ziyaret << QString()
                           << QStringList{QStringLiteral("ADI"), QStringLiteral("TARIH")}
                           << QStringList{QStringLiteral("Ali|2024.01.05"),
                                          QStringLiteral("Ayşe|2024.02.10"),
                                          QStringLiteral("Zeynep|2024.03.15")};
    // The group's field name with the window's dates in it narrows the source query.
    QTest::newRow("Firma, Db Birleştir")
        << 0 << true << ziyaret << QString()
        << QStringList{QStringLiteral("ADI"), QStringLiteral("TARIH")}
        << QStringList{QStringLiteral("Ali|2024.01.05"), QStringLiteral("Ayşe|2024.02.10")};
    // The target's query gets the catalogue names only.
    QTest::newRow("Tembrix") << 1 << false << ziyaret << norvale
                             << QStringList{QStringLiteral("ID"), QStringLiteral("ADI"),
                                            QStringLiteral("BAS")}
                             << QStringList{QStringLiteral("7|Veli|%basTar")};
    // Ticking the box must change nothing on the target, so this row expects the same result as
    // the one before. The source text is supplied as well and must not be the one that runs.
    QTest::newRow("Tembrix, Db Birleştir")
        << 1 << true << ziyaret << norvale
        << QStringList{QStringLiteral("ID"), QStringLiteral("ADI"), QStringLiteral("BAS")}
        << QStringList{QStringLiteral("7|Veli|%basTar")};
    // A column made of an expression is titled with it.
    QTest::newRow("expression column")
        << 1 << false << ziyaret
        << QStringLiteral("SELECT ID, CASE WHEN ID > 5 THEN 'büyük' ELSE 'küçük' END FROM "
                          "%nrvl.HASTA ORDER BY ID")
        << QStringList{QStringLiteral("ID"),
                       QStringLiteral("CASE WHEN ID > 5 THEN 'büyük' ELSE 'küçük' END")}
        << QStringList{QStringLiteral("7|büyük")};
}

// Runs one row of the table from the stored group texts to the grid, with the same date range for
// all rows; only the check box decides whether that range counts.
void TestSorguCalistirma::calistir() {
    QFETCH(int, taraf);
    QFETCH(bool, birlestir);
    QFETCH(QString, firmaSql);
    QFETCH(QString, norvaleSql);
    QFETCH(QStringList, beklenenSutunlar);
    QFETCH(QStringList, beklenenSatirlar);
    // Stored before hazirla() opens the window. The text begins with AND because it is put after
    // "WHERE 1=1" in the query.
    grupYaz(QStringLiteral("ALAN_ISMI"), QStringLiteral("AND Z.TARIH BETWEEN %basTar AND %bitTar"));
    TFrmAktarimIslemleri &f = hazirla(firmaSql, norvaleSql, taraf);
    // With the box ticked, the range from 1 January to 28 February 2024 keeps the visits of
    // 2024.01.05 and 2024.02.10 and drops 2024.03.15, so two of three rows remain. Without it the
    // dates have no effect and all three are listed.
    bul<QDateEdit>(f, "dtBastarihi")->setDate(QDate(2024, 1, 1));
    bul<QDateEdit>(f, "dtBittarihi")->setDate(QDate(2024, 2, 28));
    bul<QCheckBox>(f, "dbBirlestir")->setChecked(birlestir);
    f.Durum().mdSqlList.moveTo(0);
    m_ortam->diyaloglar().reset();

    calistir(f);
    // Comparing the list of texts with an empty one, instead of testing for emptiness, prints the
    // unexpected dialog's text when it fails.
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList());
    QCOMPARE(sutunlar(model()), beklenenSutunlar);
    QCOMPARE(satirlar(model()), beklenenSatirlar);
    QVERIFY(!not_().isVisible());
    QCOMPARE(FrmAnimationForm(), nullptr);
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("sorgu-%1").arg(QTest::currentDataTag()));
}

void TestSorguCalistirma::f5Yetkiyle_data() {
    QTest::addColumn<QStringList>("yetkiler");
    QTest::addColumn<int>("beklenenSatir");
    QTest::newRow("yetkili") << TumYetkiler << 3;
    // None of the rights in TumYetkiler is present here, so F5 must leave the grid without rows.
    QTest::newRow("yetkisiz") << QStringList{QStringLiteral("ActAktarim")} << 0;
}

void TestSorguCalistirma::f5Yetkiyle() {
    QFETCH(QStringList, yetkiler);
    QFETCH(int, beklenenSatir);
    TFrmAktarimIslemleri &f =
        hazirla(QStringLiteral("SELECT ID FROM %frm.HASTALAR"), {}, 0, yetkiler);
    // The key is meant to act as the window's shortcut, and Qt matches shortcuts for the active
    // window only. Without this wait the key could be lost on a slow desktop, and the row without
    // rights would pass for the wrong reason.
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    bul<QPlainTextEdit>(f, "dbCalisacakSql")->setFocus();
    QTest::keyClick(bul<QPlainTextEdit>(f, "dbCalisacakSql"), Qt::Key_F5);
    CalismaAlaniOrtami::bekle(f);
    QCOMPARE(model().rowCount(), beklenenSatir);
    // This holds for both rows: lacking the right makes F5 do nothing, with no message about it.
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
}

void TestSorguCalistirma::hataliSonraDogru_data() {
    QTest::addColumn<int>("taraf");
    QTest::newRow("Firma") << 0;
    QTest::newRow("Tembrix") << 1;
}

void TestSorguCalistirma::hataliSonraDogru() {
    QFETCH(int, taraf);
    // The misspelt keyword makes the server itself refuse the statement on either side. The same
    // text goes into both fields, so the chosen side alone decides which connection reports it.
    const QString bozuk = QStringLiteral("SELEC ID FROM HASTA");
    TFrmAktarimIslemleri &f = hazirla(bozuk, bozuk, taraf);
    calistir(f);
    QCOMPARE(m_ortam->diyaloglar().shown.size(), 1);
    const auto &kutu = m_ortam->diyaloglar().shown.at(0);
    QCOMPARE(kutu.kind, Kind::Error);
    QCOMPARE(kutu.text, Metin::SqlHatali);
    // The server's own reason comes with it.
    QVERIFY2(kutu.detail.contains(QStringLiteral("syntax error")), qPrintable(kutu.detail));
    QCOMPARE(model().rowCount(), 0);
    QCOMPARE(FrmAnimationForm(), nullptr);

    // The next run works normally.
    MemTable &gruplar = f.Durum().mdSqlList;
    // The window is already open, so the statement is corrected in its own group table; edit(),
    // setValue() and post() belong together, in that order.
    gruplar.edit();
    // The suffix gives HASTALAR on the source and HASTA on the target, where the empty QString
    // adds nothing to the name.
    gruplar.setValue(taraf == 0 ? QStringLiteral("FIRMASQL") : QStringLiteral("NORVALESQL"),
                     QStringLiteral("SELECT ADI FROM HASTA%1 ORDER BY ID")
                         .arg(taraf == 0 ? QStringLiteral("LAR") : QString()));
    gruplar.post();
    m_ortam->diyaloglar().reset();
    calistir(f);
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    QCOMPARE(sutunlar(model()), QStringList{QStringLiteral("ADI")});
    // Three patients on the source and one on the target, which also shows that the run went to
    // the chosen side.
    QCOMPARE(model().rowCount(), taraf == 0 ? 3 : 1);
}

void TestSorguCalistirma::farkliSutunlar() {
    TFrmAktarimIslemleri &f = hazirla(QStringLiteral("SELECT ID, ADI FROM %frm.HASTALAR"));
    calistir(f);
    QCOMPARE(sutunlar(model()), (QStringList{QStringLiteral("ID"), QStringLiteral("ADI")}));
    // Changes the statement in the open window, so that both results go through the same grid.
    MemTable &gruplar = f.Durum().mdSqlList;
    gruplar.edit();
    gruplar.setValue(QStringLiteral("FIRMASQL"), QStringLiteral("SELECT 1 AS A, 'x' AS B, 3 AS C"));
    gruplar.post();
    calistir(f);
    // Exactly the second result's columns, none left from the first.
    QCOMPARE(sutunlar(model()),
             (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    QCOMPARE(satirlar(model()), QStringList{QStringLiteral("1|x|3")});
    // The header view keeps its own count of sections. It would still show the old number if the
    // model changed its columns without telling its views.
    QCOMPARE(bul<QTableView>(f, "grdCalisanSql")->horizontalHeader()->count(), 3);
}

// An empty target statement is answered with a message and not with an error. A good run on the
// source comes first, so there are rows that have to disappear.
void TestSorguCalistirma::bosNorvaleSql() {
    TFrmAktarimIslemleri &f =
        hazirla(QStringLiteral("SELECT ID, ADI FROM %frm.HASTALAR"), QString(), 0);
    calistir(f);
    QCOMPARE(model().rowCount(), 3);
    // Only the side changes; the three rows of the source result are still in the grid when the
    // next run starts.
    bul<ImageComboBox>(f, "ImgCalistir")->setValue(1);
    calistir(f);
    QCOMPARE(m_ortam->diyaloglar().shown.size(), 1);
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::Message);
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).text, Metin::BosNorvaleSql);
    // The grid keeps its columns but has no rows.
    QCOMPARE(sutunlar(model()), (QStringList{QStringLiteral("ID"), QStringLiteral("ADI")}));
    QCOMPARE(model().rowCount(), 0);
    QCOMPARE(FrmAnimationForm(), nullptr);
}

void TestSorguCalistirma::satirDondurmeyenKomut_data() {
    QTest::addColumn<QString>("komut");
    QTest::addColumn<qint64>("etkilenen");
    QTest::addColumn<QStringList>("sonra");
    // The statement gives no ID for the new row, which is expected last when the table is read
    // back in ID order.
    QTest::newRow("insert") << QStringLiteral("INSERT INTO %frm.HASTALAR (ADI) VALUES ('Can')")
                            << qint64(1)
                            << QStringList{QStringLiteral("Ali"), QStringLiteral("Ayşe"),
                                           QStringLiteral("Zeynep"), QStringLiteral("Can")};
    // Adding to the old value makes a second execution visible: run twice, the names would end in
    // two exclamation marks.
    QTest::newRow("update") << QStringLiteral("UPDATE %frm.HASTALAR SET ADI = ADI || '!'")
                            << qint64(3)
                            << QStringList{QStringLiteral("Ali!"), QStringLiteral("Ayşe!"),
                                           QStringLiteral("Zeynep!")};
    // No row matches, yet the count of 0 is reported like any other and is not taken for a
    // failure.
    QTest::newRow("delete, satır yok")
        << QStringLiteral("DELETE FROM %frm.HASTALAR WHERE ID > 10") << qint64(0)
        << QStringList{QStringLiteral("Ali"), QStringLiteral("Ayşe"), QStringLiteral("Zeynep")};
}

void TestSorguCalistirma::satirDondurmeyenKomut() {
    QFETCH(QString, komut);
    QFETCH(qint64, etkilenen);
    QFETCH(QStringList, sonra);
    TFrmAktarimIslemleri &f = hazirla(komut);
    calistir(f);
    // Run exactly once, its count told; no error.
    QCOMPARE(m_ortam->diyaloglar().shown.size(), 1);
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::Message);
    // The count is built into the expected text, so a wrong number of affected rows fails here.
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).text, Metin::KomutCalisti(etkilenen));
    // Reads the table itself and not the grid. This is what proves the single run: a repeated
    // insert would list Can twice, and a repeated update would give "Ali!!".
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Kaynak,
                          QStringLiteral("SELECT ADI FROM HASTALAR ORDER BY ID")),
             sonra);
    // A statement without rows leaves the grid without columns too.
    QCOMPARE(model().columnCount(), 0);
    QCOMPARE(FrmAnimationForm(), nullptr);
}

void TestSorguCalistirma::satirSiniriAyari_data() {
    QTest::addColumn<QString>("deger");
    QTest::addColumn<qint64>("beklenen");
    const qint64 varsayilan = InstallationSettings::DefaultQueryRowLimit;
    // The null text stands for a missing entry: the test then writes nothing to the file.
    QTest::newRow("yok") << QString() << varsayilan;
    QTest::newRow("sayı") << QStringLiteral("250") << qint64(250);
    // Blanks round the number are ignored, so this gives 250 and not the default.
    QTest::newRow("boşluklu") << QStringLiteral(" 250 ") << qint64(250);
    // Zero does not mean "no limit": like negative numbers and words, it falls back to the
    // default.
    QTest::newRow("sıfır") << QStringLiteral("0") << varsayilan;
    QTest::newRow("eksi") << QStringLiteral("-5") << varsayilan;
    QTest::newRow("sayı değil") << QStringLiteral("çok") << varsayilan;
}

// Checks the reading of the setting alone, without a window.
void TestSorguCalistirma::satirSiniriAyari() {
    QFETCH(QString, deger);
    QFETCH(qint64, beklenen);
    if (!deger.isNull())
        IniFile(InstallationSettings::filePath())
            .writeString(QStringLiteral("Sorgu"), QStringLiteral("EnCokSatir"), deger);
    QCOMPARE(InstallationSettings::readQueryRowLimit(), beklenen);
}

void TestSorguCalistirma::sayfaSayfaDoldurulur_data() {
    QTest::addColumn<qint64>("sinir");
    QTest::addColumn<int>("beklenen");
    QTest::addColumn<bool>("kesildi");
    QTest::newRow("sınırın altında") << qint64(5000) << 1200 << false;
    // The limit is reached but no row is left out, since the table has exactly 1200. The result
    // must therefore not be marked as cut.
    QTest::newRow("tam sınırda") << qint64(1200) << 1200 << false;
    QTest::newRow("kesilir") << qint64(1000) << 1000 << true;
    // A limit below the page size also bounds the first page, so the run itself stops at 7 rows
    // and the result already counts as cut.
    QTest::newRow("ilk sayfadan küçük") << qint64(7) << 7 << true;
}

// Plays the grid's part by hand, asking for page after page until the model offers no more, so the
// number of rows does not depend on the window's size or on scrolling.
void TestSorguCalistirma::sayfaSayfaDoldurulur() {
    QFETCH(qint64, sinir);
    QFETCH(int, beklenen);
    QFETCH(bool, kesildi);
    satirSiniri(sinir);
    TFrmAktarimIslemleri &f = hazirla(QStringLiteral("SELECT N FROM %frm.SAYILAR ORDER BY N"));
    calistir(f);
    // The first page alone is read by the run.
    QCOMPARE(model().rowCount(), int(std::min<qint64>(SorguCalistirma::SayfaBoyu, sinir)));
    int sayfalar = 0;
    // A page arrives through the engine after fetchMore() has returned, hence the wait before the
    // model is asked again.
    while (model().canFetchMore({})) {
        model().fetchMore({});
        CalismaAlaniOrtami::bekle(f);
        // A ceiling that turns an endless loop into a failure, should canFetchMore() stay true
        // without new rows. The rows used here need far fewer pages.
        QVERIFY(++sayfalar < 100);
    }
    QCOMPARE(model().rowCount(), beklenen);
    // SAYILAR counts up from 1, so the last value equals the number of rows: with a limit of 1000,
    // row index 999 holds 1000. A page skipped or read twice would shift it.
    QCOMPARE(model().index(beklenen - 1, 0).data().toInt(), beklenen);
    QCOMPARE(model().kesildi(), kesildi);
    // The note appears exactly when rows were left out, and then names the limit that caused it.
    QCOMPARE(not_().isVisible(), kesildi);
    if (kesildi)
        QVERIFY(not_().text().contains(QString::number(sinir)));
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    if (kesildi && sinir == 1000)
        CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("sorgu-kesildi"));
}

// The same paging as in sayfaSayfaDoldurulur, but started by the view: the test scrolls and does
// not call fetchMore() itself.
void TestSorguCalistirma::kaydirincaSayfaGelir() {
    TFrmAktarimIslemleri &f = hazirla(QStringLiteral("SELECT N FROM %frm.SAYILAR ORDER BY N"));
    calistir(f);
    QCOMPARE(model().rowCount(), int(SorguCalistirma::SayfaBoyu));
    // Lets the view lay out the first page before it is scrolled; otherwise its scroll range may
    // not cover the new rows yet.
    QCoreApplication::processEvents();
    // The operator scrolls to the end of what is shown: the grid asks for the next page.
    bul<QTableView>(f, "grdCalisanSql")->scrollToBottom();
    QCoreApplication::processEvents();
    CalismaAlaniOrtami::bekle(f);
    // Checks for more rows and not for an exact number, since the view decides how often it asks.
    QVERIFY(model().rowCount() > SorguCalistirma::SayfaBoyu);
}

void TestSorguCalistirma::baskaKomutImleciKapatir_data() {
    QTest::addColumn<bool>("hedefte");
    QTest::newRow("aynı bağlantı") << false;
    QTest::newRow("öbür bağlantı") << true;
}

void TestSorguCalistirma::baskaKomutImleciKapatir() {
    QFETCH(bool, hedefte);
    TFrmAktarimIslemleri &f = hazirla(QStringLiteral("SELECT N FROM %frm.SAYILAR ORDER BY N"));
    calistir(f);
    // The precondition of the test: one page of the 1200 rows has been read, so the query is still
    // open when the other statement arrives.
    QVERIFY(model().canFetchMore({}));
    // A write to the table the open result reads, on the source's or the target's connection:
    // it neither waits for the result's lock nor fails on it.
    QVERIFY(f.MotoraIsVer([hedefte](AktarimMotoru &m) {
        // Both connections know the source database under the schema name KAYNAK, so one statement
        // serves for both rows of the table.
        VeritabaniBaglantisi &b = hedefte ? m.BaglantiNorvale : m.Baglanti;
        // Removes the values 1101 to 1200, which the open result has not reached yet. That is 100
        // rows, leaving the 1100 checked below.
        b.execute(QStringLiteral("DELETE FROM KAYNAK.SAYILAR WHERE N > 1100"));
    }));
    CalismaAlaniOrtami::bekle(f);
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    // Read back from the source, to show that the delete was carried out and not just accepted.
    QCOMPARE(
        m_ortam->sec(CalismaAlaniOrtami::Kaynak, QStringLiteral("SELECT COUNT(*) FROM SAYILAR")),
        QStringList{QStringLiteral("1100")});
    // The rest of the result is gone, and the note says so.
    model().fetchMore({});
    CalismaAlaniOrtami::bekle(f);
    // Asking for more ends the result instead of running the query again, so rows from before and
    // after the delete are not mixed.
    QVERIFY(!model().canFetchMore({}));
    QVERIFY(model().kapandi());
    // The page read before the cursor was closed stays in the grid.
    QCOMPARE(model().rowCount(), int(SorguCalistirma::SayfaBoyu));
    QVERIFY(not_().isVisible());
}

// Goes through three writes on one open result: a name typed in the grid, a changed key followed
// by another cell of the same row, and a value that a trigger refuses. They build on each other,
// so the expected table contents include the earlier changes.
void TestSorguCalistirma::hucreYazilir() {
    TFrmAktarimIslemleri &f =
        hazirla(QStringLiteral("SELECT ID, ADI FROM %frm.HASTALAR ORDER BY ID"));
    // Ticked before the run here; duzenlemeKapaliykenYazilmaz covers ticking it afterwards.
    bul<QCheckBox>(f, "chcListeDuzenlemeAktif")->setChecked(true);
    calistir(f);
    QVERIFY(model().flags(model().index(1, 1)) & Qt::ItemIsEditable);
    QVERIFY(!not_().isVisible());

    // Through the grid's editor, as the operator types.
    const QModelIndex hucre = model().index(1, 1);
    bul<QTableView>(f, "grdCalisanSql")->setCurrentIndex(hucre);
    bul<QTableView>(f, "grdCalisanSql")->edit(hucre);
    // An item view creates its cell editor as a child of the viewport, so it can be found there
    // once edit() has opened it.
    auto *duzenleyici = bul<QTableView>(f, "grdCalisanSql")->viewport()->findChild<QLineEdit *>();
    QVERIFY(duzenleyici);
    // Selects the old name, so that typing replaces it and does not add to it.
    QTest::keyClick(duzenleyici, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(duzenleyici, QStringLiteral("Fatma"));
    QTest::keyClick(duzenleyici, Qt::Key_Return);
    // The grid hands the editor's text over once back in the event loop.
    QCoreApplication::processEvents();
    CalismaAlaniOrtami::bekle(f);

    // A write to the firm's own database is confirmed first (answered Yes).
    const QString soru = Metin::KaynagaYazilsinMi(CalismaAlaniOrtami::Kaynak);
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{soru});
    m_ortam->diyaloglar().reset();
    // The table is compared as a whole, so a write that touched more than the row with ID 2 would
    // be noticed.
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Kaynak,
                          QStringLiteral("SELECT ID, ADI FROM HASTALAR ORDER BY ID")),
             (QStringList{QStringLiteral("1|Ali"), QStringLiteral("2|Fatma"),
                          QStringLiteral("3|Zeynep")}));
    QCOMPARE(hucre.data().toString(), QStringLiteral("Fatma"));

    // A key changed, then another cell of that row: the row is found by its new key.
    model().setData(model().index(2, 0), 30, Qt::EditRole);
    // The change of the key must be finished before the next cell is set: the second write has to
    // look for ID 30, and a search for the old 3 would find no row.
    CalismaAlaniOrtami::bekle(f);
    model().setData(model().index(2, 1), QStringLiteral("Zehra"), Qt::EditRole);
    CalismaAlaniOrtami::bekle(f);
    // Each of the two writes asked its own question; one Yes does not cover the next.
    QCOMPARE(m_ortam->diyaloglar().texts(), (QStringList{soru, soru}));
    m_ortam->diyaloglar().reset();
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Kaynak,
                          QStringLiteral("SELECT ID, ADI FROM HASTALAR ORDER BY ID")),
             (QStringList{QStringLiteral("1|Ali"), QStringLiteral("2|Fatma"),
                          QStringLiteral("30|Zehra")}));

    // A value the table refuses: the server's reason, nothing written.
    m_ortam->katalogOlustur(CalismaAlaniOrtami::Kaynak,
                            {QStringLiteral("CREATE TRIGGER ADSIZ BEFORE UPDATE ON HASTALAR "
                                            "WHEN NEW.ADI = '' BEGIN SELECT RAISE(ABORT, "
                                            "'ad boş olamaz'); END")});
    // The empty text is what the trigger's condition matches, so the server aborts this update,
    // while the earlier ones would have passed.
    model().setData(model().index(0, 1), QStringLiteral(""), Qt::EditRole);
    CalismaAlaniOrtami::bekle(f);
    // The question comes first and the error after it: the refusal is known only once the write
    // has been tried.
    QCOMPARE(m_ortam->diyaloglar().texts(), (QStringList{soru, Metin::KayitYazilamadi}));
    QVERIFY(m_ortam->diyaloglar().shown.at(1).detail.contains(QStringLiteral("ad boş olamaz")));
    // The grid goes on showing the stored name, so it does not disagree with the table after a
    // failed write.
    QCOMPARE(model().index(0, 1).data().toString(), QStringLiteral("Ali"));
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Kaynak,
                          QStringLiteral("SELECT ADI FROM HASTALAR WHERE ID = 1")),
             QStringList{QStringLiteral("Ali")});
}

void TestSorguCalistirma::yazilamayanSonuc_data() {
    QTest::addColumn<QString>("sorgu");
    QTest::addColumn<QString>("neden");
    // The keys of both tables are in the result, so a missing key is not what rules this one out;
    // the reason is the second table.
    QTest::newRow("iki tablo") << QStringLiteral("SELECT H.ID, H.ADI, Z.ID AS ZID, Z.TARIH FROM "
                                                 "%frm.HASTALAR H JOIN %frm.ZIYARET Z ON "
                                                 "Z.HASTA_ID = H.ID ORDER BY H.ID")
                               << QStringLiteral("birden çok tablodan");
    // Without ID in the result there is nothing to tell one patient's row from another, so no cell
    // can be written.
    QTest::newRow("anahtarsız") << QStringLiteral("SELECT ADI FROM %frm.HASTALAR")
                                << QStringLiteral("anahtar alanları (ID) sonuçta yok");
    // upper(ADI) is an expression and not a column of the table, so there is no field a new value
    // could go to.
    QTest::newRow("hesaplanan") << QStringLiteral("SELECT upper(ADI) AS B FROM %frm.HASTALAR")
                                << QStringLiteral("bir tablonun alanlarını göstermiyor");
    QTest::newRow("anahtarı olmayan tablo")
        << QStringLiteral("SELECT AD FROM %frm.LOG") << QStringLiteral("birincil anahtarı yok");
}

// Editing is switched on throughout, so what keeps the cells locked is the result itself and not
// the switch.
void TestSorguCalistirma::yazilamayanSonuc() {
    QFETCH(QString, sorgu);
    QFETCH(QString, neden);
    // LOG needs a row for its case: the check below requires at least one, since the flags are
    // read from row 0.
    m_ortam->katalogOlustur(CalismaAlaniOrtami::Kaynak,
                            {QStringLiteral("INSERT INTO LOG VALUES ('bir')")});
    TFrmAktarimIslemleri &f = hazirla(sorgu);
    bul<QCheckBox>(f, "chcListeDuzenlemeAktif")->setChecked(true);
    calistir(f);
    QVERIFY(model().rowCount() > 0);
    // Every column is locked, including those that a write could name on its own, such as ADI in
    // the joined result.
    for (int c = 0; c < model().columnCount(); ++c)
        QVERIFY(!(model().flags(model().index(0, c)) & Qt::ItemIsEditable));
    QVERIFY(not_().isVisible());
    QVERIFY2(not_().text().contains(neden), qPrintable(not_().text()));
    // Calling the model directly goes past the view, which would not open an editor on such a
    // cell. The model must refuse by itself, and the next line checks that no job was started.
    QVERIFY(!model().setData(model().index(0, 0), QStringLiteral("X"), Qt::EditRole));
    QVERIFY(!f.calisiyor());
    QCOMPARE(
        m_ortam->sec(CalismaAlaniOrtami::Kaynak,
                     QStringLiteral("SELECT ADI FROM HASTALAR ORDER BY ID")),
        (QStringList{QStringLiteral("Ali"), QStringLiteral("Ayşe"), QStringLiteral("Zeynep")}));
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Kaynak, QStringLiteral("SELECT AD FROM LOG")),
             QStringList{QStringLiteral("bir")});
    // currentDataTag() returns a plain C string; wrapping it makes this a comparison of contents
    // and not of addresses.
    if (QByteArray(QTest::currentDataTag()) == "iki tablo")
        CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("sorgu-salt-okunur"));
}

// The switch works on a result that is already loaded, in both directions and without another run.
void TestSorguCalistirma::duzenlemeKapaliykenYazilmaz() {
    TFrmAktarimIslemleri &f =
        hazirla(QStringLiteral("SELECT ID, ADI FROM %frm.HASTALAR ORDER BY ID"));
    calistir(f);
    QVERIFY(!(model().flags(model().index(0, 1)) & Qt::ItemIsEditable));
    // A locked cell is refused by the model too, not merely by the view that reads its flags.
    QVERIFY(!model().setData(model().index(0, 1), QStringLiteral("X"), Qt::EditRole));
    // Ticking the switch allows it for this result.
    bul<QCheckBox>(f, "chcListeDuzenlemeAktif")->setChecked(true);
    QVERIFY(model().flags(model().index(0, 1)) & Qt::ItemIsEditable);
    bul<QCheckBox>(f, "chcListeDuzenlemeAktif")->setChecked(false);
    QVERIFY(!(model().flags(model().index(0, 1)) & Qt::ItemIsEditable));
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Kaynak,
                          QStringLiteral("SELECT ADI FROM HASTALAR WHERE ID = 1")),
             QStringList{QStringLiteral("Ali")});
}

// The count can give its one row only after the recursion ends, which it does not, so cancelling
// is the only way out of this run.
void TestSorguCalistirma::uzunSorguIptalEdilir() {
    // A query that never gives its first row: it counts without end.
    TFrmAktarimIslemleri &f =
        hazirla(QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s) "
                               "SELECT COUNT(*) AS SAYI FROM s"));
    ScriptedDialogs &d = m_ortam->diyaloglar();
    // Pressed directly and not through calistir(f), whose wait would come before the cancelling
    // and would have nothing to wait for.
    tikla(bul<QPushButton>(f, "btnCalistir"));
    QVERIFY(f.calisiyor());
    // The progress window does not have to be there at once, so the check is repeated while events
    // are handled until it appears or the time runs out.
    QTRY_VERIFY(FrmAnimationForm() && FrmAnimationForm()->isVisible());
    // The answer is put in place before the close request, because the question is raised by that
    // request.
    d.answer(true);
    CalismaAlaniOrtami::kapatmaIstegi(*FrmAnimationForm());
    CalismaAlaniOrtami::bekle(f);
    // The question only: a stopped query is no faulty statement.
    QCOMPARE(d.texts(),
             QStringList{QStringLiteral("İşleminiz iptal edilecek devam etmek istiyor musunuz?")});
    // The window must be free for the next run, with no rows left from the cancelled one.
    QVERIFY(!f.calisiyor());
    QCOMPARE(model().rowCount(), 0);
}

void TestSorguCalistirma::kutularIlerlemeKapandiktanSonra_data() {
    QTest::addColumn<QString>("firmaSql");
    QTest::addColumn<QString>("norvaleSql");
    QTest::addColumn<int>("taraf");
    QTest::addColumn<QString>("kutu");
    QTest::newRow("hatalı") << "SELEC 1" << QString() << 0 << Metin::SqlHatali;
    QTest::newRow("satır döndürmeyen")
        << "DELETE FROM %frm.HASTALAR WHERE ID > 10" << QString() << 0 << Metin::KomutCalisti(0);
    // The source has a valid statement while the chosen side has none. The message shows that the
    // runner does not fall back to the other side's text.
    QTest::newRow("boş Norvale Sql") << "SELECT 1" << QString() << 1 << Metin::BosNorvaleSql;
}

// Covers the three ways in which a run ends with a dialog, and looks at the screen at the moment
// the dialog opens, since afterwards both conditions would look fine.
void TestSorguCalistirma::kutularIlerlemeKapandiktanSonra() {
    QFETCH(QString, firmaSql);
    QFETCH(QString, norvaleSql);
    QFETCH(int, taraf);
    QFETCH(QString, kutu);
    TFrmAktarimIslemleri &f = hazirla(firmaSql, norvaleSql, taraf);
    // What is on screen while the box is: neither the progress window nor a locked workspace,
    // else the box opens under the one and the program looks hung.
    QStringList altinda;
    // The hook takes notes instead of checking in place: a failed QVERIFY would leave just the
    // lambda and let the test run on. The notes are compared once the run is over.
    m_ortam->diyaloglar().onShow = [&](const QString &) {
        if (FrmAnimationForm() && FrmAnimationForm()->isVisible())
            altinda << QStringLiteral("ilerleme penceresi");
        if (f.calisiyor())
            altinda << QStringLiteral("çalışan iş");
    };
    // As an operator comes to it, a while after the connect: the run's first report is handled
    // at once, and the progress window it shows lets the end of the run through.
    QTest::qWait(200);
    calistir(f);
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{kutu});
    // An empty list means that neither condition held; otherwise the output names what was still
    // there.
    QCOMPARE(altinda, QStringList());
}

// Differs from bosNorvaleSql, where the columns stay: a statement refused by the server clears the
// columns as well.
void TestSorguCalistirma::hataliSorgudanSonraIzgaraBos() {
    TFrmAktarimIslemleri &f = hazirla(QStringLiteral("SELECT ID, ADI FROM %frm.HASTALAR"));
    calistir(f);
    QCOMPARE(model().rowCount(), 3);
    QCOMPARE(bul<QLabel>(f, "lblSatirSayisi")->text(), QStringLiteral("3 satır"));
    MemTable &gruplar = f.Durum().mdSqlList;
    gruplar.edit();
    // The statement is well formed but names a column that does not exist, so this is a second
    // kind of refusal beside the syntax error in hataliSonraDogru.
    gruplar.setValue(QStringLiteral("FIRMASQL"),
                     QStringLiteral("SELECT ID, YOK FROM %frm.HASTALAR"));
    gruplar.post();
    calistir(f);
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{Metin::SqlHatali});
    // No columns of the earlier result, no count.
    QCOMPARE(model().columnCount(), 0);
    QCOMPARE(model().rowCount(), 0);
    // The view is checked as well as the model, since its header would otherwise go on showing the
    // old titles.
    QCOMPARE(bul<QTableView>(f, "grdCalisanSql")->horizontalHeader()->count(), 0);
    QVERIFY(!bul<QLabel>(f, "lblSatirSayisi")->isVisible());
}

void TestSorguCalistirma::satirSayisiVeSonaGit_data() {
    QTest::addColumn<QString>("sorgu");
    QTest::addColumn<qint64>("sinir");
    QTest::addColumn<QString>("ilk");
    QTest::addColumn<QString>("sonra");
    QTest::addColumn<int>("sonSatir");
    QTest::newRow("tek sayfa") << "SELECT ID, ADI FROM %frm.HASTALAR ORDER BY ID" << qint64(100000)
                               << "3 satır"
                               << "3 satır" << 2;
    // After the first page the label can only give a lower bound. Once the end is reached it shows
    // the exact count, with a dot between the thousands, and the last of 1200 rows has index 1199.
    QTest::newRow("sayfalar, sınırın altında")
        << "SELECT N FROM %frm.SAYILAR ORDER BY N" << qint64(100000)
        << "En az 500 satır (tamamı okunmadı)"
        << "1.200 satır" << 1199;
    // At the limit the label keeps the "at least" wording, because rows beyond the 1000 exist and
    // are not read. The last index is 999.
    QTest::newRow("sınırda kesilir") << "SELECT N FROM %frm.SAYILAR ORDER BY N" << qint64(1000)
                                     << "En az 500 satır (tamamı okunmadı)"
                                     << "En az 1.000 satır (tamamı okunmadı)" << 999;
}

// One press of Ctrl+End has to bring in all remaining pages, up to the end of the result or the
// row limit, before it moves the cursor.
void TestSorguCalistirma::satirSayisiVeSonaGit() {
    QFETCH(QString, sorgu);
    QFETCH(qint64, sinir);
    QFETCH(QString, ilk);
    QFETCH(QString, sonra);
    QFETCH(int, sonSatir);
    satirSiniri(sinir);
    TFrmAktarimIslemleri &f = hazirla(sorgu);
    calistir(f);
    auto *grid = bul<QTableView>(f, "grdCalisanSql");
    QCOMPARE(bul<QLabel>(f, "lblSatirSayisi")->text(), ilk);
    QVERIFY(bul<QLabel>(f, "lblSatirSayisi")->isVisible());

    grid->setFocus();
    // Starts from the first cell, so that the final row can only come from the key press.
    grid->setCurrentIndex(model().index(0, 0));
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    CalismaAlaniOrtami::bekle(f);
    // The last row kept, not the last of the rows read so far.
    QCOMPARE(grid->currentIndex().row(), sonSatir);
    // The row index counts from zero, so one more than it is the number of rows now loaded.
    QCOMPARE(model().rowCount(), sonSatir + 1);
    QCOMPARE(bul<QLabel>(f, "lblSatirSayisi")->text(), sonra);
    QCOMPARE(m_ortam->diyaloglar().shown.size(), 0);
}

void TestSorguCalistirma::genisSonucYanaKayar() {
    QStringList alanlar;
    // Fourteen columns with long titles are more than the grid's width can hold. The number stands
    // twice in the pattern and one arg() call fills both places, so 3 gives 'değer 3' AS
    // UZUN_BIR_SUTUN_BASLIGI_3.
    for (int i = 1; i <= 14; ++i)
        alanlar << QStringLiteral("'değer %1' AS UZUN_BIR_SUTUN_BASLIGI_%1").arg(i);
    TFrmAktarimIslemleri &f = hazirla(QStringLiteral("SELECT ") + alanlar.join(", "));
    calistir(f);
    // Lets pending layout work finish, so that the section widths and the scroll range read below
    // are up to date.
    QApplication::processEvents();
    auto *grid = bul<QTableView>(f, "grdCalisanSql");
    // Every title readable whole, the rest reached by scrolling sideways.
    QVERIFY(grid->horizontalScrollBar()->maximum() > 0);
    const QHeaderView *baslik = grid->horizontalHeader();
    for (int c = 0; c < model().columnCount(); ++c) {
        const QString ad = model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // The section must be strictly wider than its title, as the header also needs room for its
        // margins. On failure the title is printed to tell which column was too narrow.
        QVERIFY2(baslik->sectionSize(c) > baslik->fontMetrics().horizontalAdvance(ad),
                 qPrintable(ad));
    }
}

void TestSorguCalistirma::kaynagaYazmadanSorulur_data() {
    QTest::addColumn<int>("taraf");
    QTest::addColumn<bool>("evet");
    QTest::addColumn<bool>("soruldu");
    QTest::addColumn<QString>("sonra");
    // The flags say what the operator would answer and whether the question is expected at all;
    // the last value is the name that both the grid and the table must hold afterwards.
    QTest::newRow("firma, Evet") << 0 << true << true << "Fatma";
    QTest::newRow("firma, Hayır") << 0 << false << true << "Ayşe";
    // Writing to the target asks nothing, so the prepared answer is not used and the change goes
    // straight through.
    QTest::newRow("hedef") << 1 << true << false << "Fatma";
}

void TestSorguCalistirma::kaynagaYazmadanSorulur() {
    QFETCH(int, taraf);
    QFETCH(bool, evet);
    QFETCH(bool, soruldu);
    QFETCH(QString, sonra);
    // The target gets a table of its own with the same columns, keys and names in row 1 as the
    // source, so the same cell can be changed on either side.
    m_ortam->katalogOlustur(CalismaAlaniOrtami::Hedef,
                            {QStringLiteral("CREATE TABLE KISI (ID INTEGER PRIMARY KEY, ADI TEXT)"),
                             QStringLiteral("INSERT INTO KISI VALUES (1, 'Ali'), (2, 'Ayşe')")});
    const QString sorgu = taraf == 0
                              ? QStringLiteral("SELECT ID, ADI FROM %frm.HASTALAR ORDER BY ID")
                              : QStringLiteral("SELECT ID, ADI FROM KISI ORDER BY ID");
    // The statement is given to both fields, and the side decides which one runs. KISI needs no
    // prefix on the target's connection.
    TFrmAktarimIslemleri &f = hazirla(sorgu, sorgu, taraf);
    bul<QCheckBox>(f, "chcListeDuzenlemeAktif")->setChecked(true);
    calistir(f);
    m_ortam->diyaloglar().answer(evet);
    // Row 1, column 1 is the name of the person with ID 2, whom the final query looks up.
    model().setData(model().index(1, 1), QStringLiteral("Fatma"), Qt::EditRole);
    CalismaAlaniOrtami::bekle(f);
    QCOMPARE(m_ortam->diyaloglar().texts(),
             soruldu ? QStringList{Metin::KaynagaYazilsinMi(CalismaAlaniOrtami::Kaynak)}
                     : QStringList());
    if (soruldu)
        QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::Question);
    // After No the grid must show the old name again or still, in step with the table checked
    // next.
    QCOMPARE(model().index(1, 1).data().toString(), sonra);
    QCOMPARE(m_ortam->sec(taraf == 0 ? CalismaAlaniOrtami::Kaynak : CalismaAlaniOrtami::Hedef,
                          taraf == 0 ? QStringLiteral("SELECT ADI FROM HASTALAR WHERE ID = 2")
                                     : QStringLiteral("SELECT ADI FROM KISI WHERE ID = 2")),
             QStringList{sonra});
}

// Supplies main() with the application object that real windows need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSorguCalistirma)
#include "tst_sorgucalistirma.moc"
