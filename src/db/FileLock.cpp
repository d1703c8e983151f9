/*
 * Opens or creates the file, then asks the system for an exclusive lock on it without waiting. The
 * open handle carries the lock, so m_handle is set only once the lock is held, and unlock()
 * releases it by closing the handle.
 */
#include "FileLock.h"

#include "AppError.h"
#include "SecretFreeText.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

bool FileLock::tryLock(const QString &path) {
    // A lock already held by this object is given up first, even if the new attempt then fails.
    unlock();
#ifdef Q_OS_WIN
    // Sharing lets a second holder open the file too, so the refusal comes from LockFileEx() and
    // not from the open.
    HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()),
                                GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw AppError(QStringLiteral("Kilit dosyası açılamadı: %1 (hata %2)")
                           .arg(SecretFreeText::of(path))
                           .arg(GetLastError()));
    // Offset zero with both length halves at their maximum covers the whole file.
    OVERLAPPED whole{};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                    MAXDWORD, &whole)) {
        // Read before CloseHandle(), which may change the last error.
        const DWORD hata = GetLastError();
        CloseHandle(handle);
        if (hata == ERROR_LOCK_VIOLATION)
            return false;
        throw AppError(QStringLiteral("Kilit dosyası kilitlenemedi: %1 (hata %2)")
                           .arg(SecretFreeText::of(path))
                           .arg(hata));
    }
    m_handle = handle;
    return true;
#else
    // O_CLOEXEC keeps the descriptor out of programs started later, which would otherwise hold the
    // lock on after this holder ends.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw AppError(QStringLiteral("Kilit dosyası açılamadı: %1 (%2)")
                           .arg(SecretFreeText::of(path), QString::fromLocal8Bit(strerror(errno))));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Only "another holder has it" is a refusal; any other failure (a file system without
        // locks) is an error of its own, never "the target is in use".
        const int hata = errno;
        ::close(fd);
        if (hata == EWOULDBLOCK)
            return false;
        throw AppError(QStringLiteral("Kilit dosyası kilitlenemedi: %1 (%2)")
                           .arg(SecretFreeText::of(path), QString::fromLocal8Bit(strerror(hata))));
    }
    m_handle = fd;
    return true;
#endif
}

void FileLock::unlock() {
    if (m_handle == invalidHandle)
        return;
#ifdef Q_OS_WIN
    CloseHandle(m_handle);
#else
    // Closing the only descriptor of the open file lets the lock go.
    ::close(m_handle);
#endif
    // A second unlock() or the destructor then does not close a handle value the system may have
    // reused.
    m_handle = invalidHandle;
}
