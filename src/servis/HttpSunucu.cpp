#include "HttpSunucu.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QSslSocket>
#include <QTimer>
#include <QtEndian>
#include <array>

namespace {
// Room for the request line and the headers.
constexpr qint64 basliklarIcin = 16 * 1024;
// Bytes a connection reads ahead of the request it is answering (pipelined requests wait unread
// beyond this, in the system's buffers).
constexpr qint64 okumaTamponu = 64 * 1024;
// A refused client may send this much more, read and dropped, before the connection is cut.
constexpr qint64 enCokAtilan = 256 * 1024 * 1024;
// Bodies smaller than this go uncompressed: the coding would cost more than it saves.
constexpr qsizetype sikistirmaEsigi = 1024;

QByteArray durumMetni(int durum) {
    switch (durum) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 413:
        return "Payload Too Large";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Status";
    }
}

QByteArray hataGovdesi(const QString &mesaj) {
    QString kacisli = mesaj;
    kacisli.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""));
    return (QStringLiteral("{\"Hata\":\"") + kacisli + QStringLiteral("\"}")).toUtf8();
}

bool tokenKarakteri(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

// CRC-32 (the one gzip's trailer carries) of `veri`.
quint32 crc32(const QByteArray &veri) {
    static const auto tablo = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char b : veri)
        c = tablo[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// `veri` coded as "gzip" or as the zlib stream HTTP calls "deflate", through Qt's own zlib
// (qCompress gives the zlib stream after four bytes of its length), at the fast level: the
// replies are JSON, which compresses well even so.
QByteArray sikistirilmis(const QByteArray &veri, bool gzip) {
    const QByteArray zlibAkisi = qCompress(veri, 1);
    if (zlibAkisi.size() < 4 + 2 + 4)
        return {};
    if (!gzip)
        return zlibAkisi.mid(4);
    // gzip: its header, the raw deflate data (the zlib stream without its 2-byte header and
    // 4-byte checksum), then the CRC-32 and the length, both little-endian.
    QByteArray cikti("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    cikti += QByteArrayView(zlibAkisi).sliced(6, zlibAkisi.size() - 6 - 4);
    char son[8];
    qToLittleEndian(crc32(veri), son);
    qToLittleEndian(quint32(veri.size()), son + 4);
    cikti += QByteArrayView(son, 8);
    return cikti;
}

// Large replies (a firm's catalogue) are asked for by many installations alike: the compressed
// form of the last few is kept, keyed by their bytes' digest and the coding, so that it is made
// once per firm and catalogue version and the same bytes are shared by every connection sending
// them.
class SikistirmaBellegi {
public:
    static constexpr qsizetype Esik = 1024 * 1024;
    static constexpr int EnCok = 8;

    QByteArray al(const QByteArray &veri, const QByteArray &kodlama) {
        const QByteArray anahtar =
            kodlama + ':' + QCryptographicHash::hash(veri, QCryptographicHash::Sha256);
        {
            const QMutexLocker kilit(&m_kilit);
            for (qsizetype i = 0; i < m_kayitlar.size(); ++i) {
                if (m_kayitlar.at(i).first == anahtar) {
                    m_kayitlar.move(i, 0);
                    return m_kayitlar.constFirst().second;
                }
            }
        }
        const QByteArray kodlu = sikistirilmis(veri, kodlama == "gzip");
        const QMutexLocker kilit(&m_kilit);
        m_kayitlar.prepend({anahtar, kodlu});
        while (m_kayitlar.size() > EnCok)
            m_kayitlar.removeLast();
        return kodlu;
    }

private:
    QMutex m_kilit;
    QList<QPair<QByteArray, QByteArray>> m_kayitlar;
};
} // namespace

QByteArray HttpIstek::baslik(const QByteArray &ad) const {
    for (const auto &[n, d] : basliklar)
        if (n == ad)
            return d;
    return {};
}

QByteArray HttpIstek::sikistirma() const {
    // A coding counts unless its weight is 0 ("gzip;q=0"); gzip is preferred over deflate.
    bool gzip = false, deflate = false;
    for (const auto &[n, d] : basliklar) {
        if (n != "accept-encoding")
            continue;
        for (const QByteArray &parca : d.split(',')) {
            const QList<QByteArray> kisimlar = parca.split(';');
            const QByteArray kod = kisimlar.constFirst().trimmed().toLower();
            bool sifir = false;
            for (qsizetype i = 1; i < kisimlar.size(); ++i) {
                const QByteArray p = kisimlar.at(i).trimmed().toLower();
                if (p.startsWith("q=") && p.mid(2).toDouble() <= 0)
                    sifir = true;
            }
            if (sifir)
                continue;
            if (kod == "gzip" || kod == "x-gzip")
                gzip = true;
            else if (kod == "deflate")
                deflate = true;
        }
    }
    return gzip ? QByteArrayLiteral("gzip") : deflate ? QByteArrayLiteral("deflate") : QByteArray();
}

void HttpYanit::sikistir(const QByteArray &istenen) {
    if (istenen.isEmpty() || !kodlama.isEmpty() || govde.size() < sikistirmaEsigi)
        return;
    static SikistirmaBellegi bellek;
    const QByteArray kodlu = govde.size() >= SikistirmaBellegi::Esik
                                 ? bellek.al(govde, istenen)
                                 : sikistirilmis(govde, istenen == "gzip");
    if (kodlu.isEmpty())
        return;
    govde = kodlu;
    kodlama = istenen;
}

// One connection: its TLS socket, the request being read and the reply being written.
class HttpBaglantisi : public QObject {
public:
    HttpBaglantisi(HttpSunucu *sunucu, quint64 kimlik, QSslSocket *soket, QHostAddress adres)
        : QObject(sunucu), m_sunucu(sunucu), m_kimlik(kimlik), m_soket(soket),
          m_adres(std::move(adres)) {
        m_soket->setParent(this);
        m_soket->setReadBufferSize(okumaTamponu);
        m_soket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_saat.setSingleShot(true);
        connect(&m_saat, &QTimer::timeout, this, &HttpBaglantisi::zamanAsimi);
        connect(m_soket, &QSslSocket::encrypted, this, [this] { bekle(); });
        connect(m_soket, &QIODevice::readyRead, this, &HttpBaglantisi::okundu);
        connect(m_soket, &QIODevice::bytesWritten, this, &HttpBaglantisi::yazildi);
        connect(m_soket, &QSslSocket::encryptedBytesWritten, this, &HttpBaglantisi::yazildi);
        connect(m_soket, &QAbstractSocket::disconnected, this, &HttpBaglantisi::bitir);
        connect(m_soket, &QAbstractSocket::errorOccurred, this,
                [this](QAbstractSocket::SocketError hata) {
                    if (m_hal == Hal::ElSikisma && hata != QAbstractSocket::RemoteHostClosedError)
                        m_sunucu->m_kaydet(QStringLiteral("%1 - - - TLS bağlantısı kurulamadı: %2")
                                               .arg(m_adres.toString(), m_soket->errorString()));
                    bitir();
                });
        zamanla(m_sunucu->m_sinirlar.elSikismaMs);
    }

    void yanitla(quint64 sira, HttpYanit yanit) {
        if (m_bitti || m_hal != Hal::Isleniyor || sira != m_sira)
            return;
        yaz(yanit, m_kapat);
        m_hal = Hal::Yaziliyor;
        zamanla(m_sunucu->m_sinirlar.bostaMs);
        yazildi();
    }

    bool yazilacakVar() const {
        return !m_bitti && (m_soket->bytesToWrite() > 0 || m_soket->encryptedBytesToWrite() > 0);
    }

private:
    enum class Hal { ElSikisma, Bekliyor, Okunuyor, Isleniyor, Yaziliyor, Atiliyor };

    void zamanla(int ms) { m_saat.start(ms); }

    void bitir() {
        if (m_bitti)
            return;
        m_bitti = true;
        m_saat.stop();
        m_sunucu->birakildi(m_kimlik, m_adres);
        m_soket->abort();
        deleteLater();
    }

    void zamanAsimi() {
        switch (m_hal) {
        case Hal::Okunuyor:
            m_sunucu->m_kaydet(
                QStringLiteral("%1 - - 408 istek zamanında gelmedi").arg(m_adres.toString()));
            reddet(408, QStringLiteral("İstek %1 saniyede tamamlanmadı.")
                            .arg(m_sunucu->m_sinirlar.istekMs / 1000));
            return;
        case Hal::Bekliyor:
            // A kept connection that has nothing to do: closed in the ordinary way.
            m_saat.stop();
            m_soket->disconnectFromHost();
            if (m_soket->state() == QAbstractSocket::UnconnectedState)
                bitir();
            else
                zamanla(m_sunucu->m_sinirlar.elSikismaMs);
            m_hal = Hal::Atiliyor;
            return;
        case Hal::Atiliyor:
            if (m_reddedildi.isValid()) {
                // A refused client has read its refusal (or stopped sending): closed in the
                // ordinary way, and cut if it does not answer that.
                m_reddedildi.invalidate();
                m_soket->disconnectFromHost();
                if (m_soket->state() == QAbstractSocket::UnconnectedState)
                    bitir();
                else
                    zamanla(m_sunucu->m_sinirlar.elSikismaMs);
                return;
            }
            bitir();
            return;
        default:
            // A handshake not finished, a reply the client does not read, a close not answered.
            bitir();
            return;
        }
    }

    void bekle() {
        m_hal = Hal::Bekliyor;
        zamanla(m_sunucu->m_sinirlar.bostaMs);
        okundu();
    }

    void okundu() {
        if (m_bitti)
            return;
        switch (m_hal) {
        case Hal::Bekliyor:
        case Hal::Okunuyor:
            m_tampon += m_soket->readAll();
            ilerle();
            return;
        case Hal::Atiliyor:
            m_atilan += m_soket->skip(m_soket->bytesAvailable());
            if (m_atilan > enCokAtilan)
                bitir();
            else if (m_reddedildi.isValid() &&
                     m_reddedildi.elapsed() < m_sunucu->m_sinirlar.istekMs)
                zamanla(sessizlikMs()); // still sending: given a little longer to stop
            return;
        default: // the bytes wait until the reply before them is written
            return;
        }
    }

    void yazildi() {
        if (m_bitti)
            return;
        if (m_hal == Hal::Yaziliyor) {
            zamanla(m_sunucu->m_sinirlar.bostaMs); // the client reads: it is not idle
            if (yazilacakVar())
                return;
            if (m_kapat) {
                m_hal = Hal::Atiliyor;
                zamanla(m_sunucu->m_sinirlar.elSikismaMs);
                m_soket->disconnectFromHost();
                return;
            }
            bekle();
        }
    }

    // Reads the next request from the buffer once it is whole, and hands it on.
    void ilerle() {
        if (m_hal == Hal::Bekliyor) {
            // Blank lines before a request are allowed.
            qsizetype bos = 0;
            while (m_tampon.size() >= bos + 2 && m_tampon.at(bos) == '\r' &&
                   m_tampon.at(bos + 1) == '\n')
                bos += 2;
            m_tampon.remove(0, bos);
            if (m_tampon.isEmpty())
                return;
            m_hal = Hal::Okunuyor;
            zamanla(m_sunucu->m_sinirlar.istekMs);
        }
        if (m_basliklarSonu < 0) {
            const qsizetype son = m_tampon.indexOf("\r\n\r\n");
            if (son < 0 ? m_tampon.size() > basliklarIcin : son > basliklarIcin)
                return reddet(431, QStringLiteral("İsteğin başlıkları çok büyük."));
            if (son < 0)
                return;
            if (!basliklariOku(m_tampon.left(son)))
                return;
            m_basliklarSonu = son + 4;
            if (m_devamEt && m_govdeUzunlugu > 0 && m_tampon.size() == m_basliklarSonu)
                m_soket->write(QByteArrayLiteral("HTTP/1.1 100 Continue\r\n\r\n"));
        }
        if (m_tampon.size() - m_basliklarSonu < m_govdeUzunlugu)
            return;
        m_istek.govde = m_tampon.mid(m_basliklarSonu, m_govdeUzunlugu);
        m_tampon.remove(0, m_basliklarSonu + m_govdeUzunlugu);
        m_basliklarSonu = -1;
        m_hal = Hal::Isleniyor;
        m_saat.stop(); // the call's own time is no transport's
        const quint64 sira = ++m_sira;
        HttpSunucu *sunucu = m_sunucu;
        const quint64 kimlik = m_kimlik;
        sunucu->m_isleyici(m_istek, [sunucu, kimlik, sira](HttpYanit yanit) {
            QMetaObject::invokeMethod(
                sunucu, [sunucu, kimlik, sira, yanit] { sunucu->yanitGeldi(kimlik, sira, yanit); },
                Qt::QueuedConnection);
        });
    }

    // The request line and the headers into m_istek; false after a refusal.
    bool basliklariOku(const QByteArray &blok) {
        const QList<QByteArray> satirlar = blok.split('\n');
        const auto satir = [&](qsizetype i) {
            QByteArray s = satirlar.at(i);
            return s.endsWith('\r') ? s.chopped(1) : s;
        };
        const QList<QByteArray> ilk = satir(0).split(' ');
        if (ilk.size() != 3 || ilk.at(0).isEmpty() || ilk.at(1).isEmpty()) {
            reddet(400, QStringLiteral("İstek satırı okunamadı."));
            return false;
        }
        const QByteArray &surum = ilk.at(2);
        if (!surum.startsWith("HTTP/")) {
            reddet(400, QStringLiteral("İstek satırı okunamadı."));
            return false;
        }
        if (surum != "HTTP/1.1" && surum != "HTTP/1.0") {
            reddet(505, QStringLiteral("Yalnız HTTP/1.0 ve HTTP/1.1 desteklenir."));
            return false;
        }
        m_istek = HttpIstek();
        m_istek.yontem = ilk.at(0);
        m_istek.yol = ilk.at(1);
        m_istek.adres = m_adres;
        for (qsizetype i = 1; i < satirlar.size(); ++i) {
            const QByteArray s = satir(i);
            const qsizetype iki = s.indexOf(':');
            bool gecerli = iki > 0;
            for (qsizetype k = 0; gecerli && k < iki; ++k)
                gecerli = tokenKarakteri(s.at(k));
            if (!gecerli) {
                reddet(400, QStringLiteral("İsteğin başlıkları okunamadı."));
                return false;
            }
            m_istek.basliklar.append({s.left(iki).toLower(), s.mid(iki + 1).trimmed()});
        }

        // The body's length: every Content-Length (a list counts as its items) must agree.
        m_govdeUzunlugu = 0;
        bool uzunlukVar = false;
        for (const auto &[ad, deger] : m_istek.basliklar) {
            if (ad == "transfer-encoding") {
                reddet(501, QStringLiteral("Transfer-Encoding desteklenmez; gövde Content-Length "
                                           "ile gönderilmelidir."));
                return false;
            }
            if (ad != "content-length")
                continue;
            for (const QByteArray &parca : deger.split(',')) {
                const QByteArray p = parca.trimmed();
                bool ok = !p.isEmpty() && p.size() <= 18;
                for (const char c : p)
                    ok = ok && c >= '0' && c <= '9';
                const qint64 uzunluk = ok ? p.toLongLong() : -1;
                if (!ok || (uzunlukVar && uzunluk != m_govdeUzunlugu)) {
                    reddet(400, QStringLiteral("Content-Length başlığı geçersiz ya da birden "
                                               "fazla farklı değerle gönderildi."));
                    return false;
                }
                uzunlukVar = true;
                m_govdeUzunlugu = uzunluk;
            }
        }
        if (m_govdeUzunlugu > m_sunucu->m_sinirlar.enBuyukGovde) {
            m_sunucu->m_kaydet(
                QStringLiteral("%1 - - 413 istek çok büyük").arg(m_adres.toString()));
            reddet(413, QStringLiteral("İstek çok büyük: en çok %1 bayt kabul edilir.")
                            .arg(m_sunucu->m_sinirlar.enBuyukGovde));
            return false;
        }
        const QByteArray baglanti = m_istek.baslik("connection").toLower();
        const bool http10 = surum == "HTTP/1.0";
        m_kapat = baglanti.contains("close") || (http10 && !baglanti.contains("keep-alive"));
        m_devamEt = !http10 && m_istek.baslik("expect").toLower() == "100-continue";
        return true;
    }

    void yaz(const HttpYanit &yanit, bool kapat) {
        QByteArray bas = "HTTP/1.1 " + QByteArray::number(yanit.durum) + ' ' +
                         durumMetni(yanit.durum) + "\r\nContent-Type: " + yanit.tur +
                         "\r\nContent-Length: " + QByteArray::number(yanit.govde.size()) + "\r\n";
        if (!yanit.kodlama.isEmpty())
            bas += "Content-Encoding: " + yanit.kodlama + "\r\nVary: Accept-Encoding\r\n";
        for (const auto &[ad, deger] : yanit.ekBasliklar)
            bas += ad + ": " + deger + "\r\n";
        bas += kapat ? "Connection: close\r\n\r\n" : "\r\n";
        // A small reply goes out as one piece: two would wait on each other's acknowledgement.
        if (yanit.govde.size() < 64 * 1024) {
            m_soket->write(bas + yanit.govde);
        } else {
            m_soket->write(bas);
            m_soket->write(yanit.govde);
        }
    }

    // Answers a request the layer refuses and closes the connection; what the client still
    // sends is read and dropped meanwhile, so that a client still sending its body gets to read
    // the refusal.
    void reddet(int durum, const QString &mesaj) {
        HttpYanit yanit;
        yanit.durum = durum;
        yanit.govde = hataGovdesi(mesaj);
        yaz(yanit, true);
        m_tampon.clear();
        m_basliklarSonu = -1;
        m_hal = Hal::Atiliyor;
        m_reddedildi.start();
        zamanla(sessizlikMs());
        okundu();
    }

    // How long a refused client may stay quiet before the connection is closed; a client that
    // keeps sending is cut IstekZamanAsimi after the refusal.
    int sessizlikMs() const { return qMin(2000, m_sunucu->m_sinirlar.istekMs); }

    HttpSunucu *const m_sunucu;
    const quint64 m_kimlik;
    QSslSocket *const m_soket;
    const QHostAddress m_adres;
    QTimer m_saat;
    Hal m_hal = Hal::ElSikisma;
    bool m_bitti = false;
    QByteArray m_tampon;
    qsizetype m_basliklarSonu = -1;
    qint64 m_govdeUzunlugu = 0;
    HttpIstek m_istek;
    bool m_kapat = false;
    bool m_devamEt = false;
    quint64 m_sira = 0;
    qint64 m_atilan = 0;
    QElapsedTimer m_reddedildi; // since the refusal, while its client is given time to read it
};

HttpSunucu::HttpSunucu(QSslConfiguration tls, HttpSinirlari sinirlar, Isleyici isleyici,
                       Kaydedici kaydet, QObject *parent)
    : QTcpServer(parent), m_tls(std::move(tls)), m_sinirlar(sinirlar),
      m_isleyici(std::move(isleyici)), m_kaydet(std::move(kaydet)) {}

HttpSunucu::~HttpSunucu() = default;

bool HttpSunucu::yazilacakVar() const {
    for (const HttpBaglantisi *b : m_baglantilar)
        if (b->yazilacakVar())
            return true;
    return false;
}

void HttpSunucu::incomingConnection(qintptr tanitici) {
    // Taken at once, never queued as pending: a connection that fails later is only its own loss.
    auto *soket = new QSslSocket;
    if (!soket->setSocketDescriptor(tanitici)) {
        delete soket;
        return;
    }
    const QHostAddress adres = soket->peerAddress();
    int &acik = m_adresBaglantilari[adres];
    if (acik >= m_sinirlar.adresBasinaBaglanti) {
        soket->abort();
        delete soket;
        m_kaydet(QStringLiteral("%1 - - - bağlantı reddedildi: bu adresten %2 bağlantı açık")
                     .arg(adres.toString())
                     .arg(acik));
        return;
    }
    ++acik;
    const quint64 kimlik = ++m_sonKimlik;
    m_baglantilar.insert(kimlik, new HttpBaglantisi(this, kimlik, soket, adres));
    soket->setSslConfiguration(m_tls);
    soket->startServerEncryption();
}

void HttpSunucu::birakildi(quint64 kimlik, const QHostAddress &adres) {
    m_baglantilar.remove(kimlik);
    const auto it = m_adresBaglantilari.find(adres);
    if (it != m_adresBaglantilari.end() && --*it <= 0)
        m_adresBaglantilari.erase(it);
}

void HttpSunucu::yanitGeldi(quint64 kimlik, quint64 sira, HttpYanit yanit) {
    // A connection gone meanwhile takes no reply: the reply is dropped here.
    if (HttpBaglantisi *b = m_baglantilar.value(kimlik))
        b->yanitla(sira, std::move(yanit));
}
