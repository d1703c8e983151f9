// The command "aktar" run as a separate process against a fresh central database and the demo
// practice at a tiny scale: exit status, the JSON and table output, and every refusal before a
// run starts.
#include "AktarimAyarlari.h"
#include "CentralFixture.h"
#include "DemoUretici.h"
#include "PasswordProtector.h"
#include "SqliteCalistir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>
#include <memory>

namespace {
const QString Sifre = QStringLiteral("Veli'nin Şifresi");
const QString AyseSifre = QStringLiteral("Gizli'Şifre 1");

struct Sonuc {
    int cikis = -1;
    QString out;
    QString err;
};
} // namespace

class TestHeadless : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<CentralFixture> m_merkez;

    QString veriKlasoru() const { return m_merkez->path(QStringLiteral("veri")); }
    QString ayarlar() const { return m_merkez->path(QStringLiteral("Ayarlar.INI")); }

    void ayarlariYaz(const QString &sunucu) const {
        AktarimAyarlari a;
        a.dataSource = sunucu;
        a.norvaleCatolog = DemoUretici::hedefKatalog();
        a.aktFirma = QString::number(CentralAdmin::demoFirmId);
        a.aktUserId = QStringLiteral("aktarim");
        a.aktCatolog = DemoUretici::kaynakKatalog();
        AyarlariYaz(a);
    }

    Sonuc calistir(const QStringList &secenekler, const QString &girdi) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program finds the protection key under the user's configuration folder.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_merkez->path(QStringLiteral("config")));
        env.insert(QStringLiteral("HOME"), m_merkez->path(QString()));
        // No display at all: the command must choose the off-screen platform itself.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // Every plugin the process looks for is listed on standard error.
        env.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(AKTARIM_PATH),
                QStringList{QStringLiteral("--ayarlar"), ayarlar(), QStringLiteral("aktar")} +
                    secenekler);
        p.write(girdi.toUtf8());
        p.closeWriteChannel();
        if (!p.waitForFinished(-1))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    Sonuc aktarJson(const QStringList &ek = {}) const {
        return calistir(QStringList{QStringLiteral("--kullanici"), QStringLiteral("veli"),
                                    QStringLiteral("--json")} +
                            ek,
                        Sifre + QLatin1Char('\n'));
    }

    static QJsonObject json(const Sonuc &s) {
        return QJsonDocument::fromJson(s.out.toUtf8()).object();
    }

    qint64 hedefSay(const QString &tablo) const {
        return sqliteCalistir(veriKlasoru() + QStringLiteral("/NORVALE_AHBS.db"),
                              {QStringLiteral("SELECT COUNT(*) FROM ") + tablo})
            .value(0)
            .toLongLong();
    }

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
        admin.importCatalogue(CentralAdmin::demoFirmId,
                              QStringLiteral(PROJECT_SOURCE_DIR "/demo/katalog/sqlite"));
        DemoUretici(DemoUretici::VarsayilanTohum, 0.02).sqliteKlasoruKur(veriKlasoru());
        ayarlariYaz(veriKlasoru());
    }

    void cleanup() { m_merkez.reset(); }

    void aktarimVeTemizlik() {
        QCOMPARE(hedefSay(QStringLiteral("HASTA")), 0);
        const Sonuc aktarim = aktarJson();
        QVERIFY2(aktarim.cikis == 0, qPrintable(aktarim.err + aktarim.out));
        const QJsonObject j = json(aktarim);
        QCOMPARE(j.value(QStringLiteral("sonuc")).toString(), QStringLiteral("Tamamlandi"));
        const QJsonArray gruplar = j.value(QStringLiteral("aktarim")).toArray();
        QCOMPARE(gruplar.size(), 14);
        for (const QJsonValue &g : gruplar)
            QVERIFY2(g.toObject().value(QStringLiteral("basarili")).toBool(),
                     qPrintable(g.toObject().value(QStringLiteral("grup")).toString()));
        QVERIFY(!j.value(QStringLiteral("update")).toArray().isEmpty());
        for (const QJsonValue &u : j.value(QStringLiteral("update")).toArray())
            QVERIFY(u.toObject().value(QStringLiteral("basarili")).toBool());
        QVERIFY(hedefSay(QStringLiteral("HASTA")) > 0);
        // The engine's closing message goes to standard error, never to a message box.
        QVERIFY(aktarim.err.contains(QStringLiteral("Aktarım İşlemi Tamamlandı.")));
        // A console application: the SQL driver plugins are looked for, no platform plugin is.
        QVERIFY2(aktarim.err.contains(QStringLiteral("/sqldrivers")), qPrintable(aktarim.err));
        QVERIFY2(!aktarim.err.contains(QStringLiteral("/platforms")), qPrintable(aktarim.err));
        // The sign-in was recorded as the window records it.
        QCOMPARE(m_merkez->select(QStringLiteral("SELECT COUNT(*) FROM GIRIS_KAYITLARI")).value(0),
                 QStringLiteral("1"));

        // Clean-up, printed as a table: the target is empty again.
        QFile dosya(m_merkez->path(QStringLiteral("sifre.txt")));
        QVERIFY(dosya.open(QIODevice::WriteOnly));
        dosya.write((Sifre + QStringLiteral("\r\n")).toUtf8());
        dosya.close();
        const Sonuc temizlik = calistir(
            {QStringLiteral("--kullanici"), QStringLiteral("veli"), QStringLiteral("--temizle"),
             QStringLiteral("--sifre-dosyasi"), m_merkez->path(QStringLiteral("sifre.txt"))},
            QString());
        QVERIFY2(temizlik.cikis == 0, qPrintable(temizlik.err + temizlik.out));
        QVERIFY(temizlik.out.contains(QStringLiteral("Sonuç: Temizlendi")));
        QVERIFY(temizlik.out.contains(QStringLiteral("İşlem Başarılı")));
        QCOMPARE(hedefSay(QStringLiteral("HASTA")), 0);
    }

    void bozukGrup() {
        // One group's insert statement names a table the target does not have.
        const QString merkez = m_merkez->databasePath();
        const QStringList satir =
            sqliteCalistir(merkez,
                           {QStringLiteral("SELECT ID, GRUP_ADI FROM AKTARIM_GRUPLARI WHERE "
                                           "FIRMA_ID = ? ORDER BY AKTARIM_SIRA LIMIT 1 OFFSET 2")},
                           {CentralAdmin::demoFirmId})
                .value(0)
                .split(QLatin1Char('|'));
        QCOMPARE(satir.size(), 2);
        const qint64 grupId = satir.at(0).toLongLong();
        const QString grup = satir.at(1);
        sqliteCalistir(merkez,
                       {QStringLiteral("UPDATE AKTARIM_GRUPLARI SET INSERTSQL = "
                                       "'INSERT INTO %nrvl.YOK_BOYLE_TABLO (A) %s' WHERE ID = ?")},
                       {grupId});

        const Sonuc s = aktarJson();
        QCOMPARE(s.cikis, 1);
        const QJsonArray gruplar = json(s).value(QStringLiteral("aktarim")).toArray();
        QCOMPARE(gruplar.size(), 14);
        int basarisiz = 0;
        for (const QJsonValue &g : gruplar) {
            const QJsonObject o = g.toObject();
            if (o.value(QStringLiteral("basarili")).toBool())
                continue;
            ++basarisiz;
            QCOMPARE(o.value(QStringLiteral("Id")).toInteger(), grupId);
            QCOMPARE(o.value(QStringLiteral("grup")).toString(), grup);
            QCOMPARE(o.value(QStringLiteral("kayitSayisi")).toInteger(), 0);
            QVERIFY(o.value(QStringLiteral("aciklama"))
                        .toString()
                        .contains(QStringLiteral("YOK_BOYLE_TABLO")));
        }
        QCOMPARE(basarisiz, 1);
    }

    void reddedilir_data() {
        QTest::addColumn<QStringList>("secenekler");
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("surum");
        QTest::addColumn<QString>("sunucu");
        QTest::addColumn<QString>("neden");
        const QStringList veli{QStringLiteral("--kullanici"), QStringLiteral("veli")};
        const QStringList ayse{QStringLiteral("--kullanici"), QStringLiteral("ayse")};
        const QString dogru = Sifre + QLatin1Char('\n');
        QTest::newRow("yanlış şifre") << veli << "veli\n"
                                      << ""
                                      << ""
                                      << "Kullanıcı Adı yada Şifre Hatalı!";
        QTest::newRow("bilinmeyen kullanıcı")
            << QStringList{QStringLiteral("--kullanici"), QStringLiteral("kimse")} << dogru << ""
            << ""
            << "Kullanıcı Adı yada Şifre Hatalı!";
        QTest::newRow("boş şifre") << veli << ""
                                   << ""
                                   << ""
                                   << "Boş parola desteklenmiyor.";
        QTest::newRow("aktarım yetkisi yok") << ayse << AyseSifre + "\n"
                                             << ""
                                             << ""
                                             << "ActAktarimTumu";
        QTest::newRow("temizlik yetkisi yok")
            << ayse + QStringList{QStringLiteral("--temizle")} << AyseSifre + "\n"
            << ""
            << ""
            << "ActTruncateTumu";
        QTest::newRow("sürüm farklı") << veli << dogru << "9.9.9.9"
                                      << ""
                                      << "Version güncellemesi yapınız.";
        QTest::newRow("sürüm öneki")
            << veli << dogru << QString(AKTARIM_VERSION).section('.', 0, 2) << ""
            << "Version güncellemesi yapınız.";
        QTest::newRow("şifre seçenek olarak")
            << veli + QStringList{QStringLiteral("--sifre"), Sifre} << dogru << ""
            << ""
            << "komut satırında verilemez";
        QTest::newRow("şifre seçenek eşittirle")
            << veli + QStringList{QStringLiteral("--sifre=") + Sifre} << dogru << ""
            << ""
            << "komut satırında verilemez";
        QTest::newRow("şifre dosyası yok") << veli + QStringList{QStringLiteral("--sifre-dosyasi"),
                                                                 QStringLiteral("yok/sifre.txt")}
                                           << dogru << ""
                                           << ""
                                           << "Şifre dosyası okunamadı";
        QTest::newRow("kullanıcı yok") << QStringList{} << dogru << ""
                                       << ""
                                       << "--kullanici";
        QTest::newRow("fazla bağımsız değişken")
            << veli + QStringList{QStringLiteral("fazla")} << dogru << ""
            << ""
            << "fazla";
        QTest::newRow("birleştirme tarihsiz")
            << veli + QStringList{QStringLiteral("--db-birlestir")} << dogru << ""
            << ""
            << "--baslangic";
        QTest::newRow("geçersiz tarih")
            << veli + QStringList{QStringLiteral("--db-birlestir"), QStringLiteral("--baslangic"),
                                  QStringLiteral("2024-13-01"), QStringLiteral("--bitis"),
                                  QStringLiteral("2024-12-31")}
            << dogru << ""
            << ""
            << "2024-13-01";
        QTest::newRow("geçersiz firma")
            << veli + QStringList{QStringLiteral("--firma"), QStringLiteral("x")} << dogru << ""
            << ""
            << "Geçersiz firma";
        QTest::newRow("hedefe bağlanılamaz") << veli << dogru << ""
                                             << "postgresql://127.0.0.1:1/yok"
                                             << "Bağlantı Kurulurken Hata ! ";
    }

    void reddedilir() {
        QFETCH(QStringList, secenekler);
        QFETCH(QString, girdi);
        QFETCH(QString, surum);
        QFETCH(QString, sunucu);
        QFETCH(QString, neden);
        if (!surum.isEmpty())
            m_merkez->admin().setCurrentVersion(surum, QStringLiteral("test"));
        if (!sunucu.isEmpty())
            ayarlariYaz(sunucu);

        const Sonuc s = calistir(secenekler, girdi);
        QCOMPARE(s.cikis, 2);
        QVERIFY2(s.err.contains(neden), qPrintable(s.err));
        // Nothing ran: no log was printed and the target is untouched.
        QVERIFY2(s.out.isEmpty(), qPrintable(s.out));
        QCOMPARE(hedefSay(QStringLiteral("HASTA")), 0);
        // The password never appears in what the program prints.
        QVERIFY(!s.err.contains(Sifre));
    }
};

QTEST_GUILESS_MAIN(TestHeadless)
#include "tst_headless.moc"
