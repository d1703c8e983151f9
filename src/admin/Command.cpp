/*
 * Turns a subcommand's options and arguments into a parser, a help text and checked values, and
 * holds the helpers that find the central database through the settings file. A subcommand first
 * declares what it takes with add and argument, since parse may print the help built from those
 * declarations. After parse returns true, the values are fetched through required, value,
 * positional or secret. Bad input is raised as AppError, in most cases with a pointer to --help.
 * Parsing also selects the settings file, so helpers that depend on its path belong after it.
 */
#include "Command.h"

#include "AppError.h"
#include "ConsolePassword.h"
#include "InstallationSettings.h"
#include "KomutSatiriHatasi.h"

#include <QFileInfo>

namespace Yonet {
void print(FILE *stream, const QString &text) {
    // The byte count is passed on, so a NUL inside the text does not cut the output. The flush
    // keeps stdout and stderr in the order they were written.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

const QString programName = QStringLiteral("aktarim-yonet");

Command::Command(QString name, QString summary)
    : m_name(std::move(name)), m_summary(std::move(summary)) {
    // Options may follow the values: in "cagir X --ayarlar f" the last two words are still read as
    // an option and its value.
    m_parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    // Added first, so these two lead the option list of the help, which keeps the order of
    // declaration.
    add(m_help);
    add(m_settings);
}

void Command::add(const QCommandLineOption &option) {
    m_parser.addOption(option);
    // QCommandLineParser does not give back the options added to it, so a copy is kept for wording
    // the parse errors.
    m_options.append(option);
    QString syntax = KomutSatiriHatasi::yazilis(option);
    if (!option.valueName().isEmpty())
        syntax += QLatin1Char(' ') + KomutSatiriHatasi::degerAdi(option.valueName());
    m_lines.append({syntax, option.description()});
}

void Command::argument(const QString &syntax, const QString &description) {
    // The blank goes in front because helpText puts this text directly after "[seçenekler]";
    // without arguments no stray blank remains.
    m_arguments += QLatin1Char(' ') + syntax;
    m_lines.append({syntax, description});
}

bool Command::parse(const QStringList &arguments) {
    // The parser skips the first entry as the program's name. Without it the first real argument
    // would be lost.
    const QStringList line = QStringList{programName} + arguments;
    // Errors come before the help check, so an unknown option raises even when --help stands
    // beside it.
    if (!m_parser.parse(line))
        throw AppError(
            QStringLiteral("%1\nYardım için: %2 %3 --help")
                .arg(KomutSatiriHatasi::metin(m_parser, m_options, line), programName, m_name));
    if (m_parser.isSet(m_help)) {
        print(stdout, helpText());
        return false;
    }
    // Must happen before anything reads the settings; defaultCentralDatabase and
    // centralFromSettings both ask for this path.
    if (m_parser.isSet(m_settings))
        InstallationSettings::setFilePath(m_parser.value(m_settings));
    return true;
}

QString Command::helpText() const {
    QString text = QStringLiteral("Kullanım: %1 %2 [seçenekler]%3\n\n%4\n\n")
                       .arg(programName, m_name, m_arguments, m_summary);
    // The widest syntax sets the column: with entries of 5 and 12 characters the shorter is padded
    // by 7, and two blanks then precede each description.
    qsizetype width = 0;
    for (const auto &line : m_lines)
        width = qMax(width, line.first.size());
    for (const auto &line : m_lines)
        text += QStringLiteral("  %1  %2\n").arg(line.first.leftJustified(width), line.second);
    return text + helpFooter();
}

QString Command::secret(const QCommandLineOption &fileOption, const QString &prompt) const {
    // An empty path makes readFrom turn to standard input, which is how an option that was not
    // given falls back to the prompt.
    return ConsolePassword::readFrom(isSet(fileOption) ? value(fileOption) : QString(), prompt);
}

QString Command::required(const QCommandLineOption &option) const {
    // The last name is the one shown, so for an option declared as "h", "help" the message says
    // --help.
    if (!m_parser.isSet(option))
        throw AppError(QStringLiteral("--%1 seçeneği gerekli.\nYardım için: %2 %3 --help")
                           .arg(option.names().constLast(), programName, m_name));
    return m_parser.value(option);
}

QStringList Command::positional(qsizetype min, qsizetype max) const {
    const QStringList values = m_parser.positionalArguments();
    if (values.size() < min)
        throw AppError(
            QStringLiteral("Eksik değer.\nYardım için: %1 %2 --help").arg(programName, m_name));
    // A negative max means no upper limit. The message names just the surplus: with max 1 and the
    // values a b c it shows "b c".
    if (max >= 0 && values.size() > max)
        throw AppError(QStringLiteral("Fazla değer: %1").arg(values.mid(max).join(' ')));
    return values;
}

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
    // A location of blanks counts as missing, but one that passes is returned untrimmed.
    if (location.trimmed().isEmpty())
        throw AppError(QStringLiteral("Ayarlar dosyasında merkezi veritabanı yazılı değil (%1). "
                                      "Önce \"%2 olustur\" çalıştırın.")
                           .arg(InstallationSettings::filePath(), programName));
    return location;
}

qint64 positiveNumber(const Command &command, const QCommandLineOption &option,
                      const QString &what) {
    const QString text = command.value(option);
    bool ok = false;
    // Empty text, "12a" and numbers beyond 64 bits clear ok; "0" and "-5" convert and are refused
    // by the second test.
    const qint64 number = text.toLongLong(&ok);
    if (!ok || number <= 0)
        throw AppError(
            QStringLiteral("%1 sıfırdan büyük bir tam sayı olmalıdır: %2").arg(what, text));
    return number;
}

QString osUserName() {
    // USER wins over USERNAME; with neither set the result is empty.
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

const QString centralDescription =
    QStringLiteral("Merkezi veritabanı: SQLite dosyası ya da postgresql://sunucu:port/veritabanı.");

// The statuses listed here repeat the values of ExitCode, so a change to one needs the other.
QString helpFooter() {
    return QStringLiteral(
        "\nŞifreler komut satırında verilmez: standart girdiden (bir satır; uçbirimde iki kez,\n"
        "görünmeden) ya da seçeneği olan komutlarda bir dosyanın ilk satırından okunur.\n"
        "\n"
        "Çıkış durumları:\n"
        "  0  başarılı\n"
        "  1  servis ya da çağrı başarısız (cagir, servis-ayarla'nın deneme çağrısı)\n"
        "  2  komut yapılmadı (seçenek, değer, şifre, merkezi veritabanı); hiçbir şey\n"
        "     değişmedi\n"
        "\n"
        "Ortam değişkenleri:\n"
        "  PGPASSFILE           PostgreSQL şifre dosyası (varsayılan ~/.pgpass): PostgreSQL\n"
        "                       merkezi veritabanının şifresi buradan okunur\n"
        "  AKTARIM_ODBC_DRIVER  demo --veri bir SQL Server olduğunda FreeTDS yerine\n"
        "                       kullanılacak ODBC sürücüsü\n"
        "  XDG_CONFIG_HOME      ayarların ve şifre koruma anahtarının klasörü (varsayılan\n"
        "                       ~/.config; Windows'ta APPDATA)\n"
        "  USER, USERNAME       kayıtları ekleyen olarak yazılan kullanıcı adı\n");
}

QCommandLineOption secretFileOption(const QString &name, const QString &whose) {
    return QCommandLineOption(name,
                              QStringLiteral("%1 standart girdiden değil, bu dosyanın ilk "
                                             "satırından okunur.")
                                  .arg(whose),
                              QStringLiteral("dosya"));
}
} // namespace Yonet
