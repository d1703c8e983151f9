// The network procedure service under a team's load against the embedded service: each of N
// installations (default 50) signs its operator in, loads the firm list and loads a catalogue of G
// groups (default 2,000, long source queries as a real catalogue has them), R rounds (default 3).
// The service is the real aktarim-servis process on the loopback address over a central SQLite
// file (or a PostgreSQL database, as a team's service has), with a certificate made by the
// openssl command. Prints, for both roads, calls per second, the median and 99th percentile
// latency of each kind of call, the errors, and how many connections the service held open.
// Operators are hashed at the lowest Argon2id cost, so the sign-in measures the road, not the
// hash.
//
// Each installation is a process of its own, as a workstation is: the bench starts itself N times
// in its client mode (bench_servis --istemci), hands each client its installation and calls as one
// JSON line on standard input, and reads back one line per call. A client makes its calls as the
// program does, a new service for every call: on the service road NetworkProcedureService, whose
// one network manager per process keeps that process's one connection open between calls; on the
// embedded road EmbeddedProcedureService over the same central database, opened (for PostgreSQL a
// new connection) by every call, as the program's own calls outside a transfer do. Before the
// measured phase every client makes one sign-in that is not counted (process start-up, the first
// connection and its TLS handshake, the first opening of the central database), prints "hazir"
// and waits for one byte on its standard input; the bench writes that byte to all clients at once
// and the clock runs from there until the last client's last call has ended. The clients take the
// same start line on both roads, so the only difference between them is the road.
//
// The connections are counted from the kernel's table of TCP sockets (/proc/net/tcp): the
// service's established sockets, at the start line, at most at once during the run, and how many
// different ones (by the client's port) were seen in all, sampled every 20 ms. Checked by hand with
// `ss -tn state established` sampled beside a run of 50 installations: 50 connections to the
// service's port, one per client, open at once from the start line to the end.
//
// Then two phases over raw HTTPS connections of the bench's own (one request at a time each):
//  - sign-ins against light calls: an operator hashed at the program's real Argon2id cost; one
//    sign-in alone gives one check's time t; then 100 connections sign in over and over, which
//    saturates the service's w sign-in workers, while 4 connections make light calls (the firm
//    list, the version check) one after the other. Printed: the cores, w, t, the light calls' p50
//    and p99 (target p99 <= 50 ms) and the sign-ins' p50 and p99 beside their bound
//    ceil(100 / w) * t + 100 ms.
//  - floods: 30 and 300 connections closed before their TLS handshake ends, 500 silent before it,
//    500 idle after it and 500 trickling a body, all from 127.0.0.1; for each, how long a call
//    from 127.0.0.2 waits for its answer while the flood stands (at most 30 s).
// AKTARIM_SERVIS names another aktarim-servis to measure (an earlier build, for a comparison).
//
// Usage: bench_servis [installations] [groups] [rounds] [worker threads] [postgresql://...]
//   postgresql://user@host:port/database: the central database is a new database on that server,
//   made through the named one (the user needs CREATEDB; its password, if any, comes from the
//   PostgreSQL password file) and dropped at the end. Without it, an SQLite file.
#include "AppError.h"
#include "CentralAdmin.h"
#include "CentralCatalogue.h"
#include "CentralDatabase.h"
#include "EmbeddedProcedureService.h"
#include "InstallationSettings.h"
#include "NetworkProcedureService.h"
#include "PasswordProtector.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace {
const QString operatorPassword = QStringLiteral("bench-şifre");
const QString clientOption = QStringLiteral("--istemci");

[[noreturn]] void fail(const QString &message) {
    std::fprintf(stderr, "bench_servis: %s\n", qPrintable(message));
    std::exit(1);
}

bool openssl(const QStringList &arguments) {
    QProcess p;
    p.start(QStringLiteral("openssl"), arguments);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Nanoseconds of the system's monotonic clock, which every process of the machine shares.
qint64 monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

FirmCatalogue catalogue(int groups) {
    FirmCatalogue c;
    for (int g = 1; g <= groups; ++g) {
        CatalogueGroup group;
        group.grupAdi = QStringLiteral("Grup %1 — Muayene bilgileri").arg(g);
        group.grupAciklama = QStringLiteral("Açıklama %1").arg(g);
        group.aktarimSira = g;
        QString source = QStringLiteral("SELECT h.HASTA_NO, h.ADI, h.SOYADI\n");
        while (source.size() < 8000)
            source += QStringLiteral("  , CASE WHEN m.TANI_KODU = 'J%1' THEN 'Üst solunum yolu "
                                     "enfeksiyonu' ELSE m.TANI_ACIKLAMA END AS ALAN_%2\n")
                          .arg(g % 100)
                          .arg(source.size());
        group.firmaSql = source + QStringLiteral("FROM %frm.HASTALAR h JOIN %frm.MUAYENELER m ON "
                                                 "m.HASTA_NO = h.HASTA_NO");
        group.insertSql = QStringLiteral("INSERT INTO %nrvl.GRUP_%1 %s").arg(g);
        group.truncateSql = QStringLiteral("DELETE FROM %nrvl.GRUP_%1").arg(g);
        c.gruplar.append(group);
    }
    return c;
}

struct Kind {
    const char *name;
    QString call;
};

// The client mode: one installation's calls in a process of its own. Reads its orders as one JSON
// line on standard input ({"yol": "servis" or "gomulu", "adres", "yetkili", "merkez", "ahKodu",
// "kullanici", "sifre", "tur", "cagrilar": [...]}), makes one uncounted sign-in, prints "hazir",
// waits for one byte and then prints one line per call: "g <kind> <microseconds>" for an answer,
// "h <kind> <message>" for an error; at the end "son <monotonic ns>".
int client() {
    std::string line;
    if (!std::getline(std::cin, line))
        return 2;
    const QJsonObject orders = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
    const bool network = orders.value(QLatin1String("yol")).toString() == QLatin1String("servis");
    ServiceSettings settings;
    settings.address = orders.value(QLatin1String("adres")).toString();
    settings.certificateAuthority = orders.value(QLatin1String("yetkili")).toString();
    const QString central = orders.value(QLatin1String("merkez")).toString();
    const QString ahKodu = orders.value(QLatin1String("ahKodu")).toString();
    const QString user = orders.value(QLatin1String("kullanici")).toString();
    const QString password = orders.value(QLatin1String("sifre")).toString();
    const int rounds = orders.value(QLatin1String("tur")).toInt();
    QStringList calls;
    for (const QJsonValue &call : orders.value(QLatin1String("cagrilar")).toArray())
        calls.append(call.toString());
    if (calls.isEmpty() || rounds < 1)
        return 2;

    const auto make = [&]() -> std::unique_ptr<ProcedureService> {
        if (network)
            return std::make_unique<NetworkProcedureService>(settings);
        return std::make_unique<EmbeddedProcedureService>(central);
    };
    // Empty when the call was answered, the error otherwise.
    const auto call = [&](const QString &text) -> QString {
        try {
            const QByteArray reply = make()->ExecProc(text, ahKodu, user, password, QString());
            if (!reply.startsWith("{\"SonucKodu\":1,\"Detay\":[{"))
                return QStringLiteral("boş yanıt: %1").arg(QString::fromUtf8(reply.left(80)));
            return {};
        } catch (const AppError &e) {
            return e.message().isEmpty() ? QStringLiteral("?") : e.message();
        }
    };
    const auto printError = [](qsizetype kind, QString message) {
        message.replace(QLatin1Char('\n'), QLatin1Char(' '));
        std::printf("h %lld %s\n", static_cast<long long>(kind), qPrintable(message));
    };

    const QString warmUp = call(calls.at(0));
    if (!warmUp.isEmpty())
        printError(0, warmUp);
    std::printf("hazir\n");
    std::fflush(stdout);
    if (std::getchar() == EOF)
        return 3;
    for (int r = 0; r < rounds; ++r) {
        for (qsizetype k = 0; k < calls.size(); ++k) {
            QElapsedTimer t;
            t.start();
            const QString error = call(calls.at(k));
            if (error.isEmpty())
                std::printf("g %lld %lld\n", static_cast<long long>(k),
                            static_cast<long long>(t.nsecsElapsed() / 1000));
            else
                printError(k, error);
        }
    }
    std::printf("son %lld\n", static_cast<long long>(monotonicNs()));
    std::fflush(stdout);
    return 0;
}

struct Figures {
    QList<QList<qint64>> latencies; // per kind, microseconds
    int errors = 0;
    QString firstError;
    qint64 elapsedMs = 0;
    int connectionsAtStart = -1; // -1: not counted
    int connectionsMost = -1;
    qsizetype connectionsSeen = 0; // different connections seen from the start line to the end
};

qint64 percentile(QList<qint64> values, double p) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(p * values.size())));
}

// The service's ends of its clients' connections: established TCP sockets whose local port is
// `port`, each named by its peer's address and port (as the kernel's table writes them).
QSet<QByteArray> connectionsTo(quint16 port) {
    const QByteArray local = QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    QSet<QByteArray> peers;
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(table));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        f.readLine();
        for (QByteArray line = f.readLine(); !line.isEmpty(); line = f.readLine()) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 3 && fields.at(3) == "01" && fields.at(1).endsWith(':' + local))
                peers.insert(fields.at(2));
        }
    }
    return peers;
}

// Runs one client process per installation on `road` and gathers their figures. `port`: the
// service's port, whose connections are counted; 0 on the embedded road.
Figures run(const QList<ServiceSettings> &installations, const QList<Kind> &kinds, int rounds,
            const QJsonObject &road, quint16 port) {
    Figures f;
    f.latencies.resize(kinds.size());
    QJsonArray calls;
    for (const Kind &k : kinds)
        calls.append(k.call);

    std::vector<std::unique_ptr<QProcess>> clients;
    for (const ServiceSettings &s : installations) {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({clientOption});
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start();
        QJsonObject orders = road;
        orders.insert(QLatin1String("ahKodu"), s.ahKodu);
        orders.insert(QLatin1String("kullanici"), s.userNameEnc);
        orders.insert(QLatin1String("sifre"), s.passwordEnc);
        orders.insert(QLatin1String("tur"), rounds);
        orders.insert(QLatin1String("cagrilar"), calls);
        p->write(QJsonDocument(orders).toJson(QJsonDocument::Compact) + '\n');
        clients.push_back(std::move(p));
    }
    std::vector<QByteArray> output(clients.size());
    for (size_t i = 0; i < clients.size(); ++i) {
        QProcess &p = *clients.at(i);
        if (!p.waitForStarted(60000))
            fail(QStringLiteral("istemci başlamadı: %1").arg(p.errorString()));
        while (!output.at(i).contains("hazir\n")) {
            if (!p.waitForReadyRead(120000))
                fail(QStringLiteral("istemci hazır olmadı"));
            output.at(i) += p.readAllStandardOutput();
        }
    }

    QSet<QByteArray> seen;
    if (port) {
        seen = connectionsTo(port);
        f.connectionsAtStart = f.connectionsMost = int(seen.size());
    }
    const qint64 startNs = monotonicNs();
    for (const std::unique_ptr<QProcess> &p : clients)
        p->write("b", 1);
    for (const std::unique_ptr<QProcess> &p : clients)
        p->waitForBytesWritten(10000);

    QEventLoop loop;
    int running = int(clients.size());
    for (size_t i = 0; i < clients.size(); ++i) {
        QProcess *p = clients.at(i).get();
        QObject::connect(p, &QProcess::readyReadStandardOutput, &loop,
                         [p, &output, i] { output.at(i) += p->readAllStandardOutput(); });
        QObject::connect(p, &QProcess::finished, &loop, [&running, &loop] {
            if (--running == 0)
                loop.quit();
        });
    }
    QTimer sample;
    if (port) {
        QObject::connect(&sample, &QTimer::timeout, &loop, [&f, &seen, port] {
            const QSet<QByteArray> now = connectionsTo(port);
            f.connectionsMost = std::max(f.connectionsMost, int(now.size()));
            seen.unite(now);
        });
        sample.start(20);
    }
    for (const std::unique_ptr<QProcess> &p : clients)
        if (p->state() == QProcess::NotRunning)
            --running;
    if (running > 0)
        loop.exec();
    sample.stop();
    f.connectionsSeen = seen.size();

    qint64 endNs = startNs;
    for (size_t i = 0; i < clients.size(); ++i) {
        QProcess &p = *clients.at(i);
        output.at(i) += p.readAllStandardOutput();
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            if (f.errors++ == 0)
                f.firstError = QStringLiteral("istemci %1 ile bitti").arg(p.exitCode());
        }
        for (const QByteArray &line : output.at(i).split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() >= 3 && fields.at(0) == "g") {
                f.latencies[fields.at(1).toInt()].append(fields.at(2).toLongLong());
            } else if (fields.size() >= 2 && fields.at(0) == "h") {
                if (f.errors++ == 0)
                    f.firstError = QString::fromUtf8(line.mid(fields.at(1).size() + 3));
            } else if (fields.size() == 2 && fields.at(0) == "son") {
                endNs = std::max(endNs, fields.at(1).toLongLong());
            }
        }
    }
    f.elapsedMs = (endNs - startNs) / 1000000;
    return f;
}

void print(const char *road, const QList<Kind> &kinds, const Figures &f) {
    qint64 calls = 0;
    for (const QList<qint64> &l : f.latencies)
        calls += l.size();
    std::printf("%-9s %7.1f calls/s (%lld calls in %.2f s), errors %d%s%s\n", road,
                f.elapsedMs ? calls * 1000.0 / double(f.elapsedMs) : 0.0, calls,
                double(f.elapsedMs) / 1000.0, f.errors, f.errors ? ": " : "",
                qPrintable(f.firstError));
    for (qsizetype k = 0; k < kinds.size(); ++k)
        std::printf("          %-12s p50 %8.1f ms   p99 %8.1f ms\n", kinds.at(k).name,
                    double(percentile(f.latencies.at(k), 0.50)) / 1000.0,
                    double(percentile(f.latencies.at(k), 0.99)) / 1000.0);
    if (f.connectionsAtStart >= 0)
        std::printf("          connections to the service: %d at the start line, at most %d at "
                    "once during the run, %lld different ones in all\n",
                    f.connectionsAtStart, f.connectionsMost,
                    static_cast<long long>(f.connectionsSeen));
}

// The high-water mark of a running process's resident memory, in MB; -1 when it cannot be read.
double peakMegabytes(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB"))
                                          .match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : -1;
}

// Runs `sql` on the PostgreSQL server through the database `given` names.
void onServer(const QUrl &given, const QString &sql) {
    const QString name = QStringLiteral("bench-sunucu");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(given.host());
        if (given.port() > 0)
            db.setPort(given.port());
        db.setDatabaseName(given.path().mid(1));
        db.setUserName(given.userName());
        if (!db.open())
            fail(QStringLiteral("PostgreSQL: %1").arg(db.lastError().text()));
        QSqlQuery q(db);
        if (!q.exec(sql))
            fail(QStringLiteral("%1: %2").arg(sql, q.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
}

// One connection of the bench's own to the service, from `local`: sends `request` as soon as
// the handshake is done and again after each answer until `times` answers came (or stop()), and
// times each answer in microseconds.
class RawCaller : public QObject {
public:
    RawCaller(quint16 port, const QString &authority, const QString &local, QByteArray request,
              int times, int pauseMs = 0)
        : m_request(std::move(request)), m_times(times), m_pauseMs(pauseMs) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(authority);
        m_socket.setSslConfiguration(ssl);
        m_socket.bind(QHostAddress(local));
        QObject::connect(&m_socket, &QSslSocket::encrypted, this, [this] { send(); });
        QObject::connect(&m_socket, &QIODevice::readyRead, this, [this] { read(); });
        QObject::connect(&m_socket, &QAbstractSocket::disconnected, this, [this] {
            if (!done())
                ++errors;
            m_stopped = true;
        });
        m_socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    }
    bool done() const { return m_stopped || int(latencies.size()) >= m_times; }
    void stop() { m_stopped = true; }

    QList<qint64> latencies;
    int errors = 0;

private:
    void send() {
        if (done())
            return;
        m_clock.start();
        m_socket.write(m_request);
    }
    void read() {
        m_buffer += m_socket.readAll();
        for (;;) {
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = m_buffer.left(end).toLower();
            const qsizetype at = head.indexOf("content-length:");
            const qint64 length =
                at < 0 ? 0
                       : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
            if (m_buffer.size() < end + 4 + length)
                return;
            if (!head.startsWith("http/1.1 200"))
                ++errors;
            m_buffer.remove(0, end + 4 + length);
            latencies.append(m_clock.nsecsElapsed() / 1000);
            if (m_pauseMs > 0)
                QTimer::singleShot(m_pauseMs, this, [this] { send(); });
            else
                send();
        }
    }

    QSslSocket m_socket;
    QByteArray m_request;
    QByteArray m_buffer;
    QElapsedTimer m_clock;
    int m_times;
    int m_pauseMs;
    bool m_stopped = false;
};

QByteArray rawCall(const QString &call, const ServiceSettings &s) {
    const QByteArray body =
        NetworkProcedureService::requestBody(call, s.ahKodu, s.userNameEnc, s.passwordEnc, {});
    return "POST /v1/cagri HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
           "Content-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Runs the event loop until `ready` holds or `ms` have passed; whether it holds.
template <typename F> bool waitFor(F ready, int ms) {
    QElapsedTimer t;
    t.start();
    while (!ready()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Sign-ins at the real cost against light calls (see the top of this file).
void signInsAgainstLightCalls(quint16 port, const QString &authority, const ServiceSettings &s,
                              const QString &signIn, int signInWorkers) {
    // The light calls come 50 ms apart, so that the phase lasts several rounds of the crowd.
    constexpr int crowd = 100, lightCallers = 4, lightCalls = 100, lightPauseMs = 50;
    RawCaller alone(port, authority, QStringLiteral("127.0.0.1"), rawCall(signIn, s), 11);
    if (!waitFor([&] { return alone.done(); }, 120000) || alone.errors)
        return (void)std::printf("sign-ins: one sign-in alone failed\n");
    alone.latencies.removeFirst(); // the first also paid for the handshake
    // One check's time while the w workers all check at once (they share the memory's bandwidth).
    std::vector<std::unique_ptr<RawCaller>> together;
    for (int i = 0; i < signInWorkers; ++i)
        together.push_back(std::make_unique<RawCaller>(port, authority, QStringLiteral("127.0.0.1"),
                                                       rawCall(signIn, s), 11));
    waitFor(
        [&] {
            return std::all_of(together.begin(), together.end(), [](auto &c) { return c->done(); });
        },
        120000);
    QList<qint64> side;
    for (auto &c : together) {
        if (!c->latencies.isEmpty())
            c->latencies.removeFirst();
        side += c->latencies;
    }
    const qint64 one = percentile(side, 0.5);

    std::vector<std::unique_ptr<RawCaller>> signing, light;
    for (int i = 0; i < crowd; ++i)
        signing.push_back(std::make_unique<RawCaller>(port, authority, QStringLiteral("127.0.0.1"),
                                                      rawCall(signIn, s), 1 << 30));
    // The crowd's handshakes and first checks under way before the light calls start.
    waitFor([] { return false; }, 1000);
    const QList<QString> lightKinds{QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMALISTESI"),
                                    QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION")};
    for (int i = 0; i < lightCallers; ++i)
        light.push_back(std::make_unique<RawCaller>(port, authority, QStringLiteral("127.0.0.2"),
                                                    rawCall(lightKinds.at(i % 2), s),
                                                    lightCalls + 1, lightPauseMs));
    const bool finished = waitFor(
        [&] { return std::all_of(light.begin(), light.end(), [](auto &c) { return c->done(); }); },
        300000);
    QList<qint64> lightLatencies, signInLatencies;
    int errors = 0;
    for (auto &c : light) {
        if (!c->latencies.isEmpty())
            c->latencies.removeFirst(); // paid for the handshake
        lightLatencies += c->latencies;
        errors += c->errors;
    }
    for (auto &c : signing) {
        c->stop();
        if (!c->latencies.isEmpty())
            c->latencies.removeFirst();
        signInLatencies += c->latencies;
        errors += c->errors;
    }
    const double bound = std::ceil(double(crowd) / signInWorkers) * double(one) / 1000.0 + 100.0;
    std::printf(
        "sign-ins at the real cost: %d cores, %d sign-in workers, one sign-in alone %.1f ms, "
        "with %d at once %.1f ms (t)\n",
        QThread::idealThreadCount(), signInWorkers,
        double(percentile(alone.latencies, 0.5)) / 1000.0, signInWorkers, double(one) / 1000.0);
    std::printf("          light calls beside %d connections signing in: p50 %.1f ms   p99 %.1f ms "
                "(target p99 <= 50 ms)%s\n",
                crowd, double(percentile(lightLatencies, 0.5)) / 1000.0,
                double(percentile(lightLatencies, 0.99)) / 1000.0,
                finished ? "" : ", not all answered in 300 s");
    std::printf("          sign-ins: %lld answered, p50 %.1f ms   p99 %.1f ms (bound ceil(n/w) * t "
                "+ 100 ms = %.1f ms), "
                "errors %d\n",
                static_cast<long long>(signInLatencies.size()),
                double(percentile(signInLatencies, 0.5)) / 1000.0,
                double(percentile(signInLatencies, 0.99)) / 1000.0, bound, errors);
    std::fflush(stdout);
    // The crowd's last sign-ins end before the next phase.
    signing.clear();
    waitFor([] { return false; }, 3000);
}

// Floods from 127.0.0.1 against one call from 127.0.0.2 (see the top of this file). False when
// the service answered no more.
bool floods(quint16 port, const QString &authority, const ServiceSettings &s) {
    struct Flood {
        const char *name;
        int count;
        int kind; // 0 closed before the handshake ends, 1 silent, 2 idle after it, 3 trickling
    };
    for (const Flood &f :
         {Flood{"30 closed before the handshake", 30, 0},
          Flood{"300 closed before the handshake", 300, 0},
          Flood{"500 silent before the handshake", 500, 1},
          Flood{"500 idle after the handshake", 500, 2}, Flood{"500 trickling a body", 500, 3}}) {
        QElapsedTimer clock;
        clock.start();
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int i = 0; i < f.count; ++i) {
            if (f.kind < 2) {
                auto socket = std::make_unique<QTcpSocket>();
                socket->connectToHost(QStringLiteral("127.0.0.1"), port);
                sockets.push_back(std::move(socket));
                continue;
            }
            auto socket = std::make_unique<QSslSocket>();
            socket->setPeerVerifyMode(QSslSocket::VerifyNone);
            QSslSocket *raw = socket.get();
            if (f.kind == 3)
                QObject::connect(raw, &QSslSocket::encrypted, raw, [raw] {
                    raw->write("POST /v1/cagri HTTP/1.1\r\nContent-Type: application/json\r\n"
                               "Content-Length: 100\r\n\r\n{\"sqlProc\"");
                });
            socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
            sockets.push_back(std::move(socket));
        }
        waitFor(
            [&] {
                for (auto &socket : sockets) {
                    const auto state = socket->state();
                    auto *ssl = qobject_cast<QSslSocket *>(socket.get());
                    if (state == QAbstractSocket::ConnectingState ||
                        (ssl && state == QAbstractSocket::ConnectedState && !ssl->isEncrypted()))
                        return false;
                }
                return true;
            },
            30000);
        if (f.kind == 0)
            for (auto &socket : sockets)
                socket->abort();
        const qint64 floodMs = clock.elapsed();
        clock.restart();
        RawCaller call(port, authority, QStringLiteral("127.0.0.2"),
                       rawCall(QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION"), s), 1);
        const bool answered = waitFor([&] { return call.done(); }, 30000) && !call.errors;
        std::printf("flood %-34s (opened in %5lld ms): a call from 127.0.0.2 %s", f.name,
                    static_cast<long long>(floodMs), answered ? "answered in" : "NOT answered");
        if (answered)
            std::printf(" %.1f ms\n", double(call.latencies.value(0)) / 1000.0);
        else
            std::printf(" within %lld ms\n", static_cast<long long>(clock.elapsed()));
        std::fflush(stdout);
        sockets.clear();
        if (!answered)
            return false;
        waitFor([] { return false; }, 500);
    }
    return true;
}
} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && args.at(1) == clientOption)
        return client();
    const int installationCount = args.size() > 1 ? args.at(1).toInt() : 50;
    const int groups = args.size() > 2 ? args.at(2).toInt() : 2000;
    const int rounds = args.size() > 3 ? args.at(3).toInt() : 3;
    const int workers = args.size() > 4 ? args.at(4).toInt() : QThread::idealThreadCount();
    const QUrl server(args.size() > 5 ? args.at(5) : QString(), QUrl::StrictMode);
    if (installationCount < 1 || installationCount > 26 * 36 || groups < 1 || rounds < 1 ||
        workers < 1 || args.size() > 6 ||
        (args.size() > 5 &&
         (server.scheme() != QLatin1String("postgresql") || server.host().isEmpty() ||
          server.path().size() < 2 || !server.password().isEmpty())))
        fail(QStringLiteral("kullanım: bench_servis [kurulum] [grup] [tur] [iş parçacığı] "
                            "[postgresql://kullanıcı@sunucu:port/veritabanı]"));

    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    PasswordProtector::setKeyFolder(d + QStringLiteral("anahtar"));
    InstallationSettings::setFilePath(d + QStringLiteral("Ayarlar.INI"));
    QString central = d + QStringLiteral("AKTARIM.db");
    QString pgDatabase;
    if (!server.isEmpty()) {
        pgDatabase = QStringLiteral("bench_servis_%1").arg(QCoreApplication::applicationPid());
        onServer(server, QStringLiteral("CREATE DATABASE %1").arg(pgDatabase));
        QUrl url = server;
        url.setPath(QLatin1Char('/') + pgDatabase);
        central = url.toString();
    }
    QList<ServiceSettings> installations;
    try {
        if (!pgDatabase.isEmpty())
            CentralAdmin::createDatabase(central);
        CentralAdmin::seedDemo(central, QStringLiteral("00"), operatorPassword,
                               PasswordCost::minimum());
        CentralAdmin admin(central);
        // The operator of the sign-in phase, at the program's real cost.
        OperatorInfo heavy;
        heavy.adi = QStringLiteral("Yoğun");
        heavy.soyadi = QStringLiteral("Giriş");
        heavy.girisAdi = QStringLiteral("yogun");
        admin.addOperator(heavy, operatorPassword, PasswordCost::interactive());
        for (int i = 0; i < installationCount; ++i) {
            const QString code = QString(QChar(u'A' + i / 36)) +
                                 QString(QChar(i % 36 < 10 ? u'0' + i % 36 : u'A' + (i % 36 - 10)));
            installations.append(admin.addInstallation(code));
        }
        CentralDatabase db(central);
        db.open();
        CentralDatabase::Transaction transaction(db);
        CentralCatalogue::replace(db, CentralAdmin::demoFirmId, catalogue(groups),
                                  QStringLiteral("bench"));
        transaction.commit();
    } catch (const AppError &e) {
        fail(e.message());
    }

    QFile ext(d + QStringLiteral("ext.cnf"));
    if (!ext.open(QIODevice::WriteOnly))
        fail(QStringLiteral("ext.cnf"));
    ext.write("subjectAltName=IP:127.0.0.1\n");
    ext.close();
    if (!openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "ca.key", "-out",
                  d + "ca.crt", "-days", "1", "-subj", "/CN=Bench CA"}) ||
        !openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "s.key", "-out",
                  d + "s.csr", "-subj", "/CN=127.0.0.1"}) ||
        !openssl({"x509", "-req", "-in", d + "s.csr", "-CA", d + "ca.crt", "-CAkey", d + "ca.key",
                  "-CAcreateserial", "-out", d + "s.crt", "-days", "1", "-extfile", d + "ext.cnf"}))
        fail(QStringLiteral("openssl ile sertifika yapılamadı"));
    QFile ini(d + QStringLiteral("servis.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        fail(QStringLiteral("servis.ini"));
    // The service's default number of sign-in workers: the cores less one, at least 1, at most 4.
    const int signInWorkers = std::clamp(QThread::idealThreadCount() - 1, 1, 4);
    ini.write(QStringLiteral("[Servis]\nPort=0\nSertifika=%1s.crt\nAnahtar=%1s.key\n"
                             "MerkezVeritabani=%2\nIsParcacigi=%3\nHataSiniri=1000\n"
                             "GirisIsParcacigi=%4\n")
                  .arg(d, central)
                  .arg(workers)
                  .arg(signInWorkers)
                  .toUtf8());
    ini.close();

    QProcess service;
    service.setProgram(qEnvironmentVariableIsSet("AKTARIM_SERVIS")
                           ? qEnvironmentVariable("AKTARIM_SERVIS")
                           : QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/../aktarim-servis"));
    service.setArguments({QStringLiteral("--ayarlar"), d + QStringLiteral("servis.ini")});
    service.setStandardErrorFile(d + QStringLiteral("servis.log"));
    service.start();
    quint16 port = 0;
    for (int i = 0; i < 300 && !port; ++i) {
        QThread::msleep(100);
        QFile log(d + QStringLiteral("servis.log"));
        if (log.open(QIODevice::ReadOnly)) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("Dinleniyor: https://\\S+:(\\d+) "))
                    .match(QString::fromUtf8(log.readAll()));
            if (m.hasMatch())
                port = quint16(m.captured(1).toUInt());
        }
    }
    if (!port)
        fail(QStringLiteral("aktarim-servis başlamadı"));

    const QList<Kind> kinds{
        {"giriş",
         QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIGIRISI 'demo','%1'").arg(operatorPassword)},
        {"firmalar", QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMALISTESI")},
        {"katalog", QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 0,%1")
                        .arg(CentralAdmin::demoFirmId)}};
    std::printf("%d installations, %d groups (catalogue reply %.1f MB), %d rounds, %d service "
                "worker threads, %d cores, central database %s\n",
                installationCount, groups,
                double(EmbeddedProcedureService(central)
                           .ExecProc(kinds.at(2).call, installations.at(0).ahKodu,
                                     installations.at(0).userNameEnc,
                                     installations.at(0).passwordEnc, QString())
                           .size()) /
                    1e6,
                rounds, workers, QThread::idealThreadCount(),
                pgDatabase.isEmpty() ? "SQLite"
                                     : qPrintable(QStringLiteral("PostgreSQL %1:%2/%3")
                                                      .arg(server.host())
                                                      .arg(server.port(5432))
                                                      .arg(pgDatabase)));
    std::printf("each installation a client process of its own, all started together after one "
                "uncounted sign-in each (process start-up, first connection and handshake left "
                "out)\n");
    std::fflush(stdout);

    QJsonObject network;
    network.insert(QLatin1String("yol"), QStringLiteral("servis"));
    network.insert(QLatin1String("adres"), QStringLiteral("https://127.0.0.1:%1").arg(port));
    network.insert(QLatin1String("yetkili"), d + QStringLiteral("ca.crt"));
    const Figures remote = run(installations, kinds, rounds, network, port);
    print("servis", kinds, remote);
    std::fflush(stdout);
    QJsonObject embedded;
    embedded.insert(QLatin1String("yol"), QStringLiteral("gomulu"));
    embedded.insert(QLatin1String("merkez"), central);
    const Figures local = run(installations, kinds, rounds, embedded, 0);
    print("gömülü", kinds, local);

    rusage self{};
    rusage clients{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &clients);
    std::printf("peak memory: bench %.1f MB, largest client %.1f MB, service %.1f MB\n",
                double(self.ru_maxrss) / 1024.0, double(clients.ru_maxrss) / 1024.0,
                peakMegabytes(service.processId()));
    std::fflush(stdout);

    signInsAgainstLightCalls(
        port, d + QStringLiteral("ca.crt"), installations.at(0),
        QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIGIRISI 'yogun','%1'").arg(operatorPassword),
        signInWorkers);
    if (!floods(port, d + QStringLiteral("ca.crt"), installations.at(0))) {
        std::printf("the service answers no more: the remaining floods left out\n");
        service.kill();
        service.waitForFinished(10000);
        return 1;
    }

    service.terminate();
    if (!service.waitForFinished(60000) || service.exitStatus() != QProcess::NormalExit ||
        service.exitCode() != 0) {
        QFile log(d + QStringLiteral("servis.log"));
        log.open(QIODevice::ReadOnly);
        fail(QStringLiteral("aktarim-servis SIGTERM ile temiz durmadı (%1, çıkış kodu %2):\n%3")
                 .arg(service.state() == QProcess::NotRunning ? QStringLiteral("durdu")
                                                              : QStringLiteral("çalışıyor"))
                 .arg(service.exitCode())
                 .arg(QString::fromUtf8(log.readAll().right(2000))));
    }
    if (!pgDatabase.isEmpty())
        onServer(server, QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(pgDatabase));
    return remote.errors || local.errors ? 1 : 0;
}
