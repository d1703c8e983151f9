// What the run history says of a recorded group's arrival and of a run's check list: the one
// reader the history page, aktarim-yonet gecmis and the PDF report share.
#include "CalismaGecmisi.h"

#include <QJsonObject>
#include <QtTest>

// Qt Test runs a slot once for each row of the slot named the same with `_data` added, so a new
// case is only a new row. The tests build the run or group record as a QJsonObject by hand and
// pass it to static functions of CalismaGecmisi, so no database or service takes part.
class TestGecmisMetinleri : public QObject {
    Q_OBJECT
private slots:
    // The counts are texts because an empty one means "not known", which must stay distinct from
    // "0". Values are streamed in the order of the addColumn calls, with matching types.
    void dogrulama_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("bulunan");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<bool>("dogrulanamadi");
        QTest::addColumn<QString>("metin");
        QTest::newRow("counts agree") << "Aktarildi"
                                      << "10"
                                      << "10"
                                      << ""
                                      << "" << false << "Doğrulandı";
        // A validation query that found 0 faulty rows is proof enough by itself; neither count is
        // needed.
        QTest::newRow("validation query found nothing") << "Aktarildi"
                                                        << ""
                                                        << ""
                                                        << "0"
                                                        << "" << false << "Doğrulandı";
        // A written count of 7 with no source count has nothing to be compared with, so the result
        // is a dash and not a mismatch.
        QTest::newRow("nothing checked") << "Aktarildi"
                                         << ""
                                         << "7"
                                         << ""
                                         << "" << false << "–";
        QTest::newRow("counts differ") << "Aktarildi"
                                       << "10"
                                       << "5"
                                       << ""
                                       << "" << true << "Doğrulanamadı: kaynak 10, yazılan 5";
        // This status counts as moved too. With both counts empty the text leaves out the count
        // part and gives only the 3 rows found.
        QTest::newRow("rows found, moved uncounted")
            << "AktarildiSayilamadi"
            << ""
            << ""
            << "3"
            << "" << true << "Doğrulanamadı: 3 hatalı kayıt";
        // Fixes the order of the reasons, joined by "; ": differing counts, then faulty rows, then
        // the error of the validation query.
        QTest::newRow("every reason")
            << "Aktarildi"
            << "10"
            << "9"
            << "2"
            << "no such column: X" << true
            << "Doğrulanamadı: kaynak 10, yazılan 9; 2 hatalı kayıt; doğrulama sorgusu "
               "çalışmadı: no such column: X";
        // Only what moved can be unproven.
        QTest::newRow("failed") << "Basarisiz"
                                << "10"
                                << ""
                                << ""
                                << "" << false << "–";
        QTest::newRow("passed over") << "KontrolleAtlandi"
                                     << ""
                                     << ""
                                     << ""
                                     << "" << false << "–";
    }
    void dogrulama() {
        QFETCH(QString, durum);
        QFETCH(QString, kaynak);
        QFETCH(QString, yazilan);
        QFETCH(QString, bulunan);
        QFETCH(QString, hata);
        QFETCH(bool, dogrulanamadi);
        QFETCH(QString, metin);
        const QJsonObject g{{QStringLiteral("DURUM"), durum},
                            {QStringLiteral("KAYNAK_SAYISI"), kaynak},
                            {QStringLiteral("ETKILENEN_SATIR"), yazilan},
                            {QStringLiteral("DOGRULAMA_SATIRI"), bulunan},
                            {QStringLiteral("DOGRULAMA_HATASI"), hata}};
        // The flag is compared apart from the text because false goes with two texts, "Doğrulandı"
        // and the dash.
        QCOMPARE(CalismaGecmisi::dogrulanamadi(g), dogrulanamadi);
        QCOMPARE(CalismaGecmisi::dogrulamaMetni(g), metin);
    }

    void kontrolOzeti_data() {
        QTest::addColumn<QString>("kip");
        QTest::addColumn<QString>("bitis");
        QTest::addColumn<QString>("metin");
        QTest::newRow("a transfer that ended") << "AKTARIM"
                                               << "2026-05-04T09:02:05+03:00"
                                               << "2 / 6 işaretli";
        // An empty BITIS means the run is still going on, and then no summary is given even though
        // the counts are there.
        QTest::newRow("a transfer going on") << "AKTARIM"
                                             << ""
                                             << "";
        QTest::newRow("a clean-up has none") << "TEMIZLEME"
                                             << "2026-05-04T09:02:05+03:00"
                                             << "";
    }
    void kontrolOzeti() {
        QFETCH(QString, kip);
        QFETCH(QString, bitis);
        QFETCH(QString, metin);
        // The counts stay at 2 and 6 in all rows, so an empty text can only come from KIP or
        // BITIS.
        const QJsonObject c{{QStringLiteral("KIP"), kip},
                            {QStringLiteral("BITIS"), bitis},
                            {QStringLiteral("GRUP_SAYISI"), QStringLiteral("6")},
                            {QStringLiteral("KONTROL_ISARETLI"), QStringLiteral("2")}};
        QCOMPARE(CalismaGecmisi::kontrolOzeti(c), metin);
    }

    // A run cut short carries a status and an end time; one with neither reads as not finished.
    void yaridaKalan() {
        QCOMPARE(CalismaGecmisi::sonucMetni(QStringLiteral("YaridaKaldi"),
                                            QStringLiteral("2026-05-04T09:02:05+03:00")),
                 QStringLiteral("Yarıda kaldı"));
        QCOMPARE(CalismaGecmisi::sonucMetni(QString(), QString()), QStringLiteral("Bitmedi"));
    }
};

// The test needs no window system, so a QCoreApplication is enough. The .moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestGecmisMetinleri)
#include "tst_gecmismetinleri.moc"
