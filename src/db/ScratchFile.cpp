/*
 * Ties each scratch file to its process by the process id in the file name. create() writes the id
 * there, and sweep() reads it back and asks processRuns() whether the owner still lives. Nothing
 * is kept in memory between calls: the temporary folder's listing is the only state. remove() and
 * sweep() share one rule: a set holding an "-mj" journal is left untouched.
 */
#include "ScratchFile.h"

#include "AppError.h"
#include "PrivateFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace ScratchFile {
namespace {
const QString prefix = QStringLiteral("aktarim-gecici-");

// The journals SQLite names after a database file.
QStringList journalsOf(const QString &path) {
    // Works from the name alone, so journals are found even when the database file itself is gone.
    const QFileInfo file(path);
    QStringList journals;
    for (const QString &name : file.dir().entryList({file.fileName() + QStringLiteral("-journal"),
                                                     file.fileName() + QStringLiteral("-mj*")},
                                                    QDir::Files | QDir::Hidden | QDir::System))
        journals.append(file.dir().filePath(name));
    return journals;
}
} // namespace

QString create() {
    QTemporaryFile file(QDir(QDir::tempPath())
                            .filePath(prefix + QString::number(QCoreApplication::applicationPid()) +
                                      QStringLiteral("-XXXXXX.db")));
    // The file must outlive this local object, whose destructor would otherwise delete it on
    // return.
    file.setAutoRemove(false);
    if (!file.open())
        throw AppError(
            QStringLiteral("Geçici veritabanı dosyası oluşturulamadı: %1").arg(file.errorString()));
    // Done before the name is handed out, so no caller gets a file others can read. With
    // auto-removal off, the failure path has to delete the file itself.
    if (!PrivateFile::restrictFile(file)) {
        file.remove();
        throw AppError(QStringLiteral("Geçici veritabanı dosyası yalnız sahibine açılamadı: %1")
                           .arg(file.fileName()));
    }
    return file.fileName();
}

void remove(const QString &path) {
    // Listed once: the first loop only decides and the second deletes, so a kept set loses
    // nothing.
    const QStringList journals = journalsOf(path);
    for (const QString &journal : journals) {
        if (journal.contains(QLatin1String(".db-mj")))
            return; // a commit across files cut short: kept whole, as a sweep keeps it
    }
    for (const QString &journal : journals)
        QFile::remove(journal);
    QFile::remove(path);
}

void sweep() {
    // Captures the database name, the owner's id and the suffix:
    // "aktarim-gecici-4711-aB3xYz.db-mj1F" gives "aktarim-gecici-4711-aB3xYz.db", "4711" and
    // "-mj1F". Names that don't fit are ignored.
    static const QRegularExpression member(
        QStringLiteral("^(%1([0-9]+)-[A-Za-z0-9]+\\.db)(-journal|-mj[0-9A-Fa-f]+)?$")
            .arg(QRegularExpression::escape(prefix)));
    const QDir dir(QDir::tempPath());
    const qint64 own = QCoreApplication::applicationPid();
    // Every set by its database file's name (which may be gone already): owner, members and
    // whether a commit across files was cut short there.
    struct Set {
        qint64 owner = 0;
        QStringList members;
        bool superJournal = false;
    };
    QMap<QString, Set> sets;
    for (const QString &name :
         dir.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = member.match(name);
        if (!match.hasMatch())
            continue;
        Set &set = sets[match.captured(1)];
        set.owner = match.captured(2).toLongLong();
        set.members.append(name);
        set.superJournal = set.superJournal || match.captured(3).startsWith(QLatin1String("-mj"));
    }
    // Each owner is asked about once per sweep, however many sets it left.
    QMap<qint64, bool> runs;
    for (auto it = sets.cbegin(); it != sets.cend(); ++it) {
        const Set &set = it.value();
        // Other connections of this process may be using its files, so they are skipped without
        // asking.
        if (set.owner == own || set.superJournal)
            continue;
        if (!runs.contains(set.owner))
            runs.insert(set.owner, processRuns(set.owner));
        if (runs.value(set.owner))
            continue;
        for (const QString &name : set.members)
            QFile::remove(dir.filePath(name));
    }
}

bool processRuns(qint64 pid) {
    // kill() reads 0 and negative ids as process groups, so 0 would succeed and look like a
    // running owner.
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    // Access denied still proves that the process exists; another error counts as not running.
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    // A process object can outlast its process while someone holds a handle, so opening it proves
    // nothing; the exit code decides.
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    // Signal 0 only asks whether the process is there; EPERM: it is, and another user's.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}
} // namespace ScratchFile
