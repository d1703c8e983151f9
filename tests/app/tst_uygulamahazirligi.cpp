// The windowed start-up's application set-up, in a process whose system language is not Turkish:
// Qt's standard buttons read in Turkish once it has run, and no display name is set that the
// platform would append to every window's title.
#include "AppStart.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class TestUygulamaHazirligi : public QObject {
    Q_OBJECT
private slots:
    void standartDugmelerTurkce_data();
    void standartDugmelerTurkce();
    void gorunenAdEklenmez();
};

void TestUygulamaHazirligi::standartDugmelerTurkce_data() {
    QTest::addColumn<int>("dugme");
    QTest::addColumn<QString>("metin");
    QTest::newRow("Ok") << int(QMessageBox::Ok) << QStringLiteral("Tamam");
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << QStringLiteral("İptal");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << QStringLiteral("Evet");
    QTest::newRow("No") << int(QMessageBox::No) << QStringLiteral("Hayır");
    QTest::newRow("Close") << int(QMessageBox::Close) << QStringLiteral("Kapat");
}

void TestUygulamaHazirligi::standartDugmelerTurkce() {
    QFETCH(int, dugme);
    QFETCH(QString, metin);
    const auto standart = static_cast<QMessageBox::StandardButton>(dugme);
    QMessageBox kutu(QMessageBox::Question, QStringLiteral("Onay"), QStringLiteral("Soru"),
                     standart);
    QAbstractButton *b = kutu.button(standart);
    QVERIFY(b);
    // The mnemonic marker is no part of what the operator reads.
    QCOMPARE(b->text().remove(QLatin1Char('&')), metin);
}

void TestUygulamaHazirligi::gorunenAdEklenmez() {
    // Without a display name of its own the application answers with its name; with one set the
    // platform would append it to each window's title.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("aktarim"));
}

int main(int argc, char *argv[]) {
    // A system language other than Turkish: the texts must not come from it.
    qputenv("LANG", "C");
    qputenv("LC_ALL", "C");
    qunsetenv("LANGUAGE");
    QApplication app(argc, argv);
    AppStart::pencereUygulamasiHazirla();
    TestUygulamaHazirligi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_uygulamahazirligi.moc"
