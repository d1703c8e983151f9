#include "InstallationSettings.h"

#include "IniFile.h"
#include "PasswordProtector.h"

#include <QCoreApplication>

namespace {
const QString Servis = QStringLiteral("Servis");
const QString Tembrix = QStringLiteral("Tembrix");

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
    IniFile ini(filePath());
    ini.writeString(Servis, QStringLiteral("AhKodu"), settings.ahKodu);
    ini.writeString(Servis, QStringLiteral("KullaniciAdi"), userName);
    ini.writeString(Servis, QStringLiteral("Sifre"), password);
    ini.writeString(Servis, QStringLiteral("MerkezVeritabani"), settings.centralDatabase);
}

QString readTargetPassword() {
    return PasswordProtector::unprotect(
        IniFile(filePath()).readString(Tembrix, QStringLiteral("PassWord")));
}

void writeTargetPassword(const QString &password) {
    const QString stored = PasswordProtector::protect(password);
    IniFile(filePath()).writeString(Tembrix, QStringLiteral("PassWord"), stored);
}
} // namespace InstallationSettings
