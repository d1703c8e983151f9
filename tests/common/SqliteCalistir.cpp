/*
 * Runs the statements in order on one connection and gathers the rows of all of them into a single
 * flat list.
 */
#include "SqliteCalistir.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

QStringList sqliteCalistir(const QString &dosya, const QStringList &sql,
                           const QVariantList &degerler) {
    // A new connection name per call; the plain counter means calls must come from one thread at a
    // time.
    static int sayac = 0;
    const QString ad = QStringLiteral("sqlite-calistir-%1").arg(++sayac);
    QStringList satirlar;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
        db.setDatabaseName(dosya);
        if (!db.open())
            qFatal("%s", qPrintable(db.lastError().text()));
        for (const QString &ifade : sql) {
            QSqlQuery q(db);
            if (!q.prepare(ifade))
                qFatal("%s: %s", qPrintable(ifade), qPrintable(q.lastError().text()));
            // Each statement gets the whole list, so with two values each one needs two
            // placeholders.
            for (const QVariant &d : degerler)
                q.addBindValue(d);
            if (!q.exec())
                qFatal("%s: %s", qPrintable(ifade), qPrintable(q.lastError().text()));
            while (q.next()) {
                QStringList satir;
                for (int i = 0; i < q.record().count(); ++i)
                    satir << q.value(i).toString();
                satirlar << satir.join(QLatin1Char('|'));
            }
        }
        // The query objects are gone by now and the handle ends with the block, as
        // removeDatabase() needs.
        db.close();
    }
    QSqlDatabase::removeDatabase(ad);
    return satirlar;
}
