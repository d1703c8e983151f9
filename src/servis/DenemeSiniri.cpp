/*
 * Keeps each key's failure times and the end of its wait in one table under one mutex. Nothing
 * here blocks: the wait holds only if the caller asks kalanBekleme() before an attempt and reports
 * the outcome through basarisiz() or basarili().
 */
#include "DenemeSiniri.h"

#include <QMutexLocker>

DenemeSiniri::DenemeSiniri(int sinir, int sureSaniye, int ilkBeklemeSaniye)
    : m_sinir(sinir), m_sure(qint64(sureSaniye) * 1000),
      m_ilkBekleme(qint64(ilkBeklemeSaniye) * 1000) {
    m_saat.start();
}

int DenemeSiniri::kalanBekleme(const QString &anahtar) {
    const QMutexLocker kilit(&m_kilit);
    const auto it = m_kayitlar.constFind(anahtar);
    if (it == m_kayitlar.cend())
        return 0;
    const qint64 kalan = it->bekleSonu - simdi();
    // Rounded up, so the last millisecond still gives 1, not 0.
    return kalan > 0 ? int((kalan + 999) / 1000) : 0;
}

void DenemeSiniri::basarisiz(const QString &anahtar) {
    const QMutexLocker kilit(&m_kilit);
    const qint64 an = simdi();
    // Keys whose failures are all forgotten are dropped now and then, so that a stream of
    // different names cannot grow the table without end.
    if (m_kayitlar.size() > 10000)
        unut(an);
    Kayit &kayit = m_kayitlar[anahtar];
    kayit.hatalar.removeIf([&](qint64 t) { return an - t > m_sure; });
    kayit.hatalar.append(an);
    if (kayit.hatalar.size() >= m_sinir) {
        // With 5, 600 s and 30 s, failures in quick succession set 30 s at the fifth, then 60,
        // 120, 240, 480 and 600. The shift stops at 20 so that it cannot overflow.
        const int kat = qMin(kayit.beklemeSayisi, 20);
        kayit.bekleSonu = an + qMin(m_ilkBekleme << kat, qMax(m_sure, m_ilkBekleme));
        ++kayit.beklemeSayisi;
    }
}

void DenemeSiniri::basarili(const QString &anahtar) {
    const QMutexLocker kilit(&m_kilit);
    m_kayitlar.remove(anahtar);
}

void DenemeSiniri::unut(qint64 an) {
    m_kayitlar.removeIf([&](const QHash<QString, Kayit>::iterator &it) {
        return it->bekleSonu <= an && (it->hatalar.isEmpty() || an - it->hatalar.last() > m_sure);
    });
}
