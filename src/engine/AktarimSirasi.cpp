#include "AktarimSirasi.h"

#include "MemTable.h"
#include "VeritabaniBaglantisi.h"

namespace {
// Each asks the server whether a bare AKTARIM_GRUPLARI names a table or view in the scope the
// query will be resolved in, and answers 1 or 0.
QString erisimSorgusu(VeritabaniBaglantisi::Kind aTur) {
    switch (aTur) {
    case VeritabaniBaglantisi::Kind::Sqlite:
        // Every attached catalogue: the own one, the other one, then AKTARIM.
        return QStringLiteral("SELECT count(*) AS VAR FROM pragma_table_list WHERE name = "
                              "'AKTARIM_GRUPLARI' COLLATE NOCASE AND type IN ('table', 'view')");
    case VeritabaniBaglantisi::Kind::PostgreSql:
        // Along the search path, with the bare name folded to lower case as the query's is.
        return QStringLiteral("SELECT CASE WHEN to_regclass('AKTARIM_GRUPLARI') IS NULL THEN 0 "
                              "ELSE 1 END AS VAR");
    case VeritabaniBaglantisi::Kind::Odbc:
        break;
    }
    // SQL Server: the target database's own objects, synonyms included.
    return QStringLiteral("SELECT CASE WHEN OBJECT_ID('AKTARIM_GRUPLARI') IS NULL THEN 0 ELSE 1 "
                          "END AS VAR");
}
} // namespace

namespace AktarimSirasi {
QString SiraSorgusu(const QString &aFirmaDegeri) {
    QString sorgu = QStringLiteral(
        "select max(AKTARIM_SIRA) AS SIRA_NO from AKTARIM_GRUPLARI WHERE FIRMA_ID=%s");
    return sorgu.replace(QStringLiteral("%s"), aFirmaDegeri, Qt::CaseInsensitive);
}

bool GruplarTablosuErisilebilir(VeritabaniBaglantisi &aBaglanti) {
    const QVariant var =
        aBaglanti.fieldByName(erisimSorgusu(aBaglanti.kind()), QStringLiteral("VAR"));
    return var.toLongLong() > 0;
}

std::optional<qint64> HedeftenAl(VeritabaniBaglantisi &aBaglantiNorvale,
                                 const QString &aFirmaDegeri) {
    if (!aBaglantiNorvale.isConnected() || !GruplarTablosuErisilebilir(aBaglantiNorvale))
        return std::nullopt;
    const QVariant sira =
        aBaglantiNorvale.fieldByName(SiraSorgusu(aFirmaDegeri), QStringLiteral("SIRA_NO"));
    // A firm without groups has no largest number: it starts from 0.
    if (sira.isNull())
        return 0;
    return MemTable::toInteger(sira.toString());
}

qint64 ListedekiEnBuyuk(const MemTable &aGruplar) {
    qint64 enBuyuk = 0;
    const int alan = aGruplar.findField(QStringLiteral("AKTARIM_SIRA"));
    if (!aGruplar.isActive() || alan < 0)
        return enBuyuk;
    for (int satir = 0; satir < aGruplar.recordCount(); ++satir) {
        bool sayi = false;
        const qint64 sira = aGruplar.valueAt(satir, alan).trimmed().toLongLong(&sayi);
        if (sayi && sira > enBuyuk)
            enBuyuk = sira;
    }
    return enBuyuk;
}

qint64 SonAktarimSirasiAl(VeritabaniBaglantisi &aBaglantiNorvale, const QString &aFirmaDegeri,
                          qint64 aListedekiEnBuyuk) {
    return HedeftenAl(aBaglantiNorvale, aFirmaDegeri).value_or(aListedekiEnBuyuk);
}
} // namespace AktarimSirasi
