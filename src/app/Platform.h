#pragma once
// The few calls that differ between operating systems: the computer's name and starting the
// install script beside the executable. User-interface thread.
#include <QString>

namespace Platform {
// The computer's short network name: at most 15 characters, upper case, no domain part.
QString computerName();
// The install script beside the executable: "VostrakitInstall.bat" on Windows, ".sh" elsewhere.
QString installScriptPath();
// Starts the script without waiting and without a window; a missing file goes unnoticed.
void startInstallScript(const QString &path);
} // namespace Platform
