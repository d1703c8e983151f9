#include "InstallationSettings.h"

#include "AktarimAyarlari.h"
#include "AppError.h"
#include "PasswordProtector.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>

namespace {
const QString Servis = QStringLiteral("Servis");

QString &overridePath() {
    static QString path;
    return path;
}

// A file's bytes, or nothing when it cannot be read.
std::optional<QByteArray> dosyaIcerigi(const QString &yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// The service settings as last read, with the bytes of the settings file and of the protection
// key they were read from: every gateway call asks for them, and parsing the file and opening the
// credentials anew costs more than the call itself. Any change of either file is read anew.
struct ServisOnbellegi {
    QMutex kilit;
    QString yol;
    QByteArray ayarlar;
    std::optional<QByteArray> anahtar;
    std::optional<ServiceSettings> ayar;
};

ServisOnbellegi &servisOnbellegi() {
    static ServisOnbellegi onbellek;
    return onbellek;
}
} // namespace

namespace InstallationSettings {
QString filePath() { return overridePath().isEmpty() ? defaultFilePath() : overridePath(); }

void setFilePath(const QString &path) { overridePath() = path; }

QString defaultFilePathFor(const QString &programFolder, bool programFolderWritable,
                           const QString &userFolder) {
    const QString beside = programFolder + QStringLiteral("/Ayarlar.INI");
    if (programFolderWritable || QFileInfo::exists(beside))
        return beside;
    return userFolder + QStringLiteral("/Ayarlar.INI");
}

QString defaultFilePath() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The folder the packages install the programs into takes no settings even for root, who
    // may write there.
    const bool writable = QFileInfo(programFolder).isWritable() &&
                          QDir(programFolder) != QDir(QStringLiteral(AKTARIM_INSTALL_BINDIR));
    // The user's folder is the protection key's: the same for every program of the installation.
    const QString userFolder = PasswordProtector::defaultKeyFolder();
    const QString path = defaultFilePathFor(programFolder, writable, userFolder);
    // Made now, so that the first save of a new installation finds its folder.
    if (!path.startsWith(programFolder + u'/'))
        QDir().mkpath(userFolder);
    return path;
}

IniFile settingsFile() {
    IniFile ini(filePath());
    ini.setSecretKeys({{Servis, QStringLiteral("KullaniciAdi")},
                       {Servis, QStringLiteral("Sifre")},
                       {AyarAnahtari::Tembrix, AyarAnahtari::PassWord},
                       {AyarAnahtari::AktarilanFirma, AyarAnahtari::AktPassWord}});
    return ini;
}

namespace {
// The service section, or why there is none: `missing` is set for a new installation (no file, no
// section) and the reason is returned; a file that is there but unusable raises at once.
std::optional<ServiceSettings> readSection(QString &missing) {
    const QString path = filePath();
    const QString shown = QDir::toNativeSeparators(path);
    const IniFile ini(path);
    QString reason;
    switch (ini.status(&reason)) {
    case IniFile::Status::Missing:
        missing = QStringLiteral("Ayarlar dosyası bulunamadı: %1. Servis bilgileri bu dosyanın "
                                 "[Servis] bölümünde olmalı.")
                      .arg(shown);
        return std::nullopt;
    case IniFile::Status::NotAFile:
        throw AppError(
            QStringLiteral("Ayarlar dosyasının yerinde bir dosya değil, bir klasör var: %1")
                .arg(shown));
    case IniFile::Status::Unreadable:
        throw AppError(QStringLiteral("Ayarlar dosyası okunamadı: %1 (%2)").arg(shown, reason));
    case IniFile::Status::Utf16:
        throw AppError(QStringLiteral("Ayarlar dosyası UTF-16 ile kaydedilmiş: %1. UTF-8 ya da "
                                      "Windows-1254 (ANSI) olarak kaydedin.")
                           .arg(shown));
    case IniFile::Status::NotText:
        throw AppError(QStringLiteral("Ayarlar dosyası bir metin dosyası değil: %1").arg(shown));
    case IniFile::Status::Readable:
        break;
    }
    const QStringList sections = ini.sectionNames();
    const bool present = std::any_of(sections.cbegin(), sections.cend(), [](const QString &name) {
        return name.compare(Servis, Qt::CaseInsensitive) == 0;
    });
    if (!present) {
        missing = QStringLiteral("Ayarlar dosyasında [Servis] bölümü yok: %1. Servis bilgilerini "
                                 "\"aktarim-yonet olustur\" yazar.")
                      .arg(shown);
        return std::nullopt;
    }
    ServiceSettings s;
    s.ahKodu = ini.readString(Servis, QStringLiteral("AhKodu"));
    s.userNameEnc =
        PasswordProtector::unprotect(ini.readString(Servis, QStringLiteral("KullaniciAdi")));
    s.passwordEnc = PasswordProtector::unprotect(ini.readString(Servis, QStringLiteral("Sifre")));
    s.centralDatabase = ini.readString(Servis, QStringLiteral("MerkezVeritabani"));
    s.address = ini.readString(Servis, QStringLiteral("Adres")).trimmed();
    s.certificateAuthority = ini.readString(Servis, QStringLiteral("SertifikaYetkilisi")).trimmed();
    bool ok = false;
    const int seconds =
        ini.readString(Servis, QStringLiteral("BaglantiZamanAsimi")).trimmed().toInt(&ok);
    if (ok && seconds > 0)
        s.connectTimeoutSeconds = seconds;
    const int replySeconds =
        ini.readString(Servis, QStringLiteral("YanitZamanAsimi")).trimmed().toInt(&ok);
    if (ok && replySeconds > 0)
        s.replyTimeoutSeconds = replySeconds;
    return s;
}
} // namespace

ServiceSettings readService() {
    const QString yol = filePath();
    const std::optional<QByteArray> ayarlar = dosyaIcerigi(yol);
    const std::optional<QByteArray> anahtar =
        dosyaIcerigi(PasswordProtector::keyFolder() + QStringLiteral("/parola.key"));
    ServisOnbellegi &onbellek = servisOnbellegi();
    if (ayarlar) {
        const QMutexLocker kilit(&onbellek.kilit);
        if (onbellek.ayar && onbellek.yol == yol && onbellek.ayarlar == *ayarlar &&
            onbellek.anahtar == anahtar)
            return *onbellek.ayar;
    }
    QString missing;
    std::optional<ServiceSettings> s = readSection(missing);
    if (!s)
        throw AppError(missing);
    if (ayarlar) {
        const QMutexLocker kilit(&onbellek.kilit);
        onbellek.yol = yol;
        onbellek.ayarlar = *ayarlar;
        onbellek.anahtar = anahtar;
        onbellek.ayar = s;
    }
    return *s;
}

std::optional<ServiceSettings> readServiceIfPresent() {
    QString missing;
    return readSection(missing);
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
    // The network service's keys are written only where they say something or stand in the file
    // already, so a computer that reaches the central database directly keeps a file without them.
    const QStringList present = ini.keyNames(Servis);
    const auto writeOptional = [&](const QString &key, const QString &value, bool meaningful) {
        const bool there = std::any_of(present.cbegin(), present.cend(), [&](const QString &k) {
            return k.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (meaningful || there)
            ini.writeString(Servis, key, value);
    };
    writeOptional(QStringLiteral("Adres"), settings.address, !settings.address.isEmpty());
    writeOptional(QStringLiteral("SertifikaYetkilisi"), settings.certificateAuthority,
                  !settings.certificateAuthority.isEmpty());
    writeOptional(QStringLiteral("BaglantiZamanAsimi"),
                  QString::number(settings.connectTimeoutSeconds),
                  settings.connectTimeoutSeconds != ServiceSettings::DefaultConnectTimeoutSeconds);
    writeOptional(QStringLiteral("YanitZamanAsimi"), QString::number(settings.replyTimeoutSeconds),
                  settings.replyTimeoutSeconds != ServiceSettings::DefaultReplyTimeoutSeconds);
}

QString readTargetPassword() {
    return PasswordProtector::unprotect(
        IniFile(filePath()).readString(AyarAnahtari::Tembrix, AyarAnahtari::PassWord));
}

void writeTargetPassword(const QString &password) {
    const QString stored = PasswordProtector::protect(password);
    settingsFile().writeString(AyarAnahtari::Tembrix, AyarAnahtari::PassWord, stored);
}

qint64 readQueryRowLimit() {
    if (!QFileInfo(filePath()).isFile())
        return DefaultQueryRowLimit;
    bool ok = false;
    const qint64 limit = IniFile(filePath())
                             .readString(QStringLiteral("Sorgu"), QStringLiteral("EnCokSatir"))
                             .trimmed()
                             .toLongLong(&ok);
    return ok && limit > 0 ? limit : DefaultQueryRowLimit;
}
} // namespace InstallationSettings
