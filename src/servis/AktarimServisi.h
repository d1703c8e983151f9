#pragma once
// The network procedure service: an HTTPS server whose one call (POST /v1/cagri) hands the call
// text and the installation's code and credentials to the embedded service over the central
// database and answers its reply byte for byte; service-level failures answer a status and
// {"Hata": "<message>"}. Calls run on a pool of worker threads, each with its own connection to
// the central database, so that a long reply holds up no other call. Repeated failures of an
// address's installation credentials and of a sign-in name's password are slowed down
// (DenemeSiniri). Each call and each refusal is logged to standard error on one line, without the
// call's arguments. GET /v1/saglik tells whether the central database answers. Main thread.
#include "DenemeSiniri.h"
#include "ServisAyarlari.h"

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <memory>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponse;
class SinirliSslSunucu;
template <typename T> class QFuture;

class AktarimServisi : public QObject {
    Q_OBJECT
public:
    explicit AktarimServisi(ServisAyarlari ayarlar, QObject *parent = nullptr);
    ~AktarimServisi() override;

    // Reads the certificate and key and starts listening; returns the port. Raises AppError.
    quint16 baslat();
    // Takes no new connection and refuses new calls (503); once the running calls have been
    // answered, emits durdu().
    void durdur();

    // One line on standard error, with the time in front. Any thread.
    static void kaydet(const QString &satir);

signals:
    void durdu();

private:
    QFuture<QHttpServerResponse> cagri(const QHttpServerRequest &istek);
    QFuture<QHttpServerResponse> saglik();
    void durmayiDene();

    ServisAyarlari m_ayarlar;
    QThreadPool m_havuz;
    // The calls that read a firm's whole catalogue (replies of many megabytes) run on workers of
    // their own, so that no sign-in, list or check call waits behind them.
    QThreadPool m_katalogHavuzu;
    std::unique_ptr<QHttpServer> m_sunucu;
    SinirliSslSunucu *m_dinleyici = nullptr;
    DenemeSiniri m_adresSiniri;
    DenemeSiniri m_girisSiniri;
    std::atomic<int> m_calisan{0};
    std::atomic<bool> m_duruyor{false};
    int m_bosTur = 0;
    int m_beklenenTur = 0;
};
