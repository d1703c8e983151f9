#pragma once
// The TLS listener of the service. It watches every connection's incoming bytes before the HTTP
// server reads them, so that a request larger than the cap is refused (413) as soon as its
// headers announce the size, or as soon as more bytes than the cap have come, without the body
// being gathered in memory: the HTTP library itself gathers a whole body before it hands the
// request on. After a refusal the connection's further bytes are read and dropped, so that the
// client, still sending, gets to read the refusal, and the connection is closed. Main thread.
#include <QSslServer>
#include <functional>

class SinirliSslSunucu : public QSslServer {
    Q_OBJECT
public:
    // `reddedildi` is told the remote address of each refused request.
    SinirliSslSunucu(qint64 enBuyukGovde, std::function<void(const QString &)> reddedildi,
                     QObject *parent = nullptr);

    QTcpSocket *nextPendingConnection() override;

    // The connections open now.
    QList<QSslSocket *> baglantilar() const;

private:
    void izle(QSslSocket *soket);

    qint64 m_enBuyukGovde;
    std::function<void(const QString &)> m_reddedildi;
};
