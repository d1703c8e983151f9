// The all-groups transfer's dependencies and validation queries, on the folder server's SQLite
// catalogues and on schemas of the test PostgreSQL server, with the real central database behind
// the real embedded service. A group whose declared dependency did not move is not run and its
// record names the group it waits for; moved, moved flagged and passed over satisfy; a group that
// declares nothing runs as before. After an insert the group's validation query runs on the
// target: no row passes, rows flag the group with their number and the first few, a query that
// fails flags it with its error; a dry run only reports it.
#include "AktarimDunyasiYeri.h"
#include "AktarimMotoru.h"
#include "CalismaAlaniDurumu.h"
#include "CalismaAlaniOrtami.h"
#include "DurumGozlemcisi.h"
#include "LogTablosu.h"
#include "PgTestServer.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

class KayitGozlemcisi : public DurumGozlemcisi {
public:
    using DurumGozlemcisi::DurumGozlemcisi;
    QStringList komutlar;
    // The progress window's titles, as shown, and its steps.
    QStringList basliklar;
    int adimlar = 0;
    void komutGonderilecek(KomutHedefi aHedef, const QString &aMetin) override {
        if (aHedef == KomutHedefi::Hedef)
            komutlar << aMetin;
    }
    void adimBasladi(AdimTuru aTur, const QString &aBaslik, int aEnCok, int aKayit) override {
        DurumGozlemcisi::adimBasladi(aTur, aBaslik, aEnCok, aKayit);
        if (basliklar.isEmpty() || basliklar.last() != aBaslik)
            basliklar << aBaslik;
    }
    void adimIlerledi(const QString &aAciklama, int aEnCok2) override {
        DurumGozlemcisi::adimIlerledi(aAciklama, aEnCok2);
        // The transfer's steps, not the completion statements'.
        if (aAciklama == QStringLiteral("Aktarım Yapılıyor Lütfen Bekleyiniz"))
            ++adimlar;
    }
};

// A group's record as "name|Bilgi code|description".
QStringList ozet(const QList<GrupSonucu> &sonuclar) {
    QStringList out;
    for (const GrupSonucu &s : sonuclar)
        out << QStringLiteral("%1|%2|%3").arg(s.ad).arg(s.bilgiKodu()).arg(s.aciklama());
    return out;
}
} // namespace

class TestGrupBagimliligi : public QObject {
    Q_OBJECT

    AktarimDunyasiYeri m_yer;
    PgTestServer &m_pg = m_yer.pg();
    std::unique_ptr<CalismaAlaniOrtami> m_ortam;
    QList<qint64> m_gruplar;

    // CalismaAlaniOrtami::aktarimDunyasi on the kind of server of the row: "Hastalar",
    // "Muayeneler" and "Aşılar" (order numbers 1 to 3), as SQLite files or PostgreSQL schemas.
    bool kur(Tur tur) {
        m_gruplar = m_ortam->aktarimDunyasi();
        return m_yer.kur(tur, *m_ortam, QStringLiteral("bag"));
    }

    BaglantiBilgisi bilgi(bool hedef) const { return m_yer.bilgi(hedef); }
    CalismaDegerleri degerler() const { return m_yer.degerler(); }

    // One field of group `sira` (1 to 3) in the central database.
    void grupAlani(int sira, const char *alan, const QString &deger) {
        m_ortam->merkezdeCalistir(QStringLiteral("UPDATE AKTARIM_GRUPLARI SET %1 = ? WHERE ID = ?")
                                      .arg(QLatin1String(alan)),
                                  {deger, m_gruplar.at(sira - 1)});
    }

    qsizetype say(const QString &tablo) {
        if (m_yer.tur == Tur::Sqlite)
            return m_ortam->sec(m_yer.hedef, QStringLiteral("SELECT * FROM ") + tablo).size();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("s"));
        db.setHostName(m_pg.host());
        db.setPort(m_pg.port());
        db.setDatabaseName(m_pg.database());
        db.setUserName(m_pg.user());
        qsizetype n = -1;
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(m_yer.hedef, tablo)) &&
                q.next())
                n = q.value(0).toLongLong();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("s"));
        return n;
    }

    // Connects and runs every group of the list once; the records in the order the groups ended.
    // The last run's progress window titles and steps.
    QStringList m_basliklar;
    int m_adimlar = 0;

    QList<GrupSonucu> calistir(const BagimlilikKurali &kural = {}, bool kuru = false,
                               QStringList *komutlar = nullptr, int paralel = 1) {
        CalismaAlaniDurumu durum;
        KayitGozlemcisi gozlemci(durum);
        AktarimMotoru m(gozlemci);
        m.setParalel(paralel);
        if (!m.Baglan(bilgi(true), bilgi(false), degerler(), 1)) {
            QTest::qFail("bağlanılamadı", __FILE__, __LINE__);
            return {};
        }
        m.setKuruCalisma(kuru);
        m.Tumu(degerler(), durum.grupGoruntuleri(), false, 1, kural);
        if (komutlar)
            *komutlar = gozlemci.komutlar;
        m_basliklar = gozlemci.basliklar;
        m_adimlar = gozlemci.adimlar;
        return gozlemci.sonuclar;
    }

private slots:
    void init() { m_ortam = std::make_unique<CalismaAlaniOrtami>(); }
    void cleanup() {
        m_yer.temizle();
        m_ortam.reset();
    }

    void bekleme_data() {
        QTest::addColumn<Tur>("tur");
        // BAGIMLILIK of the three groups; whether the first one's insert fails; whether its
        // check query passes it over; the order numbers an earlier run moved; dependencies on.
        QTest::addColumn<QStringList>("bagimlilik");
        QTest::addColumn<bool>("ilkiBasarisiz");
        QTest::addColumn<bool>("ilkiAtlanir");
        QTest::addColumn<QList<qint64>>("karsilanan");
        QTest::addColumn<bool>("uygula");
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<QList<int>>("hedefSatirlari");
        const QString basarisiz = QStringLiteral("Hastalar|1|*");
        for (Tur tur : {Tur::Sqlite, Tur::PostgreSql}) {
            const QByteArray ad = turAdi(tur).toUtf8();
            QTest::addRow("%s, a failure holds back what depends on it, transitively",
                          ad.constData())
                << tur << QStringList{"-", "1", "2"} << true << false << QList<qint64>{} << true
                << QStringList{basarisiz, "Muayeneler|4|Bekliyor: 1 - Hastalar aktarılamadı.",
                               "Aşılar|4|Bekliyor: 2 - Muayeneler aktarılamadı."}
                << QList<int>{0, 0, 0};
            QTest::addRow("%s, a group that declares nothing runs after a failure", ad.constData())
                << tur << QStringList{"", "", "1"} << true << false << QList<qint64>{} << true
                << QStringList{basarisiz, "Muayeneler|0|",
                               "Aşılar|4|Bekliyor: 1 - Hastalar aktarılamadı."}
                << QList<int>{0, 2, 0};
            QTest::addRow("%s, depends on none", ad.constData())
                << tur << QStringList{"-", "-", "-"} << true << false << QList<qint64>{} << true
                << QStringList{basarisiz, "Muayeneler|0|", "Aşılar|0|"} << QList<int>{0, 2, 4};
            QTest::addRow("%s, passed over satisfies", ad.constData())
                << tur << QStringList{"-", "1", "1,2"} << false << true << QList<qint64>{} << true
                << QStringList{"Hastalar|0|", "Muayeneler|0|", "Aşılar|0|"} << QList<int>{0, 2, 4};
            QTest::addRow("%s, moved by the run resumed satisfies", ad.constData())
                << tur << QStringList{"-", "1", "2"} << true << false << QList<qint64>{1} << true
                << QStringList{basarisiz, "Muayeneler|0|", "Aşılar|0|"} << QList<int>{0, 2, 4};
            QTest::addRow("%s, rule off: every group runs", ad.constData())
                << tur << QStringList{"-", "1", "2"} << true << false << QList<qint64>{} << false
                << QStringList{basarisiz, "Muayeneler|0|", "Aşılar|0|"} << QList<int>{0, 2, 4};
            QTest::addRow("%s, a dependency text that is no list fails its group", ad.constData())
                << tur << QStringList{"-", "1;2", "1"} << false << false << QList<qint64>{} << true
                << QStringList{"Hastalar|0|", "Muayeneler|1|Bağımlılık sıra*", "Aşılar|0|"}
                << QList<int>{3, 0, 4};
        }
    }
    void bekleme() {
        QFETCH(Tur, tur);
        QFETCH(QStringList, bagimlilik);
        QFETCH(bool, ilkiBasarisiz);
        QFETCH(bool, ilkiAtlanir);
        QFETCH(QList<qint64>, karsilanan);
        QFETCH(bool, uygula);
        QFETCH(QStringList, beklenen);
        QFETCH(QList<int>, hedefSatirlari);
        if (!kur(tur))
            return;
        for (int i = 0; i < 3; ++i)
            grupAlani(i + 1, "BAGIMLILIK", bagimlilik.at(i));
        if (ilkiBasarisiz)
            grupAlani(1, "INSERTSQL", QStringLiteral("INSERT INTO %nrvl.YOK %s"));
        if (ilkiAtlanir)
            m_ortam->merkezdeCalistir(
                QStringLiteral("INSERT INTO FIRMA_TABLO_KONTROL (FIRMA_ID, GRUP_ID, SIRA, SORGU, "
                               "EKLEME_TARIHI) VALUES (12, ?, 1, 'SELECT * FROM "
                               "%nrvl.S_PERSONEL', '2024')"),
                {m_gruplar.at(0)});
        m_ortam->cagrilar.clear();
        const QList<GrupSonucu> sonuclar = calistir({uygula, karsilanan});
        const QStringList satirlar = ozet(sonuclar);
        // Every group is one step of the progress window once it is done, a waiting one too.
        QCOMPARE(m_adimlar, 3);
        QCOMPARE(satirlar.size(), beklenen.size());
        for (qsizetype i = 0; i < beklenen.size(); ++i) {
            const QString &b = beklenen.at(i);
            QVERIFY2(b.endsWith(u'*') ? satirlar.at(i).startsWith(b.chopped(1))
                                      : satirlar.at(i) == b,
                     qPrintable(satirlar.at(i)));
        }
        // A waiting group sent nothing: not even its check queries were asked for.
        QStringList kontrolCagrilari;
        for (const GrupSonucu &s : sonuclar) {
            if (s.durum == GrupSonucu::Durum::BagimlilikBekliyor) {
                QVERIFY(s.bekledigiSira > 0);
                QVERIFY(!s.bekledigiAd.isEmpty());
                QVERIFY(!s.aktarildi() && !s.bagimliligiKarsilar());
            } else if (!s.hata.startsWith(QStringLiteral("Bağımlılık"))) {
                kontrolCagrilari
                    << QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMA_TABLO_KONTROL 12,%1").arg(s.id);
            }
        }
        QCOMPARE(m_ortam->cagrilari(QStringLiteral("sp_FIRMA_TABLO_KONTROL")), kontrolCagrilari);
        QCOMPARE(say(QStringLiteral("HASTA")), qsizetype(hedefSatirlari.at(0)));
        QCOMPARE(say(QStringLiteral("MUAYENE")), qsizetype(hedefSatirlari.at(1)));
        QCOMPARE(say(QStringLiteral("ASI")), qsizetype(hedefSatirlari.at(2)));
    }

    void dogrulama_data() {
        QTest::addColumn<Tur>("tur");
        // Aşılar moves the vaccinations of FIRMASQL; its validation query runs after.
        QTest::addColumn<QString>("firmaSql");
        QTest::addColumn<QString>("dogrulamaSql");
        QTest::addColumn<int>("bilgi");
        QTest::addColumn<qint64>("satir"); // -1: none
        QTest::addColumn<QStringList>("ornekler");
        QTest::addColumn<QString>("aciklama");
        const QString hepsi = QStringLiteral("SELECT * FROM %frm.ASILAR");
        const QString eksik = QStringLiteral(
            "SELECT A.ID, A.KOD FROM %frm.ASILAR A WHERE NOT EXISTS (SELECT 1 FROM %nrvl.ASI T "
            "WHERE T.ID = A.ID) ORDER BY A.ID");
        for (Tur tur : {Tur::Sqlite, Tur::PostgreSql}) {
            const QByteArray ad = turAdi(tur).toUtf8();
            QTest::addRow("%s, nothing missing", ad.constData())
                << tur << hepsi << eksik << 0 << qint64(0) << QStringList{} << "";
            QTest::addRow("%s, rows missing", ad.constData())
                << tur << hepsi + QStringLiteral(" WHERE ID <= 2") << eksik << 3 << qint64(2)
                << QStringList{"3, C", "4, D"}
                << "Doğrulama sorgusu 2 hatalı kayıt buldu: 3, C; 4, D.";
            QTest::addRow("%s, more rows than examples", ad.constData())
                << tur << hepsi
                << "SELECT A.ID, B.KOD FROM %frm.ASILAR A, %nrvl.ASI B ORDER BY A.ID, B.KOD" << 3
                << qint64(16) << QStringList{"1, A", "1, B", "1, C", "1, D", "2, A"}
                << "Doğrulama sorgusu 16 hatalı kayıt buldu: 1, A; 1, B; 1, C; 1, D; 2, A.";
            QTest::addRow("%s, validation query fails", ad.constData())
                << tur << hepsi << "SELECT * FROM %nrvl.YOK" << 3 << qint64(-1) << QStringList{}
                << "Doğrulama sorgusu çalışmadı: *";
            QTest::addRow("%s, none", ad.constData())
                << tur << hepsi << "" << 0 << qint64(-1) << QStringList{} << "";
        }
    }
    void dogrulama() {
        QFETCH(Tur, tur);
        QFETCH(QString, firmaSql);
        QFETCH(QString, dogrulamaSql);
        QFETCH(int, bilgi);
        QFETCH(qint64, satir);
        QFETCH(QStringList, ornekler);
        QFETCH(QString, aciklama);
        if (!kur(tur))
            return;
        grupAlani(3, "FIRMASQL", firmaSql);
        grupAlani(3, "DOGRULAMASQL", dogrulamaSql);
        // A failing group's validation query does not run.
        grupAlani(2, "INSERTSQL", QStringLiteral("INSERT INTO %nrvl.YOK %s"));
        grupAlani(2, "DOGRULAMASQL", QStringLiteral("SELECT 1"));
        const QList<GrupSonucu> sonuclar = calistir();
        QCOMPARE(sonuclar.size(), 3);
        QVERIFY(!sonuclar.at(1).dogrulamaSatiri && sonuclar.at(1).dogrulamaHatasi.isEmpty());
        const GrupSonucu &s = sonuclar.at(2);
        QCOMPARE(s.ad, QStringLiteral("Aşılar"));
        QVERIFY(s.aktarildi());
        QCOMPARE(s.bilgiKodu(), bilgi);
        QCOMPARE(s.dogrulamaSatiri.value_or(-1), satir);
        QCOMPARE(s.dogrulamaOrnekleri, ornekler);
        if (aciklama.endsWith(u'*')) {
            QVERIFY2(s.aciklama().startsWith(aciklama.chopped(1)), qPrintable(s.aciklama()));
            QVERIFY(!s.dogrulamaHatasi.isEmpty());
            QVERIFY(s.sunucuMesaji().contains(s.dogrulamaHatasi));
        } else {
            QCOMPARE(s.aciklama(), aciklama);
        }
        // The rows stay: a flagged group moved.
        QCOMPARE(say(QStringLiteral("ASI")), qsizetype(firmaSql.contains(u'<') ? 2 : 4));
        // The central record keeps the counts and the query's error, not the rows.
        const QStringList kayit = m_ortam->merkez().select(
            QStringLiteral("SELECT coalesce(DOGRULAMA_SATIRI, ''), DOGRULAMA_HATASI FROM "
                           "AKTARIM_CALISMA_GRUPLARI WHERE GRUP_ADI = 'Aşılar'"));
        QCOMPARE(kayit.size(), 1);
        QCOMPARE(kayit.first(), (satir >= 0 ? QString::number(satir) : QString()) +
                                    QLatin1Char('|') + s.dogrulamaHatasi);
        const QStringList isaretli = m_ortam->merkez().select(
            QStringLiteral("SELECT 1 FROM AKTARIM_CALISMA_GRUPLARI WHERE GRUP_ADI = 'Aşılar' "
                           "AND (DOGRULAMA_SATIRI > 0 OR DOGRULAMA_HATASI <> '' OR "
                           "KAYNAK_SAYISI <> ETKILENEN_SATIR)"));
        QCOMPARE(isaretli.size(), s.dogrulanamadi() ? 1 : 0);
    }

    // Two groups side by side that take two tables' locks in opposite orders: the server breaks
    // the deadlock by undoing one of them, which runs once more and goes through. A group that
    // reads from both runs after them.
    void kilitlenmeKurbaniYinelenir() {
        if (!kur(Tur::PostgreSql))
            return;
        // Group `sira` locks `ilk`, waits, locks `ikinci` and fills `ilk`; it depends on none.
        const auto kilitleyen = [&](int sira, const QString &ilk, const QString &ikinci) {
            grupAlani(sira, "BAGIMLILIK", QStringLiteral("-"));
            grupAlani(sira, "IS_PLANI", QStringLiteral("1"));
            grupAlani(sira, "INSERTSQL",
                      QStringLiteral("LOCK TABLE %nrvl.%1 IN EXCLUSIVE MODE; SELECT pg_sleep(0.3); "
                                     "LOCK TABLE %nrvl.%2 IN EXCLUSIVE MODE; INSERT INTO "
                                     "%nrvl.%1 %s")
                          .arg(ilk, ikinci));
        };
        kilitleyen(1, QStringLiteral("HASTA"), QStringLiteral("MUAYENE"));
        kilitleyen(2, QStringLiteral("MUAYENE"), QStringLiteral("HASTA"));
        grupAlani(3, "BAGIMLILIK", QStringLiteral("1,2"));
        const QList<GrupSonucu> sonuclar = calistir({}, false, nullptr, 2);
        const QStringList &basliklar = m_basliklar;
        QCOMPARE(sonuclar.size(), 3);
        for (const GrupSonucu &s : sonuclar)
            QVERIFY2(s.durum == GrupSonucu::Durum::Aktarildi && s.hata.isEmpty(),
                     qPrintable(s.ad + u' ' + s.aciklama()));
        // Side by side: each started before the other ended.
        QVERIFY(sonuclar.at(0).baslangic < sonuclar.at(1).bitis &&
                sonuclar.at(1).baslangic < sonuclar.at(0).bitis);
        QCOMPARE(say(QStringLiteral("HASTA")), qsizetype(3));
        QCOMPARE(say(QStringLiteral("MUAYENE")), qsizetype(2));
        QCOMPARE(say(QStringLiteral("ASI")), qsizetype(4));
        // The progress window named the groups running, in list order.
        QVERIFY2(basliklar.contains(QStringLiteral("Hastalar, Muayeneler Aktarılıyor..")),
                 qPrintable(basliklar.join(u'\n')));
        QVERIFY2(basliklar.contains(QStringLiteral("Aşılar Aktarılıyor..")),
                 qPrintable(basliklar.join(u'\n')));
    }

    void kuruCalismaDogrulamayiBildirir() {
        if (!kur(Tur::Sqlite))
            return;
        grupAlani(3, "DOGRULAMASQL", QStringLiteral("SELECT * FROM %nrvl.ASI"));
        QStringList komutlar;
        const QList<GrupSonucu> sonuclar = calistir({}, true, &komutlar);
        // Reported after the insert, with its placeholders filled; nothing ran or was written.
        const qsizetype ekleme = komutlar.indexOf(QStringLiteral("INSERT INTO LOG (AD) VALUES "
                                                                 "('tamam')"));
        QVERIFY(komutlar.contains(QStringLiteral("SELECT * FROM HEDEF.ASI")));
        QVERIFY(komutlar.indexOf(QStringLiteral("SELECT * FROM HEDEF.ASI")) < ekleme);
        QVERIFY(sonuclar.isEmpty());
        QCOMPARE(say(QStringLiteral("ASI")), qsizetype(0));
    }
};

QTEST_MAIN(TestGrupBagimliligi)
#include "tst_grupbagimliligi.moc"
