// The bar's own rules: where a written position lands and what the bar shows.
#include "ProgressBar.h"

#include <QtTest>

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. Each run builds its own bar, so no
// position or text carries over between rows.
class TestProgressBar : public QObject {
    Q_OBJECT
private slots:
    void heldPosition_data();
    void heldPosition();
    void displayText_data();
    void displayText();
    void rangeChangeKeepsPosition();
};

void TestProgressBar::heldPosition_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("expected");
    QTest::newRow("inside the range") << 0 << 10 << 4 << 4;
    QTest::newRow("above the maximum is held") << 0 << 10 << 11 << 10;
    QTest::newRow("below the minimum is held") << 5 << 10 << 2 << 5;
    // With minimum equal to maximum there is no upper bound to hold to, so 3 stays 3 where a plain
    // clamp to 0..0 would give 0.
    QTest::newRow("empty range counts past the maximum") << 0 << 0 << 3 << 3;
    QTest::newRow("empty range takes a negative") << 0 << 0 << -2 << -2;
    QTest::newRow("reversed range takes it unchanged") << 10 << 5 << 42 << 42;
}

void TestProgressBar::heldPosition() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, written);
    QFETCH(int, expected);
    ProgressBar bar;
    // The range goes in before the position, because a write is held against the range in force at
    // that moment; rangeChangeKeepsPosition shows that a later range change does not hold it
    // again.
    bar.setMinimum(minimum);
    bar.setMaximum(maximum);
    bar.setPosition(written);
    QCOMPARE(bar.position(), expected);
}

void TestProgressBar::displayText_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("start") << 0 << 4 << 0 << QString() << QStringLiteral("0%");
    // 2 of 3 is 66.7 percent, so this row tells rounding from truncation, which would give 66%.
    QTest::newRow("rounded share") << 0 << 3 << 2 << QString() << QStringLiteral("67%");
    QTest::newRow("offset range") << 10 << 20 << 15 << QString() << QStringLiteral("50%");
    QTest::newRow("full") << 0 << 7 << 7 << QString() << QStringLiteral("100%");
    // The span here is 4000000000, more than a 32-bit int can hold, so the share has to be worked
    // out in a wider type.
    QTest::newRow("wide range does not overflow")
        << -2000000000 << 2000000000 << 2000000000 << QString() << QStringLiteral("100%");
    QTest::newRow("empty range shows nothing") << 0 << 0 << 3 << QString() << QString();
    QTest::newRow("text replaces the share")
        << 0 << 4 << 4 << QStringLiteral("Tamamlandı.") << QStringLiteral("Tamamlandı.");
    QTest::newRow("text on an empty range")
        << 0 << 0 << 0 << QStringLiteral("Tamamlandı.") << QStringLiteral("Tamamlandı.");
}

void TestProgressBar::displayText() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    ProgressBar bar;
    bar.setMinimum(minimum);
    bar.setMaximum(maximum);
    bar.setPosition(position);
    bar.setText(text);
    QCOMPARE(bar.displayText(), expected);
    // Painting any of these must not trip over the range.
    QVERIFY(!bar.grab().isNull());
}

void TestProgressBar::rangeChangeKeepsPosition() {
    ProgressBar bar;
    bar.setMaximum(0);
    bar.setPosition(5);
    // Narrowing the range to 3 leaves the 5 in place, yet the text stops at 100% instead of
    // showing 167%. Only the next write, of 6, is held to 3.
    bar.setMaximum(3);
    QCOMPARE(bar.position(), 5);
    QCOMPARE(bar.displayText(), QStringLiteral("100%"));
    bar.setPosition(bar.position() + 1);
    QCOMPARE(bar.position(), 3);
}

QTEST_MAIN(TestProgressBar)
#include "tst_ProgressBar.moc"
