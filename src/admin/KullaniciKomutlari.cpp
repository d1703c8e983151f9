// The operators, their rights and their feedback entries.
#include "Komutlar.h"

#include "AppError.h"
#include "CentralAdmin.h"
#include "Command.h"

namespace Yonet {
// Collects the operator's details from options and the password from a separate source, then adds
// both in one addOperator() call. When parse() returns false the command ends with Ok before a
// required option is asked for.
int kullaniciEkle(const QStringList &arguments) {
    Command command(QStringLiteral("kullanici-ekle"),
                    QStringLiteral("Aktarım programına giriş yapacak bir kullanıcı ekler. "
                                   "Kullanıcının şifresi (en az 8 karakter) standart girdiden ya "
                                   "da --sifre-dosyasi dosyasından okunur."));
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
    const QCommandLineOption passwordFile =
        secretFileOption(QStringLiteral("sifre-dosyasi"), QStringLiteral("Kullanıcının şifresi"));
    // The list must hold each option declared above, since an option left out would not be known
    // when parse() reads the arguments. The named objects are used again below to fetch the
    // values.
    for (const QCommandLineOption &option :
         {signIn, tc, name, surname, job, phone, mail, passive, passwordFile})
        command.add(option);
    if (!command.parse(arguments))
        return Ok;
    // The result is dropped: the call is made for its bounds, which leave no room for positional
    // arguments.
    command.positional(0, 0);
    OperatorInfo info;
    // The sign-in name, first name and surname are required. The other texts are optional and go
    // on as value() returns them.
    info.girisAdi = command.required(signIn);
    info.tcKimlikNo = command.value(tc);
    info.adi = command.required(name);
    info.soyadi = command.required(surname);
    info.gorevi = command.value(job);
    info.telefonNo = command.value(phone);
    info.email = command.value(mail);
    // The option is the reverse of the field: without --pasif the operator is added active.
    info.aktif = !command.isSet(passive);
    // Built after the required options are read, so a missing one is reported before the central
    // database is needed.
    CentralAdmin admin(centralFromSettings());
    // The password is read as an argument of this call, after CentralAdmin exists. If the
    // constructor throws, nobody has been asked for a password.
    const qint64 id = admin.addOperator(
        info, command.secret(passwordFile, QStringLiteral("Kullanıcının şifresi")));
    print(stdout, QStringLiteral("Kullanıcı eklendi: %1 (ID %2)\n").arg(info.girisAdi).arg(id));
    return Ok;
}

// The rights come either from the names typed or, with --tumu, from the central database's own
// list; both ways end in the same grantRights() call.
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
    // The brackets and dots are help text; the number of names accepted is set by the positional()
    // call below.
    command.argument(QStringLiteral("[YETKİ...]"),
                     QStringLiteral("Yetki adları (ActAktarim, ActSorguCalistir ...)."));
    if (!command.parse(arguments))
        return Ok;
    const QString key = command.required(user);
    // From zero names upwards, with -1 leaving the upper end open. Zero has to be allowed here
    // because --tumu is used without names.
    QStringList names = command.positional(0, -1);
    CentralAdmin admin(centralFromSettings());
    if (command.isSet(all)) {
        // "--tumu ActAktarim" is refused instead of ignoring the name, since the user may have
        // meant that one right alone.
        if (!names.isEmpty())
            throw AppError(QStringLiteral("--tumu ile ayrıca yetki adı yazılmaz."));
        // Replacing the empty list also makes the closing message name each right that was passed
        // on.
        names = admin.rightNames();
    }
    admin.grantRights(key, names);
    print(stdout, QStringLiteral("%1 kullanıcısına verilen yetkiler: %2\n")
                      .arg(key, names.join(QStringLiteral(", "))));
    return Ok;
}

// Changes the description of a right, or with --yeni adds a right. It fills a RightDefinition with
// just the values that were typed and leaves it to defineRight() to choose between updating and
// adding.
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
    // The isSet() tests keep "not written" apart from "written as empty": an option that is absent
    // leaves its field as RightDefinition creates it, which is how the old value can stay
    // unchanged.
    if (command.isSet(group))
        definition.group = command.value(group);
    if (command.isSet(caption))
        definition.caption = command.value(caption);
    // `ok` is needed besides the range, because toInt() returns 0 for text that is not a number.
    // "3" is stored as 3; "6" fails the range, "2.5" and "abc" fail the conversion. The message
    // shows the text as typed.
    if (command.isSet(risk)) {
        bool ok = false;
        const int level = command.value(risk).toInt(&ok);
        if (!ok || level < 1 || level > 5)
            throw AppError(QStringLiteral("Risk seviyesi 1 ile 5 arasında olmalıdır: %1")
                               .arg(command.value(risk)));
        definition.risk = level;
    }
    CentralAdmin admin(centralFromSettings());
    // The returned flag, not the presence of --yeni, decides whether the message says added or
    // updated.
    const bool added = admin.defineRight(definition, command.isSet(add));
    print(stdout, (added ? QStringLiteral("Yetki eklendi: %1\n")
                         : QStringLiteral("Yetki güncellendi: %1\n"))
                      .arg(definition.name));
    return Ok;
}

// Marks one feedback entry as done, or with --geri as waiting again, so a mistaken mark can be
// undone with the same command.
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
    // The typed text is kept beside the number so that the error message can quote it.
    const QString idText = command.required(id);
    bool ok = false;
    // "12" gives 12. "0" and "-3" convert but are not positive; "12a" and a number too large for
    // 64 bits leave `ok` false.
    const qint64 entry = idText.toLongLong(&ok);
    if (!ok || entry <= 0)
        throw AppError(
            QStringLiteral("Sıra numarası pozitif bir tam sayı olmalıdır: %1").arg(idText));
    CentralAdmin admin(centralFromSettings());
    // Without --geri the entry becomes done; with it `done` is false, which picks both the stored
    // state and the message.
    const bool done = !command.isSet(back);
    admin.setFeedbackDone(entry, done);
    print(stdout, (done ? QStringLiteral("Görüş öneri %1 tamamlandı olarak işaretlendi.\n")
                        : QStringLiteral("Görüş öneri %1 beklemede olarak işaretlendi.\n"))
                      .arg(entry));
    return Ok;
}

namespace {
// Shared by the commands that make an operator active or passive and by sifreSifirla(), so that
// they take the operator under the same option name and help text.
QCommandLineOption operatorOption() {
    return valueOption(QStringLiteral("kullanici"),
                       QStringLiteral("Kullanıcının giriş adı ya da T.C. kimlik numarası "
                                      "(gerekli)."),
                       QStringLiteral("ad"));
}

// The common body of kullaniciPasif() and kullaniciAktif(). `active` selects the command name, the
// help text and the state to set, so the two commands cannot drift apart in how they check their
// input.
int setActive(const QStringList &arguments, bool active) {
    Command command(active ? QStringLiteral("kullanici-aktif") : QStringLiteral("kullanici-pasif"),
                    active ? QStringLiteral("Pasif bir kullanıcıyı yeniden aktif yapar; yeniden "
                                            "giriş yapabilir. Yetkileri ve şifresi değişmez.")
                           : QStringLiteral("Bir kullanıcıyı pasif yapar: bir daha giriş "
                                            "yapamaz. Yetkileri ve kayıtları kalır; "
                                            "kullanici-aktif onu geri açar."));
    const QCommandLineOption user = operatorOption();
    command.add(user);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    const QString key = command.required(user);
    CentralAdmin admin(centralFromSettings());
    // False means the operator was already in that state. This is reported but is no error:
    // running kullanici-pasif twice prints the "zaten" message the second time and still returns
    // Ok.
    const bool changed = admin.setOperatorActive(key, active);
    const QString state = active ? QStringLiteral("aktif") : QStringLiteral("pasif");
    print(stdout, (changed ? QStringLiteral("%1 kullanıcısı %2 yapıldı.\n")
                           : QStringLiteral("%1 kullanıcısı zaten %2.\n"))
                      .arg(key, state));
    return Ok;
}
} // namespace

// Both public commands differ in this one argument; changes to their behaviour belong in
// setActive().
int kullaniciPasif(const QStringList &arguments) { return setActive(arguments, false); }

int kullaniciAktif(const QStringList &arguments) { return setActive(arguments, true); }

// Replaces the password of an operator named by sign-in name or identity number. The new password
// has no option that takes it directly; it comes from standard input or the file named with
// --sifre-dosyasi, which keeps it off the command line.
int sifreSifirla(const QStringList &arguments) {
    Command command(QStringLiteral("sifre-sifirla"),
                    QStringLiteral("Bir kullanıcıya yeni bir şifre verir; eskisi geçersiz olur. "
                                   "Kullanıcının yeni şifresi (en az 8 karakter) standart "
                                   "girdiden ya da --sifre-dosyasi dosyasından okunur."));
    const QCommandLineOption user = operatorOption();
    const QCommandLineOption passwordFile = secretFileOption(
        QStringLiteral("sifre-dosyasi"), QStringLiteral("Kullanıcının yeni şifresi"));
    command.add(user);
    command.add(passwordFile);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    const QString key = command.required(user);
    // Comes before the password is read, so a failure to set up CentralAdmin ends the command
    // without asking for it.
    CentralAdmin admin(centralFromSettings());
    admin.resetPassword(key,
                        command.secret(passwordFile, QStringLiteral("Kullanıcının yeni şifresi")));
    print(stdout, QStringLiteral("%1 kullanıcısının şifresi değiştirildi.\n").arg(key));
    return Ok;
}
} // namespace Yonet
