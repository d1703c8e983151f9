#pragma once
// The few calls that differ between operating systems: the computer's name, starting the
// install script beside the executable, the memory allocator's policy, whether standard error is
// a terminal, and requests to stop (Ctrl+C, SIGINT, SIGTERM) taken by a thread instead of ending
// the process. User-interface thread, except where a call says otherwise.
#include <QString>
#include <functional>
#include <memory>

namespace Platform {
// The computer's short network name: at most 15 characters, upper case, no domain part.
QString computerName();
// The install script beside the executable: "VostrakitInstall.bat" on Windows, ".sh" elsewhere.
QString installScriptPath();
// Starts the script without waiting and without a window; a missing file goes unnoticed.
void startInstallScript(const QString &path);
// Whether windows can be shown: always on Windows and macOS; elsewhere when a Qt platform other
// than X11 or a Wayland display is named, or the X display DISPLAY names accepts a connection
// (Qt aborts the program on one that does not). Otherwise false, with the reason in `reason`.
bool hasDisplay(QString *reason = nullptr);
// Called once at start: freed memory stays with the process (up to 256 MB) instead of going back
// to the system at once, so reloading a large catalogue reuses the memory of the one it replaces
// rather than faulting in fresh pages. Where the allocator offers no such setting, nothing.
void keepFreedMemory();

// Whether standard error goes to a terminal, where a person may watch a line being rewritten.
bool stderrIsTerminal();

// The numbers of the two requests to stop, as POSIX numbers them everywhere: an interrupt
// (Ctrl+C) and a termination (SIGTERM; on Windows also Ctrl+Break and closing the console).
constexpr int InterruptRequest = 2;
constexpr int TerminateRequest = 15;

// While it lives, a request to stop does not end the process: `handler` receives its number on a
// thread of the listener's own (so it must be safe to call from any thread), once per request.
// POSIX: the two signals are blocked in the constructing thread and in every thread it starts
// afterwards, and one thread waits for them; construct it first thing on the main thread, before
// any other thread exists. Windows: a console control handler. Destroying it stops the listening
// (its thread is joined); a request that arrives afterwards stays pending until the process ends.
class StopRequestListener {
public:
    explicit StopRequestListener(std::function<void(int)> handler);
    ~StopRequestListener();
    StopRequestListener(const StopRequestListener &) = delete;
    StopRequestListener &operator=(const StopRequestListener &) = delete;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
} // namespace Platform
