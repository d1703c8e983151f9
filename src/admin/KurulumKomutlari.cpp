// The central database and its installations: creating it, the current version, the
// target's password, installations reached through the service and this computer's service
// settings.
#include "Komutlar.h"

#include "AppError.h"
#include "CentralAdmin.h"
#include "Command.h"
#include "ConsolePassword.h"
#include "InstallationSettings.h"
#include "PrivateFile.h"
#include "ProcedureService.h"
#include "SecretFreeText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>
#include <QUrl>

namespace Yonet {
// Unlike the commands that work on an existing central database, this one does not call
// centralFromSettings(): the location comes from --merkez or the default. One static call creates
// the database, registers the first installation and returns the settings that the message
// reports.
int olustur(const QStringList &arguments) {
    Command command(QStringLiteral("olustur"),
                    QStringLiteral("Yeni bir merkezi veritabanı oluşturur, kurulumu kaydeder ve "
                                   "servis bilgilerini ayarlar dosyasına yazar. Var olan bir "
                                   "veritabanının üzerine yazmaz."));
    const QCommandLineOption central =
        valueOption(QStringLiteral("merkez"),
                    centralDescription +
                        QStringLiteral(" Varsayılan: ayarlar dosyasının klasöründe AKTARIM.db."),
                    QStringLiteral("yol"));
    const QCommandLineOption code = valueOption(
        QStringLiteral("ahkodu"), QStringLiteral("Kurulum kodu, iki karakter (varsayılan: 01)."),
        QStringLiteral("kod"));
    command.add(central);
    command.add(code);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    // The default is worked out here and not given to the option, so defaultCentralDatabase() is
    // called just when --merkez is absent.
    const QString location =
        command.isSet(central) ? command.value(central) : defaultCentralDatabase();
    const ServiceSettings settings = CentralAdmin::createWithInstallation(
        location, command.isSet(code) ? command.value(code) : QStringLiteral("01"));
    // The location goes through SecretFreeText because it is printed to the console. The three
    // values are filled in by one arg() call, so a "%2" inside a path is not mistaken for a
    // placeholder.
    print(stdout, QStringLiteral("Merkezi veritabanı oluşturuldu: %1\nKurulum \"%2\" kaydedildi; "
                                 "servis bilgileri yazıldı: %3\n")
                      .arg(SecretFreeText::of(settings.centralDatabase), settings.ahKodu,
                           InstallationSettings::filePath()));
    return Ok;
}

// Records which program version is the current one, together with the name of whoever set it.
int surum(const QStringList &arguments) {
    Command command(QStringLiteral("surum"),
                    QStringLiteral("Girişte beklenen program sürümünü belirler."));
    const QCommandLineOption addedBy = valueOption(
        QStringLiteral("ekleyen"),
        QStringLiteral("Kaydı ekleyen (varsayılan: işletim sistemindeki kullanıcı adı)."),
        QStringLiteral("ad"));
    command.add(addedBy);
    // The example in the help is this program's own version, the same macro that "--version"
    // prints.
    command.argument(QStringLiteral("SÜRÜM"),
                     QStringLiteral("Sürüm, örneğin %1.").arg(QStringLiteral(AKTARIM_VERSION)));
    if (!command.parse(arguments))
        return Ok;
    // Exactly one positional argument is asked for, and constFirst() relies on that: it must not
    // be called on an empty list.
    const QString version = command.positional(1, 1).constFirst();
    CentralAdmin admin(centralFromSettings());
    admin.setCurrentVersion(version,
                            command.isSet(addedBy) ? command.value(addedBy) : osUserName());
    print(stdout, QStringLiteral("Geçerli sürüm: %1\n").arg(version));
    return Ok;
}

// Works on this computer's settings file alone and needs no central database, so it can be run
// whether or not that database can be reached.
int hedefSifre(const QStringList &arguments) {
    Command command(QStringLiteral("hedef-sifre"),
                    QStringLiteral("Hedef veritabanı kullanıcısının (norvale) şifresini ayarlar "
                                   "dosyasına korumalı olarak yazar. İstenen, veritabanı "
                                   "sunucusundaki norvale kullanıcısının şifresidir; standart "
                                   "girdiden ya da --sifre-dosyasi dosyasından okunur."));
    const QCommandLineOption passwordFile = secretFileOption(
        QStringLiteral("sifre-dosyasi"), QStringLiteral("norvale kullanıcısının şifresi"));
    command.add(passwordFile);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    const QString password = command.secret(
        passwordFile, QStringLiteral("Hedef veritabanı kullanıcısının (norvale) şifresi"));
    // Checked before writing, so an empty input line cannot replace a password already stored.
    if (password.isEmpty())
        throw AppError(QStringLiteral("Şifre boş olamaz."));
    InstallationSettings::writeTargetPassword(password);
    print(stdout,
          QStringLiteral("Hedef şifresi yazıldı: %1\n").arg(InstallationSettings::filePath()));
    return Ok;
}

// Registers an installation and hands out its credentials once. The steps are ordered so that a
// failure leaves as little as possible behind: check the options, set up CentralAdmin, make the
// output file, register, then write. From the registration onwards the credentials exist nowhere
// else in readable form for the user, so a later failure has to point to --yenile.
int kurulumEkle(const QStringList &arguments) {
    Command command(QStringLiteral("kurulum-ekle"),
                    QStringLiteral("Merkezi veritabanına, ona aktarım servisi üzerinden ulaşacak "
                                   "bir bilgisayarın kurulumunu kaydeder. Kurulumun servis "
                                   "kullanıcı adı ve şifresi yalnız bu kez, iki satır olarak "
                                   "(önce kullanıcı adı) --dosya ile verilen yeni dosyaya (yalnız "
                                   "sahibi okuyabilir) ya da standart çıktıya yazılır; o "
                                   "bilgisayarda \"%1 servis-ayarla\" bu iki satırı standart "
                                   "girdiden okur. Bu bilgisayarın ayarlar dosyası değişmez.")
                        .arg(programName));
    const QCommandLineOption code = valueOption(
        QStringLiteral("ahkodu"), QStringLiteral("Yeni kurulumun kodu, iki karakter (gerekli)."),
        QStringLiteral("kod"));
    const QCommandLineOption renew(
        QStringLiteral("yenile"),
        QStringLiteral("Kayıtlı bir kurulum yeni bilgiler alır; eskileri geçersiz olur."));
    const QCommandLineOption file = valueOption(
        QStringLiteral("dosya"),
        QStringLiteral("Bilgiler standart çıktı yerine bu yeni dosyaya yazılır; dosya yalnız "
                       "sahibinin okuyabileceği biçimde oluşturulur, var olan bir dosya "
                       "reddedilir."),
        QStringLiteral("dosya"));
    command.add(code);
    command.add(renew);
    command.add(file);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    const QString ahKodu = command.required(code);
    // Set up before the output file is made, so that a failure here does not leave an empty file
    // on disk.
    CentralAdmin admin(centralFromSettings());
    // The file is made (empty, private) before the credentials exist, so that a file that cannot
    // be made leaves the installation unregistered.
    const QString path = command.value(file);
    if (command.isSet(file)) {
        QString error;
        // The outcome comes back as a bool with the reason in `error`, and is turned into an
        // AppError here so that it reaches the user like other bad input.
        if (!PrivateFile::createEmpty(path, &error))
            throw AppError(QStringLiteral("Dosya oluşturulamadı: %1 (%2)")
                               .arg(QDir::toNativeSeparators(path), error));
    }
    // Declared outside the try block because the credentials are needed after it.
    ServiceSettings issued;
    try {
        issued = admin.addInstallation(ahKodu, command.isSet(renew));
    } catch (const AppError &) {
        // Removes the empty file made above. Left in place, it would make the next attempt with
        // the same name fail, since an existing file is refused. Deleting is right because this
        // run created the file.
        if (command.isSet(file))
            QFile::remove(path);
        // A bare throw passes on the same exception, with its message unchanged.
        throw;
    }
    // User name first, password second, each closed by a newline: servisAyarla() reads them in
    // this order with two separate reads. Changing the order or adding a line breaks that
    // exchange.
    const QString lines =
        issued.userNameEnc + QLatin1Char('\n') + issued.passwordEnc + QLatin1Char('\n');
    // The explanation goes to stderr and the credentials to stdout, so redirecting or piping
    // stdout yields just the two lines that servis-ayarla expects.
    if (!command.isSet(file)) {
        print(stderr, QStringLiteral("Kurulum \"%1\" kaydedildi. Servis kullanıcı adı ve şifresi "
                                     "aşağıda; bir daha gösterilmez:\n")
                          .arg(issued.ahKodu));
        print(stdout, lines);
        return Ok;
    }
    // Opens the file made earlier instead of creating a new one, so the permissions it was created
    // with stay in force.
    QFile out(path);
    // flush() is part of the test because QFile buffers: write() can succeed while a full disk
    // shows up only when the buffer is written out. The tests run left to right, so nothing is
    // written if opening fails.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(lines.toUtf8()) < 0 ||
        !out.flush())
        // Registered, but the credentials are lost: say how to issue new ones.
        throw AppError(QStringLiteral("Kurulum \"%1\" kaydedildi ama bilgileri %2 dosyasına "
                                      "yazılamadı (%3). Yeni bilgiler için: %4 kurulum-ekle "
                                      "--ahkodu %1 --yenile")
                           .arg(issued.ahKodu, QDir::toNativeSeparators(path), out.errorString(),
                                programName));
    out.close();
    // Names the file but not its contents, so the credentials do not appear on the console.
    print(stdout, QStringLiteral("Kurulum \"%1\" kaydedildi. Servis kullanıcı adı ve şifresi "
                                 "%2 dosyasında; bir daha gösterilmez.\n")
                      .arg(issued.ahKodu, QDir::toNativeSeparators(path)));
    return Ok;
}

// Makes an installation's credentials invalid without deleting its record, which is why
// kurulum-ekle needs --yenile to give the same code new ones.
int kurulumIptal(const QStringList &arguments) {
    Command command(QStringLiteral("kurulum-iptal"),
                    QStringLiteral("Bir kurulumun servis kullanıcı adını ve şifresini geçersiz "
                                   "kılar: o bilgilerle gelen her çağrı reddedilir (örneğin "
                                   "kaybolan ya da elden çıkan bir bilgisayar için). Kurulum "
                                   "kaydı kalır; \"%1 kurulum-ekle --ahkodu KOD --yenile\" ona "
                                   "yeni bilgiler verir.")
                        .arg(programName));
    const QCommandLineOption code =
        valueOption(QStringLiteral("ahkodu"),
                    QStringLiteral("Kurulum kodu, iki karakter (gerekli)."), QStringLiteral("kod"));
    command.add(code);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    const QString ahKodu = command.required(code);
    CentralAdmin admin(centralFromSettings());
    // False means the installation had been revoked before; the message says so and the status is
    // still Ok, so the command can be repeated.
    const bool revoked = admin.revokeInstallation(ahKodu);
    print(stdout, (revoked ? QStringLiteral("Kurulum \"%1\" iptal edildi; servis bilgileri "
                                            "artık geçersiz.\n")
                           : QStringLiteral("Kurulum \"%1\" zaten iptal edilmişti.\n"))
                      .arg(ahKodu));
    return Ok;
}

// Connects this computer to the service in three stages: check the options, read the two
// credential lines and save, then make a trial call. Nothing is written until the checks have
// passed, so wrong input leaves the settings file as it was.
int servisAyarla(const QStringList &arguments) {
    Command command(QStringLiteral("servis-ayarla"),
                    QStringLiteral("Bu bilgisayarı merkezi veritabanına aktarım servisi üzerinden "
                                   "bağlar: servisin adresi, kurulum kodu ve kurulumun servis "
                                   "bilgileri (\"%1 kurulum-ekle\" yazdığı iki satır, standart "
                                   "girdiden) ayarlar dosyasına yazılır, bilgiler korumalı olarak. "
                                   "Ardından servise bir deneme çağrısı gönderilir.")
                        .arg(programName));
    const QCommandLineOption address =
        valueOption(QStringLiteral("adres"),
                    QStringLiteral("Servisin adresi (gerekli), örneğin https://sunucu:8443."),
                    QStringLiteral("adres"));
    const QCommandLineOption authority = valueOption(
        QStringLiteral("sertifika-yetkilisi"),
        QStringLiteral("Servisin sertifikasını imzalayan yetkilinin sertifika dosyası (PEM), "
                       "sistemin güvendiklerine ek olarak."),
        QStringLiteral("dosya"));
    const QCommandLineOption code =
        valueOption(QStringLiteral("ahkodu"),
                    QStringLiteral("Kurulum kodu, iki karakter (gerekli)."), QStringLiteral("kod"));
    const QCommandLineOption timeout =
        valueOption(QStringLiteral("baglanti-zaman-asimi"),
                    QStringLiteral("Servisin bağlantısı için beklenecek saniye (varsayılan: %1).")
                        .arg(ServiceSettings::DefaultConnectTimeoutSeconds),
                    QStringLiteral("saniye"));
    const QCommandLineOption noTrial(QStringLiteral("denemeden"),
                                     QStringLiteral("Deneme çağrısı gönderilmez."));
    for (const QCommandLineOption &option : {address, authority, code, timeout, noTrial})
        command.add(option);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    // Starts from the stored settings, if there are some, so that fields this command does not set
    // are carried over when the whole record is written back.
    ServiceSettings settings =
        InstallationSettings::readServiceIfPresent().value_or(ServiceSettings());
    settings.address = command.required(address).trimmed();
    // Strict mode makes a malformed address invalid; the default mode would try to repair it and
    // accept something other than what was typed.
    const QUrl url(settings.address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty())
        throw AppError(QStringLiteral("Servis adresi https://sunucu[:port] biçiminde olmalıdır: %1")
                           .arg(SecretFreeText::of(settings.address)));
    settings.ahKodu = command.required(code);
    // "01" passes and "1" does not. The code is checked here because this command does not open
    // the central database to look it up.
    if (settings.ahKodu.size() != 2)
        throw AppError(
            QStringLiteral("Kurulum kodu iki karakter olmalıdır: %1").arg(settings.ahKodu));
    // Forgets an authority carried over from the old settings, so running the command without
    // --sertifika-yetkilisi goes back to the system's own certificates.
    settings.certificateAuthority.clear();
    if (command.isSet(authority)) {
        // Stored as an absolute path because later runs may start in another folder: "ca.pem"
        // typed in /home/x is kept as /home/x/ca.pem.
        const QString file = QFileInfo(command.value(authority)).absoluteFilePath();
        // The list is empty both when the file cannot be read and when it holds no PEM
        // certificate, so one message covers the two cases.
        if (QSslCertificate::fromPath(file, QSsl::Pem).isEmpty())
            throw AppError(QStringLiteral("Sertifika yetkilisi dosyası okunamadı ya da PEM "
                                          "biçiminde sertifika içermiyor: %1")
                               .arg(file));
        settings.certificateAuthority = file;
    }
    // Like the authority, an earlier timeout is not kept: without the option the value returns to
    // the default.
    settings.connectTimeoutSeconds = ServiceSettings::DefaultConnectTimeoutSeconds;
    if (command.isSet(timeout)) {
        bool ok = false;
        // A failed conversion stores 0 here, but the check below throws before the settings are
        // written. 1 and 600 are accepted; 0, 601 and "10s" are not.
        settings.connectTimeoutSeconds = command.value(timeout).toInt(&ok);
        if (!ok || settings.connectTimeoutSeconds < 1 || settings.connectTimeoutSeconds > 600)
            throw AppError(QStringLiteral("Bağlantı zaman aşımı 1 ile 600 saniye arasında "
                                          "olmalıdır: %1")
                               .arg(command.value(timeout)));
    }
    // Two reads in the order kurulum-ekle writes the lines. They come after the option checks, so
    // a mistyped option is reported before the credentials are asked for. trimmed() drops stray
    // spaces or a carriage return picked up when the lines were copied.
    settings.userNameEnc = ConsolePassword::read(QStringLiteral("Servis kullanıcı adı")).trimmed();
    settings.passwordEnc = ConsolePassword::read(QStringLiteral("Servis şifresi")).trimmed();
    if (settings.userNameEnc.isEmpty() || settings.passwordEnc.isEmpty())
        throw AppError(QStringLiteral("Servis kullanıcı adı ve şifresi boş olamaz."));
    // Saved before the trial call, so if the service cannot be reached the settings stay and the
    // credentials need not be entered again.
    InstallationSettings::writeService(settings);
    print(stdout,
          QStringLiteral("Servis bilgileri yazıldı: %1\n").arg(InstallationSettings::filePath()));
    if (command.isSet(noTrial))
        return Ok;
    try {
        // The call's result is not used: returning without an AppError is what counts as success.
        // It uses the settings in memory, including the new authority and timeout, so it tries the
        // same values that were just saved.
        createProcedureService(settings)->ExecProc(QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION"),
                                                   settings.ahKodu, settings.userNameEnc,
                                                   settings.passwordEnc, QString());
    } catch (const AppError &e) {
        // Caught here and turned into a status of its own, so a script can tell "saved, but the
        // service did not answer properly" from refused input, which leaves as an AppError.
        print(stderr, QStringLiteral("Deneme çağrısı başarısız: %1\n").arg(e.message()));
        return ServiceFailed;
    }
    print(stdout, QStringLiteral("Servis yanıt verdi: %1\n").arg(url.toDisplayString()));
    return Ok;
}
} // namespace Yonet
