#pragma once
// Appends rows to one table in batches, through prepared statements, so that a million rows cost
// a few thousand statement executions:
//  - SQLite: a multi-row INSERT ... VALUES (?, ...), (?, ...) with every value bound (its JSON
//    functions unpack a batch more slowly than Qt binds it);
//  - PostgreSQL: the rows of a batch as one JSON array bound to the single parameter of an
//    INSERT ... SELECT FROM json_populate_recordset (the driver would otherwise write every
//    bound value into the statement text as a literal);
//  - SQL Server: a multi-row INSERT ... VALUES of literals (N'...' for text, so that Turkish
//    letters survive any collation), at most 1000 rows, the most one VALUES list may hold, handed
//    as one batch to the caller's statement runner (the demo reaches SQL Server through the
//    connection class, which runs texts, not bound statements).
// PostgreSQL and SQL Server check every foreign key at once, so a batch first sends what the
// tables it refers to still hold (ustEkle); SQLite checks none during the fill (the generator
// turns the check off). The caller owns the transaction. Owned by the generating code; the thread
// of its QSqlDatabase (or statement runner) only.
#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>

class TopluEkleyici {
public:
    enum class Lehce { Sqlite, PostgreSql, SqlServer };
    // Runs one batch; raises AppError with the server's text when it fails.
    using Komut = std::function<void(const QString &)>;
    // Where the rows go: `db` in `lehce`, or for SqlServer the batches handed to `komut`, with
    // `tabloOneki` ("dbo.") before every table name.
    struct Hedef {
        QSqlDatabase db;
        Lehce lehce = Lehce::Sqlite;
        Komut komut;
        QString tabloOneki;
    };
    static constexpr int SqlServerPaketi = 1000;

    TopluEkleyici(const QSqlDatabase &db, Lehce lehce, const QString &tablo,
                  const QStringList &sutunlar);
    TopluEkleyici(const Hedef &hedef, const QString &tablo, const QStringList &sutunlar);

    // A value as a T-SQL literal: NULL, a number, or N'text' with apostrophes doubled.
    static QString sqlServerDegeri(const QVariant &deger);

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
    void literalBekleyenleriGonder();
    void bekleyenleriGonder();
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
    // SQL Server: the statement runner, the table's name as statements name it and the
    // INSERT ... VALUES text being built.
    Komut m_komut;
    QString m_tamAd;
    QString m_literaller;
};
