#pragma once
// An exclusive lock on a file that the operating system lets go when its holder ends, however it
// ends (a kill included): flock() on POSIX systems, LockFileEx() on Windows. Both conflict between
// two holders of one process as well, so two connections of one program exclude each other too.
// The file is created when missing and stays: removing it would let two holders lock two files.
// One thread at a time.
#include <QString>

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { unlock(); }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Takes the lock without waiting: false when another holder has it. Raises AppError when the
    // file cannot be opened or created.
    bool tryLock(const QString &path);
    void unlock();
    bool locked() const { return m_handle != invalidHandle; }

private:
#ifdef Q_OS_WIN
    using Handle = void *;
    static inline Handle const invalidHandle = reinterpret_cast<void *>(-1);
#else
    using Handle = int;
    static constexpr Handle invalidHandle = -1;
#endif
    Handle m_handle = invalidHandle;
};
