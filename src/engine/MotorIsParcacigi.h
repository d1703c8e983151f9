#pragma once
// Runs the transfer engine on a thread of its own, so that the thread that starts a job (the
// window's) stays free to paint and to answer. The engine and its connections are made, used and
// destroyed on that thread alone (a database connection may only be used by the thread that
// opened it). One job at a time: a job started while another runs is refused. The engine reports
// to the observer given here, on the worker thread. Made, started and destroyed on one thread.
#include <QObject>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>

class AktarimMotoru;
class MotorGozlemcisi;

class MotorIsParcacigi : public QObject {
    Q_OBJECT
public:
    using Is = std::function<void(AktarimMotoru &)>;
    // Called on the starting thread once the job has ended; the job's error, if any.
    using Bitince = std::function<void(std::exception_ptr)>;

    explicit MotorIsParcacigi(MotorGozlemcisi &aGozlemci, QObject *parent = nullptr);
    // Waits for a running job to end, then closes the connections on the worker thread. A job
    // waiting on its observer must be released first (MotorKoprusu::kapat).
    ~MotorIsParcacigi() override;

    // Starts `aIs` on the worker thread; false, and nothing started, while a job runs.
    bool baslat(Is aIs, Bitince aBitince = {});
    bool calisiyor() const { return m_calisiyor; }

    // The engine, for what it publishes to any thread (whether a connection is open).
    const AktarimMotoru &motor() const { return *m_motor; }
    // Cancels the job under way (AktarimMotoru::IptalEt); any thread.
    void iptalEt();

signals:
    void basladi();
    void bitti();

private:
    QThread m_thread;
    QObject *m_isci = nullptr;
    std::unique_ptr<AktarimMotoru> m_motor;
    bool m_calisiyor = false;
};
