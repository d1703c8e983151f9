/*
 * Turns each dialog call into one flushed UTF-8 write to standard error, with no wait for input
 * and nothing on standard output.
 */
#include "ConsoleDialogs.h"

#include <cstdio>

namespace {
void yaz(const QString &text) {
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}
} // namespace

void ConsoleDialogs::message(const QString &text) { yaz(text); }

void ConsoleDialogs::error(const QString &text) { yaz(QStringLiteral("Hata: ") + text); }

bool ConsoleDialogs::question(const QString &text, const QString &, Buttons, Icon) {
    // The answer is logged beside its question, so the output shows what was declined.
    yaz(text + QStringLiteral(" -> Hayır"));
    return false;
}

void ConsoleDialogs::generalError(const QString &text) {
    yaz(applicationTitle() + QStringLiteral(": ") + text);
}
