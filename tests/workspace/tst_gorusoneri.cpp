// The feedback list of the editing panel: a new entry cancelled or saved, the save call's exact
// text and what the central database then holds, a refused save, "Sil", the buttons' states, the
// entry fields' limits and the rows' colours. Real windows over a real central database; only
// dialogs are scripted.
#include "Animasyon.h"
#include "AppError.h"
#include "CalismaAlaniDurumu.h"
#include "CalismaAlaniOrtami.h"
#include "CollapseSplitter.h"
#include "ImageComboBox.h"
#include "NesneBul.h"
#include "SqlDuzenleme.h"
#include "TFrmAktarimIslemleri.h"
#include "Tikla.h"

#include <QColor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {
using Kind = ScriptedDialogs::Kind;

// Ends without a space because the tests append the argument text directly: the expected call
// reads sp_GORUSONERIKAYDET'abc',... with the first quote touching the name. reddedilenKayit()
// also uses it as a prefix to single out the save among other calls.
const QString KayitOneki = QStringLiteral("EXEC AKTARIM.DBO.sp_GORUSONERIKAYDET");
const QString Sorgu = QStringLiteral("EXEC AKTARIM.dbo.sp_GORUSONERISORGULA");
// The same moment as the clock fixed in sayfaAc(), in the form the save call sends and the central
// database stores. Change the two together.
const QString Zaman = QStringLiteral("2024-05-17 14:03:09");
// Background expected for an entry with TAMAMLANDI 0; YesilAcik is the one for TAMAMLANDI 1.
const QColor Pembe(243, 197, 209);
const QColor YesilAcik(214, 239, 180);

// Goes through a mouse click on the tab, not setCurrentIndex(), so the page change takes the
// operator's path. `sayfa` is used as the tab's index.
void sekmeyeTikla(QTabWidget &pc, int sayfa) {
    QTabBar *bar = pc.tabBar();
    tikla(bar, bar->tabRect(sayfa).center());
}

// Types `metin` into `w` as the operator does; letters beyond ASCII go one key event each.
void yaz(QWidget *w, const QString &metin) {
    w->setFocus();
    // Nothing is cleared first: the characters go in at the widget's cursor, so typing into a
    // filled field alters its text instead of replacing it.
    for (const QChar c : metin) {
        // In "Yeni öneri" only the ö (U+00F6) takes the second branch: it has no key code there,
        // but the event carries the letter as its text, and that is what an edit field inserts.
        if (c.unicode() < 0x80)
            QTest::keyClicks(w, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Chooses item `sira` of the chooser with the keyboard (-1: none).
void tipSec(ImageComboBox &tip, int sira) {
    tip.setFocus();
    // Presses Down `sira` + 1 times, which lands on `sira` only from an empty choice: for 1 the
    // index goes -1, 0, 1, and for -1 no key is pressed. With an item already chosen the same
    // presses start from that item, so check the index where the exact item matters.
    for (int i = 0; i <= sira; ++i)
        QTest::keyClick(&tip, Qt::Key_Down);
}

// One field of every row in table order, so a single comparison checks the row count, the order
// and the values.
QStringList sutun(const MemTable &tablo, const QString &alan) {
    QStringList out;
    const int i = tablo.fieldIndex(alan);
    for (int satir = 0; satir < tablo.recordCount(); ++satir)
        out << tablo.valueAt(satir, i);
    return out;
}

// Every cell's background of one grid row; an invalid colour for none.
QList<QColor> satirRenkleri(const QTableView &izgara, int satir) {
    // Asks the model for its background role and looks at no painted pixels. The list has one
    // colour per column, so one differing cell is enough to fail a comparison with a uniform list.
    QList<QColor> out;
    const QAbstractItemModel *m = izgara.model();
    for (int sutun = 0; sutun < m->columnCount(); ++sutun) {
        const QVariant v = m->index(satir, sutun).data(Qt::BackgroundRole);
        out << (v.isValid() ? v.value<QColor>() : QColor());
    }
    return out;
}
} // namespace

// Each test, and each data row of a test, gets its own environment from init(). The usual course
// is girdilerEkle(), then sayfaAc(), then clicks and keys on the real widgets, and last a look at
// four places: the list's table, the recorded calls, the dialogs shown and the central database.
class TestGorusOneri : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void yeniVazgec();
    void kayitCagrisi_data();
    void kayitCagrisi();
    void kaydedilenYenidenYuklenir();
    void yuklemeKaydedilmeyeniAtar_data();
    void yuklemeKaydedilmeyeniAtar();
    void reddedilenKayit_data();
    void reddedilenKayit();
    void silDegistirmez();
    void dugmeDurumlari_data();
    void dugmeDurumlari();
    void girisSinirlari();
    void satirRenkleri();

private:
    // The workspace with the editing panel open on the feedback page, its list loaded.
    TFrmAktarimIslemleri &sayfaAc();
    // A pending entry ("Kalan süre") and a done one ("Renkler").
    void girdilerEkle();
    // Reads the central database itself, so it tells saved entries from rows that exist only in
    // the window's table.
    int merkezdekiGirdiSayisi() const;

    // Declared before m_frm, so that implicit destruction, which runs in reverse order, also takes
    // the window before its environment.
    std::unique_ptr<CalismaAlaniOrtami> m_ortam;
    std::unique_ptr<TFrmAktarimIslemleri> m_frm;
    // Filled by the hook that sayfaAc() installs: one title for each call made while a progress
    // window is open.
    QStringList m_basliklar;
};

void TestGorusOneri::init() {
    m_ortam = std::make_unique<CalismaAlaniOrtami>();
    m_ortam->ornekKatalog();
    m_ortam->ayarlariYaz(QStringLiteral("12"));
    // One test object serves all tests and data rows, so titles from the previous one would
    // otherwise still be here.
    m_basliklar.clear();
}

void TestGorusOneri::cleanup() {
    // The window goes first because it was opened by the environment and works on its database.
    m_frm.reset();
    m_ortam.reset();
}

void TestGorusOneri::girdilerEkle() {
    // Call this before sayfaAc(), which loads the list. The order matters to the tests: "Kalan
    // süre" is row 0, pending, of type 1; "Renkler" is row 1, done, of type 0, and being last it
    // is the row the cursor stands on after a load.
    m_ortam->merkezdeCalistir(
        QStringLiteral("INSERT INTO GORUS_ONERILERI (BILGI, ACIKLAMA, OLUSTURMA_TARIHI, "
                       "TAMAMLANDI, TIP) VALUES ('Kalan süre', 'Toplu aktarımda kalan süre', "
                       "'2024-04-02 09:30:00', 0, 1), ('Renkler', 'Hatalı satırlar belirgin "
                       "olsun', '2024-04-15 13:45:00', 1, 0)"));
}

int TestGorusOneri::merkezdekiGirdiSayisi() const {
    // select() gives each row as text. Without a row, value(0) is an empty string and the count
    // comes out as 0.
    return m_ortam->merkez()
        .select(QStringLiteral("SELECT count(*) FROM GORUS_ONERILERI"))
        .value(0)
        .toInt();
}

TFrmAktarimIslemleri &TestGorusOneri::sayfaAc() {
    const qint64 op = m_ortam->operatorEkle(
        QStringLiteral("op"),
        {QStringLiteral("ActSqlDuzenleme"), QStringLiteral("ActInsertSql"),
         QStringLiteral("ActDegiskenler"), QStringLiteral("ActTabloAciklamalari")});
    m_frm = m_ortam->pencereAc(op);
    tikla(bul<QPushButton>(*m_frm, "btnDegisikligiCek"));
    tikla(bul<CollapseSplitter>(*m_frm, "sptSorguDetay"));
    // The function returns a reference, so QVERIFY, which leaves with a bare return, cannot be
    // used here. Stopping the program keeps the tests from clicking in a closed panel.
    if (!bul<CollapseSplitter>(*m_frm, "sptSorguDetay")->isOpen())
        qFatal("the editing panel did not open");
    sekmeyeTikla(*bul<QTabWidget>(*m_frm, "PcDuzenleme"), SqlDuzenleme::SayfaGorusOneri);
    // A fixed clock makes the creation time in the save call predictable; the tests compare it
    // with Zaman down to the second.
    m_frm->Durum().saat = [] { return QDateTime(QDate(2024, 5, 17), QTime(14, 3, 9)); };
    // Dialogs and calls of the set-up, the first load of the list included, are dropped. From here
    // on the tests can demand an empty record, or exactly one call, for what they do themselves.
    m_ortam->diyaloglar().reset();
    m_ortam->cagrilar.clear();
    // The progress window's title at every call.
    m_ortam->yanit = [this](const QString &) -> std::optional<QString> {
        if (TFrmAnimationForm *w = FrmAnimationForm())
            m_basliklar << w->Baslik();
        return std::nullopt;
    };
    return *m_frm;
}

void TestGorusOneri::yeniVazgec() {
    girdilerEkle();
    TFrmAktarimIslemleri &f = sayfaAc();
    const MemTable &t = f.Durum().mdGorusOneri;
    QCOMPARE(bul<QTableView>(f, "grdGorusOneri")->model()->rowCount(), 2);
    // A load leaves the cursor on the last row, so the entry panel shows "Renkler" and not the
    // first entry.
    QCOMPARE(bul<QLineEdit>(f, "edtBilgi")->text(), QStringLiteral("Renkler"));

    tikla(bul<QPushButton>(f, "btnYeniOneri"));
    QCOMPARE(t.state(), MemTable::State::Insert);
    // The entry panel edits the new, empty row.
    QCOMPARE(bul<QLineEdit>(f, "edtBilgi")->text(), QString());
    QCOMPARE(bul<QPlainTextEdit>(f, "edtGorusOneriAciklama")->toPlainText(), QString());
    QCOMPARE(bul<ImageComboBox>(f, "ImgTip")->currentIndex(), -1);
    // Gives the new row some content, so that cancelling has something to throw away.
    yaz(bul<QLineEdit>(f, "edtBilgi"), QStringLiteral("Vazgeçilecek"));
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("gorus-oneri-yeni"));

    tikla(bul<QPushButton>(f, "btnOneriVazgec"));
    QCOMPARE(t.state(), MemTable::State::Browse);
    QCOMPARE(sutun(t, QStringLiteral("BILGI")), (QStringList{"Kalan süre", "Renkler"}));
    QCOMPARE(bul<QTableView>(f, "grdGorusOneri")->model()->rowCount(), 2);
    // The cursor is back on the row it stood on before "btnYeniOneri" was clicked.
    QCOMPARE(bul<QLineEdit>(f, "edtBilgi")->text(), QStringLiteral("Renkler"));
    // Cancelling is local to the window: no call is made and the operator is not asked.
    QVERIFY(m_ortam->cagrilar.isEmpty());
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
}

void TestGorusOneri::kayitCagrisi_data() {
    QTest::addColumn<QString>("bilgi");
    QTest::addColumn<QString>("aciklama");
    QTest::addColumn<int>("tip"); // item of "Tip", -1 none
    // The exact tail of the call after KayitOneki: text, description, time, then the values that
    // end up in OLUSTURAN_KULLANICI, TAMAMLANDI and TIP.
    QTest::addColumn<QString>("argumanlar");
    const QString zaman = QStringLiteral("'%1'").arg(Zaman);
    // An apostrophe inside a value must arrive doubled in the call, while the table and the
    // central database keep the single one: Hekim'in is sent as Hekim''in.
    QTest::newRow("apostrof ve istek")
        << "Hekim'in listesi"
        << "Telefon da görünsün" << 1
        << QStringLiteral("'Hekim''in listesi','Telefon da görünsün',%1,'1','0','1'").arg(zaman);
    // An empty text is still sent, as a pair of quotes, and does not stop the save.
    QTest::newRow("boş bilgi, görüş")
        << ""
        << "xyz" << 0 << QStringLiteral("'','xyz',%1,'1','0','0'").arg(zaman);
    // No choice is sent as '' and must stay distinct from item 0, which is sent as '0' in the row
    // above.
    QTest::newRow("tip seçilmedi")
        << "abc"
        << "Şu'nu düzeltin" << -1
        << QStringLiteral("'abc','Şu''nu düzeltin',%1,'1','0',''").arg(zaman);
    // The phrase is 32 characters long with its final space, so ten of them make 320 and the cut
    // at 300 falls inside a word. No trailing space is left that a trim could remove unnoticed.
    const QString uzun = QStringLiteral("Aktarım sonrası kontrol listesi ").repeated(10).left(300);
    // `zaman` already carries its quotes, so %2 stands bare while %1 is quoted here.
    QTest::newRow("300 karakterlik açıklama")
        << "Uzun" << uzun << 1 << QStringLiteral("'Uzun','%1',%2,'1','0','1'").arg(uzun, zaman);
}

void TestGorusOneri::kayitCagrisi() {
    QFETCH(QString, bilgi);
    QFETCH(QString, aciklama);
    QFETCH(int, tip);
    QFETCH(QString, argumanlar);
    girdilerEkle();
    TFrmAktarimIslemleri &f = sayfaAc();
    const MemTable &t = f.Durum().mdGorusOneri;
    tikla(bul<QPushButton>(f, "btnYeniOneri"));
    yaz(bul<QLineEdit>(f, "edtBilgi"), bilgi);
    // A long description arrives at once, as pasted.
    bul<QPlainTextEdit>(f, "edtGorusOneriAciklama")->setFocus();
    bul<QPlainTextEdit>(f, "edtGorusOneriAciklama")->insertPlainText(aciklama);
    tipSec(*bul<ImageComboBox>(f, "ImgTip"), tip);
    // Checks the keyboard steps before saving, so that a wrong type in the call cannot come from
    // the chooser having stopped elsewhere.
    QCOMPARE(bul<ImageComboBox>(f, "ImgTip")->currentIndex(), tip);
    tikla(bul<QPushButton>(f, "btnOneriKaydet"));

    // Compares the whole record, so a second save or a reload of the list after it would fail here
    // too.
    QCOMPARE(m_ortam->cagrilar, QStringList{KayitOneki + argumanlar});
    // One title for one call: the progress window was open while the save ran. The next check
    // makes sure it is closed again.
    QCOMPARE(m_basliklar, QStringList{SqlDuzenleme::GorusOneriBasligi});
    QCOMPARE(FrmAnimationForm(), nullptr);
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    // Posted and not reloaded: the row stays as typed, without number, time or done flag.
    QCOMPARE(t.state(), MemTable::State::Browse);
    QCOMPARE(t.recordCount(), 3);
    // Index 2 is the new row, after the two entries of girdilerEkle().
    QCOMPARE(t.valueAt(2, t.fieldIndex(QStringLiteral("BILGI"))), bilgi);
    QCOMPARE(t.valueAt(2, t.fieldIndex(QStringLiteral("ACIKLAMA"))), aciklama);
    QCOMPARE(t.valueAt(2, t.fieldIndex(QStringLiteral("ID"))), QString());
    QCOMPARE(bul<QPlainTextEdit>(f, "edtGorusOneriAciklama")->toPlainText(), aciklama);
    // The central database holds the whole entry.
    const QString tipDegeri = tip < 0 ? QString() : QString::number(tip);
    // The newest entry has the highest ID. Columns come joined by '|', so the row without a type
    // reads "abc|Şu'nu düzeltin|2024-05-17 14:03:09|1|0|"; coalesce lets NULL and an empty TIP
    // compare alike.
    QCOMPARE(m_ortam->merkez().select(QStringLiteral(
                 "SELECT BILGI, ACIKLAMA, OLUSTURMA_TARIHI, OLUSTURAN_KULLANICI, TAMAMLANDI, "
                 "coalesce(TIP, '') FROM GORUS_ONERILERI ORDER BY ID DESC LIMIT 1")),
             QStringList{(QStringList{bilgi, aciklama, Zaman, "1", "0", tipDegeri}.join('|'))});
}

// The saved entry comes back with its number and pending state when the page is selected again.
void TestGorusOneri::kaydedilenYenidenYuklenir() {
    girdilerEkle();
    TFrmAktarimIslemleri &f = sayfaAc();
    const MemTable &t = f.Durum().mdGorusOneri;
    tikla(bul<QPushButton>(f, "btnYeniOneri"));
    yaz(bul<QLineEdit>(f, "edtBilgi"), QStringLiteral("Yeni öneri"));
    yaz(bul<QPlainTextEdit>(f, "edtGorusOneriAciklama"), QStringLiteral("Listeyi yenile"));
    tipSec(*bul<ImageComboBox>(f, "ImgTip"), 0);
    tikla(bul<QPushButton>(f, "btnOneriKaydet"));
    // Counted before the page changes, so the entry is known to come from the save and not from
    // the reload.
    QCOMPARE(merkezdekiGirdiSayisi(), 3);

    // Clicking the tab already shown changes no page, so another page has to be selected in
    // between for the list to load again.
    sekmeyeTikla(*bul<QTabWidget>(f, "PcDuzenleme"), SqlDuzenleme::SayfaDuzenle);
    sekmeyeTikla(*bul<QTabWidget>(f, "PcDuzenleme"), SqlDuzenleme::SayfaGorusOneri);
    // Only the last call is compared, because the save stands before it in the record.
    QCOMPARE(m_ortam->cagrilar.constLast(), Sorgu);
    QCOMPARE(sutun(t, QStringLiteral("BILGI")),
             (QStringList{"Kalan süre", "Renkler", "Yeni öneri"}));
    // The number is given by the central database, so it is looked up there instead of being
    // assumed.
    const QString id = m_ortam->merkez()
                           .select(QStringLiteral("SELECT ID FROM GORUS_ONERILERI WHERE BILGI = "
                                                  "'Yeni öneri'"))
                           .value(0);
    QCOMPARE(bul<QTableView>(f, "grdGorusOneri")->model()->index(2, 0).data().toString(), id);
    QCOMPARE(t.valueAt(2, t.fieldIndex(QStringLiteral("OLUSTURMA_TARIHI"))), Zaman);
    // A loaded flag reads "False" in the window's table, although the central database was sent
    // '0'.
    QCOMPARE(t.valueAt(2, t.fieldIndex(QStringLiteral("TAMAMLANDI"))), QStringLiteral("False"));
    QCOMPARE(t.valueAt(2, t.fieldIndex(QStringLiteral("TIP"))), QStringLiteral("0"));
    // The cursor ends on the last row: the entry panel shows it.
    QCOMPARE(bul<QLineEdit>(f, "edtBilgi")->text(), QStringLiteral("Yeni öneri"));
    QCOMPARE(bul<ImageComboBox>(f, "ImgTip")->currentText(), QStringLiteral("Görüş / Öneri"));
}

// Selecting the page again loads the list afresh: a new or changed row not saved is gone.
void TestGorusOneri::yuklemeKaydedilmeyeniAtar_data() {
    QTest::addColumn<bool>("yeni");
    QTest::newRow("yeni satır") << true;
    QTest::newRow("değiştirilen satır") << false;
}

void TestGorusOneri::yuklemeKaydedilmeyeniAtar() {
    QFETCH(bool, yeni);
    girdilerEkle();
    TFrmAktarimIslemleri &f = sayfaAc();
    const MemTable &t = f.Durum().mdGorusOneri;
    // Without a new row the typing goes into the current row, "Renkler", and makes it a changed
    // one.
    if (yeni)
        tikla(bul<QPushButton>(f, "btnYeniOneri"));
    yaz(bul<QLineEdit>(f, "edtBilgi"), QStringLiteral("Kaydedilmedi"));
    // Proves that an unsaved change exists before the page is left; otherwise the test could pass
    // with nothing to discard.
    QVERIFY(bul<QPushButton>(f, "btnOneriKaydet")->isEnabled());
    sekmeyeTikla(*bul<QTabWidget>(f, "PcDuzenleme"), SqlDuzenleme::SayfaDuzenle);
    sekmeyeTikla(*bul<QTabWidget>(f, "PcDuzenleme"), SqlDuzenleme::SayfaGorusOneri);
    // The query is the only call: leaving the page did not save the row quietly.
    QCOMPARE(m_ortam->cagrilar, QStringList{Sorgu});
    QCOMPARE(t.state(), MemTable::State::Browse);
    QCOMPARE(sutun(t, QStringLiteral("BILGI")), (QStringList{"Kalan süre", "Renkler"}));
    QCOMPARE(bul<QLineEdit>(f, "edtBilgi")->text(), QStringLiteral("Renkler"));
    QVERIFY(bul<QPushButton>(f, "btnYeniOneri")->isEnabled());
    QVERIFY(!bul<QPushButton>(f, "btnOneriKaydet")->isEnabled());
    QCOMPARE(merkezdekiGirdiSayisi(), 2);
}

void TestGorusOneri::reddedilenKayit_data() {
    // "tetik" lets the real database refuse the insert, "yanit" answers with a failed result and
    // its message, "bos" answers with nothing at all.
    QTest::addColumn<QString>("nasil"); // "tetik", "yanit", "bos"
    QTest::addColumn<QString>("mesaj"); // empty: nothing shown
    QTest::newRow("merkez veritabanı reddeder") << "tetik"
                                                << "Görüş kaydı kapalı";
    QTest::newRow("başarısız sonuç kodu") << "yanit"
                                          << "Görüş öneri kaydedilemedi: Kayıt sınırı aşıldı";
    QTest::newRow("boş yanıt") << "bos"
                               << "";
}

void TestGorusOneri::reddedilenKayit() {
    QFETCH(QString, nasil);
    QFETCH(QString, mesaj);
    girdilerEkle();
    // The trigger must come after girdilerEkle(), whose own inserts it would refuse as well.
    if (nasil == QLatin1String("tetik"))
        m_ortam->merkezdeCalistir(
            QStringLiteral("CREATE TRIGGER kapali BEFORE INSERT ON GORUS_ONERILERI BEGIN "
                           "SELECT RAISE(ABORT, 'Görüş kaydı kapalı'); END"));
    TFrmAktarimIslemleri &f = sayfaAc();
    bool ilerlemeAcikti = false;
    // Assigned after sayfaAc(), which sets a hook of its own that this one replaces; m_basliklar
    // therefore stays empty in this test.
    m_ortam->yanit = [&](const QString &cagri) -> std::optional<QString> {
        if (!cagri.startsWith(KayitOneki))
            return std::nullopt;
        // Noted during the call because the progress window is gone by the time the click returns.
        ilerlemeAcikti = FrmAnimationForm() != nullptr;
        if (nasil == QLatin1String("yanit"))
            return QStringLiteral("{\"SonucKodu\":0,\"Detay\":[],\"Mesaj\":\"Kayıt sınırı "
                                  "aşıldı\"}");
        // An empty string is an answer, so the call ends here. It differs from nullopt, which
        // passes the call on; the "tetik" case takes that way to reach the trigger.
        if (nasil == QLatin1String("bos"))
            return QString();
        return std::nullopt;
    };
    const MemTable &t = f.Durum().mdGorusOneri;
    tikla(bul<QPushButton>(f, "btnYeniOneri"));
    yaz(bul<QLineEdit>(f, "edtBilgi"), QStringLiteral("Reddedilen"));
    tikla(bul<QPushButton>(f, "btnOneriKaydet"));

    QVERIFY(ilerlemeAcikti);
    QCOMPARE(FrmAnimationForm(), nullptr);
    const QList<ScriptedDialogs::Shown> gosterilen = m_ortam->diyaloglar().shown;
    if (mesaj.isEmpty()) {
        QVERIFY(gosterilen.isEmpty());
    } else {
        QCOMPARE(gosterilen.size(), 1);
        QCOMPARE(gosterilen.at(0).kind, Kind::GeneralError);
        // Only part of the text is compared, since the dialog may put more words around the
        // message.
        QVERIFY2(gosterilen.at(0).text.contains(mesaj), qPrintable(gosterilen.at(0).text));
    }
    // The row stays in the grid as typed; nothing reached the central database.
    QCOMPARE(sutun(t, QStringLiteral("BILGI")),
             (QStringList{"Kalan süre", "Renkler", "Reddedilen"}));
    QCOMPARE(t.state(), MemTable::State::Browse);
    QCOMPARE(merkezdekiGirdiSayisi(), 2);
}

void TestGorusOneri::silDegistirmez() {
    girdilerEkle();
    TFrmAktarimIslemleri &f = sayfaAc();
    const MemTable &t = f.Durum().mdGorusOneri;
    // A disabled button would ignore the click, and the checks below would then pass without "Sil"
    // having been tried.
    QVERIFY(bul<QPushButton>(f, "btnOneriSil")->isEnabled());
    tikla(bul<QPushButton>(f, "btnOneriSil"));
    QCOMPARE(sutun(t, QStringLiteral("BILGI")), (QStringList{"Kalan süre", "Renkler"}));
    QCOMPARE(bul<QTableView>(f, "grdGorusOneri")->model()->rowCount(), 2);
    QCOMPARE(t.currentRow(), 1);
    QCOMPARE(t.state(), MemTable::State::Browse);
    QVERIFY(m_ortam->cagrilar.isEmpty());
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    QCOMPARE(merkezdekiGirdiSayisi(), 2);
}

void TestGorusOneri::dugmeDurumlari_data() {
    QTest::addColumn<bool>("girdiVar");
    // Steps separated by spaces and carried out in order, such as "yeni kaydet"; empty for the
    // state right after the load.
    QTest::addColumn<QString>("islem");
    QTest::addColumn<QString>("acik"); // the enabled buttons: Y(eni) K(aydet) V(azgeç) S(il)
    QTest::newRow("yüklü liste") << true << ""
                                 << "YS";
    QTest::newRow("boş liste") << false << ""
                               << "Y";
    QTest::newRow("yeni satır") << true << "yeni"
                                << "KV";
    QTest::newRow("boş listede yeni satır") << false << "yeni"
                                            << "KV";
    QTest::newRow("değiştirilen satır") << true << "degistir"
                                        << "KV";
    QTest::newRow("tip değiştirildi") << true << "tip"
                                      << "KV";
    QTest::newRow("kaydedildi") << true << "yeni kaydet"
                                << "YS";
    // The saved row is now the list's only one, and that is enough to enable "Sil"; cancelling in
    // the same empty list leaves it disabled.
    QTest::newRow("boş listede kaydedildi") << false << "yeni kaydet"
                                            << "YS";
    QTest::newRow("vazgeçildi") << true << "yeni vazgec"
                                << "YS";
    QTest::newRow("boş listede vazgeçildi") << false << "yeni vazgec"
                                            << "Y";
}

void TestGorusOneri::dugmeDurumlari() {
    QFETCH(bool, girdiVar);
    QFETCH(QString, islem);
    QFETCH(QString, acik);
    if (girdiVar)
        girdilerEkle();
    TFrmAktarimIslemleri &f = sayfaAc();
    // Skipping empty parts makes an empty `islem` run no step at all.
    for (const QString &adim : islem.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (adim == QLatin1String("yeni"))
            tikla(bul<QPushButton>(f, "btnYeniOneri"));
        else if (adim == QLatin1String("kaydet"))
            tikla(bul<QPushButton>(f, "btnOneriKaydet"));
        else if (adim == QLatin1String("vazgec"))
            tikla(bul<QPushButton>(f, "btnOneriVazgec"));
        else if (adim == QLatin1String("degistir"))
            yaz(bul<QLineEdit>(f, "edtBilgi"), QStringLiteral(" ek"));
        else if (adim == QLatin1String("tip"))
            tipSec(*bul<ImageComboBox>(f, "ImgTip"), 1);
    }
    // The letters are added in the fixed order Y, K, V, S, so the expected texts must keep that
    // order.
    QString durum;
    if (bul<QPushButton>(f, "btnYeniOneri")->isEnabled())
        durum += QLatin1Char('Y');
    if (bul<QPushButton>(f, "btnOneriKaydet")->isEnabled())
        durum += QLatin1Char('K');
    if (bul<QPushButton>(f, "btnOneriVazgec")->isEnabled())
        durum += QLatin1Char('V');
    if (bul<QPushButton>(f, "btnOneriSil")->isEnabled())
        durum += QLatin1Char('S');
    QCOMPARE(durum, acik);
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
}

// "Bilgi" takes at most 200 characters; a longer description is cut to 4000 where the operator
// sees it, and told so.
void TestGorusOneri::girisSinirlari() {
    // The list starts empty here, so the entry saved below is the only one and the length query at
    // the end returns a single row.
    TFrmAktarimIslemleri &f = sayfaAc();
    QCOMPARE(bul<QLineEdit>(f, "edtBilgi")->maxLength(), 200);
    tikla(bul<QPushButton>(f, "btnYeniOneri"));
    bul<QPlainTextEdit>(f, "edtGorusOneriAciklama")->setFocus();
    bul<QPlainTextEdit>(f, "edtGorusOneriAciklama")
        ->insertPlainText(QString(4100, QLatin1Char('a')));
    QCOMPARE(bul<QPlainTextEdit>(f, "edtGorusOneriAciklama")->toPlainText().size(), 4000);
    QCOMPARE(
        m_ortam->diyaloglar().texts(),
        QStringList{QStringLiteral("Açıklama en fazla 4000 karakter olabilir; fazlası kesildi.")});
    // The cut is announced as a plain message, not as an error, and the entry can still be saved.
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::Message);
    tikla(bul<QPushButton>(f, "btnOneriKaydet"));
    QCOMPARE(m_ortam->cagrilar.size(), 1);
    // The quotes on both sides belong to the text searched for, so a description of 4001 letters
    // would not match.
    QVERIFY(m_ortam->cagrilar.at(0).contains(QStringLiteral("'%1'").arg(QString(4000, 'a'))));
    QCOMPARE(
        m_ortam->merkez().select(QStringLiteral("SELECT length(ACIKLAMA) FROM GORUS_ONERILERI")),
        QStringList{QStringLiteral("4000")});
}

// Every cell of a row on its state's colour after a load; a row added in the window on none.
void TestGorusOneri::satirRenkleri() {
    girdilerEkle();
    TFrmAktarimIslemleri &f = sayfaAc();
    const QTableView &izgara = *bul<QTableView>(f, "grdGorusOneri");
    const int sutunlar = izgara.model()->columnCount();
    QCOMPARE(sutunlar, 4);
    // The leading :: is needed: inside the class the plain name means this test method, which
    // hides the helper.
    QCOMPARE(::satirRenkleri(izgara, 0), QList<QColor>(sutunlar, Pembe));
    QCOMPARE(::satirRenkleri(izgara, 1), QList<QColor>(sutunlar, YesilAcik));
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("gorus-oneri-liste"));

    tikla(bul<QPushButton>(f, "btnYeniOneri"));
    yaz(bul<QLineEdit>(f, "edtBilgi"), QStringLiteral("Renksiz"));
    tikla(bul<QPushButton>(f, "btnOneriKaydet"));
    QCOMPARE(izgara.model()->rowCount(), 3);
    // A row only saved in the window has no colour yet, although the central database already
    // holds it as pending; the colour comes with a load.
    QCOMPARE(::satirRenkleri(izgara, 2), QList<QColor>(sutunlar, QColor()));
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("gorus-oneri-kaydedildi"));

    // Marked done centrally, it turns green with the next load.
    m_ortam->merkezdeCalistir(QStringLiteral("UPDATE GORUS_ONERILERI SET TAMAMLANDI = 1 WHERE "
                                             "BILGI = 'Renksiz'"));
    sekmeyeTikla(*bul<QTabWidget>(f, "PcDuzenleme"), SqlDuzenleme::SayfaDuzenle);
    sekmeyeTikla(*bul<QTabWidget>(f, "PcDuzenleme"), SqlDuzenleme::SayfaGorusOneri);
    // The first row is checked again to show that the update coloured its own row only.
    QCOMPARE(::satirRenkleri(izgara, 0), QList<QColor>(sutunlar, Pembe));
    QCOMPARE(::satirRenkleri(izgara, 2), QList<QColor>(sutunlar, YesilAcik));
}

// Makes a main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGorusOneri)
#include "tst_gorusoneri.moc"
