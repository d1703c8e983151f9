#pragma once
// The layout shared by the transfer log (mdAktarimLogBilgisi) and the update log
// (mdUpdateLogBilgisi), its row colours and its grid: Id, AktarilanKayit, KayitSayisi,
// AktarimBilgisi (0 success, 1 failure), AktarimAciklama. User-interface thread.
#include "MemTableModel.h"

class MemTable;
class QTableView;

namespace LogTablosu {
// Field names and text widths.
inline const QString Id = QStringLiteral("Id");
inline const QString AktarilanKayit = QStringLiteral("AktarilanKayit");
inline const QString KayitSayisi = QStringLiteral("KayitSayisi");
inline const QString AktarimBilgisi = QStringLiteral("AktarimBilgisi");
inline const QString AktarimAciklama = QStringLiteral("AktarimAciklama");
constexpr int MetinGenisligi = 100;

// Texts the "Bilgi" column shows for AktarimBilgisi 0 and 1.
inline const QString BasariliMetni = QStringLiteral("İşlem Başarılı");
inline const QString BasarisizMetni = QStringLiteral("İşlem Başarısız !!!");

// Declares the five fields on a closed table.
void Tanimla(MemTable &aLog);

// Colour of a row by its AktarimBilgisi: 1 black bold text on orange (255, 128, 64), 0 a pale
// green background (192, 220, 192), anything else the grid's own look.
MemTableModel::RowStyle SatirStili(const MemTable &aLog, int aSatir);

// Shows `aLog` read-only in `aGrid` with the captions "Aktarılan", "Kayıt S.", "Bilgi",
// "Açıklama" (the Id column shows the field name), the row colours and multi-line descriptions.
// The update log hides "Aktarılan" and "Kayıt S.".
enum class Tur { Aktarim, Update };
void IzgaraKur(QTableView &aGrid, MemTable &aLog, Tur aTur);
} // namespace LogTablosu
