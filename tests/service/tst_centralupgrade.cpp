// A central database made by an earlier schema, before groups had a validation query and
// dependencies: opening it adds both columns, with the rows already there kept and given the
// defaults, and the group procedure answers with them; a read-only connection changes nothing;
// the move of such a file to PostgreSQL gives the target the new columns. On an SQLite file and
// on a database of its own on the test run's PostgreSQL server.
#include "AppError.h"
#include "CentralDatabase.h"
#include "CentralMove.h"
#include "PgTestServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {
const QStringList newColumns{QStringLiteral("DOGRULAMASQL"), QStringLiteral("BAGIMLILIK")};

// The schema script as it was before the two columns (and their comment lines).
QStringList oldSchema(CentralDatabase &db) {
    QStringList lines;
    for (const QString &line : db.script(QStringLiteral("schema")).split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("DOGRULAMASQL TEXT")) ||
            line.contains(QLatin1String("BAGIMLILIK TEXT")))
            continue;
        lines.append(line);
    }
    return CentralDatabase::splitStatements(lines.join(QLatin1Char('\n')));
}

void makeOld(const QString &location, bool create) {
    CentralDatabase db(location);
    db.open(create);
    for (const QString &statement : oldSchema(db))
        db.run(statement);
    db.run(QStringLiteral("INSERT INTO FIRMALAR (Id, FIRMA_ADI) VALUES (1, 'Örnek')"));
    db.run(QStringLiteral("INSERT INTO AKTARIM_GRUPLARI (FIRMA_ID, GRUP_ADI, AKTARIM_SIRA, "
                          "EKLEME_TARIHI) VALUES (1, 'Hastalar', 4, '2026-01-05 09:00:00')"));
}

// The run record as the version before made it: without the target's name of a run, the
// validation counts of a group and the check list's table.
void makeOldRecord(const QString &location, bool create) {
    CentralDatabase db(location);
    db.open(create);
    for (const QString &statement :
         CentralDatabase::splitStatements(db.script(QStringLiteral("schema"))))
        db.run(statement);
    QStringList lines;
    for (const QString &line : db.script(QStringLiteral("calisma_kaydi")).split(u'\n'))
        if (!line.contains(QLatin1String("HEDEF_KIMLIGI TEXT")) &&
            !line.contains(QLatin1String("DOGRULAMA_")) && !line.contains(QLatin1String("PARALEL")))
            lines.append(line);
    static const QRegularExpression lastComma(QStringLiteral(",\\s*\\)\\s*$"));
    for (QString statement : CentralDatabase::splitStatements(lines.join(u'\n')))
        db.run(statement.replace(lastComma, QStringLiteral(")")));
    db.run(QStringLiteral("INSERT INTO FIRMALAR (Id, FIRMA_ADI) VALUES (1, 'Örnek')"));
}

// Runs procedure `name`'s statements with `arguments` bound as :p1, :p2, ...; the last one's
// query.
QSqlQuery procedure(CentralDatabase &db, const QString &name, const QVariantList &arguments) {
    QVariantMap bound;
    for (qsizetype i = 0; i < arguments.size(); ++i)
        bound.insert(QStringLiteral(":p%1").arg(i + 1), arguments.at(i));
    QSqlQuery last;
    for (const QString &statement : CentralDatabase::splitStatements(db.script(name)))
        last = db.run(statement, bound);
    return last;
}

QStringList columnsOf(CentralDatabase &db, const QString &of = QStringLiteral("AKTARIM_GRUPLARI")) {
    QStringList names;
    for (const QString &table : db.database().tables())
        if (table.compare(of, Qt::CaseInsensitive) == 0) {
            const QSqlRecord record = db.database().record(table);
            for (int i = 0; i < record.count(); ++i)
                names.append(record.fieldName(i).toUpper());
        }
    return names;
}

QByteArray bytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestCentralUpgrade : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    PgTestServer m_server;
    QStringList m_databases;

    QString pgAddress() {
        const QString name = PgTestServer::uniqueName(QStringLiteral("yukselt"));
        if (!m_server.run({QStringLiteral("CREATE DATABASE %1").arg(name)}))
            return QString();
        m_databases.append(name);
        QUrl address;
        address.setScheme(QStringLiteral("postgresql"));
        address.setUserName(m_server.user());
        address.setHost(m_server.host());
        address.setPort(m_server.port());
        address.setPath(QLatin1Char('/') + name);
        return address.toString();
    }

private slots:
    void cleanupTestCase() {
        for (const QString &name : std::as_const(m_databases))
            m_server.run({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name)});
    }

    void openingAddsTheColumns_data() {
        QTest::addColumn<bool>("postgresql");
        QTest::newRow("SQLite") << false;
        QTest::newRow("PostgreSQL") << true;
    }
    void openingAddsTheColumns() {
        QFETCH(bool, postgresql);
        if (postgresql && !m_server.available())
            QSKIP(qPrintable(PgTestServer::skipReason()));
        const QString location =
            postgresql ? pgAddress() : m_dir.filePath(QStringLiteral("eski.db"));
        QVERIFY(!location.isEmpty());
        try {
            makeOld(location, !postgresql);
            CentralDatabase db(location);
            db.open();
            for (const QString &column : newColumns)
                QVERIFY2(columnsOf(db).contains(column), qPrintable(columnsOf(db).join(u',')));
            // The group procedure answers for the group that was there, with empty new fields.
            QSqlQuery groups = db.run(
                CentralDatabase::splitStatements(db.script(QStringLiteral("sp_FIRMAGRUPLARISQL")))
                    .first(),
                {{QStringLiteral(":p1"), 0}, {QStringLiteral(":p2"), 1}});
            QVERIFY(groups.next());
            QCOMPARE(groups.value(QStringLiteral("GRUP_ADI")).toString(),
                     QStringLiteral("Hastalar"));
            QCOMPARE(groups.value(QStringLiteral("DOGRULAMASQL")).toString(), QString());
            QCOMPARE(groups.value(QStringLiteral("BAGIMLILIK")).toString(), QString());
            QVERIFY(!groups.next());
        } catch (const AppError &e) {
            QFAIL(qPrintable(e.message()));
        }
        // Opened again: nothing more to add.
        CentralDatabase again(location);
        again.open();
        QCOMPARE(columnsOf(again).filter(QStringLiteral("DOGRULAMASQL")).size(), 1);
    }

    // A record made before runs named their target and groups kept their validation counts:
    // opening it adds both, and the check list's table, and the procedures that write them run.
    void recordGainsItsNewFields_data() { openingAddsTheColumns_data(); }
    void recordGainsItsNewFields() {
        QFETCH(bool, postgresql);
        if (postgresql && !m_server.available())
            QSKIP(qPrintable(PgTestServer::skipReason()));
        const QString location =
            postgresql ? pgAddress() : m_dir.filePath(QStringLiteral("eski-kayit.db"));
        QVERIFY(!location.isEmpty());
        try {
            makeOldRecord(location, !postgresql);
            {
                CentralDatabase old(location);
                old.setReadOnly();
                old.open();
                QVERIFY(!columnsOf(old, QStringLiteral("AKTARIM_CALISMALARI"))
                             .contains(QStringLiteral("HEDEF_KIMLIGI")));
            }
            CentralDatabase db(location);
            db.open();
            QVERIFY(columnsOf(db, QStringLiteral("AKTARIM_CALISMALARI"))
                        .contains(QStringLiteral("HEDEF_KIMLIGI")));
            for (const char *column : {"DOGRULAMA_SATIRI", "DOGRULAMA_HATASI"})
                QVERIFY(columnsOf(db, QStringLiteral("AKTARIM_CALISMA_GRUPLARI"))
                            .contains(QLatin1String(column)));
            const QString moment = QStringLiteral("2026-05-04T09:00:00+03:00");
            QSqlQuery started = procedure(
                db, QStringLiteral("sp_AKTARIM_CALISMA_BASLAT"),
                {1, QStringLiteral("K"), QStringLiteral("H"), QString(), 1, QStringLiteral("PC"),
                 QStringLiteral("1"), QStringLiteral("AKTARIM"), 0, QString(), QString(), QString(),
                 moment, QStringLiteral("sqlite:/veri/H.db@pc"), 2});
            QVERIFY(started.next());
            const qint64 run = started.value(0).toLongLong();
            procedure(db, QStringLiteral("sp_AKTARIM_CALISMA_GRUP"),
                      {run, 0, 7, QStringLiteral("Hastalar"), QStringLiteral("Aktarildi"),
                       QStringLiteral("5"), QStringLiteral("5"), 0, 10, QString(), QString(),
                       moment, moment, QString(), QString(), QStringLiteral("2"), QString()});
            procedure(
                db, QStringLiteral("sp_AKTARIM_CALISMA_KONTROL"),
                {run, 1, QStringLiteral("1 - Hastalar Tarafımca Kontrol Edildi"), 1, 1, moment});
            QSqlQuery groups = procedure(db, QStringLiteral("sp_AKTARIM_CALISMA_GRUPLAR"), {run});
            QVERIFY(groups.next());
            QCOMPARE(groups.value(QStringLiteral("DOGRULAMA_SATIRI")).toString(),
                     QStringLiteral("2"));
            QSqlQuery holder = procedure(db, QStringLiteral("sp_AKTARIM_HEDEF_SAHIBI"),
                                         {QStringLiteral("sqlite:/veri/H.db@pc")});
            QVERIFY(holder.next());
            QCOMPARE(holder.value(QStringLiteral("ID")).toLongLong(), run);
            QSqlQuery ticks =
                procedure(db, QStringLiteral("sp_AKTARIM_CALISMA_KONTROLLERI"), {run});
            QVERIFY(ticks.next());
            QCOMPARE(ticks.value(QStringLiteral("ISARETLI")).toString(), QStringLiteral("1"));
        } catch (const AppError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    void readOnlyFileIsLeftAsItIsAndMovesWithTheColumns() {
        const QString file = m_dir.filePath(QStringLiteral("salt-okunur.db"));
        try {
            makeOld(file, true);
        } catch (const AppError &e) {
            QFAIL(qPrintable(e.message()));
        }
        const QByteArray before = bytes(file);
        {
            CentralDatabase db(file);
            db.setReadOnly();
            db.open();
            QVERIFY(!columnsOf(db).contains(QStringLiteral("DOGRULAMASQL")));
        }
        QCOMPARE(bytes(file), before);
        if (!m_server.available())
            QSKIP(qPrintable(PgTestServer::skipReason()));
        const QString target = pgAddress();
        QVERIFY(!target.isEmpty());
        try {
            CentralMove::toPostgreSql(file, target);
            QCOMPARE(bytes(file), before);
            CentralDatabase moved(target);
            moved.open();
            QSqlQuery row = moved.run(
                QStringLiteral("SELECT GRUP_ADI, DOGRULAMASQL, BAGIMLILIK FROM AKTARIM_GRUPLARI"));
            QVERIFY(row.next());
            QCOMPARE(row.value(0).toString(), QStringLiteral("Hastalar"));
            QCOMPARE(row.value(1).toString(), QString());
            QCOMPARE(row.value(2).toString(), QString());
        } catch (const AppError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestCentralUpgrade)
#include "tst_centralupgrade.moc"
