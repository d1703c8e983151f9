#include "Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QSysInfo>

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifdef Q_OS_WIN
#include <io.h>
#include <qt_windows.h>
#include <stdio.h>
#else
#include <atomic>
#include <csignal>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#endif

namespace Platform {
QString computerName() {
    // The domain goes before the cut to 15: "muhasebe-sunucu-01.ofis.local" gives
    // "muhasebe-sunucu-01", then "MUHASEBE-SUNUCU".
    QString name = QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0);
    return name.left(15).toUpper();
}

QString installScriptPath() {
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("VostrakitInstall.bat");
#else
    const QString name = QStringLiteral("VostrakitInstall.sh");
#endif
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

void startInstallScript(const QString &path) {
    if (!QFileInfo(path).isFile())
        return;
    QProcess process;
#ifdef Q_OS_WIN
    process.setProgram(QStringLiteral("cmd.exe"));
    process.setArguments({QStringLiteral("/c"), QDir::toNativeSeparators(path)});
#else
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments({path});
#endif
    // The script runs on detached, so its output is discarded rather than mixed into the program's
    // own terminal.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

bool hasDisplay(QString *reason) {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    Q_UNUSED(reason);
    return true;
#else
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")))
        return true;
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        if (platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return true;
        if (reason)
            *reason = QStringLiteral("DISPLAY tanımlı değil");
        return false;
    }
    // The X display is tried with the library Qt's own X11 plugin uses, loaded only here: the
    // attempt costs one connection, and a display that refuses it (no server, no permission)
    // would make QApplication abort.
    QLibrary xcb(QStringLiteral("xcb"), 1);
    using Connect = void *(*)(const char *, int *);
    using HasError = int (*)(void *);
    using Disconnect = void (*)(void *);
    const auto connect = reinterpret_cast<Connect>(xcb.resolve("xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(xcb.resolve("xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(xcb.resolve("xcb_disconnect"));
    if (!connect || !hasError || !disconnect)
        return true; // no X11 library to ask: Qt says what it finds
    void *connection = connect(display.constData(), nullptr);
    const bool reached = connection && hasError(connection) == 0;
    if (connection)
        disconnect(connection);
    if (!reached && reason)
        *reason = QStringLiteral("DISPLAY=%1 ekranına bağlanılamadı")
                      .arg(QString::fromLocal8Bit(display));
    return reached;
#endif
}

void keepFreedMemory() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

bool stderrIsTerminal() {
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

#ifdef Q_OS_WIN
namespace {
// The console control handler is a plain function: it finds the listener's handler here.
std::mutex windowsHandlerMutex;
// Points into the state of the living listener; null while there is none.
std::function<void(int)> *windowsHandler = nullptr;

// Windows calls this on a separate thread. The lock is held while the handler runs, so the
// destructor waits for a running call; a handler must therefore not destroy its own listener.
BOOL WINAPI consoleControl(DWORD event) {
    const int request = event == CTRL_C_EVENT ? InterruptRequest : TerminateRequest;
    std::lock_guard<std::mutex> lock(windowsHandlerMutex);
    // FALSE passes the event on to the next handler, by default the one that ends the process.
    if (!windowsHandler)
        return FALSE;
    (*windowsHandler)(request);
    return TRUE;
}
} // namespace

struct StopRequestListener::State {
    std::function<void(int)> handler;
};

StopRequestListener::StopRequestListener(std::function<void(int)> handler)
    : m_state(std::make_unique<State>()) {
    m_state->handler = std::move(handler);
    {
        std::lock_guard<std::mutex> lock(windowsHandlerMutex);
        // Set before the callback is registered, so that the first event already finds a handler.
        windowsHandler = &m_state->handler;
    }
    SetConsoleCtrlHandler(consoleControl, TRUE);
}

StopRequestListener::~StopRequestListener() {
    SetConsoleCtrlHandler(consoleControl, FALSE);
    std::lock_guard<std::mutex> lock(windowsHandlerMutex);
    windowsHandler = nullptr;
}
#else
namespace {
// SIGUSR2 wakes the waiting thread when the listener ends; it is blocked like the other two so
// that one sent from outside changes nothing.
sigset_t listenedSignals() {
    // Serves both the mask and sigwait, so the blocked and the awaited signals cannot drift apart.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGUSR2);
    return set;
}
} // namespace

struct StopRequestListener::State {
    std::function<void(int)> handler;
    std::atomic<bool> ending{false};
    std::thread waiter;
};

StopRequestListener::StopRequestListener(std::function<void(int)> handler)
    : m_state(std::make_unique<State>()) {
    m_state->handler = std::move(handler);
    const sigset_t set = listenedSignals();
    // Must come before the thread starts: it inherits the mask, and a signal left unblocked would
    // take its default action and end the process instead of reaching sigwait.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    State *state = m_state.get();
    state->waiter = std::thread([state] {
        const sigset_t waited = listenedSignals();
        for (;;) {
            int number = 0;
            if (sigwait(&waited, &number) != 0)
                continue;
            if (state->ending.load())
                return;
            if (number == SIGINT)
                state->handler(InterruptRequest);
            else if (number == SIGTERM)
                state->handler(TerminateRequest);
        }
    });
}

StopRequestListener::~StopRequestListener() {
    // The flag is set before the wake-up signal; otherwise the thread could wake, see no end and
    // wait again, and join would never return.
    m_state->ending = true;
    pthread_kill(m_state->waiter.native_handle(), SIGUSR2);
    m_state->waiter.join();
}
#endif
} // namespace Platform
