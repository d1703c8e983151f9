#include "NetworkProcedureService.h"

#include "AppError.h"
#include "JsonReply.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <future>
#include <memory>

namespace {
struct Outcome {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    QStringList sslErrors;
    bool timedOut = false;
    bool replyTimedOut = false;         // no byte of the reply within the reply time-out
    bool authoritiesUnreadable = false; // no certificate in the authority file: nothing was sent
};

struct Request {
    QUrl url;
    QByteArray body;
    QString authorityFile;
    int connectTimeoutMs = 0;
    int replyTimeoutMs = 0;
};

// The name the system gives a thread named `name`: Linux keeps the first 15 bytes.
QByteArray systemThreadName(const QString &name) { return name.toLocal8Bit().left(15); }

// Waits, for at most five seconds, until no thread of this process bears one of `names`. Qt's
// threads are detached: QThread::wait() returns once a thread's run has ended, before the thread
// has run its exit handlers. Among them are OpenSSL's, which free the thread's own state (its
// random generators); should the process exit in that moment, OpenSSL's exit-time clean-up
// removes the handlers first and the thread's state is lost. Linux lists the threads of a
// process, each with its name, under /proc/self/task; elsewhere nothing is waited for.
void waitUntilThreadsLeft(const QList<QByteArray> &names) {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    const QDeadlineTimer deadline(5000);
    for (;;) {
        bool left = true;
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile name(tasks.filePath(task + QStringLiteral("/comm")));
            if (name.open(QIODevice::ReadOnly) && names.contains(name.readAll().trimmed()))
                left = false;
        }
        if (left || deadline.hasExpired())
            return;
        QThread::msleep(1);
    }
}

// The process's network thread and the one QNetworkAccessManager on it, with the thread that
// manager makes for its connections: every TLS step of the calls, reading the authority file
// included, runs on these two, never on a caller's thread. Made at the first call, stopped when
// the application object goes away.
class NetworkThread {
public:
    static NetworkThread &instance() {
        static QMutex mutex;
        const QMutexLocker lock(&mutex);
        static NetworkThread *thread = nullptr;
        if (!thread) {
            thread = new NetworkThread;
            // Stopped by the application object's destructor, while Qt is still whole; without
            // one the thread lives until the process ends.
            qAddPostRoutine([] { thread->stop(); });
        }
        return *thread;
    }

    Outcome send(const Request &request) {
        auto promise = std::make_shared<std::promise<Outcome>>();
        std::future<Outcome> result = promise->get_future();
        {
            const QMutexLocker lock(&m_mutex);
            if (m_stopped)
                throw AppError(QStringLiteral("Program kapanırken servis çağrısı yapılamaz."));
            QMetaObject::invokeMethod(
                m_context, [this, request, promise] { start(request, promise); },
                Qt::QueuedConnection);
        }
        return result.get();
    }

private:
    NetworkThread() {
        m_thread.setObjectName(QStringLiteral("servis-istemcisi"));
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
        m_thread.start();
    }

    void stop() {
        {
            const QMutexLocker lock(&m_mutex);
            if (m_stopped)
                return;
            m_stopped = true;
        }
        QMetaObject::invokeMethod(
            m_context,
            [this] {
                delete m_manager;
                m_manager = nullptr;
                delete m_context;
                m_context = nullptr;
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        // The access manager's connection thread bears the name Qt gives it.
        waitUntilThreadsLeft({systemThreadName(m_thread.objectName()),
                              systemThreadName(QStringLiteral("QNetworkAccessManager thread"))});
    }

    // Network thread.
    void start(const Request &request, const std::shared_ptr<std::promise<Outcome>> &promise) {
        if (!m_manager) {
            m_manager = new QNetworkAccessManager(m_context);
            m_manager->setAutoDeleteReplies(false);
        }
        QList<QSslCertificate> authorities;
        if (!request.authorityFile.isEmpty()) {
            authorities = QSslCertificate::fromPath(request.authorityFile, QSsl::Pem);
            if (authorities.isEmpty()) {
                Outcome outcome;
                outcome.authoritiesUnreadable = true;
                promise->set_value(std::move(outcome));
                return;
            }
        }
        QNetworkRequest networkRequest(request.url);
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                                 QByteArrayLiteral("application/json"));
        // The service speaks HTTP/1.1; asking for HTTP/2 would only cost a round of negotiation.
        networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        if (!authorities.isEmpty())
            ssl.addCaCertificates(authorities);
        networkRequest.setSslConfiguration(ssl);

        QNetworkReply *reply = m_manager->post(networkRequest, request.body);
        auto outcome = std::make_shared<Outcome>();
        // Only the connection is timed, from the moment its socket starts connecting until the
        // request is on its way: neither a wait for a free connection behind other calls of this
        // process nor a long reply (a large catalogue) counts. A connection kept open from an
        // earlier call is not timed at all.
        auto *timer = new QTimer(reply);
        timer->setSingleShot(true);
        timer->setInterval(request.connectTimeoutMs);
        QObject::connect(timer, &QTimer::timeout, reply, [reply, outcome] {
            outcome->timedOut = true;
            reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::socketStartedConnecting, timer,
                         qOverload<>(&QTimer::start));
        QObject::connect(reply, &QNetworkReply::requestSent, timer, &QTimer::stop);
        // Once the request is on its way, the reply must keep coming: each byte of it restarts
        // the wait, so a long reply is never cut, only a silent one.
        auto *silence = new QTimer(reply);
        silence->setSingleShot(true);
        silence->setInterval(request.replyTimeoutMs);
        QObject::connect(silence, &QTimer::timeout, reply, [reply, outcome] {
            outcome->replyTimedOut = true;
            reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::requestSent, silence, qOverload<>(&QTimer::start));
        QObject::connect(reply, &QNetworkReply::metaDataChanged, silence,
                         qOverload<>(&QTimer::start));
        QObject::connect(reply, &QNetworkReply::downloadProgress, silence,
                         qOverload<>(&QTimer::start));
        QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                         [outcome](const QList<QSslError> &errors) {
                             for (const QSslError &error : errors)
                                 outcome->sslErrors.append(error.errorString());
                         });
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, outcome, promise] {
            outcome->status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            outcome->error = reply->error();
            outcome->errorText = reply->errorString();
            if (reply->isOpen())
                outcome->body = reply->readAll();
            reply->deleteLater();
            promise->set_value(std::move(*outcome));
        });
    }

    QThread m_thread;
    QObject *m_context = nullptr;
    QNetworkAccessManager *m_manager = nullptr;
    QMutex m_mutex;
    bool m_stopped = false;
};

// The address as messages show it: without user information, should the address carry any.
QString shown(const QUrl &url) { return url.toDisplayString(QUrl::RemoveUserInfo); }

QUrl callUrl(const QString &address) {
    QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty())
        throw AppError(QStringLiteral("Ayarlar dosyasındaki servis adresi geçersiz: %1. Adres "
                                      "https://sunucu:port biçiminde olmalıdır.")
                           .arg(url.isValid() ? shown(url) : QStringLiteral("(okunamadı)")));
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QLatin1String(NetworkProcedureService::CallPath));
    return url;
}

// The service's own text of a refusal, when the body is {"Hata": "..."}.
QString refusalText(const QByteArray &body) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return {};
    return document.object().value(QLatin1String("Hata")).toString();
}

[[noreturn]] void raise(const Outcome &outcome, const QUrl &url, int timeoutSeconds,
                        int replyTimeoutSeconds) {
    const QString address = shown(url.adjusted(QUrl::RemovePath));
    if (outcome.replyTimedOut)
        throw AppError(QStringLiteral("Aktarım servisi %1 saniye içinde yanıt vermedi: %2. "
                                      "Çağrının sonucu bilinmiyor.")
                           .arg(replyTimeoutSeconds)
                           .arg(address));
    if (outcome.timedOut)
        throw AppError(QStringLiteral("Aktarım servisine %1 saniyede bağlanılamadı: %2")
                           .arg(timeoutSeconds)
                           .arg(address));
    if (!outcome.sslErrors.isEmpty() || outcome.error == QNetworkReply::SslHandshakeFailedError)
        throw AppError(
            QStringLiteral("Aktarım servisinin sertifikasına güvenilmiyor: %1 (%2). Servisin "
                           "sertifika yetkilisi, ayarlar dosyasının [Servis] bölümünde "
                           "SertifikaYetkilisi ile verilir.")
                .arg(address, outcome.sslErrors.isEmpty()
                                  ? outcome.errorText
                                  : outcome.sslErrors.join(QStringLiteral("; "))));
    if (outcome.status == 0) {
        switch (outcome.error) {
        case QNetworkReply::RemoteHostClosedError:
            throw AppError(QStringLiteral("Aktarım servisi yanıt vermeden bağlantıyı kapattı: %1. "
                                          "Servis durdurulmuş olabilir; çağrının sonucu "
                                          "bilinmiyor.")
                               .arg(address));
        default:
            throw AppError(QStringLiteral("Aktarım servisine ulaşılamadı: %1 (%2)")
                               .arg(address, outcome.errorText));
        }
    }
    const QString text = refusalText(outcome.body);
    if (!text.isEmpty())
        throw AppError(text);
    throw AppError(QStringLiteral("Aktarım servisi beklenmeyen bir yanıt verdi: %1 (HTTP %2)")
                       .arg(address)
                       .arg(outcome.status));
}
} // namespace

NetworkProcedureService::NetworkProcedureService(ServiceSettings settings)
    : m_settings(std::move(settings)) {}

QByteArray NetworkProcedureService::requestBody(const QString &sqlProc, const QString &ahKodu,
                                                const QString &userNameEnc,
                                                const QString &passwordEnc,
                                                const QString &application) {
    const QJsonObject object{{QStringLiteral("sqlProc"), sqlProc},
                             {QStringLiteral("ahKodu"), ahKodu},
                             {QStringLiteral("kullanici"), userNameEnc},
                             {QStringLiteral("sifre"), passwordEnc},
                             {QStringLiteral("uygulama"), application}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray NetworkProcedureService::ExecProc(const QString &sqlProc, const QString &ahKodu,
                                             const QString &userNameEnc, const QString &passwordEnc,
                                             const QString &application) {
    Request request;
    request.url = callUrl(m_settings.address);
    request.authorityFile = m_settings.certificateAuthority;
    request.connectTimeoutMs = qMax(1, m_settings.connectTimeoutSeconds) * 1000;
    request.replyTimeoutMs = qMax(1, m_settings.replyTimeoutSeconds) * 1000;
    request.body = requestBody(sqlProc, ahKodu, userNameEnc, passwordEnc, application);
    Outcome outcome = NetworkThread::instance().send(request);
    if (outcome.authoritiesUnreadable)
        throw AppError(QStringLiteral("Servisin sertifika yetkilisi dosyası okunamadı ya da "
                                      "sertifika içermiyor: %1")
                           .arg(QDir::toNativeSeparators(request.authorityFile)));
    if (outcome.status != 200 || outcome.error != QNetworkReply::NoError)
        raise(outcome, request.url, m_settings.connectTimeoutSeconds,
              m_settings.replyTimeoutSeconds);
    // The same room after the end as the embedded service leaves, so the reader parses the reply
    // where it lies.
    QByteArray &body = outcome.body;
    const qsizetype size = body.size();
    body.resize(size + JsonReply::SpareBytes, '\0');
    body.resize(size);
    return std::move(body);
}
