// The users and rights window against a real central database: the operator list, the details
// tab and its edits, the rights grid (grouping, order, marks, risk colours), loading rights by
// clicking, the failures of both calls, incremental search, and opening from the workspace.
#include "Animasyon.h"
#include "AppError.h"
#include "AramaliAgac.h"
#include "AramaliTablo.h"
#include "CalismaAlaniOrtami.h"
#include "KullaniciTablolari.h"
#include "MemTable.h"
#include "NesneBul.h"
#include "TFrmAktarimIslemleri.h"
#include "TfrmKullaniciTanimlari.h"
#include "Tikla.h"
#include "YetkiAgaciModeli.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using Kind = ScriptedDialogs::Kind;
using namespace KullaniciTablolari;

namespace {
// The trailing space matters: the operator's ID is appended straight after it, so one constant
// serves both to recognise a rights call and to build the full text a test expects.
const QString YetkiCagrisiOnEki = QStringLiteral("EXEC AKTARIM.DBO.sp_KULLANICIYETKILERINIGETIR ");

// Wraps the rows in the service's envelope, e.g. {"SonucKodu":1,"Detay":[...]}. The result code
// defaults to 1, which the window takes as success; tests pass 0 for a refused reply. The number
// is filled in before the rows are joined on, so a percent sign inside a row is not taken for a
// placeholder.
QString yanit(const QJsonArray &satirlar, int kod = 1) {
    return QStringLiteral("{\"SonucKodu\":%1,\"Detay\":").arg(kod) +
           QString::fromUtf8(QJsonDocument(satirlar).toJson(QJsonDocument::Compact)) +
           QStringLiteral("}");
}

// One row of a rights reply. All values are JSON strings, and SECILI and RISK go in exactly as
// given, so tests can feed texts that are not proper booleans or risk levels. The operator's name
// and ID are fixed whichever row of the list is clicked.
QJsonObject yetki(const QString &yetkiAdi, const QString &baslik, const QString &grup,
                  const QString &risk, const QString &secili) {
    return {{"KULLANICIADI", "Ayşe"}, {"KULLANICISOYAD", "Öztürk"},
            {"KULLANICIID", "1"},     {"YETKIID", "1"},
            {"YETKI", baslik},        {"YEKI_ID", "1"},
            {"RISK", risk},           {"YETKIADI", yetkiAdi},
            {"GRUP_ADI", grup},       {"SECILI", secili}};
}

// One row of an operator list reply. GIRISADI gets the same text as KULLANICIADI. Fields left
// blank here are replaced by the tests that need them, since inserting an existing key into a
// QJsonObject overwrites its value.
QJsonObject kullanici(const QString &id, const QString &adi, const QString &soyadi) {
    return {
        {"ID", id},        {"TCKIMLIKNO", ""}, {"KULLANICIADI", adi}, {"KULLANICISOYAD", soyadi},
        {"GIRISADI", adi}, {"GOREVI", ""},     {"TELEFONNO", ""},     {"EMAIL", ""},
        {"AKTIF", "1"}};
}

// Every value of one field of a table, in row order.
QStringList alan(const MemTable &tablo, const QString &ad) {
    QStringList degerler;
    const int i = tablo.fieldIndex(ad);
    for (int satir = 0; satir < tablo.recordCount(); ++satir)
        degerler << tablo.valueAt(satir, i);
    return degerler;
}
} // namespace

// Drives the window through real mouse and key events and then looks at three places: the widgets,
// the memory tables behind them, and the calls recorded in m_ortam->cagrilar. A reply set in
// m_ortam->yanit must be in place before the action that makes the call; where it returns nullopt,
// the central database answers.
class TestKullaniciTanimlari : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the operators, calls or dialogs of another.
    void init();
    void cleanup();

    void acilis();
    void tiklananKullanicininYetkileri();
    void klavyeYetkiYuklemez();
    void gruplarVeSira();
    void turkceSira();
    void isaretCevirme_data();
    void isaretCevirme();
    void cevrilenIsaretYenidenYuklenir();
    void riskDerecesi_data();
    void riskDerecesi();
    void sifreOkunmaz();
    void detaylarSaltOkunur();
    void telefonMaskesi_data();
    void telefonMaskesi();
    void listeAcilamaz_data();
    void listeAcilamaz();
    void listeBasarisizYanit();
    void yetkiYuklenemez_data();
    void yetkiYuklenemez();
    void arama_data();
    void arama();
    void yetkiArama();
    void calismaAlanindanAcilis_data();
    void calismaAlanindanAcilis();

private:
    TfrmKullaniciTanimlari &pencere();
    void tikla(int satir);
    void ciftTikla(const QModelIndex &hucre);
    QModelIndex yetkiHucresi(const QString &yetkiAdi, int sutun = 0) const;
    QString isaret(const QString &yetkiAdi) const;
    // Answers the rights call with `satirlar` instead of the central database.
    void yetkiYaniti(const QJsonArray &satirlar);

    // Declared before m_frm so that it is destroyed after it: members go in reverse order, and the
    // window must not outlive the environment it calls.
    std::unique_ptr<CalismaAlaniOrtami> m_ortam;
    std::unique_ptr<TfrmKullaniciTanimlari> m_frm;
};

void TestKullaniciTanimlari::init() {
    m_ortam = std::make_unique<CalismaAlaniOrtami>();
    // These are the two operators the tests rely on: row 0 is ayse, row 1 is pasif, whose active
    // box is clear.
    m_ortam->merkez().addOperators();
}

// Runs even when a test stopped at a failed check, so a window left by such a test is destroyed
// here too.
void TestKullaniciTanimlari::cleanup() {
    m_frm.reset();
    m_ortam.reset();
    // A progress window still up means some path, perhaps a failing one, did not close it.
    // Checking here covers every test, not just those that look for it themselves.
    QVERIFY(!FrmAnimationForm());
}

// Loads the list before showing the window, so the list call is the first entry in the recorded
// calls; tests interested in later calls clear the record afterwards. The reference returned stays
// good until the next call of this method or cleanup().
TfrmKullaniciTanimlari &TestKullaniciTanimlari::pencere() {
    m_frm = std::make_unique<TfrmKullaniciTanimlari>();
    m_frm->KullaniciListesiYukle();
    m_frm->show();
    // Clicks are aimed at on-screen positions, so the window has to be up first. QVERIFY cannot be
    // used here because it returns without a value; a timeout is logged and the test goes on to
    // fail at its own checks.
    if (!QTest::qWaitForWindowExposed(m_frm.get()))
        qWarning("pencere görünmedi");
    return *m_frm;
}

// A real click rather than a change of the current row, because loading rights depends on the
// click. The row must already be in view, as nothing is scrolled here. The position is relative to
// the viewport, so the event goes there and not to the grid itself.
void TestKullaniciTanimlari::tikla(int satir) {
    AramaliTablo *grid = m_frm->grdKullaniciListesi;
    const QRect kutu = grid->visualRect(grid->model()->index(satir, 0));
    ::tikla(grid->viewport(), kutu.center());
}

// Leaves the rights tab in front afterwards; a test that needs the details tab again has to switch
// back itself.
void TestKullaniciTanimlari::ciftTikla(const QModelIndex &hucre) {
    m_frm->pcKullanici->setCurrentWidget(m_frm->tsKullaniciYetkileri);
    AramaliAgac *agac = m_frm->grdkullaniciYetki;
    // The page just brought to the front is laid out first.
    QCoreApplication::processEvents();
    // Scrolling comes before the position is read: a cell out of view has no point in the viewport
    // that a click could hit.
    agac->scrollTo(hucre);
    const QPoint yer = agac->visualRect(hucre).center();
    ::ciftTikla(agac->viewport(), yer);
}

// Walks the two levels of the tree, groups and then the rights in each, and finds a right by its
// YETKIADI in the table rather than by its caption. The tree is sorted and grouped, so
// tabloSatiri() is needed to get from a cell to its table row. Gives an invalid index when the
// right is not loaded. Look the cell up again after each load instead of keeping the index.
QModelIndex TestKullaniciTanimlari::yetkiHucresi(const QString &yetkiAdi, int sutun) const {
    const YetkiAgaciModeli &model = *m_frm->gtvUserAllPrivs;
    const int alan = m_frm->KullaniciYetkileri->fieldIndex(QStringLiteral("YETKIADI"));
    for (int g = 0; g < model.rowCount(); ++g) {
        const QModelIndex grup = model.index(g, 0);
        for (int s = 0; s < model.rowCount(grup); ++s) {
            const QModelIndex hucre = model.index(s, sutun, grup);
            if (m_frm->KullaniciYetkileri->valueAt(model.tabloSatiri(hucre), alan) == yetkiAdi)
                return hucre;
        }
    }
    return {};
}

// A right that is not loaded gives an empty text, because an invalid index has no data; a
// comparison then fails instead of crashing.
QString TestKullaniciTanimlari::isaret(const QString &yetkiAdi) const {
    return yetkiHucresi(yetkiAdi, YetkiAgaciModeli::SutunIsaret).data().toString();
}

void TestKullaniciTanimlari::yetkiYaniti(const QJsonArray &satirlar) {
    const QString metin = yanit(satirlar);
    // The reply text is captured by value, since the function object stays in the environment
    // after this method has returned. Calls other than the rights call still reach the database,
    // so the operator list loads as usual. Any reply set earlier is replaced.
    m_ortam->yanit = [metin](const QString &cagri) -> std::optional<QString> {
        if (cagri.startsWith(YetkiCagrisiOnEki))
            return metin;
        return std::nullopt;
    };
}

void TestKullaniciTanimlari::acilis() {
    // The progress window is up, with its waiting face and title, while the list is called.
    QStringList animasyon;
    // This function runs in the middle of the call, the one moment at which the progress window
    // can be observed. It only looks and passes the call on.
    m_ortam->yanit = [&](const QString &) -> std::optional<QString> {
        if (TFrmAnimationForm *f = FrmAnimationForm())
            animasyon << f->Baslik() << QString::number(f->AnimasyonTuru());
        return std::nullopt;
    };
    TfrmKullaniciTanimlari &f = pencere();
    // Exactly one title and one animation type: the window was up for a single call.
    QCOMPARE(animasyon, (QStringList{BeklemeBasligi, QString::number(atBekle)}));
    QVERIFY(!FrmAnimationForm());
    // Opening the window asks for the list alone; although the first operator is already shown, no
    // rights are fetched for that operator.
    QCOMPARE(m_ortam->cagrilar, QStringList{ListeCagrisi});

    QCOMPARE(f.windowTitle(), QStringLiteral("Kullanıcı Tanımları"));
    // Operators who are not active are listed as well.
    QCOMPARE(alan(*f.mdKullaniciListesi, QStringLiteral("GIRISADI")),
             (QStringList{"ayse", "pasif"}));
    const QAbstractItemModel *liste = f.grdKullaniciListesi->model();
    QCOMPARE(liste->columnCount(), 2);
    QCOMPARE(liste->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kullanıcı Adı"));
    QCOMPARE(liste->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Kullanıcı Soyadı"));
    QCOMPARE(liste->index(0, 0).data().toString(), QStringLiteral("Ayşe"));
    QCOMPARE(liste->index(0, 1).data().toString(), QStringLiteral("Öztürk"));
    QVERIFY(liste->flags(liste->index(0, 0)).testFlag(Qt::ItemIsEditable) == false);

    // The details tab in front, showing the first operator; the rights grid empty.
    QCOMPARE(f.pcKullanici->currentWidget(), f.tsKullaniciTanimlari);
    QCOMPARE(f.pcKullanici->tabText(0), QStringLiteral("Kullanıcı Tanımları"));
    QCOMPARE(f.pcKullanici->tabText(1), QStringLiteral("Kullanıcı Yetki Tanımları"));
    QCOMPARE(f.edtTcKimlikNo->text(), QStringLiteral("12345678901"));
    QCOMPARE(f.edtAdi->text(), QStringLiteral("Ayşe"));
    QCOMPARE(f.edtSoyadi->text(), QStringLiteral("Öztürk"));
    QCOMPARE(f.edtGirisAdi->text(), QStringLiteral("ayse"));
    QCOMPARE(f.edtGorevi->text(), QStringLiteral("Aktarım Uzmanı"));
    QCOMPARE(f.edtTelefonNo->text(), QStringLiteral("(312)555-0101"));
    QCOMPARE(f.edtEmail->text(), QStringLiteral("ayse@ornek.com.tr"));
    QVERIFY(f.chcAktif->isChecked());
    QCOMPARE(f.gtvUserAllPrivs->rowCount(), 0);
    QCOMPARE(f.KullaniciYetkileri->recordCount(), 0);

    // Nothing to store: only "Kapat" works, and it closes the window.
    QVERIFY(!f.btnYeni->isEnabled());
    QVERIFY(!f.btnKaydet->isEnabled());
    QVERIFY(!f.btnVazgec->isEnabled());
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("kullanici_tanimlari"));
    ::tikla(f.btnKapat);
    QVERIFY(!f.isVisible());
}

void TestKullaniciTanimlari::tiklananKullanicininYetkileri() {
    TfrmKullaniciTanimlari &f = pencere();
    const qint64 ayse = m_ortam->merkez().ayseId();
    const qint64 pasif = m_ortam->merkez().pasifId();

    QStringList animasyon;
    m_ortam->yanit = [&](const QString &) -> std::optional<QString> {
        if (TFrmAnimationForm *a = FrmAnimationForm())
            animasyon << a->Baslik() << QString::number(a->AnimasyonTuru());
        return std::nullopt;
    };
    // Row 0 is current after opening, so the other row is clicked first; the later click on row 0
    // then shows that a second load replaces the first.
    tikla(1);
    QCOMPARE(f.edtGirisAdi->text(), QStringLiteral("pasif"));
    // Checked before the next click, which would add another title and type to the list.
    QCOMPARE(animasyon, (QStringList{BeklemeBasligi, QString::number(atBekle)}));
    QVERIFY(!FrmAnimationForm());
    tikla(0);
    // The filter drops the list call made on opening. What remains is one call per click, in click
    // order, each with the clicked operator's ID.
    QCOMPARE(m_ortam->cagrilar.filter(YetkiCagrisiOnEki),
             (QStringList{YetkiCagrisiOnEki + QString::number(pasif),
                          YetkiCagrisiOnEki + QString::number(ayse)}));
    // Only the second operator's rights, every right of the central list once.
    const QStringList kimler = alan(*f.KullaniciYetkileri, QStringLiteral("KULLANICIID"));
    // As many rows as there are rights in the central list: rights the operator does not hold come
    // back too, as unmarked rows.
    QCOMPARE(kimler.size(),
             m_ortam->merkez().select(QStringLiteral("SELECT ID FROM YETKILER")).size());
    // Reducing the IDs to a set leaves one value only if no row of the earlier operator survived
    // the second load.
    QCOMPARE(QSet<QString>(kimler.begin(), kimler.end()), QSet<QString>{QString::number(ayse)});
    QCOMPARE(isaret(QStringLiteral("ActAktarim")), Secili);
    QCOMPARE(isaret(QStringLiteral("ActSorguCalistir")), Secili);
    QCOMPARE(isaret(QStringLiteral("ActKullaniciIslemleri")), Secilmemis);

    f.pcKullanici->setCurrentWidget(f.tsKullaniciYetkileri);
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("kullanici_yetkileri"));
}

void TestKullaniciTanimlari::klavyeYetkiYuklemez() {
    TfrmKullaniciTanimlari &f = pencere();
    tikla(0);
    QVERIFY(!f.KullaniciYetkileri->isEmpty());
    // From here on the record holds just what the keyboard moves cause, which the empty list below
    // depends on.
    m_ortam->cagrilar.clear();

    // Moving with the keyboard moves the details and loads no rights; the rights shown were the
    // previous operator's, so they go rather than stand under another name.
    f.grdKullaniciListesi->setFocus();
    QTest::keyClick(f.grdKullaniciListesi, Qt::Key_Down);
    QCOMPARE(f.mdKullaniciListesi->currentRow(), 1);
    QCOMPARE(f.edtGirisAdi->text(), QStringLiteral("pasif"));
    QVERIFY(!f.chcAktif->isChecked());
    QVERIFY(f.KullaniciYetkileri->isEmpty());
    QCOMPARE(f.gtvUserAllPrivs->rowCount(), 0);
    // Back on the first operator: still none until the row is clicked.
    QTest::keyClick(f.grdKullaniciListesi, Qt::Key_Up);
    QCOMPARE(f.mdKullaniciListesi->currentRow(), 0);
    QVERIFY(f.KullaniciYetkileri->isEmpty());
    QCOMPARE(m_ortam->cagrilar, QStringList());
    // Row 0 is already current here, so this click changes no row and still loads: loading hangs
    // on the click itself, not on the move to another row.
    tikla(0);
    QVERIFY(!f.KullaniciYetkileri->isEmpty());
}

void TestKullaniciTanimlari::gruplarVeSira() {
    TfrmKullaniciTanimlari &f = pencere();
    tikla(0);
    const YetkiAgaciModeli &model = *f.gtvUserAllPrivs;
    // Groups once each, ascending, every one open, its name across the row.
    QStringList gruplar;
    for (int g = 0; g < model.rowCount(); ++g) {
        gruplar << model.index(g, 0).data().toString();
        QVERIFY(f.grdkullaniciYetki->isExpanded(model.index(g, 0)));
        // A group's name is in column 0 and would be cut off at that column's width without the
        // span.
        QVERIFY(f.grdkullaniciYetki->isFirstColumnSpanned(g, {}));
        // Rights of a group ascending by caption.
        QStringList basliklar;
        for (int s = 0; s < model.rowCount(model.index(g, 0)); ++s)
            basliklar << model.index(s, YetkiAgaciModeli::SutunYetki, model.index(g, 0))
                             .data()
                             .toString();
        // The expected order uses a fixed Turkish collator, so the result does not change with the
        // locale of the machine running the test.
        QCollator tr(QLocale(QLocale::Turkish, QLocale::Turkey));
        QStringList sirali = basliklar;
        // A copy is sorted and compared with what the tree shows; the two are equal only if the
        // tree was in order already.
        std::sort(sirali.begin(), sirali.end(),
                  [&](const QString &a, const QString &b) { return tr.compare(a, b) < 0; });
        QCOMPARE(basliklar, sirali);
    }
    // The groups that the rights in the central database fall into, again in Turkish order.
    QCOMPARE(gruplar, (QStringList{"Aktarım", "Bağlantı", "Sorgu", "Sql Düzenleme", "Yönetim"}));
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Yetki");
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Yetki");
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Risk Derecesi");

    // Several rows at a time, nothing edited in place; every cell has its hint.
    QCOMPARE(f.grdkullaniciYetki->selectionMode(), QAbstractItemView::ExtendedSelection);
    const QModelIndex hucre = yetkiHucresi(QStringLiteral("ActAktarim"), 1);
    QVERIFY(!model.flags(hucre).testFlag(Qt::ItemIsEditable));
    QCOMPARE(hucre.data(Qt::ToolTipRole).toString(), QStringLiteral("Aktar"));
}

void TestKullaniciTanimlari::turkceSira() {
    // Letters ordered the Turkish way, not by their code: Ç after C, I before İ, Ö after O.
    yetkiYaniti(
        {yetki("a1", "Dönem", "Zaman", "1", "False"), yetki("a2", "Çıkış", "Zaman", "1", "False"),
         yetki("a3", "Cari", "Zaman", "1", "False"), yetki("a4", "Öneri", "İzin", "1", "False"),
         yetki("a5", "Onay", "İzin", "1", "False"), yetki("a6", "x", "Işık", "1", "False"),
         yetki("a7", "x", "Öneri", "1", "False"), yetki("a8", "x", "Hasta", "1", "False")});
    TfrmKullaniciTanimlari &f = pencere();
    tikla(0);
    const YetkiAgaciModeli &model = *f.gtvUserAllPrivs;
    QStringList gruplar;
    for (int g = 0; g < model.rowCount(); ++g)
        gruplar << model.index(g, 0).data().toString();
    // By character code the order would be Hasta, Işık, Zaman, Öneri, İzin, since Ö and İ have
    // higher codes than Z. The rows were supplied unsorted, so the order of the reply cannot pass
    // for the right one either.
    QCOMPARE(gruplar, (QStringList{"Hasta", "Işık", "İzin", "Öneri", "Zaman"}));
    const auto basliklar = [&](int g) {
        QStringList b;
        for (int s = 0; s < model.rowCount(model.index(g, 0)); ++s)
            b << model.index(s, 1, model.index(g, 0)).data().toString();
        return b;
    };
    // The numbers are places in the group list above: 2 is İzin and 4 is Zaman. In Zaman, sorting
    // by code would put Çıkış after Dönem.
    QCOMPARE(basliklar(2), (QStringList{"Onay", "Öneri"}));
    QCOMPARE(basliklar(4), (QStringList{"Cari", "Çıkış", "Dönem"}));
}

void TestKullaniciTanimlari::isaretCevirme_data() {
    QTest::addColumn<QString>("secili");
    QTest::addColumn<QString>("gorunen");
    // Empty: the conversion error is expected and the row stays as it was.
    QTest::addColumn<QString>("cevrilmis");
    // Whatever the spelling of the stored value, a flip writes "True" or "False": "true" and "1"
    // both become "False", not "false" or "0".
    QTest::newRow("True") << "True" << Secili << "False";
    QTest::newRow("False") << "False" << Secilmemis << "True";
    QTest::newRow("boş") << "" << Secilmemis << "True";
    QTest::newRow("küçük harf") << "true" << Secili << "False";
    QTest::newRow("sayı 1") << "1" << Secili << "False";
    QTest::newRow("sayı 0") << "0" << Secilmemis << "True";
    // Any number other than zero counts as marked, so 2.5 and -1 are shown as marked and turn into
    // "False" at the first double click.
    QTest::newRow("kesirli sayı") << "2.5" << Secili << "False";
    QTest::newRow("eksi sayı") << "-1" << Secili << "False";
    // Neither a boolean nor a number: the grid shows the text as it came, and the flip has no
    // opposite to write.
    QTest::newRow("sözcük") << "Evet"
                            << "Evet"
                            << "";
}

void TestKullaniciTanimlari::isaretCevirme() {
    QFETCH(QString, secili);
    QFETCH(QString, gorunen);
    QFETCH(QString, cevrilmis);
    // The second right is a control. It sits in the same group, so a flip that hit the wrong row
    // or the whole group would show on it.
    yetkiYaniti({yetki("ActAktarim", "Aktar", "Aktarım", "4", secili),
                 yetki("ActTruncate", "Truncate", "Aktarım", "4", "False")});
    TfrmKullaniciTanimlari &f = pencere();
    tikla(0);
    QCOMPARE(isaret("ActAktarim"), gorunen);
    m_ortam->cagrilar.clear();

    ciftTikla(yetkiHucresi("ActAktarim", 1));
    const int alanSecili = f.KullaniciYetkileri->fieldIndex("SECILI");
    // Flipping is checked in the table as well as on screen, so the cell has to be turned into its
    // table row; the tree position would point at another record whenever sorting moved it.
    const int satir = f.gtvUserAllPrivs->tabloSatiri(yetkiHucresi("ActAktarim"));
    // The failed conversion must leave the stored text untouched and name it in one general error.
    // There is no second flip to try, so the row ends here.
    if (cevrilmis.isEmpty()) {
        QCOMPARE(m_ortam->diyaloglar().shown.size(), 1);
        QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::GeneralError);
        QCOMPARE(m_ortam->diyaloglar().shown.at(0).text,
                 QStringLiteral("'%1' is not a valid boolean value").arg(secili));
        QCOMPARE(f.KullaniciYetkileri->valueAt(satir, alanSecili), secili);
        return;
    }
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList());
    QCOMPARE(f.KullaniciYetkileri->valueAt(satir, alanSecili), cevrilmis);
    // Traced for "1": shown as marked, the first double click stores "False" and clears the mark,
    // and the second brings the mark back.
    QCOMPARE(isaret("ActAktarim"), cevrilmis == "True" ? Secili : Secilmemis);
    // A second double click restores the mark; the other right never moves.
    ciftTikla(yetkiHucresi("ActAktarim", 1));
    QCOMPARE(isaret("ActAktarim"), cevrilmis == "True" ? Secilmemis : Secili);
    QCOMPARE(isaret("ActTruncate"), Secilmemis);
    // Nothing goes to the central database.
    QCOMPARE(m_ortam->cagrilar, QStringList());
}

void TestKullaniciTanimlari::cevrilenIsaretYenidenYuklenir() {
    TfrmKullaniciTanimlari &f = pencere();
    tikla(0);
    // One right the operator holds and one not held, so the flip is seen in both directions.
    ciftTikla(yetkiHucresi("ActAktarim", 1));
    ciftTikla(yetkiHucresi("ActKullaniciIslemleri", 1));
    QCOMPARE(isaret("ActAktarim"), Secilmemis);
    QCOMPARE(isaret("ActKullaniciIslemleri"), Secili);
    // The highlight follows the mark.
    QCOMPARE(yetkiHucresi("ActKullaniciIslemleri", 1).data(Qt::BackgroundRole).value<QColor>(),
             YetkiAgaciModeli::IsaretliRenk);
    // No background at all, so the grid's own colour shows through once the mark is cleared.
    QVERIFY(!yetkiHucresi("ActAktarim", 1).data(Qt::BackgroundRole).isValid());

    f.pcKullanici->setCurrentWidget(f.tsKullaniciTanimlari);
    // Going by way of the other operator replaces the rows that hold the flips. The marks seen on
    // return come from a new call, which shows that the flips lived in the window's table alone.
    tikla(1);
    tikla(0);
    QCOMPARE(isaret("ActAktarim"), Secili);
    QCOMPARE(isaret("ActKullaniciIslemleri"), Secilmemis);
    QCOMPARE(m_ortam->merkez().select(QStringLiteral("SELECT count(*) FROM KULLANICI_YETKILERI "
                                                     "WHERE KULLANICIID = %1")
                                          .arg(m_ortam->merkez().ayseId())),
             QStringList{"2"});
}

void TestKullaniciTanimlari::riskDerecesi_data() {
    QTest::addColumn<QString>("risk");
    QTest::addColumn<QString>("aciklama");
    QTest::addColumn<QColor>("renk"); // invalid: the grid's own background
    QTest::newRow("5") << "5"
                       << "Yüksek Riskli" << QColor(255, 0, 0);
    QTest::newRow("4") << "4"
                       << "Riskli" << QColor(255, 127, 80);
    QTest::newRow("3") << "3"
                       << "Orta Riskli" << QColor(255, 255, 0);
    QTest::newRow("2") << "2"
                       << "Az Riskli" << QColor(50, 205, 50);
    QTest::newRow("1") << "1"
                       << "Risksiz" << QColor(46, 139, 87);
    // Levels outside 1 to 5 get neither a text nor a colour; they are not rounded to the nearest
    // level.
    QTest::newRow("9") << "9"
                       << "" << QColor();
    QTest::newRow("0") << "0"
                       << "" << QColor();
    QTest::newRow("boş") << ""
                         << "" << QColor();
    // The whole text has to be a level. "33" does not pass as 3 on its first digit, and " 3" below
    // is not trimmed.
    QTest::newRow("iki hane") << "33"
                              << "" << QColor();
    QTest::newRow("boşluklu") << " 3"
                              << "" << QColor();
}

void TestKullaniciTanimlari::riskDerecesi() {
    QFETCH(QString, risk);
    QFETCH(QString, aciklama);
    QFETCH(QColor, renk);
    yetkiYaniti({yetki("ActAktarim", "Aktar", "Aktarım", risk, "False")});
    pencere();
    tikla(0);
    const QModelIndex hucre = yetkiHucresi("ActAktarim", YetkiAgaciModeli::SutunRisk);
    QCOMPARE(hucre.data().toString(), aciklama);
    QCOMPARE(hucre.data(Qt::ToolTipRole).toString(), aciklama);
    const QVariant arka = hucre.data(Qt::BackgroundRole);
    // Validity is compared first: for an unknown level the model must give no background, as an
    // invalid colour wrapped in a valid value would still count as an answer.
    QCOMPARE(arka.isValid(), renk.isValid());
    if (renk.isValid())
        QCOMPARE(arka.value<QColor>(), renk);
}

void TestKullaniciTanimlari::sifreOkunmaz() {
    // The service never sends a password; a reply that did would still not be readable.
    TfrmKullaniciTanimlari &f = pencere();
    QCOMPARE(f.edtSifresi->echoMode(), QLineEdit::Password);
    QCOMPARE(f.edtSifresi->text(), QString());

    QJsonObject satir = kullanici("5", "Ali", "Veli");
    satir.insert("SIFRESI", "Gizli'Şifre 1");
    // The row is captured by reference, which holds because the reload on the next line happens
    // while it is still in scope.
    m_ortam->yanit = [&](const QString &) -> std::optional<QString> { return yanit({satir}); };
    f.KullaniciListesiYukle();
    QCOMPARE(f.edtSifresi->text(), QStringLiteral("Gizli'Şifre 1"));
    // text() gives the real content, while displayText() gives what is painted, so the mask can be
    // checked only on the latter.
    QVERIFY(!f.edtSifresi->displayText().contains(QStringLiteral("Gizli")));
    QCOMPARE(f.edtSifresi->echoMode(), QLineEdit::Password);
}

void TestKullaniciTanimlari::detaylarSaltOkunur() {
    const QString sorgu = QStringLiteral("SELECT KULLANICIADI, GOREVI, AKTIF FROM KULLANICILAR "
                                         "WHERE GIRISADI = 'ayse'");
    // Read before the window exists, to compare with the same query after all the attempts to
    // edit.
    const QStringList onceki = m_ortam->merkez().select(sorgu);
    TfrmKullaniciTanimlari &f = pencere();
    // Nothing typed here could be stored: every detail is shown only.
    for (QLineEdit *e : {f.edtTcKimlikNo, f.edtAdi, f.edtSoyadi, f.edtGirisAdi, f.edtSifresi,
                         f.edtGorevi, f.edtTelefonNo, f.edtEmail})
        QVERIFY2(e->isReadOnly(), qPrintable(e->objectName()));
    f.edtGorevi->setFocus();
    f.edtGorevi->selectAll();
    QTest::keyClicks(f.edtGorevi, "Uzman");
    // Puts the cursor after the last letter. At the start of the text Backspace would delete
    // nothing even in an editable field, and the check would prove nothing.
    f.edtAdi->end(false);
    QTest::keyClick(f.edtAdi, Qt::Key_Backspace);
    // Clicked as the window system delivers it: to whatever lies under the pointer.
    ::tikla(f.chcAktif, QPoint(8, f.chcAktif->height() / 2));
    // Nor can the keyboard reach it.
    QCOMPARE(f.chcAktif->focusPolicy(), Qt::NoFocus);
    QCOMPARE(f.edtGorevi->text(), QStringLiteral("Aktarım Uzmanı"));
    QCOMPARE(f.edtAdi->text(), QStringLiteral("Ayşe"));
    QVERIFY(f.chcAktif->isChecked());
    // The same value is checked at each level it could have leaked to: the field above, the memory
    // table here, which must not have entered an edit state, and the database below.
    QCOMPARE(f.mdKullaniciListesi->value("GOREVI"), QStringLiteral("Aktarım Uzmanı"));
    QCOMPARE(f.mdKullaniciListesi->state(), MemTable::State::Browse);
    QCOMPARE(m_ortam->merkez().select(sorgu), onceki);
    // An edit takes no more than its field holds.
    QCOMPARE(f.edtTcKimlikNo->maxLength(), 11);
}

void TestKullaniciTanimlari::telefonMaskesi_data() {
    QTest::addColumn<QString>("saklanan");
    QTest::addColumn<QString>("gorunen");
    QTest::newRow("alan kodu ile") << "(312)555-1234"
                                   << "(312)555-1234";
    // The brackets are fixed places in the mask, so digits after ")" go to the next block even
    // when the area code is short: "(31)555-1234" leaves just the third place blank and does not
    // pull the first 5 forward.
    QTest::newRow("alan kodu yok") << "()555-1234"
                                   << "(___)555-1234";
    QTest::newRow("kısa alan kodu") << "(31)555-1234"
                                    << "(31_)555-1234";
    QTest::newRow("numara yok") << ""
                                << "(___)___-____";
}

void TestKullaniciTanimlari::telefonMaskesi() {
    QFETCH(QString, saklanan);
    QFETCH(QString, gorunen);
    TfrmKullaniciTanimlari &f = pencere();
    QJsonObject satir = kullanici("5", "Ali", "Veli");
    satir.insert("TELEFONNO", saklanan);
    m_ortam->yanit = [&](const QString &) -> std::optional<QString> { return yanit({satir}); };
    f.KullaniciListesiYukle();
    // displayText() is used because text() of a masked edit leaves the blanks out.
    QCOMPARE(f.edtTelefonNo->displayText(), gorunen);
    // Showing a number through the mask must not write the padded form back into the table.
    QCOMPARE(f.mdKullaniciListesi->value("TELEFONNO"), saklanan);
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList());
}

void TestKullaniciTanimlari::listeAcilamaz_data() {
    QTest::addColumn<QString>("yanitMetni"); // empty: the service raises
    QTest::newRow("servis hatası") << "";
    // The array is cut off, so the reply cannot be parsed; this reaches the failure through the
    // reader and not through the service.
    QTest::newRow("okunamayan yanıt") << "{\"SonucKodu\":1,\"Detay\":[";
}

void TestKullaniciTanimlari::listeAcilamaz() {
    QFETCH(QString, yanitMetni);
    const QString hata = QStringLiteral("Merkez veritabanına ulaşılamadı");
    // Throwing from here makes the call itself fail, as it would with the central database out of
    // reach.
    m_ortam->yanit = [&](const QString &) -> std::optional<QString> {
        if (yanitMetni.isEmpty())
            throw AppError(hata);
        return yanitMetni;
    };
    bool gosterildi = false;
    QTimer gozcu;
    // Ac() does not return while its window is open. If the window did appear, this watcher would
    // note it and close it, so the test fails instead of hanging.
    connect(&gozcu, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *k = qobject_cast<TfrmKullaniciTanimlari *>(w); k && k->isVisible()) {
                gosterildi = true;
                k->close();
            }
    });
    // An interval of 0 fires whenever the event loop is idle, so even a window shown briefly is
    // noticed.
    gozcu.start(0);
    TfrmKullaniciTanimlari::Ac();
    gozcu.stop();
    QVERIFY(!gosterildi);
    QVERIFY(!FrmAnimationForm());
    QCOMPARE(m_ortam->diyaloglar().shown.size(), 1);
    // A list that cannot be loaded is told as a plain message, unlike a failed rights load, which
    // goes out as a general error.
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::Message);
    // The service's own text must arrive unchanged. For the unreadable reply the wording is left
    // open, and it is enough that something is said.
    if (yanitMetni.isEmpty())
        QCOMPARE(m_ortam->diyaloglar().shown.at(0).text, hata);
    else
        QVERIFY(!m_ortam->diyaloglar().shown.at(0).text.isEmpty());
    // Hidden windows count as top-level widgets too, so this shows the window was destroyed and
    // not merely left unseen.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TfrmKullaniciTanimlari *>(w));
}

void TestKullaniciTanimlari::listeBasarisizYanit() {
    // A reply that is not a success is no error: the window opens with an empty list.
    m_ortam->yanit = [](const QString &) -> std::optional<QString> {
        // The refused reply carries a row on purpose: an empty grid then shows that the result
        // code was obeyed, not that there was nothing to list.
        return yanit({kullanici("1", "Ali", "Veli")}, 0);
    };
    // Starts at -1 so that a window that never appeared cannot be mistaken for one with an empty
    // list.
    int satirlar = -1;
    QWidget *onde = nullptr;
    QTimer gozcu;
    connect(&gozcu, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *k = qobject_cast<TfrmKullaniciTanimlari *>(w); k && k->isVisible()) {
                satirlar = k->grdKullaniciListesi->model()->rowCount();
                // Used as a yes or no only: the pointer stays null if another tab is in front, and
                // it is not followed after the window has closed.
                onde = k->pcKullanici->currentWidget() == k->tsKullaniciTanimlari ? k : nullptr;
                ::tikla(k->btnKapat);
            }
    });
    gozcu.start(0);
    TfrmKullaniciTanimlari::Ac();
    gozcu.stop();
    QCOMPARE(satirlar, 0);
    QVERIFY(onde);
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList());
}

void TestKullaniciTanimlari::yetkiYuklenemez_data() {
    QTest::addColumn<QString>("id");          // the clicked operator's ID
    QTest::addColumn<QString>("yetkiYaniti"); // "!" : the service raises
    QTest::addColumn<QString>("hata");        // the general error shown; empty for none
    QTest::addColumn<bool>("cagrildi");
    QTest::newRow("servis hatası") << "1"
                                   << "!"
                                   << "Merkez veritabanına ulaşılamadı" << true;
    // Here too the refused reply holds a right, which must not reach the grid; and no error is
    // shown for it.
    QTest::newRow("başarısız yanıt")
        << "1" << yanit({yetki("ActAktarim", "Aktar", "Aktarım", "4", "True")}, 0) << "" << true;
    // The ID becomes part of the call's text, so one that is not a whole number stops the load
    // before anything is sent; the error quotes it as it stands.
    QTest::newRow("sayı olmayan ID")
        << "1 OR 1=1"
        << ""
        << "Kullanıcının ID değeri tam sayı değil: '1 OR 1=1'. Yetkiler getirilemedi." << false;
    QTest::newRow("boş ID") << ""
                            << ""
                            << "Kullanıcının ID değeri tam sayı değil: ''. Yetkiler getirilemedi."
                            << false;
    QTest::newRow("kesirli ID")
        << "1.5"
        << ""
        << "Kullanıcının ID değeri tam sayı değil: '1.5'. Yetkiler getirilemedi." << false;
}

void TestKullaniciTanimlari::yetkiYuklenemez() {
    QFETCH(QString, id);
    QFETCH(QString, yetkiYaniti);
    QFETCH(QString, hata);
    QFETCH(bool, cagrildi);
    // Row 0 is an ordinary operator whose rights load; row 1 carries the ID under test.
    const QString liste = yanit({kullanici("2", "Ali", "Veli"), kullanici(id, "Can", "Er")});
    // Switches the reply between the two clicks. The function below holds it by reference, so
    // changing it later takes effect without setting a new reply.
    bool ilkYetkiler = true;
    m_ortam->yanit = [&](const QString &cagri) -> std::optional<QString> {
        if (cagri == ListeCagrisi)
            return liste;
        if (ilkYetkiler) // the first operator's rights load as usual
            return yanit({yetki("ActSorguCalistir", "Sorgu", "Sorgu", "4", "True")});
        if (yetkiYaniti == QLatin1String("!"))
            throw AppError(QStringLiteral("Merkez veritabanına ulaşılamadı"));
        return yetkiYaniti;
    };
    TfrmKullaniciTanimlari &f = pencere();
    tikla(0);
    // Something must be on show first, otherwise the empty grid after the failure would prove
    // nothing.
    QCOMPARE(f.KullaniciYetkileri->recordCount(), 1);
    ilkYetkiler = false;
    m_ortam->cagrilar.clear();

    tikla(1);
    QCOMPARE(m_ortam->diyaloglar().texts(), hata.isEmpty() ? QStringList() : QStringList{hata});
    if (!hata.isEmpty())
        QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::GeneralError);
    QCOMPARE(m_ortam->cagrilar, cagrildi ? QStringList{YetkiCagrisiOnEki + id} : QStringList());
    // The earlier operator's rights are gone, the progress window closed, the window still open.
    QCOMPARE(f.KullaniciYetkileri->recordCount(), 0);
    QCOMPARE(f.gtvUserAllPrivs->rowCount(), 0);
    QVERIFY(!FrmAnimationForm());
    QVERIFY(f.isVisible());
    // The details still move to the clicked operator although the rights could not be loaded.
    QCOMPARE(f.edtAdi->text(), QStringLiteral("Can"));
}

void TestKullaniciTanimlari::arama_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("bulunan"); // the name the grid lands on
    QTest::newRow("i İ'yi bulur") << "i"
                                  << "İlkay";
    QTest::newRow("ı I'yı bulur") << "ı"
                                  << "Işıl";
    QTest::newRow("büyük İ") << "İL"
                             << "İlkay";
    QTest::newRow("büyük I") << "IŞ"
                             << "Işıl";
    QTest::newRow("ş") << "ş"
                       << "Şule";
    QTest::newRow("ç ve devamı") << "çağ"
                                 << "Çağla";
    // Letters with marks are letters of their own: c passes over Çağla to reach Cem, and "öz"
    // below passes over Ozan to reach Özlem.
    QTest::newRow("c Ç'yi bulmaz") << "c"
                                   << "Cem";
    QTest::newRow("küçük ö") << "öz"
                             << "Özlem";
    // With no match the grid stays where it was, on the first operator.
    QTest::newRow("bulunmayan") << "xy"
                                << "Ayşe";
}

void TestKullaniciTanimlari::arama() {
    QFETCH(QString, yazilan);
    QFETCH(QString, bulunan);
    int tc = 0;
    for (const char *ad : {"İlkay", "Işıl", "Şule", "Çağla", "Cem", "Özlem", "Ozan"}) {
        OperatorInfo o;
        // The counter moves on within this line, so the first operator gets a number ending in 0
        // and the login k1. Ten digits plus one make 11, the length the field takes, as long as
        // there are no more than ten names.
        o.tcKimlikNo = QStringLiteral("5555555550%1").arg(tc++);
        o.adi = QString::fromUtf8(ad);
        o.soyadi = QStringLiteral("Deneme");
        o.girisAdi = QStringLiteral("k%1").arg(tc);
        m_ortam->merkez().admin().addOperator(o, QStringLiteral("Gizli Şifre 1"),
                                              PasswordCost::minimum());
    }
    TfrmKullaniciTanimlari &f = pencere();
    m_ortam->cagrilar.clear();
    f.grdKullaniciListesi->setFocus();
    // Letters such as ş and İ are sent as the text of an unknown key, since the text is what the
    // search needs. They go one by one, so "çağ" is found by narrowing over three keystrokes.
    for (const QChar c : yazilan)
        QTest::sendKeyEvent(QTest::Click, f.grdKullaniciListesi, Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    QCOMPARE(f.edtAdi->text(), bulunan);
    QCOMPARE(f.grdKullaniciListesi->currentIndex().data().toString(), bulunan);
    // Finding is moving with the keyboard: no rights are loaded.
    QCOMPARE(m_ortam->cagrilar, QStringList());
}

void TestKullaniciTanimlari::yetkiArama() {
    TfrmKullaniciTanimlari &f = pencere();
    tikla(0);
    AramaliAgac *agac = f.grdkullaniciYetki;
    // The tab has to be in front before the focus is set; a widget on a hidden page does not get
    // the keys.
    f.pcKullanici->setCurrentWidget(f.tsKullaniciYetkileri);
    agac->setFocus();
    for (const QChar c : QStringLiteral("sql"))
        QTest::sendKeyEvent(QTest::Click, agac, Qt::Key_unknown, QString(c), Qt::NoModifier);
    // Both the group and the right in it are called "Sql Düzenleme", so the text alone could not
    // tell them apart. Comparing the index shows that the search lands on the right, in its
    // caption column, and not on the group row.
    QCOMPARE(agac->currentIndex(), yetkiHucresi("ActSqlDuzenleme", 1));
    QCOMPARE(agac->currentIndex().data().toString(), QStringLiteral("Sql Düzenleme"));
}

void TestKullaniciTanimlari::calismaAlanindanAcilis_data() {
    QTest::addColumn<QStringList>("yetkiler");
    QTest::addColumn<bool>("acilir");
    QTest::newRow("yetkili") << QStringList{"ActKullaniciIslemleri"} << true;
    // Names of rights are matched without regard to case.
    QTest::newRow("küçük harfli yetki") << QStringList{"actkullaniciislemleri"} << true;
    QTest::newRow("yetkisiz") << QStringList{"ActAktarim"} << false;
}

void TestKullaniciTanimlari::calismaAlanindanAcilis() {
    QFETCH(QStringList, yetkiler);
    QFETCH(bool, acilir);
    m_ortam->ornekKatalog();
    m_ortam->ayarlariYaz(QStringLiteral("12"));
    const qint64 op = m_ortam->operatorEkle(QStringLiteral("yonetici"), yetkiler);
    std::unique_ptr<TFrmAktarimIslemleri> frm = m_ortam->pencereAc(op);

    QStringList gorulen;
    QTimer gozcu;
    connect(&gozcu, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *k = qobject_cast<TfrmKullaniciTanimlari *>(w); k && k->isVisible()) {
                // Assigned rather than appended, so a second tick of the watcher would not double
                // the names.
                gorulen = alan(*k->mdKullaniciListesi, QStringLiteral("GIRISADI"));
                // A window that is not modal adds an extra entry, which makes the comparison of
                // the list below fail with a visible reason.
                if (QApplication::activeModalWidget() != k)
                    gorulen << QStringLiteral("kipsiz");
                ::tikla(k->btnKapat);
            }
    });
    // Started before the button is clicked, because the click does not return until the window it
    // opens has been closed.
    gozcu.start(0);

    // Before the connect the window cannot be opened, whatever the rights.
    QVERIFY(!bul<QAction>(*frm, "ActKullaniciIslemleri")->isEnabled());
    QVERIFY(!bul<QPushButton>(*frm, "btnKullaniciTanimlari")->isEnabled());
    // Run directly as well, since a disabled button does not rule out the action being started
    // another way; no list call may follow.
    eylemiCalistir(bul<QAction>(*frm, "ActKullaniciIslemleri"));
    QCOMPARE(m_ortam->cagrilari(QStringLiteral("sp_KULLANICILISTESIGETIR")), QStringList());

    m_ortam->kutulariDoldur(*frm);
    m_ortam->baglan(*frm);
    QCOMPARE(bul<QPushButton>(*frm, "btnKullaniciTanimlari")->isEnabled(), acilir);
    // Drops whatever dialogs connecting produced, so the check at the end concerns opening the
    // window alone.
    m_ortam->diyaloglar().reset();
    ::tikla(bul<QPushButton>(*frm, "btnKullaniciTanimlari"));
    gozcu.stop();
    // The operator added by this test is listed after the two seeded ones. Without the right the
    // click does nothing, so no window is seen.
    QCOMPARE(gorulen, acilir ? (QStringList{"ayse", "pasif", "yonetici"}) : QStringList());
    QCOMPARE(m_ortam->cagrilari(QStringLiteral("sp_KULLANICILISTESIGETIR")).size(), acilir ? 1 : 0);
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TfrmKullaniciTanimlari *>(w));
}

// The tests create widgets, so they need the main function that sets up a QApplication.
QTEST_MAIN(TestKullaniciTanimlari)
#include "tst_kullanicitanimlari.moc"
