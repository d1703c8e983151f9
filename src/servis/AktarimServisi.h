#pragma once
// The network procedure service: an HTTPS server whose one call (POST /v1/cagri) hands the call
// text and the installation's code and credentials to the embedded service over the central
// database and answers its reply byte for byte (compressed when the client asks for it);
// service-level failures answer a status and {"Hata": "<message>"}. Calls run on pools of worker
// threads, each with its own connection to the central database: the catalogue reads, the
// password checks (sign-ins, each a costly Argon2id check) and every other call have workers of
// their own, so that neither a long reply nor a crowd signing in holds up the light calls.
// Repeated failures of an installation's credentials (per remote address and installation code)
// and of a sign-in name's password are slowed down (DenemeSiniri). Each call and each refusal is
// logged to standard error on one line, without the call's arguments. GET /v1/saglik tells
// whether the central database answers a read of its tables. Main thread.
#include "DenemeSiniri.h"
#include "ServisAyarlari.h"

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

class HttpSunucu;
struct HttpIstek;
struct HttpYanit;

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
    using Yanitla = std::function<void(HttpYanit)>;
    void istekGeldi(const HttpIstek &istek, Yanitla yanitla);
    void cagri(const HttpIstek &istek, Yanitla yanitla);
    void saglik(Yanitla yanitla);
    // Runs `is` on a worker of `havuz` and answers what it returns, compressed in `kodlama`.
    void isle(QThreadPool &havuz, Yanitla yanitla, QByteArray kodlama,
              std::function<HttpYanit()> is);
    void durmayiDene();

    ServisAyarlari m_ayarlar;
    QThreadPool m_havuz;
    // The calls that read a firm's whole catalogue (replies of many megabytes) run on workers of
    // their own, so that no sign-in, list or check call waits behind them.
    QThreadPool m_katalogHavuzu;
    // The password checks: at most GirisIsParcacigi at once, so their memory is bounded too.
    QThreadPool m_girisHavuzu;
    std::unique_ptr<HttpSunucu> m_sunucu;
    DenemeSiniri m_adresSiniri;
    DenemeSiniri m_girisSiniri;
    std::atomic<int> m_calisan{0};
    std::atomic<bool> m_duruyor{false};
    int m_bosTur = 0;
    int m_beklenenTur = 0;
};
