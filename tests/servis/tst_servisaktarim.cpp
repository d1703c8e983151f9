// The all-groups transfer of the demo practice by the command "aktar" whose every call of the
// central database goes through a real aktarim-servis process, against the same transfer over
// the central database opened directly: the same result, group by group, and the same rows in
// the target.
#include "AktarimAyarlari.h"
#include "CalisanServis.h"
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

namespace {
const QString password = QStringLiteral("Veli'nin Şifresi");

// The run's document without what differs from run to run: durations and times of day.
QJsonValue steady(const QJsonValue &value) {
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(steady(item));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out;
    const QJsonObject in = value.toObject();
    for (auto it = in.begin(); it != in.end(); ++it) {
        const QString key = it.key().toLower();
        if (key.contains(QLatin1String("sure")) || key.contains(QLatin1String("tarih")) ||
            key == QLatin1String("baslangic") || key == QLatin1String("bitis"))
            continue;
        out.insert(it.key(), steady(it.value()));
    }
    return out;
}
} // namespace

class TestServisAktarim : public QObject {
    Q_OBJECT
    std::unique_ptr<Sertifikalar> m_certificates;
    std::unique_ptr<CentralFixture> m_central;

    // Runs "aktar" on a fresh demo practice in `folder`: the exit status, standard error, the
    // document and the target's row count of every table.
    struct Run {
        int exitCode = -1;
        QString err;
        QJsonObject document;
        QStringList counts;
    };
    Run transfer(const QString &folder) {
        DemoUretici(DemoUretici::VarsayilanTohum, 0.02).sqliteKlasoruKur(folder);
        AktarimAyarlari a;
        a.dataSource = folder;
        a.norvaleCatolog = DemoUretici::hedefKatalog();
        a.aktFirma = QString::number(CentralAdmin::demoFirmId);
        a.aktUserId = QStringLiteral("aktarim");
        a.aktCatolog = DemoUretici::kaynakKatalog();
        AyarlariYaz(a);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_central->path(QStringLiteral("config")));
        env.insert(QStringLiteral("HOME"), m_central->path(QString()));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(AKTARIM_PATH),
                      {QStringLiteral("--ayarlar"), m_central->path(QStringLiteral("Ayarlar.INI")),
                       QStringLiteral("aktar"), QStringLiteral("--kullanici"),
                       QStringLiteral("veli"), QStringLiteral("--json")});
        process.write((password + QLatin1Char('\n')).toUtf8());
        process.closeWriteChannel();
        Run run;
        if (process.waitForFinished(240000) && process.exitStatus() == QProcess::NormalExit)
            run.exitCode = process.exitCode();
        run.err = QString::fromUtf8(process.readAllStandardError());
        run.document = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
        for (const auto &table : DemoUretici::hedefKaynakTablolari())
            run.counts.append(
                table.first + QLatin1Char('=') +
                sqliteCalistir(folder + QStringLiteral("/NORVALE_AHBS.db"),
                               {QStringLiteral("SELECT COUNT(*) FROM ") + table.first})
                    .value(0));
        return run;
    }

private slots:
    void initTestCase() {
        m_certificates = std::make_unique<Sertifikalar>();
        QVERIFY2(m_certificates->hazir(), "openssl ile test sertifikaları yapılamadı");
    }

    void allGroupsThroughTheService() {
        m_central = std::make_unique<CentralFixture>();
        // The program finds the protection key where the user's key lives: this test's key.
        const QString key = PasswordProtector::keyFolder();
        const QString copy = m_central->path(QStringLiteral("config/aktarim"));
        QVERIFY(QDir().mkpath(copy));
        for (const QString &name : QDir(key).entryList(QDir::Files))
            QVERIFY(QFile::copy(key + QLatin1Char('/') + name, copy + QLatin1Char('/') + name));
        CentralAdmin &admin = m_central->admin();
        admin.setCurrentVersion(QStringLiteral(AKTARIM_VERSION), QStringLiteral("test"));
        OperatorInfo veli;
        veli.adi = QStringLiteral("Veli");
        veli.soyadi = QStringLiteral("Şahin");
        veli.girisAdi = QStringLiteral("veli");
        admin.addOperator(veli, password, PasswordCost::minimum());
        admin.grantRights(QStringLiteral("veli"), {QStringLiteral("ActAktarimTumu")});
        FirmInfo firm;
        firm.id = CentralAdmin::demoFirmId;
        firm.firmaAdi = QStringLiteral("Tanıtım Sağlık");
        admin.addFirm(firm);
        admin.importCatalogue(CentralAdmin::demoFirmId,
                              QStringLiteral(PROJECT_SOURCE_DIR "/demo/katalog/sqlite"));

        const Run direct = transfer(m_central->path(QStringLiteral("dogrudan")));
        QVERIFY2(direct.exitCode == 0, qPrintable(direct.err));

        CalisanServis service(*m_certificates, m_central->databasePath());
        ServiceSettings settings = m_central->service();
        settings.address = service.adres();
        settings.certificateAuthority = m_certificates->yetkili();
        // The central database the file names is not there: only the service reaches it.
        settings.centralDatabase = m_central->path(QStringLiteral("yok.db"));
        InstallationSettings::writeService(settings);
        const Run remote = transfer(m_central->path(QStringLiteral("servis")));
        QVERIFY2(remote.exitCode == 0, qPrintable(remote.err));

        QVERIFY(!remote.document.value(QStringLiteral("aktarim")).toArray().isEmpty());
        QCOMPARE(steady(remote.document), steady(direct.document));
        QCOMPARE(remote.counts, direct.counts);
        const QString log = service.gunluk(QStringLiteral("sp_FIRMAGRUPLARISQL 200"));
        for (const char *procedure : {"sp_KULLANICIGIRISI 200", "sp_FIRMAGRUPLARISQL 200",
                                      "sp_FIRMA_TABLO_KONTROL 200", "sp_AKTARIMFIRMASQL 200"})
            QVERIFY2(log.contains(QLatin1String(procedure)), procedure);
        QCOMPARE(service.durdur(), 0);
    }

    void cleanupTestCase() { m_central.reset(); }
};

QTEST_MAIN(TestServisAktarim)
#include "tst_servisaktarim.moc"
