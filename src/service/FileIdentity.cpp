#include "FileIdentity.h"

#ifdef Q_OS_UNIX
#include <QFile>
#include <sys/stat.h>
#else
#include <QFileInfo>
#endif

std::optional<FileIdentity> FileIdentity::of(const QString &path) {
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
#else
    // Elsewhere (Windows) a file open in SQLite cannot be moved, removed or replaced: the path
    // names the opened file for as long as it names one.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return FileIdentity{};
#endif
}
