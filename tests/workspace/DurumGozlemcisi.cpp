/*
 * Passes the engine's log clearing and loaded tables on to the workspace state, and its messages
 * and errors to the dialogs current at that moment.
 */
#include "DurumGozlemcisi.h"

#include "Dialogs.h"

void DurumGozlemcisi::logBosaltildi(LogTuru aTur) { m_durum.logBosalt(aTur); }

void DurumGozlemcisi::tabloYuklendi(YuklenenTablo aHangi, std::shared_ptr<MemTable> aTablo) {
    // The table is dereferenced here, so it must not be null.
    m_durum.tabloAl(aHangi, *aTablo);
}

void DurumGozlemcisi::mesaj(const QString &aMetin) { Dialogs::current().message(aMetin); }

void DurumGozlemcisi::hata(const QString &aMetin, const QString &aAyrinti) {
    Dialogs::current().errorWithDetail(aMetin, aAyrinti);
}
