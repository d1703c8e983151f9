#pragma once
// What the subcommands of aktarim-yonet share: a subcommand's options with their parsing and help
// text in the program's own words, the exit statuses, printing and the central database the
// settings name. Main thread.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace Yonet {
enum ExitCode { Ok = 0, ServiceFailed = 1, BadInput = 2 };

void print(FILE *stream, const QString &text);

extern const QString programName;

// One subcommand's options, their parsing and a help text in the program's own words.
class Command {
public:
    Command(QString name, QString summary);

    void add(const QCommandLineOption &option);
    void argument(const QString &syntax, const QString &description);

    // False when only the help was asked for (and shown).
    bool parse(const QStringList &arguments);
    QString helpText() const;

    // Reads a secret: from the file `fileOption` names (its first line) when given, otherwise
    // from standard input (ConsolePassword).
    QString secret(const QCommandLineOption &fileOption, const QString &prompt) const;

    bool isSet(const QCommandLineOption &option) const { return m_parser.isSet(option); }
    QString value(const QCommandLineOption &option) const { return m_parser.value(option); }
    QString required(const QCommandLineOption &option) const;
    QStringList positional(qsizetype min, qsizetype max) const;

private:
    QString m_name;
    QString m_summary;
    QString m_arguments;
    QCommandLineParser m_parser;
    QList<QCommandLineOption> m_options;
    QCommandLineOption m_help{{QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("Bu yardımı gösterir.")};
    QCommandLineOption m_settings{QStringLiteral("ayarlar"),
                                  QStringLiteral("Ayarlar dosyası (varsayılan: programın "
                                                 "klasöründeki Ayarlar.INI; orası "
                                                 "yazılamıyorsa kullanıcının ayar "
                                                 "klasöründeki)."),
                                  QStringLiteral("dosya")};
    QList<QPair<QString, QString>> m_lines;
};

QCommandLineOption valueOption(const QString &name, const QString &description,
                               const QString &valueName);

// The central database "olustur" makes when none is named: AKTARIM.db beside the settings file.
QString defaultCentralDatabase();
// The central database named by the settings file; the operations after "olustur" use it.
QString centralFromSettings();
QString osUserName();
// The option's value as a whole number above 0; raises naming `what` otherwise.
qint64 positiveNumber(const Command &command, const QCommandLineOption &option,
                      const QString &what);

extern const QString centralDescription;

// What every help of the program ends with: its exit statuses and the environment it reads.
QString helpFooter();
// The option that names a file holding a secret instead of standard input.
QCommandLineOption secretFileOption(const QString &name, const QString &whose);
} // namespace Yonet
