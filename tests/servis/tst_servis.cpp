// The network procedure service end to end: a real aktarim-servis process on the loopback address
// over a central database file, called through NetworkProcedureService as the program calls it.
#include "AppError.h"
#include "CalisanServis.h"
#include "CentralFixture.h"
#include "EmbeddedProcedureService.h"
#include "InstallationSettings.h"
#include "KomutCalistir.h"
#include "NetworkProcedureService.h"
#include "PasswordProtector.h"
#include "PgTestServer.h"
#include "ProcedureService.h"
#include "TJsonParsing.h"
#include "TestDirs.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslConfiguration>
#include <QtConcurrent>
#include <QtTest>
#include <csignal>
#include <memory>
#include <optional>

namespace {
const QString aysePassword = QStringLiteral("Gizli'Şifre 1");
const QString demoPassword = QStringLiteral("demo-şifre");

QString literal(const QString &text) {
    QString doubled = text;
    return QLatin1Char('\'') + doubled.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

QString signIn(const QString &name, const QString &password) {
    return QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIGIRISI ") + literal(name) +
           QLatin1Char(',') + literal(password);
}

// What a call gives: the reply, or the message of the error it raised.
struct Outcome {
    QByteArray reply;
    std::optional<QString> error;
};

Outcome callWith(ProcedureService &service, const QString &text, const ServiceSettings &s) {
    try {
        return {service.ExecProc(text, s.ahKodu, s.userNameEnc, s.passwordEnc, QString()), {}};
    } catch (const AppError &e) {
        return {{}, e.message()};
    }
}

// A central database with the standard operators, the demo (its operator, firms and the demo
// firm's catalogue) and a running service over it.
struct Setup {
    explicit Setup(const Sertifikalar &certificates, const QMap<QString, QString> &settings = {}) {
        central.addOperators();
        CentralAdmin::seedDemo(central.databasePath(), QStringLiteral("01"), demoPassword,
                               PasswordCost::minimum(),
                               TestDirs::sourceDir() + QStringLiteral("/demo/katalog/sqlite"));
        installation = InstallationSettings::readService();
        service = std::make_unique<CalisanServis>(certificates, central.databasePath(), settings);
        network = installation;
        network.address = service->adres();
        network.certificateAuthority = certificates.yetkili();
    }

    Outcome embedded(const QString &text, std::optional<ServiceSettings> s = {}) {
        EmbeddedProcedureService e(central.databasePath());
        return callWith(e, text, s.value_or(installation));
    }
    Outcome remote(const QString &text, std::optional<ServiceSettings> s = {}) {
        NetworkProcedureService n(network);
        return callWith(n, text, s.value_or(installation));
    }

    CentralFixture central;
    ServiceSettings installation;
    ServiceSettings network;
    std::unique_ptr<CalisanServis> service;
};

// GET of the health check: the status and the body.
QPair<int, QByteArray> health(const QString &address, const QString &authority) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(address + QLatin1String(NetworkProcedureService::HealthPath)));
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(authority);
    request.setSslConfiguration(ssl);
    QNetworkReply *reply = manager.get(request);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(30000);
    const QPair<int, QByteArray> result{
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    delete reply;
    return result;
}

// aktarim-yonet run as a process with `input` on its standard input; its home and configuration
// (where its protection key lives) in `home`.
using Run = KomutSonucu;
Run yonet(const QString &home, const QStringList &arguments, const QByteArray &input = {}) {
    return komutCalistir(QStringLiteral(AKTARIM_YONET_PATH), home, arguments, input);
}

#ifdef Q_OS_LINUX
// Whether the kernel holds an established connection to `port` (the service may be stopped).
bool connectionEstablished(quint16 port) {
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString portHex = QStringLiteral(":%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 3 && fields.at(1).endsWith(portHex.toLatin1()) &&
                fields.at(3) == "01")
                return true;
        }
    }
    return false;
}
#endif
} // namespace

class TestServis : public QObject {
    Q_OBJECT
    std::unique_ptr<Sertifikalar> m_certificates;

private slots:
    void initTestCase() {
        m_certificates = std::make_unique<Sertifikalar>();
        QVERIFY2(m_certificates->hazir(), "openssl ile test sertifikaları yapılamadı");
    }

    void repliesAreTheEmbeddedOnes_data() {
        QTest::addColumn<QString>("call");
        QTest::newRow("sign-in") << signIn(QStringLiteral("ayse"), aysePassword);
        QTest::newRow("demo sign-in") << signIn(QStringLiteral("demo"), demoPassword);
        QTest::newRow("wrong password: no row") << signIn(QStringLiteral("ayse"), "x");
        QTest::newRow("version") << "EXEC AKTARIM.dbo.sp_VERSION";
        QTest::newRow("firm list") << "EXEC AKTARIM.dbo.sp_FIRMALISTESI";
        QTest::newRow("catalogue") << "EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 0,1";
        QTest::newRow("completion statements") << "EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL 1,0,2";
        QTest::newRow("users") << "EXEC AKTARIM.dbo.sp_KULLANICILISTESIGETIR";
        QTest::newRow("Turkish letters and quotes in a write")
            << "EXEC AKTARIM.dbo.sp_HEKIMSIL '12345678901','Ç''ş\"ğ\\ü'";
    }
    void repliesAreTheEmbeddedOnes() {
        QFETCH(QString, call);
        Setup s(*m_certificates);
        const Outcome remote = s.remote(call);
        QVERIFY2(!remote.error, qPrintable(remote.error.value_or(QString())));
        const Outcome embedded = s.embedded(call);
        QVERIFY2(!embedded.error, qPrintable(embedded.error.value_or(QString())));
        QCOMPARE(remote.reply, embedded.reply);
        QVERIFY(!CentralFixture::rows(remote.reply).isEmpty() || call.contains("'x'") ||
                call.contains("HEKIMSIL"));
        QVERIFY(s.service->gunluk(QStringLiteral(" 200 ")).contains(QStringLiteral(" 200 ")));
    }

    // The program's own road: the settings file names the service, and the gateway goes there.
    void settingsChooseTheNetworkService() {
        Setup s(*m_certificates);
        ServiceSettings written = s.installation;
        written.address = s.service->adres(QStringLiteral("localhost"));
        written.certificateAuthority = m_certificates->yetkili();
        written.connectTimeoutSeconds = 7;
        InstallationSettings::writeService(written);
        const ServiceSettings read = InstallationSettings::readService();
        QCOMPARE(read.address, written.address);
        QCOMPARE(read.certificateAuthority, written.certificateAuthority);
        QCOMPARE(read.connectTimeoutSeconds, 7);
        QVERIFY(dynamic_cast<NetworkProcedureService *>(createProcedureService().get()));
        // The central database named in the file is not used: the service answers from its own.
        written.centralDatabase = s.central.path(QStringLiteral("yok.db"));
        InstallationSettings::writeService(written);
        const QByteArray reply =
            TJsonParsing::ApiBaglantisiKur(QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMALISTESI"));
        QCOMPARE(reply, s.embedded(QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMALISTESI")).reply);
        // Without an address the embedded service comes back.
        written.address.clear();
        written.certificateAuthority.clear();
        written.centralDatabase = s.central.databasePath();
        InstallationSettings::writeService(written);
        QVERIFY(InstallationSettings::readService().address.isEmpty());
        QVERIFY(dynamic_cast<EmbeddedProcedureService *>(createProcedureService().get()));
    }

    void installationRefusedWithOneMessage_data() {
        QTest::addColumn<QString>("ahKodu");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong code") << "02"
                                    << ""
                                    << "";
        QTest::newRow("wrong user") << ""
                                    << "AAAAAAAAAAAAAAAAAAAAAAAA"
                                    << "";
        QTest::newRow("wrong password") << ""
                                        << ""
                                        << "x";
        QTest::newRow("all empty") << "<empty>"
                                   << "<empty>"
                                   << "<empty>";
    }
    void installationRefusedWithOneMessage() {
        QFETCH(QString, ahKodu);
        QFETCH(QString, user);
        QFETCH(QString, password);
        Setup s(*m_certificates);
        ServiceSettings wrong = s.installation;
        const auto pick = [](const QString &given, const QString &right) {
            return given == QLatin1String("<empty>") ? QString() : given.isEmpty() ? right : given;
        };
        wrong.ahKodu = pick(ahKodu, wrong.ahKodu);
        wrong.userNameEnc = pick(user, wrong.userNameEnc);
        wrong.passwordEnc = pick(password, wrong.passwordEnc);
        const QByteArray before = s.central.databaseBytes();
        const QString call = signIn(QStringLiteral("ayse"), aysePassword);
        const Outcome remote = s.remote(call, wrong);
        const Outcome embedded = s.embedded(call, wrong);
        QVERIFY(remote.error && embedded.error);
        QCOMPARE(*remote.error, *embedded.error);
        QVERIFY(!remote.error->contains(s.installation.passwordEnc));
        QVERIFY(s.service->gunluk(QStringLiteral(" 401 ")).contains(QStringLiteral(" 401 ")));
        QCOMPARE(s.central.databaseBytes(), before);
    }

    void untrustedCertificateRefused_data() {
        QTest::addColumn<QString>("authority");
        QTest::newRow("no authority file") << "";
        QTest::newRow("another authority") << "other";
    }
    void untrustedCertificateRefused() {
        QFETCH(QString, authority);
        Setup s(*m_certificates);
        s.network.certificateAuthority =
            authority.isEmpty() ? QString() : m_certificates->baskaYetkili();
        const Outcome remote = s.remote(QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION"));
        QVERIFY(remote.error);
        QVERIFY2(remote.error->contains(QStringLiteral("sertifikasına güvenilmiyor")),
                 qPrintable(*remote.error));
        QVERIFY(remote.error->contains(s.service->adres()));
        QVERIFY(!remote.error->contains(s.installation.userNameEnc));
        QVERIFY(!remote.error->contains(s.installation.passwordEnc));
        QVERIFY(!s.service->gunluk().contains(QStringLiteral("sp_VERSION")));
    }

    void unreadableAuthorityFileNamed() {
        Setup s(*m_certificates);
        s.network.certificateAuthority = s.central.path(QStringLiteral("yok.crt"));
        const Outcome remote = s.remote(QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION"));
        QVERIFY(remote.error);
        QVERIFY2(remote.error->contains(QStringLiteral("yok.crt")), qPrintable(*remote.error));
    }

    void oversizedRequestRefused_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("just over the cap") << 4200;
        QTest::newRow("ten megabytes") << 10 * 1024 * 1024;
    }
    void oversizedRequestRefused() {
        QFETCH(int, size);
        Setup s(*m_certificates, {{"EnBuyukIstek", "4096"}});
        const QString call =
            QStringLiteral("EXEC AKTARIM.dbo.sp_HEKIMSIL '%1','x'").arg(QString(size, 'a'));
        const QByteArray before = s.central.databaseBytes();
        const Outcome remote = s.remote(call);
        QVERIFY(remote.error);
        QVERIFY2(remote.error->contains(QStringLiteral("İstek çok büyük: en çok 4096 bayt")),
                 qPrintable(*remote.error));
        QVERIFY(s.service->gunluk(QStringLiteral(" 413 ")).contains(QStringLiteral(" 413 ")));
        QCOMPARE(s.central.databaseBytes(), before);
        // The service goes on answering.
        const Outcome next = s.remote(QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION"));
        QVERIFY2(!next.error, qPrintable(next.error.value_or(QString())));
    }

    void repeatedFailuresWait_data() {
        QTest::addColumn<bool>("installation");
        QTest::newRow("operator password") << false;
        QTest::newRow("installation credentials") << true;
    }
    void repeatedFailuresWait() {
        QFETCH(bool, installation);
        Setup s(*m_certificates, {{"HataSiniri", "3"}, {"BeklemeSuresi", "1"}});
        ServiceSettings wrong = s.installation;
        wrong.passwordEnc = QStringLiteral("yanlis");
        const QString right = signIn(QStringLiteral("ayse"), aysePassword);
        const auto fail = [&] {
            if (installation) {
                const Outcome o = s.remote(right, wrong);
                QVERIFY(o.error && !o.error->contains(QStringLiteral("saniye sonra")));
            } else {
                const Outcome o = s.remote(signIn(QStringLiteral("ayse"), "yanlış"));
                QVERIFY(!o.error);
                QVERIFY(CentralFixture::rows(o.reply).isEmpty());
            }
        };
        for (int i = 0; i < 3; ++i)
            fail();
        // Now even the right call waits, with the time to wait in the message.
        const Outcome refused = s.remote(right);
        QVERIFY(refused.error);
        QVERIFY2(refused.error->contains(installation ? QStringLiteral("Bu adresten")
                                                      : QStringLiteral("Bu giriş adıyla")),
                 qPrintable(*refused.error));
        QVERIFY(refused.error->contains(QStringLiteral("saniye sonra yeniden deneyin")));
        QVERIFY(s.service->gunluk(QStringLiteral(" 429 ")).contains(QStringLiteral(" 429 ")));
        if (installation) {
            // Another address of the same installation goes on.
            NetworkProcedureService other([&] {
                ServiceSettings n = s.network;
                n.address = s.service->adres(QStringLiteral("[::1]"));
                return n;
            }());
            const Outcome o = callWith(other, right, s.installation);
            if (o.error && o.error->contains(QStringLiteral("ulaşılamadı")))
                QSKIP("IPv6 loopback not available");
            QVERIFY2(!o.error, qPrintable(o.error.value_or(QString())));
            QCOMPARE(CentralFixture::rows(o.reply).size(), 1);
        } else {
            // Other sign-in names go on.
            const Outcome o = s.remote(signIn(QStringLiteral("demo"), demoPassword));
            QVERIFY2(!o.error, qPrintable(o.error.value_or(QString())));
            QCOMPARE(CentralFixture::rows(o.reply).size(), 1);
        }
        // Once the wait is over, a success forgets the failures: one more failure does not wait.
        Outcome after;
        for (int attempt = 0; attempt < 100; ++attempt) {
            after = s.remote(right);
            if (!after.error || !after.error->contains(QStringLiteral("saniye sonra")))
                break;
            QTest::qWait(200);
        }
        QVERIFY2(!after.error, qPrintable(after.error.value_or(QString())));
        QCOMPARE(CentralFixture::rows(after.reply).size(), 1);
        fail();
        const Outcome again = s.remote(right);
        QVERIFY2(!again.error, qPrintable(again.error.value_or(QString())));
    }

    void refusedCallChangesNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        QTest::newRow("second statement") << "EXEC AKTARIM.dbo.sp_VERSION; DROP TABLE KULLANICILAR"
                                          << "400";
        QTest::newRow("second statement after arguments")
            << "EXEC AKTARIM.dbo.sp_Login_Kaydet '1','pc'; DELETE FROM GIRIS_KAYITLARI"
            << "400";
        QTest::newRow("comment") << "EXEC AKTARIM.dbo.sp_KULLANICIGIRISI 'ayse' --"
                                 << "400";
        QTest::newRow("block comment") << "EXEC AKTARIM.dbo.sp_KULLANICIGIRISI 'ayse',/* */'x'"
                                       << "400";
        QTest::newRow("unterminated literal") << "EXEC AKTARIM.dbo.sp_KULLANICIGIRISI 'ayse','x"
                                              << "400";
        QTest::newRow("identifier argument") << "EXEC AKTARIM.dbo.sp_KULLANICIYETKI ID"
                                             << "400";
        QTest::newRow("expression argument") << "EXEC AKTARIM.dbo.sp_KULLANICIYETKI 1 OR 1=1"
                                             << "400";
        QTest::newRow("literal closing early")
            << "EXEC AKTARIM.dbo.sp_HEKIMSIL 'x'' OR ''1''=''1','y'); DROP TABLE KURULUMLAR --"
            << "400";
        QTest::newRow("national literal") << "EXEC AKTARIM.dbo.sp_HEKIMSIL N'x','y'"
                                          << "400";
        QTest::newRow("subquery") << "EXEC AKTARIM.dbo.sp_KULLANICIYETKI (SELECT 1)"
                                  << "400";
        QTest::newRow("other database") << "EXEC MASTER.dbo.sp_VERSION"
                                        << "400";
        QTest::newRow("not a call") << "DELETE FROM KULLANICILAR"
                                    << "400";
        QTest::newRow("unknown procedure") << "EXEC AKTARIM.dbo.sp_YOK"
                                           << "400";
        QTest::newRow("too many arguments") << "EXEC AKTARIM.dbo.sp_VERSION 1"
                                            << "400";
        QTest::newRow("text for a number")
            << "EXEC AKTARIM.dbo.sp_KULLANICIYETKILERINIGETIR '1 OR 1=1'"
            << "400";
        QTest::newRow("failing write") << "EXEC AKTARIM.dbo.sp_Login_Kaydet '999','pc'"
                                       << "500";
    }
    void refusedCallChangesNothing() {
        QFETCH(QString, text);
        QFETCH(QString, status);
        Setup s(*m_certificates);
        const QByteArray before = s.central.databaseBytes();
        const Outcome remote = s.remote(text);
        QVERIFY(remote.error);
        QCOMPARE(s.central.databaseBytes(), before);
        const Outcome embedded = s.embedded(text);
        QVERIFY(embedded.error);
        QCOMPARE(*remote.error, *embedded.error);
        const QString log = s.service->gunluk(QStringLiteral(" %1 ").arg(status));
        QVERIFY2(log.contains(QStringLiteral(" %1 ").arg(status)), qPrintable(log));
        // The log never holds a call's arguments.
        QVERIFY(!log.contains(QStringLiteral("DROP")));
        QVERIFY(!log.contains(QStringLiteral("ayse")));
    }

    void logHoldsNoArgument() {
        Setup s(*m_certificates);
        QVERIFY(!s.remote(signIn(QStringLiteral("ayse"), aysePassword)).error);
        QVERIFY(!s.remote(signIn(QStringLiteral("ayse"), QStringLiteral("yanlış-şifre"))).error);
        const QString log = s.service->gunluk(QStringLiteral("sp_KULLANICIGIRISI 200"));
        QVERIFY2(log.contains(QStringLiteral(" 01 sp_KULLANICIGIRISI 200 ")), qPrintable(log));
        for (const QString &secret :
             {QStringLiteral("ayse"), aysePassword, QStringLiteral("yanlış-şifre"),
              s.installation.userNameEnc, s.installation.passwordEnc})
            QVERIFY2(!log.contains(secret), qPrintable(secret));
        // A code sent before any check cannot write a line of its own into the log.
        ServiceSettings forged = s.installation;
        forged.ahKodu = QStringLiteral("01\n2026 sahte satır");
        QVERIFY(s.remote(QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION"), forged).error);
        const QString after = s.service->gunluk(QStringLiteral(" 401 "));
        QVERIFY2(after.contains(QStringLiteral(" 01?2026? sp_VERSION 401 ")), qPrintable(after));
        QVERIFY(!after.contains(QStringLiteral("\n2026 sahte")));
    }

    void unreachableService_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing listens") << "stopped"
                                         << "Aktarım servisine ulaşılamadı";
        QTest::newRow("no answer to the connection") << "frozen"
                                                     << "1 saniyede bağlanılamadı";
        QTest::newRow("stopped mid-call") << "killed"
                                          << "Aktarım servis";
    }
    void unreachableService() {
        QFETCH(QString, how);
        QFETCH(QString, message);
#ifndef Q_OS_LINUX
        if (how != QLatin1String("stopped"))
            QSKIP("stops the service's process with POSIX signals");
#endif
        Setup s(*m_certificates);
        s.network.connectTimeoutSeconds = how == QLatin1String("frozen") ? 1 : 60;
        const QString call = QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 0,1");
        Outcome remote;
        if (how == QLatin1String("stopped")) {
            QCOMPARE(s.service->durdur(), 0);
            remote = s.remote(call);
        } else {
#ifdef Q_OS_LINUX
            ::kill(pid_t(s.service->pid()), SIGSTOP);
            QFuture<Outcome> running = QtConcurrent::run([&] { return s.remote(call); });
            if (how == QLatin1String("killed")) {
                // Once the call's connection stands, the process is killed under it.
                QTRY_VERIFY_WITH_TIMEOUT(connectionEstablished(s.service->port()), 30000);
                s.service->oldur();
            }
            remote = running.result();
            s.service->oldur();
#endif
        }
        QVERIFY(remote.error);
        QVERIFY2(remote.error->contains(message), qPrintable(*remote.error));
        QVERIFY2(remote.error->contains(s.service->adres()), qPrintable(*remote.error));
        QVERIFY(!remote.error->contains(s.installation.passwordEnc));
    }

    void stopsCleanlyOnSigterm() {
        Setup s(*m_certificates);
        // A large reply that the service has made but perhaps not yet sent when the request to
        // stop comes (the log line is written just before the reply goes out) is sent in full.
        const QString call = QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 0,1");
        QFuture<Outcome> running = QtConcurrent::run([&] { return s.remote(call); });
        s.service->gunluk(QStringLiteral("sp_FIRMAGRUPLARISQL"));
        QCOMPARE(s.service->durdur(), 0);
        const Outcome answered = running.result();
        QVERIFY2(!answered.error, qPrintable(answered.error.value_or(QString())));
        QCOMPARE(answered.reply, s.embedded(call).reply);
        QVERIFY(s.service->gunluk().contains(QStringLiteral("Durdu.")));
        // Nothing listens any more.
        const Outcome after = s.remote(QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION"));
        QVERIFY(after.error && after.error->contains(QStringLiteral("ulaşılamadı")));
    }

    // A team's road: the central computer issues a workstation's installation, the workstation
    // writes it with the service's address, and its calls go through the service.
    void workstationJoinsThroughTheService() {
        Setup s(*m_certificates);
        QTemporaryDir home;
        const QString central = home.filePath(QStringLiteral("merkez.INI"));
        QFile file(central);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(("[Servis]\nMerkezVeritabani=" + s.central.databasePath() + "\n").toUtf8());
        file.close();
        const Run issued =
            yonet(home.path(), {"--ayarlar", central, "kurulum-ekle", "--ahkodu", "02"});
        QVERIFY2(issued.exitCode == 0, qPrintable(issued.err));
        const QStringList lines = issued.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(issued.err.contains(QStringLiteral("\"02\"")));
        QVERIFY(!issued.err.contains(lines.at(0)) && !issued.err.contains(lines.at(1)));

        const QString workstation = home.filePath(QStringLiteral("istasyon.INI"));
        const Run joined =
            yonet(home.path(),
                  {"--ayarlar", workstation, "servis-ayarla", "--adres", s.service->adres(),
                   "--sertifika-yetkilisi", m_certificates->yetkili(), "--ahkodu", "02"},
                  issued.out.toUtf8());
        QVERIFY2(joined.exitCode == 0, qPrintable(joined.out + joined.err));
        QVERIFY(joined.out.contains(QStringLiteral("Servis yanıt verdi")));
        QFile written(workstation);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        QVERIFY(text.contains(QStringLiteral("Adres=") + s.service->adres()));
        QVERIFY(!text.contains(lines.at(0)) && !text.contains(lines.at(1)));

        const QString call = QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMALISTESI");
        const Run listed = yonet(home.path(), {"--ayarlar", workstation, "cagir", call});
        QVERIFY2(listed.exitCode == 0, qPrintable(listed.err));
        QCOMPARE(listed.out.toUtf8(), s.embedded(call).reply + '\n');
        QVERIFY(s.service->gunluk(QStringLiteral(" 02 sp_FIRMALISTESI 200 "))
                    .contains(QStringLiteral(" 02 sp_FIRMALISTESI 200 ")));

        // A code is issued once; renewing it makes the workstation's credentials void.
        QCOMPARE(
            yonet(home.path(), {"--ayarlar", central, "kurulum-ekle", "--ahkodu", "02"}).exitCode,
            2);
        QCOMPARE(
            yonet(home.path(), {"--ayarlar", central, "kurulum-ekle", "--ahkodu", "02", "--yenile"})
                .exitCode,
            0);
        const Run refused = yonet(home.path(), {"--ayarlar", workstation, "cagir", call});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("Kurulum bilgileri doğrulanamadı")),
                 qPrintable(refused.err));
    }

    void workstationSettingsRefused_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        const QByteArray credentials = "AAAAAAAAAAAAAAAAAAAAAAAA\nBBBB\n";
        QTest::newRow("plain http")
            << QStringList{"--adres", "http://127.0.0.1:1", "--ahkodu", "02"} << credentials
            << "https://";
        QTest::newRow("user information in the address")
            << QStringList{"--adres", "https://ali:gizli@127.0.0.1:1", "--ahkodu", "02"}
            << credentials << "https://";
        QTest::newRow("no address") << QStringList{"--ahkodu", "02"} << credentials << "--adres";
        QTest::newRow("three-letter code")
            << QStringList{"--adres", "https://127.0.0.1:1", "--ahkodu", "023"} << credentials
            << "iki karakter";
        QTest::newRow("missing authority file")
            << QStringList{"--adres", "https://127.0.0.1:1",   "--ahkodu",
                           "02",      "--sertifika-yetkilisi", "/yok/ca.crt"}
            << credentials << "/yok/ca.crt";
        QTest::newRow("no credentials on the input")
            << QStringList{"--adres", "https://127.0.0.1:1", "--ahkodu", "02"} << QByteArray()
            << "";
        QTest::newRow("time-out out of range")
            << QStringList{"--adres", "https://127.0.0.1:1",    "--ahkodu",
                           "02",      "--baglanti-zaman-asimi", "0"}
            << credentials << "1 ile 600";
    }
    void workstationSettingsRefused() {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        QTemporaryDir home;
        const QString workstation = home.filePath(QStringLiteral("istasyon.INI"));
        const Run run = yonet(
            home.path(), QStringList{"--ayarlar", workstation, "servis-ayarla"} + options, input);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(!run.err.contains(QStringLiteral("gizli")));
        QVERIFY(!QFile::exists(workstation));
    }

    // A PostgreSQL central database, reached by the service as a role with a password that only
    // a PostgreSQL password file holds.
    void postgresqlCentralDatabase_data() {
        QTest::addColumn<bool>("passwordFile");
        QTest::newRow("password file") << true;
        QTest::newRow("no password file") << false;
    }
    void postgresqlCentralDatabase() {
        QFETCH(bool, passwordFile);
        PgTestServer server;
        if (!server.available())
            QSKIP(qPrintable(PgTestServer::skipReason()));
        QTemporaryDir dir;
        const QString role = PgTestServer::uniqueName(QStringLiteral("servis"));
        const QString database = PgTestServer::uniqueName(QStringLiteral("merkez"));
        const QString password = QStringLiteral("p:a\\ss'şifre");
        QVERIFY(server.run({QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'")
                                .arg(role, QString(password).replace("'", "''")),
                            QStringLiteral("GRANT %1 TO CURRENT_USER").arg(role),
                            QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(database, role)}));
        const auto dropAll = qScopeGuard([&] {
            server.run({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database),
                        QStringLiteral("DROP ROLE IF EXISTS %1").arg(role)});
        });
        QUrl url;
        url.setScheme(QStringLiteral("postgresql"));
        url.setUserName(role);
        url.setHost(server.host());
        url.setPort(server.port());
        url.setPath(QLatin1Char('/') + database);
        const QString address = url.toString();
        // host:port:database:user:password, with ":" and "\\" escaped.
        QString escaped = password;
        escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char(':'), QStringLiteral("\\:"));
        const QString pgpass = dir.filePath(QStringLiteral("pgpass"));
        {
            QFile file(pgpass);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("%1:%2:%3:%4:%5\n")
                           .arg(server.host())
                           .arg(server.port())
                           .arg(database, role, escaped)
                           .toUtf8());
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }

        // The test itself reaches the database through the same file.
        qputenv("PGPASSFILE", QFile::encodeName(pgpass));
        const auto unset = qScopeGuard([] { qunsetenv("PGPASSFILE"); });
        PasswordProtector::setKeyFolder(dir.filePath(QStringLiteral("anahtar")));
        InstallationSettings::setFilePath(dir.filePath(QStringLiteral("Ayarlar.INI")));
        const auto restore = qScopeGuard([] {
            InstallationSettings::setFilePath(QString());
            PasswordProtector::setKeyFolder(QString());
        });
        try {
            CentralAdmin::createDatabase(address);
            CentralAdmin::seedDemo(
                address, QStringLiteral("01"), demoPassword, PasswordCost::minimum(),
                TestDirs::sourceDir() + QStringLiteral("/demo/katalog/postgresql"));
        } catch (const AppError &e) {
            QFAIL(qPrintable(e.message()));
        }
        const ServiceSettings installation = InstallationSettings::readService();
        QMap<QString, QString> settings;
        if (passwordFile)
            settings.insert(QStringLiteral("PgSifreDosyasi"), pgpass);
        qunsetenv("PGPASSFILE");
        CalisanServis service(*m_certificates, address, settings);
        qputenv("PGPASSFILE", QFile::encodeName(pgpass));
        ServiceSettings network = installation;
        network.address = service.adres();
        network.certificateAuthority = m_certificates->yetkili();
        NetworkProcedureService remote(network);
        EmbeddedProcedureService embedded(address);

        const QString call = QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 0,1");
        const Outcome over = callWith(remote, call, installation);
        const auto ready = health(service.adres(), m_certificates->yetkili());
        if (passwordFile) {
            QVERIFY2(!over.error, qPrintable(over.error.value_or(QString())));
            QCOMPARE(over.reply, callWith(embedded, call, installation).reply);
            QVERIFY(!CentralFixture::rows(over.reply).isEmpty());
            QCOMPARE(ready.first, 200);
        } else {
            QVERIFY(over.error);
            QVERIFY2(over.error->contains(database), qPrintable(*over.error));
            QVERIFY(!over.error->contains(password));
            QVERIFY(service.gunluk(QStringLiteral(" 500 ")).contains(QStringLiteral(" 500 ")));
            QCOMPARE(ready.first, 503);
        }
        QCOMPARE(service.durdur(), 0);
    }

    void healthCheck() {
        Setup s(*m_certificates);
        const auto ready = health(s.service->adres(), m_certificates->yetkili());
        QCOMPARE(ready.first, 200);
        QCOMPARE(QJsonDocument::fromJson(ready.second).object().value("Durum").toString(),
                 QStringLiteral("Hazır"));
        // The central database moved away: the service is not ready.
        QVERIFY(QFile::rename(s.central.databasePath(), s.central.path("tasindi.db")));
        const auto missing = health(s.service->adres(), m_certificates->yetkili());
        QCOMPARE(missing.first, 503);
        QVERIFY(s.service->gunluk(QStringLiteral(" 503 ")).contains(QStringLiteral(" 503 ")));
        QVERIFY(QFile::rename(s.central.path("tasindi.db"), s.central.databasePath()));
        QCOMPARE(health(s.service->adres(), m_certificates->yetkili()).first, 200);
    }
};

QTEST_MAIN(TestServis)
#include "tst_servis.moc"
