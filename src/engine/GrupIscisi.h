#pragma once
// One worker of a transfer that runs groups side by side: a thread of its own and its own pair
// of connections (target and source), opened, used and closed on that thread (a Qt SQL connection
// belongs to the thread that opened it). It takes one piece of work at a time. A cancel reaches
// its connections from any thread; its connections refuse every statement while the run's stop
// flag is set. Made, given work and destroyed by the engine's thread.
#include "CentralConnectionPool.h"
#include "VeritabaniBaglantisi.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

struct BaglantiBilgisi;

class GrupIscisi {
public:
    using Is = std::function<void(VeritabaniBaglantisi &aHedef, VeritabaniBaglantisi &aKaynak)>;

    explicit GrupIscisi(std::atomic<bool> *aDurdur);
    // Waits for the work under way, then closes the connections on the worker's thread.
    ~GrupIscisi();
    GrupIscisi(const GrupIscisi &) = delete;
    GrupIscisi &operator=(const GrupIscisi &) = delete;

    // Opens the pair on the worker's thread and returns once it is open; raises as the engine's
    // BaglantiyiAc does, `aHedefMi` saying which of the two failed.
    void ac(const BaglantiBilgisi &aHedef, const BaglantiBilgisi &aKaynak, bool *aHedefMi);
    // Hands `aIs` to the worker's thread and returns at once; it must not raise.
    void ver(Is aIs);
    // Interrupts what runs on either connection; any thread.
    void iptalEt();
    // The work given between the two shares one connection to the central database (a run's
    // groups: each asks for its check queries), instead of opening one per call.
    void merkeziTut();
    void merkeziBirak();

private:
    void dongu();

    VeritabaniBaglantisi m_hedef;
    VeritabaniBaglantisi m_kaynak;
    // The worker's thread only.
    std::optional<CentralConnectionPool::Scope> m_merkez;
    std::mutex m_kilit;
    std::condition_variable m_degisti;
    std::deque<Is> m_isler;
    bool m_son = false;
    std::thread m_is;
};
