#pragma once
// A fresh central database with one registered installation in a temporary folder: the settings
// file and the protection key live there too. Operators are hashed at the minimum cost.
#include "CentralAdmin.h"
#include "InstallationSettings.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

class CentralFixture {
public:
    CentralFixture();
    ~CentralFixture();

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString databasePath() const { return path(QStringLiteral("AKTARIM.db")); }
    const ServiceSettings &service() const { return m_service; }
    CentralAdmin &admin() { return *m_admin; }
    // Closes the fixture's own connection to the file; admin() is gone afterwards.
    void closeAdmin() { m_admin.reset(); }

    // Adds the standard operators: "ayse" (TC 12345678901, password "Gizli'Şifre 1") with the
    // rights ActAktarim and ActSorguCalistir, and the inactive "pasif" (TC 98765432109).
    void addOperators();
    qint64 ayseId() const { return m_ayseId; }
    qint64 pasifId() const { return m_pasifId; }

    // Sends a call through the embedded service with this installation's credentials.
    QString call(const QString &text) const;
    // The reply's rows; fails the current test when the envelope is not {"SonucKodu":1,...}.
    static QJsonArray rows(const QString &reply);
    static QJsonArray rows(const QByteArray &reply) { return rows(QString::fromUtf8(reply)); }
    // Member names of a row, sorted.
    static QStringList members(const QString &reply, int row);
    // Every row's values of the given members, joined by "|".
    static QStringList values(const QString &reply, const QStringList &members);

    // The database's schema and every table's rows, as a connection reads them, and the size of
    // its write-ahead log: what any commit changes.
    QByteArray databaseBytes() const;
    // Result of one query on the central database, every row's values joined by "|".
    QStringList select(const QString &sql) const;

private:
    QTemporaryDir m_dir;
    ServiceSettings m_service;
    std::unique_ptr<CentralAdmin> m_admin;
    qint64 m_ayseId = 0;
    qint64 m_pasifId = 0;
};
