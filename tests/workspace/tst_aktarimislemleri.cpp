// The transfer workspace window before the first connect: caption, status bar, version, action
// lists and their keys, the panels after showing, the firm list and failures while creating, and
// closing, which ends the program.
#include "ActionList.h"
#include "Animasyon.h"
#include "ButtonActionLink.h"
#include "CalismaAlaniOrtami.h"
#include "CentralFixture.h"
#include "CollapseSplitter.h"
#include "ImageComboBox.h"
#include "IniFile.h"
#include "MemTable.h"
#include "NesneBul.h"
#include "PanelStatusBar.h"
#include "ScriptedDialogs.h"
#include "Tikla.h"
#include "UIslemler.h"
#include "VersiyonBilgisi.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// Checks the transfer window from the outside, by finding its widgets and actions by object name
// and comparing what they show and do. Before each test or data row, scripted dialogs, a central
// database fixture with two firms and a settings file are set up. A test then opens the window
// itself, so it can change the settings first, and cleanup takes everything down again. The
// closing test instead enters through AktarimIslemleriAc inside its own event loop, because there
// the program's end is what is observed.
FirmInfo firm(qint64 id, const QString &name) {
    FirmInfo f;
    f.id = id;
    f.firmaAdi = name;
    f.kullaniciAdi = QStringLiteral("sa");
    f.databaseYolu = QStringLiteral("FIRMA_") + QString::number(id);
    f.connectionString = QStringLiteral("Provider=SQLOLEDB.1");
    f.alanIsmi = QStringLiteral("AND 1=1");
    return f;
}

// The expected text is built from the same build macros for every test that needs it, so raising
// the version needs no edit here. Parts 1, 2, 3 and 4 give "1.2.3 Yapı 4".
const QString Versiyon = QStringLiteral("%1.%2.%3 Yapı %4")
                             .arg(AKTARIM_VERSION_MAJOR)
                             .arg(AKTARIM_VERSION_MINOR)
                             .arg(AKTARIM_VERSION_PATCH)
                             .arg(AKTARIM_VERSION_TWEAK);
} // namespace

// Qt Test calls the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row, with init and cleanup around
// each row.
class TestAktarimIslemleri : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void caption();
    void childNamesAreUnique();
    void statusBar_data();
    void statusBar();
    void versionText_data();
    void versionText();
    void actions_data();
    void actions();
    void linkedButtons_data();
    void linkedButtons();
    void buttonFollowsItsAction();
    void panelsAfterShowing();
    void showingAgainCollapsesEditingPanel();
    void firmChooser();
    void usersWindowAndF5BeforeConnect();
    void f5RunsOnlyAcSqlCalistir();
    void creationErrorGoesToGeneralErrorAndWindowOpens();
    void closingEndsProgram_data();
    void closingEndsProgram();

private:
    // Declared outside the slots section, because Qt Test would otherwise run it as a test of its
    // own.
    void openWindow();

    // Members are destroyed in reverse order, so even without cleanup the window goes before the
    // database and the dialogs it works with. Keep the window last.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<CentralFixture> m_central;
    std::unique_ptr<TFrmAktarimIslemleri> m_frm;
};

// The firms and the settings must be in place before a test calls openWindow, since the firm list
// is loaded while the window is being created.
void TestAktarimIslemleri::init() {
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_central = std::make_unique<CentralFixture>();
    // The ids differ from the list positions (3 is at index 0, 7 at index 1), so firmChooser can
    // tell a firm's id from its row.
    m_central->admin().addFirm(firm(3, QStringLiteral("Şifa Yazılım")));
    m_central->admin().addFirm(firm(7, QStringLiteral("X")));
    // A firm in the settings file, so the window opens without the conversion error.
    IniFile(InstallationSettings::filePath())
        .writeString(QStringLiteral("AktarilanFirma"), QStringLiteral("AktFirma"),
                     QStringLiteral("3"));
}

// Takes down in the reverse order of setting up: the window first, while its database and the
// dialog script still exist. Resetting an empty pointer does nothing, so tests that never open the
// window are fine too.
void TestAktarimIslemleri::cleanup() {
    m_frm.reset();
    m_central.reset();
    m_dialogs.reset();
}

// Creates the window with a fixed size and waits until it is really on the screen, as visibility,
// focus and clicks depend on that. A failed QVERIFY here marks the test as failed but returns only
// from this helper; the calling test goes on with its next line.
void TestAktarimIslemleri::openWindow() {
    m_frm = std::make_unique<TFrmAktarimIslemleri>();
    m_frm->resize(1600, 900);
    m_frm->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frm.get()));
}

void TestAktarimIslemleri::caption() {
    openWindow();
    QCOMPARE(m_frm->windowTitle(), QStringLiteral("Tembrix Yazılım - Veri Tabanı Aktarım"));
    // Holds because init stored a firm in the settings file; a message during creation would be
    // recorded here.
    QVERIFY(m_dialogs->shown.isEmpty());
}

// Tests and tools reach the window's widgets and actions by their object names: each name must
// name one of them only. (The tab bars' own scroll buttons are Qt's.)
void TestAktarimIslemleri::childNamesAreUnique() {
    openWindow();
    // The search is recursive, so names are compared across the whole window and not just within
    // one panel. A name not yet in the hash starts at 0 before it is counted.
    QHash<QString, int> counts;
    for (const QObject *child : m_frm->findChildren<QObject *>()) {
        // Counts widgets, actions and action lists; other objects such as layouts are left out.
        // Only direct children of a tab bar are skipped, so the tab bar itself still counts.
        const bool own = (child->isWidgetType() && !qobject_cast<QTabBar *>(child->parent())) ||
                         qobject_cast<const QAction *>(child) ||
                         qobject_cast<const ActionList *>(child);
        const QString name = child->objectName();
        // Qt gives its internal helper widgets names starting with "qt_" and repeats them in each
        // scroll area or similar widget, so they are no clash. Unnamed objects cannot be looked up
        // by name and are skipped as well.
        if (own && !name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            ++counts[name];
    }
    // Gathers every clash before failing, so one run reports them all, each with its count, as in
    // "name (2)".
    QStringList shared;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > 1)
            shared.append(QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value()));
    // A QHash has no fixed order; sorting keeps the failure message the same from run to run.
    shared.sort();
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral(", "))));
    // The names the tests use most are there.
    for (const char *name : {"ImgFirmaBilgisi", "edtDataSource", "btnBaglan", "grdFirmaSql",
                             "ActAktarim", "AcList", "StBar", "PcDuzenleme"})
        QVERIFY2(counts.value(QString::fromLatin1(name)) == 1, name);
}

// One row for each of the seven panels. An image of -1 stands for a panel without a picture;
// panels 1 and 3 carry image 1, the red cross.
void TestAktarimIslemleri::statusBar_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("image");
    QTest::newRow("0") << 0 << "Norvale Data Bağlantısı" << -1;
    QTest::newRow("1 red cross") << 1 << "" << 1;
    QTest::newRow("2") << 2 << "Data Bağlantısı" << -1;
    QTest::newRow("3 red cross") << 3 << "" << 1;
    QTest::newRow("4") << 4 << "" << -1;
    QTest::newRow("5") << 5 << "Version" << -1;
    QTest::newRow("6 version") << 6 << Versiyon << -1;
}

void TestAktarimIslemleri::statusBar() {
    QFETCH(int, panel);
    QFETCH(QString, text);
    QFETCH(int, image);
    openWindow();
    auto *bar = m_frm->findChild<PanelStatusBar *>(QStringLiteral("StBar"));
    QVERIFY(bar);
    QCOMPARE(bar->panelCount(), 7);
    QCOMPARE(bar->panelText(panel), text);
    QCOMPARE(bar->panelImage(panel), image);
    // Ties the image number to what is drawn: a picture must be there for 0 and above and absent
    // for -1. The number alone would not show that the picture had loaded.
    QCOMPARE(!bar->panel(panel)->pixmap().isNull(), image >= 0);
    QVERIFY(bar->panel(panel)->isVisible());
}

void TestAktarimIslemleri::versionText_data() {
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("release");
    QTest::addColumn<int>("build");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.2.3.4") << 1 << 2 << 3 << 4 << "1.2.3 Yapı 4";
    QTest::newRow("zeros") << 0 << 0 << 0 << 0 << "0.0.0 Yapı 0";
    // 65535 is the highest value a quint16 holds. The columns are int, and the cast in versionText
    // would turn 65536 into 0.
    QTest::newRow("largest") << 65535 << 65535 << 65535 << 65535 << "65535.65535.65535 Yapı 65535";
}

void TestAktarimIslemleri::versionText() {
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, release);
    QFETCH(int, build);
    QFETCH(QString, text);
    QCOMPARE(VersiyonMetni({quint16(major), quint16(minor), quint16(release), quint16(build)}),
             text);
    // The window stores this build's text program-wide.
    openWindow();
    // Does not depend on the row: whatever numbers were formatted above, the stored text must be
    // that of the running build.
    QCOMPARE(ProgramVersiyonu(), Versiyon);
}

// Each row gives an action's list, its position there and its state right after opening, before
// any rights have been applied.
void TestAktarimIslemleri::actions_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");
    const QString yetki = QStringLiteral("ActKullaniciYetki");
    const QKeySequence none, f5(Qt::Key_F5);
    struct Row {
        const char *name;
        QString caption;
        QKeySequence shortcut;
        bool enabled;
    };
    // The order is part of the test: a row's position becomes the index at which the action must
    // stand in its list. Putting a new action in the middle means putting its row at the same
    // place and raising the 16 in actions().
    const QList<Row> rows = {
        {"ActKullaniciIslemleri", QString(), none, false},
        {"actAyarlar", QString(), none, true},
        {"ActBaglantiAyarlari", QStringLiteral("&Bağlan"), none, true},
        {"ActAktarim", QStringLiteral("&Aktar"), none, true},
        {"ActAktarimTumu", QStringLiteral("&Tümünü Aktar"), none, true},
        {"ActSqlDuzenleme", QStringLiteral("ActSqlDuzenleme"), none, true},
        {"ActInsertSql", QStringLiteral("ActInsertSql"), none, true},
        {"ActDegiskenler", QStringLiteral("ActDegiskenler"), none, true},
        {"ActTabloAciklamalari", QStringLiteral("ActTabloAciklamalari"), none, true},
        {"ActSorguCalistir", QStringLiteral("&Sorgu Çalıştır"), f5, true},
        {"ActAktifFirmaDuzenle", QStringLiteral("Aklif Liste Düzenleme Pasif / Aktif"), none, true},
        {"ActTruncate", QStringLiteral("Truncate ( Tek )"), none, true},
        {"ActYeniSql", QStringLiteral("Yeni"), none, true},
        {"ActSqlKaydet", QStringLiteral("Kaydet"), none, true},
        {"ActSqlSil", QStringLiteral("Sil"), none, true},
        {"ActTruncateTumu", QStringLiteral("Truncate ( Tümü )"), none, true},
    };
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(rows.at(i).name)
            << yetki << i << QString::fromLatin1(rows.at(i).name) << rows.at(i).caption
            << rows.at(i).shortcut << rows.at(i).enabled;
    // Has the same F5 key as ActSorguCalistir above but starts disabled. The two F5 tests further
    // down check which of the two the key reaches.
    QTest::newRow("AcSqlCalistir") << "AcList" << 0 << "AcSqlCalistir"
                                   << "Çalıştır (F5)" << f5 << false;
}

void TestAktarimIslemleri::actions() {
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, enabled);
    openWindow();
    auto *actionList = m_frm->findChild<ActionList *>(list);
    QVERIFY(actionList);
    // Checking the size first also keeps the at(index) below within the list.
    QCOMPARE(actionList->actions().size(), list == QLatin1String("AcList") ? 1 : 16);
    QAction *action = actionList->actions().at(index);
    QCOMPARE(action->objectName(), name);
    // The same action must be reached in three ways: by position in the list, by object name from
    // the window, and through the list's own find. The upper-case name shows that find ignores
    // case.
    QCOMPARE(m_frm->findChild<QAction *>(name), action);
    QCOMPARE(actionList->find(name.toUpper()), action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
    QCOMPARE(action->isEnabled(), enabled);
}

void TestAktarimIslemleri::linkedButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("btnBaglan") << "btnBaglan"
                               << "ActBaglantiAyarlari"
                               << "&Bağlan" << true;
    // Disabled and without a caption because its action is; compare the ActKullaniciIslemleri row
    // in actions_data.
    QTest::newRow("btnKullaniciTanimlari") << "btnKullaniciTanimlari"
                                           << "ActKullaniciIslemleri"
                                           << "" << false;
    QTest::newRow("btnAktar") << "btnAktar"
                              << "ActAktarim"
                              << "&Aktar" << true;
    QTest::newRow("btnTumunuAktar") << "btnTumunuAktar"
                                    << "ActAktarimTumu"
                                    << "&Tümünü Aktar" << true;
    QTest::newRow("btnCalistir") << "btnCalistir"
                                 << "ActSorguCalistir"
                                 << "&Sorgu Çalıştır" << true;
    QTest::newRow("chcListeDuzenlemeAktif") << "chcListeDuzenlemeAktif"
                                            << "ActAktifFirmaDuzenle"
                                            << "Aklif Liste Düzenleme Pasif / Aktif" << true;
    QTest::newRow("BtnYeni") << "BtnYeni"
                             << "ActYeniSql"
                             << "Yeni" << true;
    QTest::newRow("BtnKaydet") << "BtnKaydet"
                               << "ActSqlKaydet"
                               << "Kaydet" << true;
    // "Sil" is linked to no action: it stays off (tst_sqlduzenleme).
}

void TestAktarimIslemleri::linkedButtons() {
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    openWindow();
    // Looked up by the common base class, so push buttons and check boxes can share one table.
    auto *b = m_frm->findChild<QAbstractButton *>(button);
    QVERIFY(b);
    ButtonActionLink *link = ButtonActionLink::of(b);
    QVERIFY(link);
    QCOMPARE(link->action()->objectName(), action);
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->isEnabled(), enabled);
}

// Tests the link by itself, with a loose button and two actions, so no transfer window is needed.
void TestAktarimIslemleri::buttonFollowsItsAction() {
    QPushButton button;
    QAction aktar(QStringLiteral("Aktar")), truncate(QStringLiteral("Truncate ( Tek )"));
    // Declared after the button and the actions, so it is destroyed before them.
    ButtonActionLink link(&button, &aktar);
    QSignalSpy aktarRuns(&aktar, &QAction::triggered);
    QSignalSpy truncateRuns(&truncate, &QAction::triggered);
    // Shown, so that a click reaches it as an operator's would.
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    tikla(&button);
    QCOMPARE(aktarRuns.size(), 1);

    aktar.setText(QStringLiteral("Aktar 2"));
    QCOMPARE(button.text(), QStringLiteral("Aktar 2"));
    aktar.setEnabled(false);
    QVERIFY(!button.isEnabled());

    // Swapping: caption and state come from the new action, and a click runs it alone.
    link.setAction(&truncate);
    // The button was just disabled by aktar, so being enabled now shows that the state was read
    // afresh from truncate at the swap.
    QCOMPARE(button.text(), QStringLiteral("Truncate ( Tek )"));
    QVERIFY(button.isEnabled());
    tikla(&button);
    QCOMPARE(truncateRuns.size(), 1);
    QCOMPARE(aktarRuns.size(), 1);
    // aktar was disabled, so this is a real change and makes it signal. The button must ignore it,
    // or it would take back the old caption "Aktar 2".
    aktar.setEnabled(true);
    QCOMPARE(button.text(), QStringLiteral("Truncate ( Tek )"));

    // A disabled action does not run, even when the button is made clickable by hand.
    truncate.setEnabled(false);
    button.setEnabled(true);
    tikla(&button);
    QCOMPARE(truncateRuns.size(), 1);
}

void TestAktarimIslemleri::panelsAfterShowing() {
    openWindow();
    TFrmAktarimIslemleri &f = *m_frm;
    // Compares the bul helper with a plain findChild once, as the checks after this rely on both.
    QCOMPARE(f.findChild<QTabWidget *>(QStringLiteral("grbSol")), bul<QTabWidget>(f, "grbSol"));
    QCOMPARE(bul<QTabWidget>(f, "grbSol")->tabText(0), QStringLiteral("Bağlantı Bilgileri"));
    QCOMPARE(bul<QTabWidget>(f, "grbSol")->tabText(1), QStringLiteral("Aktarım Logları"));
    QCOMPARE(bul<QTabWidget>(f, "grbSol")->tabText(2), QStringLiteral("Aktarım Update"));
    QVERIFY(!f.findChild<QGroupBox *>(QStringLiteral("grbAktarimIslem"))->isVisible());
    QVERIFY(!f.findChild<QPushButton *>(QStringLiteral("cxButton1"))->isVisible());
    QVERIFY(bul<QPushButton>(f, "btnKapat")->isVisible());
    QCOMPARE(bul<QPushButton>(f, "btnKapat")->text(), QStringLiteral("Kapat"));

    // Both ends of the date range start at today, and the start date cannot be edited yet.
    const QDate bugun = QDate::currentDate();
    QCOMPARE(f.findChild<QDateEdit *>(QStringLiteral("dtBastarihi"))->date(), bugun);
    QCOMPARE(f.findChild<QDateEdit *>(QStringLiteral("dtBittarihi"))->date(), bugun);
    QVERIFY(!bul<QDateEdit>(f, "dtBastarihi")->isEnabled());
    QVERIFY(!bul<QCheckBox>(f, "dbBirlestir")->isChecked());

    auto *pc = f.findChild<QTabWidget *>(QStringLiteral("PcDuzenleme"));
    QCOMPARE(pc->currentIndex(), 0);
    QCOMPARE(pc->tabText(0), QStringLiteral("Düzenle"));
    // Hidden tabs keep their index, so pages after them are not renumbered. That is why
    // showingAgainCollapsesEditingPanel can select page 4.
    QVERIFY(!pc->isTabVisible(2));
    QVERIFY(!pc->isTabVisible(3));

    auto *splitter = f.findChild<CollapseSplitter *>(QStringLiteral("sptSorguDetay"));
    // The splitter decides which of two panels is seen: closed, the middle panel shows and the SQL
    // editing panel is hidden; open, it is the other way round.
    QVERIFY(!splitter->isOpen());
    QVERIFY(!f.findChild<QGroupBox *>(QStringLiteral("grbSqlDuzenleme"))->isVisible());
    QVERIFY(f.findChild<QGroupBox *>(QStringLiteral("grbOrtaPanel"))->isVisible());
    QVERIFY(f.findChild<QLabel *>(QStringLiteral("lblAktarilanFirmaBilgisi"))->isVisible());
    QVERIFY(f.findChild<QPlainTextEdit *>(QStringLiteral("dbCalisacakSql"))->isReadOnly());
    QCOMPARE(bul<ImageComboBox>(f, "ImgCalistir")->value().toInt(), 0);
    QCOMPARE(bul<ImageComboBox>(f, "ImgCalistir")->currentText(), QStringLiteral("Firma"));
}

// Shows that the starting layout is restored at each showing, not only when the window is created.
void TestAktarimIslemleri::showingAgainCollapsesEditingPanel() {
    openWindow();
    TFrmAktarimIslemleri &f = *m_frm;
    // Moves the splitter, the page and the date away from their starting values, so that each
    // check after the second showing can fail. The date edit is disabled, but setDate still works
    // from code.
    bul<CollapseSplitter>(f, "sptSorguDetay")->openSplitter();
    QVERIFY(bul<QGroupBox>(f, "grbSqlDuzenleme")->isVisible());
    QVERIFY(!bul<QGroupBox>(f, "grbOrtaPanel")->isVisible());
    bul<QTabWidget>(f, "PcDuzenleme")->setCurrentIndex(4);
    bul<QDateEdit>(f, "dtBastarihi")->setDate(QDate(2020, 1, 1));

    // Hides and shows the same object; a new window would start with these values anyway and prove
    // nothing.
    f.hide();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(!bul<CollapseSplitter>(f, "sptSorguDetay")->isOpen());
    QVERIFY(!bul<QGroupBox>(f, "grbSqlDuzenleme")->isVisible());
    QVERIFY(bul<QGroupBox>(f, "grbOrtaPanel")->isVisible());
    QCOMPARE(bul<QTabWidget>(f, "PcDuzenleme")->currentIndex(), 0);
    QCOMPARE(bul<QDateEdit>(f, "dtBastarihi")->date(), QDate::currentDate());
}

void TestAktarimIslemleri::firmChooser() {
    openWindow();
    auto *chooser = m_frm->findChild<QComboBox *>(QStringLiteral("ImgFirmaBilgisi"));
    QVERIFY(chooser);
    QCOMPARE(chooser->count(), 2);
    // The settings file chose firm 3.
    QCOMPARE(bul<ImageComboBox>(*m_frm, "ImgFirmaBilgisi")->value().toLongLong(), 3);
    QCOMPARE(chooser->itemText(0), QStringLiteral("3 - Şifa Yazılım"));
    QCOMPARE(chooser->itemText(1), QStringLiteral("7 - X"));
    // The window's own firm table must hold as many records as the chooser has items.
    QCOMPARE(m_frm->mdFirmaListesi->recordCount(), 2);
    // Selecting the second row must give the firm's id 7, not the row number 1, and must not bring
    // up a message.
    chooser->setCurrentIndex(1);
    QCOMPARE(bul<ImageComboBox>(*m_frm, "ImgFirmaBilgisi")->value().toLongLong(), 7);
    QVERIFY(m_dialogs->shown.isEmpty());
}

void TestAktarimIslemleri::usersWindowAndF5BeforeConnect() {
    openWindow();
    // Qt delivers shortcuts only to the active window. Without this wait the zero counts below
    // could come from a key that never arrived.
    QApplication::setActiveWindow(m_frm.get());
    QVERIFY(QTest::qWaitForWindowActive(m_frm.get()));
    QSignalSpy f5Runs(bul<QAction>(*m_frm, "AcSqlCalistir"), &QAction::triggered);
    QSignalSpy buttonRuns(bul<QAction>(*m_frm, "ActSorguCalistir"), &QAction::triggered);
    QSignalSpy usersRuns(bul<QAction>(*m_frm, "ActKullaniciIslemleri"), &QAction::triggered);

    // F5 is tried from the SQL text, the grid and a button, since the focused widget gets the key
    // first and might treat it differently. The casts give the list one common element type.
    for (QWidget *focus : {static_cast<QWidget *>(bul<QPlainTextEdit>(*m_frm, "dbCalisacakSql")),
                           static_cast<QWidget *>(bul<QTableView>(*m_frm, "grdFirmaSql")),
                           static_cast<QWidget *>(bul<QPushButton>(*m_frm, "btnBaglan"))}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F5);
    }
    // Neither action may run: AcSqlCalistir is still disabled, and ActSorguCalistir, though
    // enabled and showing F5 as its key, must not react to it.
    QCOMPARE(f5Runs.size(), 0);
    QCOMPARE(buttonRuns.size(), 0);

    // The linked action is disabled, and so is the button, so the click must not get through.
    tikla(bul<QPushButton>(*m_frm, "btnKullaniciTanimlari"));
    QCOMPARE(usersRuns.size(), 0);
}

void TestAktarimIslemleri::f5RunsOnlyAcSqlCalistir() {
    // Once the rights enable it, F5 runs the query runner once, through AcSqlCalistir.
    openWindow();
    QApplication::setActiveWindow(m_frm.get());
    QVERIFY(QTest::qWaitForWindowActive(m_frm.get()));
    QSignalSpy f5Runs(bul<QAction>(*m_frm, "AcSqlCalistir"), &QAction::triggered);
    QSignalSpy buttonRuns(bul<QAction>(*m_frm, "ActSorguCalistir"), &QAction::triggered);
    // Enabled by hand in place of connecting and having the rights applied, so the test needs no
    // connection.
    bul<QAction>(*m_frm, "AcSqlCalistir")->setEnabled(true);
    bul<QPlainTextEdit>(*m_frm, "dbCalisacakSql")->setFocus();
    QTest::keyClick(bul<QPlainTextEdit>(*m_frm, "dbCalisacakSql"), Qt::Key_F5);
    QCOMPARE(f5Runs.size(), 1);
    // ActSorguCalistir carries the same key and is enabled, so this shows that one key press does
    // not start the query twice.
    QCOMPARE(buttonRuns.size(), 0);

    // The window takes no input while F5's query works: the button is pressed once it has ended.
    QTRY_VERIFY(!m_frm->calisiyor());
    tikla(bul<QPushButton>(*m_frm, "btnCalistir"));
    // The button goes through its own action: its count rises to 1 while the F5 count stays at 1,
    // so neither action triggers the other.
    QCOMPARE(buttonRuns.size(), 1);
    QCOMPARE(f5Runs.size(), 1);
}

void TestAktarimIslemleri::creationErrorGoesToGeneralErrorAndWindowOpens() {
    // The central database is out of reach: the firm list fails, the window opens regardless.
    ServiceSettings settings = m_central->service();
    // Written before openWindow, because the window reads the central database while it is being
    // created. The other settings stay those of the fixture.
    settings.centralDatabase = m_central->path(QStringLiteral("olmayan/AKTARIM.db"));
    InstallationSettings::writeService(settings);

    openWindow();
    // Exactly one message: the failure is reported once, not again by later steps of the creation.
    QCOMPARE(m_dialogs->shown.size(), 1);
    QCOMPARE(m_dialogs->shown.at(0).kind, ScriptedDialogs::Kind::GeneralError);
    QVERIFY(!m_dialogs->shown.at(0).text.isEmpty());
    QVERIFY(m_frm->isVisible());
    // The fixture still holds two firms, so an empty chooser shows that the list really came from
    // the unreachable database.
    QCOMPARE(bul<ImageComboBox>(*m_frm, "ImgFirmaBilgisi")->count(), 0);
    // The progress window must be gone after the failure too, or it would stay on top of the
    // opened workspace.
    QCOMPARE(FrmAnimationForm(), nullptr);
    // The version step came first and stays done.
    QCOMPARE(bul<PanelStatusBar>(*m_frm, "StBar")->panelText(TFrmAktarimIslemleri::PanelVersion),
             Versiyon);
}

// Both ways of closing, by a close request to the window and by the Kapat button, must end the
// program alike.
void TestAktarimIslemleri::closingEndsProgram_data() {
    QTest::addColumn<bool>("kapat");
    QTest::newRow("window closed") << false;
    QTest::newRow("Kapat") << true;
}

void TestAktarimIslemleri::closingEndsProgram() {
    QFETCH(bool, kapat);
    // The sign-in window stays open underneath, so the program ends only if the workspace ends
    // it.
    QApplication::setQuitOnLastWindowClosed(false);
    QWidget girisPenceresi;
    girisPenceresi.show();
    QVERIFY(QTest::qWaitForWindowExposed(&girisPenceresi));

    bool quitSent = false;
    // Installed on the application object, the filter sees events for all objects before they are
    // delivered. It only notes the quit and returns false, so the event still takes its normal
    // course.
    struct QuitWatcher : QObject {
        bool &seen;
        explicit QuitWatcher(bool &s) : seen(s) {}
        bool eventFilter(QObject *, QEvent *e) override {
            if (e->type() == QEvent::Quit)
                seen = true;
            return false;
        }
    } watcher(quitSent);
    qApp->installEventFilter(&watcher);

    // A QPointer becomes null when its window is destroyed, which the last checks rely on. For the
    // same reason the window's values are copied into the variables below while it is still there.
    QPointer<TFrmAktarimIslemleri> shown;
    int kullaniciId = 0;
    bool modal = false, maximised = false, returned = false, quitBeforeReturn = false;
    // Acts once the workspace is up as the modal window and on the screen (no operator clicks a
    // window before it is there); creating it pumps events (the progress window), so the check
    // is posted again until then.
    std::function<void()> actOnWorkspace = [&] {
        // The order of the conditions matters: no window, not yet shown, then not yet exposed.
        // windowHandle() may be null before the window is shown, so it is asked last.
        shown = qobject_cast<TFrmAktarimIslemleri *>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible() || !shown->windowHandle()->isExposed()) {
            // Goes back to the event loop instead of waiting here, so that the creation can go on.
            // The lambda can name itself because it is a std::function captured by reference; it
            // stays valid since exec() below ends before this function does.
            QTimer::singleShot(0, qApp, actOnWorkspace);
            return;
        }
        kullaniciId = shown->lvKullaniciId;
        modal = shown->windowModality() == Qt::ApplicationModal;
        maximised = shown->windowState().testFlag(Qt::WindowMaximized);
        if (kapat)
            tikla(bul<QPushButton>(*shown, "btnKapat"));
        else
            CalismaAlaniOrtami::kapatmaIstegi(*shown);
    };
    // Runs once exec() has started. The inner timer must be set before AktarimIslemleriAc, because
    // that call returns only after the workspace has closed; the check runs in the loop that keeps
    // it open.
    QTimer::singleShot(0, qApp, [&] {
        QTimer::singleShot(0, qApp, actOnWorkspace);
        AktarimIslemleriAc(42);
        returned = true;
        // Copied right after the call returns, so it tells whether the quit came while the
        // workspace was closing and not at some later point.
        quitBeforeReturn = quitSent;
        // Ends the loop also when the workspace failed to end the program.
        QCoreApplication::exit(quitSent ? 0 : 99);
    });
    const int rc = QCoreApplication::exec();
    // The watcher is a local object, and the application lives on after this test.
    qApp->removeEventFilter(&watcher);

    QVERIFY(returned);
    QVERIFY(quitBeforeReturn);
    // 0 means that a quit was seen, 99 that the workspace closed without one.
    QCOMPARE(rc, 0);
    // The user id given to AktarimIslemleriAc must have reached the window.
    QCOMPARE(kullaniciId, 42);
    QVERIFY(modal);
    QVERIFY(maximised);
    // The window was destroyed once it had closed.
    QVERIFY(shown.isNull());
    QVERIFY(m_dialogs->shown.isEmpty());
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAktarimIslemleri)
#include "tst_aktarimislemleri.moc"
