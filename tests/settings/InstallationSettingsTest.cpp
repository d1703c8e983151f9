// InstallationSettings: where the settings file is, the service section and the target password.
#include "InstallationSettings.h"
#include "AktarimSabitleri.h"
#include "IniFile.h"
#include "PasswordProtector.h"
#include "SettingsFiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

class InstallationSettingsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        PasswordProtector::setKeyFolder(m_dir.filePath(QStringLiteral("anahtar")));
        m_path = m_dir.filePath(QStringLiteral("Ayarlar.INI"));
    }

    void init() {
        QFile::remove(m_path);
        InstallationSettings::setFilePath(m_path);
    }

    void cleanupTestCase() {
        InstallationSettings::setFilePath(QString());
        PasswordProtector::setKeyFolder(QString());
        SetAktarimSabitleri(nullptr);
    }

    void filePath() {
        const QString beside =
            QCoreApplication::applicationDirPath() + QStringLiteral("/Ayarlar.INI");
        QCOMPARE(InstallationSettings::defaultFilePath(), beside);
        QCOMPARE(InstallationSettings::filePath(), m_path);
        InstallationSettings::setFilePath(QString());
        QCOMPARE(InstallationSettings::filePath(), beside);
    }

    void serviceRoundTrip() {
        const ServiceSettings written{QStringLiteral("AB"), QStringLiteral("servis-kullanıcı"),
                                      QStringLiteral("servis;şifre="),
                                      m_dir.filePath(QStringLiteral("merkez"))};
        InstallationSettings::writeService(written);

        // The credentials are stored protected.
        const IniFile ini(m_path);
        QCOMPARE(ini.readString("Servis", "AhKodu"), QStringLiteral("AB"));
        QVERIFY(PasswordProtector::isProtected(ini.readString("Servis", "KullaniciAdi")));
        QVERIFY(PasswordProtector::isProtected(ini.readString("Servis", "Sifre")));
        QVERIFY(!SettingsFiles::read(m_path).contains("servis"));

        const ServiceSettings read = InstallationSettings::readService();
        QCOMPARE(read.ahKodu, written.ahKodu);
        QCOMPARE(read.userNameEnc, written.userNameEnc);
        QCOMPARE(read.passwordEnc, written.passwordEnc);
        QCOMPARE(read.centralDatabase, written.centralDatabase);
    }

    void serviceInClear() {
        SettingsFiles::write(m_path, "[servis]\r\nahkodu=XY\r\nKullaniciAdi=kullanici\r\n"
                                     "Sifre=acik\r\nMerkezVeritabani=postgresql://h/aktarim\r\n");
        const ServiceSettings read = InstallationSettings::readService();
        QCOMPARE(read.ahKodu, QStringLiteral("XY"));
        QCOMPARE(read.userNameEnc, QStringLiteral("kullanici"));
        QCOMPARE(read.passwordEnc, QStringLiteral("acik"));
        QCOMPARE(read.centralDatabase, QStringLiteral("postgresql://h/aktarim"));
    }

    void targetPassword_data() {
        QTest::addColumn<bool>("protectedForm");
        QTest::newRow("written protected") << true;
        QTest::newRow("put in clear at installation") << false;
    }

    void targetPassword() {
        QFETCH(bool, protectedForm);
        SettingsFiles::write(m_path, "[Tembrix]\r\nCatolog=NORVALE\r\n"
                                     "[AktarilanFirma]\r\nAktFirma=1\r\n");
        if (protectedForm)
            InstallationSettings::writeTargetPassword(QStringLiteral("Hedef#1"));
        else
            IniFile(m_path).writeString("Tembrix", "PassWord", QStringLiteral("Hedef#1"));
        QCOMPARE(PasswordProtector::isProtected(IniFile(m_path).readString("Tembrix", "PassWord")),
                 protectedForm);
        QCOMPARE(InstallationSettings::readTargetPassword(), QStringLiteral("Hedef#1"));
        // The connection record reads the same key.
        QCOMPARE(AktarimSabitleriniOku()->FTembrixPassWord, QStringLiteral("Hedef#1"));
    }
};

int runInstallationSettingsTest(int argc, char **argv) {
    InstallationSettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "InstallationSettingsTest.moc"
