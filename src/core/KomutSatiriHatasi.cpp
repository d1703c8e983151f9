/*
 * Works out why a parser refused a command line and words it in Turkish. Unknown options come from
 * the parser itself; for a missing or unwanted value the arguments are walked again, and the
 * parser's own text is the last resort. Some refusal text is returned in every case, so it is for
 * use after a failed parse.
 */
#include "KomutSatiriHatasi.h"

namespace KomutSatiriHatasi {
namespace {
QString dashed(const QString &name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The option an argument names ("--ad", "-ad", "--ad=deger"), or null.
const QCommandLineOption *named(const QList<QCommandLineOption> &options, const QString &argument,
                                bool *withValue) {
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
        return nullptr;
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    *withValue = name.contains(QLatin1Char('='));
    // Only the part before the first "=" is the name: "ad=x=y" gives "ad".
    name = name.section(QLatin1Char('='), 0, 0);
    for (const QCommandLineOption &option : options)
        if (option.names().contains(name))
            return &option;
    return nullptr;
}
} // namespace

QString metin(const QCommandLineParser &parser, const QList<QCommandLineOption> &options,
              const QStringList &arguments) {
    if (!parser.unknownOptionNames().isEmpty()) {
        QStringList names;
        for (const QString &name : parser.unknownOptionNames())
            names.append(dashed(name));
        return QStringLiteral("Bilinmeyen seçenek: %1").arg(names.join(QStringLiteral(", ")));
    }
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // After a bare "--" the arguments are no longer options, even with a dash in front.
        if (arguments.at(i) == QLatin1String("--"))
            break;
        bool withValue = false;
        const QCommandLineOption *option = named(options, arguments.at(i), &withValue);
        if (!option)
            continue;
        // Keeps the dashes as typed, so the message shows the option the way the operator wrote
        // it.
        const QString shown = arguments.at(i).section(QLatin1Char('='), 0, 0);
        if (option->valueName().isEmpty() && withValue)
            return QStringLiteral("%1 seçeneği değer almaz.").arg(shown);
        if (!option->valueName().isEmpty() && !withValue) {
            if (i + 1 >= arguments.size())
                return QStringLiteral("%1 seçeneğinin değeri (%2) verilmedi.")
                    .arg(shown, degerAdi(option->valueName()));
            // The next argument is this option's value; stepping over it keeps a value that starts
            // with a dash from being taken for an option.
            ++i;
        }
    }
    return QStringLiteral("Komut satırı okunamadı: %1").arg(parser.errorText());
}

QString yazilis(const QCommandLineOption &option) {
    QStringList names;
    for (const QString &name : option.names())
        names.append(dashed(name));
    return names.join(QStringLiteral(", "));
}

QString degerAdi(const QString &name) {
    QString text = name;
    // toUpper() follows no language's rules and would turn "i" into a dotless "I". The dotted
    // capital is put in first and stays as it is: "dizin" becomes "DİZİN".
    text.replace(QLatin1Char('i'), QChar(0x0130)).replace(QChar(0x0131), QLatin1Char('I'));
    return text.toUpper();
}
} // namespace KomutSatiriHatasi
