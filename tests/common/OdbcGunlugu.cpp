/*
 * Gives this process its own copy of the ODBC driver list in which the CommLog entries read 0,
 * then points ODBCSYSINI at the copy's folder. The application object must exist first, since its
 * file name becomes part of the folder's name.
 */
#include "OdbcGunlugu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace OdbcGunlugu {
void kapat() {
    const QString aKlasor = QDir::current().filePath(
        QStringLiteral("odbc-") + QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (!QDir().mkpath(aKlasor))
        qFatal("%s", qPrintable(aKlasor));
    const QString sistem = qEnvironmentVariableIsSet("ODBCSYSINI")
                               ? qEnvironmentVariable("ODBCSYSINI")
                               : QStringLiteral("/etc");
    QFile liste(QDir(sistem).filePath(QStringLiteral("odbcinst.ini")));
    // With no readable list the environment stays as it was.
    if (!liste.open(QIODevice::ReadOnly))
        return;
    QString metin = QString::fromUtf8(liste.readAll());
    // Multiline mode lets ^ and $ match at each line: "CommLog = 1" becomes "CommLog=0", and a
    // section without the entry gains none.
    metin.replace(QRegularExpression(QStringLiteral("^[ \\t]*CommLog[ \\t]*=.*$"),
                                     QRegularExpression::MultilineOption |
                                         QRegularExpression::CaseInsensitiveOption),
                  QStringLiteral("CommLog=0"));
    QFile kopya(QDir(aKlasor).filePath(QStringLiteral("odbcinst.ini")));
    if (!kopya.open(QIODevice::WriteOnly))
        qFatal("%s", qPrintable(kopya.errorString()));
    kopya.write(metin.toUtf8());
    kopya.close();
    qputenv("ODBCSYSINI", QFile::encodeName(aKlasor));
}
} // namespace OdbcGunlugu
