#pragma once
// A lock on one SQLite catalogue file, held by a connection of the test's own until birak() or
// the end of the scope. "BEGIN IMMEDIATE" holds the write lock: every statement that writes the
// file waits, reads go on. "BEGIN EXCLUSIVE" holds every access: statements that touch the file
// wait. One at a time per test program.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

class DosyaKilidi {
public:
    enum class Tur { Yazma, Tum };

    explicit DosyaKilidi(const QString &dosya, Tur tur = Tur::Tum) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad());
        db.setDatabaseName(dosya);
        if (!db.open())
            qFatal("%s", qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        if (!q.exec(tur == Tur::Yazma ? QStringLiteral("BEGIN IMMEDIATE")
                                      : QStringLiteral("BEGIN EXCLUSIVE")))
            qFatal("%s", qPrintable(q.lastError().text()));
    }
    ~DosyaKilidi() {
        birak();
        QSqlDatabase::removeDatabase(ad());
    }
    DosyaKilidi(const DosyaKilidi &) = delete;
    DosyaKilidi &operator=(const DosyaKilidi &) = delete;

    void birak() {
        QSqlDatabase db = QSqlDatabase::database(ad(), false);
        if (!db.isOpen())
            return;
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
    }

private:
    static QString ad() { return QStringLiteral("dosya-kilidi"); }
};
