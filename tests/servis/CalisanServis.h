#pragma once
// A real aktarim-servis process on the loopback address for the tests: its settings file,
// certificate and key in a folder of its own, its standard error (the service's log) gathered,
// and the port it listens on read from the log's first line. The certificates come from the
// openssl command: a certificate authority, the server's certificate for 127.0.0.1, ::1 and
// localhost signed by it, and a second authority that signed nothing of the service's.
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class Sertifikalar {
public:
    // Makes the files; fails the current test when openssl is missing or refuses.
    Sertifikalar();
    bool hazir() const { return m_hazir; }
    QString yetkili() const { return m_klasor.filePath(QStringLiteral("ca.crt")); }
    QString baskaYetkili() const { return m_klasor.filePath(QStringLiteral("baska-ca.crt")); }
    QString sertifika() const { return m_klasor.filePath(QStringLiteral("sunucu.crt")); }
    QString anahtar() const { return m_klasor.filePath(QStringLiteral("sunucu.key")); }

private:
    bool openssl(const QStringList &arguments);
    QTemporaryDir m_klasor;
    bool m_hazir = false;
};

class CalisanServis {
public:
    // Starts the service over `merkezVeritabani`; `ekAyarlar` are further keys of its [Servis]
    // section. Fails the current test (and leaves port() 0) when it does not start.
    CalisanServis(const Sertifikalar &sertifikalar, const QString &merkezVeritabani,
                  const QMap<QString, QString> &ekAyarlar = {});
    ~CalisanServis();

    quint16 port() const { return m_port; }
    qint64 pid() const { return m_surec.processId(); }
    QString adres(const QString &makine = QStringLiteral("127.0.0.1")) const;

    // The log so far; waits for `beklenen` to appear in it (for at most half a minute).
    QString gunluk(const QString &beklenen = QString());
    // SIGTERM; waits for the process to end. The exit code, or -1 when it crashed or hung.
    int durdur();
    void oldur();
    QProcess &surec() { return m_surec; }

private:
    QTemporaryDir m_klasor;
    QProcess m_surec;
    QString m_gunluk;
    quint16 m_port = 0;
};
