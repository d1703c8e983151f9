#include "DurumGozlemcisi.h"

#include "Dialogs.h"

void DurumGozlemcisi::logBosaltildi(LogTuru aTur) {
    (aTur == LogTuru::Aktarim ? m_durum.mdAktarimLogBilgisi : m_durum.mdUpdateLogBilgisi).clear();
}

void DurumGozlemcisi::tabloYuklendi(YuklenenTablo aHangi, std::shared_ptr<MemTable> aTablo) {
    switch (aHangi) {
    case YuklenenTablo::SqlList:
        m_durum.mdSqlList.takeRows(*aTablo);
        break;
    case YuklenenTablo::AktarimAyarlari:
        m_durum.mdAktarimAyarlari.takeRows(*aTablo);
        break;
    case YuklenenTablo::KullaniciYetki:
        m_durum.mdKullaniciYetki.takeRows(*aTablo);
        break;
    }
}

void DurumGozlemcisi::mesaj(const QString &aMetin) { Dialogs::current().message(aMetin); }

void DurumGozlemcisi::hata(const QString &aMetin, const QString &aAyrinti) {
    Dialogs::current().errorWithDetail(aMetin, aAyrinti);
}
