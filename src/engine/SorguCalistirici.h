#pragma once
// The query runner's work on the engine's thread: a statement opened on the source or the target
// connection and held there as a forward-only cursor whose rows are read a page at a time, what
// it takes to write a changed cell of its result back, and that write. A cursor held on one of
// the two connections is closed by any statement of the other as well (on a folder server both
// read the same files). The engine's worker thread only, like the connections.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class AktarimMotoru;
class VeritabaniBaglantisi;

namespace SorguCalistirici {
// The title of the progress window while a statement runs.
inline const QString BeklemeBasligi = QStringLiteral("Sorgu Çalıştırılıyor Lütfen Bekleyiniz");

// The side the runner works on: the firm's (source) or the target's connection.
enum class Taraf { Firma = 0, Tembrix = 1 };

// A page of rows. `bitti`: no more rows will come (the cursor is closed); `kesildi`: the result
// has more rows than were allowed and its rest was not read; `kapandi`: another statement of the
// connection closed the cursor before its end.
struct Sayfa {
    QList<QVariantList> satirlar;
    bool bitti = true;
    bool kesildi = false;
    bool kapandi = false;
};

// Whether and how a changed cell of the result is written back: only for rows of one table
// whose primary key columns are all in the result.
struct Duzenleme {
    bool mumkun = false;
    // Why the result cannot be edited (empty when it can).
    QString neden;
    // The table, named as the server needs it, every part quoted: "catalogue"."table" on the
    // folder server, "schema"."table" on PostgreSQL, [database].[schema].[table] on SQL Server.
    QString tablo;
    // Per result column: the table's column it shows, empty for one that is not written.
    QStringList hedefSutunlar;
    // The same names quoted as the server reads them.
    QStringList tirnakliSutunlar;
    // The result columns that hold the primary key.
    QList<int> anahtarSutunlari;
};

struct Sonuc {
    QStringList sutunlar;
    // False for a statement without rows (an insert, update or delete): it has run.
    bool satirDonduruyor = false;
    // For such a statement the rows it changed (-1 where the server does not say).
    qint64 etkilenen = -1;
    Sayfa ilkSayfa;
    Duzenleme duzenleme;
};

// The connection of a side.
VeritabaniBaglantisi &Baglantisi(AktarimMotoru &aMotor, Taraf aTaraf);

// Runs `aSql` on the side's connection, keeps its rows open and reads the first page of at most
// `aSayfa` rows (and no more than `aEnCok` in all). The server's error passes to the caller.
Sonuc Ac(AktarimMotoru &aMotor, Taraf aTaraf, const QString &aSql, qsizetype aSayfa,
         qsizetype aEnCok);
// The next page of the side's open cursor: at most `aSayfa` rows, `aKalan` rows still allowed.
Sayfa Devam(AktarimMotoru &aMotor, Taraf aTaraf, qsizetype aSayfa, qsizetype aKalan);
// Writes `aDeger` into result column `aSutun` of the row `aSatir` (its values as read) by an
// update keyed on its primary key, in a transaction of its own that changes exactly one row.
void HucreYaz(AktarimMotoru &aMotor, Taraf aTaraf, const Duzenleme &aDuzenleme, int aSutun,
              const QVariant &aDeger, const QVariantList &aSatir);
// The update HucreYaz sends (placeholders for the new value, then the key values).
QString GuncellemeMetni(const Duzenleme &aDuzenleme, int aSutun);
} // namespace SorguCalistirici
