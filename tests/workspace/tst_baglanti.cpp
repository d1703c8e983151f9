// The connect of the workspace and the rights it applies, end to end: a real central database,
// real SQLite catalogues in a folder server and real windows; only dialogs are scripted. Also the
// connection settings through the window: the first start without settings, Cancel, and what a
// save writes.
#include "ActionList.h"
#include "AktarimSabitleri.h"
#include "Animasyon.h"
#include "CalismaAlaniDurumu.h"
#include "CalismaAlaniOrtami.h"
#include "CollapseSplitter.h"
#include "ImageComboBox.h"
#include "IniFile.h"
#include "InstallationSettings.h"
#include "NesneBul.h"
#include "PanelStatusBar.h"
#include "PasswordProtector.h"
#include "ResizeBar.h"
#include "TFrmAktarimIslemleri.h"
#include "Tikla.h"
#include "Yetkiler.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Kind = ScriptedDialogs::Kind;

// Both texts are compared with the dialogs' recorded texts as whole strings, so the wording, the
// spacing before the question mark and the letter case all count. The first is asked by a connect
// that got past the check of the boxes, the second only when a connection is already open.
const QString SoruMetni = QStringLiteral("Ayarlar Kaydedilsinmi ?");
const QString YenidenMetni =
    QStringLiteral("Database Bağlantınız Şu Anda Açık Tekrardan Bağlantı kurmak istiyor musunuz?");

// A file that cannot be opened gives the same empty array as an empty one. The tests take one
// reading before the connect and one after it, and equal bytes mean the connect left the settings
// file alone.
QByteArray dosyaIcerigi(const QString &yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every right the central database knows.
QStringList tumYetkiler() {
    // The spelling must equal the object names of the actions, down to the small first letter of
    // "actAyarlar": yetkiler() looks these names up with a case-sensitive contains(), although the
    // rule for rights itself ignores case.
    return {QStringLiteral("ActKullaniciIslemleri"),
            QStringLiteral("actAyarlar"),
            QStringLiteral("ActBaglantiAyarlari"),
            QStringLiteral("ActAktarim"),
            QStringLiteral("ActAktarimTumu"),
            QStringLiteral("ActSqlDuzenleme"),
            QStringLiteral("ActInsertSql"),
            QStringLiteral("ActDegiskenler"),
            QStringLiteral("ActTabloAciklamalari"),
            QStringLiteral("ActSorguCalistir"),
            QStringLiteral("ActAktifFirmaDuzenle"),
            QStringLiteral("ActTruncate"),
            QStringLiteral("ActYeniSql"),
            QStringLiteral("ActSqlKaydet"),
            QStringLiteral("ActSqlSil"),
            QStringLiteral("ActTruncateTumu")};
}

// Tells whether the tab that holds this page can be entered. Qt puts an internal stacked widget
// between a page and its QTabWidget, so the direct parent is not enough and the loop climbs to the
// nearest tab widget. The argument must be the page itself, since indexOf() finds no widget nested
// inside a page. A widget outside any tab widget counts as not enabled.
bool sekmeEtkin(QWidget *sayfa) {
    for (QWidget *w = sayfa->parentWidget(); w; w = w->parentWidget())
        if (auto *sekme = qobject_cast<QTabWidget *>(w))
            return sekme->isTabEnabled(sekme->indexOf(sayfa));
    return false;
}
} // namespace

// QtTest calls the private slots by name: init() and cleanup() surround each test function and
// each of its data rows, and a slot ending in _data supplies the rows for the slot of the same
// name. No row therefore sees the settings, connections or recorded calls of another.
class TestBaglanti : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void basariliBaglanti_data();
    void basariliBaglanti();
    void hedefBaglantisiKurulamaz();
    void kaynakBaglantisiKurulamaz();
    void kaynakKataloguYanlis();
    void denetimKarakteriReddedilir_data();
    void denetimKarakteriReddedilir();
    void yenidenBaglanmaSorusu_data();
    void yenidenBaglanmaSorusu();
    void ayarlarKaydedilmezse();
    void paralelAyari_data();
    void paralelAyari();
    void yetkiler_data();
    void yetkiler();
    void yetkisizOperatordeF5Calismaz();
    void kapaliSekmeyeGirilemez();
    void yetkiKurali_data();
    void yetkiKurali();
    void yetkileriUygulaListeSirasi();
    void ilkAcilistaAyarDosyasiYok_data();
    void ilkAcilistaAyarDosyasiYok();
    void kaydedilenAyarlar();

private:
    // The reference stays valid until the next call of pencere() or until cleanup(), because the
    // window is owned by m_frm.
    TFrmAktarimIslemleri &pencere(qint64 kullanici);
    // Opens a window for a new operator holding exactly these rights and presses connect. It does
    // not check that the connect worked, so callers test kaynakBagli() themselves.
    TFrmAktarimIslemleri &bagliPencere(const QStringList &yetkiler);

    // Declared before the window, so that if the object is destroyed without cleanup() the window
    // still goes first and the environment after it.
    std::unique_ptr<CalismaAlaniOrtami> m_ortam;
    std::unique_ptr<TFrmAktarimIslemleri> m_frm;
};

// The firm number 12 written here is the one the tests meet again later: in the captions "12 -
// Örnek Yazılım", in the arguments of the recorded calls and as the stored AktFirma.
void TestBaglanti::init() {
    m_ortam = std::make_unique<CalismaAlaniOrtami>();
    m_ortam->ornekKatalog();
    m_ortam->ayarlariYaz(QStringLiteral("12"));
}

// The window is closed before the environment that opened it. In the other order the window would
// outlive the databases, the scripted dialogs and the settings it works with.
void TestBaglanti::cleanup() {
    m_frm.reset();
    m_ortam.reset();
}

// Boxes and calls from the opening of the window are dropped, so a test counts only what its own
// connect causes. A test about the opening itself must call pencereAc() directly, as
// ilkAcilistaAyarDosyasiYok() does.
TFrmAktarimIslemleri &TestBaglanti::pencere(qint64 kullanici) {
    m_frm = m_ortam->pencereAc(kullanici);
    m_ortam->diyaloglar().reset();
    m_ortam->cagrilar.clear();
    return *m_frm;
}

// No answer is queued for the question about saving. The scripted dialogs then confirm it, which
// is why one call is enough to reach a connected window.
TFrmAktarimIslemleri &TestBaglanti::bagliPencere(const QStringList &yetkiler) {
    TFrmAktarimIslemleri &f = pencere(m_ortam->operatorEkle(QStringLiteral("op"), yetkiler));
    m_ortam->kutulariDoldur(f);
    m_ortam->baglan(f);
    return f;
}

// An empty source user name still connects. The rows differ only in whether the statement memo and
// the bar beside it can be used afterwards.
void TestBaglanti::basariliBaglanti_data() {
    QTest::addColumn<QString>("kullaniciAdi");
    QTest::newRow("kaynak kullanıcı adı var") << "sa";
    QTest::newRow("kaynak kullanıcı adı boş") << "";
}

// The reference case for the failure tests below: both connections open, the button off, the work
// group visible and three calls made. Each of those tests checks which of these results are absent
// after its own fault.
void TestBaglanti::basariliBaglanti() {
    QFETCH(QString, kullaniciAdi);
    const qint64 op = m_ortam->operatorEkle(QStringLiteral("op"), tumYetkiler());
    TFrmAktarimIslemleri &f = pencere(op);
    m_ortam->kutulariDoldur(f, CalismaAlaniOrtami::Hedef, CalismaAlaniOrtami::Kaynak, kullaniciAdi);
    m_ortam->baglan(f);

    // One question, answered OK; with both connections closed nothing else is asked.
    const ScriptedDialogs &d = m_ortam->diyaloglar();
    QCOMPARE(d.texts(), QStringList{SoruMetni});
    QCOMPARE(d.shown.at(0).kind, Kind::Question);
    QCOMPARE(d.shown.at(0).title, QStringLiteral("Soru"));

    CalismaAlaniDurumu &durum = f.Durum();
    QVERIFY(durum.hedefBagli());
    QVERIFY(durum.kaynakBagli());
    // Image 0 stands for an open connection and image 1 for a closed one. Target and source have a
    // panel each, so a half-finished connect shows 0 and 1.
    QCOMPARE(bul<PanelStatusBar>(f, "StBar")->panelImage(TFrmAktarimIslemleri::PanelNorvaleDurum),
             0);
    QCOMPARE(bul<PanelStatusBar>(f, "StBar")->panelImage(TFrmAktarimIslemleri::PanelDataDurum), 0);
    QCOMPARE(bul<PanelStatusBar>(f, "StBar")->panelText(TFrmAktarimIslemleri::PanelDataBaslik),
             QStringLiteral("12 - Örnek Yazılım  Data Bağlantısı"));
    QCOMPARE(bul<QLabel>(f, "lblAktarilanFirmaBilgisi")->text(),
             QStringLiteral("12 - Örnek Yazılım  Firması Çalışacak Sql"));
    // Disabled for good, although the operator holds "ActBaglantiAyarlari".
    QVERIFY(bul<QAction>(f, "ActBaglantiAyarlari")->isEnabled());
    QVERIFY(!bul<QPushButton>(f, "btnBaglan")->isEnabled());
    QVERIFY(bul<QGroupBox>(f, "grbAktarimIslem")->isVisible());
    // The operator goes on in the group list, not on "Kapat" (where a Space ends the program).
    QCOMPARE(f.focusWidget(), bul<QTableView>(f, "grdFirmaSql"));

    // The groups, the set-up run on the target, then the rights, in this order.
    QCOMPARE(m_ortam->cagrilar,
             (QStringList{QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 0,12"),
                          QStringLiteral("EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL 12,0,0"),
                          QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIYETKI %1").arg(op)}));
    // The row counts show that the replies were loaded into the tables. The row in LOG shows more:
    // the set-up statement was really executed in the target catalogue, with the source
    // catalogue's name filled in.
    QCOMPARE(durum.mdSqlList.recordCount(), 3);
    QCOMPARE(durum.mdUpdateLogBilgisi.recordCount(), 1);
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT AD FROM LOG")),
             QStringList{QStringLiteral("kurulum KAYNAK")});
    // The progress animation must be gone once the connect returns.
    QCOMPARE(FrmAnimationForm(), nullptr);

    // The statement memo is editable only for a connect with a source user name.
    const bool duzenlenebilir = !kullaniciAdi.isEmpty();
    QCOMPARE(bul<QPlainTextEdit>(f, "dbCalisacakSql")->isReadOnly(), !duzenlenebilir);
    QCOMPARE(bul<QPlainTextEdit>(f, "dbCalisacakSql")->verticalScrollBarPolicy(),
             duzenlenebilir ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QCOMPARE(bul<ResizeBar>(f, "spltListeDuzen")->isVisible(), duzenlenebilir);

    if (duzenlenebilir) {
        // Pending layout and paint events are handled first, so that the picture shows the window
        // after the connect and not a half-arranged one.
        QApplication::processEvents();
        // The connected window paints; the picture goes to a folder of this test's own.
        QTemporaryDir resimler;
        // The folder and the picture are removed when this block ends. The test asks only that the
        // window can be painted and saved; the picture is not compared with anything.
        QVERIFY(resimler.isValid());
        QVERIFY(f.grab().save(resimler.filePath(QStringLiteral("aktarim-baglanti.png"))));
    }
}

// The target is opened first, so its failure ends the connect: the source is not opened, no
// procedure is called and no rights are applied. The button stays enabled for another try.
void TestBaglanti::hedefBaglantisiKurulamaz() {
    TFrmAktarimIslemleri &f = pencere(m_ortam->operatorEkle(QStringLiteral("op"), tumYetkiler()));
    // Read after the window has opened, so that only a write by the connect itself could make the
    // later comparison fail.
    const QByteArray once = dosyaIcerigi(InstallationSettings::filePath());
    m_ortam->kutulariDoldur(f, QStringLiteral("OLMAYAN"));
    m_ortam->baglan(f);
    // A connect that failed stores none of the names it was given.
    QCOMPARE(dosyaIcerigi(InstallationSettings::filePath()), once);

    const ScriptedDialogs &d = m_ortam->diyaloglar();
    QCOMPARE(d.texts(), (QStringList{SoruMetni, QStringLiteral("Bağlantı Kurulurken Hata ! ")}));
    // Entry 0 is the question about saving, and entry 1 is the box that reports the failure.
    QCOMPARE(d.shown.at(1).kind, Kind::Error);
    // The driver's reason is the box's detail: here the missing catalogue file.
    QVERIFY2(d.shown.at(1).detail.contains(QStringLiteral("OLMAYAN")),
             qPrintable(d.shown.at(1).detail));
    QVERIFY(!f.Durum().hedefBagli());
    QVERIFY(!f.Durum().kaynakBagli());
    QCOMPARE(bul<PanelStatusBar>(f, "StBar")->panelImage(TFrmAktarimIslemleri::PanelNorvaleDurum),
             1);
    QCOMPARE(bul<PanelStatusBar>(f, "StBar")->panelImage(TFrmAktarimIslemleri::PanelDataDurum), 1);
    QCOMPARE(bul<PanelStatusBar>(f, "StBar")->panelText(TFrmAktarimIslemleri::PanelDataBaslik),
             QStringLiteral("Data Bağlantısı"));
    QVERIFY(bul<QPushButton>(f, "btnBaglan")->isEnabled());
    QVERIFY(!bul<QGroupBox>(f, "grbAktarimIslem")->isVisible());
    QVERIFY(m_ortam->cagrilar.isEmpty());
    // Rights were not applied: the users window stays closed.
    QVERIFY(!bul<QAction>(f, "ActKullaniciIslemleri")->isEnabled());
}

// The half-connected state: the target stays open although the source failed, so the panels show 0
// and 1. None of the procedures runs, since they wait for both connections.
// yenidenBaglanmaSorusu() uses this same state as its starting point.
void TestBaglanti::kaynakBaglantisiKurulamaz() {
    TFrmAktarimIslemleri &f = pencere(m_ortam->operatorEkle(QStringLiteral("op"), tumYetkiler()));
    // No source catalogue: the target opens, the source cannot.
    m_ortam->kutulariDoldur(f, CalismaAlaniOrtami::Hedef, QString());
    m_ortam->baglan(f);

    const ScriptedDialogs &d = m_ortam->diyaloglar();
    QCOMPARE(d.texts(), (QStringList{SoruMetni, QStringLiteral("Karşı veri tabanına Bağlantı "
                                                               "Kurulurken Hata ! ")}));
    QCOMPARE(d.shown.at(1).kind, Kind::Error);
    // With an empty catalogue name there is no name to look for in the driver's reason, so it is
    // enough that a reason is given.
    QVERIFY(!d.shown.at(1).detail.isEmpty());
    QVERIFY(f.Durum().hedefBagli());
    QVERIFY(!f.Durum().kaynakBagli());
    QCOMPARE(bul<PanelStatusBar>(f, "StBar")->panelImage(TFrmAktarimIslemleri::PanelNorvaleDurum),
             0);
    QCOMPARE(bul<PanelStatusBar>(f, "StBar")->panelImage(TFrmAktarimIslemleri::PanelDataDurum), 1);
    QVERIFY(bul<QPushButton>(f, "btnBaglan")->isEnabled());
    QVERIFY(!bul<QGroupBox>(f, "grbAktarimIslem")->isVisible());
    QVERIFY(m_ortam->cagrilar.isEmpty());
    QCOMPARE(f.Durum().mdUpdateLogBilgisi.recordCount(), 0);
}

// A wrong source name differs from the empty one in kaynakBaglantisiKurulamaz(): the name is
// already used when the target is opened, so here the target ends up closed as well. The error
// text is still that of the source, and the detail must contain the wrong name so the operator
// knows which box to correct.
void TestBaglanti::kaynakKataloguYanlis() {
    TFrmAktarimIslemleri &f = pencere(m_ortam->operatorEkle(QStringLiteral("op"), tumYetkiler()));
    const QByteArray once = dosyaIcerigi(InstallationSettings::filePath());
    // The target opens on its own, but it names the source catalogue beside its own: the fault
    // is the source's, and the operator is told so with the source's own text.
    m_ortam->kutulariDoldur(f, CalismaAlaniOrtami::Hedef, QStringLiteral("OLMAYAN_FIRMA"));
    m_ortam->baglan(f);

    const ScriptedDialogs &d = m_ortam->diyaloglar();
    QCOMPARE(d.texts(), (QStringList{SoruMetni, QStringLiteral("Karşı veri tabanına Bağlantı "
                                                               "Kurulurken Hata ! ")}));
    QCOMPARE(d.shown.at(1).kind, Kind::Error);
    QVERIFY2(d.shown.at(1).detail.contains(QStringLiteral("OLMAYAN_FIRMA")),
             qPrintable(d.shown.at(1).detail));
    QVERIFY(!f.Durum().hedefBagli());
    QVERIFY(!f.Durum().kaynakBagli());
    QCOMPARE(bul<PanelStatusBar>(f, "StBar")->panelImage(TFrmAktarimIslemleri::PanelNorvaleDurum),
             1);
    QCOMPARE(bul<PanelStatusBar>(f, "StBar")->panelImage(TFrmAktarimIslemleri::PanelDataDurum), 1);
    QVERIFY(bul<QPushButton>(f, "btnBaglan")->isEnabled());
    QVERIFY(m_ortam->cagrilar.isEmpty());
    QCOMPARE(dosyaIcerigi(InstallationSettings::filePath()), once);
}

// "kutu" is the object name of an input box and "ek" is the text added to its end. Several rows
// add a single tab, line feed or carriage return, which trimming would remove, so they pass only
// if the boxes are checked as typed.
void TestBaglanti::denetimKarakteriReddedilir_data() {
    QTest::addColumn<QString>("kutu");
    QTest::addColumn<QString>("ek");
    QTest::newRow("Bağlantı Yolu, satır sonu") << "edtDataSource"
                                               << "\nikinci satır";
    QTest::newRow("Bağlantı Yolu, sekme") << "edtDataSource"
                                          << "\t";
    QTest::newRow("Firma Datası, sekme") << "edtHost"
                                         << "\t";
    QTest::newRow("Norvale Data, satır başı") << "edtNorvaleCatolog"
                                              << "\r";
    QTest::newRow("Şifresi, satır sonu") << "EdtSifresi"
                                         << "\n";
}

void TestBaglanti::denetimKarakteriReddedilir() {
    QFETCH(QString, kutu);
    QFETCH(QString, ek);
    TFrmAktarimIslemleri &f = pencere(m_ortam->operatorEkle(QStringLiteral("op"), tumYetkiler()));
    m_ortam->kutulariDoldur(f);
    // Taken after the boxes are filled and before the connect. Together with the record on the
    // next line it shows that neither the file nor the settings in memory were touched.
    const QByteArray once = dosyaIcerigi(InstallationSettings::filePath());
    const auto kayit = AktarimSabitleri();
    // The data source box is a QPlainTextEdit and the others are line edits. findChild() gives
    // null for the first, and the else branch then sets the folder path plus the added text.
    if (auto *satir = f.findChild<QLineEdit *>(kutu))
        satir->setText(satir->text() + ek);
    else
        bul<QPlainTextEdit>(f, kutu.toUtf8().constData())->setPlainText(m_ortam->klasor() + ek);
    m_ortam->baglan(f);

    // Refused before anything is asked, written or opened.
    QCOMPARE(m_ortam->diyaloglar().texts(),
             QStringList{QStringLiteral("Bağlantı bilgilerinde satır sonu ya da sekme olamaz.")});
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::Message);
    QCOMPARE(dosyaIcerigi(InstallationSettings::filePath()), once);
    // This compares the record itself and not its fields: the same record means the settings were
    // not read again.
    QCOMPARE(AktarimSabitleri(), kayit);
    QVERIFY(!f.Durum().hedefBagli());
    QVERIFY(m_ortam->cagrilar.isEmpty());
}

void TestBaglanti::yenidenBaglanmaSorusu_data() {
    QTest::addColumn<bool>("evet");
    QTest::newRow("Hayır") << false;
    QTest::newRow("Evet") << true;
}

// The second question appears only if a connection is open when connect is pressed. The test gets
// there through a first connect with an empty source name, which leaves the target open and the
// button enabled.
void TestBaglanti::yenidenBaglanmaSorusu() {
    QFETCH(bool, evet);
    TFrmAktarimIslemleri &f = pencere(m_ortam->operatorEkle(QStringLiteral("op"), tumYetkiler()));
    m_ortam->kutulariDoldur(f, CalismaAlaniOrtami::Hedef, QString());
    m_ortam->baglan(f);
    QVERIFY(f.Durum().hedefBagli());
    QVERIFY(bul<QPushButton>(f, "btnBaglan")->isEnabled());

    ScriptedDialogs &d = m_ortam->diyaloglar();
    // Clears the two boxes of the first connect, so the texts and indexes below count from the
    // second one. d is a reference to the live dialogs and sees the new boxes as they are shown.
    d.reset();
    m_ortam->cagrilar.clear();
    // The source name is now a valid one, so with "Evet" the new connect can succeed.
    bul<QLineEdit>(f, "edtHost")->setText(CalismaAlaniOrtami::Kaynak);
    // Answers are used in the order the questions come: the first agrees to save, the second
    // answers whether to reconnect.
    d.answer(true);
    d.answer(evet);
    m_ortam->baglan(f);

    QCOMPARE(d.texts(), (QStringList{SoruMetni, YenidenMetni}));
    QCOMPARE(d.shown.at(1).kind, Kind::Question);
    QVERIFY(f.Durum().hedefBagli());
    QCOMPARE(f.Durum().kaynakBagli(), evet);
    QCOMPARE(bul<PanelStatusBar>(f, "StBar")->panelImage(TFrmAktarimIslemleri::PanelNorvaleDurum),
             0);
    QCOMPARE(bul<PanelStatusBar>(f, "StBar")->panelImage(TFrmAktarimIslemleri::PanelDataDurum),
             evet ? 0 : 1);
    QCOMPARE(bul<QPushButton>(f, "btnBaglan")->isEnabled(), !evet);
    QCOMPARE(bul<QGroupBox>(f, "grbAktarimIslem")->isVisible(), evet);
    // With "Evet" the three calls are the groups, the set-up and the rights. With "Hayır" nothing
    // is called, and the target that was open stays open.
    QCOMPARE(m_ortam->cagrilar.size(), evet ? 3 : 0);
}

// Answering no to the save ends the whole connect, not just the saving. Connecting with values
// that were not stored is not possible this way.
void TestBaglanti::ayarlarKaydedilmezse() {
    TFrmAktarimIslemleri &f = pencere(m_ortam->operatorEkle(QStringLiteral("op"), tumYetkiler()));
    const QByteArray once = dosyaIcerigi(InstallationSettings::filePath());
    // Both boxes get values that are not in the file. If the connect filled the boxes again from
    // the stored settings, these values would be lost and the checks below would fail.
    bul<QLineEdit>(f, "edtNorvaleCatolog")->setText(QStringLiteral("BASKA"));
    bul<QLineEdit>(f, "EdtKullaniciAdi")->setText(QStringLiteral("yeni kullanıcı"));
    const auto kayit = AktarimSabitleri();

    m_ortam->diyaloglar().answer(false);
    m_ortam->baglan(f);

    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{SoruMetni});
    QCOMPARE(dosyaIcerigi(InstallationSettings::filePath()), once);
    // Nothing read again, no box refilled, nothing connected or called.
    QCOMPARE(AktarimSabitleri(), kayit);
    QCOMPARE(bul<QLineEdit>(f, "edtNorvaleCatolog")->text(), QStringLiteral("BASKA"));
    QCOMPARE(bul<QLineEdit>(f, "EdtKullaniciAdi")->text(), QStringLiteral("yeni kullanıcı"));
    QVERIFY(!f.Durum().hedefBagli());
    QVERIFY(!f.Durum().kaynakBagli());
    QCOMPARE(bul<PanelStatusBar>(f, "StBar")->panelImage(TFrmAktarimIslemleri::PanelNorvaleDurum),
             1);
    QVERIFY(bul<QPushButton>(f, "btnBaglan")->isEnabled());
    QVERIFY(m_ortam->cagrilar.isEmpty());
}

void TestBaglanti::paralelAyari_data() {
    // [Aktarim] Paralel as written; the error shown, none when the connect goes on.
    QTest::addColumn<QString>("deger");
    QTest::addColumn<QString>("hata");
    const QString okunamadi = QStringLiteral(
        "Ayarlar dosyasındaki paralel grup sayısı ([Aktarim] Paralel) okunamadı: '%1'. Aynı anda "
        "çalışacak grup sayısı 1 ile 32 arasında bir tam sayı olmalı.");
    // The allowed range is 1 to 32, so 0 and 33 are the nearest values outside it. The message
    // repeats the stored text as it was written, which is why even "dört" comes back unchanged in
    // the quotes.
    QTest::newRow("missing") << QString() << QString();
    QTest::newRow("four: the folder server runs one at a time") << "4" << QString();
    QTest::newRow("zero") << "0" << okunamadi.arg(QStringLiteral("0"));
    QTest::newRow("too many") << "33" << okunamadi.arg(QStringLiteral("33"));
    QTest::newRow("a word") << "dört" << okunamadi.arg(QStringLiteral("dört"));
}

void TestBaglanti::paralelAyari() {
    // The setting is read at every connect; a value that is no number of groups is said and
    // nothing is connected or asked of the central database.
    QFETCH(QString, deger);
    QFETCH(QString, hata);
    // An empty value means the key is left out of the file, not that an empty key is written. The
    // row "missing" thus tests that a connect works without the setting.
    if (!deger.isEmpty())
        IniFile(InstallationSettings::filePath())
            .writeString(QStringLiteral("Aktarim"), QStringLiteral("Paralel"), deger);
    // kutulariDoldur() is not called here: the connect uses the boxes as the window filled them
    // from the settings written in init().
    TFrmAktarimIslemleri &f = pencere(m_ortam->operatorEkle(QStringLiteral("op"), tumYetkiler()));
    m_ortam->diyaloglar().answer(true);
    m_ortam->baglan(f);
    CalismaAlaniOrtami::bekle(f);
    if (hata.isEmpty()) {
        QVERIFY(f.Durum().hedefBagli() && f.Durum().kaynakBagli());
        return;
    }
    // Only the presence of the message is checked, not its place among the boxes shown.
    QVERIFY(m_ortam->diyaloglar().texts().contains(hata));
    QVERIFY(!f.Durum().hedefBagli());
    QVERIFY(!f.Durum().kaynakBagli());
    QVERIFY(m_ortam->cagrilar.isEmpty());
}

void TestBaglanti::yetkiler_data() {
    // What is granted and what is enabled can differ, because a granted name also gives every
    // right whose name it begins with. "ActAktarimTumu" enables "ActAktarim" too, but "ActAktarim"
    // alone does not enable "ActAktarimTumu".
    QTest::addColumn<QStringList>("verilen");
    QTest::addColumn<bool>("yanitBasarisiz");
    // Actions enabled afterwards; every other action of the list is disabled.
    QTest::addColumn<QStringList>("etkinEylemler");

    const QStringList hepsi = tumYetkiler();
    QTest::newRow("Tümünü Aktar ile Aktar da")
        << QStringList{"ActAktarimTumu"} << false << QStringList{"ActAktarim", "ActAktarimTumu"};
    QTest::newRow("Aktar yalnız kendisi")
        << QStringList{"ActAktarim"} << false << QStringList{"ActAktarim"};
    QTest::newRow("Truncate Tümü ile Tek de")
        << QStringList{"ActTruncateTumu"} << false << QStringList{"ActTruncate", "ActTruncateTumu"};
    QTest::newRow("sorgu") << QStringList{"ActSorguCalistir"} << false
                           << QStringList{"ActSorguCalistir"};
    QTest::newRow("sql düzenleme")
        << QStringList{"ActSqlDuzenleme"} << false << QStringList{"ActSqlDuzenleme"};
    QTest::newRow("sayfalar ve ayarlar")
        << QStringList{"ActInsertSql", "ActDegiskenler", "ActTabloAciklamalari", "actAyarlar"}
        << false
        << QStringList{"ActInsertSql", "ActDegiskenler", "ActTabloAciklamalari", "actAyarlar"};
    QTest::newRow("kullanıcı işlemleri")
        << QStringList{"ActKullaniciIslemleri"} << false << QStringList{"ActKullaniciIslemleri"};
    QTest::newRow("hepsi") << hepsi << false << hepsi;
    QTest::newRow("hiçbiri") << QStringList{} << false << QStringList{};
    // Every right is granted in the database, yet the reply to the rights call reports failure,
    // and so nothing may be enabled.
    QTest::newRow("yanıt başarısız") << hepsi << true << QStringList{};
}

void TestBaglanti::yetkiler() {
    QFETCH(QStringList, verilen);
    QFETCH(bool, yanitBasarisiz);
    QFETCH(QStringList, etkinEylemler);
    // The reply has result code 0 but still carries a row granting "ActAktarim". If the rows were
    // read without looking at the code, that action would be enabled and the test would fail. For
    // other calls std::nullopt leaves the usual reply in place. The function must be set before
    // the window connects.
    if (yanitBasarisiz)
        m_ortam->yanit = [](const QString &cagri) -> std::optional<QString> {
            if (cagri.contains(QLatin1String("sp_KULLANICIYETKI")))
                return QStringLiteral(
                    "{\"SonucKodu\":0,\"Detay\":[{\"YETKIADI\":\"ActAktarim\"}]}");
            return std::nullopt;
        };
    TFrmAktarimIslemleri &f = bagliPencere(verilen);
    QVERIFY(f.Durum().kaynakBagli());
    // A failed rights reply opens no box of its own, so the question about saving is the only text
    // in every row.
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{SoruMetni});

    // Each action is checked in both directions, so a right that enables too much fails just as
    // one that enables too little. The object name is printed to show which action was wrong.
    for (QAction *eylem : bul<ActionList>(f, "ActKullaniciYetki")->actions())
        QVERIFY2(eylem->isEnabled() == etkinEylemler.contains(eylem->objectName()),
                 qPrintable(eylem->objectName()));
    // This action has no right of its own in tumYetkiler(); it follows "ActSorguCalistir". It is
    // the one behind F5, so without this link the key would run statements that the button
    // refuses.
    QCOMPARE(bul<QAction>(f, "AcSqlCalistir")->isEnabled(),
             etkinEylemler.contains("ActSorguCalistir"));
    // Buttons follow their actions; "Bağlan" stays off whatever the rights.
    QCOMPARE(bul<QPushButton>(f, "btnAktar")->isEnabled(), etkinEylemler.contains("ActAktarim"));
    QCOMPARE(bul<QPushButton>(f, "btnTumunuAktar")->isEnabled(),
             etkinEylemler.contains("ActAktarimTumu"));
    QCOMPARE(bul<QPushButton>(f, "btnKullaniciTanimlari")->isEnabled(),
             etkinEylemler.contains("ActKullaniciIslemleri"));
    QCOMPARE(bul<QPushButton>(f, "btnCalistir")->isEnabled(),
             etkinEylemler.contains("ActSorguCalistir"));
    QVERIFY(!bul<QPushButton>(f, "btnBaglan")->isEnabled());

    // One right governs three things: the splitter that opens the editing panel, the choice box
    // and the editing page.
    const bool sqlDuzenleme = etkinEylemler.contains("ActSqlDuzenleme");
    QCOMPARE(bul<CollapseSplitter>(f, "sptSorguDetay")->isEnabled(), sqlDuzenleme);
    QCOMPARE(bul<ImageComboBox>(f, "ImgCalistir")->isEnabled(), sqlDuzenleme);
    QCOMPARE(sekmeEtkin(bul<QWidget>(f, "TsDuzenleme")), sqlDuzenleme);
    QCOMPARE(sekmeEtkin(bul<QWidget>(f, "TsInsert")), etkinEylemler.contains("ActInsertSql"));
    QCOMPARE(sekmeEtkin(bul<QWidget>(f, "TsDegisiklikler")),
             etkinEylemler.contains("ActDegiskenler"));
    QCOMPARE(sekmeEtkin(bul<QWidget>(f, "TsAciklamalar")),
             etkinEylemler.contains("ActTabloAciklamalari"));
    QCOMPARE(bul<QGroupBox>(f, "tsAyarlamalar")->isEnabled(), etkinEylemler.contains("actAyarlar"));
    // The two hidden pages stay hidden whatever the rights.
    QVERIFY(
        !bul<QTabWidget>(f, "PcDuzenleme")
             ->isTabVisible(
                 bul<QTabWidget>(f, "PcDuzenleme")->indexOf(bul<QWidget>(f, "TsDegisiklikler"))));
    QVERIFY(!bul<QTabWidget>(f, "PcDuzenleme")
                 ->isTabVisible(
                     bul<QTabWidget>(f, "PcDuzenleme")->indexOf(bul<QWidget>(f, "TsAciklamalar"))));
    // Pages no right governs stay as they were.
    QVERIFY(sekmeEtkin(bul<QWidget>(f, "TsSqlDuzen")));
    QVERIFY(sekmeEtkin(bul<QWidget>(f, "tsGorusveOneri")));
}

// The keyboard and the button reach two different actions, so both are spied on. A disabled
// QAction does not emit triggered(), and therefore both counts must stay 0.
void TestBaglanti::yetkisizOperatordeF5Calismaz() {
    TFrmAktarimIslemleri &f = bagliPencere({});
    QVERIFY(f.Durum().kaynakBagli());
    // Qt delivers shortcuts only in the active window. Without this wait F5 could go nowhere, and
    // the count of 0 would prove nothing about the rights.
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QSignalSpy f5(bul<QAction>(f, "AcSqlCalistir"), &QAction::triggered);
    QSignalSpy dugme(bul<QAction>(f, "ActSorguCalistir"), &QAction::triggered);
    bul<QTableView>(f, "grdFirmaSql")->setFocus();
    QTest::keyClick(bul<QTableView>(f, "grdFirmaSql"), Qt::Key_F5);
    tikla(bul<QPushButton>(f, "btnCalistir"));
    QCOMPARE(f5.size(), 0);
    QCOMPARE(dugme.size(), 0);

    // The editing panel cannot be opened.
    tikla(bul<CollapseSplitter>(f, "sptSorguDetay"));
    QVERIFY(!bul<CollapseSplitter>(f, "sptSorguDetay")->isOpen());
    QVERIFY(!bul<QGroupBox>(f, "grbSqlDuzenleme")->isVisible());
}

// The operator may open the editing panel but lacks "ActInsertSql", so the panel is visible while
// one of its tabs is closed.
void TestBaglanti::kapaliSekmeyeGirilemez() {
    TFrmAktarimIslemleri &f = bagliPencere({QStringLiteral("ActSqlDuzenleme")});
    tikla(bul<CollapseSplitter>(f, "sptSorguDetay"));
    QVERIFY(bul<CollapseSplitter>(f, "sptSorguDetay")->isOpen());
    QVERIFY(bul<QTabWidget>(f, "PcDuzenleme")->isVisible());
    // The starting page must be known: below, "still 0" is what shows that the click on the closed
    // tab was refused.
    QCOMPARE(bul<QTabWidget>(f, "PcDuzenleme")->currentIndex(), 0);

    QTabBar *bar = bul<QTabWidget>(f, "PcDuzenleme")->tabBar();
    const int insert = bul<QTabWidget>(f, "PcDuzenleme")->indexOf(bul<QWidget>(f, "TsInsert"));
    // A real click in the middle of the tab takes the operator's way in, instead of setting the
    // page from code.
    tikla(bar, bar->tabRect(insert).center());
    QCOMPARE(bul<QTabWidget>(f, "PcDuzenleme")->currentIndex(), 0);
    // A page no right governs is entered as usual.
    const int oneri = bul<QTabWidget>(f, "PcDuzenleme")->indexOf(bul<QWidget>(f, "tsGorusveOneri"));
    // The same kind of click works on an enabled tab, so the refusal above comes from the disabled
    // tab and not from a click that missed.
    tikla(bar, bar->tabRect(oneri).center());
    QCOMPARE(bul<QTabWidget>(f, "PcDuzenleme")->currentIndex(), oneri);
}

void TestBaglanti::yetkiKurali_data() {
    // The rule behind these rows: a right is held if some row of the table begins with its name,
    // ignoring case. "ActAktarimTumu" begins with "ActAktarim" and grants it; "XActAktarim" only
    // contains it and does not.
    QTest::addColumn<QStringList>("satirlar");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<bool>("var");
    QTest::newRow("aynı ad") << QStringList{"ActAktarim"} << "ActAktarim" << true;
    QTest::newRow("küçük harf") << QStringList{"actaktarim"} << "ActAktarim" << true;
    QTest::newRow("büyük harf") << QStringList{"ACTAKTARIM"} << "ActAktarim" << true;
    QTest::newRow("uzun ad kısa adı verir")
        << QStringList{"ActAktarimTumu"} << "ActAktarim" << true;
    QTest::newRow("kısa ad uzun adı vermez")
        << QStringList{"ActAktarim"} << "ActAktarimTumu" << false;
    QTest::newRow("ortada geçmesi yetmez") << QStringList{"XActAktarim"} << "ActAktarim" << false;
    // The match is the second of three rows, so a search that looked only at the first or the last
    // row would fail here.
    QTest::newRow("başka satırlar arasında")
        << QStringList{"ActSqlSil", "ActTruncateTumu", "actAyarlar"} << "ActTruncate" << true;
    QTest::newRow("boş tablo") << QStringList{} << "ActAktarim" << false;
    // Every text begins with the empty text, so a plain prefix test would grant an empty name. It
    // has to be refused separately.
    QTest::newRow("boş ad") << QStringList{"ActAktarim"} << "" << false;
}

void TestBaglanti::yetkiKurali() {
    QFETCH(QStringList, satirlar);
    QFETCH(QString, ad);
    QFETCH(bool, var);
    MemTable md(QStringLiteral("mdKullaniciYetki"));
    Yetkiler::Tanimla(md);
    QVERIFY(!Yetkiler::YetkiVar(md, ad)); // never loaded
    // The table is asked once before this line and must answer no without failing, since a window
    // has such a table before its rights are loaded.
    md.open();
    for (const QString &s : satirlar) {
        md.append();
        md.setValue(QStringLiteral("YETKIADI"), s);
        md.post();
    }
    QCOMPARE(Yetkiler::YetkiVar(md, ad), var);
}

// One row in small letters has to enable two actions, the full name and the shorter one it begins
// with, and leave the unrelated third disabled.
void TestBaglanti::yetkileriUygulaListeSirasi() {
    MemTable md(QStringLiteral("mdKullaniciYetki"));
    Yetkiler::Tanimla(md);
    md.open();
    md.append();
    md.setValue(QStringLiteral("YETKIADI"), QStringLiteral("actaktarimtumu"));
    md.post();
    // Declared before the list that receives its address, so the list is destroyed first.
    QObject sahip;
    ActionList liste(QStringLiteral("liste"), &sahip);
    QAction *aktar = liste.add(QStringLiteral("ActAktarim"), QStringLiteral("Aktar"));
    QAction *tumu = liste.add(QStringLiteral("ActAktarimTumu"), QStringLiteral("Tümünü Aktar"));
    QAction *sil = liste.add(QStringLiteral("ActSqlSil"), QStringLiteral("Sil"));
    // The spy is created after the actions are added, so it counts only changes made by applying
    // the rights. A QAction is enabled from the start, and a version that first disabled all
    // actions and then enabled the granted ones would be counted here.
    QSignalSpy aktarDegisti(aktar, &QAction::changed);
    Yetkiler::YetkileriUygula(md, liste);
    QVERIFY(aktar->isEnabled());
    QVERIFY(tumu->isEnabled());
    QVERIFY(!sil->isEnabled());
    // An action that stays enabled is left alone, so a button it drives is not switched on.
    QCOMPARE(aktarDegisti.size(), 0);
}

void TestBaglanti::ilkAcilistaAyarDosyasiYok_data() {
    QTest::addColumn<QString>("aktFirma"); // "-": no connection settings at all
    QTest::addColumn<bool>("uyari");
    QTest::newRow("ayar dosyası yok") << QStringLiteral("-") << false;
    QTest::newRow("firma boş") << QString() << false;
    QTest::newRow("firma okunamıyor") << QStringLiteral("abc") << true;
}

// Without a usable stored firm the chooser's first firm is chosen, so the operator can connect
// and transfer; a stored text that is no firm number is named in Turkish, never a conversion
// error.
void TestBaglanti::ilkAcilistaAyarDosyasiYok() {
    QFETCH(QString, aktFirma);
    QFETCH(bool, uyari);
    // The settings from init() must go first, because the two writes after this line create the
    // file anew. The service entry lets the window reach the central database, and the target
    // password is the value checked at the end.
    QFile::remove(InstallationSettings::filePath());
    InstallationSettings::writeService(m_ortam->merkez().service());
    InstallationSettings::writeTargetPassword(QStringLiteral("Hedef'Şifre"));
    if (aktFirma != QLatin1String("-"))
        m_ortam->ayarlariYaz(aktFirma);

    // pencere() is not used because it clears the dialogs, and the boxes shown during opening are
    // exactly what this test examines.
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(QStringLiteral("op"), {}));
    TFrmAktarimIslemleri &f = *m_frm;
    const ScriptedDialogs &d = m_ortam->diyaloglar();
    if (uyari) {
        QCOMPARE(d.texts().size(), 1);
        QCOMPARE(d.shown.at(0).kind, Kind::Message);
        QVERIFY2(d.texts().constFirst().startsWith(QStringLiteral(
                     "Ayarlar dosyasındaki firma numarası ([AktarilanFirma] AktFirma) okunamadı")),
                 qPrintable(d.texts().constFirst()));
    } else {
        QCOMPARE(d.texts(), QStringList());
    }
    QVERIFY(f.isVisible());
    auto *firma = bul<ImageComboBox>(f, "ImgFirmaBilgisi");
    QCOMPARE(firma->count(), 2);
    QCOMPARE(firma->currentIndex(), 0);
    QCOMPARE(firma->value(), firma->itemValue(0));
    // The first firm must be chosen in the window's state as well as in the chooser, since a firm
    // that is only displayed would not be used by a connect.
    QCOMPARE(f.Durum().firmaId(), firma->itemValue(0).toLongLong());
    QVERIFY(AktarimSabitleri());
    QCOMPARE(AktarimSabitleri()->FTembrixPassWord, QStringLiteral("Hedef'Şifre"));
    // The record keeps 0 in all three cases, also for "abc". The firm picked by the chooser is not
    // written back to the record just by opening the window.
    QCOMPARE(AktarimSabitleri()->FAktFirma, 0);
}

void TestBaglanti::kaydedilenAyarlar() {
    // An earlier file with other values for every key the save writes.
    IniFile ini(InstallationSettings::filePath());
    // These values must be in the file before the window opens, because the opening fills the
    // boxes from it. Each one differs from what the save writes, so an old value left in place is
    // noticed.
    ini.writeString(QStringLiteral("Tembrix"), QStringLiteral("UserID"), QStringLiteral("sa"));
    ini.writeString(QStringLiteral("Tembrix"), QStringLiteral("DataSource"),
                    QStringLiteral("ESKI-SUNUCU"));
    ini.writeString(QStringLiteral("AktarilanFirma"), QStringLiteral("AktPassWord"),
                    QStringLiteral("eski açık şifre"));

    TFrmAktarimIslemleri &f = pencere(m_ortam->operatorEkle(QStringLiteral("op"), {}));
    // A stored password without protection is accepted and shown as it is. The save further down
    // then replaces it with a protected one.
    QCOMPARE(bul<QLineEdit>(f, "EdtSifresi")->text(), QStringLiteral("eski açık şifre"));
    QCOMPARE(bul<ImageComboBox>(f, "ImgFirmaBilgisi")->currentText(),
             CalismaAlaniOrtami::FirmaMetni);
    m_ortam->kutulariDoldur(f);
    m_ortam->baglan(f);
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{SoruMetni});

    const QString t = QStringLiteral("Tembrix"), a = QStringLiteral("AktarilanFirma");
    QCOMPARE(ini.readString(t, QStringLiteral("UserID")), QStringLiteral("norvale"));
    // The window has one box for the data source, and the save writes its path under both
    // sections, for the target and for the source.
    QCOMPARE(ini.readString(t, QStringLiteral("DataSource")), m_ortam->klasor());
    QCOMPARE(ini.readString(a, QStringLiteral("AktDataSource")), m_ortam->klasor());
    QCOMPARE(ini.readString(t, QStringLiteral("Catolog")), CalismaAlaniOrtami::Hedef);
    QCOMPARE(ini.readString(a, QStringLiteral("AktFirma")), QStringLiteral("12"));
    QCOMPARE(ini.readString(a, QStringLiteral("AktUserId")), QStringLiteral("sa"));
    QCOMPARE(ini.readString(a, QStringLiteral("AktCatolog")), CalismaAlaniOrtami::Kaynak);
    // The stored text is not compared directly: it must be recognised as protected and give the
    // typed password when unprotected.
    const QString sifre = ini.readString(a, QStringLiteral("AktPassWord"));
    QVERIFY(PasswordProtector::isProtected(sifre));
    QCOMPARE(PasswordProtector::unprotect(sifre), QStringLiteral("kaynak şifresi"));
    // The target password is the installation's and is left as it was.
    QCOMPARE(InstallationSettings::readTargetPassword(), QStringLiteral("Hedef'Şifre"));

    // Read back into a new record and the boxes.
    const auto kayit = AktarimSabitleri();
    // These checks cover the way back: the record holds values read from the file, with the firm
    // now as the number 12, and the password box shows the readable text and not the protected
    // one.
    QCOMPARE(kayit->FTembrixUserID, QStringLiteral("norvale"));
    QCOMPARE(kayit->FTembrixPassWord, QStringLiteral("Hedef'Şifre"));
    QCOMPARE(kayit->FTembrixDataSource, m_ortam->klasor());
    QCOMPARE(kayit->FAktFirma, 12);
    QCOMPARE(bul<QPlainTextEdit>(f, "edtDataSource")->toPlainText(), m_ortam->klasor());
    QCOMPARE(bul<QLineEdit>(f, "EdtSifresi")->text(), QStringLiteral("kaynak şifresi"));
    QVERIFY(f.Durum().kaynakBagli());
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because a class with Q_OBJECT that is declared in a .cpp file needs its generated code in the
// same translation unit.
QTEST_MAIN(TestBaglanti)
#include "tst_baglanti.moc"
