// The clicks and keys of the window tests reach a widget only where an operator's would: shown,
// enabled, not covered, in a window no modal window blocks. QAbstractButton::click() and
// QAction::trigger() pass by every one of these.
#include "Tikla.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>

// Each _data method fills the table for the test of the same name, which builds a fresh window per
// row and counts the signals that one simulated action causes.
class TestTikla : public QObject {
    Q_OBJECT
private slots:
    void dugme_data();
    void dugme();
    void eylem_data();
    void eylem();
    void ciftTiklama();
};

void TestTikla::dugme_data() {
    QTest::addColumn<QString>("durum");
    // Whether the click must reach the button; the row's state is the only thing that differs.
    QTest::addColumn<bool>("basilir");
    QTest::newRow("görünür ve açık") << "" << true;
    QTest::newRow("gizli") << "gizli" << false;
    QTest::newRow("kapalı") << "kapali" << false;
    QTest::newRow("üstü örtülü") << "ortulu" << false;
    QTest::newRow("kipli pencere engelliyor") << "kipli" << false;
}

void TestTikla::dugme() {
    QFETCH(QString, durum);
    QFETCH(bool, basilir);
    QWidget pencere;
    pencere.resize(300, 200);
    auto *dugme = new QPushButton(QStringLiteral("Bas"), &pencere);
    dugme->setGeometry(20, 20, 120, 40);
    // A second button, shown in the same place, that the click must not reach when it is on top.
    auto *ortu = new QPushButton(QStringLiteral("Örtü"), &pencere);
    // Of two overlapping siblings the one created later lies on top, so with the same geometry
    // `ortu` covers `dugme` completely.
    ortu->setGeometry(dugme->geometry());
    ortu->setVisible(durum == QLatin1String("ortulu"));
    pencere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pencere));
    // Hidden or disabled only after the window is exposed, so the window itself stays clickable
    // and only the button's state can stop the click.
    if (durum == QLatin1String("gizli"))
        dugme->hide();
    if (durum == QLatin1String("kapali"))
        dugme->setEnabled(false);
    QDialog kipli;
    if (durum == QLatin1String("kipli")) {
        kipli.setModal(true);
        // The window is 300 wide, so at x = 400 the dialog is asked to open beside it: the click
        // should fail because the dialog is modal, not because it covers the button.
        kipli.move(400, 0);
        kipli.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kipli));
    }
    QSignalSpy basildi(dugme, &QPushButton::clicked);
    tikla(dugme);
    // An exact count, so a click delivered twice fails as well.
    QCOMPARE(basildi.size(), basilir ? 1 : 0);
}

void TestTikla::eylem_data() {
    QTest::addColumn<QString>("yol");
    QTest::addColumn<bool>("calisir");
    QTest::newRow("kısayol") << "kisayol" << true;
    QTest::newRow("kısayol, kipli pencere engelliyor") << "kisayol kipli" << false;
    QTest::newRow("araç çubuğu") << "cubuk" << true;
    QTest::newRow("araç çubuğu, kapalı eylem") << "cubuk kapali" << false;
}

// The row's text is read from both ends: "kisayol kipli" starts with the way to reach the action
// and ends with the obstacle, so it sets a shortcut and opens the modal dialog.
void TestTikla::eylem() {
    QFETCH(QString, yol);
    QFETCH(bool, calisir);
    QWidget pencere;
    pencere.resize(300, 200);
    auto *yerlesim = new QVBoxLayout(&pencere);
    QAction eylem(QStringLiteral("Çalıştır"));
    if (yol.startsWith(QLatin1String("kisayol"))) {
        eylem.setShortcut(QKeySequence(Qt::Key_F5));
        // Adding the action to the window makes the window one of its associated objects, which is
        // where eylemiCalistir looks for a shown widget to type the shortcut into.
        pencere.addAction(&eylem);
    } else {
        auto *cubuk = new QToolBar(&pencere);
        // No shortcut is set here, so eylemiCalistir goes on to the button that the tool bar made
        // for the action.
        cubuk->addAction(&eylem);
        yerlesim->addWidget(cubuk);
    }
    yerlesim->addStretch();
    eylem.setEnabled(!yol.endsWith(QLatin1String("kapali")));
    pencere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pencere));
    QDialog kipli;
    if (yol.endsWith(QLatin1String("kipli"))) {
        kipli.setModal(true);
        kipli.move(400, 0);
        kipli.show();
        // Waits for activation, not just exposure, because keys follow the active window: the
        // dialog must already hold the focus when the shortcut is typed.
        QVERIFY(QTest::qWaitForWindowActive(&kipli));
    }
    QSignalSpy calisti(&eylem, &QAction::triggered);
    eylemiCalistir(&eylem);
    QCOMPARE(calisti.size(), calisir ? 1 : 0);
}

namespace {
// Counts the double click events Qt delivers to the widget itself.
struct CiftTiklanan : QWidget {
    int ciftTiklama = 0;
    void mouseDoubleClickEvent(QMouseEvent *) override { ++ciftTiklama; }
};
} // namespace

void TestTikla::ciftTiklama() {
    CiftTiklanan w;
    w.resize(200, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ciftTikla(&w, QPoint(50, 50));
    QCOMPARE(w.ciftTiklama, 1);
    // Two single clicks are no double click.
    tikla(&w);
    // Both clicks land on the widget's centre, so only their being separate clicks keeps the count
    // at the 1 left by the double click above.
    tikla(&w);
    QCOMPARE(w.ciftTiklama, 1);
}

// This main creates a QApplication, which the widgets need.
QTEST_MAIN(TestTikla)
#include "tst_tikla.moc"
