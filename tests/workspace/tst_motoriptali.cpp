// The engine's cancel and its dry run, on the folder server's SQLite catalogues and on schemas of
// the test PostgreSQL server, with the real central database behind the real embedded service.
// Cancel: a statement of a run is held by a lock that a connection of the test keeps, the run is
// cancelled from the test's thread while it waits, and the run ends with IptalEdildi: the held
// statement's writes are gone, its row says it was cancelled, nothing after it ran (no later
// group, no completion statement, no physician record, no closing message). Dry run: every
// statement a run would send is reported and nothing is written; a real run then sends exactly
// the reported statements.
#include "AktarimDunyasiYeri.h"
#include "AktarimMotoru.h"
#include "CalismaAlaniDurumu.h"
#include "CalismaAlaniOrtami.h"
#include "DurumGozlemcisi.h"
#include "LogTablosu.h"
#include "PgTestServer.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <optional>

namespace {
enum class Calisma { Tumu, Temizleme, TekGrup };

QString hedefAdi(KomutHedefi h) {
    switch (h) {
    case KomutHedefi::Kaynak:
        return QStringLiteral("kaynak");
    case KomutHedefi::Hedef:
        return QStringLiteral("hedef");
    case KomutHedefi::Servis:
        return QStringLiteral("servis");
    }
    return {};
}

// The physician record carries the moment of the call: the same call at another moment.
QString anSiz(const QString &metin) {
    static const QRegularExpression an(
        QStringLiteral("'\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}'"));
    return QString(metin).replace(an, QStringLiteral("'<an>'"));
}

// The engine's reports kept as the window keeps them, a pause after a given transfer-log row (the
// run waits there until the test lets it go on), and a dry run's statements.
class TestGozlemcisi : public DurumGozlemcisi {
public:
    using DurumGozlemcisi::DurumGozlemcisi;
    int duraklat = 0;
    QSemaphore duraklandi, devam;
    QStringList komutlar;

    void grupBitti(const GrupSonucu &aSonuc) override {
        DurumGozlemcisi::grupBitti(aSonuc);
        if (aSonuc.logSatiriVar() && ++m_satir == duraklat) {
            duraklandi.release();
            devam.acquire();
        }
    }
    void komutGonderilecek(KomutHedefi aHedef, const QString &aMetin) override {
        komutlar << hedefAdi(aHedef) + QStringLiteral(": ") + anSiz(aMetin);
    }

private:
    int m_satir = 0;
};

QStringList satirlar(const MemTable &log) {
    QStringList out;
    for (int r = 0; r < log.recordCount(); ++r)
        out << QStringList{log.valueAt(r, log.fieldIndex(LogTablosu::AktarilanKayit)),
                           log.valueAt(r, log.fieldIndex(LogTablosu::AktarimBilgisi)),
                           log.valueAt(r, log.fieldIndex(LogTablosu::AktarimAciklama))}
                   .join(QLatin1Char('|'));
    return out;
}
} // namespace

Q_DECLARE_METATYPE(Calisma)

class TestMotorIptali : public QObject {
    Q_OBJECT

    AktarimDunyasiYeri m_yer;
    PgTestServer &m_pg = m_yer.pg();
    std::unique_ptr<CalismaAlaniOrtami> m_ortam;
    QList<qint64> m_gruplar;

    // The world of CalismaAlaniOrtami::aktarimDunyasi on the kind of server of the row: its
    // central rows, and its catalogues as SQLite files or as two PostgreSQL schemas. Check queries
    // that look at tables no group writes: the second group is passed over, the others not.
    bool kur(Tur tur) {
        m_gruplar = m_ortam->aktarimDunyasi();
        m_ortam->merkezdeCalistir(
            QStringLiteral(
                "INSERT INTO FIRMA_TABLO_KONTROL (FIRMA_ID, GRUP_ID, SIRA, SORGU, EKLEME_TARIHI) "
                "VALUES (12, ?, 1, 'SELECT * FROM %nrvl.YOK', '2024'), "
                "(12, ?, 1, 'SELECT * FROM %nrvl.S_PERSONEL', '2024'), "
                "(12, ?, 1, 'SELECT * FROM %nrvl.S_PERSONEL WHERE GOREVI = ''YOK''', '2024')"),
            {m_gruplar.at(0), m_gruplar.at(1), m_gruplar.at(2)});
        return m_yer.kur(tur, *m_ortam, QStringLiteral("iptal"));
    }

    BaglantiBilgisi bilgi(bool hedef) const { return m_yer.bilgi(hedef); }
    CalismaDegerleri degerler() const { return m_yer.degerler(); }
    QList<GrupGoruntusu> gruplar(const CalismaAlaniDurumu &d) const { return d.grupGoruntuleri(); }

    // Rows of a target table, or the values of its first column.
    QStringList hedefte(const QString &sql) {
        if (m_yer.tur == Tur::Sqlite)
            return m_ortam->sec(m_yer.hedef, sql);
        QSqlDatabase db = pgBaglantisi(QStringLiteral("okuma"));
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SET search_path TO %1").arg(m_yer.hedef)) || !q.exec(sql))
            qFatal("%s", qPrintable(q.lastError().text()));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    qsizetype say(const QString &tablo) {
        return hedefte(QStringLiteral("SELECT * FROM ") + tablo).size();
    }
    // One statement on the target, its tables named without the catalogue.
    void hedefteCalistir(const QString &sql) {
        if (m_yer.tur == Tur::Sqlite)
            m_ortam->katalogOlustur(m_yer.hedef, {sql});
        else
            QVERIFY(m_pg.run({QStringLiteral("SET search_path TO %1").arg(m_yer.hedef), sql,
                              QStringLiteral("RESET search_path")}));
    }

    QSqlDatabase pgBaglantisi(const QString &ad) {
        if (QSqlDatabase::contains(ad))
            return QSqlDatabase::database(ad);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
        db.setHostName(m_pg.host());
        db.setPort(m_pg.port());
        db.setDatabaseName(m_pg.database());
        db.setUserName(m_pg.user());
        if (!db.open())
            qFatal("%s", qPrintable(db.lastError().text()));
        return db;
    }

    // A lock of the test's own on the target: SQLite's write lock on the target file (readers
    // go on), PostgreSQL's lock on one table (any reader or writer of it waits). On the source
    // (`kaynak`) a lock that readers wait for too: SQLite's exclusive lock on the source file.
    void kilitle(const QString &tablo, bool kaynak = false) {
        QSqlDatabase db;
        if (m_yer.tur == Tur::Sqlite) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kilit"));
            db.setDatabaseName(m_ortam->klasor() + u'/' + (kaynak ? m_yer.kaynak : m_yer.hedef) +
                               QStringLiteral(".db"));
            QVERIFY(db.open());
        } else {
            db = pgBaglantisi(QStringLiteral("kilit"));
        }
        const QStringList kilit =
            m_yer.tur == Tur::Sqlite
                ? QStringList{kaynak ? QStringLiteral("BEGIN EXCLUSIVE")
                                     : QStringLiteral("BEGIN IMMEDIATE")}
                : QStringList{QStringLiteral("BEGIN"),
                              QStringLiteral("LOCK TABLE %1.%2 IN ACCESS EXCLUSIVE MODE")
                                  .arg(kaynak ? m_yer.kaynak : m_yer.hedef, tablo)};
        for (const QString &sql : kilit) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        }
    }
    void kilidiBirak() {
        if (!QSqlDatabase::contains(QStringLiteral("kilit")))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("kilit"));
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kilit"));
    }

    // Waits until the statement `metin` waits for a lock on the PostgreSQL server (SQLite shows
    // nothing: its statement is cancelled wherever it is).
    void kilitteBekliyor(const QString &metin) {
        if (m_yer.tur == Tur::Sqlite)
            return;
        QSqlDatabase db = pgBaglantisi(QStringLiteral("izleme"));
        const auto bekliyor = [&] {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE "
                                     "wait_event_type = 'Lock' AND query = ?"));
            q.addBindValue(metin);
            return q.exec() && q.next() && q.value(0).toInt() > 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(bekliyor(), 60000);
    }

private slots:
    void init() { m_ortam = std::make_unique<CalismaAlaniOrtami>(); }
    void cleanup() {
        kilidiBirak();
        for (const QString &ad : {QStringLiteral("okuma"), QStringLiteral("izleme")}) {
            if (QSqlDatabase::contains(ad)) {
                QSqlDatabase::database(ad).close();
                QSqlDatabase::removeDatabase(ad);
            }
        }
        m_yer.temizle();
        m_ortam.reset();
    }

    void iptal_data() {
        QTest::addColumn<Tur>("tur");
        QTest::addColumn<Calisma>("calisma");
        // The run pauses after this transfer-log row (0: before it starts) and the test locks
        // `kilitTablosu` there; the run is cancelled once it sends the statement holding
        // `iptalEdilen` (none: in the pause, between two statements). With `sayim` the first
        // group is counted, and its count is held by a lock on the source table `kilitTablosu`
        // taken once the count is sent (inside the group's transaction, before its insert).
        QTest::addColumn<int>("duraklat");
        QTest::addColumn<QString>("kilitTablosu");
        QTest::addColumn<QString>("iptalEdilen");
        QTest::addColumn<bool>("sayim");
        // A row ending in "*" is compared up to it (the server's own text follows).
        QTest::addColumn<QStringList>("aktarimLogu");
        QTest::addColumn<QString>("updateSonu");
        // HASTA, MUAYENE and ASI rows afterwards.
        QTest::addColumn<QList<int>>("hedefSatirlari");
        const QString iptal = AktarimCalistirma::IptalMetni;
        const QString ok = QStringLiteral("|0|");
        for (Tur tur : {Tur::Sqlite, Tur::PostgreSql}) {
            const QByteArray ad = turAdi(tur).toUtf8();
            QTest::addRow("%s, transfer held at its third group", ad.constData())
                << tur << Calisma::Tumu << 1 << "ASI"
                << "INSERT INTO %nrvl.ASI" << false
                << QStringList{"Hastalar" + ok, "Aşılar|1|" + iptal} << "Kurulum kaydı|0"
                << QList<int>{3, 0, 0};
            QTest::addRow("%s, transfer cancelled between groups", ad.constData())
                << tur << Calisma::Tumu << 1 << ""
                << "" << false << QStringList{"Hastalar" + ok} << "Kurulum kaydı|0"
                << QList<int>{3, 0, 0};
            // The count comes first, inside the insert's transaction: cancelled there, nothing of
            // the group is in the target and its row says cancelled.
            QTest::addRow("%s, count held before the insert", ad.constData())
                << tur << Calisma::Tumu << 0 << "HASTALAR"
                << "SELECT COUNT(*) FROM (" << true << QStringList{"Hastalar|1|" + iptal}
                << "Kurulum kaydı|0" << QList<int>{0, 0, 0};
            QTest::addRow("%s, completion statement held", ad.constData())
                << tur << Calisma::Tumu << 2 << "LOG"
                << "('tamam')" << false << QStringList{"Hastalar" + ok, "Aşılar" + ok}
                << iptal + "|1" << QList<int>{3, 0, 4};
            QTest::addRow("%s, clean-up held at its second group", ad.constData())
                << tur << Calisma::Temizleme << 1 << "MUAYENE"
                << "DELETE FROM %nrvl.MUAYENE" << false
                << QStringList{"Hastalar" + ok, "Muayeneler|1|" + iptal} << ""
                << QList<int>{0, 2, 4};
            QTest::addRow("%s, single group held", ad.constData())
                << tur << Calisma::TekGrup << 0 << "MUAYENE"
                << "INSERT INTO %nrvl.MUAYENE" << false << QStringList{} << "Kurulum kaydı|0"
                << QList<int>{0, 0, 0};
        }
    }
    void iptal() {
        QFETCH(Tur, tur);
        QFETCH(Calisma, calisma);
        QFETCH(int, duraklat);
        QFETCH(QString, kilitTablosu);
        QFETCH(QString, iptalEdilen);
        QFETCH(bool, sayim);
        QFETCH(QStringList, aktarimLogu);
        QFETCH(QString, updateSonu);
        QFETCH(QList<int>, hedefSatirlari);
        if (!kur(tur))
            return;
        iptalEdilen.replace(QStringLiteral("%nrvl"), m_yer.hedef);
        if (calisma == Calisma::Temizleme) {
            // Something to clean up.
            hedefteCalistir(QStringLiteral("INSERT INTO HASTA VALUES (1, 'Ali'), (2, 'Ayşe'), "
                                           "(3, 'Zeynep')"));
            hedefteCalistir(QStringLiteral("INSERT INTO MUAYENE VALUES (1, 'a'), (2, 'b')"));
            hedefteCalistir(
                QStringLiteral("INSERT INTO ASI VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D')"));
        }

        CalismaAlaniDurumu durum;
        TestGozlemcisi gozlemci(durum);
        gozlemci.duraklat = duraklat;
        QSemaphore bagli, basla, gonderildi, kilitlendi, birak;
        std::atomic<AktarimMotoru *> motor{nullptr};
        std::optional<AktarimCalistirma::Sonuc> sonuc;
        QString gonderilen;
        QString hata;
        QScopedPointer<QThread> is(QThread::create([&] {
            try {
                // The engine and its connections live on this thread, as on the window's worker.
                AktarimMotoru m(gozlemci);
                if (!m.Baglan(bilgi(true), bilgi(false), degerler(), 1))
                    throw std::runtime_error("bağlanılamadı");
                const auto iz = [&](const QString &sql) {
                    if (!iptalEdilen.isEmpty() && gonderilen.isEmpty() &&
                        sql.contains(iptalEdilen)) {
                        gonderilen = sql;
                        gonderildi.release();
                        // Sent once the test holds the lock it is to wait for.
                        if (sayim)
                            kilitlendi.acquire();
                    }
                };
                m.BaglantiNorvale.setStatementTrace(iz);
                m.Baglanti.setStatementTrace(iz);
                motor = &m;
                bagli.release();
                // The test cancels this engine from its own thread, and its cancel may still be
                // on its way through the engine when the run ends: the engine lives until the
                // test lets it go.
                const auto tut = qScopeGuard([&] {
                    gonderildi.release();
                    birak.acquire();
                });
                basla.acquire();
                QList<GrupGoruntusu> g = gruplar(durum);
                if (sayim)
                    g[0].IS_PLANI = QStringLiteral("0");
                switch (calisma) {
                case Calisma::Tumu:
                case Calisma::Temizleme:
                    sonuc = m.Tumu(degerler(), g, calisma == Calisma::Temizleme, 1).sonuc;
                    break;
                case Calisma::TekGrup:
                    sonuc = m.TekGrup(degerler(), g.at(1), false);
                    break;
                }
            } catch (const std::exception &e) {
                hata = QString::fromUtf8(e.what());
            }
            // Should the run end some other way, the test must not wait for ever on the
            // semaphores.
            motor = nullptr;
            bagli.release();
            gonderildi.release();
        }));
        is->start();
        // On any way out (a failed check included) the run is let go and waited for.
        const auto bitir = qScopeGuard([&] {
            kilidiBirak();
            basla.release();
            gozlemci.devam.release();
            kilitlendi.release();
            birak.release();
            is->wait();
        });
        bagli.acquire();
        QVERIFY2(motor.load(), qPrintable(hata));
        m_ortam->cagrilar.clear();
        m_ortam->diyaloglar().reset();
        if (duraklat == 0 && !sayim)
            kilitle(kilitTablosu);
        basla.release();
        if (duraklat > 0) {
            gozlemci.duraklandi.acquire();
            if (iptalEdilen.isEmpty())
                motor.load()->IptalEt();
            else
                kilitle(kilitTablosu);
            gozlemci.devam.release();
        }
        if (!iptalEdilen.isEmpty()) {
            gonderildi.acquire();
            QVERIFY2(!gonderilen.isEmpty(), qPrintable(hata));
            if (sayim) {
                kilitle(kilitTablosu, true);
                kilitlendi.release();
            }
            kilitteBekliyor(gonderilen);
            motor.load()->IptalEt();
        }
        birak.release();
        is->wait();
        kilidiBirak();

        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY(sonuc == AktarimCalistirma::Sonuc::IptalEdildi);
        QStringList log = satirlar(durum.mdAktarimLogBilgisi);
        for (int r = 0; r < qMin(log.size(), aktarimLogu.size()); ++r)
            if (aktarimLogu.at(r).endsWith(u'*') &&
                log.at(r).startsWith(aktarimLogu.at(r).chopped(1)))
                log[r] = aktarimLogu.at(r);
        QCOMPARE(log, aktarimLogu);
        // The cancelled statement's row carries the server's reason, as does the count's.
        const MemTable &aktarim = durum.mdAktarimLogBilgisi;
        for (int r = 0; r < aktarim.recordCount(); ++r)
            if (aktarim.valueAt(r, aktarim.fieldIndex(LogTablosu::AktarimBilgisi)) !=
                QLatin1String("0"))
                QVERIFY(!aktarim.valueAt(r, aktarim.fieldIndex(LogTablosu::Hata)).isEmpty());
        const QStringList update = satirlar(durum.mdUpdateLogBilgisi);
        QCOMPARE(update.isEmpty()
                     ? QString()
                     : update.last().section(u'|', 2) + u'|' + update.last().section(u'|', 1, 1),
                 updateSonu);
        const QList<int> sayilar{int(say(QStringLiteral("HASTA"))),
                                 int(say(QStringLiteral("MUAYENE"))),
                                 int(say(QStringLiteral("ASI")))};
        QCOMPARE(sayilar, hedefSatirlari);
        // No completion statement, physician record or closing message followed.
        QCOMPARE(hedefte(QStringLiteral("SELECT AD FROM LOG WHERE AD = 'tamam'")), QStringList());
        QCOMPARE(m_ortam->cagrilari(QStringLiteral("sp_HEKIM")), QStringList());
        QCOMPARE(m_ortam->diyaloglar().texts(), QStringList());
    }

    void kuruCalisma_data() {
        QTest::addColumn<Tur>("tur");
        QTest::addColumn<Calisma>("calisma");
        for (Tur tur : {Tur::Sqlite, Tur::PostgreSql}) {
            const QByteArray ad = turAdi(tur).toUtf8();
            QTest::addRow("%s, connect and transfer", ad.constData()) << tur << Calisma::Tumu;
            QTest::addRow("%s, connect and clean-up", ad.constData()) << tur << Calisma::Temizleme;
            QTest::addRow("%s, connect and single group", ad.constData())
                << tur << Calisma::TekGrup;
        }
    }
    void kuruCalisma() {
        QFETCH(Tur, tur);
        QFETCH(Calisma, calisma);
        if (!kur(tur))
            return;
        // What the clean-up would empty.
        hedefteCalistir(QStringLiteral("INSERT INTO MUAYENE VALUES (7, 'x')"));

        // One run on its own thread: what it reported, and what it sent, in order: its
        // statements on both connections as they go out and its calls to the procedure service.
        const auto calistir = [&](bool kuru, QStringList &bildirilen, QStringList &gonderilen,
                                  QString &hata) {
            CalismaAlaniDurumu durum;
            TestGozlemcisi gozlemci(durum);
            QScopedPointer<QThread> is(QThread::create([&] {
                try {
                    AktarimMotoru m(gozlemci);
                    m.setKuruCalisma(kuru);
                    const auto iz = [&](KomutHedefi h) {
                        return [&, h](const QString &sql) {
                            gonderilen << hedefAdi(h) + QStringLiteral(": ") + anSiz(sql);
                        };
                    };
                    m.BaglantiNorvale.setStatementTrace(iz(KomutHedefi::Hedef));
                    m.Baglanti.setStatementTrace(iz(KomutHedefi::Kaynak));
                    m_ortam->yanit = [&](const QString &cagri) -> std::optional<QString> {
                        gonderilen << QStringLiteral("servis: ") + anSiz(cagri);
                        return std::nullopt;
                    };
                    if (!m.Baglan(bilgi(true), bilgi(false), degerler(), 1))
                        throw std::runtime_error("bağlanılamadı");
                    const QList<GrupGoruntusu> g = gruplar(durum);
                    if (calisma == Calisma::TekGrup)
                        m.TekGrup(degerler(), g.at(0), false);
                    else
                        m.Tumu(degerler(), g, calisma == Calisma::Temizleme, 1);
                } catch (const std::exception &e) {
                    hata = QString::fromUtf8(e.what());
                }
                m_ortam->yanit = nullptr;
            }));
            is->start();
            is->wait();
            bildirilen = gozlemci.komutlar;
        };

        QStringList bildirilen, kuruGonderilen, bos, gercek;
        QString hata;
        calistir(true, bildirilen, kuruGonderilen, hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        // Nothing was written: the target as it was, no physician recorded.
        QCOMPARE(say(QStringLiteral("HASTA")), qsizetype(0));
        QCOMPARE(say(QStringLiteral("MUAYENE")), qsizetype(1));
        QCOMPARE(say(QStringLiteral("LOG")), qsizetype(0));
        QCOMPARE(m_ortam->cagrilari(QStringLiteral("sp_HEKIM")), QStringList());
        // What was sent are the reads among the reported statements.
        for (const QString &s : kuruGonderilen)
            QVERIFY2(bildirilen.contains(s), qPrintable(s));

        calistir(false, bos, gercek, hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        // A real run reports nothing and sends what the dry run reported.
        QCOMPARE(bos, QStringList());
        QCOMPARE(bildirilen, gercek);
        // The report holds every kind of statement of the run.
        const QStringList beklenen =
            calisma == Calisma::Tumu ? QStringList{"INSERT INTO LOG (AD) VALUES ('kurulum",
                                                   "sp_FIRMA_TABLO_KONTROL",
                                                   "SELECT COUNT(*) FROM (",
                                                   "INSERT INTO " + m_yer.hedef + ".ASI",
                                                   "VALUES ('tamam')",
                                                   "sp_HEKIMLISTESI_Kaydet"}
            : calisma == Calisma::Temizleme
                ? QStringList{"DELETE FROM " + m_yer.hedef + ".MUAYENE"}
                : QStringList{"INSERT INTO " + m_yer.hedef + ".HASTA", "VALUES ('tamam')"};
        for (const QString &parca : beklenen)
            QVERIFY2(!bildirilen.filter(parca).isEmpty(), qPrintable(parca));
        // The second group is passed over by its check in both runs.
        if (calisma == Calisma::Tumu)
            QVERIFY(bildirilen.filter(m_yer.hedef + QStringLiteral(".MUAYENE")).isEmpty());
    }
};

QTEST_MAIN(TestMotorIptali)
#include "tst_motoriptali.moc"
