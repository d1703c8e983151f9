// The move of the central database from its SQLite file to PostgreSQL.
#include "Komutlar.h"

#include "CentralMove.h"
#include "Command.h"
#include "InstallationSettings.h"
#include "SecretFreeText.h"

#include <optional>

namespace Yonet {
// The order is the safeguard here: arguments, then settings, then the move, and only then the
// change of the settings file. An exception at one step skips those after it, so a failed move
// leaves the settings pointing at the old database.
int tasi(const QStringList &arguments) {
    Command command(QStringLiteral("tasi"),
                    QStringLiteral("Bir SQLite merkezi veritabanını boş bir PostgreSQL "
                                   "veritabanına taşır: şema kurulur, bütün tabloların bütün "
                                   "satırları kimlikleriyle tek işlemde aktarılır ve iki "
                                   "taraftaki satır sayıları karşılaştırılır. Bir hata olursa "
                                   "hedef boş kalır; SQLite dosyası hiç değişmez. Veritabanının "
                                   "şifresi adrese ya da ayarlar dosyasına değil, PostgreSQL'in "
                                   "parola dosyasına (~/.pgpass ya da PGPASSFILE) yazılır."));
    const QCommandLineOption target =
        valueOption(QStringLiteral("hedef"),
                    QStringLiteral("Boş PostgreSQL veritabanının adresi (gerekli): "
                                   "postgresql://[kullanıcı@]sunucu[:port]/veritabanı."),
                    QStringLiteral("adres"));
    const QCommandLineOption central =
        valueOption(QStringLiteral("merkez"),
                    QStringLiteral("Taşınacak SQLite dosyası (varsayılan: ayarlar dosyasındaki "
                                   "merkezi veritabanı)."),
                    QStringLiteral("dosya"));
    const QCommandLineOption update(
        QStringLiteral("ayarlari-guncelle"),
        QStringLiteral("Taşımadan sonra ayarlar dosyasındaki merkezi veritabanı hedef olur."));
    command.add(target);
    command.add(central);
    command.add(update);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    const QString address = command.required(target);
    // The settings are read before anything is moved: a file that cannot be updated stops the
    // move before it starts.
    std::optional<ServiceSettings> settings;
    // The optional also serves as the flag for the later update: it holds a value only when
    // --ayarlari-guncelle was given.
    if (command.isSet(update))
        settings = InstallationSettings::readService();
    // An explicit --merkez wins over the settings file, so the database moved need not be the one
    // the settings name.
    const QString file = command.isSet(central) ? command.value(central) : centralFromSettings();
    // Returns table names with row counts for the report. The unmasked address is passed here,
    // whereas the text for the user goes through SecretFreeText.
    const QList<QPair<QString, qint64>> tables = CentralMove::toPostgreSql(file, address);
    // Both values are given to one arg call, which replaces the markers together, so a percent
    // sign in the path or address cannot be mistaken for a marker.
    QString report = QStringLiteral("Merkezi veritabanı taşındı: %1 -> %2\n")
                         .arg(SecretFreeText::of(file), SecretFreeText::of(address));
    for (const auto &[table, rows] : tables)
        report += QStringLiteral("  %1: %2 satır\n").arg(table).arg(rows);
    // Only the central database is replaced; the other settings go back as they were read before
    // the move.
    if (settings) {
        settings->centralDatabase = address;
        InstallationSettings::writeService(*settings);
        report += QStringLiteral("Ayarlar dosyasındaki merkezi veritabanı: %1 (%2)\n")
                      .arg(SecretFreeText::of(address), InstallationSettings::filePath());
    }
    // Printed once at the end, so the line about the settings file appears only after writeService
    // has returned.
    print(stdout, report);
    return Ok;
}
} // namespace Yonet
