/*
 * Reads a secret as one line, either from a named file or from standard input. At a terminal it is
 * asked for twice with the echo off and both entries must match; piped input is read once, without
 * a prompt. Failures are raised as AppError.
 */
#include "ConsolePassword.h"

#include "AppError.h"

#include <QFile>

#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {
bool inputIsTerminal() {
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(STDIN_FILENO) != 0;
#endif
}

// Turns the terminal's echo off for its lifetime.
class EchoOff {
public:
    EchoOff() {
#ifdef Q_OS_WIN
        m_handle = GetStdHandle(STD_INPUT_HANDLE);
        // The active flag is set only when the old mode was saved and the new one applied, so the
        // destructor restores nothing it did not change.
        m_active = GetConsoleMode(m_handle, &m_mode) &&
                   SetConsoleMode(m_handle, m_mode & ~DWORD(ENABLE_ECHO_INPUT));
#else
        m_active = tcgetattr(STDIN_FILENO, &m_mode) == 0;
        if (m_active) {
            termios silent = m_mode;
            silent.c_lflag &= ~tcflag_t(ECHO);
            // TCSAFLUSH also discards input typed before the echo went off.
            m_active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent) == 0;
        }
#endif
    }
    ~EchoOff() {
        if (!m_active)
            return;
#ifdef Q_OS_WIN
        SetConsoleMode(m_handle, m_mode);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_mode);
#endif
    }
    // A copy would restore the terminal a second time, possibly while the echo should still be
    // off.
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

private:
    bool m_active = false;
#ifdef Q_OS_WIN
    HANDLE m_handle;
    DWORD m_mode = 0;
#else
    termios m_mode{};
#endif
};

QString readLine() {
    std::string line;
    if (!std::getline(std::cin, line))
        throw AppError(QStringLiteral("Şifre okunamadı: standart girdide satır yok."));
    // getline removes the line feed alone; input with Windows line ends would otherwise keep a
    // carriage return in the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

QString askSilently(const QString &prompt) {
    // Prompts go to stderr, so redirected standard output stays free of them.
    std::fputs(prompt.toUtf8().constData(), stderr);
    std::fflush(stderr);
    QString text;
    {
        // The inner scope brings the echo back as soon as the line is read, and also when readLine
        // throws.
        EchoOff echoOff;
        text = readLine();
    }
    // The Enter key was not echoed, so the cursor is moved on here.
    std::fputs("\n", stderr);
    return text;
}
} // namespace

namespace ConsolePassword {
QString read(const QString &prompt) {
    if (!inputIsTerminal())
        return readLine();
    const QString first = askSilently(prompt + QStringLiteral(": "));
    const QString second = askSilently(prompt + QStringLiteral(" (tekrar): "));
    if (first != second)
        throw AppError(QStringLiteral("Yazılan iki şifre aynı değil."));
    return first;
}

QString readFrom(const QString &file, const QString &prompt) {
    if (file.isEmpty())
        return read(prompt);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(
            QStringLiteral("Şifre dosyası okunamadı: %1 (%2)").arg(file, f.errorString()));
    QByteArray line = f.readLine();
    // Just line ends are cut; blanks stay part of the secret. An empty file gives an empty text,
    // whereas readLine raises when there is no line.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}
} // namespace ConsolePassword
