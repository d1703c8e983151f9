// The editing panel of the workspace: opening and collapsing it, the persons who may ask for SQL
// changes, what each page loads when it is selected, the state rules of the group list's buttons,
// a new, saved, cancelled or deleted group in the window only, the order number "Yeni" shows, an
// edit reaching the next run, the result-grid switch and the physician list edited in memory.
// Real windows over a real central database and SQLite catalogues; only dialogs are scripted.
#include "Animasyon.h"
#include "AppError.h"
#include "CalismaAlaniDurumu.h"
#include "CalismaAlaniOrtami.h"
#include "CollapseSplitter.h"
#include "ImageComboBox.h"
#include "NesneBul.h"
#include "SqlDuzenleme.h"
#include "SqliteCalistir.h"
#include "TFrmAktarimIslemleri.h"
#include "Tikla.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {
using Kind = ScriptedDialogs::Kind;

// Compared with the complete text of the reload dialog in yeniKaydet, so it must match what the
// window shows letter for letter, spelling and spacing included.
const QString YenidenYukleSorusu =
    QStringLiteral("Sql Değişiklikleri Uygulanacak İşleme Devam Edilsinmi?");
// The complete text of the call that opening the panel makes. isteyenYukleme picks its call by
// equality with this string, so if the call gained a parameter the hook would let it pass to the
// real database and the failure cases would no longer be staged.
const QString IsteyenlerCagrisi = QStringLiteral("EXEC AKTARIM.dbo.sp_DEGISIKLIKISTEYEN");
// The order carries meaning: position plus one is the value and the tag of the chooser item.
// "Aktarım Yapılan Doktor" stands at index 2, so it is expected as 3/3, and a request stored with
// requesterKind 3 shows that name in degisiklikIstekleri.
const QStringList Turler{"Firma Personeli", "Firma Personeli Telefon", "Aktarım Yapılan Doktor",
                         "Aktarım Yapılan Hemşire", "Aktarım Yapılan Ebe"};

// Changes the page through the tab bar's own mouse handling instead of setCurrentIndex, so a test
// fails if the operator could not reach the tab. The click goes to the middle of the tab's
// rectangle, which requires a visible tab; sayfaYuklemeleri switches by index for the hidden one.
void sekmeyeTikla(QTabWidget &pc, int sayfa) {
    QTabBar *bar = pc.tabBar();
    tikla(bar, bar->tabRect(sayfa).center());
}

// Replaces a memo's text by typing, as the operator does.
void yaz(QPlainTextEdit &memo, const QString &metin) {
    // With the old text selected, the first key replaces it; without the selection the keys would
    // be added at the cursor. An empty text sends no key and leaves the memo as it was, so this
    // helper cannot clear a memo.
    memo.setFocus();
    memo.selectAll();
    QTest::keyClicks(&memo, metin);
}

// Flattens each item to "text=value/tag", for example "Firma Personeli=1/1", so that one
// comparison of lists checks order, captions, values and tags together. The three strings go into
// a single arg call, which does not look for placeholders inside the inserted texts.
QStringList ogeler(const ImageComboBox &secici) {
    QStringList out;
    for (int i = 0; i < secici.count(); ++i)
        out << QStringLiteral("%1=%2/%3")
                   .arg(secici.itemText(i), secici.itemValue(i).toString(),
                        secici.itemTag(i).toString());
    return out;
}

// Reads one column over the rows in table order through valueAt, which leaves the current row
// where it is; cases can check currentRow before or after it. Callers that take last() need a
// table with at least one row.
QStringList sutun(const MemTable &tablo, const QString &alan) {
    QStringList out;
    const int i = tablo.fieldIndex(alan);
    for (int satir = 0; satir < tablo.recordCount(); ++satir)
        out << tablo.valueAt(satir, i);
    return out;
}

// Groups of firm 12 up to order number 12 (and of firm 3 up to 40), as the folder server's own
// copy of the central catalogue holds them.
const QStringList KlasorMerkezi{
    QStringLiteral("CREATE TABLE AKTARIM_GRUPLARI (FIRMA_ID INTEGER, AKTARIM_SIRA INTEGER)"),
    QStringLiteral("INSERT INTO AKTARIM_GRUPLARI VALUES (12, 4), (12, 12), (3, 40)")};
} // namespace

// Qt Test calls the private slots by name: init before and cleanup after each case, and once for
// each data row. A slot ending in _data supplies the rows of the slot named before that ending, so
// the two names must be changed together.
class TestSqlDuzenleme : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void paneliAcmaKapama();
    void isteyenlerBirKezListelenir();
    void isteyenYukleme_data();
    void isteyenYukleme();
    void sayfaYuklemeleri_data();
    void sayfaYuklemeleri();
    void sayfaHerSecildigindeYuklenir();
    void sayfaYuklemesiHatasi();
    void degisiklikIstekleri();
    void durumKurallari_data();
    void durumKurallari();
    void yeniVazgec();
    void yeniKaydet();
    void yeniGrupEksikse_data();
    void yeniGrupEksikse();
    void yeniGrupAktarilir();
    void duzenlenmezkenKaydetVazgec_data();
    void duzenlenmezkenKaydetVazgec();
    void listeYuklenmedenYeni();
    void aktarimSirasi_data();
    void aktarimSirasi();
    void aktarimSirasiHatasi();
    void silDegistirmez();
    void calismaGoruntusu_data();
    void calismaGoruntusu();
    void kaydedilenDegisiklikAktarimdaKullanilir();
    void dogrulamaVeBagimlilikAlanlari();
    void sonucIzgarasiDuzenleme();
    void hekimListesiBellekteDuzenlenir();

private:
    // A window for an operator holding every right, its list loaded by the reload (no connect).
    TFrmAktarimIslemleri &yukluPencere();
    // The same, connected to HEDEF and KAYNAK of the folder server.
    TFrmAktarimIslemleri &bagliPencere();
    // Clicks the splitter, which toggles, so it must be called while the panel is closed. Opening
    // loads the requesters; that call and its title are dropped here, and the cases start counting
    // from an open panel.
    void panelAc(TFrmAktarimIslemleri &f);
    // Records the progress window's title at every gateway call.
    void basliklariKaydet();
    // Adds the operator on first use and returns the same id afterwards within a case, so a test
    // can store it in its own rows before the window is opened with it.
    qint64 operatorId();

    // The environment is declared before the window, so implicit destruction, which runs in
    // reverse order, also destroys the window first, as cleanup does.
    std::unique_ptr<CalismaAlaniOrtami> m_ortam;
    std::unique_ptr<TFrmAktarimIslemleri> m_frm;
    // Ids of the sample groups in list order: at(0) is the first group and at(2) the third, the
    // one that is current after a load.
    QList<qint64> m_gruplar;
    QStringList m_basliklar;
    // Zero means that the operator has not been added to this case's database yet.
    qint64 m_operator = 0;
};

// Builds a new central database and folder for each case and writes the settings for firm 12
// before a window is opened. The sample groups belong to that firm, and the order number cases
// expect its groups to be counted and those of firm 3 left out.
void TestSqlDuzenleme::init() {
    m_ortam = std::make_unique<CalismaAlaniOrtami>();
    // A run needs the world made ready for transfers; the other cases the common one.
    const QByteArray durum = QTest::currentTestFunction();
    // The choice hangs on the name of the running function, without the tag of its data row. A
    // renamed or added case that runs a transfer must be named here too, or it gets the common
    // catalogue.
    m_gruplar = durum == "kaydedilenDegisiklikAktarimdaKullanilir" || durum == "yeniGrupAktarilir"
                    ? m_ortam->aktarimDunyasi()
                    : m_ortam->ornekKatalog();
    m_ortam->ayarlariYaz(QStringLiteral("12"));
    // Qt Test runs all cases on one object, so the fields outlive a case. The operator id in
    // particular belongs to the database of the case before and has to be asked for again.
    m_basliklar.clear();
    m_operator = 0;
}

// The window goes first because it was opened from the environment and works on its databases; the
// environment can then be taken down with no window left on it.
void TestSqlDuzenleme::cleanup() {
    m_frm.reset();
    m_ortam.reset();
}

qint64 TestSqlDuzenleme::operatorId() {
    // The insert is done once per case. sayfaYuklemeleri and hekimListesiBellekteDuzenlenir need
    // the id for KULLANICIID before their window exists, and the window must then open for that
    // same operator rather than for a second one.
    if (m_operator == 0)
        m_operator = m_ortam->operatorEkle(
            QStringLiteral("op"),
            {QStringLiteral("ActSqlDuzenleme"), QStringLiteral("ActInsertSql"),
             QStringLiteral("ActDegiskenler"), QStringLiteral("ActTabloAciklamalari"),
             QStringLiteral("ActYeniSql"), QStringLiteral("ActSqlKaydet"),
             QStringLiteral("ActSqlSil"), QStringLiteral("ActAktarim"),
             QStringLiteral("actAyarlar"), QStringLiteral("ActAktifFirmaDuzenle"),
             QStringLiteral("ActSorguCalistir")});
    return m_operator;
}

// Opens the window and presses the reload button, which fills the group list. The dialogs and
// calls of that preparation are then cleared, so a case can compare complete lists and see only
// what it caused itself.
TFrmAktarimIslemleri &TestSqlDuzenleme::yukluPencere() {
    m_frm = m_ortam->pencereAc(operatorId());
    tikla(bul<QPushButton>(*m_frm, "btnDegisikligiCek"));
    m_ortam->diyaloglar().reset();
    m_ortam->cagrilar.clear();
    return *m_frm;
}

// The connection boxes are filled before connecting, since the connection is made from them. As in
// yukluPencere, the records are cleared last, so that messages and calls of the connecting do not
// count in the case.
TFrmAktarimIslemleri &TestSqlDuzenleme::bagliPencere() {
    m_frm = m_ortam->pencereAc(operatorId());
    m_ortam->kutulariDoldur(*m_frm);
    m_ortam->baglan(*m_frm);
    m_ortam->diyaloglar().reset();
    m_ortam->cagrilar.clear();
    return *m_frm;
}

// Cases that want to see the load of the opening itself, such as paneliAcmaKapama and
// isteyenYukleme, click the splitter themselves instead of calling this.
void TestSqlDuzenleme::panelAc(TFrmAktarimIslemleri &f) {
    tikla(bul<CollapseSplitter>(f, "sptSorguDetay"));
    QVERIFY(bul<CollapseSplitter>(f, "sptSorguDetay")->isOpen());
    m_ortam->cagrilar.clear();
    m_basliklar.clear();
}

// Takes the place of the hook that was set before. It returns no reply of its own, so the call
// goes on to the database and the window gets real rows. A call made without a progress window
// adds no title, which shows as a missing entry when the titles are compared.
void TestSqlDuzenleme::basliklariKaydet() {
    m_ortam->yanit = [this](const QString &) -> std::optional<QString> {
        if (TFrmAnimationForm *w = FrmAnimationForm())
            m_basliklar << w->Baslik();
        return std::nullopt;
    };
}

void TestSqlDuzenleme::paneliAcmaKapama() {
    TFrmAktarimIslemleri &f = yukluPencere();
    // Set before the click, because the load to be recorded happens while the panel opens.
    basliklariKaydet();
    QVERIFY(!bul<QGroupBox>(f, "grbSqlDuzenleme")->isVisible());
    QVERIFY(bul<QGroupBox>(f, "grbOrtaPanel")->isVisible());

    tikla(bul<CollapseSplitter>(f, "sptSorguDetay"));
    QVERIFY(bul<CollapseSplitter>(f, "sptSorguDetay")->isOpen());
    QVERIFY(bul<QGroupBox>(f, "grbSqlDuzenleme")->isVisible());
    QVERIFY(!bul<QGroupBox>(f, "grbOrtaPanel")->isVisible());
    // The left page control keeps at least the connection page's width (more where its captions
    // need it and the window has the room).
    QVERIFY(bul<QTabWidget>(f, "grbSol")->width() >= 333);
    // The editing panel takes the room the middle panel left.
    QVERIFY(bul<QGroupBox>(f, "grbSqlDuzenleme")->width() > f.width() / 2);
    QCOMPARE(m_ortam->cagrilar, QStringList{IsteyenlerCagrisi});
    QCOMPARE(m_basliklar,
             QStringList{QStringLiteral("Sql değişiklik isteyen personel istesi oluşturuluyor.")});
    // The title above proves that the progress window was there during the call; here it must be
    // gone again once the panel is open.
    QCOMPARE(FrmAnimationForm(), nullptr);
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("duzenleme-paneli"));

    tikla(bul<CollapseSplitter>(f, "sptSorguDetay"));
    QVERIFY(!bul<CollapseSplitter>(f, "sptSorguDetay")->isOpen());
    QVERIFY(!bul<QGroupBox>(f, "grbSqlDuzenleme")->isVisible());
    QVERIFY(bul<QGroupBox>(f, "grbOrtaPanel")->isVisible());
    QVERIFY(bul<QTabWidget>(f, "grbSol")->width() >= 333);
    // Collapsing loads nothing.
    QCOMPARE(m_ortam->cagrilar.size(), 1);
}

// Opens and collapses the panel twice. The names are asked for at both openings, yet the chooser
// must hold the same seven items each time: five kinds and two persons. A load that appended
// without emptying the chooser first would fail in the second round.
void TestSqlDuzenleme::isteyenlerBirKezListelenir() {
    // The ids come from the database and are kept, because a person's item carries the id both as
    // value and as tag.
    const qint64 mehmet =
        m_ortam->merkez().admin().addChangeRequester(QStringLiteral("Mehmet Kaya"));
    const qint64 zehra =
        m_ortam->merkez().admin().addChangeRequester(QStringLiteral("Zehra Çelik"));
    TFrmAktarimIslemleri &f = yukluPencere();
    for (int kez = 0; kez < 2; ++kez) {
        tikla(bul<CollapseSplitter>(f, "sptSorguDetay"));
        QVERIFY(bul<CollapseSplitter>(f, "sptSorguDetay")->isOpen());
        QStringList beklenen;
        for (int i = 0; i < Turler.size(); ++i)
            beklenen << QStringLiteral("%1=%2/%2").arg(Turler.at(i)).arg(i + 1);
        beklenen << QStringLiteral("Mehmet Kaya=%1/%1").arg(mehmet)
                 << QStringLiteral("Zehra Çelik=%1/%1").arg(zehra);
        QCOMPARE(ogeler(*bul<ImageComboBox>(f, "ImgDuzenlemeIsteyenAdSoyad")), beklenen);
        // The table behind the chooser holds the two persons alone; the five kinds are put into
        // the chooser without being records of it.
        QCOMPARE(f.Durum().mdDegisklikIsteyen.recordCount(), 2);
        tikla(bul<CollapseSplitter>(f, "sptSorguDetay"));
    }
    // One call for each of the two openings; the two collapses add none.
    QCOMPARE(m_ortam->cagrilari(QStringLiteral("sp_DEGISIKLIKISTEYEN")).size(), 2);
    // The kind chooser keeps its five fixed items.
    QCOMPARE(bul<ImageComboBox>(f, "ImgDuzenlemeIsteyen")->count(), 5);
}

void TestSqlDuzenleme::isteyenYukleme_data() {
    QTest::addColumn<QString>("yanit"); // the reply; "hata": the service fails
    QTest::addColumn<QStringList>("hatalar");
    // The reply carries a person but reports no success with SonucKodu 0. "Ali" must therefore not
    // be listed, and the operator gets no message either, hence the empty list of errors.
    QTest::newRow("başarısız yanıt")
        << "{\"SonucKodu\":0,\"Detay\":[{\"ID\":\"1\",\"ADSOYAD\":\"Ali\"}]}" << QStringList{};
    QTest::newRow("servis hatası")
        << "hata" << QStringList{QStringLiteral("Merkez veritabanına ulaşılamadı.")};
}

void TestSqlDuzenleme::isteyenYukleme() {
    QFETCH(QString, yanit);
    QFETCH(QStringList, hatalar);
    m_ortam->merkez().admin().addChangeRequester(QStringLiteral("Mehmet Kaya"));
    TFrmAktarimIslemleri &f = yukluPencere();
    // Set inside the hook, as the progress window can be seen only while the call is under way; by
    // the time the click returns it is closed again.
    bool ilerlemeAcikti = false;
    m_ortam->yanit = [&](const QString &cagri) -> std::optional<QString> {
        // Only the call for the requesters is answered or broken here; other calls of the window
        // go through unchanged.
        if (cagri != IsteyenlerCagrisi)
            return std::nullopt;
        ilerlemeAcikti = FrmAnimationForm() != nullptr;
        if (yanit == QLatin1String("hata"))
            throw AppError(QStringLiteral("Merkez veritabanına ulaşılamadı."));
        return yanit;
    };
    tikla(bul<CollapseSplitter>(f, "sptSorguDetay"));
    QVERIFY(ilerlemeAcikti);
    QCOMPARE(FrmAnimationForm(), nullptr);
    QCOMPARE(m_ortam->diyaloglar().texts(), hatalar);
    // With the failing reply nothing was shown and the loop has no turn; it checks the kind of the
    // dialog for the service failure.
    for (const auto &d : m_ortam->diyaloglar().shown)
        QCOMPARE(d.kind, Kind::GeneralError);
    // The panel is open all the same; the chooser offers the kinds alone.
    QVERIFY(bul<QGroupBox>(f, "grbSqlDuzenleme")->isVisible());
    // Five is the length of Turler. Mehmet Kaya, though present in the database, is missing
    // because his load did not succeed.
    QCOMPARE(bul<ImageComboBox>(f, "ImgDuzenlemeIsteyenAdSoyad")->count(), 5);
}

// One row for each page: its tab index, the call its selection makes, the title of the progress
// window, the rows in its grid and whether the group's buttons stay. Empty texts mean that the
// page loads nothing and shows no progress.
void TestSqlDuzenleme::sayfaYuklemeleri_data() {
    QTest::addColumn<int>("sayfa");
    // May contain <grup>, a placeholder for the id of the current group. Qt Test runs this
    // function before init, so the catalogue of the case and its ids do not exist yet; the case
    // puts the id in.
    QTest::addColumn<QString>("cagri");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<int>("satir");
    QTest::addColumn<bool>("dugmeler");
    QTest::newRow("Düzenle") << 0 << ""
                             << "" << 0 << true;
    QTest::newRow("İnsert / Update Sql ") << 1 << ""
                                          << "" << 0 << true;
    QTest::newRow("Değişiklikler")
        << 2 << "EXEC AKTARIM.dbo.sp_AKTARIM_SQL_DEGISIKLIGI <grup>"
        << "Sorgu İçerisindeki Değişiklikler Kontrol Ediliyor" << 2 << false;
    QTest::newRow("Görüş Öneri / İstek") << 4 << "EXEC AKTARIM.dbo.sp_GORUSONERISORGULA"
                                         << "Görüş Öneri Listesi Oluşturuluyor." << 3 << false;
    QTest::newRow("Hekim Listesi") << 5 << "EXEC AKTARIM.dbo.sp_SQLHEKIMLISTESI"
                                   << "Aktarım yapılmış Hekim Listesi" << 2 << false;
    // The buttons act on the current group's boxes: where a page shows none they are gone.
    QTest::newRow("Kontrol") << 6 << ""
                             << "" << 0 << false;
}

void TestSqlDuzenleme::sayfaYuklemeleri() {
    QFETCH(int, sayfa);
    QFETCH(QString, cagri);
    QFETCH(QString, baslik);
    QFETCH(int, satir);
    QFETCH(bool, dugmeler);
    // Two requests for the last group (current after a load), feedback and physicians.
    CentralAdmin &admin = m_ortam->merkez().admin();
    ChangeRequest istek;
    istek.firmId = CalismaAlaniOrtami::FirmaId;
    // Names the third group by its order number. The expected call names the same group by its id,
    // m_gruplar.at(2), so the two numbers must not be mixed up.
    istek.groupOrder = 3;
    istek.requesterKind = 3;
    istek.requester = QStringLiteral("Selim Arslan");
    istek.description = QStringLiteral("Aşı dozları ayrı gelsin.");
    admin.recordChangeRequest(istek);
    // The same structure is recorded a second time with another kind and text, which gives the two
    // rows expected on page 2.
    istek.requesterKind = 1;
    istek.description = QStringLiteral("Tarih biçimi.");
    admin.recordChangeRequest(istek);
    // Three entries, matching the row count expected on page 4. The text is bound as a parameter,
    // while the other columns are the same for all three.
    for (const char *bilgi : {"Kalan süre", "Renkler", "Liste"})
        m_ortam->merkezdeCalistir(
            QStringLiteral("INSERT INTO GORUS_ONERILERI (BILGI, ACIKLAMA, OLUSTURMA_TARIHI, "
                           "TAMAMLANDI, TIP) VALUES (?, 'Açıklama', '2024-05-17 14:03:09', 0, 1)"),
            {QString::fromUtf8(bilgi)});
    // Fetched before the window opens, because the physician rows below refer to the operator;
    // yukluPencere then uses the same id.
    const qint64 op = operatorId();
    // Two physicians of firm 12 who differ in their TCKIMLIKNO only, matching the two rows
    // expected on page 5.
    for (const char *tc : {"23456789012", "34567890124"})
        m_ortam->merkezdeCalistir(
            QStringLiteral("INSERT INTO HEKIM_LISTESI (ADI, SOYADI, TCKIMLIKNO, HEKIMKODU, "
                           "AKTARIM_TARIHI, FIRMA_ID, KULLANICIID) VALUES ('Hakan', 'Öztürk', ?, "
                           "'AH1', '2024-03-12 17:20:41', 12, ?)"),
            {QString::fromLatin1(tc), op});

    TFrmAktarimIslemleri &f = yukluPencere();
    panelAc(f);
    // From another page that loads nothing.
    bul<QTabWidget>(f, "PcDuzenleme")->setCurrentIndex(sayfa == 6 ? 0 : 6);
    // Qt reports no change when the current page is selected again, so the case has to arrive from
    // a different one. That move is preparation, and what it may have called is dropped before the
    // selection under test.
    m_ortam->cagrilar.clear();
    basliklariKaydet();
    if (bul<QTabWidget>(f, "PcDuzenleme")->isTabVisible(sayfa))
        sekmeyeTikla(*bul<QTabWidget>(f, "PcDuzenleme"), sayfa);
    else
        // The hidden tab is reached from code only.
        bul<QTabWidget>(f, "PcDuzenleme")->setCurrentIndex(sayfa);
    QCOMPARE(bul<QTabWidget>(f, "PcDuzenleme")->currentIndex(), sayfa);

    // Has no effect on the texts without the placeholder, so the replacement needs no test for the
    // page.
    cagri.replace(QStringLiteral("<grup>"), QString::number(m_gruplar.at(2)));
    QCOMPARE(m_ortam->cagrilar, cagri.isEmpty() ? QStringList{} : QStringList{cagri});
    QCOMPARE(m_basliklar, baslik.isEmpty() ? QStringList{} : QStringList{baslik});
    QCOMPARE(FrmAnimationForm(), nullptr);
    QCOMPARE(bul<QWidget>(f, "grbButonListesi")->isVisible(), dugmeler);
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    // Pages without a grid have no entry, and value() then gives a null pointer, so the row count
    // is checked for pages 2, 4 and 5 alone.
    const QHash<int, QTableView *> izgaralar{{2, bul<QTableView>(f, "grdDegisiklikler")},
                                             {4, bul<QTableView>(f, "grdGorusOneri")},
                                             {5, bul<QTableView>(f, "grdDoktorListesi")}};
    if (QTableView *izgara = izgaralar.value(sayfa))
        QCOMPARE(izgara->model()->rowCount(), satir);
    if (sayfa == 4 || sayfa == 5)
        CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("duzenleme-sayfa-%1").arg(sayfa));

    // Any other page shows the buttons again.
    sekmeyeTikla(*bul<QTabWidget>(f, "PcDuzenleme"), sayfa == 0 ? 1 : 0);
    // Pages 0 and 1 are the two that keep the buttons. The way back leads to 0, or to 1 when 0
    // itself was under test, so that the page really changes.
    QVERIFY(bul<QWidget>(f, "grbButonListesi")->isVisible());
}

// Shows that a page is loaded anew at each selection and not kept from the first. Two rounds over
// three pages give four calls in the order of the clicks, because "Düzenle" loads nothing.
void TestSqlDuzenleme::sayfaHerSecildigindeYuklenir() {
    TFrmAktarimIslemleri &f = yukluPencere();
    panelAc(f);
    for (int kez = 0; kez < 2; ++kez) {
        sekmeyeTikla(*bul<QTabWidget>(f, "PcDuzenleme"), SqlDuzenleme::SayfaHekimListesi);
        sekmeyeTikla(*bul<QTabWidget>(f, "PcDuzenleme"), SqlDuzenleme::SayfaGorusOneri);
        sekmeyeTikla(*bul<QTabWidget>(f, "PcDuzenleme"), SqlDuzenleme::SayfaDuzenle);
    }
    QCOMPARE(m_ortam->cagrilar, (QStringList{"EXEC AKTARIM.dbo.sp_SQLHEKIMLISTESI",
                                             "EXEC AKTARIM.dbo.sp_GORUSONERISORGULA",
                                             "EXEC AKTARIM.dbo.sp_SQLHEKIMLISTESI",
                                             "EXEC AKTARIM.dbo.sp_GORUSONERISORGULA"}));
}

void TestSqlDuzenleme::sayfaYuklemesiHatasi() {
    TFrmAktarimIslemleri &f = yukluPencere();
    panelAc(f);
    bool ilerlemeAcikti = false;
    // Installed after panelAc, since it fails every call and would otherwise break the load of the
    // requesters as well.
    m_ortam->yanit = [&](const QString &) -> std::optional<QString> {
        ilerlemeAcikti = FrmAnimationForm() != nullptr;
        throw AppError(QStringLiteral("Merkez veritabanına ulaşılamadı."));
    };
    sekmeyeTikla(*bul<QTabWidget>(f, "PcDuzenleme"), SqlDuzenleme::SayfaGorusOneri);
    QVERIFY(ilerlemeAcikti);
    // The progress window has to close on the way out of the failed call too; left open, it would
    // stay in front of the error message.
    QCOMPARE(FrmAnimationForm(), nullptr);
    QCOMPARE(m_ortam->diyaloglar().texts(),
             QStringList{QStringLiteral("Merkez veritabanına ulaşılamadı.")});
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::GeneralError);
    // The failure does not take the operator back to the former page. The enumerator is cast
    // because QCOMPARE wants both sides to be of one type.
    QCOMPARE(bul<QTabWidget>(f, "PcDuzenleme")->currentIndex(), int(SqlDuzenleme::SayfaGorusOneri));
    // The page shows no box of the group: the buttons are gone, loaded or not.
    QVERIFY(!bul<QWidget>(f, "grbButonListesi")->isVisible());
}

// The change requests of the current group: cards on their page and the controls of "Düzenleme
// Kayıt İşlemleri", which show the current request and take no input.
void TestSqlDuzenleme::degisiklikIstekleri() {
    CentralAdmin &admin = m_ortam->merkez().admin();
    // Puts the person into the name chooser when the panel opens. The request stores only the
    // name, and the chooser can show it further down because an item with this text exists.
    admin.addChangeRequester(QStringLiteral("Selim Arslan"));
    ChangeRequest istek;
    istek.firmId = CalismaAlaniOrtami::FirmaId;
    istek.groupOrder = 3;
    istek.requesterKind = 3;
    istek.requester = QStringLiteral("Selim Arslan");
    istek.description = QStringLiteral("Aşı dozları ayrı gelsin.");
    admin.recordChangeRequest(istek);
    // Dealt with by the person of that name.
    m_ortam->merkezdeCalistir(
        QStringLiteral("UPDATE SQL_DEGISIKLIK_ISTEKLERI SET DUZENLEME_YAPAN = 'Selim Arslan'"));

    TFrmAktarimIslemleri &f = yukluPencere();
    panelAc(f);
    // Opening the panel does not load the requests: the controls stay empty, and index -1 means
    // that no kind is chosen although the items are there. They fill once the page of the changes
    // is selected.
    QCOMPARE(bul<QLineEdit>(f, "edtAciklama")->text(), QString());
    QCOMPARE(bul<ImageComboBox>(f, "ImgDuzenlemeIsteyen")->currentIndex(), -1);
    QVERIFY(bul<QLineEdit>(f, "edtAciklama")->isReadOnly());

    bul<QTabWidget>(f, "PcDuzenleme")->setCurrentIndex(SqlDuzenleme::SayfaDegisiklikler);
    // The pointer is used again after the second load, which relies on the grid keeping this model
    // and having its rows replaced.
    QAbstractItemModel *kartlar = bul<QTableView>(f, "grdDegisiklikler")->model();
    QCOMPARE(kartlar->rowCount(), 1);
    QCOMPARE(kartlar->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Düzenleme İsteyen"));
    // The stored kind is the number 3; the card shows the matching name, the third in Turler.
    QCOMPARE(kartlar->index(0, 0).data().toString(), QStringLiteral("Aktarım Yapılan Doktor"));
    QCOMPARE(kartlar->index(0, 1).data().toString(), QStringLiteral("Selim Arslan"));
    QCOMPARE(kartlar->index(0, 2).data().toString(), QStringLiteral("Aşı dozları ayrı gelsin."));
    QCOMPARE(bul<QTableView>(f, "grdDegisiklikler")->editTriggers(),
             QAbstractItemView::NoEditTriggers);
    // The loaded record points back to the group by its id, not by the order number 3 with which
    // the request was recorded.
    QCOMPARE(f.Durum().mdSqlDegisiklik.value(QStringLiteral("Grup_Id")),
             QString::number(m_gruplar.at(2)));

    QCOMPARE(bul<QLineEdit>(f, "edtAciklama")->text(), QStringLiteral("Aşı dozları ayrı gelsin."));
    QCOMPARE(bul<ImageComboBox>(f, "ImgDuzenlemeIsteyen")->currentText(),
             QStringLiteral("Aktarım Yapılan Doktor"));
    QCOMPARE(bul<ImageComboBox>(f, "ImgDuzenlemeIsteyenAdSoyad")->currentText(),
             QStringLiteral("Selim Arslan"));
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("duzenleme-degisiklikler"));
    QVERIFY(bul<QLineEdit>(f, "edtAciklama")->isReadOnly());
    // The choosers are disabled as a whole, while the text box is only read-only.
    QVERIFY(!bul<ImageComboBox>(f, "ImgDuzenlemeIsteyen")->isEnabled());
    QVERIFY(!bul<ImageComboBox>(f, "ImgDuzenlemeIsteyenAdSoyad")->isEnabled());

    // Another group without requests.
    f.Durum().mdSqlList.first();
    // Moving to another group while the page is shown is followed by leaving the page and choosing
    // it again, since the selection is what starts the load; selecting the current page once more
    // would change nothing in Qt.
    bul<QTabWidget>(f, "PcDuzenleme")->setCurrentIndex(SqlDuzenleme::SayfaDuzenle);
    bul<QTabWidget>(f, "PcDuzenleme")->setCurrentIndex(SqlDuzenleme::SayfaDegisiklikler);
    // The request of the third group must not remain on the cards or in the box when the first
    // group has none.
    QCOMPARE(kartlar->rowCount(), 0);
    QCOMPARE(bul<QLineEdit>(f, "edtAciklama")->text(), QString());
    QCOMPARE(
        m_ortam->cagrilari(QStringLiteral("sp_AKTARIM_SQL_DEGISIKLIGI")),
        (QStringList{
            QStringLiteral("EXEC AKTARIM.dbo.sp_AKTARIM_SQL_DEGISIKLIGI %1").arg(m_gruplar.at(2)),
            QStringLiteral("EXEC AKTARIM.dbo.sp_AKTARIM_SQL_DEGISIKLIGI %1")
                .arg(m_gruplar.at(0))}));
}

// "sonra" is the FIRMASQL expected after the button: the typed text for "Kaydet", the text of the
// catalogue for "Vazgeç".
void TestSqlDuzenleme::durumKurallari_data() {
    QTest::addColumn<bool>("kaydet");
    QTest::addColumn<QString>("sonra");
    QTest::newRow("Kaydet") << true << "SELECT 42";
    QTest::newRow("Vazgeç") << false << "SELECT * FROM %frm.ASILAR";
}

// Follows the list from Browse to Edit and back. In Browse only "Yeni" is on and the boxes for a
// new group are hidden; in Edit "Kaydet" and "Vazgeç" are on, "Yeni" is off and the boxes are
// shown. Either button must end in the first set of rules with the same row current.
void TestSqlDuzenleme::durumKurallari() {
    QFETCH(bool, kaydet);
    QFETCH(QString, sonra);
    TFrmAktarimIslemleri &f = yukluPencere();
    panelAc(f);
    MemTable &gruplar = f.Durum().mdSqlList;
    QVERIFY(bul<QPushButton>(f, "BtnYeni")->isEnabled());
    QVERIFY(!bul<QPushButton>(f, "BtnKaydet")->isEnabled());
    QVERIFY(!bul<QPushButton>(f, "BtnVazgec")->isEnabled());
    // Deleting does nothing here: "Sil" is off, as in the users window.
    QVERIFY(!bul<QPushButton>(f, "BtnSil")->isEnabled());
    QVERIFY(!bul<QTabWidget>(f, "grbYeniIslemler")->isVisible());

    // Typing is enough to put the list into Edit; no button has to be pressed first.
    yaz(*bul<QPlainTextEdit>(f, "EdtFirmaSql"), QStringLiteral("SELECT 42"));
    QCOMPARE(gruplar.state(), MemTable::State::Edit);
    QVERIFY(!bul<QPushButton>(f, "BtnYeni")->isEnabled());
    QVERIFY(bul<QPushButton>(f, "BtnKaydet")->isEnabled());
    QVERIFY(bul<QPushButton>(f, "BtnVazgec")->isEnabled());
    QVERIFY(!bul<QPushButton>(f, "BtnSil")->isEnabled());
    QVERIFY(bul<QTabWidget>(f, "grbYeniIslemler")->isVisible());
    QCOMPARE(bul<QTabWidget>(f, "grbYeniIslemler")->currentWidget(),
             bul<QWidget>(f, "TsDuzenleme"));
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("duzenleme-duzenleniyor"));

    tikla(kaydet ? bul<QPushButton>(f, "BtnKaydet") : bul<QPushButton>(f, "BtnVazgec"));
    QCOMPARE(gruplar.state(), MemTable::State::Browse);
    QCOMPARE(gruplar.recordCount(), 3);
    QCOMPARE(gruplar.currentRow(), 2);
    QCOMPARE(gruplar.value(QStringLiteral("FIRMASQL")), sonra);
    QCOMPARE(bul<QPlainTextEdit>(f, "EdtFirmaSql")->toPlainText(), sonra);
    // Saving an edit leaves the firm of the group as it was.
    QCOMPARE(gruplar.value(QStringLiteral("FIRMA_ID")), QStringLiteral("12"));
    QVERIFY(bul<QPushButton>(f, "BtnYeni")->isEnabled());
    QVERIFY(!bul<QPushButton>(f, "BtnKaydet")->isEnabled());
    QVERIFY(!bul<QPushButton>(f, "BtnVazgec")->isEnabled());
    QVERIFY(!bul<QPushButton>(f, "BtnSil")->isEnabled());
    QVERIFY(!bul<QTabWidget>(f, "grbYeniIslemler")->isVisible());
    // Nothing is sent anywhere: the central catalogue keeps its text.
    QVERIFY(m_ortam->cagrilar.isEmpty());
    QCOMPARE(m_ortam->merkez().select(
                 QStringLiteral("SELECT FIRMASQL FROM AKTARIM_GRUPLARI WHERE ID = %1")
                     .arg(m_gruplar.at(2))),
             QStringList{QStringLiteral("SELECT * FROM %frm.ASILAR")});
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
}

void TestSqlDuzenleme::yeniVazgec() {
    TFrmAktarimIslemleri &f = yukluPencere();
    panelAc(f);
    MemTable &gruplar = f.Durum().mdSqlList;
    tikla(bul<QPushButton>(f, "BtnYeni"));
    // "Yeni" also looks up an order number, so the window is given time to finish before its state
    // is read.
    CalismaAlaniOrtami::bekle(f);
    QCOMPARE(gruplar.state(), MemTable::State::Insert);
    QVERIFY(!bul<QPushButton>(f, "BtnYeni")->isEnabled());
    QVERIFY(bul<QTabWidget>(f, "grbYeniIslemler")->isVisible());
    // The new row shows empty in the memos.
    QCOMPARE(bul<QPlainTextEdit>(f, "EdtFirmaSql")->toPlainText(), QString());
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("duzenleme-yeni"));

    // A second "Yeni" while the list is being edited does nothing.
    eylemiCalistir(bul<QAction>(f, "ActYeniSql"));
    // The action is triggered directly because its button is off and a click would not reach it.
    // No look-up was started, and the row being entered is still the only new one, as the count
    // after "Vazgeç" confirms.
    QVERIFY(!f.calisiyor());

    tikla(bul<QPushButton>(f, "BtnVazgec"));
    QCOMPARE(gruplar.state(), MemTable::State::Browse);
    // The appended row is gone from the table and from the grid's model, and the current row is
    // again the one from which "Yeni" was pressed.
    QCOMPARE(gruplar.recordCount(), 3);
    QCOMPARE(bul<QTableView>(f, "grdFirmaSql")->model()->rowCount(), 3);
    QCOMPARE(gruplar.currentRow(), 2);
    QCOMPARE(bul<QPlainTextEdit>(f, "EdtFirmaSql")->toPlainText(),
             QStringLiteral("SELECT * FROM %frm.ASILAR"));
    QVERIFY(bul<QPushButton>(f, "BtnYeni")->isEnabled());
    QVERIFY(!bul<QTabWidget>(f, "grbYeniIslemler")->isVisible());
    QVERIFY(m_ortam->cagrilar.isEmpty());
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
}

// Takes two new groups through entry and saving, then reloads. The rows exist in the window's
// table alone: the central catalogue keeps its three groups throughout, and the reload brings the
// list back to these.
void TestSqlDuzenleme::yeniKaydet() {
    TFrmAktarimIslemleri &f = yukluPencere();
    panelAc(f);
    MemTable &gruplar = f.Durum().mdSqlList;
    tikla(bul<QPushButton>(f, "BtnYeni"));
    CalismaAlaniOrtami::bekle(f);
    // Not connected: the loaded list's largest order number, not the next one.
    QCOMPARE(bul<QLineEdit>(f, "edtAktarimSira")->text(), QStringLiteral("3"));
    bul<QTabWidget>(f, "grbYeniIslemler")->setCurrentIndex(0);
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("duzenleme-yeni-sql-tanimi"));
    yaz(*bul<QPlainTextEdit>(f, "EdtFirmaSql"), QStringLiteral("SELECT 42"));
    yaz(*bul<QPlainTextEdit>(f, "EdtTembrixSql"), QStringLiteral("SELECT 43"));
    yaz(*bul<QPlainTextEdit>(f, "dbIsertSql"), QStringLiteral("INSERT INTO %nrvl.HASTA %s"));
    // What is typed in the new group's boxes is what the row keeps.
    bul<QLineEdit>(f, "cxDBTextEdit2")->setText(QStringLiteral("Yeni Grup"));
    bul<QPlainTextEdit>(f, "cxDBMemo2")->setPlainText(QStringLiteral("Yeni grubun açıklaması"));
    // Differs from the suggested 3, so the saved value shows that the box was read and not the
    // suggestion.
    bul<QLineEdit>(f, "edtAktarimSira")->setText(QStringLiteral("4"));
    tikla(bul<QPushButton>(f, "BtnKaydet"));

    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    QCOMPARE(gruplar.state(), MemTable::State::Browse);
    QCOMPARE(gruplar.recordCount(), 4);
    QCOMPARE(bul<QTableView>(f, "grdFirmaSql")->model()->rowCount(), 4);
    QCOMPARE(gruplar.currentRow(), 3);
    QCOMPARE(sutun(gruplar, QStringLiteral("FIRMASQL")).last(), QStringLiteral("SELECT 42"));
    QCOMPARE(sutun(gruplar, QStringLiteral("NORVALESQL")).last(), QStringLiteral("SELECT 43"));
    // Nobody typed the firm; saving fills in the one from the settings.
    QCOMPARE(sutun(gruplar, QStringLiteral("FIRMA_ID")).last(), QStringLiteral("12"));
    QCOMPARE(sutun(gruplar, QStringLiteral("GRUP_ADI")).last(), QStringLiteral("Yeni Grup"));
    QCOMPARE(sutun(gruplar, QStringLiteral("GRUP_ACIKLAMA")).last(),
             QStringLiteral("Yeni grubun açıklaması"));
    QCOMPARE(sutun(gruplar, QStringLiteral("AKTARIM_SIRA")).last(), QStringLiteral("4"));
    // An id of its own, which no group of the central database has: a run reads it as a number.
    QCOMPARE(sutun(gruplar, QStringLiteral("ID")).last(), QStringLiteral("-1"));
    QCOMPARE(bul<QTableView>(f, "grdFirmaSql")->model()->index(3, 2).data().toString(),
             QStringLiteral("Yeni Grup"));
    QVERIFY(m_ortam->cagrilar.isEmpty());
    QCOMPARE(m_ortam->merkez().select(QStringLiteral("SELECT count(*) FROM AKTARIM_GRUPLARI")),
             QStringList{QStringLiteral("3")});

    // The next new group starts from empty boxes and takes another id.
    tikla(bul<QPushButton>(f, "BtnYeni"));
    CalismaAlaniOrtami::bekle(f);
    QCOMPARE(bul<QLineEdit>(f, "cxDBTextEdit2")->text(), QString());
    bul<QLineEdit>(f, "cxDBTextEdit2")->setText(QStringLiteral("İkinci"));
    // A name and an insert text are what the save insists on, as yeniGrupEksikse shows; this group
    // is accepted although its FIRMASQL stays empty.
    yaz(*bul<QPlainTextEdit>(f, "dbIsertSql"), QStringLiteral("INSERT INTO %nrvl.HASTA %s"));
    tikla(bul<QPushButton>(f, "BtnKaydet"));
    // The ids of unsaved groups count downwards: -1 for the first, -2 for the second, so two of
    // them in one list remain distinct.
    QCOMPARE(sutun(gruplar, QStringLiteral("ID")).last(), QStringLiteral("-2"));

    // It lives until the list is loaded again.
    tikla(bul<QPushButton>(f, "btnDegisikligiCek"));
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{YenidenYukleSorusu});
    // Five rows, three loaded and two entered, shrink to three again; the entered groups are not
    // merged into the reloaded list.
    QCOMPARE(gruplar.recordCount(), 3);
    QCOMPARE(sutun(gruplar, QStringLiteral("FIRMASQL")).contains(QStringLiteral("SELECT 42")),
             false);
}

// Each row spoils one box and leaves the others valid, so the expected message can come from that
// box alone. The messages are built with the functions of SqlDuzenleme, which keeps the test free
// of a second copy of their wording.
void TestSqlDuzenleme::yeniGrupEksikse_data() {
    QTest::addColumn<QString>("grupAdi");
    QTest::addColumn<QString>("insertSql");
    QTest::addColumn<QString>("sira");
    QTest::addColumn<QString>("mesaj");
    const QString insert = QStringLiteral("INSERT INTO %nrvl.HASTA %s");
    QTest::newRow("Grup Adı yok") << "" << insert << "3"
                                  << SqlDuzenleme::EksikAlanMetni("Grup Adı");
    // A name of blanks counts as missing and gets the same message as an empty one.
    QTest::newRow("yalnız boşluk")
        << "   " << insert << "3" << SqlDuzenleme::EksikAlanMetni("Grup Adı");
    QTest::newRow("Insert Sql yok") << "Yeni"
                                    << ""
                                    << "3" << SqlDuzenleme::EksikAlanMetni("Insert Sql");
    QTest::newRow("Aktarım Sıra sayı değil")
        << "Yeni" << insert << "dört" << SqlDuzenleme::TamSayiOlmaliMetni("Aktarım Sıra");
}

void TestSqlDuzenleme::yeniGrupEksikse() {
    QFETCH(QString, grupAdi);
    QFETCH(QString, insertSql);
    QFETCH(QString, sira);
    QFETCH(QString, mesaj);
    TFrmAktarimIslemleri &f = yukluPencere();
    panelAc(f);
    MemTable &gruplar = f.Durum().mdSqlList;
    tikla(bul<QPushButton>(f, "BtnYeni"));
    CalismaAlaniOrtami::bekle(f);
    bul<QLineEdit>(f, "cxDBTextEdit2")->setText(grupAdi);
    bul<QLineEdit>(f, "edtAktarimSira")->setText(sira);
    // For the empty case the memo is simply left alone, as the memos of a new row start out empty.
    if (!insertSql.isEmpty())
        yaz(*bul<QPlainTextEdit>(f, "dbIsertSql"), insertSql);
    tikla(bul<QPushButton>(f, "BtnKaydet"));

    // Exactly one message appears for one attempt, and it is of the kind Message: a refused entry
    // is not reported as a general error.
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{mesaj});
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::Message);
    // Refused: still a new row, to be completed or cancelled.
    QCOMPARE(gruplar.state(), MemTable::State::Insert);
    QVERIFY(bul<QPushButton>(f, "BtnKaydet")->isEnabled());
    tikla(bul<QPushButton>(f, "BtnVazgec"));
    // After a refusal "Vazgeç" still removes the row, so the operator is not held in an entry that
    // cannot be saved.
    QCOMPARE(gruplar.recordCount(), 3);
}

// A new group saved in the window runs like any other: it is no longer refused for want of an id.
void TestSqlDuzenleme::yeniGrupAktarilir() {
    TFrmAktarimIslemleri &f = bagliPencere();
    panelAc(f);
    tikla(bul<QPushButton>(f, "BtnYeni"));
    CalismaAlaniOrtami::bekle(f);
    // Whatever connecting, opening and "Yeni" may have shown is dropped here, so that the check
    // after "Kaydet" and the list after the run hold only their own dialogs.
    m_ortam->diyaloglar().reset();
    bul<QLineEdit>(f, "cxDBTextEdit2")->setText(QStringLiteral("Yeni Hastalar"));
    // The condition picks a single patient, which makes the result of this group distinguishable
    // from that of the sample group reading the same table without a condition.
    yaz(*bul<QPlainTextEdit>(f, "EdtFirmaSql"),
        QStringLiteral("SELECT ID, ADI FROM %frm.HASTALAR WHERE ID = 3"));
    yaz(*bul<QPlainTextEdit>(f, "dbIsertSql"),
        QStringLiteral("INSERT INTO %nrvl.HASTA (ID, ADI) %s"));
    tikla(bul<QPushButton>(f, "BtnKaydet"));
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    tikla(bul<QPushButton>(f, "btnAktar"));
    CalismaAlaniOrtami::bekle(f);
    // A group the catalogue does not hold runs once the operator confirms it.
    QCOMPARE(
        m_ortam->diyaloglar().texts(),
        (QStringList{KatalogdanFarkliMetni + QStringLiteral("Yeni Hastalar\nDevam edilsin mi?"),
                     QStringLiteral("Aktarım İşlemi Tamamlandı.")}));
    // One row and no other: the run took the new group's query and did not also copy the remaining
    // patients.
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT ID, ADI FROM HASTA")),
             QStringList{QStringLiteral("3|Zeynep")});
}

void TestSqlDuzenleme::duzenlenmezkenKaydetVazgec_data() {
    QTest::addColumn<bool>("kaydet");
    QTest::newRow("Kaydet") << true;
    QTest::newRow("Vazgeç") << false;
}

void TestSqlDuzenleme::duzenlenmezkenKaydetVazgec() {
    QFETCH(bool, kaydet);
    TFrmAktarimIslemleri &f = yukluPencere();
    panelAc(f);
    MemTable &gruplar = f.Durum().mdSqlList;
    // The buttons are off: pressing one does nothing.
    QPushButton *dugme = bul<QPushButton>(f, kaydet ? "BtnKaydet" : "BtnVazgec");
    QVERIFY(dugme->isVisible());
    QVERIFY(!dugme->isEnabled());
    // "Kaydet" is tried through its action, which goes past the disabled button and tests the
    // action's own guard; "Vazgeç" is tried by a click on the disabled button.
    if (kaydet)
        eylemiCalistir(bul<QAction>(f, "ActSqlKaydet"));
    else
        tikla(dugme);
    QCOMPARE(gruplar.state(), MemTable::State::Browse);
    QCOMPARE(gruplar.recordCount(), 3);
    QCOMPARE(gruplar.currentRow(), 2);
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    QVERIFY(m_ortam->cagrilar.isEmpty());
}

// The window is opened without the reload, so mdSqlList is still closed. Saving then passes
// silently, whereas "Yeni" must append to the list and reports the closed dataset.
void TestSqlDuzenleme::listeYuklenmedenYeni() {
    m_frm = m_ortam->pencereAc(operatorId());
    TFrmAktarimIslemleri &f = *m_frm;
    panelAc(f);
    m_ortam->diyaloglar().reset();
    eylemiCalistir(bul<QAction>(f, "ActSqlKaydet"));
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    tikla(bul<QPushButton>(f, "BtnYeni"));
    // The error comes before a look-up for the order number starts, so there is no work to wait
    // for.
    QVERIFY(!f.calisiyor());
    QCOMPARE(m_ortam->diyaloglar().texts(),
             QStringList{QStringLiteral("mdSqlList: Cannot perform this operation on a closed "
                                        "dataset")});
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::GeneralError);
    // The failed attempt does not open the list as a side effect.
    QVERIFY(!f.Durum().mdSqlList.isActive());
}

// Tells apart the two sources of the suggested number: the folder server's catalogue when
// connected and reachable, otherwise the loaded list, whose largest number is 3.
void TestSqlDuzenleme::aktarimSirasi_data() {
    QTest::addColumn<QStringList>("merkez"); // the folder's AKTARIM.db; none when empty
    QTest::addColumn<bool>("bagli");
    QTest::addColumn<QString>("sira");
    // Firm 12 has the numbers 4 and 12, so 12 is shown: the largest and not the next one. The 40
    // belongs to firm 3 and must not count.
    QTest::newRow("hedef merkez kataloğa ulaşıyor") << KlasorMerkezi << true << "12";
    // A catalogue that answers but holds no group of the firm gives 0; the loaded list stands in
    // only when the catalogue cannot be asked.
    QTest::newRow("firmanın grubu yok")
        << QStringList{KlasorMerkezi.at(0),
                       QStringLiteral("INSERT INTO AKTARIM_GRUPLARI VALUES (3, 40)")}
        << true << "0";
    // The loaded list's largest number stands in.
    QTest::newRow("hedef merkez kataloğa ulaşamıyor") << QStringList{} << true << "3";
    // The file is present in the folder, yet without a connection it is not consulted.
    QTest::newRow("bağlanılmadı") << KlasorMerkezi << false << "3";
}

void TestSqlDuzenleme::aktarimSirasi() {
    QFETCH(QStringList, merkez);
    QFETCH(bool, bagli);
    QFETCH(QString, sira);
    // An empty list creates no file at all, which is how the unreachable catalogue is staged. The
    // file is written before the window connects to the folder server.
    if (!merkez.isEmpty())
        sqliteCalistir(QDir(m_ortam->klasor()).filePath(QStringLiteral("AKTARIM.db")), merkez);
    TFrmAktarimIslemleri &f = bagli ? bagliPencere() : yukluPencere();
    panelAc(f);
    tikla(bul<QPushButton>(f, "BtnYeni"));
    CalismaAlaniOrtami::bekle(f);
    QCOMPARE(bul<QLineEdit>(f, "edtAktarimSira")->text(), sira);
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    // The number does not reach the new row.
    QCOMPARE(f.Durum().mdSqlList.value(QStringLiteral("AKTARIM_SIRA")), QString());
    QCOMPARE(f.Durum().mdSqlList.state(), MemTable::State::Insert);
}

// The column holds the text "on iki", which cannot be turned into a number. Unlike a missing
// catalogue, this is reported and the loaded list does not stand in: the box stays empty instead
// of showing 3.
void TestSqlDuzenleme::aktarimSirasiHatasi() {
    sqliteCalistir(
        QDir(m_ortam->klasor()).filePath(QStringLiteral("AKTARIM.db")),
        {QStringLiteral("CREATE TABLE AKTARIM_GRUPLARI (FIRMA_ID INTEGER, AKTARIM_SIRA TEXT)"),
         QStringLiteral("INSERT INTO AKTARIM_GRUPLARI VALUES (12, 'on iki')")});
    TFrmAktarimIslemleri &f = bagliPencere();
    panelAc(f);
    tikla(bul<QPushButton>(f, "BtnYeni"));
    CalismaAlaniOrtami::bekle(f);
    QCOMPARE(m_ortam->diyaloglar().texts(),
             QStringList{QStringLiteral("'on iki' is not a valid integer value")});
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::GeneralError);
    QCOMPARE(bul<QLineEdit>(f, "edtAktarimSira")->text(), QString());
    // The new row stays until it is saved or cancelled.
    QCOMPARE(f.Durum().mdSqlList.state(), MemTable::State::Insert);
    QVERIFY(bul<QPushButton>(f, "BtnKaydet")->isEnabled());
    tikla(bul<QPushButton>(f, "BtnVazgec"));
    // The row left over from the failed look-up can be cancelled normally, which brings the list
    // back to its three groups.
    QCOMPARE(f.Durum().mdSqlList.recordCount(), 3);
}

void TestSqlDuzenleme::silDegistirmez() {
    TFrmAktarimIslemleri &f = yukluPencere();
    panelAc(f);
    // Off, whatever the rights grant, and linked to no action: pressing it changes nothing.
    QVERIFY(bul<QPushButton>(f, "BtnSil")->isVisible());
    // The operator was given ActSqlSil in operatorId, so the button is not off for want of the
    // right.
    QVERIFY(!bul<QPushButton>(f, "BtnSil")->isEnabled());
    QCOMPARE(bul<QPushButton>(f, "BtnSil")->text(), QStringLiteral("Sil"));
    tikla(bul<QPushButton>(f, "BtnSil"));
    const MemTable &gruplar = f.Durum().mdSqlList;
    QCOMPARE(gruplar.recordCount(), 3);
    QCOMPARE(gruplar.currentRow(), 2);
    QCOMPARE(gruplar.state(), MemTable::State::Browse);
    QCOMPARE(sutun(gruplar, QStringLiteral("GRUP_ADI")),
             (QStringList{"Hastalar", "Muayeneler", "Aşılar"}));
    QVERIFY(m_ortam->cagrilar.isEmpty());
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    QCOMPARE(m_ortam->merkez().select(QStringLiteral("SELECT count(*) FROM AKTARIM_GRUPLARI")),
             QStringList{QStringLiteral("3")});
}

// What a run takes from the list while a group is edited or appended.
void TestSqlDuzenleme::calismaGoruntusu_data() {
    QTest::addColumn<QString>("islem"); // "duzenle", "yeni bos", "yeni dolu"
    // Each entry is the group's ID, a colon and its FIRMASQL, in the order in which the run would
    // see the groups.
    QTest::addColumn<QStringList>("beklenen");
    // The text not yet saved is already what the run sees for the row being edited.
    QTest::newRow("düzenlenen satır")
        << "duzenle" << QStringList{"1:SELECT 1", "2:SELECT yeni", "3:SELECT 3"};
    // An untouched new row is not run; the current row keeps its own values.
    QTest::newRow("boş yeni satır")
        << "yeni bos" << QStringList{"1:SELECT 1", "2:SELECT 2", "3:SELECT 3"};
    // The new row has no ID until it is saved, hence the entry that begins with the colon.
    QTest::newRow("doldurulmuş yeni satır")
        << "yeni dolu" << QStringList{"1:SELECT 1", "2:SELECT 2", "3:SELECT 3", ":SELECT yeni"};
}

// Works on the window's state object alone, without opening a window, so the rules of the snapshot
// are checked apart from the controls that normally fill the table.
void TestSqlDuzenleme::calismaGoruntusu() {
    QFETCH(QString, islem);
    QFETCH(QStringList, beklenen);
    CalismaAlaniDurumu durum;
    MemTable &t = durum.mdSqlList;
    t.open();
    for (int i = 1; i <= 3; ++i) {
        t.append();
        t.setValue(QStringLiteral("ID"), QString::number(i));
        t.setValue(QStringLiteral("FIRMASQL"), QStringLiteral("SELECT %1").arg(i));
        t.post();
    }
    // Row 1 is the group with ID 2. A row in the middle shows that the snapshot replaces the right
    // one and keeps the order of its neighbours.
    t.moveTo(1);
    if (islem == QLatin1String("duzenle")) {
        t.edit();
        t.setValue(QStringLiteral("FIRMASQL"), QStringLiteral("SELECT yeni"));
    } else {
        // Neither branch posts: the snapshot has to be taken while the table is still in Edit or
        // Insert.
        t.append();
        if (islem == QLatin1String("yeni dolu"))
            t.setValue(QStringLiteral("FIRMASQL"), QStringLiteral("SELECT yeni"));
    }
    QStringList gorulen;
    for (const GrupGoruntusu &g : durum.grupGoruntuleri())
        gorulen << g.ID + QLatin1Char(':') + g.FIRMASQL;
    QCOMPARE(gorulen, beklenen);
}

// A saved edit is what the next run uses, until the list is loaded again.
void TestSqlDuzenleme::kaydedilenDegisiklikAktarimdaKullanilir() {
    TFrmAktarimIslemleri &f = bagliPencere();
    panelAc(f);
    // The last group is current after a load, so the first one, which reads the patients, has to
    // be selected before its text is replaced.
    f.Durum().mdSqlList.moveTo(0);
    yaz(*bul<QPlainTextEdit>(f, "EdtFirmaSql"),
        QStringLiteral("SELECT ID, ADI FROM %frm.HASTALAR WHERE ID = 2"));
    tikla(bul<QPushButton>(f, "BtnKaydet"));
    tikla(bul<QPushButton>(f, "btnAktar"));
    CalismaAlaniOrtami::bekle(f);
    // The edited condition ID = 2 leaves one patient; with the text of the catalogue the other
    // patients would have been copied as well.
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT ID, ADI FROM HASTA")),
             QStringList{QStringLiteral("2|Ayşe")});

    tikla(bul<QPushButton>(f, "btnDegisikligiCek"));
    // The reload makes the last group current again, so the first has to be chosen once more to
    // see its restored text.
    f.Durum().mdSqlList.moveTo(0);
    QCOMPARE(bul<QPlainTextEdit>(f, "EdtFirmaSql")->toPlainText(),
             QStringLiteral("SELECT ID, ADI FROM %frm.HASTALAR"));
}

// The validation query and the groups a group reads from, on the insert page beside its other
// texts: they show the current group's stored values, typing into them edits the row, a saved
// edit is what a run's snapshot takes; at 1024x768 both stay in sight and usable.
void TestSqlDuzenleme::dogrulamaVeBagimlilikAlanlari() {
    // Written to the central database before the window is opened, as the reload in yukluPencere
    // is what brings the values into the list. The third group gets neither value and stands for
    // the empty case.
    m_ortam->merkezdeCalistir(
        QStringLiteral("UPDATE AKTARIM_GRUPLARI SET DOGRULAMASQL = ?, BAGIMLILIK = ? WHERE ID = ?"),
        {QStringLiteral("SELECT * FROM %frm.HASTALAR"), QStringLiteral("-"), m_gruplar.at(0)});
    m_ortam->merkezdeCalistir(QStringLiteral("UPDATE AKTARIM_GRUPLARI SET BAGIMLILIK = ? WHERE "
                                             "ID = ?"),
                              {QStringLiteral("1"), m_gruplar.at(1)});
    TFrmAktarimIslemleri &f = yukluPencere();
    f.resize(1024, 768);
    panelAc(f);
    sekmeyeTikla(*bul<QTabWidget>(f, "PcDuzenleme"), 1);
    auto *dogrulama = bul<QPlainTextEdit>(f, "MemDogrulamaSql");
    auto *bagimlilik = bul<QPlainTextEdit>(f, "EdtBagimlilik");
    // Polls until both memos are shown, since the layout may need a few turns of the event loop
    // after the resize and the page change.
    QTRY_VERIFY(dogrulama->isVisible() && bagimlilik->isVisible());

    MemTable &t = f.Durum().mdSqlList;
    // Moving the current row alone must refresh both memos; the third group then has to clear what
    // the first one left in them.
    t.moveTo(0);
    QCOMPARE(dogrulama->toPlainText(), QStringLiteral("SELECT * FROM %frm.HASTALAR"));
    QCOMPARE(bagimlilik->toPlainText(), QStringLiteral("-"));
    t.moveTo(2);
    QCOMPARE(dogrulama->toPlainText(), QString());
    QCOMPARE(bagimlilik->toPlainText(), QString());

    // Every memo of the page in the window, one over the other, each with room for its text.
    const QRect pencere = f.rect();
    // Bottom edge of the control checked last; -1 lets the first one pass. The names are listed
    // from top to bottom, and each must begin no higher than the one before it ends: a control
    // with top 100 and height 50 has bottom 149 in QRect, so a neighbour directly below starts at
    // 150.
    int alt = -1;
    for (const char *ad :
         {"dbIsertSql", "MemTruncate", "MemDogrulamaSql", "EdtBagimlilik", "grdUpdateList"}) {
        auto *w = bul<QWidget>(f, ad);
        // The controls lie in nested parents, so their corners are converted to window coordinates
        // before they are compared with the window's rectangle and with each other.
        const QRect r(w->mapTo(&f, QPoint(0, 0)), w->size());
        QVERIFY2(pencere.contains(r), ad);
        QVERIFY2(r.top() >= alt, ad);
        alt = r.bottom();
        QVERIFY2(r.height() >= bagimlilik->fontMetrics().lineSpacing() + 4, ad);
        QVERIFY2(r.width() > 200, ad);
    }
    // The validation query gets at least three lines, more than the minimum of one line asked of
    // the others.
    QVERIFY(dogrulama->height() >= 3 * dogrulama->fontMetrics().lineSpacing());
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("dogrulama-bagimlilik"));

    t.moveTo(1);
    QCOMPARE(bagimlilik->toPlainText(), QStringLiteral("1"));
    yaz(*bagimlilik, QStringLiteral("1,3"));
    QCOMPARE(t.state(), MemTable::State::Edit);
    QVERIFY(bul<QPushButton>(f, "BtnKaydet")->isEnabled());
    // The row is already in Edit from the first memo; the second change joins it, and one "Kaydet"
    // posts both.
    yaz(*dogrulama, QStringLiteral("SELECT ID FROM %frm.MUAYENELER"));
    tikla(bul<QPushButton>(f, "BtnKaydet"));
    QCOMPARE(t.state(), MemTable::State::Browse);
    const GrupGoruntusu g = f.Durum().grupGoruntuleri().at(1);
    QCOMPARE(g.BAGIMLILIK, QStringLiteral("1,3"));
    QCOMPARE(g.DOGRULAMASQL, QStringLiteral("SELECT ID FROM %frm.MUAYENELER"));
    // A field that was not touched keeps its value through the edit, and the first group further
    // down keeps its own query.
    QCOMPARE(g.AKTARIM_SIRA, QStringLiteral("2"));
    QCOMPARE(f.Durum().grupGoruntuleri().at(0).DOGRULAMASQL,
             QStringLiteral("SELECT * FROM %frm.HASTALAR"));
}

void TestSqlDuzenleme::sonucIzgarasiDuzenleme() {
    TFrmAktarimIslemleri &f = bagliPencere();
    QVERIFY(bul<QCheckBox>(f, "chcListeDuzenlemeAktif")->isVisible());
    QVERIFY(!bul<QCheckBox>(f, "chcListeDuzenlemeAktif")->isChecked());
    QCOMPARE(bul<QTableView>(f, "grdCalisanSql")->editTriggers(),
             QAbstractItemView::NoEditTriggers);
    // Qt reacts to clicks on the indicator and its caption, not on the empty rest of a wide check
    // box, so the click goes near the left edge, at half the height.
    const QPoint kutu(8, bul<QCheckBox>(f, "chcListeDuzenlemeAktif")->height() / 2);
    tikla(bul<QCheckBox>(f, "chcListeDuzenlemeAktif"), kutu);
    QVERIFY(bul<QCheckBox>(f, "chcListeDuzenlemeAktif")->isChecked());
    // Tested bit by bit, as the switch may allow further triggers besides these two; when it is
    // off, the comparison is exact and no trigger may remain.
    QVERIFY(bul<QTableView>(f, "grdCalisanSql")->editTriggers() & QAbstractItemView::DoubleClicked);
    QVERIFY(bul<QTableView>(f, "grdCalisanSql")->editTriggers() & QAbstractItemView::AnyKeyPressed);
    tikla(bul<QCheckBox>(f, "chcListeDuzenlemeAktif"), kutu);
    QCOMPARE(bul<QTableView>(f, "grdCalisanSql")->editTriggers(),
             QAbstractItemView::NoEditTriggers);
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
}

void TestSqlDuzenleme::hekimListesiBellekteDuzenlenir() {
    const qint64 op = operatorId();
    m_ortam->merkezdeCalistir(
        QStringLiteral("INSERT INTO HEKIM_LISTESI (ADI, SOYADI, TCKIMLIKNO, HEKIMKODU, "
                       "AKTARIM_TARIHI, FIRMA_ID, KULLANICIID, ACIKLAMA) VALUES ('Hakan', "
                       "'Öztürk', '23456789012', 'AH1', '2024-03-12 17:20:41', 12, ?, 'Eski')"),
        {op});
    TFrmAktarimIslemleri &f = yukluPencere();
    panelAc(f);
    sekmeyeTikla(*bul<QTabWidget>(f, "PcDuzenleme"), SqlDuzenleme::SayfaHekimListesi);
    QTableView &izgara = *bul<QTableView>(f, "grdDoktorListesi");
    QAbstractItemModel *model = izgara.model();
    QStringList basliklar;
    // Hidden columns are skipped, so positions in this list differ from model columns. "Açıklama"
    // is the seventh visible title, index 6 here, but column 7 of the model, because one column
    // before it is hidden; the checks below use model columns.
    for (int i = 0; i < model->columnCount(); ++i)
        if (!izgara.isColumnHidden(i))
            basliklar << model->headerData(i, Qt::Horizontal).toString();
    QCOMPARE(basliklar, (QStringList{"Adı", "Soyadı", "Tc Kimlik No", "Hekim Kodu",
                                     "Aktarım Tarihi", "Firma Bilgisi", "Açıklama", "Telefon No",
                                     "Aktarımı Yapan", "İstekler"}));
    QVERIFY(!izgara.verticalHeader()->isVisible());
    QCOMPARE(model->rowCount(), 1);
    // The row stores firm 12 and the operator's id; the grid shows the names that belong to them.
    QCOMPARE(model->index(0, 6).data().toString(), QStringLiteral("Örnek Yazılım"));
    QCOMPARE(model->index(0, 9).data().toString(), QStringLiteral("Deneme op"));

    m_ortam->cagrilar.clear();
    const QModelIndex aciklama = model->index(0, 7);
    QVERIFY(model->flags(aciklama) & Qt::ItemIsEditable);
    izgara.setCurrentIndex(aciklama);
    // A key opens the cell's editor with that key in it.
    QTest::keyClick(&izgara, 'Y');
    // The editor is a child of the viewport that exists only while a cell is edited; finding it
    // proves that the key started the editing.
    auto *duzenleyici = izgara.viewport()->findChild<QLineEdit *>();
    QVERIFY(duzenleyici);
    // Completes the "Y" that opened the editor to "Yeni not"; the old text "Eski" has been
    // replaced and not extended.
    QTest::keyClicks(duzenleyici, QStringLiteral("eni not"));
    QTest::keyClick(duzenleyici, Qt::Key_Return);
    // The delegate commits once the key has been handled.
    QCoreApplication::processEvents();
    // Both the table in memory and the grid's model must show the text, so the edit is not merely
    // a matter of display.
    QCOMPARE(f.Durum().mdDoktorListesi.valueAt(0, 7), QStringLiteral("Yeni not"));
    QCOMPARE(model->index(0, 7).data().toString(), QStringLiteral("Yeni not"));
    // Nothing is saved.
    QVERIFY(m_ortam->cagrilar.isEmpty());
    QCOMPARE(m_ortam->merkez().select(QStringLiteral("SELECT ACIKLAMA FROM HEKIM_LISTESI")),
             QStringList{QStringLiteral("Eski")});
}

// Supplies main with the QApplication that the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestSqlDuzenleme)
#include "tst_sqlduzenleme.moc"
