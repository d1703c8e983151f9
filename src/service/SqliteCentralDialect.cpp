#include "SqliteCentralDialect.h"

#include "AppError.h"
#include "CentralDatabase.h"
#include "PrivateFile.h"
#include "SecretFreeText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStorageInfo>

namespace {
QString absolutePath(const QString &location) {
    QString path = location;
    if (path.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
        path = path.mid(7);
    return QFileInfo(path).absoluteFilePath();
}

// Whether the folder of `file` lies on a file system that other computers reach too (a share).
// Asked once per folder and process: the service opens a connection per call.
bool onNetworkFileSystem(const QString &file) {
    const QString folder = QFileInfo(file).absolutePath();
    // A Windows share named by its path (\\server\share, as Qt writes it //server/share).
    if (folder.startsWith(QLatin1String("//")))
        return true;
    static QMutex lock;
    static QHash<QString, bool> known;
    const QMutexLocker locker(&lock);
    if (const auto it = known.constFind(folder); it != known.cend())
        return *it;
    static const QSet<QByteArray> network{
        "nfs",        "nfs4",           "cifs",        "smb",   "smb2",
        "smb3",       "smbfs",          "afs",         "ncpfs", "9p",
        "ceph",       "glusterfs",      "lustre",      "gfs2",  "ocfs2",
        "fuse.sshfs", "fuse.glusterfs", "fuse.cephfs", "davfs", "fuse.davfs2"};
    const bool onNetwork = network.contains(QStorageInfo(folder).fileSystemType().toLower());
    known.insert(folder, onNetwork);
    return onNetwork;
}
} // namespace

SqliteCentralDialect::SqliteCentralDialect(const QString &location)
    : CentralDialect(absolutePath(location)) {}

QSqlDatabase SqliteCentralDialect::addConnection(const QString &connectionName) const {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(location());
    return db;
}

void SqliteCentralDialect::setReadOnly(QSqlDatabase &db) const {
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
}

void SqliteCentralDialect::beforeOpen(bool create) const {
    // QSQLITE would quietly create a missing file; a missing central database is an error.
    const QFileInfo file(location());
    if (create && file.exists())
        throw AppError(QStringLiteral("Merkezi veritabanı zaten var: %1. Üzerine yazılmaz.")
                           .arg(shownLocation()));
    if (!create && !file.isFile())
        throw AppError(QStringLiteral("Merkezi veritabanı bulunamadı: %1").arg(shownLocation()));
    if (create && !file.dir().exists())
        throw AppError(QStringLiteral("Merkezi veritabanının klasörü yok: %1")
                           .arg(SecretFreeText::of(file.dir().path())));
    // The file holds the installations' credential hashes and the operators' password hashes:
    // made readable by its owner alone before SQLite writes into it (its journals take the same
    // permissions).
    QString reason;
    if (create && !PrivateFile::createEmpty(location(), &reason))
        throw AppError(QStringLiteral("Merkezi veritabanı oluşturulamadı: %1 (%2)")
                           .arg(shownLocation(), reason));
}

void SqliteCentralDialect::openFailed(bool create) const {
    if (create)
        QFile::remove(location());
}

void SqliteCentralDialect::sessionOpened(CentralDatabase &db) const {
    // Rows must not point to missing operators, rights or firms.
    db.run(QStringLiteral("PRAGMA foreign_keys=ON"));
    // A connection that only reads takes the journal the file has: changing it is a write.
    if (db.isReadOnly())
        return;
    // Every commit is on the disk before it returns, whichever the journal: a run's record may be
    // one group behind the run, never more, also after a power loss.
    db.run(QStringLiteral("PRAGMA synchronous=FULL"));
    // A write-ahead log commits with one flush to the disk where a rollback journal takes four
    // (the run record commits once per group), and readers do not wait for a writer. Its index is
    // memory shared by the processes of one computer, so a file on a share keeps the rollback
    // journal. The mode stays with the file: a file an earlier version made is switched at its
    // first open for writing, and every connection to it follows.
    if (onNetworkFileSystem(location())) {
        db.run(QStringLiteral("PRAGMA journal_mode=DELETE"));
        return;
    }
    try {
        db.run(QStringLiteral("PRAGMA journal_mode=WAL"));
    } catch (const AppError &) {
        // Another connection was reading the file in its rollback journal for longer than the
        // wait: this connection goes on in that journal (each commit just as whole and durable),
        // and a later open switches. What it cannot read is an error.
        db.run(QStringLiteral("PRAGMA journal_mode"));
    }
}

void SqliteCentralDialect::fileLeftLocation(CentralDatabase &db) const {
    // SQLite leaves the log of a file that was moved when its last connection closes, and would
    // read the log with the next file put in that place. Emptied into the file it belongs to, it
    // is only a name. Another connection still holding that file keeps writing beside the path:
    // a file is replaced only while no program has it open (README).
    try {
        db.run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } catch (const AppError &) {
        // The connection is dropped all the same; nothing better is left to do with it.
    }
}
