// aktarim-yonet: administration of the central database from the command line. Each subcommand
// checks its input before changing anything; bad input ends with a message and exit status 2.
#include "AktarimAyarlari.h"
#include "AppError.h"
#include "CentralAdmin.h"
#include "CentralMove.h"
#include "ConsolePassword.h"
#include "DemoKatalogUretici.h"
#include "DemoVerisi.h"
#include "InstallationSettings.h"
#include "ProcedureService.h"
#include "SecretFreeText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {
enum ExitCode { Ok = 0, ServiceFailed = 1, BadInput = 2 };

void print(FILE *stream, const QString &text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

const QString programName = QStringLiteral("aktarim-yonet");

// One subcommand's options, their parsing and a help text in the program's own words.
class Command {
public:
    Command(QString name, QString summary)
        : m_name(std::move(name)), m_summary(std::move(summary)) {
        m_parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
        add(m_help);
        add(m_settings);
    }

    void add(const QCommandLineOption &option) {
        m_parser.addOption(option);
        QStringList names;
        for (const QString &name : option.names())
            names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        QString syntax = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            syntax += QStringLiteral(" <%1>").arg(option.valueName());
        m_lines.append({syntax, option.description()});
    }
    void argument(const QString &syntax, const QString &description) {
        m_arguments += QLatin1Char(' ') + syntax;
        m_lines.append({syntax, description});
    }

    // False when only the help was asked for (and shown).
    bool parse(const QStringList &arguments) {
        if (!m_parser.parse(QStringList{programName} + arguments)) {
            if (!m_parser.unknownOptionNames().isEmpty())
                throw AppError(QStringLiteral("Bilinmeyen seçenek: %1. Yardım için: %2 %3 --help")
                                   .arg(m_parser.unknownOptionNames().join(QStringLiteral(", ")),
                                        programName, m_name));
            throw AppError(QStringLiteral("Komut satırı okunamadı: %1").arg(m_parser.errorText()));
        }
        if (m_parser.isSet(m_help)) {
            print(stdout, helpText());
            return false;
        }
        if (m_parser.isSet(m_settings))
            InstallationSettings::setFilePath(m_parser.value(m_settings));
        return true;
    }

    QString helpText() const {
        QString text = QStringLiteral("Kullanım: %1 %2 [seçenekler]%3\n\n%4\n\n")
                           .arg(programName, m_name, m_arguments, m_summary);
        qsizetype width = 0;
        for (const auto &line : m_lines)
            width = qMax(width, line.first.size());
        for (const auto &line : m_lines)
            text += QStringLiteral("  %1  %2\n").arg(line.first.leftJustified(width), line.second);
        return text;
    }

    bool isSet(const QCommandLineOption &option) const { return m_parser.isSet(option); }
    QString value(const QCommandLineOption &option) const { return m_parser.value(option); }
    QString required(const QCommandLineOption &option) const {
        if (!m_parser.isSet(option))
            throw AppError(QStringLiteral("--%1 seçeneği gerekli. Yardım için: %2 %3 --help")
                               .arg(option.names().constLast(), programName, m_name));
        return m_parser.value(option);
    }
    QStringList positional(qsizetype min, qsizetype max) const {
        const QStringList values = m_parser.positionalArguments();
        if (values.size() < min)
            throw AppError(
                QStringLiteral("Eksik değer. Yardım için: %1 %2 --help").arg(programName, m_name));
        if (max >= 0 && values.size() > max)
            throw AppError(QStringLiteral("Fazla değer: %1").arg(values.mid(max).join(' ')));
        return values;
    }

private:
    QString m_name;
    QString m_summary;
    QString m_arguments;
    QCommandLineParser m_parser;
    QCommandLineOption m_help{{QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("Bu yardımı gösterir.")};
    QCommandLineOption m_settings{QStringLiteral("ayarlar"),
                                  QStringLiteral("Ayarlar dosyası (varsayılan: programın "
                                                 "klasöründeki Ayarlar.INI; orası "
                                                 "yazılamıyorsa kullanıcının ayar "
                                                 "klasöründeki)."),
                                  QStringLiteral("yol")};
    QList<QPair<QString, QString>> m_lines;
};

QCommandLineOption valueOption(const QString &name, const QString &description,
                               const QString &valueName) {
    return QCommandLineOption(name, description, valueName);
}

QString defaultCentralDatabase() {
    return QFileInfo(InstallationSettings::filePath()).absolutePath() +
           QStringLiteral("/AKTARIM.db");
}

// The central database named by the settings file; the operations after "olustur" use it.
QString centralFromSettings() {
    const QString location = InstallationSettings::readService().centralDatabase;
    if (location.trimmed().isEmpty())
        throw AppError(QStringLiteral("Ayarlar dosyasında merkezi veritabanı yazılı değil (%1). "
                                      "Önce \"%2 olustur\" çalıştırın.")
                           .arg(InstallationSettings::filePath(), programName));
    return location;
}

QString osUserName() {
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

const QString centralDescription =
    QStringLiteral("Merkezi veritabanı: SQLite dosyası ya da postgresql://sunucu:port/veritabanı.");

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
    const QString location =
        command.isSet(central) ? command.value(central) : defaultCentralDatabase();
    const ServiceSettings settings = CentralAdmin::createWithInstallation(
        location, command.isSet(code) ? command.value(code) : QStringLiteral("01"));
    print(stdout, QStringLiteral("Merkezi veritabanı oluşturuldu: %1\nKurulum \"%2\" kaydedildi; "
                                 "servis bilgileri yazıldı: %3\n")
                      .arg(SecretFreeText::of(settings.centralDatabase), settings.ahKodu,
                           InstallationSettings::filePath()));
    return Ok;
}

int kullaniciEkle(const QStringList &arguments) {
    Command command(QStringLiteral("kullanici-ekle"),
                    QStringLiteral("Aktarım programına giriş yapacak bir kullanıcı ekler. Şifre "
                                   "standart girişten okunur."));
    const QCommandLineOption signIn = valueOption(
        QStringLiteral("giris-adi"), QStringLiteral("Giriş adı (gerekli)."), QStringLiteral("ad"));
    const QCommandLineOption tc =
        valueOption(QStringLiteral("tc"), QStringLiteral("T.C. kimlik numarası, 11 rakam."),
                    QStringLiteral("no"));
    const QCommandLineOption name =
        valueOption(QStringLiteral("ad"), QStringLiteral("Adı (gerekli)."), QStringLiteral("ad"));
    const QCommandLineOption surname = valueOption(
        QStringLiteral("soyad"), QStringLiteral("Soyadı (gerekli)."), QStringLiteral("soyad"));
    const QCommandLineOption job =
        valueOption(QStringLiteral("gorev"), QStringLiteral("Görevi."), QStringLiteral("görev"));
    const QCommandLineOption phone = valueOption(
        QStringLiteral("telefon"), QStringLiteral("Telefon numarası."), QStringLiteral("no"));
    const QCommandLineOption mail = valueOption(
        QStringLiteral("eposta"), QStringLiteral("E-posta adresi."), QStringLiteral("adres"));
    const QCommandLineOption passive(QStringLiteral("pasif"),
                                     QStringLiteral("Kullanıcı pasif eklenir (giriş yapamaz)."));
    for (const QCommandLineOption &option : {signIn, tc, name, surname, job, phone, mail, passive})
        command.add(option);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    OperatorInfo info;
    info.girisAdi = command.required(signIn);
    info.tcKimlikNo = command.value(tc);
    info.adi = command.required(name);
    info.soyadi = command.required(surname);
    info.gorevi = command.value(job);
    info.telefonNo = command.value(phone);
    info.email = command.value(mail);
    info.aktif = !command.isSet(passive);
    CentralAdmin admin(centralFromSettings());
    const qint64 id = admin.addOperator(info, ConsolePassword::read(QStringLiteral("Şifre")));
    print(stdout, QStringLiteral("Kullanıcı eklendi: %1 (ID %2)\n").arg(info.girisAdi).arg(id));
    return Ok;
}

int yetkiVer(const QStringList &arguments) {
    Command command(QStringLiteral("yetki-ver"),
                    QStringLiteral("Bir kullanıcıya adı verilen yetkileri verir; sahip olduğu "
                                   "yetkiler kalır."));
    const QCommandLineOption user =
        valueOption(QStringLiteral("kullanici"),
                    QStringLiteral("Kullanıcının giriş adı ya da T.C. kimlik numarası (gerekli)."),
                    QStringLiteral("ad"));
    const QCommandLineOption all(QStringLiteral("tumu"), QStringLiteral("Bütün yetkiler verilir."));
    command.add(user);
    command.add(all);
    command.argument(QStringLiteral("[yetki...]"),
                     QStringLiteral("Yetki adları (ActAktarim, ActSorguCalistir ...)."));
    if (!command.parse(arguments))
        return Ok;
    const QString key = command.required(user);
    QStringList names = command.positional(0, -1);
    CentralAdmin admin(centralFromSettings());
    if (command.isSet(all)) {
        if (!names.isEmpty())
            throw AppError(QStringLiteral("--tumu ile ayrıca yetki adı yazılmaz."));
        names = admin.rightNames();
    }
    admin.grantRights(key, names);
    print(stdout, QStringLiteral("%1 kullanıcısına verilen yetkiler: %2\n")
                      .arg(key, names.join(QStringLiteral(", "))));
    return Ok;
}

int yetkiTanimla(const QStringList &arguments) {
    Command command(QStringLiteral("yetki-tanimla"),
                    QStringLiteral("Bir yetkinin kullanıcılar penceresinde gösterildiği grubu, "
                                   "başlığı ve risk seviyesini belirler. Yazılmayan değer "
                                   "değişmez."));
    const QCommandLineOption right = valueOption(
        QStringLiteral("yetki"), QStringLiteral("Yetki adı (gerekli), örneğin ActAktarim."),
        QStringLiteral("ad"));
    const QCommandLineOption group =
        valueOption(QStringLiteral("grup"), QStringLiteral("Yetki grubu, örneğin Aktarım."),
                    QStringLiteral("grup"));
    const QCommandLineOption caption = valueOption(
        QStringLiteral("baslik"), QStringLiteral("Yetkinin başlığı."), QStringLiteral("metin"));
    const QCommandLineOption risk =
        valueOption(QStringLiteral("risk"),
                    QStringLiteral("Risk seviyesi, 1 (en düşük) ile 5 (en yüksek) arası."),
                    QStringLiteral("1-5"));
    const QCommandLineOption add(
        QStringLiteral("yeni"),
        QStringLiteral("Tanımlı olmayan bir yetkiyi ekler (grup, başlık ve risk gerekli)."));
    for (const QCommandLineOption &option : {right, group, caption, risk, add})
        command.add(option);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    RightDefinition definition;
    definition.name = command.required(right);
    if (command.isSet(group))
        definition.group = command.value(group);
    if (command.isSet(caption))
        definition.caption = command.value(caption);
    if (command.isSet(risk)) {
        bool ok = false;
        const int level = command.value(risk).toInt(&ok);
        if (!ok || level < 1 || level > 5)
            throw AppError(QStringLiteral("Risk seviyesi 1 ile 5 arasında olmalıdır: %1")
                               .arg(command.value(risk)));
        definition.risk = level;
    }
    CentralAdmin admin(centralFromSettings());
    const bool added = admin.defineRight(definition, command.isSet(add));
    print(stdout, (added ? QStringLiteral("Yetki eklendi: %1\n")
                         : QStringLiteral("Yetki güncellendi: %1\n"))
                      .arg(definition.name));
    return Ok;
}

int gorusTamamla(const QStringList &arguments) {
    Command command(QStringLiteral("gorus-tamamla"),
                    QStringLiteral("Bir görüş öneri kaydını tamamlandı olarak işaretler; çalışma "
                                   "alanı onu yeşil gösterir."));
    const QCommandLineOption id =
        valueOption(QStringLiteral("id"), QStringLiteral("Kaydın sıra numarası (gerekli)."),
                    QStringLiteral("no"));
    const QCommandLineOption back(QStringLiteral("geri"),
                                  QStringLiteral("Kayıt yeniden beklemede olarak işaretlenir."));
    command.add(id);
    command.add(back);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    const QString idText = command.required(id);
    bool ok = false;
    const qint64 entry = idText.toLongLong(&ok);
    if (!ok || entry <= 0)
        throw AppError(
            QStringLiteral("Sıra numarası pozitif bir tam sayı olmalıdır: %1").arg(idText));
    CentralAdmin admin(centralFromSettings());
    const bool done = !command.isSet(back);
    admin.setFeedbackDone(entry, done);
    print(stdout, (done ? QStringLiteral("Görüş öneri %1 tamamlandı olarak işaretlendi.\n")
                        : QStringLiteral("Görüş öneri %1 beklemede olarak işaretlendi.\n"))
                      .arg(entry));
    return Ok;
}

int hedefSifre(const QStringList &arguments) {
    Command command(QStringLiteral("hedef-sifre"),
                    QStringLiteral("Hedef veritabanı kullanıcısının (norvale) şifresini ayarlar "
                                   "dosyasına korumalı olarak yazar. Şifre standart girişten "
                                   "okunur."));
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    const QString password = ConsolePassword::read(QStringLiteral("Hedef veritabanı şifresi"));
    if (password.isEmpty())
        throw AppError(QStringLiteral("Şifre boş olamaz."));
    InstallationSettings::writeTargetPassword(password);
    print(stdout,
          QStringLiteral("Hedef şifresi yazıldı: %1\n").arg(InstallationSettings::filePath()));
    return Ok;
}

int surum(const QStringList &arguments) {
    Command command(QStringLiteral("surum"),
                    QStringLiteral("Girişte beklenen program sürümünü belirler."));
    const QCommandLineOption addedBy = valueOption(
        QStringLiteral("ekleyen"),
        QStringLiteral("Kaydı ekleyen (varsayılan: işletim sistemindeki kullanıcı adı)."),
        QStringLiteral("ad"));
    command.add(addedBy);
    command.argument(QStringLiteral("<sürüm>"),
                     QStringLiteral("Sürüm, örneğin %1.").arg(QStringLiteral(AKTARIM_VERSION)));
    if (!command.parse(arguments))
        return Ok;
    const QString version = command.positional(1, 1).constFirst();
    CentralAdmin admin(centralFromSettings());
    admin.setCurrentVersion(version,
                            command.isSet(addedBy) ? command.value(addedBy) : osUserName());
    print(stdout, QStringLiteral("Geçerli sürüm: %1\n").arg(version));
    return Ok;
}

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
    if (command.isSet(id)) {
        bool ok = false;
        firm.id = command.value(id).toLongLong(&ok);
        if (!ok || firm.id <= 0)
            throw AppError(
                QStringLiteral("Firma numarası sıfırdan büyük bir tam sayı olmalıdır: %1")
                    .arg(command.value(id)));
    }
    firm.kullaniciAdi = command.value(user);
    firm.databaseYolu = command.value(database);
    firm.anaFirma = command.isSet(main);
    firm.connectionString = command.value(connection);
    firm.alanIsmi = command.value(area);
    firm.aktif = !command.isSet(passive);
    CentralAdmin admin(centralFromSettings());
    const qint64 newId = admin.addFirm(firm);
    print(stdout, QStringLiteral("Firma eklendi: %1 - %2\n").arg(newId).arg(firm.firmaAdi));
    return Ok;
}

QCommandLineOption firmOption() {
    return valueOption(QStringLiteral("firma"),
                       QStringLiteral("Kataloğun ait olduğu firmanın numarası (gerekli)."),
                       QStringLiteral("no"));
}

qint64 firmId(const Command &command, const QCommandLineOption &option) {
    const QString text = command.required(option);
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (!ok || id <= 0)
        throw AppError(
            QStringLiteral("Firma numarası sıfırdan büyük bir tam sayı olmalıdır: %1").arg(text));
    return id;
}

QString catalogueSummary(const FirmCatalogue &catalogue) {
    return QStringLiteral("%1 grup, %2 kurulum ve %3 tamamlama komutu")
        .arg(catalogue.gruplar.size())
        .arg(catalogue.kurulum.size())
        .arg(catalogue.tamamlama.size());
}

const QString catalogueLayout = QStringLiteral(
    "Klasör düzeni: gruplar/<sıra>-<ad>/ (grup.ini, aciklama.txt, FIRMASQL.sql, INSERTSQL.sql, "
    "TRUNCATE_SQL.sql, NORVALESQL.sql, UPDATESQL.sql, kontrol/<no>.sql, update/<no>.sql), "
    "kurulum/<no>.sql, tamamlama/<no>.sql.");

int katalogAl(const QStringList &arguments) {
    Command command(QStringLiteral("katalog-al"),
                    QStringLiteral("Bir firmanın aktarım kataloğunu klasörden merkezi "
                                   "veritabanına alır; firmanın var olan kataloğunun tamamının "
                                   "yerine geçer. Klasör önce baştan sona denetlenir; bir hata "
                                   "varsa hiçbir şey değişmez.\n") +
                        catalogueLayout);
    const QCommandLineOption firm = firmOption();
    command.add(firm);
    command.argument(QStringLiteral("<klasör>"), QStringLiteral("Katalog klasörü."));
    if (!command.parse(arguments))
        return Ok;
    const qint64 id = firmId(command, firm);
    const QString folder = command.positional(1, 1).constFirst();
    CentralAdmin admin(centralFromSettings());
    const FirmCatalogue catalogue = admin.importCatalogue(id, folder, osUserName().left(50));
    print(stdout, QStringLiteral("Katalog alındı: firma %1, %2.\n")
                      .arg(QString::number(id), catalogueSummary(catalogue)));
    return Ok;
}

int katalogVer(const QStringList &arguments) {
    Command command(QStringLiteral("katalog-ver"),
                    QStringLiteral("Bir firmanın aktarım kataloğunu boş ya da olmayan bir "
                                   "klasöre yazar; yazılan klasör katalog-al ile geri "
                                   "alınabilir.\n") +
                        catalogueLayout);
    const QCommandLineOption firm = firmOption();
    command.add(firm);
    command.argument(QStringLiteral("<klasör>"), QStringLiteral("Boş ya da olmayan klasör."));
    if (!command.parse(arguments))
        return Ok;
    const qint64 id = firmId(command, firm);
    const QString folder = command.positional(1, 1).constFirst();
    CentralAdmin admin(centralFromSettings());
    const FirmCatalogue catalogue = admin.exportCatalogue(id, folder);
    print(stdout, QStringLiteral("Katalog yazıldı: firma %1, %2: %3\n")
                      .arg(QString::number(id), catalogueSummary(catalogue), folder));
    return Ok;
}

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
    print(
        stdout,
        QStringLiteral("Değişiklik isteyen eklendi: %1 (ID %2)\n").arg(adSoyad.trimmed()).arg(id));
    return Ok;
}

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
    request.groupOrder = orderText.toLongLong(&ok);
    if (!ok)
        throw AppError(QStringLiteral("Sıra numarası bir tam sayı olmalıdır: %1").arg(orderText));
    if (command.isSet(kind)) {
        request.requesterKind = command.value(kind).toInt(&ok);
        if (!ok || request.requesterKind < 1 || request.requesterKind > 5)
            throw AppError(QStringLiteral("İsteyen türü 1 ile 5 arasında olmalıdır: %1")
                               .arg(command.value(kind)));
    }
    request.requester = command.required(requester);
    request.description = command.required(description);
    CentralAdmin admin(centralFromSettings());
    const qint64 id = admin.recordChangeRequest(request);
    print(stdout, QStringLiteral("Değişiklik isteği kaydedildi: firma %1, sıra %2 (ID %3)\n")
                      .arg(request.firmId)
                      .arg(request.groupOrder)
                      .arg(id));
    return Ok;
}

int demo(const QStringList &arguments) {
    Command command(QStringLiteral("demo"),
                    QStringLiteral("Tanıtım kurulumunu hazırlar: merkezi veritabanı (yoksa "
                                   "oluşturulur), kurulum, bu programın sürümü, bütün yetkilere "
                                   "sahip \"demo\" kullanıcısı ve örnek firmalar. Şifre standart "
                                   "girişten okunur."));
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
                       "(norvale) bağlanır; şifresi demo şifresinden sonra standart girişten "
                       "okunur."),
        QStringLiteral("klasör|adres|sunucu"));
    const QCommandLineOption targetPasswordFile = valueOption(
        QStringLiteral("norvale-sifre-dosyasi"),
        QStringLiteral("PostgreSQL ya da SQL Server'daki hedef kullanıcısının (norvale) şifresi "
                       "standart girişten değil, bu dosyanın ilk satırından okunur."),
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
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    // The sliced catalogue is written to a folder of its own and taken in from there.
    QTemporaryDir slicedFolder;
    QString catalogueFolder = command.value(catalogue);
    if (command.isSet(groups)) {
        bool ok = false;
        const int count = command.value(groups).toInt(&ok);
        if (!ok)
            throw AppError(QStringLiteral("Geçersiz grup sayısı: %1").arg(command.value(groups)));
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
    QString location = command.value(central);
    // A new installation has no settings file, or no service section in it, yet.
    if (location.isEmpty())
        location = InstallationSettings::readServiceIfPresent()
                       .value_or(ServiceSettings())
                       .centralDatabase;
    if (location.isEmpty())
        location = defaultCentralDatabase();
    const bool postgresql = command.isSet(data) && DemoVerisi::postgresqlMi(command.value(data));
    const bool sqlServer = command.isSet(data) && DemoVerisi::sqlServerMi(command.value(data));
    if (command.isSet(targetPasswordFile) && !postgresql && !sqlServer)
        throw AppError(QStringLiteral("--norvale-sifre-dosyasi yalnız --veri bir PostgreSQL "
                                      "adresi ya da SQL Server sunucusu olduğunda verilir."));
    const QString password = ConsolePassword::read(QStringLiteral("Demo kullanıcısının şifresi"));
    // The server is reached before anything is written: a wrong address or password changes
    // nothing.
    std::unique_ptr<DemoVerisi::PostgreSqlVerisi> server;
    std::unique_ptr<DemoVerisi::SqlServerVerisi> sqlServerData;
    if (postgresql)
        server = std::make_unique<DemoVerisi::PostgreSqlVerisi>(
            command.value(data), DemoVerisi::hedefSifresiOku(command.value(targetPasswordFile)));
    if (sqlServer)
        sqlServerData = std::make_unique<DemoVerisi::SqlServerVerisi>(
            command.value(data), DemoVerisi::hedefSifresiOku(command.value(targetPasswordFile)));
    CentralAdmin::seedDemo(location,
                           command.isSet(code) ? command.value(code) : QStringLiteral("01"),
                           password, PasswordCost::interactive(), catalogueFolder);
    CentralAdmin(location).seedDemoLists();
    if (command.isSet(data)) {
        const QMap<QString, qint64> rows = server ? server->kur(olcek)
                                           : sqlServerData
                                               ? sqlServerData->kur(olcek)
                                               : DemoVerisi::sqliteKur(command.value(data), olcek);
        qint64 total = 0;
        for (qint64 n : rows)
            total += n;
        const QString where = server || sqlServerData
                                  ? SecretFreeText::of(command.value(data))
                                  : QFileInfo(command.value(data)).absoluteFilePath();
        print(stdout, QStringLiteral("Tanıtım verisi: %1 (%2 kaynak satır)\n")
                          .arg(where, QString::number(total)));
    }
    print(stdout, QStringLiteral("Demo hazır: %1\nGiriş adı: %2\n")
                      .arg(SecretFreeText::of(InstallationSettings::readService().centralDatabase),
                           QLatin1String(CentralAdmin::demoSignInName)));
    return Ok;
}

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
    if (command.isSet(update))
        settings = InstallationSettings::readService();
    const QString file = command.isSet(central) ? command.value(central) : centralFromSettings();
    const QList<QPair<QString, qint64>> tables = CentralMove::toPostgreSql(file, address);
    QString report = QStringLiteral("Merkezi veritabanı taşındı: %1 -> %2\n")
                         .arg(SecretFreeText::of(file), SecretFreeText::of(address));
    for (const auto &[table, rows] : tables)
        report += QStringLiteral("  %1: %2 satır\n").arg(table).arg(rows);
    if (settings) {
        settings->centralDatabase = address;
        InstallationSettings::writeService(*settings);
        report += QStringLiteral("Ayarlar dosyasındaki merkezi veritabanı: %1 (%2)\n")
                      .arg(SecretFreeText::of(address), InstallationSettings::filePath());
    }
    print(stdout, report);
    return Ok;
}

int kurulumEkle(const QStringList &arguments) {
    Command command(QStringLiteral("kurulum-ekle"),
                    QStringLiteral("Merkezi veritabanına, ona aktarım servisi üzerinden ulaşacak "
                                   "bir bilgisayarın kurulumunu kaydeder. Kurulumun servis "
                                   "kullanıcı adı ve şifresi yalnız bu kez, standart çıkışa iki "
                                   "satır olarak yazılır (önce kullanıcı adı); o bilgisayarda "
                                   "\"%1 servis-ayarla\" bu iki satırı standart girişten okur. "
                                   "Bu bilgisayarın ayarlar dosyası değişmez.")
                        .arg(programName));
    const QCommandLineOption code = valueOption(
        QStringLiteral("ahkodu"), QStringLiteral("Yeni kurulumun kodu, iki karakter (gerekli)."),
        QStringLiteral("kod"));
    const QCommandLineOption renew(
        QStringLiteral("yenile"),
        QStringLiteral("Kayıtlı bir kurulum yeni bilgiler alır; eskileri geçersiz olur."));
    command.add(code);
    command.add(renew);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    const QString ahKodu = command.required(code);
    CentralAdmin admin(centralFromSettings());
    const ServiceSettings issued = admin.addInstallation(ahKodu, command.isSet(renew));
    print(stderr, QStringLiteral("Kurulum \"%1\" kaydedildi. Servis kullanıcı adı ve şifresi "
                                 "aşağıda; bir daha gösterilmez:\n")
                      .arg(issued.ahKodu));
    print(stdout, issued.userNameEnc + QLatin1Char('\n') + issued.passwordEnc + QLatin1Char('\n'));
    return Ok;
}

int servisAyarla(const QStringList &arguments) {
    Command command(QStringLiteral("servis-ayarla"),
                    QStringLiteral("Bu bilgisayarı merkezi veritabanına aktarım servisi üzerinden "
                                   "bağlar: servisin adresi, kurulum kodu ve kurulumun servis "
                                   "bilgileri (\"%1 kurulum-ekle\" yazdığı iki satır, standart "
                                   "girişten) ayarlar dosyasına yazılır, bilgiler korumalı olarak. "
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
    ServiceSettings settings =
        InstallationSettings::readServiceIfPresent().value_or(ServiceSettings());
    settings.address = command.required(address).trimmed();
    const QUrl url(settings.address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty())
        throw AppError(QStringLiteral("Servis adresi https://sunucu[:port] biçiminde olmalıdır: %1")
                           .arg(SecretFreeText::of(settings.address)));
    settings.ahKodu = command.required(code);
    if (settings.ahKodu.size() != 2)
        throw AppError(
            QStringLiteral("Kurulum kodu iki karakter olmalıdır: %1").arg(settings.ahKodu));
    settings.certificateAuthority.clear();
    if (command.isSet(authority)) {
        const QString file = QFileInfo(command.value(authority)).absoluteFilePath();
        if (QSslCertificate::fromPath(file, QSsl::Pem).isEmpty())
            throw AppError(QStringLiteral("Sertifika yetkilisi dosyası okunamadı ya da PEM "
                                          "biçiminde sertifika içermiyor: %1")
                               .arg(file));
        settings.certificateAuthority = file;
    }
    settings.connectTimeoutSeconds = ServiceSettings::DefaultConnectTimeoutSeconds;
    if (command.isSet(timeout)) {
        bool ok = false;
        settings.connectTimeoutSeconds = command.value(timeout).toInt(&ok);
        if (!ok || settings.connectTimeoutSeconds < 1 || settings.connectTimeoutSeconds > 600)
            throw AppError(QStringLiteral("Bağlantı zaman aşımı 1 ile 600 saniye arasında "
                                          "olmalıdır: %1")
                               .arg(command.value(timeout)));
    }
    settings.userNameEnc = ConsolePassword::read(QStringLiteral("Servis kullanıcı adı")).trimmed();
    settings.passwordEnc = ConsolePassword::read(QStringLiteral("Servis şifresi")).trimmed();
    if (settings.userNameEnc.isEmpty() || settings.passwordEnc.isEmpty())
        throw AppError(QStringLiteral("Servis kullanıcı adı ve şifresi boş olamaz."));
    InstallationSettings::writeService(settings);
    print(stdout,
          QStringLiteral("Servis bilgileri yazıldı: %1\n").arg(InstallationSettings::filePath()));
    if (command.isSet(noTrial))
        return Ok;
    try {
        createProcedureService(settings)->ExecProc(QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION"),
                                                   settings.ahKodu, settings.userNameEnc,
                                                   settings.passwordEnc, QString());
    } catch (const AppError &e) {
        print(stderr, QStringLiteral("Deneme çağrısı başarısız: %1\n").arg(e.message()));
        return ServiceFailed;
    }
    print(stdout, QStringLiteral("Servis yanıt verdi: %1\n").arg(url.toDisplayString()));
    return Ok;
}

int cagir(const QStringList &arguments) {
    Command command(QStringLiteral("cagir"),
                    QStringLiteral("Bir yordam çağrısını ayarlar dosyasındaki kurulum bilgileriyle "
                                   "servise gönderir ve yanıtı (JSON) yazar."));
    command.argument(QStringLiteral("<çağrı>"),
                     QStringLiteral("Çağrı metni, örneğin \"EXEC AKTARIM.dbo.sp_VERSION\"."));
    if (!command.parse(arguments))
        return Ok;
    const QString call = command.positional(1, 1).constFirst();
    try {
        const ServiceSettings settings = InstallationSettings::readService();
        const QByteArray reply = createProcedureService()->ExecProc(
            call, settings.ahKodu, settings.userNameEnc, settings.passwordEnc, QString());
        print(stdout, QString::fromUtf8(reply) + QLatin1Char('\n'));
    } catch (const AppError &e) {
        print(stderr, e.message() + QLatin1Char('\n'));
        return ServiceFailed;
    }
    return Ok;
}

struct Subcommand {
    const char *name;
    const char *summary;
    std::function<int(const QStringList &)> run;
};

const Subcommand subcommands[] = {
    {"olustur", "Merkezi veritabanını ve kurulumu oluşturur.", olustur},
    {"kullanici-ekle", "Kullanıcı ekler (şifre standart girişten).", kullaniciEkle},
    {"yetki-ver", "Kullanıcıya yetki verir.", yetkiVer},
    {"yetki-tanimla", "Bir yetkinin grubunu, başlığını ve risk seviyesini belirler.", yetkiTanimla},
    {"surum", "Geçerli program sürümünü belirler.", surum},
    {"hedef-sifre", "Hedef veritabanı şifresini yazar (şifre standart girişten).", hedefSifre},
    {"firma-ekle", "Firma ekler.", firmaEkle},
    {"katalog-al", "Bir firmanın kataloğunu klasörden alır.", katalogAl},
    {"katalog-ver", "Bir firmanın kataloğunu klasöre yazar.", katalogVer},
    {"isteyen-ekle", "SQL değişikliği isteyebilecek bir kişi ekler.", degisiklikIsteyenEkle},
    {"istek-kaydet", "Bir grubun SQL'i için değişiklik isteği kaydeder.", degisiklikIstegi},
    {"gorus-tamamla", "Bir görüş öneri kaydını tamamlandı (ya da beklemede) yapar.", gorusTamamla},
    {"demo", "Tanıtım kurulumunu hazırlar (şifre standart girişten).", demo},
    {"tasi", "SQLite merkezi veritabanını boş bir PostgreSQL veritabanına taşır.", tasi},
    {"kurulum-ekle", "Servis üzerinden bağlanacak bir kurulum kaydeder.", kurulumEkle},
    {"servis-ayarla", "Bu bilgisayarı aktarım servisine bağlar (bilgiler standart girişten).",
     servisAyarla},
    {"cagir", "Bir yordam çağrısı gönderir ve yanıtı yazar.", cagir},
};

QString mainHelp() {
    QString text = QStringLiteral("Kullanım: %1 [--ayarlar <yol>] <komut> [seçenekler]\n\n"
                                  "Merkezi veritabanının yönetimi.\n\nKomutlar:\n")
                       .arg(programName);
    for (const Subcommand &sub : subcommands)
        text += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(sub.name).leftJustified(15),
                         QString::fromUtf8(sub.summary));
    text += QStringLiteral("\nBir komutun seçenekleri için: %1 <komut> --help\n").arg(programName);
    return text;
}

int run(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption settings(QStringLiteral("ayarlar"), QString(), QStringLiteral("yol"));
    parser.addOption(help);
    parser.addOption(settings);
    if (!parser.parse(arguments))
        throw AppError(
            QStringLiteral("Komut satırı okunamadı: %1\n\n%2").arg(parser.errorText(), mainHelp()));
    if (parser.isSet(settings))
        InstallationSettings::setFilePath(parser.value(settings));
    const QStringList rest = parser.positionalArguments();
    if (rest.isEmpty()) {
        if (parser.isSet(help)) {
            print(stdout, mainHelp());
            return Ok;
        }
        throw AppError(QStringLiteral("Komut yazılmadı.\n\n%1").arg(mainHelp()));
    }
    for (const Subcommand &sub : subcommands) {
        if (rest.constFirst() == QLatin1String(sub.name))
            return sub.run(rest.mid(1));
    }
    throw AppError(QStringLiteral("Bilinmeyen komut: %1\n\n%2").arg(rest.constFirst(), mainHelp()));
}
} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    try {
        return run(app.arguments());
    } catch (const AppError &e) {
        print(stderr, e.message() + QLatin1Char('\n'));
        return BadInput;
    }
}
