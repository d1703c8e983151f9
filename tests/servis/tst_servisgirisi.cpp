// The sign-in window whose calls go through a real aktarim-servis process on the loopback address:
// it signs in, refuses and reports exactly as over the central database opened directly, and a
// call under way lets no event of the window's thread run before it has ended.
#include "CalisanServis.h"
#include "CentralFixture.h"
#include "EmbeddedProcedureService.h"
#include "InstallationSettings.h"
#include "ScriptedDialogs.h"
#include "TfrmAktarimGiris.h"

#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace {
const QString rightPassword = QStringLiteral("Gizli'Şifre 1");
} // namespace

class TestServisGirisi : public QObject {
    Q_OBJECT
    std::unique_ptr<Sertifikalar> m_certificates;
    std::unique_ptr<CentralFixture> m_central;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    QList<int> m_handedOver;

    int signInRecords() const {
        return m_central->select(QStringLiteral("SELECT COUNT(*) FROM GIRIS_KAYITLARI"))
            .value(0)
            .toInt();
    }

    // Signs in as `name` with `password` in a new sign-in window: the texts shown, and whether an
    // event posted to the window's thread before the attempt ran while the attempt was under way.
    struct Attempt {
        QStringList shown;
        QList<ScriptedDialogs::Kind> kinds;
        bool eventRanDuringCall = false;
    };
    Attempt signIn(const QString &name, const QString &password) {
        TfrmAktarimGiris w([this](int id) { m_handedOver << id; });
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            qWarning("sign-in window not active");
        w.edtKullaniciAdi->setText(name);
        w.edtSifre->setText(password);
        Attempt a;
        bool attemptEnded = false;
        // Runs at the event loop's next turn: after the attempt, unless the calls turn the loop
        // themselves (a click or a key could then reach the window in the middle of a call).
        QTimer::singleShot(0, &w, [&] { a.eventRanDuringCall = !attemptEnded; });
        QTest::keyClick(w.edtSifre, Qt::Key_Return);
        attemptEnded = true;
        QCoreApplication::processEvents();
        for (const auto &s : m_dialogs->shown) {
            a.shown << s.text;
            a.kinds << s.kind;
        }
        return a;
    }

    // The settings name the service at `address` and a central database that is not there.
    void throughService(const QString &address, const ServiceSettings &credentials) {
        ServiceSettings settings = credentials;
        settings.address = address;
        settings.certificateAuthority = m_certificates->yetkili();
        settings.centralDatabase = m_central->path(QStringLiteral("yok.db"));
        InstallationSettings::writeService(settings);
    }

private slots:
    void initTestCase() {
        m_certificates = std::make_unique<Sertifikalar>();
        QVERIFY2(m_certificates->hazir(), "openssl ile test sertifikaları yapılamadı");
    }

    void init() {
        m_central = std::make_unique<CentralFixture>();
        m_central->addOperators();
        m_central->admin().setCurrentVersion(QStringLiteral(AKTARIM_VERSION),
                                             QStringLiteral("test"));
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_handedOver.clear();
    }
    void cleanup() {
        m_dialogs.reset();
        m_central.reset();
    }

    void signsInThroughTheService_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("wrongCredentials");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("opened");
        QTest::newRow("right password") << "ayse" << rightPassword << false << "" << true;
        QTest::newRow("wrong password")
            << "ayse"
            << "yanlis" << false << "Kullanıcı Adı yada Şifre Hatalı!" << false;
        QTest::newRow("inactive operator")
            << "pasif" << rightPassword << false << "Kullanıcı Adı yada Şifre Hatalı!" << false;
        // The service's one message for a wrong installation code or credentials.
        QTest::newRow("wrong installation credentials")
            << "ayse" << rightPassword << true
            << EmbeddedProcedureService::InstallationRefused().message() << false;
    }
    void signsInThroughTheService() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, wrongCredentials);
        QFETCH(QString, shown);
        QFETCH(bool, opened);
        CalisanServis service(*m_certificates, m_central->databasePath());
        ServiceSettings credentials = m_central->service();
        if (wrongCredentials)
            credentials.passwordEnc = credentials.userNameEnc;
        throughService(service.adres(), credentials);

        const Attempt a = signIn(name, password);
        QVERIFY(!a.eventRanDuringCall);
        QCOMPARE(m_handedOver.size(), opened ? 1 : 0);
        QCOMPARE(signInRecords(), opened ? 1 : 0);
        QCOMPARE(a.shown, shown.isEmpty() ? QStringList{} : QStringList{shown});
        QCOMPARE(service.durdur(), 0);
    }

    // A service that is not there: the general error display names the address, and the window
    // stays for another attempt.
    void serviceNotThere() {
        quint16 port = 0;
        {
            CalisanServis stopped(*m_certificates, m_central->databasePath());
            port = stopped.port();
            QCOMPARE(stopped.durdur(), 0);
        }
        throughService(QStringLiteral("https://127.0.0.1:%1").arg(port), m_central->service());
        const Attempt a = signIn(QStringLiteral("ayse"), rightPassword);
        QVERIFY(!a.eventRanDuringCall);
        QCOMPARE(a.shown.size(), 1);
        QCOMPARE(a.kinds.first(), ScriptedDialogs::Kind::GeneralError);
        QVERIFY2(a.shown.first().contains(QStringLiteral("127.0.0.1:%1").arg(port)),
                 qPrintable(a.shown.first()));
        QVERIFY(m_handedOver.isEmpty());
        QCOMPARE(signInRecords(), 0);
    }
};

QTEST_MAIN(TestServisGirisi)
#include "tst_servisgirisi.moc"
