/*
 * Runs the poppler tools as child processes and reads what they print. Both readers go through
 * calistir, which on failure marks the current test failed but still returns, with an empty text,
 * so the caller carries on with a value that says nothing about the PDF.
 */
#include "PdfOkuma.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {
QString calistir(const QString &aProgram, const QStringList &aArgumanlar) {
    QProcess p;
    p.start(aProgram, aArgumanlar);
    // The wait comes first because the exit status and code count only once the process has ended;
    // a program that cannot be started fails the wait too.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("%1 çalışmadı (poppler-utils kurulu mu?): %2")
                                    .arg(aProgram, QString::fromUtf8(p.readAllStandardError()))),
                     __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

int pdfSayfaSayisi(const QString &aDosya) {
    // A line "Pages:   12" gives 12; empty output has no match and gives 0.
    static const QRegularExpression sayfa(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = sayfa.match(calistir(QStringLiteral("pdfinfo"), {aDosya}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString pdfMetni(const QString &aDosya, int aIlk, int aSon) {
    QStringList argumanlar{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (aIlk > 0)
        argumanlar << QStringLiteral("-f") << QString::number(aIlk);
    if (aSon > 0)
        argumanlar << QStringLiteral("-l") << QString::number(aSon);
    // The final "-" sends the text to standard output, where calistir reads it, instead of to a
    // file.
    return calistir(QStringLiteral("pdftotext"), argumanlar << aDosya << QStringLiteral("-"));
}
