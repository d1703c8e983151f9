#include "LogAlanlari.h"

#include "MemTable.h"

namespace LogTablosu {
void Tanimla(MemTable &aLog) {
    aLog.addIntegerField(Id);
    aLog.addTextField(AktarilanKayit, MetinGenisligi);
    aLog.addIntegerField(KayitSayisi);
    aLog.addIntegerField(AktarimBilgisi);
    aLog.addTextField(AktarimAciklama, MetinGenisligi);
    aLog.addTextField(Hata, HataGenisligi);
}

} // namespace LogTablosu
