#pragma once
// The transfer catalogue of the chosen firm: the layout of the group table mdSqlList and of the
// group update statements mdUpdateSql, their loads from the central database, the reload on
// request and the reload when the merge option changes. User-interface thread.
#include "KatalogVerisi.h"

#include <QString>

class CalismaAlaniDurumu;
class MemTable;

namespace FirmaKatalogu {
// Loads the chosen firm's groups into mdSqlList with the merge flag of the state; the table is
// emptied first and the last group is the current one afterwards. No progress window. Without a
// chosen firm: the conversion error, nothing called.
void FirmaGruplariYukle(CalismaAlaniDurumu &aDurum);

// Loads the update statements of group `aGrupId` of the chosen firm into mdUpdateSql; group 0
// loads nothing and leaves the table as it is.
void GrupUpdateSqlYukle(CalismaAlaniDurumu &aDurum, qint64 aGrupId);

// A cell of the group grid was clicked: the update statements of the current group, whose ID
// must be a whole number (else the conversion error). Nothing while the list was never loaded.
void GrupHucresiTiklandi(CalismaAlaniDurumu &aDurum);

// Reload on request: asks "Sql Değişiklikleri Uygulanacak İşleme Devam Edilsinmi?" and, on Yes,
// loads the groups under the progress window, which is closed also on failure. Unsaved edits of
// the list are discarded. Returns whether it loaded.
bool DegisikligiCek(CalismaAlaniDurumu &aDurum);

// The merge box changed to `aIsaretli`: the state takes it and the groups are loaded again with
// it as merge flag.
void DbBirlestirDegisti(CalismaAlaniDurumu &aDurum, bool aIsaretli);
} // namespace FirmaKatalogu
