#pragma once
// The service's HTTP/1.1 layer over TLS, of its own rather than Qt HttpServer's: it owns every
// connection, so that
//  - a connection that dies at any moment (during its handshake, while its call runs, while its
//    reply is written) is simply gone: a reply that arrives for it later is dropped, nothing
//    writes to a freed socket, and accepting never stops (no queue of pending connections);
//  - each connection has transport time-outs (handshake, a request's arrival, idleness) and each
//    remote address a cap of connections open at once;
//  - requests on one connection are answered one at a time, in their order: the next request is
//    read only once the reply before it has been written (pipelined bytes wait unread);
//  - the framing is strict: one Content-Length or a 400, no Transfer-Encoding (501), HTTP/1.0 and
//    1.1 only (505), a body larger than the cap refused (413) as soon as the headers are whole,
//    without being gathered.
// Requests go to one handler on the main thread; it answers through the given callback, from any
// thread, once. Main thread.
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
#include <QTcpServer>
#include <functional>

struct HttpIstek {
    QByteArray yontem;                              // GET, POST, ...
    QByteArray yol;                                 // the request target as sent
    QList<QPair<QByteArray, QByteArray>> basliklar; // names in lower case
    QByteArray govde;
    QHostAddress adres; // the remote address

    // The value of header `ad` (lower case), empty when absent; the first of that name counts.
    QByteArray baslik(const QByteArray &ad) const;
    // The content coding the client accepts that a reply would be sent in: "gzip", "deflate" or
    // empty.
    QByteArray sikistirma() const;
};

struct HttpYanit {
    int durum = 200;
    QByteArray tur = QByteArrayLiteral("application/json");
    QByteArray govde;
    QList<QPair<QByteArray, QByteArray>> ekBasliklar;
    QByteArray kodlama; // Content-Encoding of govde, empty for none

    // Compresses the body in `kodlama` ("gzip" or "deflate"; empty leaves it) when it is large
    // enough to gain from it. Any thread: run it where the reply is made, not on the main thread.
    void sikistir(const QByteArray &kodlama);
};

struct HttpSinirlari {
    qint64 enBuyukGovde = 64 * 1024;
    int elSikismaMs = 10000;
    int istekMs = 30000;
    int bostaMs = 120000;
    int adresBasinaBaglanti = 256;
};

class HttpBaglantisi;

class HttpSunucu : public QTcpServer {
    Q_OBJECT
public:
    using Yanitla = std::function<void(HttpYanit)>;
    using Isleyici = std::function<void(const HttpIstek &, Yanitla)>;
    using Kaydedici = std::function<void(const QString &)>;

    // `kaydet` is told each refusal of the layer (one line, without the request's contents).
    HttpSunucu(QSslConfiguration tls, HttpSinirlari sinirlar, Isleyici isleyici, Kaydedici kaydet,
               QObject *parent = nullptr);
    ~HttpSunucu() override;

    // Connections open now, and whether any still has reply bytes to send.
    int baglantiSayisi() const { return int(m_baglantilar.size()); }
    bool yazilacakVar() const;

protected:
    void incomingConnection(qintptr tanitici) override;

private:
    friend class HttpBaglantisi;
    void birakildi(quint64 kimlik, const QHostAddress &adres);
    void yanitGeldi(quint64 kimlik, quint64 sira, HttpYanit yanit);

    QSslConfiguration m_tls;
    HttpSinirlari m_sinirlar;
    Isleyici m_isleyici;
    Kaydedici m_kaydet;
    quint64 m_sonKimlik = 0;
    QHash<quint64, HttpBaglantisi *> m_baglantilar;
    QHash<QHostAddress, int> m_adresBaglantilari;
};
