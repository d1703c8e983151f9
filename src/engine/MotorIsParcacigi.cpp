#include "MotorIsParcacigi.h"

#include "AktarimMotoru.h"

#include <QMetaObject>

MotorIsParcacigi::MotorIsParcacigi(MotorGozlemcisi &aGozlemci, QObject *parent)
    : QObject(parent), m_motor(std::make_unique<AktarimMotoru>(aGozlemci)) {
    m_thread.setObjectName(QStringLiteral("aktarim-motor"));
    m_isci = new QObject;
    m_isci->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_isci, &QObject::deleteLater);
    m_thread.start();
}

MotorIsParcacigi::~MotorIsParcacigi() {
    // The connections were opened on the worker thread: they are closed there too.
    // Waits for a job still running (a report it waits on must have been released by then).
    AktarimMotoru *motor = m_motor.release();
    QMetaObject::invokeMethod(
        m_isci, [motor] { delete motor; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void MotorIsParcacigi::iptalEt() {
    if (m_motor)
        m_motor->IptalEt();
}

bool MotorIsParcacigi::baslat(Is aIs, Bitince aBitince) {
    if (m_calisiyor)
        return false;
    m_calisiyor = true;
    emit basladi();
    AktarimMotoru *motor = m_motor.get();
    QMetaObject::invokeMethod(
        m_isci,
        [this, motor, is = std::move(aIs), bitince = std::move(aBitince)]() mutable {
            std::exception_ptr hata;
            try {
                motor->IptalSifirla();
                is(*motor);
            } catch (...) {
                hata = std::current_exception();
            }
            QMetaObject::invokeMethod(
                this,
                [this, hata, bitince = std::move(bitince)] {
                    m_calisiyor = false;
                    // The job's end is told before its error is handled: a handler that shows
                    // a dialog must find the window free again.
                    emit bitti();
                    if (bitince)
                        bitince(hata);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return true;
}
