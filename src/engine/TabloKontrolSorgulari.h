#pragma once
// The automatic check of a group's target tables: the group's check queries from the central
// database run on the target before the group is transferred; a row returned by any of them
// passes the group over. The thread that owns the connection.
#include <QString>

class MemTable;
class MotorGozlemcisi;
class VeritabaniBaglantisi;
struct SablonDegerleri;

namespace TabloKontrolleri {
// Declares the fields of the check-query table mdFirmaTabloKontrol.
void Tanimla(MemTable &mdFirmaTabloKontrol);

// "EXEC AKTARIM.dbo.sp_FIRMA_TABLO_KONTROL <firm>,<group>".
QString Cagri(qint64 aFirmaId, qint64 aGrupId);

// Fetches the group's check queries into mdFirmaTabloKontrol and runs each, with its catalogue
// placeholders filled from `aDegerler`, on the target connection; true when any returns a row.
// Every query runs, also after one has returned a row; a query that cannot be built or fails on
// the server counts as returning no row. The observer, when given, is told one step per query.
// An error of the gateway call passes to the caller; a reply whose code is not 1 gives no
// queries and false. The first failing query's message goes to `aHata` when given. A dry run
// (`aKuru`, with an observer) runs them all the same and reports the call and every query to the
// observer as it sends them.
bool FirmaTabloKontrol(qint64 aFirmaId, qint64 aGrupId, MemTable &mdFirmaTabloKontrol,
                       VeritabaniBaglantisi &aBaglantiNorvale, const SablonDegerleri &aDegerler,
                       MotorGozlemcisi *aGozlemci = nullptr, QString *aHata = nullptr,
                       bool aKuru = false);

} // namespace TabloKontrolleri
