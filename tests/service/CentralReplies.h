#pragma once
// What the tests compare between two central databases: every table read whole in a fixed order,
// the calls that read every list the demo fills, and where two replies part.
#include "CentralDatabase.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

namespace CentralReplies {
inline const QString exec = QStringLiteral("EXEC AKTARIM.dbo.");

// Every table of the central database with the query that reads it whole in a fixed order. The
// time of a sign-in is the moment of the call, which differs between two databases called one
// after the other.
inline const QList<QPair<QString, QString>> tables{
    {"KURULUMLAR", "SELECT * FROM KURULUMLAR ORDER BY 1"},
    {"VERSIYONLAR", "SELECT * FROM VERSIYONLAR ORDER BY 1"},
    {"KULLANICILAR", "SELECT * FROM KULLANICILAR ORDER BY 1"},
    {"YETKILER", "SELECT * FROM YETKILER ORDER BY 1"},
    {"KULLANICI_YETKILERI", "SELECT * FROM KULLANICI_YETKILERI ORDER BY 1, 2"},
    {"GIRIS_KAYITLARI", "SELECT ID, KULLANICIID, BILGISAYAR_ADI FROM GIRIS_KAYITLARI ORDER BY 1"},
    {"FIRMALAR", "SELECT * FROM FIRMALAR ORDER BY 1"},
    {"AKTARIM_GRUPLARI", "SELECT * FROM AKTARIM_GRUPLARI ORDER BY 1"},
    {"AKTARIM_FIRMA_SQL", "SELECT * FROM AKTARIM_FIRMA_SQL ORDER BY 1"},
    {"FIRMA_TABLO_KONTROL", "SELECT * FROM FIRMA_TABLO_KONTROL ORDER BY 1"},
    {"HEKIM_LISTESI", "SELECT * FROM HEKIM_LISTESI ORDER BY 1"},
    {"DEGISIKLIK_ISTEYENLER", "SELECT * FROM DEGISIKLIK_ISTEYENLER ORDER BY 1"},
    {"SQL_DEGISIKLIK_ISTEKLERI", "SELECT * FROM SQL_DEGISIKLIK_ISTEKLERI ORDER BY 1"},
    {"GORUS_ONERILERI", "SELECT * FROM GORUS_ONERILERI ORDER BY 1"},
    {"AKTARIM_CALISMALARI", "SELECT * FROM AKTARIM_CALISMALARI ORDER BY 1"},
    {"AKTARIM_CALISMA_GRUPLARI", "SELECT * FROM AKTARIM_CALISMA_GRUPLARI ORDER BY 1"},
    {"AKTARIM_CALISMA_KONTROLLERI", "SELECT * FROM AKTARIM_CALISMA_KONTROLLERI ORDER BY 1, 2"},
};

// What one central database holds, a line per row: the table's name and its values.
inline QStringList contents(const QString &location) {
    CentralDatabase db(location);
    db.open();
    QStringList lines;
    for (const auto &[table, sql] : tables) {
        QSqlQuery query = db.run(sql);
        while (query.next()) {
            QStringList values{table};
            for (int i = 0; i < query.record().count(); ++i)
                values.append(query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
            lines.append(values.join(QLatin1Char('|')));
        }
    }
    return lines;
}

// Every list the demo fills, and its sign-in with `password`, with whether the reply carries rows.
inline QList<QPair<QString, bool>> demoCalls(const QString &password) {
    const QString signIn = QStringLiteral("sp_KULLANICIGIRISI 'demo', '%1'")
                               .arg(QString(password).replace(QLatin1Char('\''), "''"));
    const QList<QPair<QString, bool>> calls{
        {"sp_VERSION", true},
        {signIn, true},
        {"sp_FIRMALISTESI", true},
        {"sp_KULLANICIYETKI 1", true},
        {"sp_FIRMAGRUPLARISQL 0, 1", true},
        {"sp_AKTARIMFIRMASQL 1, 0, 0", true},
        {"sp_AKTARIMFIRMASQL 1, 0, 2", true},
        {"sp_AKTARIMFIRMAUPDATESQL 1, 1", false},
        {"sp_FIRMA_TABLO_KONTROL 1, 1", true},
        {"sp_AKTARIM_SQL_DEGISIKLIGI 1", true},
        {"sp_DEGISIKLIKISTEYEN", true},
        {"sp_GORUSONERISORGULA", true},
        {"sp_SQLHEKIMLISTESI", true},
        {"sp_KULLANICILISTESIGETIR", true},
        {"sp_KULLANICIYETKILERINIGETIR 2", true},
    };
    QList<QPair<QString, bool>> full;
    for (const auto &[call, rows] : calls)
        full.append({exec + call, rows});
    return full;
}

inline QString compact(const QJsonValue &value) {
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// Where two replies part, said so that a failure can be read: the first row that differs (its
// members sorted), or, when every row holds the same members and values, the first byte that
// differs (the order or the case of member names).
inline QString difference(const QByteArray &a, const QByteArray &b, const QString &nameA,
                          const QString &nameB) {
    const QJsonArray rowsA =
        QJsonDocument::fromJson(a).object().value(QStringLiteral("Detay")).toArray();
    const QJsonArray rowsB =
        QJsonDocument::fromJson(b).object().value(QStringLiteral("Detay")).toArray();
    const int width = int(qMax(nameA.size(), nameB.size())) + 1;
    const QString labelA = (nameA + QLatin1Char(':')).leftJustified(width);
    const QString labelB = (nameB + QLatin1Char(':')).leftJustified(width);
    for (qsizetype i = 0; i < qMin(rowsA.size(), rowsB.size()); ++i) {
        if (rowsA.at(i) != rowsB.at(i))
            return QStringLiteral("row %1:\n  %2 %3\n  %4 %5")
                .arg(i)
                .arg(labelA, compact(rowsA.at(i)), labelB, compact(rowsB.at(i)));
    }
    if (rowsA.size() != rowsB.size())
        return QStringLiteral("%1 rows on %2, %3 on %4")
            .arg(rowsA.size())
            .arg(nameA)
            .arg(rowsB.size())
            .arg(nameB);
    qsizetype at = 0;
    while (at < qMin(a.size(), b.size()) && a.at(at) == b.at(at))
        ++at;
    const qsizetype from = qMax<qsizetype>(0, at - 40);
    return QStringLiteral("byte %1:\n  %2 …%3\n  %4 …%5")
        .arg(at)
        .arg(labelA, QString::fromUtf8(a.mid(from, 100)), labelB,
             QString::fromUtf8(b.mid(from, 100)));
}
} // namespace CentralReplies
