/*
 * Sets up a throwaway central database for a test and gives ways to call the service on it and to
 * read it back. The constructor creates the database and keeps the credentials it gets, which
 * call() then sends along with a request. Replies go through rows(), which checks them before
 * members() and values() pick out parts. The two database readers open read-only connections of
 * their own, so they work whether or not the admin connection is still open. The key folder and
 * settings path are process-wide, so two fixtures must not be alive at once.
 */
#include "CentralFixture.h"

#include "EmbeddedProcedureService.h"
#include "PasswordProtector.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

CentralFixture::CentralFixture() {
    // Both paths are set before the installation is created, so that the key and settings land in
    // the temporary folder.
    PasswordProtector::setKeyFolder(path(QStringLiteral("anahtar")));
    InstallationSettings::setFilePath(path(QStringLiteral("Ayarlar.INI")));
    m_service = CentralAdmin::createWithInstallation(databasePath(), QStringLiteral("01"));
    m_admin = std::make_unique<CentralAdmin>(databasePath());
}

CentralFixture::~CentralFixture() {
    // The admin connection closes while the paths still point into the fixture's folder; the
    // folder itself goes last, when the members are destroyed.
    m_admin.reset();
    InstallationSettings::setFilePath(QString());
    PasswordProtector::setKeyFolder(QString());
}

void CentralFixture::addOperators() {
    const OperatorInfo ayse{QStringLiteral("12345678901"),
                            QStringLiteral("Ayşe"),
                            QStringLiteral("Öztürk"),
                            QStringLiteral("ayse"),
                            QStringLiteral("Aktarım Uzmanı"),
                            QStringLiteral("(312)555-0101"),
                            QStringLiteral("ayse@ornek.com.tr"),
                            true};
    m_ayseId = m_admin->addOperator(ayse, QStringLiteral("Gizli'Şifre 1"), PasswordCost::minimum());
    m_admin->grantRights(QStringLiteral("ayse"),
                         {QStringLiteral("ActAktarim"), QStringLiteral("ActSorguCalistir")});
    // A copy of the first operator: only the identity number, login name and active flag differ,
    // so both share one password. Rights are granted by login name, so the operator has to be
    // added first.
    OperatorInfo pasif = ayse;
    pasif.tcKimlikNo = QStringLiteral("98765432109");
    pasif.girisAdi = QStringLiteral("pasif");
    pasif.aktif = false;
    m_pasifId =
        m_admin->addOperator(pasif, QStringLiteral("Gizli'Şifre 1"), PasswordCost::minimum());
    m_admin->grantRights(QStringLiteral("pasif"), {QStringLiteral("ActAktarim")});
}

QString CentralFixture::call(const QString &text) const {
    // A new service object per call, so nothing carries over between calls except what is in the
    // database.
    EmbeddedProcedureService service(databasePath());
    return QString::fromUtf8(service.ExecProc(text, m_service.ahKodu, m_service.userNameEnc,
                                              m_service.passwordEnc, QString()));
}

QJsonArray CentralFixture::rows(const QString &reply) {
    // The code must be the bare number 1 written as "1", as the reply reader demands.
    static const QRegularExpression envelope(QStringLiteral("^\\{\"SonucKodu\":1,\"Detay\":\\["));
    // Checked on the raw text, since parsed JSON would no longer tell 1 from 1.0. The pattern also
    // fixes member order and allows no spaces. qFail records the failure without leaving the test
    // function, so callers go on with an empty array.
    if (!envelope.match(reply).hasMatch()) {
        QTest::qFail(qPrintable(QStringLiteral("Yanıt zarfı beklenen biçimde değil: ") + reply),
                     __FILE__, __LINE__);
        return {};
    }
    // The pattern covers only the start of the reply; text cut off later is caught here.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        QTest::qFail(qPrintable(QStringLiteral("JSON okunamadı: ") + error.errorString()), __FILE__,
                     __LINE__);
        return {};
    }
    return document.object().value(QStringLiteral("Detay")).toArray();
}

QStringList CentralFixture::members(const QString &reply, int row) {
    const QJsonArray all = rows(reply);
    return row < all.size() ? all.at(row).toObject().keys() : QStringList();
}

// Only JSON strings give text: a null, a number or an absent member becomes an empty part. For
// {"ID":"5","AD":null}, asking for ID and AD gives "5|".
QStringList CentralFixture::values(const QString &reply, const QStringList &members) {
    QStringList out;
    for (const QJsonValue row : rows(reply)) {
        QStringList line;
        for (const QString &member : members)
            line.append(row.toObject().value(member).toString());
        out.append(line.join(QLatin1Char('|')));
    }
    return out;
}

QByteArray CentralFixture::databaseBytes() const {
    // Read through SQLite: opening the file itself and closing it would drop this process's
    // locks on it (POSIX locks belong to the process), and the commits of an open connection are
    // in the write-ahead log, not yet in the file.
    QByteArray bytes;
    const QString connection = QStringLiteral("test-icerik");
    {
        // The inner scope destroys the handle and its queries before removeDatabase, which Qt
        // requires to release the connection properly.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            QTest::qFail(qPrintable(db.lastError().text()), __FILE__, __LINE__);
        } else {
            const auto append = [&](const QString &sql) {
                QSqlQuery query(db);
                query.setForwardOnly(true);
                if (!query.exec(sql)) {
                    // A failed query puts its message into the snapshot instead of failing the
                    // test.
                    bytes += "HATA: " + query.lastError().text().toUtf8();
                    return;
                }
                while (query.next()) {
                    for (int i = 0; i < query.record().count(); ++i) {
                        const QVariant value = query.value(i);
                        // The type name keeps an integer 1 apart from the text "1", and a null
                        // apart from the text "NULL".
                        bytes += value.isNull() ? QByteArray("NULL")
                                                : QByteArray(value.typeName()) + ':' +
                                                      value.toString().toUtf8();
                        // Separators end values and rows, so "a","bc" and "ab","c" give different
                        // bytes.
                        bytes += '\x1f';
                    }
                    bytes += '\x1e';
                }
            };
            // The schema, then every table's rows (the id counters in sqlite_sequence too).
            append(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY "
                                  "type, name"));
            QStringList tables;
            {
                QSqlQuery query(db);
                query.exec(QStringLiteral(
                    "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
                while (query.next())
                    tables.append(query.value(0).toString());
            }
            for (const QString &table : std::as_const(tables)) {
                bytes += table.toUtf8() + '\x1d';
                // A fixed row order makes snapshots of unchanged tables equal; it relies on tables
                // having a rowid.
                append(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // While a connection holds the file, every commit adds to the log, even one that leaves the
    // rows as they were.
    bytes += "wal:" + QByteArray::number(QFileInfo(databasePath() + QStringLiteral("-wal")).size());
    return bytes;
}

// An SQL error comes back as a single "HATA: " line, so a comparison with expected rows shows the
// reason. Null and empty text look the same here, unlike in databaseBytes().
QStringList CentralFixture::select(const QString &sql) const {
    QStringList out;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-okuma"));
        db.setDatabaseName(databasePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            const QString reason =
                QStringLiteral("Merkez veritabanı açılamadı: ") + db.lastError().text();
            QTest::qFail(qPrintable(reason), __FILE__, __LINE__);
        } else {
            QSqlQuery query(db);
            if (query.exec(sql)) {
                while (query.next()) {
                    QStringList values;
                    for (int i = 0; i < query.record().count(); ++i)
                        values.append(query.value(i).toString());
                    out.append(values.join(QLatin1Char('|')));
                }
            } else {
                out.append(QStringLiteral("HATA: ") + query.lastError().text());
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-okuma"));
    return out;
}
