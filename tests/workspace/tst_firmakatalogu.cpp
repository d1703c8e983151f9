// The transfer catalogue in the workspace: loading the chosen firm's groups, the update
// statements of a clicked group, the reload on request and on the merge option, and the grids
// and memos that show them. Real windows over a real central database; only dialogs are
// scripted.
#include "AlanBaglantisi.h"
#include "Animasyon.h"
#include "AppError.h"
#include "CalismaAlaniDurumu.h"
#include "CalismaAlaniOrtami.h"
#include "FirmaKatalogu.h"
#include "NesneBul.h"
#include "TFrmAktarimIslemleri.h"
#include "Tikla.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {
using Kind = ScriptedDialogs::Kind;

// Compared letter for letter with the text the scripted dialog recorded, so this wording and the
// window's have to change together.
const QString YenidenYukleSorusu =
    QStringLiteral("Sql Değişiklikleri Uygulanacak İşleme Devam Edilsinmi?");
// The list call with the merge option off. The first argument is the merge flag, 1 once
// dbBirlestir is ticked, and the second is the firm that init() writes to the settings, here 12.
const QString GruplarCagrisi = QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 0,12");

// Walks the columns in model order and skips the hidden ones, so the result is what the operator
// can read as headings. A column that becomes visible by mistake shows up as an extra entry.
QStringList basliklar(const QTableView &grid) {
    QStringList out;
    for (int i = 0; i < grid.model()->columnCount(); ++i)
        if (!grid.isColumnHidden(i))
            out << grid.model()->headerData(i, Qt::Horizontal).toString();
    return out;
}

// The check box's own square: a click beside its caption does not toggle it.
QPoint kutuNoktasi(const QCheckBox &kutu) { return QPoint(8, kutu.height() / 2); }

// Clicks the way a mouse does, through the viewport, so the grid's own click handling runs. Column
// 2 is aimed at because a hidden column has an empty rectangle and could not be hit; a model of
// one or two columns falls back to column 0.
void hucreyeTikla(QTableView &grid, int satir) {
    const QModelIndex hucre = grid.model()->index(satir, 2 < grid.model()->columnCount() ? 2 : 0);
    // Has to come before visualRect(), which answers in viewport coordinates: for a row scrolled
    // out of view the point would lie outside the viewport and the click would reach no cell.
    grid.scrollTo(hucre);
    tikla(grid.viewport(), grid.visualRect(hucre).center());
}
} // namespace

// Each test gets its own environment from init() and opens its window itself, mostly through
// yukluPencere(). The tests judge a step by three things: the calls recorded in cagrilar, the
// dialogs recorded by diyaloglar(), and the tables in Durum() that feed the grids and memos.
class TestFirmaKatalogu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void grupIzgarasi();
    void yuklemeSonrasiSonGrupGecerli();
    void klavyeIleGezinmeUpdateYuklemez();
    void hucreTiklamasiUpdateYukler();
    void grupSifirOncekiniBirakir();
    void dbBirlestirYenidenYukler();
    void yenidenYukleme_data();
    void yenidenYukleme();
    void basarisizYanitListeyiBosaltir();
    void servisHatasiGenelHataGosterir();
    void gecersizGrupNumarasi_data();
    void gecersizGrupNumarasi();
    void firmaSecilmedenYuklenmez();

private:
    // Fills m_frm, so it is called once per test. The reference it returns is valid until
    // cleanup() drops the window.
    TFrmAktarimIslemleri &yukluPencere();

    // Declared before m_frm, so that even without cleanup() the window would be destroyed first
    // and the environment after it.
    std::unique_ptr<CalismaAlaniOrtami> m_ortam;
    std::unique_ptr<TFrmAktarimIslemleri> m_frm;
    // Ids of the sample groups in list order: at(0) belongs to grid row 0. They are taken from the
    // central database at run time, so expected calls are built from them instead of from fixed
    // numbers.
    QList<qint64> m_gruplar;
};

void TestFirmaKatalogu::init() {
    m_ortam = std::make_unique<CalismaAlaniOrtami>();
    m_gruplar = m_ortam->ornekKatalog();
    m_ortam->ayarlariYaz(QStringLiteral("12"));
}

// The window goes before the environment that opened it, so its teardown never meets an
// environment that is already gone.
void TestFirmaKatalogu::cleanup() {
    m_frm.reset();
    m_ortam.reset();
}

// A window whose group list was loaded by the reload, before any connect: it needs the gateway
// only.
TFrmAktarimIslemleri &TestFirmaKatalogu::yukluPencere() {
    // The operator is given no permissions at all, so every test built on this also shows that
    // reloading and clicking groups need none.
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(QStringLiteral("op"), {}));
    // Drops whatever opening the window recorded. The reload question that follows gets no
    // scripted answer, and the tests rely on it then counting as yes.
    m_ortam->diyaloglar().reset();
    m_ortam->cagrilar.clear();
    tikla(bul<QPushButton>(*m_frm, "btnDegisikligiCek"));
    // Clears the traces of the reload as well, so a test sees only the dialogs and calls it causes
    // itself. The list now holds its groups with the last one current.
    m_ortam->diyaloglar().reset();
    m_ortam->cagrilar.clear();
    return *m_frm;
}

// The indexes into the model count the hidden column too: the order number is model column 1 and
// the name is column 2, although they are the first and second visible headings. Row 1 is
// therefore the second group, with order number 2.
void TestFirmaKatalogu::grupIzgarasi() {
    TFrmAktarimIslemleri &f = yukluPencere();
    QCOMPARE(basliklar(*bul<QTableView>(f, "grdFirmaSql")), (QStringList{"Sıra No", "Grup Adı"}));
    QCOMPARE(bul<QTableView>(f, "grdFirmaSql")->model()->rowCount(), 3);
    QCOMPARE(bul<QTableView>(f, "grdFirmaSql")->model()->index(1, 2).data().toString(),
             QStringLiteral("Muayeneler"));
    QCOMPARE(bul<QTableView>(f, "grdFirmaSql")->model()->index(1, 1).data().toString(),
             QStringLiteral("2"));
    QCOMPARE(bul<QTableView>(f, "grdFirmaSql")->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(basliklar(*bul<QTableView>(f, "grdUpdateList")), (QStringList{"Grup Kodu", "SQL"}));
}

// Does the steps of yukluPencere() by hand, because here the question, the call and the progress
// window of the load are themselves what is checked.
void TestFirmaKatalogu::yuklemeSonrasiSonGrupGecerli() {
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(QStringLiteral("op"), {}));
    TFrmAktarimIslemleri &f = *m_frm;
    ScriptedDialogs &d = m_ortam->diyaloglar();
    d.reset();
    m_ortam->cagrilar.clear();
    QString ilerlemeBasligi;
    // Runs while the call is under way, the only moment the progress window's title can be read.
    // Returning nullopt leaves the answer to the real central database, which is why three groups
    // still arrive below.
    m_ortam->yanit = [&](const QString &) -> std::optional<QString> {
        if (TFrmAnimationForm *w = FrmAnimationForm())
            ilerlemeBasligi = w->Baslik();
        return std::nullopt;
    };
    tikla(bul<QPushButton>(f, "btnDegisikligiCek"));

    QCOMPARE(d.texts(), QStringList{YenidenYukleSorusu});
    QCOMPARE(d.shown.at(0).kind, Kind::Question);
    QCOMPARE(m_ortam->cagrilar, QStringList{GruplarCagrisi});
    QCOMPARE(ilerlemeBasligi, QStringLiteral("Sql Listesi Güncelleniyor Lütfen Bekleyiniz"));
    // The progress window has to be gone once the click returns, whatever the call did.
    QCOMPARE(FrmAnimationForm(), nullptr);

    const MemTable &md = f.Durum().mdSqlList;
    QCOMPARE(md.recordCount(), 3);
    // Loading leaves the cursor on the last record: three groups give row 2. The grid selection
    // and the memos checked next must all follow that record.
    QCOMPARE(md.currentRow(), 2);
    QCOMPARE(bul<QTableView>(f, "grdFirmaSql")->currentIndex().row(), 2);
    QCOMPARE(bul<QPlainTextEdit>(f, "EdtFirmaSql")->toPlainText(),
             QStringLiteral("SELECT * FROM %frm.ASILAR"));
    QCOMPARE(bul<QPlainTextEdit>(f, "EdtTembrixSql")->toPlainText(),
             QStringLiteral("SELECT * FROM %nrvl.ASI"));
    QCOMPARE(bul<QPlainTextEdit>(f, "dbIsertSql")->toPlainText(),
             QStringLiteral("INSERT INTO %nrvl.ASI %s"));
    QCOMPARE(bul<QPlainTextEdit>(f, "MemTruncate")->toPlainText(),
             QStringLiteral("DELETE FROM %s.ASI"));
    QCOMPARE(bul<QPlainTextEdit>(f, "memAciklamalar")->toPlainText(),
             QStringLiteral("Aşı kayıtları"));
    QCOMPARE(bul<QPlainTextEdit>(f, "dbCalisacakSql")->toPlainText(),
             QStringLiteral("SELECT * FROM %frm.ASILAR"));
    // The list was loaded; no group's update statements were.
    QVERIFY(!f.Durum().mdUpdateSql.isActive());
}

// Starts on row 2, where the load left the cursor, so two Up keys go through row 1 to row 0.
// Moving the cursor and loading update statements are separate steps, and only a cell click does
// the second.
void TestFirmaKatalogu::klavyeIleGezinmeUpdateYuklemez() {
    TFrmAktarimIslemleri &f = yukluPencere();
    f.activateWindow();
    bul<QTableView>(f, "grdFirmaSql")->setFocus();
    QTest::keyClick(bul<QTableView>(f, "grdFirmaSql"), Qt::Key_Up);
    QTest::keyClick(bul<QTableView>(f, "grdFirmaSql"), Qt::Key_Up);
    QCOMPARE(bul<QTableView>(f, "grdFirmaSql")->currentIndex().row(), 0);
    // The cursor and the memos follow the grid ...
    QCOMPARE(f.Durum().mdSqlList.currentRow(), 0);
    QCOMPARE(bul<QPlainTextEdit>(f, "EdtFirmaSql")->toPlainText(),
             QStringLiteral("SELECT ID, ADI FROM %frm.HASTALAR"));
    QCOMPARE(bul<QPlainTextEdit>(f, "memAciklamalar")->toPlainText(),
             QStringLiteral("Hasta kartları"));
    // ... but keyboard moves load no update statements.
    QVERIFY(m_ortam->cagrilar.isEmpty());
    QVERIFY(!f.Durum().mdUpdateSql.isActive());
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
}

// The calls are not cleared between the three clicks, so their count grows from 1 to 3, one call
// for each clicked group.
void TestFirmaKatalogu::hucreTiklamasiUpdateYukler() {
    TFrmAktarimIslemleri &f = yukluPencere();
    hucreyeTikla(*bul<QTableView>(f, "grdFirmaSql"), 0);
    QCOMPARE(f.Durum().mdSqlList.currentRow(), 0);
    QCOMPARE(m_ortam->cagrilar,
             QStringList{QStringLiteral("EXEC AKTARIM.dbo.sp_AKTARIMFIRMAUPDATESQL 12,%1")
                             .arg(m_gruplar.at(0))});
    // A reference to the live table, not a snapshot: the later counts read what the following
    // clicks have put into it.
    const MemTable &md = f.Durum().mdUpdateSql;
    QCOMPARE(md.recordCount(), 2);
    QCOMPARE(bul<QTableView>(f, "grdUpdateList")->model()->rowCount(), 2);
    const int sql = md.fieldIndex(QStringLiteral("SQL"));
    const int grup = md.fieldIndex(QStringLiteral("GRUP_ID"));
    QCOMPARE(md.valueAt(0, sql), QStringLiteral("UPDATE %nrvl.HASTA SET ADI = upper(ADI)"));
    QCOMPARE(md.valueAt(1, grup), QString::number(m_gruplar.at(0)));
    QCOMPARE(bul<QTableView>(f, "grdUpdateList")->model()->index(0, sql).data().toString(),
             QStringLiteral("UPDATE %nrvl.HASTA SET ADI = upper(ADI)"));

    // Another group replaces them.
    hucreyeTikla(*bul<QTableView>(f, "grdFirmaSql"), 1);
    QCOMPARE(m_ortam->cagrilar.size(), 2);
    QCOMPARE(md.recordCount(), 1);
    QCOMPARE(md.valueAt(0, sql), QStringLiteral("UPDATE %nrvl.MUAYENE SET TARIH = TARIH"));
    // A group without update statements leaves the list empty.
    hucreyeTikla(*bul<QTableView>(f, "grdFirmaSql"), 2);
    // The call is made even though this group has nothing to return. Its empty answer is what
    // clears the previous group's statement; skipping the call would leave that statement on
    // screen.
    QCOMPARE(m_ortam->cagrilar.size(), 3);
    QCOMPARE(md.recordCount(), 0);
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
}

void TestFirmaKatalogu::grupSifirOncekiniBirakir() {
    // Added before the window opens, so that the load in yukluPencere() brings it in. Order number
    // 4 places it on row 3, after the three sample groups.
    m_ortam->grupEkle({QStringLiteral("Sıfır"), 4, QStringLiteral("SELECT 0"), {}, {}, {}, {}, 0});
    TFrmAktarimIslemleri &f = yukluPencere();
    QCOMPARE(f.Durum().mdSqlList.recordCount(), 4);
    hucreyeTikla(*bul<QTableView>(f, "grdFirmaSql"), 0);
    QCOMPARE(f.Durum().mdUpdateSql.recordCount(), 2);
    // Separates the call made by the click on row 0 from the click on group 0, which must add
    // none.
    m_ortam->cagrilar.clear();

    // The group with id 0 is the one with the fourth order number, listed last.
    hucreyeTikla(*bul<QTableView>(f, "grdFirmaSql"), 3);
    QCOMPARE(f.Durum().mdSqlList.value(QStringLiteral("ID")), QStringLiteral("0"));
    QVERIFY(m_ortam->cagrilar.isEmpty());
    // These are still the two statements of row 0. Id 0 is passed over before any call, so the
    // list is neither reloaded nor emptied, unlike a real group without statements.
    QCOMPARE(f.Durum().mdUpdateSql.recordCount(), 2);
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
}

void TestFirmaKatalogu::dbBirlestirYenidenYukler() {
    // The merge box shows once connected.
    TFrmAktarimIslemleri &f = yukluPencere();
    m_ortam->kutulariDoldur(f);
    m_ortam->baglan(f);
    QVERIFY(bul<QCheckBox>(f, "dbBirlestir")->isVisible());
    m_ortam->diyaloglar().reset();
    // The load left row 2 current, a group without update statements. Clicking row 0 puts two
    // statements into the list, so that the check after the merge reload has something to lose.
    hucreyeTikla(*bul<QTableView>(f, "grdFirmaSql"), 0);
    m_ortam->cagrilar.clear();
    QVERIFY(!bul<QDateEdit>(f, "dtBastarihi")->isEnabled());

    tikla(bul<QCheckBox>(f, "dbBirlestir"), kutuNoktasi(*bul<QCheckBox>(f, "dbBirlestir")));
    QVERIFY(bul<QCheckBox>(f, "dbBirlestir")->isChecked());
    // Ticking the box reloads at once, with 1 as the first argument, and the date boxes are
    // enabled by the same click.
    QCOMPARE(m_ortam->cagrilar,
             QStringList{QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 1,12")});
    QVERIFY(bul<QDateEdit>(f, "dtBastarihi")->isEnabled());
    QVERIFY(bul<QDateEdit>(f, "dtBittarihi")->isEnabled());
    QVERIFY(f.Durum().dbBirlestir);
    QCOMPARE(f.Durum().mdSqlList.recordCount(), 3);
    // The reload moves the cursor to the last group again, so the current group and the update
    // statements on screen belong to different rows from here on.
    QCOMPARE(f.Durum().mdSqlList.currentRow(), 2);
    // The clicked group's statements stay on screen.
    QCOMPARE(f.Durum().mdUpdateSql.recordCount(), 2);

    tikla(bul<QCheckBox>(f, "dbBirlestir"), kutuNoktasi(*bul<QCheckBox>(f, "dbBirlestir")));
    QCOMPARE(m_ortam->cagrilar.last(), GruplarCagrisi);
    QVERIFY(!bul<QDateEdit>(f, "dtBastarihi")->isEnabled());
    QVERIFY(!bul<QDateEdit>(f, "dtBittarihi")->isEnabled());
    QVERIFY(!f.Durum().dbBirlestir);
    // Neither reload asked the question that btnDegisikligiCek asks.
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    QCOMPARE(FrmAnimationForm(), nullptr);
}

void TestFirmaKatalogu::yenidenYukleme_data() {
    QTest::addColumn<bool>("evet");
    QTest::newRow("Hayır") << false;
    QTest::newRow("Evet") << true;
}

void TestFirmaKatalogu::yenidenYukleme() {
    QFETCH(bool, evet);
    TFrmAktarimIslemleri &f = yukluPencere();
    hucreyeTikla(*bul<QTableView>(f, "grdFirmaSql"), 0);
    m_ortam->cagrilar.clear();
    // An unsaved edit of the first group.
    bul<QPlainTextEdit>(f, "EdtFirmaSql")->setFocus();
    // With everything selected, the first typed character replaces the old statement. Typing puts
    // the table into Edit and writes through to FIRMASQL, but nothing is posted.
    bul<QPlainTextEdit>(f, "EdtFirmaSql")->selectAll();
    QTest::keyClicks(bul<QPlainTextEdit>(f, "EdtFirmaSql"), QStringLiteral("SELECT 1"));
    MemTable &md = f.Durum().mdSqlList;
    QCOMPARE(md.state(), MemTable::State::Edit);
    QCOMPARE(md.value(QStringLiteral("FIRMASQL")), QStringLiteral("SELECT 1"));

    // The answer is scripted before the click, because the question is asked and answered while
    // the click is being handled.
    m_ortam->diyaloglar().answer(evet);
    tikla(bul<QPushButton>(f, "btnDegisikligiCek"));

    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{YenidenYukleSorusu});
    QCOMPARE(m_ortam->cagrilar, evet ? QStringList{GruplarCagrisi} : QStringList{});
    QCOMPARE(FrmAnimationForm(), nullptr);
    if (evet) {
        // The edit is gone; the last group is current.
        QCOMPARE(md.state(), MemTable::State::Browse);
        QCOMPARE(md.currentRow(), 2);
        // The reload left row 2 current, so the cursor goes back to the edited record to show that
        // it was read afresh and the typed SELECT 1 is gone.
        md.first();
        QCOMPARE(md.value(QStringLiteral("FIRMASQL")),
                 QStringLiteral("SELECT ID, ADI FROM %frm.HASTALAR"));
    } else {
        // Answering no leaves everything alone: no call is made, the edit stays open and the
        // cursor stays on row 0.
        QCOMPARE(md.state(), MemTable::State::Edit);
        QCOMPARE(md.currentRow(), 0);
        QCOMPARE(bul<QPlainTextEdit>(f, "EdtFirmaSql")->toPlainText(), QStringLiteral("SELECT 1"));
    }
    // The update statements of the clicked group stay either way.
    QCOMPARE(f.Durum().mdUpdateSql.recordCount(), 2);
}

void TestFirmaKatalogu::basarisizYanitListeyiBosaltir() {
    TFrmAktarimIslemleri &f = yukluPencere();
    // Replaces only the group list's answer. The reply carries a row beside result code 0, so the
    // test can tell an empty table caused by the code from one caused by missing rows.
    m_ortam->yanit = [](const QString &cagri) -> std::optional<QString> {
        if (cagri.contains(QLatin1String("sp_FIRMAGRUPLARISQL")))
            return QStringLiteral("{\"SonucKodu\":0,\"Detay\":[{\"ID\":\"5\"}]}");
        return std::nullopt;
    };
    tikla(bul<QPushButton>(f, "btnDegisikligiCek"));
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{YenidenYukleSorusu});
    // Both the three groups loaded earlier and the row in the failed reply are absent: the old
    // list is not kept as a fallback.
    QCOMPARE(f.Durum().mdSqlList.recordCount(), 0);
    QCOMPARE(bul<QTableView>(f, "grdFirmaSql")->model()->rowCount(), 0);
    QCOMPARE(bul<QPlainTextEdit>(f, "EdtFirmaSql")->toPlainText(), QString());
    QCOMPARE(bul<QPlainTextEdit>(f, "dbCalisacakSql")->toPlainText(), QString());
}

void TestFirmaKatalogu::servisHatasiGenelHataGosterir() {
    TFrmAktarimIslemleri &f = yukluPencere();
    bool pencereAcikti = false;
    // Notes that the progress window is open and then throws from inside the call, so the window
    // has to be closed on the exception path.
    m_ortam->yanit = [&](const QString &) -> std::optional<QString> {
        pencereAcikti = FrmAnimationForm() != nullptr;
        throw AppError(QStringLiteral("Merkez veritabanına ulaşılamadı."));
    };
    tikla(bul<QPushButton>(f, "btnDegisikligiCek"));
    const ScriptedDialogs &d = m_ortam->diyaloglar();
    QCOMPARE(d.texts(),
             (QStringList{YenidenYukleSorusu, QStringLiteral("Merkez veritabanına ulaşılamadı.")}));
    // The window catches the error and shows it as a second dialog after the question, with the
    // message unchanged.
    QCOMPARE(d.shown.at(1).kind, Kind::GeneralError);
    QVERIFY(pencereAcikti);
    QCOMPARE(FrmAnimationForm(), nullptr);
}

void TestFirmaKatalogu::gecersizGrupNumarasi_data() {
    QTest::addColumn<QString>("id");
    QTest::newRow("harf") << "abc";
    QTest::newRow("boş") << "";
    QTest::newRow("ondalık") << "1.5";
}

void TestFirmaKatalogu::gecersizGrupNumarasi() {
    QFETCH(QString, id);
    // Works on a bare state without a window, so the exception reaches the test instead of ending
    // as a dialog. The posted record is the current one, as if its cell had been clicked.
    CalismaAlaniDurumu durum;
    durum.firmaDegeri = QStringLiteral("12");
    durum.mdSqlList.open();
    durum.mdSqlList.append();
    durum.mdSqlList.setValue(QStringLiteral("ID"), id);
    durum.mdSqlList.post();
    m_ortam->cagrilar.clear();
    try {
        FirmaKatalogu::GrupHucresiTiklandi(durum);
        // Reached only if nothing was thrown. For the id 1.5 the expected message is "'1.5' is not
        // a valid integer value", with the text quoted as it stood.
        QFAIL("dönüşüm hatası bekleniyordu");
    } catch (const AppError &e) {
        QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(id));
    }
    // The id is converted before the call is put together, so a bad number never reaches the
    // central database.
    QVERIFY(m_ortam->cagrilar.isEmpty());
}

void TestFirmaKatalogu::firmaSecilmedenYuklenmez() {
    // No firm has been set, so the firm value is empty and its conversion fails before any call,
    // giving the message with empty quotes.
    CalismaAlaniDurumu durum;
    m_ortam->cagrilar.clear();
    try {
        FirmaKatalogu::FirmaGruplariYukle(durum);
        QFAIL("dönüşüm hatası bekleniyordu");
    } catch (const AppError &e) {
        QCOMPARE(e.message(), QStringLiteral("'' is not a valid integer value"));
    }
    QVERIFY(m_ortam->cagrilar.isEmpty());
    // A list that was never loaded does not answer a click.
    FirmaKatalogu::GrupHucresiTiklandi(durum);
    QVERIFY(m_ortam->cagrilar.isEmpty());
}

QTEST_MAIN(TestFirmaKatalogu)
#include "tst_firmakatalogu.moc"
