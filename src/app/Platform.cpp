#include "Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {
QString computerName() {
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
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

bool hasDisplay() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#endif
}

void keepFreedMemory() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}
} // namespace Platform
