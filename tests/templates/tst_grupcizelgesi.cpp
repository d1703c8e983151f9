// The order of a transfer's groups as their declared dependencies allow: with groups taken as
// soon as they may start and ended in a given order, which start when, and which are held back
// by a group that did not move.
#include "GrupCizelgesi.h"

#include <QtTest>

namespace {
// Groups with order numbers 1..n and the given BAGIMLILIK texts ("?" for none declared).
QList<GrupGoruntusu> gruplar(const QStringList &bagimliliklar) {
    QList<GrupGoruntusu> g;
    for (qsizetype i = 0; i < bagimliliklar.size(); ++i) {
        GrupGoruntusu grup;
        grup.ID = QString::number(100 + i);
        grup.GRUP_ADI = QStringLiteral("G%1").arg(i + 1);
        grup.AKTARIM_SIRA = QString::number(i + 1);
        grup.BAGIMLILIK =
            bagimliliklar.at(i) == QLatin1String("?") ? QString() : bagimliliklar.at(i);
        g.append(grup);
    }
    return g;
}
} // namespace

class TestGrupCizelgesi : public QObject {
    Q_OBJECT
private slots:
    // Runs the schedule with up to `yer` groups at once; groups end in the order `bitis` gives
    // among those running (the earliest running one when it names none running), a group in
    // `basarisiz` without moving. The trace: "+n" a group started, "-n" ended, "~n" held back
    // (it waits for a group that did not move), "!n" its dependency text is no list.
    void sira_data() {
        QTest::addColumn<QStringList>("bagimlilik");
        QTest::addColumn<int>("yer");
        QTest::addColumn<QList<int>>("bitis");
        QTest::addColumn<QList<int>>("basarisiz");
        QTest::addColumn<bool>("uygula");
        QTest::addColumn<QStringList>("iz");
        const QList<int> sirayla;
        QTest::newRow("nothing declared: list order, one at a time whatever the room")
            << QStringList{"?", "?", "?"} << 4 << sirayla << QList<int>{1} << true
            << QStringList{"+1", "-1", "+2", "-2", "+3", "-3"};
        QTest::newRow("none declared: all at once")
            << QStringList{"-", "-", "-"} << 4 << sirayla << QList<int>{} << true
            << QStringList{"+1", "+2", "+3", "-1", "-2", "-3"};
        QTest::newRow("room for two: the earliest ready first")
            << QStringList{"-", "-", "-"} << 2 << sirayla << QList<int>{} << true
            << QStringList{"+1", "+2", "-1", "+3", "-2", "-3"};
        QTest::newRow("a chain waits for its link")
            << QStringList{"-", "1", "-", "2"} << 4 << QList<int>{3, 1, 2, 4} << QList<int>{}
            << true << QStringList{"+1", "+3", "-3", "-1", "+2", "-2", "+4", "-4"};
        QTest::newRow("a failed group holds back what reads from it, transitively")
            << QStringList{"-", "1", "2", "-"} << 4 << sirayla << QList<int>{1} << true
            << QStringList{"+1", "+4", "-1", "~2", "~3", "-4"};
        QTest::newRow("not declared after a failure: runs once those before it ended")
            << QStringList{"-", "-", "?"} << 4 << QList<int>{2, 1} << QList<int>{1} << true
            << QStringList{"+1", "+2", "-2", "-1", "+3", "-3"};
        QTest::newRow("a group later in the list cannot have moved before it")
            << QStringList{"3", "-", "-"} << 4 << sirayla << QList<int>{} << true
            << QStringList{"~1", "+2", "+3", "-2", "-3"};
        QTest::newRow("a group outside the run is not waited for")
            << QStringList{"9", "-"} << 4 << sirayla << QList<int>{} << true
            << QStringList{"+1", "+2", "-1", "-2"};
        QTest::newRow("a text that is no list is said when the group is taken")
            << QStringList{"-", "x", "-"} << 4 << sirayla << QList<int>{} << true
            << QStringList{"+1", "+3", "-1", "!2", "-3"};
        QTest::newRow("rule off: list order, nothing held back")
            << QStringList{"-", "1", "-"} << 4 << sirayla << QList<int>{1} << false
            << QStringList{"+1", "-1", "+2", "-2", "+3", "-3"};
    }
    void sira() {
        QFETCH(QStringList, bagimlilik);
        QFETCH(int, yer);
        QFETCH(QList<int>, bitis);
        QFETCH(QList<int>, basarisiz);
        QFETCH(bool, uygula);
        QFETCH(QStringList, iz);
        const QList<GrupGoruntusu> g = gruplar(bagimlilik);
        BagimlilikKurali kural;
        kural.uygula = uygula;
        GrupCizelgesi c(g, kural);
        QStringList olan;
        QList<int> calisan;
        for (int adim = 0; adim < 100 && (!c.hepsiAlindi() || !calisan.isEmpty()); ++adim) {
            while (calisan.size() < yer) {
                const int i = c.hazir();
                if (i < 0)
                    break;
                c.al(i);
                try {
                    if (c.bekledigi(i)) {
                        olan << QStringLiteral("~%1").arg(i + 1);
                        c.bitti(i, false);
                        continue;
                    }
                } catch (const std::exception &) {
                    olan << QStringLiteral("!%1").arg(i + 1);
                    c.bitti(i, false);
                    continue;
                }
                olan << QStringLiteral("+%1").arg(i + 1);
                calisan.append(i);
            }
            if (calisan.isEmpty())
                break;
            int biten = calisan.first();
            while (!bitis.isEmpty() && !calisan.contains(bitis.first() - 1))
                bitis.removeFirst();
            if (!bitis.isEmpty())
                biten = bitis.takeFirst() - 1;
            calisan.removeOne(biten);
            olan << QStringLiteral("-%1").arg(biten + 1);
            c.bitti(biten, !basarisiz.contains(biten + 1));
        }
        QCOMPARE(olan, iz);
        QVERIFY(c.hepsiAlindi());
    }

    // A run resumed after an earlier one moved a group: what reads from it runs at once.
    void surdurulenCalisma() {
        const QList<GrupGoruntusu> g = gruplar({"-", "1"});
        BagimlilikKurali kural;
        kural.karsilanan = {1};
        GrupCizelgesi c(g, kural);
        QCOMPARE(c.hazir(), 0);
        c.al(0);
        // Group 2 need not wait for the first to end again.
        QCOMPARE(c.hazir(), 1);
        c.al(1);
        QVERIFY(!c.bekledigi(1));
    }
};

QTEST_GUILESS_MAIN(TestGrupCizelgesi)
#include "tst_grupcizelgesi.moc"
