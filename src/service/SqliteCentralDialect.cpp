#include "SqliteCentralDialect.h"

#include "AppError.h"
#include "CentralDatabase.h"
#include "PrivateFile.h"
#include "SecretFreeText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString absolutePath(const QString &location) {
    QString path = location;
    if (path.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
        path = path.mid(7);
    return QFileInfo(path).absoluteFilePath();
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
    // A rollback journal keeps every commit atomic in the one file; rows must not point to
    // missing operators, rights or firms.
    db.run(QStringLiteral("PRAGMA journal_mode=DELETE"));
    db.run(QStringLiteral("PRAGMA foreign_keys=ON"));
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
