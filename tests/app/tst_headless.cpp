// The command "aktar" run as a separate process against a fresh central database and the demo
// practice at a tiny scale, on SQLite files and on the PostgreSQL test server: exit status, the
// JSON and table output, group selection, the result file and resuming a run after a failure, a
// kill or a lock, stop requests, the dry run, help, and every refusal before a run starts.
#include "AktarimAyarlari.h"
#include "CentralFixture.h"
#include "DemoAktarimi.h"
#include "DemoUretici.h"
#include "FileModes.h"
#include "IniFile.h"
#include "PasswordProtector.h"
#include "SqliteCalistir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QtTest>
#include <csignal>
#include <memory>

namespace {
const QString Sifre = QStringLiteral("Veli'nin Şifresi");
const QString AyseSifre = QStringLiteral("Gizli'Şifre 1");
const QString Sqlite = QStringLiteral("sqlite");
const QString Postgresql = QStringLiteral("postgresql");
// How long a child may take to reach a state the test waits for before the test gives up: a
// guard against a hang, far above any run here, not a measure of speed.
constexpr int BeklemeSiniri = 60000;

struct Sonuc {
    int cikis = -1;
    QString out;
    QString err;
};

using Sayilar = QMap<QString, qint64>;

// The target tables the demo's groups and completion statements fill.
QStringList hedefTablolari() {
    QStringList tablolar;
    for (const auto &t : DemoUretici::hedefKaynakTablolari())
        tablolar << t.first;
    tablolar << QStringLiteral("AKTARIM_GECMISI");
    return tablolar;
}

QString pgKullanicisi() {
    const QString kullanici = qEnvironmentVariable("AKTARIM_TEST_PG_USER");
    if (!kullanici.isEmpty())
        return kullanici;
    const QString adrestekii = QUrl(qEnvironmentVariable("AKTARIM_TEST_PG")).userName();
    return adrestekii.isEmpty() ? QStringLiteral("postgres") : adrestekii;
}

QJsonObject json(const Sonuc &s) { return QJsonDocument::fromJson(s.out.toUtf8()).object(); }

QJsonArray gruplar(const QJsonObject &belge) {
    return belge.value(QStringLiteral("aktarim")).toArray();
}

QString durum(const QJsonValue &grup) {
    return grup.toObject().value(QStringLiteral("durum")).toString();
}

QJsonObject dosyaOku(const QString &yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}
} // namespace

class TestHeadless : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<CentralFixture> m_merkez;
    // PostgreSQL: the demo's two schemas; SQLite: none (the folder veriKlasoru()).
    std::unique_ptr<DemoAktarimi> m_pg;
    // Whether the child lists every plugin it looks for on standard error.
    bool m_eklentiDokumu = false;

    QString veriKlasoru() const { return m_merkez->path(QStringLiteral("veri")); }
    QString ayarlar() const { return m_merkez->path(QStringLiteral("Ayarlar.INI")); }
    QString sonucDosyasi() const { return m_merkez->path(QStringLiteral("sonuc.json")); }

    void ayarlariYaz(const QString &sunucu, const QString &hedef = DemoUretici::hedefKatalog(),
                     const QString &kaynak = DemoUretici::kaynakKatalog(),
                     const QString &kullanici = QString()) const {
        AktarimAyarlari a;
        a.dataSource = sunucu;
        a.norvaleCatolog = hedef;
        a.aktFirma = QString::number(CentralAdmin::demoFirmId);
        a.aktUserId = kullanici.isEmpty() ? QStringLiteral("aktarim") : kullanici;
        a.aktCatolog = kaynak;
        AyarlariYaz(a);
        // The PostgreSQL test role logs in without a password, on both sides.
        if (!kullanici.isEmpty())
            IniFile(ayarlar()).writeString(QStringLiteral("Tembrix"), QStringLiteral("UserID"),
                                           kullanici);
    }

    // The settings of a demo on PostgreSQL.
    void pgAyarlariYaz(const DemoAktarimi &demo) const {
        ayarlariYaz(qEnvironmentVariable("AKTARIM_TEST_PG"), demo.hedefKatalog(),
                    demo.kaynakKatalog(), pgKullanicisi());
    }

    // The demo firm's catalogue in the dialect's SQL, and a fresh demo practice to run it on.
    void kur(const QString &lehce) {
        m_merkez->admin().importCatalogue(
            CentralAdmin::demoFirmId, QStringLiteral(PROJECT_SOURCE_DIR "/demo/katalog/") + lehce);
        if (lehce == Sqlite) {
            DemoUretici(DemoUretici::VarsayilanTohum, 0.02).sqliteKlasoruKur(veriKlasoru());
            ayarlariYaz(veriKlasoru());
            return;
        }
        m_pg = std::make_unique<DemoAktarimi>(Postgresql);
        m_pg->kur(DemoUretici::VarsayilanTohum, 0.02);
        pgAyarlariYaz(*m_pg);
    }

    QProcessEnvironment ortam() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program finds the protection key under the user's configuration folder.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_merkez->path(QStringLiteral("config")));
        env.insert(QStringLiteral("HOME"), m_merkez->path(QString()));
        // No display at all: the command must choose the off-screen platform itself.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (m_eklentiDokumu)
            env.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
        else
            env.remove(QStringLiteral("QT_DEBUG_PLUGINS"));
        return env;
    }

    // The program with `argumanlar` as they stand, started; `girdi` is its standard input.
    std::unique_ptr<QProcess> baslat(const QStringList &argumanlar, const QString &girdi) const {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(ortam());
        p->start(QStringLiteral(AKTARIM_PATH), argumanlar);
        p->write(girdi.toUtf8());
        p->closeWriteChannel();
        return p;
    }

    static Sonuc bitir(QProcess &p) {
        if (p.state() != QProcess::NotRunning && !p.waitForFinished(-1))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QStringList aktarArgumanlari(const QStringList &secenekler) const {
        return QStringList{QStringLiteral("--ayarlar"), ayarlar(), QStringLiteral("aktar")} +
               secenekler;
    }

    Sonuc calistir(const QStringList &secenekler, const QString &girdi) const {
        auto p = baslat(aktarArgumanlari(secenekler), girdi);
        return bitir(*p);
    }

    static QStringList veli(const QStringList &ek = {}) {
        return QStringList{QStringLiteral("--kullanici"), QStringLiteral("veli")} + ek;
    }

    Sonuc aktarJson(const QStringList &ek = {}) const {
        return calistir(veli(QStringList{QStringLiteral("--json")} + ek),
                        Sifre + QLatin1Char('\n'));
    }

    qint64 hedefSay(const QString &tablo) const {
        if (m_pg)
            return m_pg->hedefteSay(QStringLiteral("SELECT 1 FROM ") + tablo);
        return sqliteCalistir(veriKlasoru() + QStringLiteral("/NORVALE_AHBS.db"),
                              {QStringLiteral("SELECT COUNT(*) FROM ") + tablo})
            .value(0)
            .toLongLong();
    }

    Sayilar hedefSayilari() const {
        Sayilar s;
        for (const QString &tablo : hedefTablolari())
            s.insert(tablo, hedefSay(tablo));
        return s;
    }

    // The target's rows after one whole run on a fresh demo of the same seed and scale: what an
    // interrupted and resumed run must reach. Computed once per dialect.
    Sayilar referans(const QString &lehce) {
        static QMap<QString, Sayilar> onbellek;
        if (onbellek.contains(lehce))
            return onbellek.value(lehce);
        std::unique_ptr<DemoAktarimi> pg = std::move(m_pg);
        Sayilar sayilar;
        if (lehce == Sqlite) {
            const QString klasor = m_merkez->path(QStringLiteral("referans"));
            DemoUretici(DemoUretici::VarsayilanTohum, 0.02).sqliteKlasoruKur(klasor);
            ayarlariYaz(klasor);
            const Sonuc s = aktarJson();
            if (s.cikis != 0)
                qFatal("reference run failed: %s", qPrintable(s.err + s.out));
            for (const QString &tablo : hedefTablolari())
                sayilar.insert(tablo,
                               sqliteCalistir(klasor + QStringLiteral("/NORVALE_AHBS.db"),
                                              {QStringLiteral("SELECT COUNT(*) FROM ") + tablo})
                                   .value(0)
                                   .toLongLong());
            ayarlariYaz(veriKlasoru());
        } else {
            m_pg = std::make_unique<DemoAktarimi>(Postgresql);
            m_pg->kur(DemoUretici::VarsayilanTohum, 0.02);
            pgAyarlariYaz(*m_pg);
            const Sonuc s = aktarJson();
            if (s.cikis != 0)
                qFatal("reference run failed: %s", qPrintable(s.err + s.out));
            sayilar = hedefSayilari();
            m_pg.reset();
            pgAyarlariYaz(*pg);
        }
        m_pg = std::move(pg);
        onbellek.insert(lehce, sayilar);
        return sayilar;
    }

    // Id and name of the catalogue's groups, in transfer order.
    QList<QPair<qint64, QString>> katalogGruplari() const {
        QList<QPair<qint64, QString>> gruplar;
        for (const QString &satir : sqliteCalistir(
                 m_merkez->databasePath(),
                 {QStringLiteral("SELECT ID, GRUP_ADI FROM AKTARIM_GRUPLARI WHERE FIRMA_ID = ? "
                                 "ORDER BY AKTARIM_SIRA, ID")},
                 {CentralAdmin::demoFirmId}))
            gruplar.append({satir.section(QLatin1Char('|'), 0, 0).toLongLong(),
                            satir.section(QLatin1Char('|'), 1)});
        return gruplar;
    }

    void insertDegistir(qint64 grupId, const QString &insertSql) const {
        sqliteCalistir(m_merkez->databasePath(),
                       {QStringLiteral("UPDATE AKTARIM_GRUPLARI SET INSERTSQL = ? WHERE ID = ?")},
                       {insertSql, grupId});
    }

    QString insertOku(qint64 grupId) const {
        return sqliteCalistir(
                   m_merkez->databasePath(),
                   {QStringLiteral("SELECT INSERTSQL FROM AKTARIM_GRUPLARI WHERE ID = ?")},
                   {grupId})
            .join(QLatin1Char('\n'));
    }

    // A connection of the test's own to the PostgreSQL test server: "kilit" holds the locks
    // taken through it in its transaction until kilitBirak(); "izleme" looks at the server's
    // sessions outside any transaction (inside one, the server would show the same picture on
    // every look).
    QSqlDatabase pgBaglantisi(const QString &ad) {
        if (QSqlDatabase::contains(ad))
            return QSqlDatabase::database(ad);
        const QUrl adres(qEnvironmentVariable("AKTARIM_TEST_PG"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
        db.setHostName(adres.host());
        db.setPort(adres.port(5432));
        db.setDatabaseName(adres.path().mid(1));
        db.setUserName(pgKullanicisi());
        if (!db.open())
            qFatal("%s: %s", qPrintable(ad), qPrintable(db.lastError().text()));
        return db;
    }

    void pgCalistir(const QString &sql) {
        QSqlQuery q(pgBaglantisi(QStringLiteral("kilit")));
        if (!q.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }

    qint64 pgSay(const QString &sql) {
        QSqlQuery q(pgBaglantisi(QStringLiteral("izleme")));
        if (!q.exec(sql) || !q.next())
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return q.value(0).toLongLong();
    }

    // Sessions of other processes that wait for a lock in a statement naming `desen`.
    QString bekleyenler(const QString &desen) const {
        return QStringLiteral("FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND "
                              "wait_event_type = 'Lock' AND query ILIKE '%%1%'")
            .arg(desen);
    }

    // Waits until `p` is held by a lock in a statement naming `desen` (PostgreSQL), or until the
    // result file exists (SQLite: the run has gone past its checks and reaches the lock next).
    bool kilitteBekle(QProcess &p, const QString &desen) {
        QDeadlineTimer sinir(BeklemeSiniri);
        while (!sinir.hasExpired()) {
            if (m_pg ? pgSay(QStringLiteral("SELECT count(*) ") + bekleyenler(desen)) > 0
                     : QFile::exists(sonucDosyasi()))
                return true;
            // Also reads the child's output, so a full pipe never holds it.
            if (p.waitForFinished(200))
                return false;
        }
        return false;
    }

    // The statement a killed process left waiting on the server would still run once the lock
    // goes: ended here first, as an operator would end it.
    void yetimleriBitir(const QString &desen) {
        pgSay(QStringLiteral("SELECT count(pg_terminate_backend(pid)) ") + bekleyenler(desen));
        QDeadlineTimer sinir(BeklemeSiniri);
        while (pgSay(QStringLiteral("SELECT count(*) ") + bekleyenler(desen)) > 0 &&
               !sinir.hasExpired())
            QTest::qWait(50);
    }

    void kilitBirak() {
        for (const QString &ad : {QStringLiteral("kilit"), QStringLiteral("izleme")}) {
            if (!QSqlDatabase::contains(ad))
                continue;
            {
                QSqlDatabase db = QSqlDatabase::database(ad);
                if (ad == QLatin1String("kilit"))
                    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                db.close();
            }
            QSqlDatabase::removeDatabase(ad);
        }
    }

    // The lock that holds the run at `an` and the text of the statement that waits for it.
    QString kilitAl(const QString &an) {
        if (!m_pg) {
            // SQLite: a write transaction on the target holds the first set-up statement.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kilit"));
            db.setDatabaseName(veriKlasoru() + QStringLiteral("/NORVALE_AHBS.db"));
            if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE")))
                qFatal("sqlite lock: %s", qPrintable(db.lastError().text()));
            return QString();
        }
        const QString hedef = m_pg->hedefKatalog();
        QString tablo, kip;
        if (an == QLatin1String("grup")) {
            // The examinations' insert waits; reading them and indexing them do not.
            tablo = QStringLiteral("MUAYENE");
            kip = QStringLiteral("SHARE");
        } else if (an == QLatin1String("gruplarArasi")) {
            // The families' check query waits, before the group's insert is sent.
            tablo = QStringLiteral("S_AILE");
            kip = QStringLiteral("ACCESS EXCLUSIVE");
        } else {
            // The completion statement that records the run waits, after every group. Its table
            // is made here as the set-up would make it, so that it can be locked beforehand.
            tablo = QStringLiteral("AKTARIM_GECMISI");
            kip = QStringLiteral("SHARE");
            pgCalistir(
                QStringLiteral("CREATE TABLE %1.AKTARIM_GECMISI (ID bigint GENERATED BY DEFAULT AS "
                               "IDENTITY PRIMARY KEY, KAYNAK_KATALOG varchar(100) NOT NULL, "
                               "AKTARIM_ZAMANI timestamp(0) NOT NULL, KAYNAK_HASTA_SAYISI integer, "
                               "HEDEF_HASTA_SAYISI integer)")
                    .arg(hedef));
        }
        pgCalistir(QStringLiteral("BEGIN"));
        pgCalistir(QStringLiteral("LOCK TABLE %1.%2 IN %3 MODE").arg(hedef, tablo, kip));
        return hedef + QLatin1Char('.') + tablo;
    }

#ifdef Q_OS_UNIX
    // `aktar` with `ek`, held in a group's insert by a lock the test takes (PostgreSQL), then sent
    // `sinyal`; what it printed once it ended (`aBitti`: it ended by itself within the limit).
    Sonuc gruptaDurdur(const QStringList &ek, int sinyal, bool *aBitti) {
        const QString desen = kilitAl(QStringLiteral("grup"));
        auto p = baslat(aktarArgumanlari(veli(ek)), Sifre + QLatin1Char('\n'));
        const bool tutuldu = kilitteBekle(*p, desen);
        if (tutuldu)
            ::kill(pid_t(p->processId()), sinyal);
        const bool bitti = tutuldu && p->waitForFinished(BeklemeSiniri);
        if (!bitti) {
            p->kill();
            yetimleriBitir(desen);
        }
        kilitBirak();
        *aBitti = bitti;
        return bitir(*p);
    }
#endif

    bool pgYoksaAtla(const QString &lehce) { return lehce == Postgresql && !DemoAktarimi::pgVar(); }

private slots:
    void init() {
        m_merkez = std::make_unique<CentralFixture>();
        // The child process keeps its key where the user's key lives: give it this test's key.
        const QString anahtar = PasswordProtector::keyFolder();
        const QString kopya = m_merkez->path(QStringLiteral("config/aktarim"));
        QVERIFY(QDir().mkpath(kopya));
        for (const QString &ad : QDir(anahtar).entryList(QDir::Files))
            QVERIFY(QFile::copy(anahtar + QLatin1Char('/') + ad, kopya + QLatin1Char('/') + ad));

        CentralAdmin &admin = m_merkez->admin();
        admin.setCurrentVersion(QStringLiteral(AKTARIM_VERSION), QStringLiteral("test"));
        m_merkez->addOperators();
        OperatorInfo veli;
        veli.adi = QStringLiteral("Veli");
        veli.soyadi = QStringLiteral("Şahin");
        veli.girisAdi = QStringLiteral("veli");
        admin.addOperator(veli, Sifre, PasswordCost::minimum());
        admin.grantRights(QStringLiteral("veli"),
                          {QStringLiteral("ActAktarimTumu"), QStringLiteral("ActTruncateTumu")});
        FirmInfo firma;
        firma.id = CentralAdmin::demoFirmId;
        firma.firmaAdi = QStringLiteral("Tanıtım Sağlık");
        admin.addFirm(firma);
    }

    void cleanup() {
        m_eklentiDokumu = false;
        kilitBirak();
        m_pg.reset();
        m_merkez.reset();
    }

    void aktarimVeTemizlik() {
        kur(Sqlite);
        QCOMPARE(hedefSay(QStringLiteral("HASTA")), 0);
        m_eklentiDokumu = true;
        const Sonuc aktarim = aktarJson();
        m_eklentiDokumu = false;
        QVERIFY2(aktarim.cikis == 0, qPrintable(aktarim.err + aktarim.out));
        const QJsonObject j = json(aktarim);
        QCOMPARE(j.value(QStringLiteral("sonuc")).toString(), QStringLiteral("Tamamlandi"));
        QCOMPARE(j.value(QStringLiteral("firmaAdi")).toString(), QStringLiteral("Tanıtım Sağlık"));
        const QList<QPair<qint64, QString>> katalog = katalogGruplari();
        const QJsonArray gs = gruplar(j);
        QCOMPARE(gs.size(), katalog.size());
        for (int i = 0; i < gs.size(); ++i) {
            const QJsonObject g = gs.at(i).toObject();
            const QString ad = g.value(QStringLiteral("grup")).toString();
            QCOMPARE(g.value(QStringLiteral("Id")).toInteger(), katalog.at(i).first);
            QVERIFY2(g.value(QStringLiteral("basarili")).toBool(), qPrintable(ad));
            QCOMPARE(durum(g), QStringLiteral("basarili"));
            QVERIFY2(g.value(QStringLiteral("sureMs")).toInteger(-1) >= 0, qPrintable(ad));
            // A group that is not counted has no count at all, never a 0.
            const QString sayim = g.value(QStringLiteral("sayim")).toString();
            QVERIFY2(sayim == QLatin1String("sayilir") || sayim == QLatin1String("sayilmaz"),
                     qPrintable(ad));
            QCOMPARE(g.value(QStringLiteral("kayitSayisi")).isNull(),
                     sayim == QLatin1String("sayilmaz"));
            // The rows the insert affected: a number where the connection tells it, else null.
            QVERIFY2(g.contains(QStringLiteral("etkilenenSatir")), qPrintable(ad));
            const QJsonValue etkilenen = g.value(QStringLiteral("etkilenenSatir"));
            QVERIFY2(etkilenen.isNull() || etkilenen.toInteger(-1) >= 0, qPrintable(ad));
        }
        // The families are counted: the count is what arrived, and so is what the insert
        // affected where the connection tells it.
        for (const QJsonValue &g : gs) {
            const QJsonObject o = g.toObject();
            if (o.value(QStringLiteral("grup")).toString() != QLatin1String("Aile Bilgileri"))
                continue;
            QCOMPARE(o.value(QStringLiteral("kayitSayisi")).toInteger(),
                     hedefSay(QStringLiteral("S_AILE")));
            if (!o.value(QStringLiteral("etkilenenSatir")).isNull())
                QCOMPARE(o.value(QStringLiteral("etkilenenSatir")).toInteger(),
                         hedefSay(QStringLiteral("S_AILE")));
        }
        QVERIFY(!j.value(QStringLiteral("update")).toArray().isEmpty());
        for (const QJsonValue &u : j.value(QStringLiteral("update")).toArray()) {
            QVERIFY(u.toObject().value(QStringLiteral("basarili")).toBool());
            QVERIFY(u.toObject().value(QStringLiteral("sureMs")).toInteger(-1) >= 0);
        }
        QCOMPARE(j.value(QStringLiteral("basarisizGrup")).toInt(-1), 0);
        QCOMPARE(j.value(QStringLiteral("basarisizKomut")).toInt(-1), 0);
        QVERIFY(hedefSay(QStringLiteral("HASTA")) > 0);
        // The result document names the run's central record: its id, start and end with the
        // time zone, who ran it from where with which program, and the catalogue's fingerprint.
        static const QRegularExpression iso(QStringLiteral(
            "^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(Z|[+-]\\d\\d:\\d\\d)$"));
        const qint64 calisma = j.value(QStringLiteral("calismaId")).toInteger();
        QVERIFY(calisma > 0);
        for (const char *alan : {"calismaBaslama", "calismaBitis"})
            QVERIFY2(iso.match(j.value(QLatin1String(alan)).toString()).hasMatch(), alan);
        QCOMPARE(j.value(QStringLiteral("kullanici")).toString(), QStringLiteral("veli"));
        QVERIFY(!j.value(QStringLiteral("bilgisayar")).toString().isEmpty());
        QVERIFY(!j.value(QStringLiteral("surum")).toString().isEmpty());
        const QJsonObject ozet = j.value(QStringLiteral("katalogOzeti")).toObject();
        static const QRegularExpression sha(QStringLiteral("^[0-9a-f]{64}$"));
        QVERIFY(sha.match(ozet.value(QStringLiteral("ayarlar")).toString()).hasMatch());
        const QJsonArray ozetler = ozet.value(QStringLiteral("gruplar")).toArray();
        QCOMPARE(ozetler.size(), katalog.size());
        for (const QJsonValue &g : ozetler)
            QVERIFY(sha.match(g.toObject().value(QStringLiteral("ozet")).toString()).hasMatch());
        // The same run in the central record, each group with its fingerprint, and its end.
        QCOMPARE(m_merkez->select(QStringLiteral("SELECT KIP, SONUC, KULLANICIID > 0, "
                                                 "PROGRAM_SURUMU <> '', BITIS <> '' FROM "
                                                 "AKTARIM_CALISMALARI WHERE ID = %1")
                                      .arg(calisma)),
                 QStringList{QStringLiteral("AKTARIM|Tamamlandi|1|1|1")});
        QCOMPARE(m_merkez->select(QStringLiteral("SELECT count(*) FROM AKTARIM_CALISMA_GRUPLARI "
                                                 "WHERE CALISMA_ID = %1 AND DURUM = 'Aktarildi' "
                                                 "AND length(OZET) = 64")
                                      .arg(calisma)),
                 QStringList{QString::number(katalog.size())});

        // The engine's closing message goes to standard error, never to a message box.
        QVERIFY(aktarim.err.contains(QStringLiteral("Aktarım İşlemi Tamamlandı.")));
        // A console application: the SQL driver plugins are looked for, no platform plugin is.
        QVERIFY2(aktarim.err.contains(QStringLiteral("/sqldrivers")), qPrintable(aktarim.err));
        QVERIFY2(!aktarim.err.contains(QStringLiteral("/platforms")), qPrintable(aktarim.err));
        // Standard error is no terminal here: no progress line.
        QVERIFY2(!aktarim.err.contains(QStringLiteral("\x1b[K")), qPrintable(aktarim.err));
        // The sign-in was recorded as the window records it.
        QCOMPARE(m_merkez->select(QStringLiteral("SELECT COUNT(*) FROM GIRIS_KAYITLARI")).value(0),
                 QStringLiteral("1"));

        // Clean-up, printed as a table: the target is empty again.
        QFile dosya(m_merkez->path(QStringLiteral("sifre.txt")));
        QVERIFY(dosya.open(QIODevice::WriteOnly));
        dosya.write((Sifre + QStringLiteral("\r\n")).toUtf8());
        dosya.close();
        const Sonuc temizlik =
            calistir(veli({QStringLiteral("--temizle"), QStringLiteral("--sifre-dosyasi"),
                           m_merkez->path(QStringLiteral("sifre.txt"))}),
                     QString());
        QVERIFY2(temizlik.cikis == 0, qPrintable(temizlik.err + temizlik.out));
        // Timed like a transfer pass.
        QVERIFY2(temizlik.out.contains(QStringLiteral("\nSonuç: Temizlendi (")),
                 qPrintable(temizlik.out));
        QVERIFY(temizlik.out.contains(QStringLiteral("İşlem Başarılı")));
        // The group without a clean-up statement is listed as passed over.
        QVERIFY2(temizlik.out.contains(QStringLiteral("Atlandı: Temizleme komutu yok")),
                 qPrintable(temizlik.out));
        QCOMPARE(hedefSay(QStringLiteral("HASTA")), 0);
    }

    // A run whose start the central database refuses to record does not start: nothing reaches
    // the target, the reason is told in Turkish and the command ends as not started.
    void kayitYazilamazsaBaslamaz() {
        kur(Sqlite);
        sqliteCalistir(m_merkez->databasePath(),
                       {QStringLiteral("CREATE TRIGGER KAYIT_RED BEFORE INSERT ON "
                                       "AKTARIM_CALISMALARI BEGIN SELECT RAISE(ABORT, 'kayıt "
                                       "reddedildi'); END")});
        const Sonuc s = aktarJson({QStringLiteral("--sonuc"), sonucDosyasi()});
        QCOMPARE(s.cikis, 2);
        QVERIFY2(s.err.contains(QStringLiteral("Çalışma merkez veritabanına kaydedilemedi, "
                                               "çalışma başlatılmadı: ")),
                 qPrintable(s.err));
        QVERIFY2(s.err.contains(QStringLiteral("kayıt reddedildi")), qPrintable(s.err));
        QCOMPARE(s.out, QString());
        QCOMPARE(hedefSay(QStringLiteral("HASTA")), 0);
        for (const QJsonValue &g : gruplar(dosyaOku(sonucDosyasi())))
            QCOMPARE(durum(g), QStringLiteral("bekliyor"));
        QCOMPARE(m_merkez->select(QStringLiteral("SELECT count(*) FROM AKTARIM_CALISMALARI")),
                 QStringList{QStringLiteral("0")});
    }

    // A group's record that cannot be written stops the run as a lost service does; the run is
    // then resumed from its result file.
    void kayitYazilamazsaKesilir() {
        kur(Sqlite);
        const Sayilar beklenen = referans(Sqlite);
        sqliteCalistir(m_merkez->databasePath(),
                       {QStringLiteral("CREATE TRIGGER GRUP_RED BEFORE INSERT ON "
                                       "AKTARIM_CALISMA_GRUPLARI WHEN NEW.SATIR = 2 BEGIN SELECT "
                                       "RAISE(ABORT, 'grup kaydı reddedildi'); END")});
        const Sonuc kesilen = aktarJson({QStringLiteral("--sonuc"), sonucDosyasi()});
        QCOMPARE(kesilen.cikis, 1);
        QVERIFY2(kesilen.err.contains(QStringLiteral("Lütfen Database Bağlantısını Kontrol "
                                                     "Ediniz. Çalışma kaydı merkez veritabanına "
                                                     "yazılamadı: ")),
                 qPrintable(kesilen.err));
        QVERIFY2(kesilen.err.contains(QStringLiteral("grup kaydı reddedildi")),
                 qPrintable(kesilen.err));
        const QJsonObject j = json(kesilen);
        QCOMPARE(j.value(QStringLiteral("sonuc")).toString(), QStringLiteral("Kesildi"));
        // The record says so too, with the groups written before the refused one.
        const qint64 calisma = j.value(QStringLiteral("calismaId")).toInteger();
        QCOMPARE(m_merkez->select(QStringLiteral("SELECT SONUC FROM AKTARIM_CALISMALARI WHERE "
                                                 "ID = %1")
                                      .arg(calisma)),
                 QStringList{QStringLiteral("Kesildi")});
        QCOMPARE(m_merkez->select(QStringLiteral("SELECT group_concat(SATIR) FROM "
                                                 "AKTARIM_CALISMA_GRUPLARI WHERE CALISMA_ID = %1")
                                      .arg(calisma)),
                 QStringList{QStringLiteral("0,1")});
        QVERIFY(gruplar(j).size() > 3);
        QCOMPARE(durum(gruplar(j).last()), QStringLiteral("bekliyor"));

        sqliteCalistir(m_merkez->databasePath(), {QStringLiteral("DROP TRIGGER GRUP_RED")});
        const Sonuc devam = aktarJson({QStringLiteral("--devam"), sonucDosyasi()});
        QVERIFY2(devam.cikis == 0, qPrintable(devam.err + devam.out));
        QCOMPARE(json(devam).value(QStringLiteral("sonuc")).toString(),
                 QStringLiteral("Tamamlandi"));
        Sayilar sayilar = hedefSayilari();
        sayilar.remove(QStringLiteral("AKTARIM_GECMISI"));
        Sayilar beklenenGruplar = beklenen;
        beklenenGruplar.remove(QStringLiteral("AKTARIM_GECMISI"));
        QCOMPARE(sayilar, beklenenGruplar);
    }

    void metinTablosu() {
        kur(Sqlite);
        const Sonuc s = calistir(veli(), Sifre + QLatin1Char('\n'));
        QVERIFY2(s.cikis == 0, qPrintable(s.err + s.out));
        const QStringList satirlar = s.out.split(QLatin1Char('\n'));
        const auto satirBul = [&](const QString &grup) {
            for (const QString &satir : satirlar)
                if (satir.contains(QStringLiteral("  ") + grup + QStringLiteral("  ")))
                    return satir.simplified();
            return QString();
        };
        QVERIFY2(satirlar.at(1).simplified() == QStringLiteral("Id Grup Kayıt S. Süre Sonuç"),
                 qPrintable(s.out));
        // Not counted: "–", not 0. Counted: the rows that arrived. Each with its time.
        static const QRegularExpression sure(QStringLiteral(" \\d+,\\d sn İşlem Başarılı$"));
        const QString personel = satirBul(QStringLiteral("Personel Bilgileri"));
        QVERIFY2(personel.contains(QStringLiteral(" Personel Bilgileri – ")), qPrintable(personel));
        QVERIFY2(sure.match(personel).hasMatch(), qPrintable(personel));
        const QString aile = satirBul(QStringLiteral("Aile Bilgileri"));
        QVERIFY2(aile.contains(
                     QStringLiteral(" Aile Bilgileri %1 ").arg(hedefSay(QStringLiteral("S_AILE")))),
                 qPrintable(aile));
        QVERIFY2(sure.match(aile).hasMatch(), qPrintable(aile));
        QVERIFY2(s.out.contains(QStringLiteral("\nUpdate\nId  Açıklama")), qPrintable(s.out));
        static const QRegularExpression sonSatir(
            QStringLiteral("\nSonuç: Tamamlandı \\(\\d+ Sn\\.\\)\n$"));
        QVERIFY2(sonSatir.match(s.out).hasMatch(), qPrintable(s.out));

        // Again: the families' check query finds them in the target. The group is listed as
        // passed over, without a count or a time, and is no failure.
        const qint64 aileler = hedefSay(QStringLiteral("S_AILE"));
        const Sonuc ikinci = aktarJson();
        QJsonObject aileGrubu;
        for (const QJsonValue &g : gruplar(json(ikinci)))
            if (g.toObject().value(QStringLiteral("grup")).toString() ==
                QLatin1String("Aile Bilgileri"))
                aileGrubu = g.toObject();
        QCOMPARE(durum(aileGrubu), QStringLiteral("atlandi"));
        QCOMPARE(aileGrubu.value(QStringLiteral("basarili")).toBool(), true);
        QVERIFY(aileGrubu.value(QStringLiteral("kayitSayisi")).isNull());
        QVERIFY(!aileGrubu.contains(QStringLiteral("sureMs")));
        QVERIFY2(aileGrubu.value(QStringLiteral("aciklama"))
                     .toString()
                     .startsWith(QStringLiteral("Kontrol sorgusu")),
                 qPrintable(aileGrubu.value(QStringLiteral("aciklama")).toString()));
        QCOMPARE(hedefSay(QStringLiteral("S_AILE")), aileler);
    }

    void bozukGrup() {
        kur(Sqlite);
        // One group's insert statement names a table the target does not have; no later group
        // reads what it moves, so every other group runs.
        const auto katalog = katalogGruplari();
        const int bozuk = 10;
        QCOMPARE(katalog.at(bozuk).second, QStringLiteral("Gebe İzlemleri"));
        const qint64 grupId = katalog.at(bozuk).first;
        insertDegistir(grupId, QStringLiteral("INSERT INTO %nrvl.YOK_BOYLE_TABLO (A) %s"));

        const Sonuc s = aktarJson();
        QCOMPARE(s.cikis, 1);
        const QJsonObject j = json(s);
        QCOMPARE(j.value(QStringLiteral("sonuc")).toString(), QStringLiteral("Basarisiz"));
        QCOMPARE(j.value(QStringLiteral("ozet")).toString().section(QLatin1Char(' '), 0, 2),
                 QStringLiteral("1 grup başarısız"));
        QCOMPARE(j.value(QStringLiteral("calismayanGrup")).toInt(), 0);
        const QJsonArray gs = gruplar(j);
        QCOMPARE(gs.size(), katalog.size());
        int basarisiz = 0;
        for (const QJsonValue &g : gs) {
            const QJsonObject o = g.toObject();
            if (o.value(QStringLiteral("basarili")).toBool())
                continue;
            ++basarisiz;
            QCOMPARE(o.value(QStringLiteral("Id")).toInteger(), grupId);
            QCOMPARE(o.value(QStringLiteral("grup")).toString(), katalog.at(bozuk).second);
            QCOMPARE(durum(o), QStringLiteral("basarisiz"));
            QVERIFY(o.value(QStringLiteral("kayitSayisi")).isNull());
            QVERIFY(o.value(QStringLiteral("aciklama"))
                        .toString()
                        .contains(QStringLiteral("YOK_BOYLE_TABLO")));
        }
        QCOMPARE(basarisiz, 1);
    }

    // A counted group's source rows are counted inside its insert's transaction, before the
    // insert: a count that fails fails the group, and nothing of it is in the target.
    void sayilamayanGrup() {
        kur(Sqlite);
        // The families' insert carries its source query itself; the source query left to the
        // count names a table that does not exist.
        qint64 aile = 0;
        for (const auto &g : katalogGruplari())
            if (g.second == QLatin1String("Aile Bilgileri"))
                aile = g.first;
        QVERIFY(aile > 0);
        sqliteCalistir(m_merkez->databasePath(),
                       {QStringLiteral("UPDATE AKTARIM_GRUPLARI SET INSERTSQL = "
                                       "replace(INSERTSQL, '%s', FIRMASQL), FIRMASQL = "
                                       "'SELECT * FROM %frm.YOK_BOYLE_TABLO' WHERE ID = ?")},
                       {aile});

        const Sonuc s = aktarJson({QStringLiteral("--sonuc"), sonucDosyasi()});
        QCOMPARE(s.cikis, 1);
        QCOMPARE(hedefSay(QStringLiteral("S_AILE")), qint64(0));
        const auto grubu = [&](const QJsonObject &belge) {
            for (const QJsonValue &g : gruplar(belge))
                if (g.toObject().value(QStringLiteral("Id")).toInteger() == aile)
                    return g.toObject();
            return QJsonObject();
        };
        const QJsonObject grup = grubu(json(s));
        QCOMPARE(durum(grup), QStringLiteral("basarisiz"));
        QVERIFY(grup.value(QStringLiteral("kayitSayisi")).isNull());
        QVERIFY2(grup.value(QStringLiteral("aciklama"))
                     .toString()
                     .contains(QStringLiteral("YOK_BOYLE_TABLO")),
                 qPrintable(grup.value(QStringLiteral("aciklama")).toString()));
        QCOMPARE(dosyaOku(sonucDosyasi()), json(s));

        // Nothing of it arrived: a resumed run runs it again.
        const Sonuc devam = aktarJson({QStringLiteral("--devam"), sonucDosyasi()});
        QCOMPARE(devam.cikis, 1);
        QCOMPARE(durum(grubu(json(devam))), QStringLiteral("basarisiz"));
        QCOMPARE(hedefSay(QStringLiteral("S_AILE")), qint64(0));
    }

    // A counted group's insert that writes other than its source count moves, but is flagged:
    // both numbers in its record, "doğrulanamadı" in the result, exit status 1, never
    // "Tamamlandı"; a resumed run leaves it alone (its rows are there) and still lists it.
    void sayimFarkliGrupIsaretlenir() {
        kur(Sqlite);
        qint64 aile = 0;
        for (const auto &g : katalogGruplari())
            if (g.second == QLatin1String("Aile Bilgileri"))
                aile = g.first;
        QVERIFY(aile > 0);
        // A look at a few rows left in the statement.
        insertDegistir(aile,
                       insertOku(aile).replace(QStringLiteral("%s"), QStringLiteral("%s LIMIT 5")));
        const Sonuc s = [&] {
#ifdef Q_OS_UNIX
            // The result file names the operator and the servers: its owner's alone, whatever
            // the umask.
            const FileModes::Umask scope{0};
#endif
            return aktarJson({QStringLiteral("--sonuc"), sonucDosyasi()});
        }();
#ifdef Q_OS_UNIX
        QCOMPARE(FileModes::of(sonucDosyasi()), 0600);
#endif
        QCOMPARE(s.cikis, 1);
        QCOMPARE(hedefSay(QStringLiteral("S_AILE")), qint64(5));
        const auto grubu = [&](const QJsonObject &belge) {
            for (const QJsonValue &g : gruplar(belge))
                if (g.toObject().value(QStringLiteral("Id")).toInteger() == aile)
                    return g.toObject();
            return QJsonObject();
        };
        const QJsonObject grup = grubu(json(s));
        QCOMPARE(grup.value(QStringLiteral("dogrulanamadi")).toBool(), true);
        QCOMPARE(grup.value(QStringLiteral("basarili")).toBool(), false);
        QCOMPARE(grup.value(QStringLiteral("etkilenenSatir")).toInteger(), qint64(5));
        QVERIFY(grup.value(QStringLiteral("kayitSayisi")).toInteger() > 5);
        QCOMPARE(json(s).value(QStringLiteral("dogrulanamayanGrup")).toInt(), 1);
        QVERIFY2(json(s)
                     .value(QStringLiteral("ozet"))
                     .toString()
                     .contains(QStringLiteral("1 grup doğrulanamadı")),
                 qPrintable(json(s).value(QStringLiteral("ozet")).toString()));
        QVERIFY(!s.out.contains(QStringLiteral("Tamamlandı")));

        // Nothing else is left: the resumed run runs nothing and shows the run with its flag.
        const Sonuc devam = aktarJson({QStringLiteral("--devam"), sonucDosyasi()});
        QVERIFY2(devam.err.contains(QStringLiteral("sürdürülecek bir şey yok")),
                 qPrintable(devam.err));
        QCOMPARE(hedefSay(QStringLiteral("S_AILE")), qint64(5));
        QCOMPARE(grubu(json(devam)).value(QStringLiteral("dogrulanamadi")).toBool(), true);
    }

    // A failed group is run again when the run is resumed; nothing else is.
    void devamBasarisizGrup() {
        kur(Sqlite);
        Sayilar beklenen = referans(Sqlite);
        // A group no later group builds on, in the middle of the catalogue.
        qint64 bozuk = 0;
        for (const auto &g : katalogGruplari())
            if (g.second == QStringLiteral("Gebe İzlemleri"))
                bozuk = g.first;
        QVERIFY(bozuk > 0);
        const QString asil = insertOku(bozuk);
        insertDegistir(bozuk, QStringLiteral("INSERT INTO %nrvl.YOK_BOYLE_TABLO (A) %s"));
        const Sonuc ilk = aktarJson({QStringLiteral("--sonuc"), sonucDosyasi()});
        QCOMPARE(ilk.cikis, 1);
        QCOMPARE(dosyaOku(sonucDosyasi()).value(QStringLiteral("sonuc")).toString(),
                 QStringLiteral("Basarisiz"));

        insertDegistir(bozuk, asil);
        // The catalogue changed since the run started: resumed only when told so, naming the
        // group that changed; the refused attempt leaves the file as it was.
        const QJsonObject oncesi = dosyaOku(sonucDosyasi());
        const Sonuc reddedilen = aktarJson({QStringLiteral("--devam"), sonucDosyasi()});
        QCOMPARE(reddedilen.cikis, 2);
        QVERIFY2(reddedilen.err.contains(QStringLiteral("Katalog, sürdürülen çalışma "
                                                        "başladığından beri değişti: Gebe "
                                                        "İzlemleri. Yine de sürdürmek için "
                                                        "--katalog-degisti-olsa-da verin")),
                 qPrintable(reddedilen.err));
        QCOMPARE(dosyaOku(sonucDosyasi()), oncesi);
        const Sonuc devam = aktarJson({QStringLiteral("--devam"), sonucDosyasi(),
                                       QStringLiteral("--katalog-degisti-olsa-da")});
        QVERIFY2(devam.cikis == 0, qPrintable(devam.err + devam.out));
        const QJsonObject j = json(devam);
        QCOMPARE(j.value(QStringLiteral("sonuc")).toString(), QStringLiteral("Tamamlandi"));
        QStringList calisan;
        for (const QJsonValue &g : gruplar(j)) {
            QVERIFY(g.toObject().value(QStringLiteral("basarili")).toBool());
            if (!g.toObject().value(QStringLiteral("onceki")).toBool())
                calisan << QString::number(g.toObject().value(QStringLiteral("Id")).toInteger());
        }
        QCOMPARE(calisan, QStringList{QString::number(bozuk)});
        QCOMPARE(dosyaOku(sonucDosyasi()), j);
        // Each of the two runs ran the completion statements once: the run history has two rows.
        Sayilar sayilar = hedefSayilari();
        QCOMPARE(sayilar.take(QStringLiteral("AKTARIM_GECMISI")), 2);
        beklenen.remove(QStringLiteral("AKTARIM_GECMISI"));
        QCOMPARE(sayilar, beklenen);
    }

    // Two groups fail in the middle of an all-groups run (their target tables renamed away): the
    // prescriptions' drugs, which join the prescriptions, are not run and say which group they
    // wait for; the others run. Once the tables are back, the resumed run runs exactly the three
    // and the target ends with the rows of one whole run.
    void bagimlilikBekleyenSurdurulur_data() {
        QTest::addColumn<QString>("lehce");
        QTest::newRow("sqlite") << Sqlite;
        QTest::newRow("postgresql") << Postgresql;
    }
    void bagimlilikBekleyenSurdurulur() {
        QFETCH(QString, lehce);
        if (lehce == Postgresql && !DemoAktarimi::pgVar())
            QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
        kur(lehce);
        Sayilar beklenen = referans(lehce);
        QMap<QString, qint64> idler;
        for (const auto &g : katalogGruplari())
            idler.insert(g.second, g.first);
        const qint64 receteler = idler.value(QStringLiteral("Reçeteler"));
        const qint64 ilaclar = idler.value(QStringLiteral("Reçete İlaçları"));
        const qint64 lab = idler.value(QStringLiteral("Laboratuvar Sonuçları"));
        QVERIFY(receteler > 0 && ilaclar > 0 && lab > 0);
        const auto yenidenAdlandir = [&](const QString &eski, const QString &yeni) {
            const QString sql = QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(eski, yeni);
            if (m_pg)
                m_pg->hedefteCalistir(sql);
            else
                sqliteCalistir(veriKlasoru() + QStringLiteral("/NORVALE_AHBS.db"), {sql});
        };
        yenidenAdlandir(QStringLiteral("RECETE"), QStringLiteral("RECETE_ARIZA"));
        yenidenAdlandir(QStringLiteral("LAB_SONUC"), QStringLiteral("LAB_SONUC_ARIZA"));

        const Sonuc ilk = aktarJson({QStringLiteral("--sonuc"), sonucDosyasi()});
        QCOMPARE(ilk.cikis, 1);
        const QJsonObject j1 = json(ilk);
        QStringList durumlar;
        for (const QJsonValue &g : gruplar(j1)) {
            const QJsonObject o = g.toObject();
            const qint64 id = o.value(QStringLiteral("Id")).toInteger();
            const QString beklenenDurum = id == receteler || id == lab ? QStringLiteral("basarisiz")
                                          : id == ilaclar ? QStringLiteral("bagimlilikBekliyor")
                                                          : QStringLiteral("basarili");
            QVERIFY2(durum(g) == beklenenDurum,
                     qPrintable(o.value(QStringLiteral("grup")).toString() + u' ' + durum(g) +
                                u' ' + o.value(QStringLiteral("aciklama")).toString()));
            if (id == ilaclar) {
                QCOMPARE(o.value(QStringLiteral("aciklama")).toString(),
                         QStringLiteral("Bekliyor: 8 - Reçeteler aktarılamadı."));
                QCOMPARE(o.value(QStringLiteral("bekledigi")).toObject(),
                         (QJsonObject{{QStringLiteral("sira"), 8},
                                      {QStringLiteral("grup"), QStringLiteral("Reçeteler")}}));
                QCOMPARE(o.value(QStringLiteral("basarili")).toBool(), false);
            }
        }
        QCOMPARE(j1.value(QStringLiteral("calismayanGrup")).toInt(), 1);
        QCOMPARE(j1.value(QStringLiteral("basarisizGrup")).toInt(), 2);
        // The set-up statements that index the renamed tables failed too.
        QVERIFY2(j1.value(QStringLiteral("ozet"))
                     .toString()
                     .contains(QStringLiteral("komut başarısız, 1 grup çalışmadı")),
                 qPrintable(j1.value(QStringLiteral("ozet")).toString()));
        QCOMPARE(hedefSay(QStringLiteral("RECETE_ILAC")), qint64(0));

        yenidenAdlandir(QStringLiteral("RECETE_ARIZA"), QStringLiteral("RECETE"));
        yenidenAdlandir(QStringLiteral("LAB_SONUC_ARIZA"), QStringLiteral("LAB_SONUC"));
        const Sonuc devam = aktarJson({QStringLiteral("--devam"), sonucDosyasi()});
        QVERIFY2(devam.cikis == 0, qPrintable(devam.err + devam.out));
        const QJsonObject j2 = json(devam);
        QCOMPARE(j2.value(QStringLiteral("sonuc")).toString(), QStringLiteral("Tamamlandi"));
        QList<qint64> calisan;
        for (const QJsonValue &g : gruplar(j2)) {
            QVERIFY(g.toObject().value(QStringLiteral("basarili")).toBool());
            if (!g.toObject().value(QStringLiteral("onceki")).toBool())
                calisan << g.toObject().value(QStringLiteral("Id")).toInteger();
        }
        QCOMPARE(calisan, (QList<qint64>{receteler, ilaclar, lab}));
        // Each run ran the completion statements once: the run history has two rows.
        Sayilar sayilar = hedefSayilari();
        QCOMPARE(sayilar.take(QStringLiteral("AKTARIM_GECMISI")), 2);
        beklenen.remove(QStringLiteral("AKTARIM_GECMISI"));
        QCOMPARE(sayilar, beklenen);
    }

    // A run killed at a moment held by a lock the test holds, then resumed from its result file:
    // the groups finished before the kill are not run again, the others are, and the target ends
    // with the rows of one whole run.
    void oldurulupSurdurulur_data() {
        QTest::addColumn<QString>("lehce");
        QTest::addColumn<QString>("an");
        // The catalogue position of a group broken for the first run, -1 for none.
        QTest::addColumn<int>("bozuk");
        // How many groups the first run finished; the group it was on (-1 none).
        QTest::addColumn<int>("biten");
        QTest::addColumn<int>("yarim");
        QTest::newRow("sqlite kurulumda") << Sqlite << "kurulum" << -1 << 0 << -1;
        QTest::newRow("postgresql grubun komutunda") << Postgresql << "grup" << -1 << 4 << 4;
        QTest::newRow("postgresql gruplar arasında")
            << Postgresql << "gruplarArasi" << -1 << 2 << 2;
        QTest::newRow("postgresql tamamlamada") << Postgresql << "tamamlama" << -1 << -1 << -1;
        // The failed group is one no later group reads from: the others run, and the run is
        // killed at its completion statement.
        QTest::newRow("postgresql başarısız grup ve kesinti")
            << Postgresql << "tamamlama" << 6 << 13 << -1;
    }

    void oldurulupSurdurulur() {
        QFETCH(QString, lehce);
        QFETCH(QString, an);
        QFETCH(int, bozuk);
        QFETCH(int, biten);
        QFETCH(int, yarim);
        if (pgYoksaAtla(lehce))
            QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
        kur(lehce);
        const Sayilar beklenen = referans(lehce);
        const auto katalog = katalogGruplari();
        if (biten < 0)
            biten = int(katalog.size());
        QString asil;
        if (bozuk >= 0) {
            asil = insertOku(katalog.at(bozuk).first);
            insertDegistir(katalog.at(bozuk).first,
                           QStringLiteral("INSERT INTO %nrvl.YOK_BOYLE_TABLO (A) %s"));
        }

        const QString desen = kilitAl(an);
        auto p = baslat(aktarArgumanlari(veli(
                            {QStringLiteral("--json"), QStringLiteral("--sonuc"), sonucDosyasi()})),
                        Sifre + QLatin1Char('\n'));
        const bool tutuldu = kilitteBekle(*p, desen);
        p->kill();
        const Sonuc oldurulen = bitir(*p);
        QVERIFY2(tutuldu, qPrintable(oldurulen.err + oldurulen.out));
        QCOMPARE(oldurulen.cikis, -1);
        if (m_pg)
            yetimleriBitir(desen);
        kilitBirak();

        // The file holds the last whole state: what finished, what was under way, the rest.
        const QJsonObject yarimda = dosyaOku(sonucDosyasi());
        QCOMPARE(yarimda.value(QStringLiteral("sonuc")).toString(), QStringLiteral("Calisiyor"));
        // The killed run stays in the central record as not finished, with the groups that ended
        // before the kill; one killed in the connect's set-up had not started.
        const qint64 calisma = yarimda.value(QStringLiteral("calismaId")).toInteger();
        QCOMPARE(calisma > 0, an != QLatin1String("kurulum"));
        if (calisma > 0)
            QCOMPARE(m_merkez->select(QStringLiteral("SELECT BITIS, SONUC FROM AKTARIM_CALISMALARI "
                                                     "WHERE ID = %1")
                                          .arg(calisma)),
                     QStringList{QStringLiteral("|")});
        const QStringList kayitli = m_merkez->select(
            QStringLiteral("SELECT count(*) FROM AKTARIM_CALISMA_GRUPLARI WHERE CALISMA_ID = %1")
                .arg(calisma));
        QVERIFY2(kayitli.value(0).toInt() >= (calisma > 0 ? biten : 0),
                 qPrintable(kayitli.join(u',')));
        const QJsonArray gs = gruplar(yarimda);
        QCOMPARE(gs.size(), katalog.size());
        QStringList bitenler;
        for (int i = 0; i < gs.size(); ++i) {
            const QString d = durum(gs.at(i));
            if (d == QLatin1String("basarili"))
                bitenler << QString::number(i);
            else if (i == bozuk)
                QCOMPARE(d, QStringLiteral("basarisiz"));
            else if (i == yarim)
                QCOMPARE(d, QStringLiteral("calisiyor"));
            else
                QCOMPARE(d, QStringLiteral("bekliyor"));
        }
        QCOMPARE(bitenler.size(), biten);

        QStringList devamArgumanlari{QStringLiteral("--devam"), sonucDosyasi()};
        if (bozuk >= 0) {
            insertDegistir(katalog.at(bozuk).first, asil);
            devamArgumanlari << QStringLiteral("--katalog-degisti-olsa-da");
        }
        const Sonuc devam = aktarJson(devamArgumanlari);
        QVERIFY2(devam.cikis == 0, qPrintable(devam.err + devam.out));
        const QJsonObject j = json(devam);
        QCOMPARE(j.value(QStringLiteral("sonuc")).toString(), QStringLiteral("Tamamlandi"));
        QStringList oncekiler;
        const QJsonArray sonGruplar = gruplar(j);
        for (int i = 0; i < sonGruplar.size(); ++i) {
            QCOMPARE(durum(sonGruplar.at(i)), QStringLiteral("basarili"));
            if (sonGruplar.at(i).toObject().value(QStringLiteral("onceki")).toBool())
                oncekiler << QString::number(i);
        }
        QCOMPARE(oncekiler, bitenler);
        // The set-up and completion statements ran in the resumed run too.
        QVERIFY(!j.value(QStringLiteral("update")).toArray().isEmpty());
        QCOMPARE(dosyaOku(sonucDosyasi()), j);
        QCOMPARE(hedefSayilari(), beklenen);
    }

    // A resumed run sends no completion statement again that committed, or whose commit the end
    // of the run it resumes may have let through (it names those); the others run again. The
    // record is the result file's, as a run killed there would have left it.
    void tamamlamaBirKezCalisir() {
        kur(Sqlite);
        const Sonuc ilk = aktarJson({QStringLiteral("--sonuc"), sonucDosyasi()});
        QVERIFY2(ilk.cikis == 0, qPrintable(ilk.err + ilk.out));
        QCOMPARE(hedefSay(QStringLiteral("AKTARIM_GECMISI")), qint64(1));
        QJsonObject belge = dosyaOku(sonucDosyasi());
        // Every completion statement has its record, committed.
        QJsonArray tamamlama = belge.value(QStringLiteral("tamamlama")).toArray();
        QVERIFY(tamamlama.size() >= 3);
        QList<qint64> idler;
        qint64 gecmis = 0;
        for (const QJsonValue &t : tamamlama) {
            QCOMPARE(t.toObject().value(QStringLiteral("durum")).toString(),
                     QStringLiteral("basarili"));
            idler.append(t.toObject().value(QStringLiteral("Id")).toInteger());
        }
        for (const QJsonValue &u : belge.value(QStringLiteral("update")).toArray())
            if (u.toObject().value(QStringLiteral("aciklama")).toString() ==
                QStringLiteral("Aktarım geçmişine kayıt"))
                gecmis = u.toObject().value(QStringLiteral("Id")).toInteger();
        QVERIFY(idler.contains(gecmis));

        // Killed during the history row's commit: the first statement committed, the history
        // row may have, the rest had not been sent.
        QJsonArray yeni;
        for (const qint64 id : std::as_const(idler)) {
            const QString durum = id == idler.first() ? QStringLiteral("basarili")
                                  : id == gecmis      ? QStringLiteral("isleniyor")
                                                      : QStringLiteral("gonderiliyor");
            yeni.append(QJsonObject{{QStringLiteral("Id"), id}, {QStringLiteral("durum"), durum}});
        }
        belge.insert(QStringLiteral("tamamlama"), yeni);
        belge.insert(QStringLiteral("sonuc"), QStringLiteral("Calisiyor"));
        QFile dosya(sonucDosyasi());
        QVERIFY(dosya.open(QIODevice::WriteOnly | QIODevice::Truncate));
        dosya.write(QJsonDocument(belge).toJson());
        dosya.close();

        const Sonuc devam = aktarJson({QStringLiteral("--devam"), sonucDosyasi()});
        QVERIFY2(devam.cikis == 0, qPrintable(devam.err + devam.out));
        QVERIFY2(
            devam.err.contains(QStringLiteral("tamamlama komutu %1 önceki çalışmada işlenirken "
                                              "yarıda kaldı")
                                   .arg(gecmis)),
            qPrintable(devam.err));
        QCOMPARE(hedefSay(QStringLiteral("AKTARIM_GECMISI")), qint64(1));
        // The statements that had not been sent ran; the two others did not.
        QList<qint64> calisan;
        for (const QJsonValue &u : json(devam).value(QStringLiteral("update")).toArray())
            calisan.append(u.toObject().value(QStringLiteral("Id")).toInteger());
        for (const qint64 id : std::as_const(idler))
            QCOMPARE(calisan.contains(id), id != idler.first() && id != gecmis);
        // The resumed run's own record keeps them, for a run that resumes it in turn.
        QJsonObject kayitlar;
        for (const QJsonValue &t : json(devam).value(QStringLiteral("tamamlama")).toArray())
            kayitlar.insert(QString::number(t.toObject().value(QStringLiteral("Id")).toInteger()),
                            t.toObject().value(QStringLiteral("durum")));
        QCOMPARE(kayitlar.value(QString::number(gecmis)).toString(), QStringLiteral("onceki"));
        QCOMPARE(kayitlar.value(QString::number(idler.first())).toString(),
                 QStringLiteral("onceki"));
    }

    // One run per target: while a run holds the target (here waiting on a lock the test holds),
    // a second one is refused at once, exits 2 naming why and changes nothing; the holder killed
    // outright leaves no lock behind, and the next run reaches a whole run's rows.
    // Every target table as rows and a hash of its rows in a fixed order (PostgreSQL): two
    // runs that wrote the same rows, generated ids included, give the same picture. The run
    // history's table holds the moment of its run and is counted only.
    QMap<QString, QString> hedefOzeti() const {
        QMap<QString, QString> ozet;
        for (const QString &tablo : hedefTablolari()) {
            const QString ad = m_pg->hedefKatalog() + QLatin1Char('.') + tablo;
            ozet.insert(
                tablo,
                tablo == QLatin1String("AKTARIM_GECMISI")
                    ? m_pg->hedefteDeger(QStringLiteral("SELECT count(*) FROM ") + ad).toString()
                    : m_pg->hedefteDeger(QStringLiteral("SELECT count(*) || ':' || "
                                                        "coalesce(md5(string_agg(t::text, '|' "
                                                        "ORDER BY t::text)), '') FROM %1 t")
                                             .arg(ad))
                          .toString());
        }
        return ozet;
    }

    // hedefOzeti() after one whole run, one group at a time, on a fresh demo (once per test run).
    QMap<QString, QString> tekTekOzeti() {
        static QMap<QString, QString> ozet;
        if (ozet.isEmpty()) {
            kur(Postgresql);
            const Sonuc s = aktarJson();
            if (s.cikis != 0)
                qFatal("reference run failed: %s", qPrintable(s.err + s.out));
            ozet = hedefOzeti();
            m_pg.reset();
        }
        return ozet;
    }

    // The demo moved with N groups at once, each time into a freshly built demo: every target
    // table holds the same rows as with one at a time; the run record and the result document
    // say N; two groups that write one table (declared in order) never overlap.
    void paralelAyniSonuc_data() {
        QTest::addColumn<int>("paralel");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("4") << 4;
    }
    void paralelAyniSonuc() {
        QFETCH(int, paralel);
        if (pgYoksaAtla(Postgresql))
            QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
        const QMap<QString, QString> tekTek = tekTekOzeti();
        kur(Postgresql);
        const Sonuc s = aktarJson({QStringLiteral("--paralel"), QString::number(paralel),
                                   QStringLiteral("--sonuc"), sonucDosyasi()});
        QVERIFY2(s.cikis == 0, qPrintable(s.err + s.out));
        QCOMPARE(hedefOzeti(), tekTek);
        const QJsonObject belge = dosyaOku(sonucDosyasi());
        QCOMPARE(belge.value(QStringLiteral("paralel")).toInt(), paralel);
        QCOMPARE(m_merkez->select(QStringLiteral("SELECT PARALEL FROM AKTARIM_CALISMALARI "
                                                 "WHERE KIP = 'AKTARIM' ORDER BY ID DESC LIMIT 1")),
                 QStringList{QString::number(paralel)});
        // Each group's own time: writers of one table one after the other, and with more than
        // one at once some groups overlapped.
        QMap<QString, QList<QPair<QDateTime, QDateTime>>> yazanlar;
        QList<QPair<QDateTime, QDateTime>> hepsi;
        const QMap<qint64, QString> tablolar = [&] {
            QMap<qint64, QString> t;
            static const QRegularExpression hedef(
                QStringLiteral("INSERT\\s+INTO\\s+%nrvl\\.(\\w+)"),
                QRegularExpression::CaseInsensitiveOption);
            for (const auto &[id, ad] : katalogGruplari())
                t.insert(id, hedef.match(insertOku(id)).captured(1).toUpper());
            return t;
        }();
        for (const QJsonValue &g : gruplar(belge)) {
            const QJsonObject o = g.toObject();
            const QPair<QDateTime, QDateTime> zaman{
                QDateTime::fromString(o.value(QStringLiteral("baslama")).toString(), Qt::ISODate),
                QDateTime::fromString(o.value(QStringLiteral("bitis")).toString(), Qt::ISODate)};
            QVERIFY(zaman.first.isValid() && zaman.second.isValid());
            hepsi.append(zaman);
            yazanlar[tablolar.value(o.value(QStringLiteral("Id")).toInteger())].append(zaman);
        }
        bool ortakYazanVar = false;
        for (auto it = yazanlar.cbegin(); it != yazanlar.cend(); ++it) {
            for (qsizetype i = 1; i < it.value().size(); ++i) {
                ortakYazanVar = true;
                QVERIFY2(it.value().at(i).first >= it.value().at(i - 1).second,
                         qPrintable(it.key()));
            }
        }
        QVERIFY(ortakYazanVar);
        bool ustUste = false;
        for (qsizetype i = 0; i < hepsi.size(); ++i)
            for (qsizetype j = i + 1; j < hepsi.size(); ++j)
                ustUste = ustUste || (hepsi.at(j).first < hepsi.at(i).second &&
                                      hepsi.at(i).first < hepsi.at(j).second);
        QCOMPARE(ustUste, paralel > 1);
    }

    // The folder server has one writer per file: asked for four at once, it runs one at a time
    // and the update log says so at the run's start.
    void klasorSunucusuTekTek() {
        kur(Sqlite);
        const Sonuc s = aktarJson({QStringLiteral("--paralel"), QStringLiteral("4")});
        QVERIFY2(s.cikis == 0, qPrintable(s.err + s.out));
        const QJsonObject j = json(s);
        QCOMPARE(j.value(QStringLiteral("paralel")).toInt(), 1);
        QStringList aciklamalar;
        for (const QJsonValue &u : j.value(QStringLiteral("update")).toArray())
            aciklamalar << u.toObject().value(QStringLiteral("aciklama")).toString();
        QVERIFY2(
            aciklamalar.contains(QStringLiteral("Paralel=4 ayarlı; bu sunucuda gruplar tek tek "
                                                "aktarılır (bir dosyaya bir anda tek yazan).")),
            qPrintable(aciklamalar.join(u'\n')));
    }

    // Four at once with a group that fails: the groups that read from it are not run and say
    // which group they wait for, every other table is as one at a time leaves it, and the
    // resumed run (four at once too) reaches a whole run's rows.
    void paralelBasarisizGrupSurdurulur() {
        if (pgYoksaAtla(Postgresql))
            QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
        const QMap<QString, QString> tam = tekTekOzeti();
        // Reçeteler (8): Reçete İlaçları (9) reads from it. (Each set-up imports the catalogue
        // anew, with ids of its own.)
        qint64 receteler = 0;
        QString asil;
        const auto bozukCalistir = [&](int paralel) {
            kur(Postgresql);
            receteler = katalogGruplari().at(7).first;
            asil = insertOku(receteler);
            insertDegistir(receteler, QStringLiteral("INSERT INTO %nrvl.YOK_BOYLE_TABLO (A) %s"));
            const Sonuc s = aktarJson({QStringLiteral("--paralel"), QString::number(paralel),
                                       QStringLiteral("--sonuc"), sonucDosyasi()});
            return s;
        };
        const Sonuc tekte = bozukCalistir(1);
        QCOMPARE(tekte.cikis, 1);
        const QMap<QString, QString> tekteOzet = hedefOzeti();
        m_pg.reset();
        const Sonuc dortte = bozukCalistir(4);
        QCOMPARE(dortte.cikis, 1);
        QCOMPARE(hedefOzeti(), tekteOzet);
        const QJsonArray gs = gruplar(json(dortte));
        QCOMPARE(durum(gs.at(7)), QStringLiteral("basarisiz"));
        QCOMPARE(durum(gs.at(8)), QStringLiteral("bagimlilikBekliyor"));
        QCOMPARE(gs.at(8)
                     .toObject()
                     .value(QStringLiteral("bekledigi"))
                     .toObject()
                     .value(QStringLiteral("sira")),
                 QJsonValue(8));
        for (int i : {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13})
            QCOMPARE(durum(gs.at(i)), QStringLiteral("basarili"));

        insertDegistir(receteler, asil);
        const Sonuc devam =
            aktarJson({QStringLiteral("--paralel"), QStringLiteral("4"), QStringLiteral("--devam"),
                       sonucDosyasi(), QStringLiteral("--katalog-degisti-olsa-da")});
        QVERIFY2(devam.cikis == 0, qPrintable(devam.err + devam.out));
        // Every table has a whole run's rows. (Not row for row: the first run's completion
        // statements analysed the tables, and the prescriptions, moved after that, were read in
        // another plan's order and took their ids in it; both runs wrote the history's row.)
        Sayilar beklenen;
        for (auto it = tam.cbegin(); it != tam.cend(); ++it)
            beklenen.insert(it.key(), it.value().section(u':', 0, 0).toLongLong());
        beklenen[QStringLiteral("AKTARIM_GECMISI")] = 2;
        QCOMPARE(hedefSayilari(), beklenen);
    }

    // Four at once, a group's record refused by the central database: the run stops as a lost
    // service does once the groups under way have ended, and its resumption reaches a whole
    // run's rows.
    void paralelKayitYazilamazsaKesilir() {
        if (pgYoksaAtla(Postgresql))
            QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
        const QMap<QString, QString> tam = tekTekOzeti();
        kur(Postgresql);
        sqliteCalistir(m_merkez->databasePath(),
                       {QStringLiteral("CREATE TRIGGER GRUP_RED BEFORE INSERT ON "
                                       "AKTARIM_CALISMA_GRUPLARI WHEN NEW.SATIR = 4 BEGIN SELECT "
                                       "RAISE(ABORT, 'grup kaydı reddedildi'); END")});
        const Sonuc kesilen = aktarJson({QStringLiteral("--paralel"), QStringLiteral("4"),
                                         QStringLiteral("--sonuc"), sonucDosyasi()});
        QCOMPARE(kesilen.cikis, 1);
        QVERIFY2(kesilen.err.contains(QStringLiteral("grup kaydı reddedildi")),
                 qPrintable(kesilen.err));
        QCOMPARE(json(kesilen).value(QStringLiteral("sonuc")).toString(),
                 QStringLiteral("Kesildi"));
        sqliteCalistir(m_merkez->databasePath(), {QStringLiteral("DROP TRIGGER GRUP_RED")});
        const Sonuc devam = aktarJson({QStringLiteral("--paralel"), QStringLiteral("4"),
                                       QStringLiteral("--devam"), sonucDosyasi()});
        QVERIFY2(devam.cikis == 0, qPrintable(devam.err + devam.out));
        Sayilar beklenen;
        for (auto it = tam.cbegin(); it != tam.cend(); ++it)
            beklenen.insert(it.key(), it.value().section(u':', 0, 0).toLongLong());
        QCOMPARE(hedefSayilari(), beklenen);
    }

    // Four at once, cancelled while one group's insert waits on a lock the test holds: the run
    // ends cancelled, every group whole, and the resumed run reaches a whole run's rows.
    void paralelIptalSurdurulur() {
#ifndef Q_OS_UNIX
        QSKIP("signals are sent the POSIX way");
#else
        if (pgYoksaAtla(Postgresql))
            QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
        const QMap<QString, QString> tam = tekTekOzeti();
        kur(Postgresql);
        bool bitti = false;
        const Sonuc s = gruptaDurdur({QStringLiteral("--paralel"), QStringLiteral("4"),
                                      QStringLiteral("--sonuc"), sonucDosyasi()},
                                     SIGINT, &bitti);
        QVERIFY2(bitti, "the run did not end after the stop request");
        QVERIFY2(s.cikis == 130, qPrintable(QString::number(s.cikis) + s.err + s.out));
        // Nothing of the interrupted group stayed.
        QCOMPARE(hedefSay(QStringLiteral("MUAYENE")), 0);
        const Sonuc devam = aktarJson({QStringLiteral("--paralel"), QStringLiteral("4"),
                                       QStringLiteral("--devam"), sonucDosyasi()});
        QVERIFY2(devam.cikis == 0, qPrintable(devam.err + devam.out));
        QCOMPARE(hedefOzeti(), tam);
#endif
    }

    void ikinciCalismaReddedilir_data() {
        QTest::addColumn<QString>("lehce");
        QTest::addColumn<QString>("an");
        QTest::newRow("sqlite, first run in its set-up") << Sqlite << "kurulum";
        QTest::newRow("postgresql, first run in a group") << Postgresql << "grup";
    }
    void ikinciCalismaReddedilir() {
        QFETCH(QString, lehce);
        QFETCH(QString, an);
        if (pgYoksaAtla(lehce))
            QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
        kur(lehce);
        const Sayilar beklenen = referans(lehce);
        const QString desen = kilitAl(an);
        auto p = baslat(aktarArgumanlari(veli(
                            {QStringLiteral("--json"), QStringLiteral("--sonuc"), sonucDosyasi()})),
                        Sifre + QLatin1Char('\n'));
        const bool tutuldu = kilitteBekle(*p, desen);
        // The tables the demo's schema has (the run history's comes with the set-up).
        const auto tablolar = [&] {
            Sayilar sayilar;
            for (const QString &tablo : hedefTablolari())
                if (tablo != QLatin1String("AKTARIM_GECMISI"))
                    sayilar.insert(tablo, hedefSay(tablo));
            return sayilar;
        };
        const Sayilar once = tablolar();
        const Sonuc ikinci = aktarJson();
        p->kill();
        const Sonuc oldurulen = bitir(*p);
        if (m_pg)
            yetimleriBitir(desen);
        kilitBirak();
        QVERIFY2(tutuldu, qPrintable(oldurulen.err + oldurulen.out));
        QCOMPARE(ikinci.cikis, 2);
        // A run in its groups is in the record: the refusal names who runs it, from where and
        // since when; a connect's set-up statements are no run, and their holder is unknown.
        const auto yarim = [&] {
            return m_merkez->select(QStringLiteral(
                "SELECT ID, KULLANICI, BILGISAYAR_ADI FROM AKTARIM_CALISMALARI WHERE BITIS = ''"));
        };
        const QStringList kayit = yarim();
        const QStringList ilk = kayit.value(0).split(u'|');
        if (an == QLatin1String("grup")) {
            QCOMPARE(kayit.size(), 1);
            const QString sahip =
                QStringLiteral("%1 (bilgisayar: %2, başlama: ").arg(ilk.value(1), ilk.value(2));
            QVERIFY2(ikinci.err.contains(QStringLiteral("veritabanı şu anda ") + sahip),
                     qPrintable(ikinci.err));
            QVERIFY2(ikinci.err.contains(
                         QStringLiteral(", çalışma %1) tarafından kullanılıyor").arg(ilk.value(0))),
                     qPrintable(ikinci.err));
        } else {
            QVERIFY2(ikinci.err.contains(QStringLiteral("veritabanı şu anda başka bir işlem "
                                                        "tarafından kullanılıyor")),
                     qPrintable(ikinci.err));
        }
        QCOMPARE(tablolar(), once);

        const Sonuc sonraki = aktarJson();
        QVERIFY2(sonraki.cikis == 0, qPrintable(sonraki.err + sonraki.out));
        QCOMPARE(hedefSayilari(), beklenen);
        // The killed run is no longer shown going on: the next run that took the target ended it.
        QCOMPARE(yarim(), QStringList());
        if (an == QLatin1String("grup"))
            QCOMPARE(m_merkez->select(QStringLiteral("SELECT SONUC FROM AKTARIM_CALISMALARI "
                                                     "WHERE ID = %1")
                                          .arg(ilk.value(0))),
                     QStringList{QStringLiteral("YaridaKaldi")});
    }

    // Ctrl+C and SIGTERM during a statement: the statement is cancelled, the run ends, the log
    // is printed and the status says which request ended it.
    void durdurmaIstegi_data() {
        QTest::addColumn<int>("sinyal");
        QTest::addColumn<int>("cikis");
        QTest::newRow("SIGINT") << int(SIGINT) << 130;
        QTest::newRow("SIGTERM") << int(SIGTERM) << 143;
    }

    void durdurmaIstegi() {
#ifndef Q_OS_UNIX
        QSKIP("signals are sent the POSIX way");
#else
        QFETCH(int, sinyal);
        QFETCH(int, cikis);
        if (pgYoksaAtla(Postgresql))
            QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
        kur(Postgresql);
        bool bitti = false;
        const Sonuc s = gruptaDurdur({QStringLiteral("--sonuc"), sonucDosyasi()}, sinyal, &bitti);
        QVERIFY2(bitti, "the run did not end after the stop request");
        QVERIFY2(s.cikis == cikis, qPrintable(QString::number(s.cikis) + s.err + s.out));
        QVERIFY2(s.err.contains(QStringLiteral("durdurma isteği alındı")), qPrintable(s.err));
        // The log of what was done is printed, and the groups before the held one finished.
        QVERIFY2(s.out.startsWith(QStringLiteral("Aktarım\n")), qPrintable(s.out));
        QVERIFY2(s.out.contains(QStringLiteral("\nSonuç: İptal edildi")), qPrintable(s.out));
        const QJsonArray gs = gruplar(dosyaOku(sonucDosyasi()));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(durum(gs.at(i)), QStringLiteral("basarili"));
        QVERIFY(durum(gs.at(4)) != QLatin1String("basarili"));
        QCOMPARE(hedefSay(QStringLiteral("MUAYENE")), 0);
#endif
    }

    void grupSecimi() {
        kur(Sqlite);
        const auto katalog = katalogGruplari();
        // Given out of order: run in catalogue order. The personnel (1) and the families (3).
        const Sonuc s =
            aktarJson({QStringLiteral("--grup"),
                       QStringLiteral("%1,%2").arg(katalog.at(2).first).arg(katalog.at(0).first)});
        QVERIFY2(s.cikis == 0, qPrintable(s.err + s.out));
        const QJsonObject j = json(s);
        QStringList idler;
        for (const QJsonValue &g : gruplar(j))
            idler << QString::number(g.toObject().value(QStringLiteral("Id")).toInteger());
        QCOMPARE(idler, (QStringList{QString::number(katalog.at(0).first),
                                     QString::number(katalog.at(2).first)}));
        QVERIFY(hedefSay(QStringLiteral("S_AILE")) > 0);
        QCOMPARE(hedefSay(QStringLiteral("HASTA")), 0);
        // Set-up and completion statements ran once each.
        const qint64 komutlar =
            m_merkez
                ->select(QStringLiteral("SELECT COUNT(*) FROM AKTARIM_FIRMA_SQL WHERE FIRMA_ID = "
                                        "%1 AND TIP IN (0, 2) AND coalesce(GRUP_ID, 0) = 0")
                             .arg(CentralAdmin::demoFirmId))
                .value(0)
                .toLongLong();
        QCOMPARE(j.value(QStringLiteral("update")).toArray().size(), komutlar);
    }

    // The firm comes from --firma, else from the settings, else the firm list's first; an
    // empty stored firm (olustur and servis-ayarla write none) is no error, and a stored text
    // that is no firm number is named in Turkish, only when no --firma is given.
    void firmaSecimi_data() {
        QTest::addColumn<QString>("kayitli");
        QTest::addColumn<QStringList>("ek");
        QTest::addColumn<int>("cikis");
        QTest::addColumn<QString>("beklenen"); // the firm run, or the message
        const QStringList firma1{QStringLiteral("--firma"), QStringLiteral("1")};
        QTest::newRow("kayıtlı yok, --firma") << QString() << firma1 << 0 << "1";
        QTest::newRow("kayıtlı yok, ilk firma") << QString() << QStringList{} << 0 << "1";
        QTest::newRow("kayıtlı okunamıyor, --firma") << "abc" << firma1 << 0 << "1";
        QTest::newRow("kayıtlı okunamıyor")
            << "abc" << QStringList{} << 2
            << "Ayarlar dosyasındaki firma numarası ([AktarilanFirma] AktFirma) okunamadı: 'abc'.";
    }

    void firmaSecimi() {
        QFETCH(QString, kayitli);
        QFETCH(QStringList, ek);
        QFETCH(int, cikis);
        QFETCH(QString, beklenen);
        kur(Sqlite);
        IniFile(ayarlar()).writeString(AyarAnahtari::AktarilanFirma, AyarAnahtari::AktFirma,
                                       kayitli);
        const Sonuc s = aktarJson(ek + QStringList{QStringLiteral("--kuru")});
        QVERIFY2(s.cikis == cikis, qPrintable(s.err + s.out));
        QVERIFY2(!s.err.contains(QStringLiteral("valid integer")), qPrintable(s.err));
        if (cikis == 0)
            QCOMPARE(QString::number(json(s).value(QStringLiteral("firma")).toInteger()), beklenen);
        else
            QVERIFY2(s.err.contains(beklenen), qPrintable(s.err));
    }

    // A dry run prints the statements a run would send, in order, and sends none that writes.
    void kuruCalisma_data() {
        QTest::addColumn<bool>("jsonCikti");
        QTest::newRow("metin") << false;
        QTest::newRow("json") << true;
    }

    void kuruCalisma() {
        QFETCH(bool, jsonCikti);
        kur(Sqlite);
        const auto katalog = katalogGruplari();
        QStringList secenekler{QStringLiteral("--kuru")};
        if (jsonCikti)
            secenekler << QStringLiteral("--json");
        const Sonuc s = calistir(veli(secenekler), Sifre + QLatin1Char('\n'));
        QVERIFY2(s.cikis == 0, qPrintable(s.err + s.out));
        for (const QString &tablo : hedefTablolari().mid(1, 11))
            QCOMPARE(hedefSay(tablo), 0);

        // Where each statement goes and whose group it is ("kaynak:12"), in order.
        QStringList sira;
        if (jsonCikti) {
            const QJsonObject j = json(s);
            QCOMPARE(j.value(QStringLiteral("sonuc")).toString(), QStringLiteral("Kuru"));
            for (const QJsonValue &k : j.value(QStringLiteral("komutlar")).toArray()) {
                const QJsonObject o = k.toObject();
                QVERIFY(!o.value(QStringLiteral("metin")).toString().trimmed().isEmpty());
                sira << o.value(QStringLiteral("nereye")).toString() +
                            (o.contains(QStringLiteral("grup"))
                                 ? QLatin1Char(':') +
                                       o.value(QStringLiteral("grup")).toVariant().toString()
                                 : QString());
            }
        } else {
            // "-- kaynak: 12 Hasta Bilgileri", then the statement.
            for (const QString &satir : s.out.split(QLatin1Char('\n')))
                if (satir.startsWith(QStringLiteral("-- ")))
                    sira << satir.mid(3).section(QLatin1Char(' '), 0, 1).remove(QLatin1Char(' '));
            QVERIFY2(s.out.contains(QStringLiteral("\nSonuç: Kuru çalışma: ")), qPrintable(s.out));
        }
        const QString hepsi = sira.join(QLatin1Char(' '));
        // The groups' statements come in catalogue order, each group with its insert on the
        // source; set-up statements on the target come before them, completion ones after.
        QStringList gruplar;
        QStringList kaynaktakiler;
        int ilkGrup = -1, sonGrup = -1;
        for (int i = 0; i < sira.size(); ++i) {
            const QString grup = sira.at(i).section(QLatin1Char(':'), 1);
            if (grup.isEmpty())
                continue;
            if (ilkGrup < 0)
                ilkGrup = i;
            sonGrup = i;
            if (gruplar.isEmpty() || gruplar.last() != grup)
                gruplar << grup;
            if (sira.at(i).startsWith(QStringLiteral("kaynak:")) && !kaynaktakiler.contains(grup))
                kaynaktakiler << grup;
        }
        QStringList katalogSirasi;
        for (const auto &g : katalog)
            katalogSirasi << QString::number(g.first);
        QCOMPARE(gruplar, katalogSirasi);
        QCOMPARE(kaynaktakiler, katalogSirasi);
        QVERIFY2(sira.mid(0, ilkGrup).contains(QStringLiteral("hedef")), qPrintable(hepsi));
        QVERIFY2(sira.mid(sonGrup + 1).contains(QStringLiteral("hedef")), qPrintable(hepsi));
    }

    void yardim_data() {
        QTest::addColumn<QStringList>("argumanlar");
        QTest::addColumn<QString>("icerir");
        QTest::newRow("aktar --help")
            << QStringList{QStringLiteral("aktar"), QStringLiteral("--help")} << "--devam DOSYA";
        QTest::newRow("aktar -h seçeneklerin arasında")
            << QStringList{QStringLiteral("aktar"), QStringLiteral("--kullanici"),
                           QStringLiteral("veli"), QStringLiteral("-h")}
            << "Çıkış durumları:";
        QTest::newRow("program --help ekransız")
            << QStringList{QStringLiteral("--help")} << "aktarim [--ayarlar DOSYA] aktar";
        QTest::newRow("program -? ekransız") << QStringList{QStringLiteral("-?")} << "--version";
        QTest::newRow("program --version ekransız")
            << QStringList{QStringLiteral("--version")} << "aktarim " AKTARIM_VERSION;
        QTest::newRow("program yardımı çıkış durumları")
            << QStringList{QStringLiteral("--help")} << "Çıkış durumları:\n  0  pencere kapatıldı";
        QTest::newRow("program yardımı ortam")
            << QStringList{QStringLiteral("--help")} << "  AKTARIM_ODBC_DRIVER ";
        QTest::newRow("aktar yardımı ortam")
            << QStringList{QStringLiteral("aktar"), QStringLiteral("--help")}
            << "Ortam değişkenleri:\n  AKTARIM_ODBC_DRIVER ";
    }

    void yardim() {
        QFETCH(QStringList, argumanlar);
        QFETCH(QString, icerir);
        m_eklentiDokumu = true;
        auto p = baslat(argumanlar, QString());
        const Sonuc s = bitir(*p);
        QCOMPARE(s.cikis, 0);
        QVERIFY2(s.out.contains(icerir), qPrintable(s.out));
        // Nothing was looked for that draws: no platform plugin, no application object of one.
        QVERIFY2(!s.err.contains(QStringLiteral("/platforms")), qPrintable(s.err));
        QVERIFY2(!s.err.contains(QStringLiteral("ekran bulunamadı")), qPrintable(s.err));
    }

    // The window without a usable display: refused with exit status 2, before Qt would abort on
    // it, pointing at the command that needs none.
    void ekransizPencere_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("neden");
        QTest::newRow("DISPLAY yok") << QString() << "DISPLAY tanımlı değil";
        QTest::newRow("ulaşılamayan ekran") << ":987"
                                            << "DISPLAY=:987 ekranına bağlanılamadı";
    }

    void ekransizPencere() {
        QFETCH(QString, display);
        QFETCH(QString, neden);
        QProcess p;
        QProcessEnvironment env = ortam();
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(AKTARIM_PATH), {QStringLiteral("--ayarlar"), ayarlar()});
        const Sonuc s = bitir(p);
        QCOMPARE(s.cikis, 2);
        QVERIFY2(s.err.contains(neden), qPrintable(s.err));
        QVERIFY2(s.err.contains(QStringLiteral(" aktar --kullanici AD")), qPrintable(s.err));
        QVERIFY(s.out.isEmpty());
    }

    // A result file that cannot be resumed, or not with these settings and options.
    void devamReddedilir_data() {
        QTest::addColumn<QByteArray>("belge");
        QTest::addColumn<QStringList>("ek");
        QTest::addColumn<QString>("neden");
        const QByteArray firma = QByteArray::number(CentralAdmin::demoFirmId);
        const QByteArray kesildi =
            R"({"bicim":1,"firma":)" + firma + R"(,"sonuc":"Kesildi","kaynakKatalog":"ESKI_AHBS",)";
        QTest::newRow("başka hedefin sonucu")
            << kesildi + R"("hedefKatalog":"BASKA_HEDEF","aktarim":[]})" << QStringList{}
            << "Sürdürülen çalışma ESKI_AHBS veritabanından BASKA_HEDEF veritabanına "
               "aktarıyordu; ayarlar dosyası ESKI_AHBS ve NORVALE_AHBS diyor";
        QTest::newRow("başka firmanın sonucu")
            << kesildi + R"("hedefKatalog":"NORVALE_AHBS","aktarim":[]})"
            << QStringList{QStringLiteral("--firma=77")}
            << "--firma sürdürülen çalışmanınkiyle aynı değil";
        QTest::newRow("temizlik olmayan çalışmayı temizlik olarak")
            << kesildi + R"("hedefKatalog":"NORVALE_AHBS","aktarim":[]})"
            << QStringList{QStringLiteral("--temizle")}
            << "--temizle sürdürülen çalışmanınkiyle aynı değil";
        QTest::newRow("katalogda olmayan grup")
            << kesildi + R"("hedefKatalog":"NORVALE_AHBS","aktarim":[)"
                         R"({"Id":999999,"grup":"Yok","durum":"bekliyor"}]})"
            << QStringList{} << "Grup bulunamadı: 999999";
        QTest::newRow("JSON değil") << QByteArray("{\"bicim\":1,") << QStringList{} << "JSON değil";
    }

    void devamReddedilir() {
        QFETCH(QByteArray, belge);
        QFETCH(QStringList, ek);
        QFETCH(QString, neden);
        kur(Sqlite);
        QFile f(sonucDosyasi());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(belge);
        f.close();
        const Sonuc s = aktarJson(ek + QStringList{QStringLiteral("--devam"), sonucDosyasi()});
        QCOMPARE(s.cikis, 2);
        QVERIFY2(s.err.contains(neden), qPrintable(s.err));
        QVERIFY2(s.out.isEmpty(), qPrintable(s.out));
        QCOMPARE(hedefSay(QStringLiteral("S_PERSONEL")), 1);
        // The file is left as it was.
        QFile okunan(sonucDosyasi());
        QVERIFY(okunan.open(QIODevice::ReadOnly));
        QCOMPARE(okunan.readAll(), belge);
    }

    void reddedilir_data() {
        QTest::addColumn<QStringList>("secenekler");
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("surum");
        QTest::addColumn<QString>("sunucu");
        // A firm added to the central list without any group, 0 for none.
        QTest::addColumn<int>("grupsuzFirma");
        QTest::addColumn<QString>("neden");
        const QStringList ayse{QStringLiteral("--kullanici"), QStringLiteral("ayse")};
        const QString dogru = Sifre + QLatin1Char('\n');
        QTest::newRow("yanlış şifre") << veli() << "veli\n"
                                      << ""
                                      << "" << 0 << "Kullanıcı Adı yada Şifre Hatalı!";
        QTest::newRow("bilinmeyen kullanıcı")
            << QStringList{QStringLiteral("--kullanici"), QStringLiteral("kimse")} << dogru << ""
            << "" << 0 << "Kullanıcı Adı yada Şifre Hatalı!";
        QTest::newRow("boş şifre") << veli() << ""
                                   << ""
                                   << "" << 0 << "Boş parola desteklenmiyor.";
        QTest::newRow("aktarım yetkisi yok") << ayse << AyseSifre + "\n"
                                             << ""
                                             << "" << 0 << "ActAktarimTumu";
        QTest::newRow("temizlik yetkisi yok")
            << ayse + QStringList{QStringLiteral("--temizle")} << AyseSifre + "\n"
            << ""
            << "" << 0 << "ActTruncateTumu";
        QTest::newRow("sürüm farklı") << veli() << dogru << "9.9.9.9"
                                      << "" << 0 << "Version güncellemesi yapınız.";
        QTest::newRow("sürüm öneki")
            << veli() << dogru << QString(AKTARIM_VERSION).section('.', 0, 2) << "" << 0
            << "Version güncellemesi yapınız.";
        QTest::newRow("şifre seçenek olarak")
            << veli({QStringLiteral("--sifre"), Sifre}) << dogru << ""
            << "" << 0 << "komut satırında verilemez";
        QTest::newRow("şifre seçenek eşittirle")
            << veli({QStringLiteral("--sifre=") + Sifre}) << dogru << ""
            << "" << 0 << "komut satırında verilemez";
        QTest::newRow("şifre dosyası yok")
            << veli({QStringLiteral("--sifre-dosyasi"), QStringLiteral("yok/sifre.txt")}) << dogru
            << ""
            << "" << 0 << "Şifre dosyası okunamadı";
        QTest::newRow("kullanıcı yok") << QStringList{} << dogru << ""
                                       << "" << 0 << "--kullanici";
        QTest::newRow("fazla bağımsız değişken") << veli({QStringLiteral("fazla")}) << dogru << ""
                                                 << "" << 0 << "fazla";
        QTest::newRow("bilinmeyen seçenek")
            << veli({QStringLiteral("--hizli")}) << dogru << ""
            << "" << 0 << "Bilinmeyen seçenek: --hizli\nYardım için: aktarim aktar --help";
        QTest::newRow("değersiz seçenek")
            << veli({QStringLiteral("--firma")}) << dogru << ""
            << "" << 0 << "--firma seçeneğinin değeri (NO) verilmedi.";
        QTest::newRow("birleştirme tarihsiz")
            << veli({QStringLiteral("--db-birlestir")}) << dogru << ""
            << "" << 0 << "--baslangic";
        QTest::newRow("geçersiz tarih")
            << veli({QStringLiteral("--db-birlestir"), QStringLiteral("--baslangic"),
                     QStringLiteral("2024-13-01"), QStringLiteral("--bitis"),
                     QStringLiteral("2024-12-31")})
            << dogru << ""
            << "" << 0 << "2024-13-01";
        QTest::newRow("geçersiz firma")
            << veli({QStringLiteral("--firma"), QStringLiteral("x")}) << dogru << ""
            << "" << 0 << "Geçersiz firma";
        QTest::newRow("bilinmeyen firma")
            << veli({QStringLiteral("--firma"), QStringLiteral("999")}) << dogru << ""
            << "" << 0 << "Firma bulunamadı: 999";
        QTest::newRow("grupsuz firma")
            << veli({QStringLiteral("--firma"), QStringLiteral("77")}) << dogru << ""
            << "" << 77 << "Firmanın aktarım grubu yok: 77 - Grupsuz Firma";
        QTest::newRow("bilinmeyen grup")
            << veli({QStringLiteral("--grup"), QStringLiteral("999998,999999")}) << dogru << ""
            << "" << 0 << "Grup bulunamadı: 999998, 999999";
        QTest::newRow("sonuç dosyası yazılamaz")
            << veli({QStringLiteral("--sonuc"), QStringLiteral("yok/klasör/sonuc.json")}) << dogru
            << ""
            << "" << 0 << "Sonuç dosyası yazılamadı: yok/klasör/sonuc.json";
        QTest::newRow("sürdürülecek dosya yok")
            << veli({QStringLiteral("--devam"), QStringLiteral("yok.json")}) << dogru << ""
            << "" << 0 << "Sonuç dosyası okunamadı: yok.json";
        QTest::newRow("hedefe bağlanılamaz")
            << veli() << dogru << ""
            << "postgresql://127.0.0.1:1/yok" << 0 << "Bağlantı Kurulurken Hata ! ";
    }

    void reddedilir() {
        QFETCH(QStringList, secenekler);
        QFETCH(QString, girdi);
        QFETCH(QString, surum);
        QFETCH(QString, sunucu);
        QFETCH(int, grupsuzFirma);
        QFETCH(QString, neden);
        kur(Sqlite);
        if (!surum.isEmpty())
            m_merkez->admin().setCurrentVersion(surum, QStringLiteral("test"));
        if (!sunucu.isEmpty())
            ayarlariYaz(sunucu);
        if (grupsuzFirma > 0) {
            FirmInfo firma;
            firma.id = grupsuzFirma;
            firma.firmaAdi = QStringLiteral("Grupsuz Firma");
            m_merkez->admin().addFirm(firma);
        }

        const Sonuc s = calistir(secenekler, girdi);
        QCOMPARE(s.cikis, 2);
        QVERIFY2(s.err.contains(neden), qPrintable(s.err));
        // Nothing ran: no log was printed and the target is untouched, set-up statements
        // included.
        QVERIFY2(s.out.isEmpty(), qPrintable(s.out));
        QCOMPARE(hedefSay(QStringLiteral("HASTA")), 0);
        if (sunucu.isEmpty())
            QVERIFY(sqliteCalistir(veriKlasoru() + QStringLiteral("/NORVALE_AHBS.db"),
                                   {QStringLiteral("SELECT name FROM sqlite_master WHERE name = "
                                                   "'AKTARIM_GECMISI'")})
                        .isEmpty());
        // The password never appears in what the program prints.
        QVERIFY(!s.err.contains(Sifre));
    }
};

QTEST_GUILESS_MAIN(TestHeadless)
#include "tst_headless.moc"
