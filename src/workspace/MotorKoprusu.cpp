#include "MotorKoprusu.h"

#include "Guard.h"

#include "MemTable.h"
#include "TFrmAnimationForm.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

MotorKoprusu::MotorKoprusu(MotorGozlemcisi &aPencere, QObject *parent)
    : QObject(parent), m_pencere(aPencere) {
    m_zamanlayici.setSingleShot(true);
    connect(&m_zamanlayici, &QTimer::timeout, this, &MotorKoprusu::bosalt);
}

MotorKoprusu::~MotorKoprusu() { kapat(); }

bool MotorKoprusu::buIsParcacigi() const { return QThread::currentThread() == thread(); }

void MotorKoprusu::kapat() {
    std::deque<Is> kalan;
    {
        QMutexLocker kilit(&m_kilit);
        m_kapali = true;
        kalan.swap(m_kuyruk);
    }
    for (Is &is : kalan)
        if (is.bitti)
            is.bitti->release();
}

void MotorKoprusu::gonder(std::function<void()> aIs) {
    if (buIsParcacigi()) {
        // Reports queued before this one come first.
        isle();
        aIs();
        return;
    }
    QMutexLocker kilit(&m_kilit);
    if (m_kapali)
        return;
    m_kuyruk.push_back({std::move(aIs), nullptr});
    if (!m_bosaltmaIstendi) {
        m_bosaltmaIstendi = true;
        QMetaObject::invokeMethod(this, &MotorKoprusu::planla, Qt::QueuedConnection);
    }
}

void MotorKoprusu::planla() {
    // Reports come in bursts (several per group, groups of a few milliseconds): they are handled
    // together, at most once per interval, so that the windows paint once per batch and not once
    // per report. The first report after a pause is handled at once.
    if (m_zamanlayici.isActive())
        return;
    const qint64 gecen = m_sonBosaltma.isValid() ? m_sonBosaltma.elapsed() : BosaltmaAraligiMs;
    if (gecen >= BosaltmaAraligiMs)
        bosalt();
    else
        m_zamanlayici.start(int(BosaltmaAraligiMs - gecen));
}

void MotorKoprusu::gonderVeBekle(std::function<void()> aIs) {
    if (buIsParcacigi()) {
        isle();
        aIs();
        return;
    }
    QSemaphore bitti;
    {
        QMutexLocker kilit(&m_kilit);
        if (m_kapali)
            return;
        m_kuyruk.push_back({std::move(aIs), &bitti});
        // The worker waits for this one: handled now, with everything queued before it.
        m_bosaltmaIstendi = true;
        QMetaObject::invokeMethod(this, &MotorKoprusu::bosalt, Qt::QueuedConnection);
    }
    bitti.acquire();
}

void MotorKoprusu::bosalt() {
    // Called by the event loop: the progress window leaves its painting to the loop, which
    // paints the latest state once the queued reports are handled.
    const TFrmAnimationForm::LoopCaller dongu;
    m_zamanlayici.stop();
    isle();
    m_sonBosaltma.start();
}

void MotorKoprusu::isle() {
    // A report that pumps events must not start the next one inside itself: the outer drain
    // carries on once it returns.
    if (m_bosaltiliyor)
        return;
    m_bosaltiliyor = true;
    for (;;) {
        Is is;
        {
            QMutexLocker kilit(&m_kilit);
            if (m_kuyruk.empty()) {
                m_bosaltmaIstendi = false;
                break;
            }
            is = std::move(m_kuyruk.front());
            m_kuyruk.pop_front();
        }
        // A report's own failure is shown, and must not leave the worker waiting.
        guarded([&] { is.calistir(); });
        if (is.bitti)
            is.bitti->release();
    }
    m_bosaltiliyor = false;
}
