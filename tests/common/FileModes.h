#pragma once
// The permission bits of a file or folder as the system keeps them (0600, 0700), and the
// process's umask set for a scope: private files must come out private whatever the umask.
// POSIX systems only.
#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

namespace FileModes {
// -1 when there is no such file.
inline int of(const QString &path) {
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

class Umask {
public:
    explicit Umask(mode_t mask) : m_previous(::umask(mask)) {}
    ~Umask() { ::umask(m_previous); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t m_previous;
};
} // namespace FileModes
#endif
