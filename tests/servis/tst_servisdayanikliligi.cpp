// The network procedure service under hostile and unlucky conditions: floods of connections that
// never finish their handshake or their request, clients that go away while their call runs or
// their reply is written, pipelined and malformed requests, the TLS suites it accepts, and the
// client's wait for a reply that never comes. A real aktarim-servis on the loopback address; the
// raw requests come from a client of the test's own over TLS, bound to a chosen loopback address.
#include "AppError.h"
#include "CalisanServis.h"
#include "CentralFixture.h"
#include "EmbeddedProcedureService.h"
#include "InstallationSettings.h"
#include "NetworkProcedureService.h"
#include "PasswordProtector.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSslCipher>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QtConcurrent>
#include <QtTest>
#include <memory>

namespace {
const QString aysePassword = QStringLiteral("Gizli'Şifre 1");
const QString demoPassword = QStringLiteral("demo-şifre");
const QString version = QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION");
const QString firmList = QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMALISTESI");
const QString catalogue = QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 0,1");
const QString ayseSignIn =
    QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIGIRISI 'ayse','Gizli''Şifre 1'");

// The transport time-outs short, so that a test sees them act.
const QMap<QString, QString> shortTimeOuts{
    {"ElSikismaZamanAsimi", "1"}, {"IstekZamanAsimi", "1"}, {"BostaZamanAsimi", "1"}};

struct Reply {
    int status = 0; // 0: the connection ended (or the wait did) before a whole reply
    QByteArray head;
    QByteArray body;
    QByteArray header(const QByteArray &name) const {
        for (const QByteArray &line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
};

// One connection of the test's own to the service: raw bytes out, replies read as they come,
// framed by their Content-Length.
class RawClient {
public:
    RawClient(quint16 port, const QString &authority, const QString &local = "127.0.0.1") {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(authority);
        socket.setSslConfiguration(ssl);
        socket.bind(QHostAddress(local));
        QObject::connect(&socket, &QIODevice::readyRead, [this] { buffer += socket.readAll(); });
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    }
    bool encrypted(int ms = 30000) {
        return QTest::qWaitFor([&] { return socket.isEncrypted() || closed(); }, ms) &&
               socket.isEncrypted();
    }
    void send(const QByteArray &bytes) { socket.write(bytes); }
    bool closed() const { return socket.state() == QAbstractSocket::UnconnectedState; }
    Reply next(int ms = 30000) {
        Reply r;
        const bool whole = QTest::qWaitFor(
            [&] {
                const qsizetype end = buffer.indexOf("\r\n\r\n");
                if (end < 0)
                    return closed();
                r.head = buffer.left(end);
                const qsizetype length = r.header("content-length").toLongLong();
                if (buffer.size() < end + 4 + length)
                    return closed();
                r.body = buffer.mid(end + 4, length);
                r.status = r.head.mid(9, 3).toInt();
                buffer.remove(0, end + 4 + length);
                return true;
            },
            ms);
        return whole ? r : Reply();
    }
    QSslSocket socket;
    QByteArray buffer;
};

QByteArray callRequest(const QString &call, const ServiceSettings &s,
                       const QByteArray &extraHeaders = {}) {
    const QByteArray body =
        NetworkProcedureService::requestBody(call, s.ahKodu, s.userNameEnc, s.passwordEnc, {});
    return "POST /v1/cagri HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           extraHeaders + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

const QByteArray healthRequest = "GET /v1/saglik HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// A central database with the standard operators and the demo firm's catalogue, and a service
// over it.
struct Setup {
    explicit Setup(const Sertifikalar &certificates, const QMap<QString, QString> &settings = {}) {
        central.addOperators();
        CentralAdmin::seedDemo(central.databasePath(), QStringLiteral("01"), demoPassword,
                               PasswordCost::minimum(),
                               QStringLiteral(AKTARIM_SOURCE_DIR "/demo/katalog/sqlite"));
        installation = InstallationSettings::readService();
        service = std::make_unique<CalisanServis>(certificates, central.databasePath(), settings);
    }
    QByteArray embedded(const QString &call) {
        EmbeddedProcedureService e(central.databasePath());
        const ServiceSettings &s = installation;
        return e.ExecProc(call, s.ahKodu, s.userNameEnc, s.passwordEnc, QString());
    }
    // A call from `local` answered as the embedded service answers it; a generous bound, the
    // time it took printed.
    void answersFrom(const QString &local, const Sertifikalar &certificates) {
        QElapsedTimer clock;
        clock.start();
        RawClient c(service->port(), certificates.yetkili(), local);
        QVERIFY2(c.encrypted(60000), qPrintable(c.socket.errorString()));
        c.send(callRequest(version, installation));
        const Reply r = c.next(60000);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, embedded(version));
        qInfo("a call from %s answered in %lld ms", qPrintable(local), clock.elapsed());
    }
    CentralFixture central;
    ServiceSettings installation; // the installation's code and credentials
    std::unique_ptr<CalisanServis> service;
};

#ifdef Q_OS_LINUX
// The connections waiting in the listening socket's queue to be accepted, -1 when not found.
int acceptQueue(quint16 port) {
    const QByteArray portHex = QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QList<QByteArray> f = line.simplified().split(' ');
            // local address, state 0A (listening), tx_queue:rx_queue (rx: the accept queue)
            if (f.size() > 4 && f.at(1).endsWith(":" + portHex) && f.at(3) == "0A")
                return f.at(4).split(':').value(1).toInt(nullptr, 16);
        }
    }
    return -1;
}
#endif

bool loopbackAlias() {
    QTcpSocket probe;
    return probe.bind(QHostAddress(QStringLiteral("127.0.0.2")));
}
} // namespace

class TestServisDayanikliligi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_certificates = std::make_unique<Sertifikalar>();
        QVERIFY(m_certificates->hazir());
        if (!loopbackAlias())
            QSKIP("127.0.0.2 cannot be bound here");
    }

    // Floods from one address never stop the listener: a call from another loopback address is
    // answered while they stand, the accept queue is not full, and the service's time-outs close
    // them all.
    void listenerNeverStalls_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("kind");
        QTest::newRow("30 closed before the handshake") << 30 << "closed";
        QTest::newRow("300 closed before the handshake") << 300 << "closed";
        QTest::newRow("500 silent before the handshake") << 500 << "silent";
        QTest::newRow("500 idle after the handshake") << 500 << "idle";
        QTest::newRow("500 trickling a body") << 500 << "trickling";
    }
    void listenerNeverStalls() {
        QFETCH(int, count);
        QFETCH(QString, kind);
        Setup s(*m_certificates, shortTimeOuts);
        const quint16 port = s.service->port();
        std::vector<std::unique_ptr<QTcpSocket>> flood;
        for (int i = 0; i < count; ++i) {
            if (kind == QLatin1String("closed") || kind == QLatin1String("silent")) {
                auto socket = std::make_unique<QTcpSocket>();
                socket->connectToHost(QStringLiteral("127.0.0.1"), port);
                flood.push_back(std::move(socket));
            } else {
                auto socket = std::make_unique<QSslSocket>();
                socket->setPeerVerifyMode(QSslSocket::VerifyNone);
                QSslSocket *raw = socket.get();
                QObject::connect(raw, &QSslSocket::encrypted, raw, [raw, kind] {
                    // Promises 100 bytes of body and sends 10.
                    if (kind == QLatin1String("trickling"))
                        raw->write("POST /v1/cagri HTTP/1.1\r\nContent-Type: application/json\r\n"
                                   "Content-Length: 100\r\n\r\n{\"sqlProc\"");
                });
                socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
                flood.push_back(std::move(socket));
            }
        }
        const auto settled = [&] {
            for (const auto &socket : flood) {
                const auto state = socket->state();
                if (state == QAbstractSocket::HostLookupState ||
                    state == QAbstractSocket::ConnectingState)
                    return false;
                auto *ssl = qobject_cast<QSslSocket *>(socket.get());
                if (ssl && state == QAbstractSocket::ConnectedState && !ssl->isEncrypted())
                    return false;
            }
            return true;
        };
        QVERIFY(QTest::qWaitFor(settled, 120000));
        if (kind == QLatin1String("closed")) {
            // Half go with a few bytes of a handshake sent, half without a byte.
            for (size_t i = 0; i < flood.size(); ++i) {
                if (i % 2)
                    flood[i]->write("\x16\x03\x01\x02\x00\x01", 6);
                flood[i]->flush();
                flood[i]->abort();
            }
        }
        // The flood's own address may be at its cap now; another is not.
        s.answersFrom(QStringLiteral("127.0.0.2"), *m_certificates);
#ifdef Q_OS_LINUX
        const int queued = acceptQueue(port);
        QVERIFY2(queued >= 0 && queued < 30, qPrintable(QString::number(queued)));
#endif
        // The service closes every connection of the flood it still holds.
        const bool allClosed = QTest::qWaitFor(
            [&] {
                for (const auto &socket : flood)
                    if (socket->state() != QAbstractSocket::UnconnectedState)
                        return false;
                return true;
            },
            120000);
        QVERIFY(allClosed);
        s.answersFrom(QStringLiteral("127.0.0.1"), *m_certificates);
    }

    // One address holds at most AdresBasinaBaglanti connections; others go on.
    void connectionsCappedPerAddress() {
        Setup s(*m_certificates, {{"AdresBasinaBaglanti", "3"}});
        std::vector<std::unique_ptr<RawClient>> held;
        for (int i = 0; i < 3; ++i) {
            held.push_back(
                std::make_unique<RawClient>(s.service->port(), m_certificates->yetkili()));
            QVERIFY(held.back()->encrypted());
        }
        RawClient fourth(s.service->port(), m_certificates->yetkili());
        QVERIFY(!fourth.encrypted());
        QVERIFY(s.service->gunluk(QStringLiteral("bağlantı reddedildi"))
                    .contains(QStringLiteral("bağlantı reddedildi")));
        s.answersFrom(QStringLiteral("127.0.0.2"), *m_certificates);
        held.pop_back();
        QVERIFY(QTest::qWaitFor(
            [&] {
                RawClient again(s.service->port(), m_certificates->yetkili());
                return again.encrypted(5000);
            },
            30000));
    }

    // Each transport time-out closes what it times; a kept connection works until then.
    void transportTimeOuts_data() {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("status"); // the reply before the close, 0 for none
        QTest::newRow("idle kept connection") << QByteArray() << 0;
        QTest::newRow("request line cut short") << QByteArray("POST /v1/cagri HT") << 408;
        QTest::newRow("body promised 100 bytes, 10 sent")
            << QByteArray("POST /v1/cagri HTTP/1.1\r\nContent-Type: application/json\r\n"
                          "Content-Length: 100\r\n\r\n0123456789")
            << 408;
    }
    void transportTimeOuts() {
        QFETCH(QByteArray, sent);
        QFETCH(int, status);
        Setup s(*m_certificates, shortTimeOuts);
        RawClient c(s.service->port(), m_certificates->yetkili());
        QVERIFY(c.encrypted());
        c.send(callRequest(version, s.installation));
        QCOMPARE(c.next().status, 200);
        c.send(sent);
        const Reply r = c.next(60000);
        QCOMPARE(r.status, status);
        QVERIFY(QTest::qWaitFor([&] { return c.closed(); }, 60000));
    }

    // A handshake not finished in time is closed.
    void handshakeTimeOut() {
        Setup s(*m_certificates, shortTimeOuts);
        QTcpSocket silent;
        silent.connectToHost(QStringLiteral("127.0.0.1"), s.service->port());
        QVERIFY(silent.waitForConnected(30000));
        QVERIFY(QTest::qWaitFor([&] { return silent.state() == QAbstractSocket::UnconnectedState; },
                                60000));
    }

    // Requests the layer refuses, each with its status, the connection closed after it; the
    // service goes on.
    void framing_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        const QByteArray post = "POST /v1/cagri HTTP/1.1\r\nHost: x\r\n";
        QTest::newRow("two different lengths")
            << post + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n{}{}{}" << 400;
        QTest::newRow("a list of different lengths")
            << post + "Content-Length: 2, 3\r\n\r\n{}{" << 400;
        QTest::newRow("a length that is no number") << post + "Content-Length: 2x\r\n\r\n{}" << 400;
        QTest::newRow("a negative length") << post + "Content-Length: -2\r\n\r\n{}" << 400;
        QTest::newRow("too large, length the last header")
            << post + "Content-Type: application/json\r\nContent-Length: 100000\r\n\r\n"
            << 413;
        QTest::newRow("too large, length the first header")
            << QByteArray("POST /v1/cagri HTTP/1.1\r\nContent-Length: 100000\r\nHost: x\r\n\r\n")
            << 413;
        QTest::newRow("chunked body")
            << post + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n"
            << 501;
        QTest::newRow("HTTP/2.0") << QByteArray("GET /v1/saglik HTTP/2.0\r\n\r\n") << 505;
        QTest::newRow("HTTP/0.9") << QByteArray("GET /v1/saglik HTTP/0.9\r\n\r\n") << 505;
        QTest::newRow("no version") << QByteArray("GET /v1/saglik\r\n\r\n") << 400;
        QTest::newRow("space before a header's colon")
            << post + "Content-Length : 2\r\n\r\n{}" << 400;
        QTest::newRow("folded header")
            << post + "X-A: 1\r\n  2\r\nContent-Length: 2\r\n\r\n{}" << 400;
        QTest::newRow("headers too large") << post + "X-A: " + QByteArray(20000, 'a') + "\r\n\r\n"
                                           << 431;
    }
    void framing() {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        if (!m_framing)
            m_framing = std::make_unique<Setup>(*m_certificates, [] {
                QMap<QString, QString> settings = shortTimeOuts;
                settings.insert("EnBuyukIstek", "4096");
                return settings;
            }());
        RawClient c(m_framing->service->port(), m_certificates->yetkili());
        QVERIFY(c.encrypted());
        c.send(request);
        const Reply r = c.next();
        QCOMPARE(r.status, status);
        QVERIFY2(!QJsonDocument::fromJson(r.body).object().value("Hata").toString().isEmpty(),
                 r.body.constData());
        QCOMPARE(r.header("connection"), QByteArray("close"));
        QVERIFY(QTest::qWaitFor([&] { return c.closed(); }, 60000));
        m_framing->answersFrom(QStringLiteral("127.0.0.1"), *m_certificates);
    }

    // The same length twice is one length; HTTP/1.0 is answered and closed; requests sent back
    // to back on one connection are answered in their order, a slow one before quick ones.
    void repliesInRequestOrder() {
        Setup s(*m_certificates);
        const ServiceSettings &i = s.installation;
        RawClient c(s.service->port(), m_certificates->yetkili());
        QVERIFY(c.encrypted());
        c.send(callRequest(catalogue, i) + callRequest(ayseSignIn, i) + callRequest(firmList, i) +
               healthRequest + callRequest(version, i));
        const Reply first = c.next(), second = c.next(), third = c.next(), fourth = c.next(),
                    fifth = c.next();
        QCOMPARE(first.body, s.embedded(catalogue));
        QCOMPARE(CentralFixture::rows(second.body).size(), 1); // the operator signed in
        QCOMPARE(third.body, s.embedded(firmList));
        QCOMPARE(QJsonDocument::fromJson(fourth.body).object().value("Durum").toString(),
                 QStringLiteral("Hazır"));
        QCOMPARE(fifth.body, s.embedded(version));
        QVERIFY(!c.closed());

        RawClient old(s.service->port(), m_certificates->yetkili());
        QVERIFY(old.encrypted());
        const QByteArray body = NetworkProcedureService::requestBody(
            version, i.ahKodu, i.userNameEnc, i.passwordEnc, {});
        const QByteArray length = "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        old.send("POST /v1/cagri HTTP/1.0\r\nContent-Type: application/json\r\n" + length + length +
                 "\r\n" + body);
        const Reply r = old.next();
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, s.embedded(version));
        QVERIFY(QTest::qWaitFor([&] { return old.closed(); }, 30000));
    }

    // Clients that go away at any moment (during the call, while the reply is written) cost the
    // service nothing: it stays up and answers. The moments come from a seeded generator; the
    // seed is printed (AKTARIM_TEST_SEED repeats a run).
    void clientsGoneMidCall() {
        Setup s(*m_certificates);
        const quint32 seed = qEnvironmentVariableIsSet("AKTARIM_TEST_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("AKTARIM_TEST_SEED"))
                                 : QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        const ServiceSettings &i = s.installation;
        const QList<QByteArray> requests{callRequest(ayseSignIn, i), callRequest(catalogue, i),
                                         callRequest(firmList, i),
                                         QByteArray(healthRequest).repeated(50)};
        for (int batch = 0; batch < 5; ++batch) {
            std::vector<std::unique_ptr<QSslSocket>> clients;
            for (int k = 0; k < 40; ++k) {
                auto client = std::make_unique<QSslSocket>();
                client->setPeerVerifyMode(QSslSocket::VerifyNone);
                QSslSocket *raw = client.get();
                const QByteArray request = requests.at(int(random.bounded(requests.size())));
                const int after = int(random.bounded(150));
                QObject::connect(raw, &QSslSocket::encrypted, raw, [raw, request, after] {
                    raw->write(request);
                    QTimer::singleShot(after, raw, [raw] { raw->abort(); });
                });
                client->connectToHostEncrypted(QStringLiteral("127.0.0.1"), s.service->port());
                clients.push_back(std::move(client));
            }
            QVERIFY(QTest::qWaitFor(
                [&] {
                    for (const auto &client : clients)
                        if (client->state() != QAbstractSocket::UnconnectedState)
                            return false;
                    return true;
                },
                60000));
        }
        QCOMPARE(s.service->surec().state(), QProcess::Running);
        s.answersFrom(QStringLiteral("127.0.0.1"), *m_certificates);
        const QString log = s.service->gunluk();
        QVERIFY2(!log.contains(QStringLiteral("Sanitizer")) &&
                     !log.contains(QStringLiteral("runtime error")),
                 qPrintable(log.right(4000)));
        QCOMPARE(s.service->durdur(), 0);
    }

    // Wrong installation credentials slow down that installation behind that address, not
    // another installation behind the same address.
    void installationSlowdownPerCode() {
        Setup s(*m_certificates, {{"HataSiniri", "3"}, {"BeklemeSuresi", "60"}});
        ServiceSettings other = s.installation;
        other.ahKodu = QStringLiteral("99");
        RawClient c(s.service->port(), m_certificates->yetkili());
        QVERIFY(c.encrypted());
        for (int k = 0; k < 3; ++k) {
            c.send(callRequest(version, other));
            QCOMPARE(c.next().status, 401);
        }
        c.send(callRequest(version, other));
        QCOMPARE(c.next().status, 429);
        c.send(callRequest(version, s.installation));
        const Reply right = c.next();
        QCOMPARE(right.status, 200);
        QCOMPARE(right.body, s.embedded(version));
    }

    // A large reply comes compressed when the client asks for it (Qt's access manager does and
    // inflates it), the same bytes as the embedded service's; plain without the asking.
    void largeRepliesCompressed() {
        Setup s(*m_certificates);
        const QByteArray body = NetworkProcedureService::requestBody(
            catalogue, s.installation.ahKodu, s.installation.userNameEnc,
            s.installation.passwordEnc, {});
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(s.service->adres() + QLatin1String("/v1/cagri")));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(m_certificates->yetkili());
        request.setSslConfiguration(ssl);
        std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(60000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->rawHeader("Content-Encoding"), QByteArray("gzip"));
        const QByteArray expected = s.embedded(catalogue);
        QCOMPARE(reply->readAll(), expected);

        for (const QByteArray &coding : {QByteArray(), QByteArray("deflate"), QByteArray("br")}) {
            RawClient c(s.service->port(), m_certificates->yetkili());
            QVERIFY(c.encrypted());
            c.send(callRequest(catalogue, s.installation,
                               coding.isEmpty() ? QByteArray()
                                                : "Accept-Encoding: " + coding + "\r\n"));
            const Reply r = c.next();
            QCOMPARE(r.status, 200);
            if (coding == "deflate") {
                QCOMPARE(r.header("content-encoding"), coding);
                // qUncompress takes the zlib stream after four bytes of its length.
                QByteArray framed(4, '\0');
                qToBigEndian(quint32(expected.size()), framed.data());
                QCOMPARE(qUncompress(framed + r.body), expected);
            } else {
                QCOMPARE(r.header("content-encoding"), QByteArray());
                QCOMPARE(r.body, expected);
            }
        }
    }

    // The suites the service accepts: TLS 1.3, and in TLS 1.2 only ECDHE with AES-GCM or
    // ChaCha20-Poly1305; TLS 1.1 and below are refused.
    void tlsSuites() {
        Setup s(*m_certificates);
        QStringList accepted;
        for (const QSslCipher &cipher : QSslConfiguration::supportedCiphers()) {
            if (cipher.protocol() != QSsl::TlsV1_2 && cipher.protocol() != QSsl::TlsV1_3)
                continue;
            QSslSocket client;
            QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
            ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
            ssl.setProtocol(cipher.protocol());
            ssl.setCiphers({cipher});
            client.setSslConfiguration(ssl);
            client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), s.service->port());
            if (!client.waitForEncrypted(10000))
                continue;
            // TLS 1.3 suites are negotiated apart from the list set: what counts is what was used.
            const QSslCipher used = client.sessionCipher();
            if (!accepted.contains(used.name()))
                accepted.append(used.name());
        }
        qInfo("accepted: %s", qPrintable(accepted.join(QStringLiteral(", "))));
        QVERIFY(!accepted.isEmpty());
        for (const QString &name : accepted)
            QVERIFY2(name.startsWith(QLatin1String("TLS_")) ||
                         (name.startsWith(QLatin1String("ECDHE-")) &&
                          (name.contains(QLatin1String("GCM")) ||
                           name.contains(QLatin1String("CHACHA20")))),
                     qPrintable(name));
        QVERIFY(accepted.contains(QStringLiteral("ECDHE-RSA-AES128-GCM-SHA256")));
        for (const char *refused : {"AES128-GCM-SHA256", "ECDHE-RSA-AES128-SHA",
                                    "ECDHE-RSA-AES256-SHA384", "DHE-RSA-AES128-GCM-SHA256"})
            QVERIFY2(!accepted.contains(QLatin1String(refused)), refused);
        QSslSocket old;
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        ssl.setProtocol(QSsl::TlsV1_1);
        QT_WARNING_POP
        old.setSslConfiguration(ssl);
        old.connectToHostEncrypted(QStringLiteral("127.0.0.1"), s.service->port());
        QVERIFY(!old.waitForEncrypted(10000));
    }

    // The health check reads the central database's tables: a database that another program
    // holds so that no reader gets in is not "Hazır". A writer's transaction, even an exclusive
    // one, keeps no reader out of the write-ahead log: they read the last commit.
    void healthCheckSeesALockedDatabase_data() {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("state");
        QTest::newRow("a writer's open transaction")
            << QStringList{"BEGIN EXCLUSIVE", "UPDATE KURULUMLAR SET AHKODU = AHKODU"} << 200
            << "Hazır";
        QTest::newRow("locked against readers")
            << QStringList{"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE",
                           "UPDATE KURULUMLAR SET AHKODU = AHKODU"}
            << 503 << "Ulaşılamıyor";
    }
    void healthCheckSeesALockedDatabase() {
        QFETCH(QStringList, statements);
        QFETCH(int, status);
        QFETCH(QString, state);
        Setup s(*m_certificates);
        // Taken before the service's first call, while no other connection holds the file (the
        // service's workers keep theirs): a file someone holds cannot be locked against readers.
        s.central.closeAdmin();
        RawClient c(s.service->port(), m_certificates->yetkili());
        QVERIFY(c.encrypted());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "kilit");
            db.setDatabaseName(s.central.databasePath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            for (const QString &sql : statements)
                QVERIFY2(q.exec(sql), qPrintable(sql + ": " + q.lastError().text()));
            c.send(healthRequest);
            const Reply locked = c.next(120000);
            QCOMPARE(locked.status, status);
            QCOMPARE(QJsonDocument::fromJson(locked.body).object().value("Durum").toString(),
                     state);
            QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
            db.close();
        }
        QSqlDatabase::removeDatabase("kilit");
        c.send(healthRequest);
        QCOMPARE(c.next().status, 200);
    }

    // A service that accepts the call and never answers: the client gives up after its reply
    // time-out with a message naming the address.
    void clientGivesUpOnASilentService() {
        QSslServer silent;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        QFile certificate(m_certificates->sertifika()), key(m_certificates->anahtar());
        QVERIFY(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
        tls.setLocalCertificateChain(QSslCertificate::fromData(certificate.readAll()));
        tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
        silent.setSslConfiguration(tls);
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        std::vector<QTcpSocket *> held;
        connect(&silent, &QTcpServer::pendingConnectionAvailable, this, [&] {
            while (QTcpSocket *s = silent.nextPendingConnection())
                held.push_back(s); // read nothing, answer nothing
        });
        ServiceSettings settings;
        settings.address = QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort());
        settings.certificateAuthority = m_certificates->yetkili();
        settings.replyTimeoutSeconds = 1;
        QFuture<QString> call = QtConcurrent::run([settings] {
            try {
                NetworkProcedureService(settings).ExecProc(version, "01", "u", "p", {});
                return QString();
            } catch (const AppError &e) {
                return e.message();
            }
        });
        QVERIFY(QTest::qWaitFor([&] { return call.isFinished(); }, 60000));
        QCOMPARE(call.result(), QStringLiteral("Aktarım servisi 1 saniye içinde yanıt vermedi: "
                                               "https://127.0.0.1:%1. Çağrının sonucu bilinmiyor.")
                                    .arg(silent.serverPort()));
        QVERIFY(!held.empty());
    }

    // The limits' keys take whole numbers within their range (the time-outs down to 1 s); the
    // service refuses to start otherwise, naming the key and its range.
    void limitSettingsRefused_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("range");
        QTest::newRow("handshake time-out 0") << "ElSikismaZamanAsimi"
                                              << "0"
                                              << "1 ile 3600";
        QTest::newRow("request time-out not a number") << "IstekZamanAsimi"
                                                       << "30s"
                                                       << "1 ile 3600";
        QTest::newRow("idle time-out too long") << "BostaZamanAsimi"
                                                << "86401"
                                                << "1 ile 86400";
        QTest::newRow("no connection per address") << "AdresBasinaBaglanti"
                                                   << "0"
                                                   << "1 ile 100000";
        QTest::newRow("no sign-in worker") << "GirisIsParcacigi"
                                           << "0"
                                           << "1 ile 256";
    }
    void limitSettingsRefused() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, range);
        QTemporaryDir dir;
        QFile ini(dir.filePath("servis.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Servis]\nPort=0\nSertifika=%1\nAnahtar=%2\n"
                                 "MerkezVeritabani=%3\n%4=%5\n")
                      .arg(m_certificates->sertifika(), m_certificates->anahtar(),
                           dir.filePath("AKTARIM.db"), key, value)
                      .toUtf8());
        ini.close();
        QProcess service;
        service.start(QStringLiteral(AKTARIM_SERVIS_PATH), {"--ayarlar", ini.fileName()});
        QVERIFY(service.waitForFinished(60000));
        QCOMPARE(service.exitCode(), 1);
        const QString error = QString::fromUtf8(service.readAllStandardError());
        QVERIFY2(
            error.contains(
                QStringLiteral("%1 %2 arasında bir tam sayı olmalıdır: %3").arg(key, range, value)),
            qPrintable(error));
    }

    void cleanupTestCase() { m_framing.reset(); }

private:
    std::unique_ptr<Sertifikalar> m_certificates;
    std::unique_ptr<Setup> m_framing; // one service for the framing cases
};

QTEST_MAIN(TestServisDayanikliligi)
#include "tst_servisdayanikliligi.moc"
