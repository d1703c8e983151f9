#include "SinirliSslSunucu.h"

#include <QSslSocket>
#include <QTimer>

namespace {
// Room for the request line and the headers besides the body.
constexpr qint64 basliklarIcin = 16 * 1024;
// A refused client may send this much more before the connection is cut.
constexpr qint64 enCokAtilan = 256 * 1024 * 1024;

struct Durum {
    qint64 gelen = 0; // bytes of the current request
    bool reddedildi = false;
    qint64 atilan = 0;
};

// The length the headers announce, or -1; `tamam` is set once the headers are complete.
qint64 bildirilenUzunluk(const QByteArray &veri, bool &tamam) {
    const qsizetype son = veri.indexOf("\r\n\r\n");
    tamam = son >= 0;
    const QByteArray basliklar = (tamam ? veri.left(son) : veri).toLower();
    const qsizetype yer = basliklar.indexOf("\r\ncontent-length:");
    if (yer < 0)
        return -1;
    qsizetype bas = yer + 17;
    const qsizetype satirSonu = basliklar.indexOf("\r\n", bas);
    if (satirSonu < 0)
        return -1;
    bool ok = false;
    const qint64 uzunluk = basliklar.mid(bas, satirSonu - bas).trimmed().toLongLong(&ok);
    return ok ? uzunluk : -1;
}

QByteArray reddetmeYaniti(qint64 enBuyuk) {
    const QByteArray govde = QStringLiteral("{\"Hata\":\"İstek çok büyük: en çok %1 bayt kabul "
                                            "edilir.\"}")
                                 .arg(enBuyuk)
                                 .toUtf8();
    return QByteArrayLiteral("HTTP/1.1 413 Payload Too Large\r\n"
                             "Content-Type: application/json\r\n"
                             "Connection: close\r\n"
                             "Content-Length: ") +
           QByteArray::number(govde.size()) + QByteArrayLiteral("\r\n\r\n") + govde;
}
} // namespace

SinirliSslSunucu::SinirliSslSunucu(qint64 enBuyukGovde,
                                   std::function<void(const QString &)> reddedildi, QObject *parent)
    : QSslServer(parent), m_enBuyukGovde(enBuyukGovde), m_reddedildi(std::move(reddedildi)) {}

QTcpSocket *SinirliSslSunucu::nextPendingConnection() {
    QTcpSocket *soket = QSslServer::nextPendingConnection();
    // Watched before the HTTP server connects to it, so the watch sees each piece of a request
    // first.
    if (auto *ssl = qobject_cast<QSslSocket *>(soket))
        izle(ssl);
    return soket;
}

QList<QSslSocket *> SinirliSslSunucu::baglantilar() const {
    QList<QSslSocket *> acik;
    for (QSslSocket *soket : findChildren<QSslSocket *>()) {
        if (soket->state() == QAbstractSocket::ConnectedState)
            acik.append(soket);
    }
    return acik;
}

void SinirliSslSunucu::izle(QSslSocket *soket) {
    auto durum = std::make_shared<Durum>();
    // A reply written ends the request: the next bytes belong to the next one.
    connect(soket, &QIODevice::bytesWritten, soket, [durum] {
        if (!durum->reddedildi)
            durum->gelen = 0;
    });
    connect(soket, &QIODevice::readyRead, soket, [this, soket, durum] {
        if (durum->reddedildi) {
            durum->atilan += soket->skip(soket->bytesAvailable());
            if (durum->atilan > enCokAtilan)
                soket->abort();
            return;
        }
        const qint64 yeni = soket->bytesAvailable();
        bool basliklarTamam = false;
        qint64 bildirilen = -1;
        if (durum->gelen == 0)
            bildirilen = bildirilenUzunluk(soket->peek(basliklarIcin), basliklarTamam);
        durum->gelen += yeni;
        const bool fazla = (basliklarTamam && bildirilen > m_enBuyukGovde) ||
                           durum->gelen > m_enBuyukGovde + basliklarIcin;
        if (!fazla)
            return;
        durum->reddedildi = true;
        // The HTTP server no longer reads this connection; what it holds of the request is
        // dropped with the connection.
        disconnect(soket, &QIODevice::readyRead, nullptr, nullptr);
        connect(soket, &QIODevice::readyRead, soket, [soket, durum] {
            durum->atilan += soket->skip(soket->bytesAvailable());
            if (durum->atilan > enCokAtilan)
                soket->abort();
        });
        durum->atilan += soket->skip(soket->bytesAvailable());
        soket->write(reddetmeYaniti(m_enBuyukGovde));
        // A client that neither stops sending nor closes is cut off after a while.
        QTimer::singleShot(30000, soket, [soket] { soket->abort(); });
        m_reddedildi(soket->peerAddress().toString());
    });
}
