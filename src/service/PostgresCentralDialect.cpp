#include "PostgresCentralDialect.h"

#include "AppError.h"
#include "CentralDatabase.h"
#include "SecretFreeText.h"

#include <QTimeZone>
#include <QUrl>

PostgresCentralDialect::PostgresCentralDialect(const QString &address) : CentralDialect(address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString database = url.path().mid(1);
    if (!url.isValid() || url.host().isEmpty() || database.isEmpty() || database.contains('/'))
        // Shown without its user information: a malformed address may still hold a password.
        throw AppError(QStringLiteral("Merkezi veritabanı adresi geçersiz: %1 "
                                      "(postgresql://sunucu:port/veritabanı bekleniyordu).")
                           .arg(SecretFreeText::of(address)));
    // A password written into the settings file would sit there in clear text.
    if (!url.password().isEmpty())
        throw AppError(QStringLiteral("Merkezi veritabanı adresine şifre yazılamaz; şifreyi "
                                      "PostgreSQL'in parola dosyasına (.pgpass) yazın."));
    m_host = url.host();
    m_port = url.port();
    m_database = database;
    m_user = url.userName();
}

QSqlDatabase PostgresCentralDialect::addConnection(const QString &connectionName) const {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(m_host);
    if (m_port > 0)
        db.setPort(m_port);
    db.setDatabaseName(m_database);
    db.setUserName(m_user);
    return db;
}

void PostgresCentralDialect::setReadOnly(QSqlDatabase &db) const {
    // The driver passes the options to libpq as one connection text, so the value holds no blank.
    db.setConnectOptions(QStringLiteral("options=-cdefault_transaction_read_only=on"));
}

void PostgresCentralDialect::sessionOpened(CentralDatabase &db) const {
    // The procedures write local times of the service's host, as the SQLite dialect's
    // datetime('now', 'localtime') does: the session takes the host's time zone. A zone the
    // server does not know leaves the server's own.
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (zone.isEmpty())
        return;
    try {
        db.run(QStringLiteral("SELECT set_config('TimeZone', :zone, false)"),
               {{QStringLiteral(":zone"), zone}});
    } catch (const AppError &) {
    }
}
