/*
 * Turns a command line into one subcommand call. application() looks through the raw argv to
 * decide which kind of Qt application object to build, while run() parses the general options,
 * applies the settings path and passes the remaining arguments to a function found in a table. The
 * two read the command line separately, so they must agree on which argument is the subcommand.
 * The same table supplies the main help, so an entry there is both callable and listed.
 */
#include "Komutlar.h"

#include "AppError.h"
#include "Command.h"
#include "InstallationSettings.h"
#include "KomutSatiriHatasi.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstring>
#include <functional>

namespace Yonet {
namespace {
// `name` is what the user types and is read as Latin-1; `summary` holds Turkish letters and is
// read as UTF-8. `run` gets the arguments after the name, without the name itself.
struct Subcommand {
    const char *name;
    const char *summary;
    std::function<int(const QStringList &)> run;
};

// The order here is the order in the help. A function such as kullaniciEkle repeats its name in
// its own Command, so renaming an entry means changing both places.
const Subcommand subcommands[] = {
    {"olustur", "Merkezi veritabanını ve kurulumu oluşturur.", olustur},
    {"kullanici-ekle", "Kullanıcı ekler (şifre standart girdiden).", kullaniciEkle},
    {"kullanici-listele", "Kullanıcıları ve yetkilerini listeler.", kullaniciListele},
    {"kullanici-pasif", "Bir kullanıcıyı pasif yapar (giriş yapamaz).", kullaniciPasif},
    {"kullanici-aktif", "Pasif bir kullanıcıyı yeniden aktif yapar.", kullaniciAktif},
    {"sifre-sifirla", "Bir kullanıcının şifresini değiştirir (şifre standart girdiden).",
     sifreSifirla},
    {"yetki-ver", "Kullanıcıya yetki verir.", yetkiVer},
    {"yetki-tanimla", "Bir yetkinin grubunu, başlığını ve risk seviyesini belirler.", yetkiTanimla},
    {"yetki-listele", "Tanımlı yetkileri listeler.", yetkiListele},
    {"surum", "Geçerli program sürümünü belirler.", surum},
    {"hedef-sifre", "Hedef veritabanı şifresini yazar (şifre standart girdiden).", hedefSifre},
    {"firma-ekle", "Firma ekler.", firmaEkle},
    {"firma-listele", "Firmaları listeler.", firmaListele},
    {"katalog-al", "Bir firmanın kataloğunu klasörden alır.", katalogAl},
    {"katalog-ver", "Bir firmanın kataloğunu klasöre yazar.", katalogVer},
    {"isteyen-ekle", "SQL değişikliği isteyebilecek bir kişi ekler.", degisiklikIsteyenEkle},
    {"istek-kaydet", "Bir grubun SQL'i için değişiklik isteği kaydeder.", degisiklikIstegi},
    {"gorus-tamamla", "Bir görüş öneri kaydını tamamlandı (ya da beklemede) yapar.", gorusTamamla},
    {"demo", "Tanıtım kurulumunu hazırlar (şifre standart girdiden).", demo},
    {"tasi", "SQLite merkezi veritabanını boş bir PostgreSQL veritabanına taşır.", tasi},
    {"kurulum-ekle", "Servis üzerinden bağlanacak bir kurulum kaydeder.", kurulumEkle},
    {"kurulum-listele", "Kayıtlı kurulumları listeler.", kurulumListele},
    {"kurulum-iptal", "Bir kurulumun servis bilgilerini geçersiz kılar.", kurulumIptal},
    {"servis-ayarla", "Bu bilgisayarı aktarım servisine bağlar (bilgiler standart girdiden).",
     servisAyarla},
    {"cagir", "Bir yordam çağrısı gönderir ve yanıtı yazar.", cagir},
    {"gecmis", "Kaydedilen aktarım çalışmalarını ve gruplarını yazar.", gecmis},
    {"rapor", "Bir aktarım çalışmasının raporunu PDF olarak yazar.", rapor},
};

// Qt's PDF writer takes its fonts from the platform: these alone start a GUI application.
const char *const drawingSubcommands[] = {"rapor"};

QString mainHelp() {
    QString text = QStringLiteral("Kullanım: %1 [--ayarlar DOSYA] KOMUT [seçenekler]\n"
                                  "          %1 --help | --version\n\n"
                                  "Merkezi veritabanının yönetimi.\n\n"
                                  "Seçenekler:\n"
                                  "  --ayarlar DOSYA  Ayarlar dosyası (varsayılan: programın "
                                  "klasöründeki\n"
                                  "                   Ayarlar.INI; orası yazılamıyorsa "
                                  "kullanıcının ayar\n"
                                  "                   klasöründeki).\n"
                                  "  -h, --help       Bu yardımı gösterir.\n"
                                  "  -v, --version    Sürümü gösterir.\n\n"
                                  "Komutlar:\n")
                       .arg(programName);
    // Names are padded to 17 characters, the length of kullanici-listele, so "surum" gets 12
    // spaces. A longer name would not be cut but would push its summary out of the column.
    for (const Subcommand &sub : subcommands)
        text += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(sub.name).leftJustified(17),
                         QString::fromUtf8(sub.summary));
    text += QStringLiteral("\nBir komutun seçenekleri için: %1 KOMUT --help\n").arg(programName);
    return text + helpFooter();
}
} // namespace

// Qt keeps the reference to `argc` and the `argv` pointer, so both must outlive the returned
// object.
std::unique_ptr<QCoreApplication> application(int &argc, char **argv) {
    // The subcommand is the first argument that is neither an option nor --ayarlar's value, as
    // run() reads it.
    const char *subcommand = nullptr;
    // For "--ayarlar x.ini rapor" the first argument matches, x.ini is skipped and rapor is taken.
    // "--ayarlar=x.ini" is a single argument starting with a dash and is passed over whole.
    for (int i = 1; i < argc && !subcommand; ++i) {
        if (std::strcmp(argv[i], "--ayarlar") == 0)
            ++i;
        else if (argv[i][0] != '-')
            subcommand = argv[i];
    }
    // With no subcommand the pointer stays null, which strcmp() must not receive; hence the test
    // before it.
    for (const char *drawing : drawingSubcommands) {
        if (subcommand && std::strcmp(subcommand, drawing) == 0) {
            // Must be set before the QGuiApplication is constructed, because the constructor loads
            // the platform plugin. An empty variable counts as unset.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

int run(const QStringList &arguments) {
    QCommandLineParser parser;
    // Parsing stops at the subcommand, so in "yetki-ver --help" the option reaches yetkiVer()
    // instead of being taken, or rejected as unknown, here.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // The descriptions stay empty because mainHelp() writes the option texts itself.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption settings(QStringLiteral("ayarlar"), QString(),
                                      QStringLiteral("dosya"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(settings);
    // parse() reports failure to the caller, where process() would print a message and end the
    // program, bypassing AppError.
    if (!parser.parse(arguments))
        throw AppError(
            QStringLiteral("%1\nYardım için: %2 --help")
                .arg(KomutSatiriHatasi::metin(parser, {help, version, settings}, arguments),
                     programName));
    // Has to come before the dispatch below, so that the subcommand finds its settings in the
    // chosen file.
    if (parser.isSet(settings))
        InstallationSettings::setFilePath(parser.value(settings));
    const QStringList rest = parser.positionalArguments();
    // The general help and version options count when no subcommand was written; if both are
    // given, help wins.
    if (rest.isEmpty()) {
        if (parser.isSet(help)) {
            print(stdout, mainHelp());
            return Ok;
        }
        if (parser.isSet(version)) {
            print(stdout,
                  QStringLiteral("%1 %2\n").arg(programName, QStringLiteral(AKTARIM_VERSION)));
            return Ok;
        }
        throw AppError(QStringLiteral("Komut yazılmadı.\n\n%1").arg(mainHelp()));
    }
    // The comparison is exact, including case, and the first match is run.
    for (const Subcommand &sub : subcommands) {
        if (rest.constFirst() == QLatin1String(sub.name))
            return sub.run(rest.mid(1));
    }
    throw AppError(QStringLiteral("Bilinmeyen komut: %1\n\n%2").arg(rest.constFirst(), mainHelp()));
}
} // namespace Yonet
