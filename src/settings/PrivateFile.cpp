#include "PrivateFile.h"

#include <QFile>

namespace PrivateFile {
namespace {
bool restrict(const QString &path, QFileDevice::Permissions permissions) {
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    Q_UNUSED(permissions);
    return true;
#else
    return QFile::setPermissions(path, permissions);
#endif
}
} // namespace

bool createEmpty(const QString &path, QString *error) {
    QFile file(path);
    // NewOnly: never an existing file, nor one that a link in its place points to.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Restricted before anything is written into it.
    if (!restrictFile(path)) {
        if (error)
            *error = QStringLiteral("izinleri ayarlanamadı");
        file.close();
        file.remove();
        return false;
    }
    return true;
}

bool restrictFile(const QString &path) {
    return restrict(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool restrictFile(QFileDevice &file) {
#ifdef Q_OS_WIN
    Q_UNUSED(file);
    return true;
#else
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
}

bool restrictFolder(const QString &path) {
    return restrict(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
} // namespace PrivateFile
