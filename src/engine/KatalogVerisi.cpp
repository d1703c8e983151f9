/*
 * Describes the columns of the two catalogue tables and builds the procedure calls that fill them.
 * GruplariYukle declares no fields itself, so Tanimla is meant to have prepared the table first;
 * it then sends the text from GruplarCagrisi through the gateway.
 */
#include "KatalogVerisi.h"

#include "MemTable.h"
#include "SqlText.h"
#include "TJsonParsing.h"

namespace {
struct Alan {
    const char *ad;
    int genislik;
};

// Fields are added in the order of the list. Names are read as Latin-1, so they must stay within
// that character set.
void alanlariEkle(MemTable &aTablo, std::initializer_list<Alan> aAlanlar) {
    for (const Alan &a : aAlanlar)
        aTablo.addTextField(QString::fromLatin1(a.ad), a.genislik);
}
} // namespace

namespace FirmaKatalogu {
// Ids, order numbers and flags are text here as well; readers convert them, as KatalogOzeti does
// with ID. A new column needs a width that holds its longest value, which is why the SQL columns
// are far wider than the rest.
void Tanimla(MemTable &mdSqlList, MemTable &mdUpdateSql) {
    alanlariEkle(mdSqlList, {{"ID", 20},
                             {"FIRMA_ID", 20},
                             {"GRUP_ADI", 2000},
                             {"GRUP_ACIKLAMA", 2000},
                             {"AKTARIM_SIRA", 20},
                             {"AKTIF", 20},
                             {"AKTARILDI", 20},
                             {"EKLEME_TARIHI", 20},
                             {"EKLEYEN_KULLANICI", 20},
                             {"LISTEDE_GOSTER", 20},
                             {"TRUNCATE_SQL", 2000},
                             {"FIRMASQL", 100000},
                             {"NORVALESQL", 5000},
                             {"INSERTSQL", 5000},
                             {"UPDATESQL", 5000},
                             {"DBBIRLESTIR", 10},
                             {"ALAN_ISMI", 100},
                             {"IS_PLANI", 1},
                             {"DOGRULAMASQL", 100000},
                             {"BAGIMLILIK", 2000}});
    alanlariEkle(mdUpdateSql, {{"ID", 20},
                               {"FIRMA_ID", 20},
                               {"TUR", 20},
                               {"TIP", 20},
                               {"COUNTSQL", 20},
                               {"GRUP_ID", 20},
                               {"SEKLI", 20},
                               {"UPDATEBILGISI", 20},
                               {"SQL", 1000000}});
}

// The merge flag comes before the firm: true with firm 42 ends in "sp_FIRMAGRUPLARISQL 1,42",
// false in "0,42".
QString GruplarCagrisi(bool aDbBirlestir, qint64 aFirmaId) {
    return SqlText::call(QStringLiteral("sp_FIRMAGRUPLARISQL")) + QLatin1Char(' ') +
           (aDbBirlestir ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(',') +
           QString::number(aFirmaId);
}

// Here the firm comes first: firm 42 and group 7 give "42,7". Both parameters have the same type,
// so the compiler would not notice them swapped.
QString GrupUpdateCagrisi(qint64 aFirmaId, qint64 aGrupId) {
    return SqlText::call(QStringLiteral("sp_AKTARIMFIRMAUPDATESQL")) + QLatin1Char(' ') +
           QString::number(aFirmaId) + QLatin1Char(',') + QString::number(aGrupId);
}

void GruplariYukle(MemTable &mdSqlList, bool aDbBirlestir, qint64 aFirmaId) {
    TJsonParsing::ApiVeriOku(GruplarCagrisi(aDbBirlestir, aFirmaId), mdSqlList);
}
} // namespace FirmaKatalogu
