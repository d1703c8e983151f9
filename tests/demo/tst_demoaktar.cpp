// The demo practice as an installation makes and moves it: "aktarim-yonet demo --veri" builds the
// practice on the SQLite folder server or on a PostgreSQL database and points the settings file at
// it, and the console command "aktar" (the engine, run as a separate process) moves it. A second
// transfer moves nothing, a target that lost some groups' rows gets exactly those groups again,
// and the command refuses what it cannot use before it writes anything.
#include "DemoUretici.h"
#include "OdbcGunlugu.h"
#include "TestDirs.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <map>
#include <memory>
#include <stdexcept>

namespace {
const QString DemoSifresi = QStringLiteral("Demo'nun Şifresi 1");
// A blank, an apostrophe and a letter beyond ASCII: the password reaches the server intact.
const QString NorvaleSifresi = QStringLiteral("N0rv'ale şifre");
constexpr double Olcek = 0.05;

struct Sonuc {
    int cikis = -1;
    QString out;
    QString err;
};

QString pgAdresi() { return qEnvironmentVariable("AKTARIM_TEST_PG"); }

bool pgVar() { return !pgAdresi().isEmpty() && QUrl(pgAdresi()).isValid(); }

QString pgKullanicisi() {
    const QString kullanici = qEnvironmentVariable("AKTARIM_TEST_PG_USER");
    if (!kullanici.isEmpty())
        return kullanici;
    const QString adrestekii = QUrl(pgAdresi()).userName();
    return adrestekii.isEmpty() ? QStringLiteral("postgres") : adrestekii;
}

QString sqlMetni(const QString &metin) {
    return QLatin1Char('\'') + QString(metin).replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

// Runs statements on the test server's own database as the test role; the first error fails.
QString yonetimCalistir(const QStringList &komutlar) {
    const QString ad = QStringLiteral("demoaktar_yonetim");
    QString hata;
    {
        const QUrl adres(pgAdresi());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
        db.setHostName(adres.host());
        db.setPort(adres.port(5432));
        db.setDatabaseName(adres.path().mid(1));
        db.setUserName(pgKullanicisi());
        if (!db.open())
            hata = db.lastError().text();
        for (const QString &komut : komutlar) {
            if (!hata.isEmpty())
                break;
            QSqlQuery q(db);
            if (!q.exec(komut))
                hata = q.lastError().text() + QLatin1Char('\n') + komut;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(ad);
    return hata;
}

// Row counts per table as one text, for comparing and for a readable failure.
QString sayilarMetni(const std::map<QString, qint64> &sayilar) {
    QStringList parcalar;
    for (const auto &[tablo, sayi] : sayilar)
        parcalar.append(QStringLiteral("%1=%2").arg(tablo).arg(sayi));
    return parcalar.join(QStringLiteral(", "));
}

// The transfer log of "aktar --json": the groups that were transferred (a group passed over by
// its check queries has no row, or one marked "atlandi"), and whether each of them succeeded.
struct AktarimGunlugu {
    QString sonuc;
    QStringList aktarilan;
    QStringList basarisiz;
    int satir = 0;
};

AktarimGunlugu gunluk(const Sonuc &s) {
    const QJsonObject j = QJsonDocument::fromJson(s.out.toUtf8()).object();
    AktarimGunlugu g;
    g.sonuc = j.value(QStringLiteral("sonuc")).toString();
    for (const QJsonValue &v : j.value(QStringLiteral("aktarim")).toArray()) {
        const QJsonObject o = v.toObject();
        ++g.satir;
        if (o.value(QStringLiteral("durum")).toString() == QLatin1String("atlandi"))
            continue;
        g.aktarilan.append(o.value(QStringLiteral("grup")).toString());
        if (!o.value(QStringLiteral("basarili")).toBool())
            g.basarisiz.append(o.value(QStringLiteral("grup")).toString());
    }
    for (const QJsonValue &v : j.value(QStringLiteral("update")).toArray())
        if (!v.toObject().value(QStringLiteral("basarili")).toBool())
            g.basarisiz.append(v.toObject().value(QStringLiteral("aciklama")).toString());
    return g;
}

// One installation in a folder of its own: settings file, protection key, central database and,
// for SQLite, the practice's folder. For PostgreSQL the practice lives in `veri`, a database
// of the test server made for this process.
class Kurulum {
public:
    Kurulum(const QString &lehce, const QString &veri) : m_lehce(lehce), m_veri(veri) {
        if (m_veri.isEmpty())
            m_veri = m_klasor.filePath(QStringLiteral("veri"));
    }
    ~Kurulum() {
        if (QSqlDatabase::contains(baglantiAdi())) {
            QSqlDatabase::database(baglantiAdi(), false).close();
            QSqlDatabase::removeDatabase(baglantiAdi());
        }
    }

    bool postgresql() const { return m_lehce == QLatin1String("postgresql"); }
    const QString &veri() const { return m_veri; }
    QString yol(const QString &ad) const { return m_klasor.filePath(ad); }
    QString ayarlar() const { return yol(QStringLiteral("Ayarlar.INI")); }
    QString katalog() const {
        return TestDirs::sourceDir() + QStringLiteral("/demo/katalog/") + m_lehce;
    }

    Sonuc calistir(const QString &program, const QStringList &secenekler,
                   const QString &girdi) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The programs keep the protection key under the user's configuration folder.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), yol(QStringLiteral("config")));
        env.insert(QStringLiteral("HOME"), m_klasor.path());
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p.setProcessEnvironment(env);
        p.start(program, QStringList{QStringLiteral("--ayarlar"), ayarlar()} + secenekler);
        p.write(girdi.toUtf8());
        p.closeWriteChannel();
        if (!p.waitForFinished(-1))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // "aktarim-yonet demo" with the demo catalogue of this dialect and the practice in `veri`;
    // standard input carries the demo password and, for PostgreSQL, the target login's.
    Sonuc demoKur(const QStringList &ek = {}) const {
        QString girdi = DemoSifresi + QLatin1Char('\n');
        if (postgresql())
            girdi += NorvaleSifresi + QLatin1Char('\n');
        return calistir(QStringLiteral(YONET_PATH),
                        QStringList{QStringLiteral("demo"), QStringLiteral("--katalog"), katalog(),
                                    QStringLiteral("--veri"), m_veri, QStringLiteral("--olcek"),
                                    QString::number(Olcek)} +
                            ek,
                        girdi);
    }

    Sonuc aktar() const {
        return calistir(QStringLiteral(AKTARIM_PATH),
                        {QStringLiteral("aktar"), QStringLiteral("--kullanici"),
                         QStringLiteral("demo"), QStringLiteral("--json")},
                        DemoSifresi + QLatin1Char('\n'));
    }

    // A connection that names both catalogues as the catalogue's statements do ("ESKI_AHBS.X",
    // "NORVALE_AHBS.X"): the SQLite files attached under their names, or the PostgreSQL
    // database as the target login.
    QSqlDatabase baglanti() {
        if (QSqlDatabase::contains(baglantiAdi()))
            return QSqlDatabase::database(baglantiAdi());
        if (!postgresql()) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), baglantiAdi());
            db.setDatabaseName(QStringLiteral(":memory:"));
            if (!db.open())
                throw std::runtime_error(db.lastError().text().toStdString());
            for (const QString &katalog :
                 {DemoUretici::kaynakKatalog(), DemoUretici::hedefKatalog()}) {
                QSqlQuery ekle(db);
                ekle.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + katalog);
                ekle.addBindValue(QDir(m_veri).filePath(katalog + QStringLiteral(".db")));
                if (!ekle.exec())
                    throw std::runtime_error(ekle.lastError().text().toStdString());
            }
            return db;
        }
        const QUrl adres(m_veri);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), baglantiAdi());
        db.setHostName(adres.host());
        db.setPort(adres.port(5432));
        db.setDatabaseName(adres.path().mid(1));
        db.setUserName(QStringLiteral("norvale"));
        db.setPassword(NorvaleSifresi);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        return db;
    }

    void sqlCalistir(const QString &sql) {
        QSqlQuery q(baglanti());
        if (!q.exec(sql))
            throw std::runtime_error(
                (q.lastError().text() + QLatin1Char('\n') + sql).toStdString());
    }

    qint64 say(const QString &tablo) {
        QSqlQuery q(baglanti());
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tablo) || !q.next())
            throw std::runtime_error(q.lastError().text().toStdString());
        return q.value(0).toLongLong();
    }

    // Rows of every target table.
    std::map<QString, qint64> hedefSayilari() {
        std::map<QString, qint64> sayilar;
        for (const auto &[hedef, kaynak] : DemoUretici::hedefKaynakTablolari())
            sayilar[hedef] = say(DemoUretici::hedefKatalog() + QLatin1Char('.') + hedef);
        return sayilar;
    }

    // The target after the first transfer, every table as full as its source table.
    std::map<QString, qint64> dolu;

private:
    QString baglantiAdi() const { return QStringLiteral("demoaktar_") + m_lehce; }

    QString m_lehce;
    QTemporaryDir m_klasor;
    QString m_veri;
};
} // namespace

class TestDemoAktar : public QObject {
    Q_OBJECT

private:
    // PostgreSQL: the target login "norvale" with its password and a database of this process
    // in which it may create schemas.
    QString m_pgVeritabani;
    std::map<QString, std::unique_ptr<Kurulum>> m_kurulumlar;

    QString pgVeri() const {
        QUrl adres(pgAdresi());
        adres.setUserName(QString());
        adres.setPath(QLatin1Char('/') + m_pgVeritabani);
        return adres.toString();
    }

    // The installation of this dialect with its first transfer done and checked; null (after
    // recording the failure) when that did not work.
    Kurulum *kurulum(const QString &lehce) {
        auto &k = m_kurulumlar[lehce];
        if (k)
            return k->dolu.empty() ? nullptr : k.get();
        k = std::make_unique<Kurulum>(lehce,
                                      lehce == QLatin1String("postgresql") ? pgVeri() : QString());
        const Sonuc kur = k->demoKur();
        if (kur.cikis != 0) {
            qWarning("%s", qPrintable(kur.err + kur.out));
            return nullptr;
        }
        const Sonuc ilk = k->aktar();
        const AktarimGunlugu g = gunluk(ilk);
        if (ilk.cikis != 0 || g.sonuc != QLatin1String("Tamamlandi") || g.aktarilan.size() != 14 ||
            !g.basarisiz.isEmpty()) {
            qWarning("%s", qPrintable(ilk.err + ilk.out));
            return nullptr;
        }
        // Every source record came over once (the physician entered with the target is the
        // source's current physician).
        for (const auto &[hedef, kaynak] : DemoUretici::hedefKaynakTablolari()) {
            const qint64 n = k->say(DemoUretici::hedefKatalog() + QLatin1Char('.') + hedef);
            if (n == 0 || n != k->say(DemoUretici::kaynakKatalog() + QLatin1Char('.') + kaynak)) {
                qWarning("%s: %lld", qPrintable(hedef), n);
                return nullptr;
            }
        }
        k->dolu = k->hedefSayilari();
        return k.get();
    }

    void lehceler() {
        QTest::addColumn<QString>("lehce");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
    }

    static bool pgGerekir(const QString &lehce) {
        return lehce == QLatin1String("postgresql") && !pgVar();
    }

private slots:
    void initTestCase() {
        // The administration command this test starts reaches psqlODBC too: it reads the same
        // driver list, with the driver's log off.
        OdbcGunlugu::kapat();
        if (!pgVar())
            return;
        m_pgVeritabani = QStringLiteral("aktarim_demo_%1").arg(QCoreApplication::applicationPid());
        const QString sifre = sqlMetni(NorvaleSifresi);
        const QString hata = yonetimCalistir(
            {QStringLiteral("SET client_min_messages TO warning"),
             QStringLiteral("DO $$BEGIN IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                            "'norvale') THEN ALTER ROLE norvale LOGIN PASSWORD %1; ELSE CREATE "
                            "ROLE norvale LOGIN PASSWORD %1; END IF; END$$")
                 .arg(sifre),
             QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_pgVeritabani),
             QStringLiteral("CREATE DATABASE %1").arg(m_pgVeritabani),
             QStringLiteral("GRANT CONNECT, CREATE ON DATABASE %1 TO norvale")
                 .arg(m_pgVeritabani)});
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
    }

    void cleanupTestCase() {
        m_kurulumlar.clear();
        if (!m_pgVeritabani.isEmpty())
            yonetimCalistir(
                {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgVeritabani),
                 QStringLiteral("DROP ROLE IF EXISTS norvale")});
    }

    // The settings the command writes point the workspace's connection boxes at the practice;
    // a password is stored protected only.
    void ayarlar_data() { lehceler(); }
    void ayarlar() {
        QFETCH(QString, lehce);
        if (pgGerekir(lehce))
            QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
        Kurulum *k = kurulum(lehce);
        QVERIFY(k);
        QFile dosya(k->ayarlar());
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        const QString metin = QString::fromUtf8(dosya.readAll());
        const QString kaynakKullanici =
            k->postgresql() ? QStringLiteral("norvale") : QStringLiteral("aktarim");
        for (const QString &satir :
             {QStringLiteral("UserID=norvale"),
              QStringLiteral("DataSource=") +
                  (k->postgresql() ? k->veri() : QFileInfo(k->veri()).absoluteFilePath()),
              QStringLiteral("Catolog=NORVALE_AHBS"), QStringLiteral("AktFirma=1"),
              QStringLiteral("AktUserId=") + kaynakKullanici,
              QStringLiteral("AktCatolog=ESKI_AHBS")})
            QVERIFY2(metin.contains(QStringLiteral("\n") + satir + QStringLiteral("\r\n")) ||
                         metin.contains(QStringLiteral("\n") + satir + QStringLiteral("\n")),
                     qPrintable(satir + QStringLiteral(" in\n") + metin));
        if (k->postgresql()) {
            QVERIFY2(metin.contains(QStringLiteral("\nPassWord=ENC1:")), qPrintable(metin));
            QVERIFY2(metin.contains(QStringLiteral("\nAktPassWord=ENC1:")), qPrintable(metin));
            QVERIFY(!metin.contains(NorvaleSifresi));
            QVERIFY(!metin.contains(QStringLiteral("N0rv")));
        }
        QVERIFY(!metin.contains(DemoSifresi));
    }

    // A second transfer passes every group over and leaves every table as it was.
    void ikinciAktarim_data() { lehceler(); }
    void ikinciAktarim() {
        QFETCH(QString, lehce);
        if (pgGerekir(lehce))
            QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
        Kurulum *k = kurulum(lehce);
        QVERIFY(k);
        QCOMPARE(sayilarMetni(k->hedefSayilari()), sayilarMetni(k->dolu));
        const Sonuc ikinci = k->aktar();
        QVERIFY2(ikinci.cikis == 0, qPrintable(ikinci.err + ikinci.out));
        const AktarimGunlugu g = gunluk(ikinci);
        QCOMPARE(g.sonuc, QStringLiteral("Tamamlandi"));
        QVERIFY2(g.aktarilan.isEmpty(), qPrintable(g.aktarilan.join(QStringLiteral(", "))));
        QVERIFY2(g.basarisiz.isEmpty(), qPrintable(g.basarisiz.join(QStringLiteral(", "))));
        QCOMPARE(sayilarMetni(k->hedefSayilari()), sayilarMetni(k->dolu));
    }

    // A target that lost the rows of some groups gets exactly those groups, and is whole again.
    void eksikGruplar_data() {
        QTest::addColumn<QString>("lehce");
        QTest::addColumn<QStringList>("silinen");
        QTest::addColumn<QStringList>("aktarilan");
        struct Durum {
            const char *ad;
            QStringList silinen;
            QStringList aktarilan;
        };
        const QList<Durum> durumlar = {
            {"randevular",
             {QStringLiteral("DELETE FROM %1.RANDEVU")},
             {QStringLiteral("Randevular")}},
            {"ek tanılar ve aşılar",
             {QStringLiteral("DELETE FROM %1.MUAYENE_TANI WHERE TANITURU = 'EK'"),
              QStringLiteral("DELETE FROM %1.ASI")},
             {QStringLiteral("Muayene Tanıları (Ek Tanı)"), QStringLiteral("Aşı Uygulamaları")}},
            {"aileler ve izlemler",
             {QStringLiteral("DELETE FROM %1.S_AILE"), QStringLiteral("DELETE FROM %1.GEBE_IZLEM"),
              QStringLiteral("DELETE FROM %1.COCUK_IZLEM")},
             {QStringLiteral("Aile Bilgileri"), QStringLiteral("Gebe İzlemleri"),
              QStringLiteral("Çocuk İzlemleri")}},
            {"ayrılmış personel, ilaçlar ve tahliller",
             {QStringLiteral("DELETE FROM %1.S_PERSONEL WHERE AKTIF = 0"),
              QStringLiteral("DELETE FROM %1.RECETE_ILAC"),
              QStringLiteral("DELETE FROM %1.LAB_SONUC")},
             {QStringLiteral("Ayrılmış Personel"), QStringLiteral("Reçete İlaçları"),
              QStringLiteral("Laboratuvar Sonuçları")}},
        };
        // The row's name built here: g++ 12 at -O3 takes addRow's "%s" of a table's text for a
        // null argument and warns.
        for (const char *lehce : {"sqlite", "postgresql"})
            for (const Durum &d : durumlar)
                QTest::newRow(QByteArray(QByteArray(lehce) + ": " + d.ad).constData())
                    << QString::fromLatin1(lehce) << d.silinen << d.aktarilan;
    }

    void eksikGruplar() {
        QFETCH(QString, lehce);
        QFETCH(QStringList, silinen);
        QFETCH(QStringList, aktarilan);
        if (pgGerekir(lehce))
            QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
        Kurulum *k = kurulum(lehce);
        QVERIFY(k);
        QCOMPARE(sayilarMetni(k->hedefSayilari()), sayilarMetni(k->dolu));
        try {
            for (const QString &sql : std::as_const(silinen))
                k->sqlCalistir(sql.arg(DemoUretici::hedefKatalog()));
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        QVERIFY(sayilarMetni(k->hedefSayilari()) != sayilarMetni(k->dolu));
        const Sonuc s = k->aktar();
        QVERIFY2(s.cikis == 0, qPrintable(s.err + s.out));
        const AktarimGunlugu g = gunluk(s);
        QCOMPARE(g.sonuc, QStringLiteral("Tamamlandi"));
        QCOMPARE(g.aktarilan, aktarilan);
        QVERIFY2(g.basarisiz.isEmpty(), qPrintable(g.basarisiz.join(QStringLiteral(", "))));
        QCOMPARE(sayilarMetni(k->hedefSayilari()), sayilarMetni(k->dolu));
    }

    // An "odbc:" text takes the SQL Server path. PostgreSQL's ODBC driver stands in for FreeTDS:
    // the demo reaches the server as norvale with the password it read and asks for the server's
    // "master" database, which PostgreSQL refuses as unknown only once the login has passed (a
    // wrong password is refused first); nothing is written.
    void sqlServerYoluOdbcIle() {
        if (!pgVar())
            QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
        QString surucu;
        const QDir lib(QStringLiteral("/usr/lib"));
        for (const QString &arch : lib.entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs))
            if (QFileInfo::exists(lib.filePath(arch + QStringLiteral("/odbc/psqlodbcw.so"))))
                surucu = lib.filePath(arch + QStringLiteral("/odbc/psqlodbcw.so"));
        if (surucu.isEmpty())
            QSKIP("PostgreSQL's ODBC driver (odbc-postgresql) is not installed");
        const QUrl adres(pgAdresi());
        const QString veri = QStringLiteral("odbc:DRIVER={%1};SERVER=%2;PORT=%3;Protocol=7.4-0;"
                                            "UseDeclareFetch=1")
                                 .arg(surucu, adres.host())
                                 .arg(adres.port(5432));
        for (const auto &[sifre, neden] : {qMakePair(NorvaleSifresi, QStringLiteral("\"master\"")),
                                           qMakePair(QStringLiteral("Yanlış Şifre"),
                                                     QStringLiteral("password authentication"))}) {
            Kurulum k(QStringLiteral("sqlite"), veri);
            const Sonuc s = k.calistir(QStringLiteral(YONET_PATH),
                                       {QStringLiteral("demo"), QStringLiteral("--veri"), veri},
                                       DemoSifresi + QLatin1Char('\n') + sifre + QLatin1Char('\n'));
            QCOMPARE(s.cikis, 2);
            QVERIFY2(s.err.contains(QStringLiteral(
                         "SQL Server sunucusuna norvale kullanıcısıyla bağlanılamadı")) &&
                         s.err.contains(neden),
                     qPrintable(s.err));
            QVERIFY2(!s.err.contains(sifre) && !s.err.contains(DemoSifresi), qPrintable(s.err));
            QVERIFY(!QFile::exists(k.ayarlar()));
        }
    }

    // The command refuses what it cannot use, names why, and writes nothing: no settings file,
    // no central database; no password appears in what it prints.
    void reddedilir_data() {
        QTest::addColumn<QString>("veri");
        QTest::addColumn<QStringList>("ek");
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<bool>("sunucuGerekir");
        QTest::addColumn<QString>("neden");
        const QString iki = DemoSifresi + QLatin1Char('\n') + NorvaleSifresi + QLatin1Char('\n');
        QTest::newRow("adreste kullanıcı")
            << QStringLiteral("postgresql://norvale@127.0.0.1:1/demo") << QStringList() << iki
            << false << QStringLiteral("kullanıcı bilgisi olamaz");
        QTest::newRow("adreste şifre")
            << QStringLiteral("postgresql://norvale:Gizli.Sifre@127.0.0.1:1/demo") << QStringList()
            << iki << false << QStringLiteral("kullanıcı bilgisi olamaz");
        QTest::newRow("veritabanı adı yok")
            << QStringLiteral("postgresql://127.0.0.1:1/") << QStringList() << iki << false
            << QStringLiteral("PostgreSQL adresi geçersiz");
        QTest::newRow("sunucuya ulaşılamaz")
            << QStringLiteral("postgresql://127.0.0.1:1/demo") << QStringList() << iki << false
            << QStringLiteral("bağlanılamadı");
        // An "odbc:" text is a SQL Server for the demo: reached before anything is written.
        QTest::newRow("SQL Server'a ulaşılamaz")
            << QStringLiteral("odbc:DRIVER={Olmayan Sürücü};SERVER=127.0.0.1;PORT=1")
            << QStringList() << iki << false
            << QStringLiteral("SQL Server sunucusuna norvale kullanıcısıyla bağlanılamadı");
        QTest::newRow("ODBC metninde kullanıcı")
            << QStringLiteral("odbc:DRIVER={FreeTDS};SERVER=127.0.0.1;UID=sa;PWD=Gizli.Sifre")
            << QStringList() << iki << false << QStringLiteral("UID olamaz");
        QTest::newRow("boş şifre")
            << QStringLiteral("postgresql://127.0.0.1:1/demo") << QStringList()
            << DemoSifresi + QStringLiteral("\n\n") << false << QStringLiteral("boş olamaz");
        QTest::newRow("şifre dosyası yok")
            << QStringLiteral("postgresql://127.0.0.1:1/demo")
            << QStringList{QStringLiteral("--norvale-sifre-dosyasi"), QStringLiteral("yok.txt")}
            << DemoSifresi + QLatin1Char('\n') << false
            << QStringLiteral("Şifre dosyası okunamadı");
        QTest::newRow("şifre dosyası klasörle")
            << QString()
            << QStringList{QStringLiteral("--norvale-sifre-dosyasi"), QStringLiteral("sifre.txt")}
            << DemoSifresi + QLatin1Char('\n') << false
            << QStringLiteral("yalnız --veri bir PostgreSQL");
        QTest::newRow("yanlış şifre (dosyadan)")
            << QString()
            << QStringList{QStringLiteral("--norvale-sifre-dosyasi"), QStringLiteral("sifre.txt")}
            << DemoSifresi + QLatin1Char('\n') << true
            << QStringLiteral("password authentication failed");
    }

    void reddedilir() {
        QFETCH(QString, veri);
        QFETCH(QStringList, ek);
        QFETCH(QString, girdi);
        QFETCH(bool, sunucuGerekir);
        QFETCH(QString, neden);
        if (sunucuGerekir && !pgVar())
            QSKIP("AKTARIM_TEST_PG is not set: no PostgreSQL server for this run");
        const bool sunucu = sunucuGerekir || veri.startsWith(QLatin1String("postgresql:"));
        Kurulum k(sunucu ? QStringLiteral("postgresql") : QStringLiteral("sqlite"),
                  sunucuGerekir ? pgVeri() : veri);
        // Files named by the options are looked for in the installation's folder.
        for (QString &deger : ek)
            if (deger.endsWith(QLatin1String(".txt")))
                deger = k.yol(deger);
        QFile sifre(k.yol(QStringLiteral("sifre.txt")));
        QVERIFY(sifre.open(QIODevice::WriteOnly));
        sifre.write("Yanlış Şifre\r\n");
        sifre.close();

        const Sonuc s = k.calistir(QStringLiteral(YONET_PATH),
                                   QStringList{QStringLiteral("demo"), QStringLiteral("--katalog"),
                                               k.katalog(), QStringLiteral("--veri"), k.veri(),
                                               QStringLiteral("--olcek"), QString::number(Olcek)} +
                                       ek,
                                   girdi);
        QCOMPARE(s.cikis, 2);
        QVERIFY2(s.err.contains(neden), qPrintable(s.err));
        for (const QString &gizli : {DemoSifresi, NorvaleSifresi, QStringLiteral("Gizli.Sifre"),
                                     QStringLiteral("Yanlış Şifre")})
            QVERIFY2(!s.err.contains(gizli) && !s.out.contains(gizli), qPrintable(s.err));
        QVERIFY(!QFile::exists(k.ayarlar()));
        QVERIFY(!QFile::exists(k.yol(QStringLiteral("AKTARIM.db"))));
        QVERIFY(!QFile::exists(k.yol(QStringLiteral("veri"))));
    }
};

QTEST_GUILESS_MAIN(TestDemoAktar)
#include "tst_demoaktar.moc"
