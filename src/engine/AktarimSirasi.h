#pragma once
// The largest transfer order number of a firm's groups, read on the target connection: the
// central catalogue's AKTARIM_GRUPLARI is reached there by its bare name (the folder server
// attaches the central database AKTARIM beside the catalogues, PostgreSQL keeps the central
// schema on the search path when it lives in the same database, a SQL Server target must offer
// the name itself). Where the name does not resolve on the target, or the target is not
// connected, the largest order number of the group list the window loaded stands in for it.
// Free functions; the thread that owns the connection.
#include <QString>
#include <optional>

class MemTable;
class VeritabaniBaglantisi;

namespace AktarimSirasi {
// "select max(AKTARIM_SIRA) AS SIRA_NO from AKTARIM_GRUPLARI WHERE FIRMA_ID=%s" with every "%s"
// (either letter case) replaced by `aFirmaDegeri`, the firm chooser's value as text.
QString SiraSorgusu(const QString &aFirmaDegeri);

// Whether AKTARIM_GRUPLARI resolves by its bare name on the open connection `aBaglanti`. A
// failing check passes its error to the caller.
bool GruplarTablosuErisilebilir(VeritabaniBaglantisi &aBaglanti);

// The largest AKTARIM_SIRA of firm `aFirmaDegeri` read with SiraSorgusu on the target, 0 for a
// firm without groups; std::nullopt when the target is not connected or AKTARIM_GRUPLARI does not
// resolve there. An error of the query, or a value that is not a whole number (the conversion
// error), passes to the caller.
std::optional<qint64> HedeftenAl(VeritabaniBaglantisi &aBaglantiNorvale,
                                 const QString &aFirmaDegeri);

// The largest whole-number AKTARIM_SIRA among the stored rows of a group table of mdSqlList's
// layout (other values are passed over); 0 for none. The thread that owns the table.
qint64 ListedekiEnBuyuk(const MemTable &aGruplar);

// What "Yeni" shows in "Aktarım Sıra": HedeftenAl, else `aListedekiEnBuyuk`.
qint64 SonAktarimSirasiAl(VeritabaniBaglantisi &aBaglantiNorvale, const QString &aFirmaDegeri,
                          qint64 aListedekiEnBuyuk);
} // namespace AktarimSirasi
