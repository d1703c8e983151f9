// The firms, their catalogues and the requests to change a catalogue's SQL.
#include "Komutlar.h"

#include "AppError.h"
#include "CentralAdmin.h"
#include "Command.h"

namespace Yonet {
namespace {
// Shared by the commands that work on one firm's catalogue, so that the option has the same name
// and help text in each of them. It is declared as an ordinary option; that it is required is
// enforced by firmId.
QCommandLineOption firmOption() {
    return valueOption(QStringLiteral("firma"),
                       QStringLiteral("Kataloğun ait olduğu firmanın numarası (gerekli)."),
                       QStringLiteral("no"));
}

// Turns the required option into a firm number: "12" gives 12, while "0", "-3" and "12a" raise
// AppError with the text as typed. The ok flag separates a real 0 from the 0 that toLongLong
// returns for unreadable or overflowing text, though both are refused here.
qint64 firmId(const Command &command, const QCommandLineOption &option) {
    const QString text = command.required(option);
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (!ok || id <= 0)
        throw AppError(
            QStringLiteral("Firma numarası sıfırdan büyük bir tam sayı olmalıdır: %1").arg(text));
    return id;
}

// The counts come from the catalogue object handed back by the import or export, so the message
// reflects what was processed and not what was asked for. Chaining arg is harmless here because
// the inserted numbers cannot contain a place marker.
QString catalogueSummary(const FirmCatalogue &catalogue) {
    return QStringLiteral("%1 grup, %2 kurulum ve %3 tamamlama komutu")
        .arg(catalogue.gruplar.size())
        .arg(catalogue.kurulum.size())
        .arg(catalogue.tamamlama.size());
}

// Appended to the help of both katalog-al and katalog-ver, since the folder one writes is what the
// other reads; a change of the layout has to be made in this one text.
const QString catalogueLayout = QStringLiteral(
    "Klasör düzeni: gruplar/<sıra>-<ad>/ (grup.ini, aciklama.txt, FIRMASQL.sql, INSERTSQL.sql, "
    "TRUNCATE_SQL.sql, NORVALESQL.sql, UPDATESQL.sql, kontrol/<no>.sql, update/<no>.sql), "
    "kurulum/<no>.sql, tamamlama/<no>.sql.");
} // namespace

// Collects the options into a FirmInfo and hands it to addFirm, which returns the number the firm
// got. All checks made here come before the central database is opened, so a typing error is
// reported without touching it.
int firmaEkle(const QStringList &arguments) {
    Command command(QStringLiteral("firma-ekle"),
                    QStringLiteral("Verileri aktarılacak bir firma ekler."));
    const QCommandLineOption name = valueOption(
        QStringLiteral("ad"), QStringLiteral("Firma adı (gerekli)."), QStringLiteral("ad"));
    const QCommandLineOption id =
        valueOption(QStringLiteral("id"), QStringLiteral("Firma numarası (varsayılan: sıradaki)."),
                    QStringLiteral("no"));
    const QCommandLineOption user =
        valueOption(QStringLiteral("kullanici-adi"),
                    QStringLiteral("Firma veritabanının kullanıcı adı."), QStringLiteral("ad"));
    const QCommandLineOption database =
        valueOption(QStringLiteral("veritabani"),
                    QStringLiteral("Firma veritabanının yolu ya da adı."), QStringLiteral("yol"));
    // Built directly and without a value name, unlike the options around it, which makes it a
    // switch: its presence is the whole information, read with isSet. The same holds for --pasif.
    const QCommandLineOption main(QStringLiteral("ana-firma"), QStringLiteral("Ana firma."));
    const QCommandLineOption connection = valueOption(
        QStringLiteral("baglanti"), QStringLiteral("Bağlantı metni."), QStringLiteral("metin"));
    const QCommandLineOption area = valueOption(QStringLiteral("alan-ismi"),
                                                QStringLiteral("Alan ismi."), QStringLiteral("ad"));
    const QCommandLineOption passive(QStringLiteral("pasif"),
                                     QStringLiteral("Firma pasif eklenir."));
    for (const QCommandLineOption &option :
         {name, id, user, database, main, connection, area, passive})
        command.add(option);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    FirmInfo firm;
    firm.firmaAdi = command.required(name);
    // Without --id the number stays at FirmInfo's default, and the choice of the next one is left
    // to addFirm. A number that is given must be positive, by the same rule as in firmId, but
    // there the option is required.
    if (command.isSet(id)) {
        bool ok = false;
        firm.id = command.value(id).toLongLong(&ok);
        if (!ok || firm.id <= 0)
            throw AppError(
                QStringLiteral("Firma numarası sıfırdan büyük bir tam sayı olmalıdır: %1")
                    .arg(command.value(id)));
    }
    // These texts are optional and are passed on as typed; nothing here checks that the firm's
    // database can be reached.
    firm.kullaniciAdi = command.value(user);
    firm.databaseYolu = command.value(database);
    firm.anaFirma = command.isSet(main);
    firm.connectionString = command.value(connection);
    firm.alanIsmi = command.value(area);
    // The switch is the negative of the field: a firm is active unless --pasif is given.
    firm.aktif = !command.isSet(passive);
    CentralAdmin admin(centralFromSettings());
    const qint64 newId = admin.addFirm(firm);
    // The number is inserted first and the name last, so a "%1" inside a firm name is not taken
    // for a place marker.
    print(stdout, QStringLiteral("Firma eklendi: %1 - %2\n").arg(newId).arg(firm.firmaAdi));
    return Ok;
}

// Replaces the whole catalogue of one firm with the content of a folder. The command itself only
// settles the firm, the folder and the user; checking and storing happen inside importCatalogue.
int katalogAl(const QStringList &arguments) {
    Command command(QStringLiteral("katalog-al"),
                    QStringLiteral("Bir firmanın aktarım kataloğunu klasörden merkezi "
                                   "veritabanına alır; firmanın var olan kataloğunun tamamının "
                                   "yerine geçer. Klasör önce baştan sona denetlenir; bir hata "
                                   "varsa hiçbir şey değişmez.\n") +
                        catalogueLayout);
    const QCommandLineOption firm = firmOption();
    command.add(firm);
    command.argument(QStringLiteral("KLASÖR"), QStringLiteral("Katalog klasörü."));
    if (!command.parse(arguments))
        return Ok;
    const qint64 id = firmId(command, firm);
    // The bounds 1 and 1 ask for exactly one folder, which is what makes constFirst valid on the
    // result.
    const QString folder = command.positional(1, 1).constFirst();
    CentralAdmin admin(centralFromSettings());
    // The operating system user is recorded with the import, cut to its first 50 characters;
    // shorter names pass unchanged.
    const FirmCatalogue catalogue = admin.importCatalogue(id, folder, osUserName().left(50));
    print(stdout, QStringLiteral("Katalog alındı: firma %1, %2.\n")
                      .arg(QString::number(id), catalogueSummary(catalogue)));
    return Ok;
}

// The counterpart of katalog-al, with the same options and order of checks. It passes no user
// name, as it only takes data out of the central record.
int katalogVer(const QStringList &arguments) {
    Command command(QStringLiteral("katalog-ver"),
                    QStringLiteral("Bir firmanın aktarım kataloğunu boş ya da olmayan bir "
                                   "klasöre yazar; yazılan klasör katalog-al ile geri "
                                   "alınabilir.\n") +
                        catalogueLayout);
    const QCommandLineOption firm = firmOption();
    command.add(firm);
    command.argument(QStringLiteral("KLASÖR"), QStringLiteral("Boş ya da olmayan klasör."));
    if (!command.parse(arguments))
        return Ok;
    const qint64 id = firmId(command, firm);
    const QString folder = command.positional(1, 1).constFirst();
    CentralAdmin admin(centralFromSettings());
    const FirmCatalogue catalogue = admin.exportCatalogue(id, folder);
    // All three values go in with one arg call, which replaces the markers in a single pass.
    // Chained calls would look for markers again inside a folder name such as "yedek%2".
    print(stdout, QStringLiteral("Katalog yazıldı: firma %1, %2: %3\n")
                      .arg(QString::number(id), catalogueSummary(catalogue), folder));
    return Ok;
}

// Adds a person to the list of those who may ask for changes. A requester belongs to no firm, so
// there is no --firma here.
int degisiklikIsteyenEkle(const QStringList &arguments) {
    Command command(QStringLiteral("isteyen-ekle"),
                    QStringLiteral("Aktarım SQL'inde değişiklik isteyebilecek bir kişi ekler; "
                                   "çalışma alanı onu \"Ad Soyad\" listesinde sunar."));
    const QCommandLineOption name =
        valueOption(QStringLiteral("ad-soyad"), QStringLiteral("Adı ve soyadı (gerekli)."),
                    QStringLiteral("ad"));
    command.add(name);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    const QString adSoyad = command.required(name);
    CentralAdmin admin(centralFromSettings());
    const qint64 id = admin.addChangeRequester(adSoyad);
    // The name was handed over as typed; blanks around it are removed for the message only.
    print(
        stdout,
        QStringLiteral("Değişiklik isteyen eklendi: %1 (ID %2)\n").arg(adSoyad.trimmed()).arg(id));
    return Ok;
}

// Records a request against a group, which the user names by firm and order number. The values are
// checked in the order firm, group, kind, requester, description, and the first wrong one ends the
// command before the central database is opened.
int degisiklikIstegi(const QStringList &arguments) {
    Command command(QStringLiteral("istek-kaydet"),
                    QStringLiteral("Bir firmanın kataloğundaki bir grubun SQL'i için değişiklik "
                                   "isteğini kaydeder. İstek grubun adıyla tutulur; katalog "
                                   "yeniden alındığında da aynı adlı gruba bağlı kalır."));
    const QCommandLineOption firm = firmOption();
    const QCommandLineOption order = valueOption(
        QStringLiteral("sira"), QStringLiteral("Grubun aktarım sıra numarası (gerekli)."),
        QStringLiteral("no"));
    const QCommandLineOption kind = valueOption(
        QStringLiteral("tur"),
        QStringLiteral("İsteyenin türü: 1 Firma Personeli, 2 Firma Personeli Telefon, 3 Aktarım "
                       "Yapılan Doktor, 4 Aktarım Yapılan Hemşire, 5 Aktarım Yapılan Ebe "
                       "(varsayılan: 1)."),
        QStringLiteral("tür"));
    const QCommandLineOption requester =
        valueOption(QStringLiteral("isteyen"),
                    QStringLiteral("Değişikliği isteyen kişi (gerekli)."), QStringLiteral("ad"));
    const QCommandLineOption description =
        valueOption(QStringLiteral("aciklama"), QStringLiteral("İstenen değişiklik (gerekli)."),
                    QStringLiteral("metin"));
    for (const QCommandLineOption &option : {firm, order, kind, requester, description})
        command.add(option);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    ChangeRequest request;
    request.firmId = firmId(command, firm);
    const QString orderText = command.required(order);
    bool ok = false;
    // Any whole number is accepted here, 0 and negative ones included, unlike the firm number.
    // Only text that is no number, such as "3a", is refused.
    request.groupOrder = orderText.toLongLong(&ok);
    if (!ok)
        throw AppError(QStringLiteral("Sıra numarası bir tam sayı olmalıdır: %1").arg(orderText));
    // When --tur is missing, the kind keeps the default that ChangeRequest gives it.
    if (command.isSet(kind)) {
        // The ok flag is used a second time; toInt sets it afresh, so the earlier result does not
        // leak in. Kinds 1 to 5 pass, while 0, 6 and "x" raise the same error. The help text above
        // lists the same five kinds and has to change together with this range.
        request.requesterKind = command.value(kind).toInt(&ok);
        if (!ok || request.requesterKind < 1 || request.requesterKind > 5)
            throw AppError(QStringLiteral("İsteyen türü 1 ile 5 arasında olmalıdır: %1")
                               .arg(command.value(kind)));
    }
    request.requester = command.required(requester);
    request.description = command.required(description);
    CentralAdmin admin(centralFromSettings());
    // The returned ID is printed below so that the user can refer to the request later.
    const qint64 id = admin.recordChangeRequest(request);
    print(stdout, QStringLiteral("Değişiklik isteği kaydedildi: firma %1, sıra %2 (ID %3)\n")
                      .arg(request.firmId)
                      .arg(request.groupOrder)
                      .arg(id));
    return Ok;
}
} // namespace Yonet
