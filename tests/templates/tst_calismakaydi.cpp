// What the run record derives from a run without the service: the catalogue's fingerprint (what
// it covers, what a change of it names), the server text it keeps, and the texts of the groups
// edited in the window.
#include "AktarimMotoru.h"
#include "AppError.h"
#include "CalismaKaydi.h"
#include "KatalogOzeti.h"

#include <QJsonObject>
#include <QtTest>

namespace {
GrupGoruntusu grup(const QString &id, const QString &ad, const QString &firmaSql = "SELECT 1",
                   const QString &insertSql = "INSERT INTO T %s") {
    GrupGoruntusu g;
    g.ID = id;
    g.GRUP_ADI = ad;
    g.FIRMASQL = firmaSql;
    g.INSERTSQL = insertSql;
    g.TRUNCATE_SQL = QStringLiteral("DELETE FROM T");
    g.IS_PLANI = QStringLiteral("0");
    return g;
}

QString ozet(const GrupGoruntusu &g, const QStringList &kontroller = {}) {
    return KatalogOzeti::ozetle(KatalogOzeti::grupGirdisi(g, kontroller));
}
} // namespace

class TestCalismaKaydi : public QObject {
    Q_OBJECT
private slots:
    // Each stored text is its own part of the input: moving characters between two texts, a
    // changed check query or another order of the checks gives another fingerprint; the merge
    // fragment, which the fingerprint does not cover, gives the same.
    void parmakIziNeyiKapsar_data() {
        QTest::addColumn<GrupGoruntusu>("degisen");
        QTest::addColumn<QStringList>("kontroller");
        QTest::addColumn<bool>("farkli");
        const GrupGoruntusu asil = grup("1", "Hastalar", "SELECT ab", "INSERT c");
        const QStringList kontroller{"SELECT 1 FROM A", "SELECT 1 FROM B"};
        QTest::newRow("aynı") << asil << kontroller << false;
        QTest::newRow("metinler arası kayma")
            << grup("1", "Hastalar", "SELECT a", "bINSERT c") << kontroller << true;
        QTest::newRow("temizleme") << [&] {
            GrupGoruntusu g = asil;
            g.TRUNCATE_SQL += u' ';
            return g;
        }() << kontroller << true;
        QTest::newRow("kontrol sorgusu")
            << asil << QStringList{"SELECT 1 FROM A", "SELECT 2"} << true;
        QTest::newRow("kontrollerin sırası")
            << asil << QStringList{kontroller.at(1), kontroller.at(0)} << true;
        QTest::newRow("birleştirme parçası") << [&] {
            GrupGoruntusu g = asil;
            g.ALAN_ISMI = QStringLiteral(", X");
            return g;
        }() << kontroller << false;
    }
    void parmakIziNeyiKapsar() {
        QFETCH(GrupGoruntusu, degisen);
        QFETCH(QStringList, kontroller);
        QFETCH(bool, farkli);
        const QString asil = ozet(grup("1", "Hastalar", "SELECT ab", "INSERT c"),
                                  {"SELECT 1 FROM A", "SELECT 1 FROM B"});
        QCOMPARE(asil.size(), 64);
        QCOMPARE(ozet(degisen, kontroller) != asil, farkli);
    }

    // A resumed run is told which groups changed: by id, names as the earlier run knew them;
    // groups added since are none of its business, the set-up and completion statements are.
    void degisenlerAdlandirilir() {
        KatalogOzeti once;
        once.gruplar = {{1, "Hastalar", "a"}, {2, "Aşılar", "b"}, {3, "Muayeneler", "c"}};
        once.ayarlar = QStringLiteral("k");
        KatalogOzeti simdi = once;
        QCOMPARE(once.degisenler(simdi), QStringList());
        simdi.gruplar[1].ozet = QStringLiteral("B");
        simdi.gruplar.removeLast();
        simdi.gruplar.append({4, "Yeni", "d"});
        QCOMPARE(once.degisenler(simdi), (QStringList{"Aşılar", "Muayeneler"}));
        simdi.ayarlar = QStringLiteral("K");
        QCOMPARE(once.degisenler(simdi).last(), KatalogOzeti::AyarlarMetni);
        // The whole's own fingerprint follows any part.
        QVERIFY(once.toplam() != simdi.toplam());

        // Read back as written; a malformed one is refused in Turkish.
        QCOMPARE(KatalogOzeti::jsondan(once.json()).degisenler(once), QStringList());
        QCOMPARE(KatalogOzeti::jsondan(once.json()).toplam(), once.toplam());
        QVERIFY_THROWS_EXCEPTION(AppError, KatalogOzeti::jsondan(QJsonObject{{"gruplar", "yok"}}));
    }

    void sunucuMetniSirsiz_data() {
        QTest::addColumn<QString>("sunucu");
        QTest::addColumn<QString>("kayit");
        QTest::newRow("klasör") << "/veri/ahbs"
                                << "/veri/ahbs";
        QTest::newRow("adres") << "postgresql://norvale:gizli@db:5432/ahbs"
                               << "postgresql://db:5432/ahbs";
        QTest::newRow("odbc şifresi") << "odbc:DRIVER=FreeTDS;SERVER=s;UID=sa;PWD=gizli;PORT=1433"
                                      << "odbc:DRIVER=FreeTDS;SERVER=s;UID=sa;PWD=***;PORT=1433";
        QTest::newRow("odbc, ayraçlı şifre") << "odbc:Driver={x};pwd={a;b}}c};Server=s"
                                             << "odbc:Driver={x};pwd=***;Server=s";
        QTest::newRow("odbc, Password") << "odbc:Server=s;Password = p q"
                                        << "odbc:Server=s;Password=***";
        QTest::newRow("SQL Server") << "sqlsrv01\\SQLEXPRESS"
                                    << "sqlsrv01\\SQLEXPRESS";
    }
    void sunucuMetniSirsiz() {
        QFETCH(QString, sunucu);
        QFETCH(QString, kayit);
        QCOMPARE(CalismaKaydi::sunucuMetni(sunucu), kayit);
    }

    // Only what the window changed goes with a group's record; a group the catalogue does not
    // hold (appended in the window) comes with all its texts.
    void duzenlenenGruplar() {
        const QList<GrupGoruntusu> katalog{grup("1", "A"), grup("2", "B"), grup("3", "C")};
        QList<GrupGoruntusu> calisan = katalog;
        QVERIFY(CalismaKaydi::duzenlenenGruplar(calisan, katalog).isEmpty());
        calisan[1].INSERTSQL = QStringLiteral("INSERT INTO U %s");
        calisan[2].IS_PLANI = QStringLiteral("1");
        calisan.append(grup("", "Yeni", "SELECT 9"));
        const auto farkli = CalismaKaydi::duzenlenenGruplar(calisan, katalog);
        QCOMPARE(farkli.size(), 3);
        QCOMPARE(farkli.value("2"), (QJsonObject{{"INSERTSQL", "INSERT INTO U %s"}}));
        QCOMPARE(farkli.value("3"), (QJsonObject{{"IS_PLANI", "1"}}));
        QCOMPARE(farkli.value("").value("FIRMASQL").toString(), QStringLiteral("SELECT 9"));
        QCOMPARE(farkli.value("").size(), 5);
    }

    // Times carry their zone and milliseconds, as the result document and the record write them.
    void zamanDilimiyle() {
        const QDateTime an(QDate(2026, 5, 4), QTime(9, 0, 1, 250), QTimeZone(3 * 3600));
        QCOMPARE(CalismaKaydi::zamanMetni(an), QStringLiteral("2026-05-04T09:00:01.250+03:00"));
        QCOMPARE(CalismaKaydi::zamanMetni(QDateTime()), QString());
    }
};

QTEST_GUILESS_MAIN(TestCalismaKaydi)
#include "tst_calismakaydi.moc"
