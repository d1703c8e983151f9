/*
 * Builds a throwaway central database in a temporary folder and gives tests two ways into it:
 * calls through the embedded service, with the credentials that creating the installation
 * returned, and direct reads of the file, by SQL or as raw bytes. The key folder and the settings
 * path are static settings that the constructor points into the folder and the destructor clears,
 * so two fixtures alive at once would overwrite each other's paths. Replies go through rows(),
 * which checks the envelope before members() and values() pick them apart.
 */
#include "CentralFixture.h"

#include "EmbeddedProcedureService.h"
#include "PasswordProtector.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// Both paths are set before createWithInstallation(), so that a key or setting it touches lies in
// the temporary folder. The administration object comes last, as it works on the database made the
// line before.
CentralFixture::CentralFixture() {
    PasswordProtector::setKeyFolder(path(QStringLiteral("anahtar")));
    InstallationSettings::setFilePath(path(QStringLiteral("Ayarlar.INI")));
    m_service = CentralAdmin::createWithInstallation(databasePath(), QStringLiteral("01"));
    m_admin = std::make_unique<CentralAdmin>(databasePath());
}

// Drops the administration object while the paths still point into the folder. m_dir deletes the
// folder only after this body, when its own destructor runs.
CentralFixture::~CentralFixture() {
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
    // A copy of the first operator that differs in identity number, login name and active flag,
    // and below in holding one right instead of two. The password is the same.
    OperatorInfo pasif = ayse;
    pasif.tcKimlikNo = QStringLiteral("98765432109");
    pasif.girisAdi = QStringLiteral("pasif");
    pasif.aktif = false;
    m_pasifId =
        m_admin->addOperator(pasif, QStringLiteral("Gizli'Şifre 1"), PasswordCost::minimum());
    m_admin->grantRights(QStringLiteral("pasif"), {QStringLiteral("ActAktarim")});
}

// Each call makes its own service object, so no state held in one carries over to the next call.
QString CentralFixture::call(const QString &text) const {
    EmbeddedProcedureService service(databasePath());
    return QString::fromUtf8(service.ExecProc(text, m_service.ahKodu, m_service.userNameEnc,
                                              m_service.passwordEnc, QString()));
}

// qFail() records the failure but does not leave the test function, so the caller runs on with the
// empty array returned here.
QJsonArray CentralFixture::rows(const QString &reply) {
    // The code must be the bare number 1 written as "1", as the reply reader demands.
    static const QRegularExpression envelope(QStringLiteral("^\\{\"SonucKodu\":1,\"Detay\":\\["));
    if (!envelope.match(reply).hasMatch()) {
        QTest::qFail(qPrintable(QStringLiteral("Yanıt zarfı beklenen biçimde değil: ") + reply),
                     __FILE__, __LINE__);
        return {};
    }
    // The pattern looks only at the start of the reply; a cut-off or malformed rest is caught by
    // the parser.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        QTest::qFail(qPrintable(QStringLiteral("JSON okunamadı: ") + error.errorString()), __FILE__,
                     __LINE__);
        return {};
    }
    return document.object().value(QStringLiteral("Detay")).toArray();
}

// QJsonObject::keys() gives the sorted order. A row past the end yields an empty list, but `row`
// must not be negative.
QStringList CentralFixture::members(const QString &reply, int row) {
    const QJsonArray all = rows(reply);
    return row < all.size() ? all.at(row).toObject().keys() : QStringList();
}

// toString() gives an empty string for a missing member and for a value that is not a JSON string:
// members A and B of {"A":"x","B":5} read "x|".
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

// An empty result also stands for a file that could not be opened.
QByteArray CentralFixture::databaseBytes() const {
    QFile file(databasePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList CentralFixture::select(const QString &sql) const {
    QStringList out;
    {
        // The inner block ends the handle and the query before removeDatabase(), which needs the
        // connection to be out of use. The connection name is fixed, so calls must not overlap.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-okuma"));
        db.setDatabaseName(databasePath());
        // Read-only, so a statement that writes fails and comes back as an error row.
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
                // An SQL error becomes a row of the result instead of a failed test, so the
                // caller's comparison shows it.
                out.append(QStringLiteral("HATA: ") + query.lastError().text());
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-okuma"));
    return out;
}
