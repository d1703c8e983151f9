// The workspace from the keyboard and on a small screen: Tab leaves every box, the run buttons
// answer Alt and their letter, the SQL memos take a tab character on Ctrl+Tab, the date boxes take
// a date typed whole and speak Turkish whatever the system's language, and at 1024x768 (and down to
// 1024x700) every control stays inside the window with each page of the left page control and of
// the editing panel opened. Real windows over a real central database; only dialogs are scripted.
#include "CalismaAlaniDurumu.h"
#include "CalismaAlaniOrtami.h"
#include "CollapseSplitter.h"
#include "NesneBul.h"
#include "TFrmAktarimIslemleri.h"
#include "Tikla.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {
// The visible controls an operator reaches that do not lie wholly inside the window.
QStringList disaTasanlar(QWidget &pencere) {
    QStringList out;
    const QRect alan = pencere.rect();
    for (QWidget *w : pencere.findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLineEdit *>(w) &&
            !qobject_cast<QComboBox *>(w) && !qobject_cast<QAbstractSpinBox *>(w) &&
            !qobject_cast<QPlainTextEdit *>(w) && !qobject_cast<QTabBar *>(w))
            continue;
        // What a view holds is reached by scrolling it.
        bool kaydirilan = false;
        for (QWidget *u = w->parentWidget(); u && u != &pencere && !kaydirilan;
             u = u->parentWidget())
            kaydirilan = qobject_cast<QAbstractScrollArea *>(u) != nullptr;
        if (kaydirilan || w->size().isEmpty())
            continue;
        const QRect yer(w->mapTo(&pencere, QPoint(0, 0)), w->size());
        if (!alan.contains(yer))
            out << QStringLiteral("%1 (%2) %3,%4 %5x%6")
                       .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                       .arg(yer.x())
                       .arg(yer.y())
                       .arg(yer.width())
                       .arg(yer.height());
    }
    return out;
}
} // namespace

class TestKlavyeVeEkran : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void baglantiYolundanSekmeIleCikilir();
    void dugmeKisayollari_data();
    void dugmeKisayollari();
    void sqlMemosu_data();
    void sqlMemosu();
    void tarihButunYazilir_data();
    void tarihButunYazilir();
    void takvimTurkce();
    void kucukEkrandaHerSeySigar_data();
    void kucukEkrandaHerSeySigar();

private:
    TFrmAktarimIslemleri &yukluPencere();

    std::unique_ptr<CalismaAlaniOrtami> m_ortam;
    std::unique_ptr<TFrmAktarimIslemleri> m_frm;
};

void TestKlavyeVeEkran::initTestCase() {
    // The system speaks another language: the window's dates must not follow it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestKlavyeVeEkran::init() {
    m_ortam = std::make_unique<CalismaAlaniOrtami>();
    m_ortam->ornekKatalog();
    m_ortam->ayarlariYaz(QStringLiteral("12"));
}

void TestKlavyeVeEkran::cleanup() {
    m_frm.reset();
    m_ortam.reset();
}

TFrmAktarimIslemleri &TestKlavyeVeEkran::yukluPencere() {
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(
        QStringLiteral("op"), {QStringLiteral("ActSqlDuzenleme"), QStringLiteral("ActInsertSql")}));
    tikla(bul<QPushButton>(*m_frm, "btnDegisikligiCek"));
    CalismaAlaniOrtami::bekle(*m_frm);
    m_ortam->diyaloglar().reset();
    return *m_frm;
}

void TestKlavyeVeEkran::baglantiYolundanSekmeIleCikilir() {
    TFrmAktarimIslemleri &f = yukluPencere();
    auto *yol = bul<QPlainTextEdit>(f, "edtDataSource");
    yol->clear();
    yol->setFocus();
    QCOMPARE(f.focusWidget(), yol);
    QTest::keyClicks(yol, QStringLiteral("sunucu"));
    // Enter adds no line; Tab goes on to the next box and adds nothing.
    QTest::keyClick(yol, Qt::Key_Return);
    QTest::keyClick(yol, Qt::Key_Tab);
    QCOMPARE(yol->toPlainText(), QStringLiteral("sunucu"));
    QCOMPARE(f.focusWidget(), bul<QLineEdit>(f, "EdtKullaniciAdi"));
    // And back.
    QTest::keyClick(f.focusWidget(), Qt::Key_Backtab);
    QCOMPARE(f.focusWidget(), yol);
}

// The letters of the run buttons, for the operator who works from the keyboard: Alt and the
// letter, through the window system, press the button as a click does.
void TestKlavyeVeEkran::dugmeKisayollari_data() {
    QTest::addColumn<QString>("eylem");
    QTest::addColumn<QKeySequence>("tuslar");
    QTest::addColumn<bool>("bagli"); // pressed after the connect
    QTest::newRow("Alt+B Bağlan") << "ActBaglantiAyarlari" << QKeySequence(Qt::ALT | Qt::Key_B)
                                  << false;
    QTest::newRow("Alt+A Aktar") << "ActAktarim" << QKeySequence(Qt::ALT | Qt::Key_A) << true;
    QTest::newRow("Alt+T Tümünü Aktar")
        << "ActAktarimTumu" << QKeySequence(Qt::ALT | Qt::Key_T) << true;
    QTest::newRow("Alt+S Sorgu Çalıştır")
        << "ActSorguCalistir" << QKeySequence(Qt::ALT | Qt::Key_S) << true;
}

void TestKlavyeVeEkran::dugmeKisayollari() {
    QFETCH(QString, eylem);
    QFETCH(QKeySequence, tuslar);
    QFETCH(bool, bagli);
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(
        QStringLiteral("op"), {QStringLiteral("ActAktarim"), QStringLiteral("ActAktarimTumu"),
                               QStringLiteral("ActSorguCalistir")}));
    TFrmAktarimIslemleri &f = *m_frm;
    m_ortam->kutulariDoldur(f);
    if (bagli) {
        m_ortam->baglan(f);
        QVERIFY(f.Durum().kaynakBagli());
    }
    m_ortam->diyaloglar().reset();
    // Typing in a box, as the operator is.
    bul<QLineEdit>(f, "EdtKullaniciAdi")->setFocus();
    QSignalSpy calisti(bul<QAction>(f, qPrintable(eylem)), &QAction::triggered);
    tusla(&f, tuslar);
    // The button shows itself pressed for a moment before it runs, as on a click by key.
    QTRY_COMPARE(calisti.size(), 1);
    CalismaAlaniOrtami::bekle(f);
    QVERIFY(f.Durum().kaynakBagli());
    // The letter typed nothing into the box.
    QCOMPARE(bul<QLineEdit>(f, "EdtKullaniciAdi")->text(), QStringLiteral("sa"));
}

void TestKlavyeVeEkran::sqlMemosu_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<int>("sayfa");
    QTest::newRow("Firma Sql") << "EdtFirmaSql" << 0;
    QTest::newRow("Tembrix Sql") << "EdtTembrixSql" << 0;
    QTest::newRow("Insert Sql") << "dbIsertSql" << 1;
    QTest::newRow("Truncate") << "MemTruncate" << 1;
}

void TestKlavyeVeEkran::sqlMemosu() {
    QFETCH(QString, memo);
    QFETCH(int, sayfa);
    TFrmAktarimIslemleri &f = yukluPencere();
    tikla(bul<CollapseSplitter>(f, "sptSorguDetay"));
    auto *sayfalar = bul<QTabWidget>(f, "PcDuzenleme");
    sayfalar->setCurrentIndex(sayfa);
    auto *m = bul<QPlainTextEdit>(f, memo.toLatin1().constData());
    m->setFocus();
    QCOMPARE(f.focusWidget(), m);
    m->moveCursor(QTextCursor::Start);
    const QString once = m->toPlainText();

    // Ctrl+Tab puts one tab character in the memo; the page stays.
    QTest::keyClick(m, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(m->toPlainText(), QStringLiteral("\t") + once);
    QCOMPARE(sayfalar->currentIndex(), sayfa);
    QCOMPARE(f.focusWidget(), m);
    // Tab leaves the memo, as every box of the window.
    QTest::keyClick(m, Qt::Key_Tab);
    QVERIFY(f.focusWidget() != m);
    QCOMPARE(m->toPlainText(), QStringLiteral("\t") + once);
}

void TestKlavyeVeEkran::tarihButunYazilir_data() {
    QTest::addColumn<QDate>("onceki");
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QDate>("sonra");
    // The box's earlier month has fewer days than the typed one: the day is kept whole.
    QTest::newRow("şubattan") << QDate(2024, 2, 10) << "31.03.2024" << QDate(2024, 3, 31);
    QTest::newRow("nisandan") << QDate(2023, 4, 15) << "31.12.2024" << QDate(2024, 12, 31);
    QTest::newRow("artık gün") << QDate(2023, 1, 5) << "29.02.2024" << QDate(2024, 2, 29);
    QTest::newRow("tek haneli") << QDate(2024, 6, 30) << "01.02.2025" << QDate(2025, 2, 1);
    // No such day: the box keeps its date.
    QTest::newRow("olmayan gün") << QDate(2024, 5, 5) << "31.02.2024" << QDate(2024, 5, 5);
    QTest::newRow("noktasız") << QDate(2024, 2, 10) << "31032024" << QDate(2024, 3, 31);
}

void TestKlavyeVeEkran::tarihButunYazilir() {
    QFETCH(QDate, onceki);
    QFETCH(QString, yazilan);
    QFETCH(QDate, sonra);
    TFrmAktarimIslemleri &f = yukluPencere();
    m_ortam->kutulariDoldur(f);
    m_ortam->baglan(f);
    m_ortam->diyaloglar().reset();
    const QPoint kutu(8, bul<QCheckBox>(f, "dbBirlestir")->height() / 2);
    tikla(bul<QCheckBox>(f, "dbBirlestir"), kutu);
    CalismaAlaniOrtami::bekle(f);
    auto *tarih = bul<QDateEdit>(f, "dtBastarihi");
    QVERIFY(tarih->isEnabled());
    tarih->setDate(onceki);
    tarih->setFocus();
    QCOMPARE(f.focusWidget(), tarih);
    // As the box is entered: its first section, the day, selected.
    tarih->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(tarih, yazilan);
    QTest::keyClick(tarih, Qt::Key_Tab);
    QCOMPARE(tarih->date(), sonra);
    QCOMPARE(tarih->text(), sonra.toString(QStringLiteral("dd.MM.yyyy")));
}

void TestKlavyeVeEkran::takvimTurkce() {
    TFrmAktarimIslemleri &f = yukluPencere();
    for (const char *ad : {"dtBastarihi", "dtBittarihi"}) {
        auto *tarih = bul<QDateEdit>(f, ad);
        QCOMPARE(tarih->locale().language(), QLocale::Turkish);
        QCalendarWidget *takvim = tarih->calendarWidget();
        QVERIFY(takvim);
        QCOMPARE(takvim->locale().language(), QLocale::Turkish);
        QCOMPARE(takvim->locale().standaloneMonthName(3), QStringLiteral("Mart"));
        QCOMPARE(takvim->firstDayOfWeek(), Qt::Monday);
        QCOMPARE(tarih->displayFormat(), QStringLiteral("dd.MM.yyyy"));
    }
}

void TestKlavyeVeEkran::kucukEkrandaHerSeySigar_data() {
    QTest::addColumn<QSize>("boyut");
    QTest::addColumn<bool>("gecmisSekmesi");
    QTest::newRow("1024x768") << QSize(1024, 740) << false;
    QTest::newRow("1024x700") << QSize(1024, 700) << false;
    // Room for one more page of the left page control (the run record's).
    QTest::newRow("1024x768, dört sekme") << QSize(1024, 740) << true;
}

void TestKlavyeVeEkran::kucukEkrandaHerSeySigar() {
    QFETCH(QSize, boyut);
    QFETCH(bool, gecmisSekmesi);
    TFrmAktarimIslemleri &f = yukluPencere();
    m_ortam->kutulariDoldur(f);
    m_ortam->baglan(f);
    auto *sol = bul<QTabWidget>(f, "grbSol");
    if (gecmisSekmesi)
        sol->addTab(new QWidget, QStringLiteral("Aktarım Geçmişi"));
    // The window as large as the screen leaves it (a maximised window under its title bar).
    f.resize(boyut);
    QApplication::processEvents();
    QVERIFY2(f.minimumSizeHint().width() <= boyut.width(),
             qPrintable(QString::number(f.minimumSizeHint().width())));
    QVERIFY2(f.minimumSizeHint().height() <= boyut.height(),
             qPrintable(QString::number(f.minimumSizeHint().height())));

    const auto bak = [&](const QString &nerede) {
        QApplication::processEvents();
        QVERIFY2(f.width() <= boyut.width(),
                 qPrintable(nerede + QStringLiteral(": genişlik ") + QString::number(f.width())));
        QVERIFY2(f.height() <= boyut.height(),
                 qPrintable(nerede + QStringLiteral(": yükseklik ") + QString::number(f.height())));
        const QStringList tasan = disaTasanlar(f);
        QVERIFY2(tasan.isEmpty(),
                 qPrintable(nerede + QStringLiteral(": ") + tasan.join(QStringLiteral("; "))));
    };
    for (int i = 0; i < sol->count(); ++i) {
        sol->setCurrentIndex(i);
        bak(sol->tabText(i));
        // Every tab of the left page control can be seen and clicked, not cut off by its width.
        const QTabBar *sekmeler = sol->tabBar();
        for (int t = 0; t < sekmeler->count(); ++t)
            QVERIFY2(sekmeler->mapTo(sol, sekmeler->tabRect(t).topRight()).x() < sol->width(),
                     qPrintable(sol->tabText(t)));
    }
    sol->setCurrentIndex(0);
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("kucuk-ekran-") +
                                              QString::fromLatin1(QTest::currentDataTag())
                                                  .replace(QLatin1Char(' '), QLatin1Char('-')));
    bul<CollapseSplitter>(f, "sptSorguDetay")->openSplitter();
    auto *duzenleme = bul<QTabWidget>(f, "PcDuzenleme");
    for (int i = 0; i < duzenleme->count(); ++i) {
        if (!duzenleme->isTabVisible(i))
            continue;
        duzenleme->setCurrentIndex(i);
        bak(duzenleme->tabText(i));
        // With a log page beside it too.
        sol->setCurrentIndex(1);
        bak(duzenleme->tabText(i) + QStringLiteral(" + ") + sol->tabText(1));
        sol->setCurrentIndex(0);
    }
}

QTEST_MAIN(TestKlavyeVeEkran)
#include "tst_klavyeveekran.moc"
