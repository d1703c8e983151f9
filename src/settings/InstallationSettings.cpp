#include "InstallationSettings.h"

#include "AktarimAyarlari.h"
#include "PasswordProtector.h"

#include <QCoreApplication>

namespace {
const QString Servis = QStringLiteral("Servis");

QString &overridePath() {
    static QString path;
    return path;
}
} // namespace

namespace InstallationSettings {
QString filePath() { return overridePath().isEmpty() ? defaultFilePath() : overridePath(); }

void setFilePath(const QString &path) { overridePath() = path; }

QString defaultFilePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Ayarlar.INI");
}

IniFile settingsFile() {
    IniFile ini(filePath());
    ini.setSecretKeys({{Servis, QStringLiteral("KullaniciAdi")},
                       {Servis, QStringLiteral("Sifre")},
                       {AyarAnahtari::Tembrix, AyarAnahtari::PassWord},
                       {AyarAnahtari::AktarilanFirma, AyarAnahtari::AktPassWord}});
    return ini;
}

ServiceSettings readService() {
    const IniFile ini(filePath());
    ServiceSettings s;
    s.ahKodu = ini.readString(Servis, QStringLiteral("AhKodu"));
    s.userNameEnc =
        PasswordProtector::unprotect(ini.readString(Servis, QStringLiteral("KullaniciAdi")));
    s.passwordEnc = PasswordProtector::unprotect(ini.readString(Servis, QStringLiteral("Sifre")));
    s.centralDatabase = ini.readString(Servis, QStringLiteral("MerkezVeritabani"));
    return s;
}

void writeService(const ServiceSettings &settings) {
    // Both credentials are protected before the first write, so a failure there leaves the file
    // untouched.
    const QString userName = PasswordProtector::protect(settings.userNameEnc);
    const QString password = PasswordProtector::protect(settings.passwordEnc);
    IniFile ini = settingsFile();
    ini.writeString(Servis, QStringLiteral("AhKodu"), settings.ahKodu);
    ini.writeString(Servis, QStringLiteral("KullaniciAdi"), userName);
    ini.writeString(Servis, QStringLiteral("Sifre"), password);
    ini.writeString(Servis, QStringLiteral("MerkezVeritabani"), settings.centralDatabase);
}

QString readTargetPassword() {
    return PasswordProtector::unprotect(
        IniFile(filePath()).readString(AyarAnahtari::Tembrix, AyarAnahtari::PassWord));
}

void writeTargetPassword(const QString &password) {
    const QString stored = PasswordProtector::protect(password);
    settingsFile().writeString(AyarAnahtari::Tembrix, AyarAnahtari::PassWord, stored);
}
} // namespace InstallationSettings
