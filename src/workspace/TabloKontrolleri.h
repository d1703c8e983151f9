#pragma once
// The two checks of a transfer's target tables. The automatic one runs a group's check queries
// from the central database on the target before the group is transferred; a row returned by any
// of them passes the group over. The one by hand follows an all-groups transfer: a check list of
// every group, a label stating how many the operator must confirm, and a count-down recomputed
// at every tick. Free functions over the tables, connection and widgets handed in, so the window
// wires them and tests drive them without it. User-interface thread.
#include "TabloKontrolSorgulari.h"

#include <QString>
#include <functional>

class MemTable;
class QLabel;
class QListWidget;
class VeritabaniBaglantisi;
struct SablonDegerleri;

namespace TabloKontrolleri {
// The number of groups the operator must confirm: half of them, rounded up, so that ticking whole
// items can reach it.
int EnAzKontrolSayisi(int aGrupSayisi);

// "Aktarım Sonrası En Az <n> Tablo Kontrolu Yapılması Gerekmektedir. Aksi Takdirte Aktarım
// Sıfırlanacaktır."
QString AciklamaMetni(double aToplamSayi);

// What the window does around the check list: bring the tab PgKontrol of PcDuzenleme forward,
// and open the side panel through its splitter. Either may be empty.
struct KontrolSekmesi {
    std::function<void()> oneGetir;
    std::function<void()> paneliAc;
};

// Replaces the items of chcKontrolGroup with one unchecked item per group of mdSqlList, in list
// order: "<i> - <GRUP_ADI> Tarafımca Kontrol Edildi", tag i (Qt::UserRole) from 1; sets
// lvToplamSayi to the minimum, writes the label and shows it (a window keeps it hidden until the
// first list), then brings the tab forward and opens the panel.
// The items are complete before they join the list, so building fires no itemChanged. The cursor
// of mdSqlList is not moved.
void KontrolListesiOlustur(const MemTable &mdSqlList, QListWidget &chcKontrolGroup,
                           QLabel &lblAktarimAciklama, double &lvToplamSayi,
                           const KontrolSekmesi &aSekme);

// After an item is ticked or unticked: lvToplamSayi recomputed from scratch, the minimum for the
// number of groups mdSqlList holds now less one for each ticked item, in list order, stopping at
// 0; the label rewritten; at 0 the message "Tablo Kontrol İşlemleri Tamamlandı.".
void chcKontrolGroupClickCheck(const MemTable &mdSqlList, const QListWidget &chcKontrolGroup,
                               QLabel &lblAktarimAciklama, double &lvToplamSayi);
} // namespace TabloKontrolleri
