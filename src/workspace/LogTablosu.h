#pragma once
// The layout shared by the transfer log (mdAktarimLogBilgisi) and the update log
// (mdUpdateLogBilgisi), its row colours and its grid: Id, AktarilanKayit, KayitSayisi,
// AktarimBilgisi (0 success, 1 failure, 2 moved but not counted, 3 moved but not proven, 4 not run
// for a dependency), AktarimAciklama.
// User-interface thread.
#include "LogAlanlari.h"
#include "MemTableModel.h"

class MemTable;
class QTableView;

namespace LogTablosu {
// Colour of a row by its AktarimBilgisi: 1 and 3 black bold text on orange (HataRengi), 0 and 2
// (its rows are in the target) a pale green background (192, 220, 192), 4 (not run) pale yellow,
// anything else the grid's own look.
inline const QColor HataRengi(255, 128, 64);
MemTableModel::RowStyle SatirStili(const MemTable &aLog, int aSatir);

// Shows `aLog` read-only in `aGrid` with the captions "Aktarılan", "Kayıt S.", "Bilgi",
// "Açıklama", "Süre" (the Id column shows the field name), the row colours and multi-line
// descriptions. The update log hides "Aktarılan" and "Kayıt S.". Shortly after rows arrive the
// short columns take their texts' width ("Bilgi" whole, also in bold), the description the rest,
// and each new row the height of its wrapped description.
enum class Tur { Aktarim, Update };
void IzgaraKur(QTableView &aGrid, MemTable &aLog, Tur aTur);
} // namespace LogTablosu
