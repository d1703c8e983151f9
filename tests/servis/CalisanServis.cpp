/*
 * Makes short-lived certificates with the openssl program and runs the service as a child process
 * for tests to connect to. Certificates come first, since their paths go into the settings file
 * the service is started with. The port is known only after the start, when it is read from the
 * service's log on standard error, and adres() builds on it. gunluk() gathers that log, durdur()
 * asks the process to end, and oldur() kills it if it still runs.
 */
#include "CalisanServis.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

Sertifikalar::Sertifikalar() {
    if (!m_klasor.isValid())
        return;
    const QString dir = m_klasor.path() + QLatin1Char('/');
    QFile uzanti(dir + QStringLiteral("uzanti.cnf"));
    if (!uzanti.open(QIODevice::WriteOnly))
        return;
    uzanti.write("subjectAltName=IP:127.0.0.1,IP:::1,DNS:localhost\n");
    uzanti.close();
    // Order matters: ca.key and ca.crt must exist before they sign sunucu.csr, and && stops at the
    // first failure. The second authority signs nothing here. -nodes leaves the keys without a
    // passphrase, which openssl would otherwise ask for.
    m_hazir =
        openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", dir + "ca.key", "-out",
                 dir + "ca.crt", "-days", "2", "-subj", "/CN=Aktarim Test CA"}) &&
        openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", dir + "baska-ca.key",
                 "-out", dir + "baska-ca.crt", "-days", "2", "-subj", "/CN=Baska Test CA"}) &&
        openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", dir + "sunucu.key", "-out",
                 dir + "sunucu.csr", "-subj", "/CN=localhost"}) &&
        openssl({"x509", "-req", "-in", dir + "sunucu.csr", "-CA", dir + "ca.crt", "-CAkey",
                 dir + "ca.key", "-CAcreateserial", "-out", dir + "sunucu.crt", "-days", "2",
                 "-extfile", dir + "uzanti.cnf"});
}

bool Sertifikalar::openssl(const QStringList &arguments) {
    QProcess p;
    p.start(QStringLiteral("openssl"), arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("openssl %s: %s", qPrintable(arguments.join(' ')),
                 p.readAllStandardError().constData());
        return false;
    }
    return true;
}

CalisanServis::CalisanServis(const Sertifikalar &sertifikalar, const QString &merkezVeritabani,
                             const QMap<QString, QString> &ekAyarlar) {
    // Port 0 lets the system pick a free port. Entries of ekAyarlar replace defaults with the same
    // key.
    QMap<QString, QString> ayarlar{{"DinlemeAdresi", "*"},
                                   {"Port", "0"},
                                   {"Sertifika", sertifikalar.sertifika()},
                                   {"Anahtar", sertifikalar.anahtar()},
                                   {"MerkezVeritabani", merkezVeritabani},
                                   {"IsParcacigi", "4"}};
    for (auto it = ekAyarlar.cbegin(); it != ekAyarlar.cend(); ++it)
        ayarlar.insert(it.key(), it.value());
    QByteArray metin("[Servis]\n");
    for (auto it = ayarlar.cbegin(); it != ayarlar.cend(); ++it)
        metin += (it.key() + QLatin1Char('=') + it.value() + QLatin1Char('\n')).toUtf8();
    const QString yol = m_klasor.filePath(QStringLiteral("aktarim-servis.ini"));
    QFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(metin) != metin.size()) {
        QTest::qFail("servis ayarları yazılamadı", __FILE__, __LINE__);
        return;
    }
    dosya.close();
    m_surec.setProgram(QStringLiteral(AKTARIM_SERVIS_PATH));
    m_surec.setArguments({QStringLiteral("--ayarlar"), yol});
    m_surec.start();
    // For a host written [::] and port 49152 the captured digits are 49152; the blank after them
    // shows that the number is complete.
    static const QRegularExpression dinleniyor(QStringLiteral("Dinleniyor: https://\\S+:(\\d+) "));
    const QRegularExpressionMatch m = dinleniyor.match(gunluk(QStringLiteral("Dinleniyor: ")));
    if (!m.hasMatch()) {
        QTest::qFail(qPrintable(QStringLiteral("servis başlamadı: ") + m_gunluk), __FILE__,
                     __LINE__);
        return;
    }
    m_port = quint16(m.captured(1).toUInt());
}

CalisanServis::~CalisanServis() { oldur(); }

QString CalisanServis::adres(const QString &makine) const {
    return QStringLiteral("https://%1:%2").arg(makine).arg(m_port);
}

// Appends new output and returns the whole log since the start. With a text to wait for, it
// returns when that appears, the process ends or 30 seconds pass, so the caller must check which.
QString CalisanServis::gunluk(const QString &beklenen) {
    const QDeadlineTimer sinir(30000);
    for (;;) {
        m_gunluk += QString::fromUtf8(m_surec.readAllStandardError());
        if (beklenen.isEmpty() || m_gunluk.contains(beklenen) || sinir.hasExpired() ||
            m_surec.state() == QProcess::NotRunning)
            break;
        m_surec.waitForReadyRead(100);
    }
    m_gunluk += QString::fromUtf8(m_surec.readAllStandardError());
    return m_gunluk;
}

// Returns the exit code, or -1 both for a crash and for a service that had to be killed after 60
// seconds.
int CalisanServis::durdur() {
    m_surec.terminate();
    if (!m_surec.waitForFinished(60000)) {
        oldur();
        return -1;
    }
    gunluk();
    return m_surec.exitStatus() == QProcess::NormalExit ? m_surec.exitCode() : -1;
}

// Does nothing once the process has ended, so the destructor may call it after durdur().
void CalisanServis::oldur() {
    if (m_surec.state() != QProcess::NotRunning) {
        m_surec.kill();
        m_surec.waitForFinished(30000);
    }
}
