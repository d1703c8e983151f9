/*
 * Runs queued work one piece at a time on a dedicated thread, which is where the two connections
 * are opened, used and closed. ver appends to a queue guarded by m_kilit and wakes dongu, which
 * takes the pieces in the order given. ac, merkeziTut and merkeziBirak are themselves queued
 * pieces, so they take effect in sequence with the groups' work; only iptalEt bypasses the queue.
 */
#include "GrupIscisi.h"

#include "AktarimMotoru.h"
#include "AppError.h"

#include <future>

// The stop flag is set on both connections before the thread starts, so no work can run without
// it.
GrupIscisi::GrupIscisi(std::atomic<bool> *aDurdur) {
    m_hedef.setStopFlag(aDurdur);
    m_kaynak.setStopFlag(aDurdur);
    m_is = std::thread([this] { dongu(); });
}

GrupIscisi::~GrupIscisi() {
    // Queued last, so the closing follows all work given earlier and happens on the thread that
    // opened the connections.
    ver([this](VeritabaniBaglantisi &hedef, VeritabaniBaglantisi &kaynak) {
        m_merkez.reset();
        hedef.close();
        kaynak.close();
    });
    {
        // Set under the lock; otherwise the worker could test the condition, miss the notification
        // and sleep on, leaving join waiting forever.
        const std::lock_guard<std::mutex> kilit(m_kilit);
        m_son = true;
    }
    m_degisti.notify_all();
    m_is.join();
}

void GrupIscisi::dongu() {
    std::unique_lock<std::mutex> kilit(m_kilit);
    for (;;) {
        m_degisti.wait(kilit, [this] { return m_son || !m_isler.empty(); });
        // An empty queue here means m_son is set; remaining pieces are finished before the thread
        // leaves.
        if (m_isler.empty())
            return;
        Is is = std::move(m_isler.front());
        m_isler.pop_front();
        // The lock is released while the work runs, so ver can queue more meanwhile. An exception
        // escaping the work would leave the thread function and end the process.
        kilit.unlock();
        is(m_hedef, m_kaynak);
        kilit.lock();
    }
}

void GrupIscisi::ver(Is aIs) {
    {
        const std::lock_guard<std::mutex> kilit(m_kilit);
        m_isler.push_back(std::move(aIs));
    }
    m_degisti.notify_all();
}

void GrupIscisi::ac(const BaglantiBilgisi &aHedef, const BaglantiBilgisi &aKaynak, bool *aHedefMi) {
    std::promise<QString> acildi;
    bool hedefMi = true;
    // Capturing locals by reference works because ac blocks on the future until the piece has set
    // its result.
    ver([&](VeritabaniBaglantisi &hedef, VeritabaniBaglantisi &kaynak) {
        QString neden;
        try {
            hedefMi = true;
            AktarimMotoru::BaglantiyiAc(hedef, aHedef);
            hedefMi = false;
            AktarimMotoru::BaglantiyiAc(kaynak, aKaynak);
        } catch (const std::exception &e) {
            neden = AppError::messageOf(e);
            // An empty text signals success to the waiting thread, so a failure without a message
            // needs one.
            if (neden.isEmpty())
                neden = QStringLiteral("Bağlantı açılamadı.");
        }
        acildi.set_value(neden);
    });
    const QString neden = acildi.get_future().get();
    if (aHedefMi)
        *aHedefMi = hedefMi;
    if (!neden.isEmpty())
        throw AppError(neden);
}

void GrupIscisi::merkeziTut() {
    ver([this](VeritabaniBaglantisi &, VeritabaniBaglantisi &) { m_merkez.emplace(); });
}

void GrupIscisi::merkeziBirak() {
    ver([this](VeritabaniBaglantisi &, VeritabaniBaglantisi &) { m_merkez.reset(); });
}

// Called directly on the connections, since a queued cancel would wait behind the very statement
// it should interrupt.
void GrupIscisi::iptalEt() {
    m_hedef.cancel();
    m_kaynak.cancel();
}
