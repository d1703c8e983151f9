#pragma once
// The installation's settings file ("Ayarlar.INI" beside the executable or in the user's
// configuration folder, unless another path was set at start) and its service section [Servis]:
// the installation code, the two service credential texts (stored protected) and the central
// database. Read anew on every use so a change by the administration command takes effect at the
// next call. User-interface thread.
#include "IniFile.h"

#include <QString>
#include <optional>

struct ServiceSettings {
    QString ahKodu;          // the installation's two-character code
    QString userNameEnc;     // service user name, clear (as passed to the service)
    QString passwordEnc;     // service password, clear
    QString centralDatabase; // where the central database lives (path or postgresql:// URL)
    // Adres: the https:// address of the network procedure service; when set, calls go there and
    // centralDatabase is not used.
    QString address = QString();
    // SertifikaYetkilisi: a file of CA certificates trusted for the service besides the system's.
    QString certificateAuthority = QString();
    // BaglantiZamanAsimi: seconds to wait for the service's connection before giving up.
    int connectTimeoutSeconds = DefaultConnectTimeoutSeconds;
    // YanitZamanAsimi: seconds a call waits without a byte of its reply before it gives up (a
    // transport time-out: a reply that keeps coming is never cut).
    int replyTimeoutSeconds = DefaultReplyTimeoutSeconds;

    static constexpr int DefaultConnectTimeoutSeconds = 15;
    static constexpr int DefaultReplyTimeoutSeconds = 300;
};

namespace InstallationSettings {
// Path of the settings file in use.
QString filePath();
// Uses `path` from now on (command-line option, tests); empty restores the default.
void setFilePath(const QString &path);
// The default: "Ayarlar.INI" in the executable's folder when the file is there or the folder can
// be written (a copied folder, the demo, an earlier installation); in the user's configuration
// folder of the programs (PasswordProtector::defaultKeyFolder) otherwise, as for a program
// installed by the packages.
QString defaultFilePath();
// The choice itself, given its inputs.
QString defaultFilePathFor(const QString &programFolder, bool programFolderWritable,
                           const QString &userFolder);

// The settings file as an IniFile that writes its secrets protected (IniFile::setSecretKeys):
// the two service credentials, the target password and the source password. Every write of the
// file goes through it.
IniFile settingsFile();

// The service section. Raises AppError naming the settings file and what is wrong with it when
// the section cannot be read: no settings file, something other than a file in its place, a file
// that cannot be read or is not text, no [Servis] section in it.
ServiceSettings readService();
// The same, but none (instead of an error) when there is no settings file or no [Servis] section
// in it yet: a new installation.
std::optional<ServiceSettings> readServiceIfPresent();
// Writes the service section, credentials protected. Raises on a refused write.
void writeService(const ServiceSettings &settings);

// The target login password under [Tembrix] PassWord, protected like the source password.
QString readTargetPassword();
void writeTargetPassword(const QString &password);

// How many rows of a result the query runner keeps at most: [Sorgu] EnCokSatir, a whole number
// above 0; DefaultQueryRowLimit when the file, the key or a usable number is missing.
inline constexpr qint64 DefaultQueryRowLimit = 100000;
qint64 readQueryRowLimit();
} // namespace InstallationSettings
