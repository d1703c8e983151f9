// The network procedure service under a team's load against the embedded service: each of N
// installations (default 50) on a thread of its own signs its operator in, loads the firm list and
// loads a catalogue of G groups (default 2,000, long source queries as a real catalogue has them),
// R rounds (default 3). The service is the real aktarim-servis process on the loopback address
// over a central SQLite file, with a certificate made by the openssl command. Prints, for both
// roads, calls per second, the median and 99th percentile latency of each kind of call, and the
// errors. Operators are hashed at the lowest Argon2id cost, so the sign-in measures the road, not
// the hash. Usage: bench_servis [installations] [groups] [rounds] [worker threads]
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
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>

namespace {
const QString operatorPassword = QStringLiteral("bench-şifre");

[[noreturn]] void fail(const QString &message) {
    std::fprintf(stderr, "bench_servis: %s\n", qPrintable(message));
    std::exit(1);
}

bool openssl(const QStringList &arguments) {
    QProcess p;
    p.start(QStringLiteral("openssl"), arguments);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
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

struct Figures {
    QList<QList<qint64>> latencies; // per kind, microseconds
    int errors = 0;
    QString firstError;
    qint64 elapsedMs = 0;
};

qint64 percentile(QList<qint64> values, double p) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(p * values.size())));
}

Figures run(const QList<ServiceSettings> &installations, const QList<Kind> &kinds, int rounds,
            const std::function<std::unique_ptr<ProcedureService>()> &make) {
    Figures f;
    f.latencies.resize(kinds.size());
    QMutex mutex;
    QElapsedTimer total;
    total.start();
    std::vector<std::thread> threads;
    for (const ServiceSettings &s : installations) {
        threads.emplace_back([&, s] {
            QList<QList<qint64>> mine(kinds.size());
            int errors = 0;
            QString firstError;
            for (int r = 0; r < rounds; ++r) {
                for (qsizetype k = 0; k < kinds.size(); ++k) {
                    QElapsedTimer t;
                    t.start();
                    try {
                        const QByteArray reply = make()->ExecProc(
                            kinds.at(k).call, s.ahKodu, s.userNameEnc, s.passwordEnc, QString());
                        if (!reply.startsWith("{\"SonucKodu\":1,\"Detay\":[{"))
                            throw AppError(QStringLiteral("boş yanıt: %1")
                                               .arg(QString::fromUtf8(reply.left(80))));
                    } catch (const AppError &e) {
                        if (errors++ == 0)
                            firstError = e.message();
                        continue;
                    }
                    mine[k].append(t.nsecsElapsed() / 1000);
                }
            }
            const QMutexLocker lock(&mutex);
            for (qsizetype k = 0; k < kinds.size(); ++k)
                f.latencies[k] += mine.at(k);
            if (errors && f.firstError.isEmpty())
                f.firstError = firstError;
            f.errors += errors;
        });
    }
    for (std::thread &t : threads)
        t.join();
    f.elapsedMs = total.elapsed();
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
}
} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int installationCount = args.size() > 1 ? args.at(1).toInt() : 50;
    const int groups = args.size() > 2 ? args.at(2).toInt() : 2000;
    const int rounds = args.size() > 3 ? args.at(3).toInt() : 3;
    const int workers = args.size() > 4 ? args.at(4).toInt() : QThread::idealThreadCount();
    if (installationCount < 1 || installationCount > 26 * 36 || groups < 1 || rounds < 1 ||
        workers < 1)
        fail(QStringLiteral("kullanım: bench_servis [kurulum] [grup] [tur] [iş parçacığı]"));

    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    PasswordProtector::setKeyFolder(d + QStringLiteral("anahtar"));
    InstallationSettings::setFilePath(d + QStringLiteral("Ayarlar.INI"));
    const QString central = d + QStringLiteral("AKTARIM.db");
    QList<ServiceSettings> installations;
    try {
        CentralAdmin::seedDemo(central, QStringLiteral("00"), operatorPassword,
                               PasswordCost::minimum());
        CentralAdmin admin(central);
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
    ini.write(QStringLiteral("[Servis]\nPort=0\nSertifika=%1s.crt\nAnahtar=%1s.key\n"
                             "MerkezVeritabani=%2\nIsParcacigi=%3\nHataSiniri=1000\n")
                  .arg(d, central)
                  .arg(workers)
                  .toUtf8());
    ini.close();

    QProcess service;
    service.setProgram(QCoreApplication::applicationDirPath() +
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
                "worker threads, %d cores\n",
                installationCount, groups,
                double(EmbeddedProcedureService(central)
                           .ExecProc(kinds.at(2).call, installations.at(0).ahKodu,
                                     installations.at(0).userNameEnc,
                                     installations.at(0).passwordEnc, QString())
                           .size()) /
                    1e6,
                rounds, workers, QThread::idealThreadCount());

    ServiceSettings network;
    network.address = QStringLiteral("https://127.0.0.1:%1").arg(port);
    network.certificateAuthority = d + QStringLiteral("ca.crt");
    const Figures remote = run(installations, kinds, rounds,
                               [&] { return std::make_unique<NetworkProcedureService>(network); });
    print("servis", kinds, remote);
    const Figures local = run(installations, kinds, rounds,
                              [&] { return std::make_unique<EmbeddedProcedureService>(central); });
    print("gömülü", kinds, local);

    service.terminate();
    if (!service.waitForFinished(60000) || service.exitCode() != 0)
        fail(QStringLiteral("aktarim-servis SIGTERM ile temiz durmadı"));
    return remote.errors || local.errors ? 1 : 0;
}
