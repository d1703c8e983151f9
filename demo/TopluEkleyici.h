#pragma once
// Appends rows to one table in batches, through prepared statements, so that a million rows cost
// a few thousand statement executions:
//  - SQLite: a multi-row INSERT ... VALUES (?, ...), (?, ...) with every value bound (its JSON
//    functions unpack a batch more slowly than Qt binds it);
//  - PostgreSQL: the rows of a batch as one JSON array bound to the single parameter of an
//    INSERT ... SELECT FROM json_populate_recordset (the driver would otherwise write every
//    bound value into the statement text as a literal).
// PostgreSQL checks every foreign key at once, so a batch first sends what the tables it refers to
// still hold (ustEkle); SQLite checks none during the fill (the generator turns the check off).
// The caller owns the transaction. Owned by the generating code; the thread of its QSqlDatabase
// only.
#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>

class TopluEkleyici {
public:
    enum class Lehce { Sqlite, PostgreSql };

    TopluEkleyici(const QSqlDatabase &db, Lehce lehce, const QString &tablo,
                  const QStringList &sutunlar);

    // One row, its values in the order of the columns: integers, doubles and strings; a null
    // QVariant or a null QString is written as NULL. Raises AppError on failure.
    void ekle(std::initializer_list<QVariant> satir);
    // A table that rows of this one refer to.
    void ustEkle(TopluEkleyici *ust) { m_ustler.append(ust); }
    // Writes the rows still waiting. Raises AppError with the driver's text on failure.
    void bitir();
    qint64 satirSayisi() const { return m_satirSayisi; }
    const QString &tablo() const { return m_tablo; }

private:
    QString valuesInsert(int satirAdedi) const;
    void valuesGonder(QSqlQuery &sorgu, int satirAdedi);
    void jsonDegerYaz(const QVariant &deger);
    void jsonGonder();
    void jsonBekleyenleriGonder();
    QSqlQuery &hazirla(std::unique_ptr<QSqlQuery> &sorgu, const QString &metin);

    QSqlDatabase m_db;
    Lehce m_lehce;
    QString m_tablo;
    QStringList m_sutunlar;
    int m_paket;        // rows per statement
    int m_bekleyen = 0; // rows waiting
    qint64 m_satirSayisi = 0;
    std::unique_ptr<QSqlQuery> m_sorgu;
    // SQLite: the values waiting, row after row.
    QList<QVariant> m_degerler;
    // PostgreSQL: the JSON array being built and the "column": prefix of every member.
    QByteArray m_json;
    QList<QByteArray> m_anahtarlar;
    QList<TopluEkleyici *> m_ustler;
};
