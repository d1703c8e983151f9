// The demo installation.
#include "Komutlar.h"

#include "AppError.h"
#include "CentralAdmin.h"
#include "Command.h"
#include "ConsolePassword.h"
#include "DemoKatalogUretici.h"
#include "DemoVerisi.h"
#include "InstallationSettings.h"
#include "SecretFreeText.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace Yonet {
// Prepares the demo installation in a fixed order: check the options, settle the central database,
// read the passwords, reach the server, seed the central record, then fill the practice's
// databases. The order matters, because what can be refused cheaply is refused before anything
// permanent is written. Bad options and failed connections leave as AppError; nothing is caught
// here.
int demo(const QStringList &arguments) {
    Command command(QStringLiteral("demo"),
                    QStringLiteral("Tanıtım kurulumunu hazırlar: merkezi veritabanı (yoksa "
                                   "oluşturulur), kurulum, bu programın sürümü, bütün yetkilere "
                                   "sahip \"demo\" kullanıcısı ve örnek firmalar. Şifre standart "
                                   "girdiden okunur."));
    const QCommandLineOption central =
        valueOption(QStringLiteral("merkez"),
                    centralDescription + QStringLiteral(" Varsayılan: ayarlar dosyasındaki, o da "
                                                        "yoksa ayarlar klasöründe AKTARIM.db."),
                    QStringLiteral("yol"));
    const QCommandLineOption code = valueOption(
        QStringLiteral("ahkodu"), QStringLiteral("Kurulum kodu, iki karakter (varsayılan: 01)."),
        QStringLiteral("kod"));
    const QCommandLineOption catalogue =
        valueOption(QStringLiteral("katalog"),
                    QStringLiteral("Tanıtım firmasının (1) aktarım kataloğu bu klasörden alınır "
                                   "(örneğin demo/katalog/sqlite)."),
                    QStringLiteral("klasör"));
    const QCommandLineOption data = valueOption(
        QStringLiteral("veri"),
        QStringLiteral("Tanıtım muayenehanesinin kaynak (ESKI_AHBS) ve hedef (NORVALE_AHBS) "
                       "veritabanları bu klasörde, postgresql://sunucu[:port]/veritabanı "
                       "adresindeki veritabanının bu adlı şemalarında ya da bu SQL Server "
                       "sunucusunda (sunucu, sunucu,port, sunucu\\örnek ya da odbc:...) bu adlı "
                       "veritabanları olarak kurulur (var olanların yerine) ve ayarlar dosyasının "
                       "bağlantı bilgileri onlara yöneltilir. Sunucuya hedef kullanıcısı "
                       "(norvale) bağlanır; şifresi demo şifresinden sonra standart girdiden "
                       "okunur."),
        QStringLiteral("klasör|adres|sunucu"));
    const QCommandLineOption targetPasswordFile = valueOption(
        QStringLiteral("norvale-sifre-dosyasi"),
        QStringLiteral("PostgreSQL ya da SQL Server'daki hedef kullanıcısının (norvale) şifresi "
                       "standart girdiden değil, bu dosyanın ilk satırından okunur."),
        QStringLiteral("dosya"));
    const QCommandLineOption scale =
        valueOption(QStringLiteral("olcek"),
                    QStringLiteral("Kaynak verinin ölçeği (varsayılan 1: yaklaşık 600.000 satır)."),
                    QStringLiteral("sayı"));
    const QCommandLineOption groups = valueOption(
        QStringLiteral("grup-sayisi"),
        QStringLiteral("Tanıtım firmasının kataloğu --katalog klasöründen bu kadar grupla "
                       "yazılır: muayene, tanı, reçete, aşı ve tahlil grupları tarih "
                       "dilimlerine bölünür (toplu aktarımın ölçümü için)."),
        QStringLiteral("sayı"));
    command.add(central);
    command.add(code);
    command.add(catalogue);
    command.add(data);
    command.add(targetPasswordFile);
    command.add(scale);
    command.add(groups);
    // A false result ends the command with Ok before any option value is looked at.
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    // The sliced catalogue is written to a folder of its own and taken in from there.
    QTemporaryDir slicedFolder;
    // Holds the folder seedDemo will read: the one given, or the sliced copy once it is written.
    // The temporary folder is declared outside the block below because QTemporaryDir deletes its
    // directory when destroyed, and the catalogue must still exist when seedDemo runs.
    QString catalogueFolder = command.value(catalogue);
    if (command.isSet(groups)) {
        bool ok = false;
        const int count = command.value(groups).toInt(&ok);
        if (!ok)
            throw AppError(QStringLiteral("Geçersiz grup sayısı: %1").arg(command.value(groups)));
        // The slices are cut from an existing catalogue, so a group count alone gives the
        // generator nothing to work on.
        if (catalogueFolder.isEmpty())
            throw AppError(QStringLiteral("--grup-sayisi için --katalog klasörü gerekir."));
        if (!slicedFolder.isValid())
            throw AppError(
                QStringLiteral("Geçici klasör oluşturulamadı: %1").arg(slicedFolder.errorString()));
        DemoKatalogUretici(catalogueFolder).yaz(slicedFolder.path(), count);
        catalogueFolder = slicedFolder.path();
    }
    double olcek = 1.0;
    if (command.isSet(scale)) {
        bool ok = false;
        olcek = command.value(scale).toDouble(&ok);
        if (!ok || olcek <= 0 || olcek > 1000)
            throw AppError(QStringLiteral("Geçersiz ölçek: %1").arg(command.value(scale)));
    }
    // The central database is looked for in three places, the first non-empty one winning: the
    // option, the service settings, the default path. Testing for empty text and not for isSet
    // lets an empty --merkez fall through as well.
    QString location = command.value(central);
    // A new installation has no settings file, or no service section in it, yet.
    if (location.isEmpty())
        location = InstallationSettings::readServiceIfPresent()
                       .value_or(ServiceSettings())
                       .centralDatabase;
    if (location.isEmpty())
        location = defaultCentralDatabase();
    // Both tests stay false without --veri, so no server is contacted and no second password is
    // read in that case.
    const bool postgresql = command.isSet(data) && DemoVerisi::postgresqlMi(command.value(data));
    const bool sqlServer = command.isSet(data) && DemoVerisi::sqlServerMi(command.value(data));
    // Checked before the first password is asked for, so that a wrong combination does not cost
    // the user any typing.
    if (command.isSet(targetPasswordFile) && !postgresql && !sqlServer)
        throw AppError(QStringLiteral("--norvale-sifre-dosyasi yalnız --veri bir PostgreSQL "
                                      "adresi ya da SQL Server sunucusu olduğunda verilir."));
    // With piped input the order of the reads is part of the interface: the demo user's password
    // is the first line and the target login's password the next, unless the latter comes from a
    // file.
    const QString password = ConsolePassword::read(QStringLiteral("Demo kullanıcısının şifresi"));
    // The server is reached before anything is written: a wrong address or password changes
    // nothing.
    std::unique_ptr<DemoVerisi::PostgreSqlVerisi> server;
    std::unique_ptr<DemoVerisi::SqlServerVerisi> sqlServerData;
    // The constructor makes the connection and throws when it is refused. Without
    // --norvale-sifre-dosyasi the value passed on is empty, which makes hedefSifresiOku read
    // standard input.
    if (postgresql)
        server = std::make_unique<DemoVerisi::PostgreSqlVerisi>(
            command.value(data), DemoVerisi::hedefSifresiOku(command.value(targetPasswordFile)));
    if (sqlServer)
        sqlServerData = std::make_unique<DemoVerisi::SqlServerVerisi>(
            command.value(data), DemoVerisi::hedefSifresiOku(command.value(targetPasswordFile)));
    // From here on the installation is changed. The catalogue folder may be the sliced copy, the
    // given folder or empty when no catalogue was asked for.
    CentralAdmin::seedDemo(location,
                           command.isSet(code) ? command.value(code) : QStringLiteral("01"),
                           password, PasswordCost::interactive(), catalogueFolder);
    // The lists go in through a second CentralAdmin on the same location, which therefore has to
    // follow seedDemo.
    CentralAdmin(location).seedDemoLists();
    if (command.isSet(data)) {
        // The server objects tell which kind of target was chosen; with neither present the --veri
        // text is a SQLite folder. Each variant returns source row counts keyed by table and
        // points the connection settings at what it built.
        const QMap<QString, qint64> rows = server ? server->kur(olcek)
                                           : sqlServerData
                                               ? sqlServerData->kur(olcek)
                                               : DemoVerisi::sqliteKur(command.value(data), olcek);
        qint64 total = 0;
        for (qint64 n : rows)
            total += n;
        // An "odbc:" text can carry credentials, so server texts pass through SecretFreeText
        // before they are printed. A folder is shown as an absolute path instead.
        const QString where = server || sqlServerData
                                  ? SecretFreeText::of(command.value(data))
                                  : QFileInfo(command.value(data)).absoluteFilePath();
        print(stdout, QStringLiteral("Tanıtım verisi: %1 (%2 kaynak satır)\n")
                          .arg(where, QString::number(total)));
    }
    // The path is read back from the settings and not taken from the local variable, so the
    // message shows what the installation will really use. The strict readService fits here
    // because the service section is expected to exist by now.
    print(stdout, QStringLiteral("Demo hazır: %1\nGiriş adı: %2\n")
                      .arg(SecretFreeText::of(InstallationSettings::readService().centralDatabase),
                           QLatin1String(CentralAdmin::demoSignInName)));
    return Ok;
}
} // namespace Yonet
