#pragma once
// The few calls that differ between operating systems: the computer's name, starting the
// install script beside the executable and the memory allocator's policy. User-interface thread.
#include <QString>

namespace Platform {
// The computer's short network name: at most 15 characters, upper case, no domain part.
QString computerName();
// The install script beside the executable: "VostrakitInstall.bat" on Windows, ".sh" elsewhere.
QString installScriptPath();
// Starts the script without waiting and without a window; a missing file goes unnoticed.
void startInstallScript(const QString &path);
// Whether windows can be shown: always on Windows and macOS; elsewhere when a display, a Wayland
// display or a Qt platform is named.
bool hasDisplay();
// Called once at start: freed memory stays with the process (up to 256 MB) instead of going back
// to the system at once, so reloading a large catalogue reuses the memory of the one it replaces
// rather than faulting in fresh pages. Where the allocator offers no such setting, nothing.
void keepFreedMemory();
} // namespace Platform
