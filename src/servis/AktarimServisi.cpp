#include "AktarimServisi.h"

#include "AppError.h"
#include "CallParser.h"
#include "CentralConnectionPool.h"
#include "CentralDatabase.h"
#include "EmbeddedProcedureService.h"
#include "HttpSunucu.h"
#include "JsonReply.h"
#include "NetworkProcedureService.h"
#include "ProcedureCatalog.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QSslCipher>
#include <QSslConfiguration>
#include <QSslKey>
#include <QThreadStorage>
#include <QTimer>
#include <cstdio>

namespace {
// Each worker keeps its own connections to the central database for its whole life. They are held
// in Qt's per-thread storage, which Qt frees before a wait for the thread returns, so they are
// all closed when the pool has ended its threads. A thread_local would go only when the thread
// itself exits, which Qt's detached threads may do after main has returned and the SQL drivers
// are gone: the service then crashed on its way out.
void workerKeepsConnections() {
    static QThreadStorage<CentralConnectionPool::Scope *> scopes;
    // The first piece of work on a thread creates its scope; later ones find it and reuse the
    // connections. The storage owns the pointer and deletes it when the thread ends.
    if (!scopes.hasLocalData())
        scopes.setLocalData(new CentralConnectionPool::Scope);
}

const QByteArray jsonTuru = QByteArrayLiteral("application/json");

HttpYanit hata(int durum, const QString &mesaj) {
    HttpYanit yanit;
    yanit.durum = durum;
    yanit.govde =
        QJsonDocument(QJsonObject{{QStringLiteral("Hata"), mesaj}}).toJson(QJsonDocument::Compact);
    return yanit;
}

HttpYanit nesne(int durum, const QJsonObject &govde) {
    HttpYanit yanit;
    yanit.durum = durum;
    yanit.govde = QJsonDocument(govde).toJson(QJsonDocument::Compact);
    return yanit;
}

HttpYanit bekle(const QString &mesaj, int saniye) {
    HttpYanit yanit = hata(429, mesaj.arg(saniye));
    yanit.ekBasliklar.append({QByteArrayLiteral("Retry-After"), QByteArray::number(saniye)});
    return yanit;
}

// TLS 1.2 with forward-secret AEAD suites only (ECDHE with AES-GCM or ChaCha20-Poly1305), and
// TLS 1.3, whose suites are all such.
QList<QSslCipher> tlsSifreleri() {
    QList<QSslCipher> secilen;
    for (const QSslCipher &sifre : QSslConfiguration::supportedCiphers()) {
        const QString ad = sifre.name();
        const bool tls13 = sifre.protocol() == QSsl::TlsV1_3;
        const bool aead =
            ad.contains(QLatin1String("GCM")) || ad.contains(QLatin1String("CHACHA20"));
        if (tls13 ||
            (sifre.protocol() == QSsl::TlsV1_2 && ad.startsWith(QLatin1String("ECDHE-")) && aead))
            secilen.append(sifre);
    }
    return secilen;
}

// The text of the exception being handled: an AppError's own message; anything else is a fault of
// the service, told as such.
QString hataMetni() {
    // Rethrows the exception in hand to sort it by type, so this may be called only from inside a
    // catch block; with no exception being handled the program would terminate.
    try {
        throw;
    } catch (const AppError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QStringLiteral("Aktarım servisinde beklenmeyen hata: %1")
            .arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return QStringLiteral("Aktarım servisinde beklenmeyen hata.");
    }
}

// What the service needs of a call besides handing it on: the procedure's name for the log and,
// for a sign-in, the sign-in name. Never logged: the arguments.
struct CagriOzeti {
    QString yordam = QStringLiteral("-");
    bool gecerli = false; // the call reads, names a known procedure and gives its argument count
    QString girisAdi;     // sp_KULLANICIGIRISI's first argument
    bool katalog = false; // reads a firm's whole catalogue
    bool giris = false;   // checks an operator's password
};

CagriOzeti ozet(const QString &metin) {
    CagriOzeti o;
    try {
        const ProcedureCall cagri = CallParser::parse(metin);
        const ProcedureInfo *bilgi = ProcedureCatalog::find(cagri.procedure);
        if (!bilgi)
            return o;
        o.yordam = QString::fromLatin1(bilgi->name);
        o.gecerli = cagri.arguments.size() == bilgi->argumentCount;
        o.katalog = bilgi->wholeCatalogue;
        o.giris = bilgi->step == ProcedureInfo::Step::VerifyPassword;
        if (o.gecerli && bilgi->step == ProcedureInfo::Step::VerifyPassword)
            o.girisAdi = cagri.arguments.constFirst().toString().trimmed().toLower();
    } catch (const AppError &) {
    }
    return o;
}

// The installation code as the log shows it: it comes from the caller before any check, so it is
// cut short and anything but visible characters is replaced, and no code can forge a log line.
QString logdakiKod(const QString &kod) {
    if (kod.isEmpty())
        return QStringLiteral("-");
    // For example "abc def", a line feed and "123" is cut to its first eight characters and shown
    // as "abc?def?".
    QString gosterilen = kod.left(8);
    for (QChar &c : gosterilen) {
        if (!c.isPrint() || c.isSpace())
            c = QLatin1Char('?');
    }
    return gosterilen;
}

// True for a successful reply without any content; for a sign-in, cagri() counts that as a failed
// attempt.
bool bosYanit(const QByteArray &yanit) { return yanit == JsonReply::success({}); }

const QString adresBekle =
    QStringLiteral("Bu adresten çok fazla hatalı kurulum bilgisiyle çağrı yapıldı; %1 saniye sonra "
                   "yeniden deneyin.");
const QString girisBekle =
    QStringLiteral("Bu giriş adıyla çok fazla hatalı giriş denendi; %1 saniye sonra yeniden "
                   "deneyin.");
} // namespace

AktarimServisi::AktarimServisi(ServisAyarlari ayarlar, QObject *parent)
    : QObject(parent), m_ayarlar(std::move(ayarlar)),
      m_adresSiniri(m_ayarlar.hataSiniri, m_ayarlar.hataSuresi, m_ayarlar.beklemeSuresi),
      m_girisSiniri(m_ayarlar.hataSiniri, m_ayarlar.hataSuresi, m_ayarlar.beklemeSuresi) {
    // Worker threads stay, and with them their connections to the central database.
    for (QThreadPool *havuz : {&m_havuz, &m_katalogHavuzu, &m_girisHavuzu}) {
        havuz->setMaxThreadCount(m_ayarlar.isParcacigi);
        havuz->setExpiryTimeout(-1);
    }
    m_girisHavuzu.setMaxThreadCount(m_ayarlar.girisIsParcacigi);
    m_katalogHavuzu.setMaxThreadCount(m_ayarlar.katalogIsParcacigi);
}

AktarimServisi::~AktarimServisi() {
    m_havuz.waitForDone();
    m_katalogHavuzu.waitForDone();
    m_girisHavuzu.waitForDone();
    m_sunucu.reset();
}

void AktarimServisi::kaydet(const QString &satir) {
    static QMutex kilit;
    const QByteArray metin = (QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) +
                              QLatin1Char(' ') + satir + QLatin1Char('\n'))
                                 .toUtf8();
    // Workers and the server's thread log at the same time; the lock keeps each line whole. The
    // text is built beforehand so that the lock is held only for the writing.
    const QMutexLocker kilitli(&kilit);
    std::fwrite(metin.constData(), 1, size_t(metin.size()), stderr);
    std::fflush(stderr);
}

quint16 AktarimServisi::baslat() {
    QFile sertifikaDosyasi(m_ayarlar.sertifika);
    if (!sertifikaDosyasi.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Sertifika dosyası okunamadı: %1 (%2)")
                           .arg(QDir::toNativeSeparators(m_ayarlar.sertifika),
                                sertifikaDosyasi.errorString()));
    const QList<QSslCertificate> zincir =
        QSslCertificate::fromData(sertifikaDosyasi.readAll(), QSsl::Pem);
    if (zincir.isEmpty())
        throw AppError(QStringLiteral("Sertifika dosyasında PEM biçiminde sertifika yok: %1")
                           .arg(QDir::toNativeSeparators(m_ayarlar.sertifika)));
    QFile anahtarDosyasi(m_ayarlar.anahtar);
    if (!anahtarDosyasi.open(QIODevice::ReadOnly))
        throw AppError(
            QStringLiteral("Anahtar dosyası okunamadı: %1 (%2)")
                .arg(QDir::toNativeSeparators(m_ayarlar.anahtar), anahtarDosyasi.errorString()));
    const QByteArray anahtarMetni = anahtarDosyasi.readAll();
    QSslKey anahtar(anahtarMetni, QSsl::Rsa, QSsl::Pem);
    if (anahtar.isNull())
        anahtar = QSslKey(anahtarMetni, QSsl::Ec, QSsl::Pem);
    if (anahtar.isNull())
        throw AppError(QStringLiteral("Anahtar dosyasında şifresiz PEM biçiminde RSA ya da EC "
                                      "anahtarı yok: %1")
                           .arg(QDir::toNativeSeparators(m_ayarlar.anahtar)));
    if (!m_ayarlar.pgSifreDosyasi.isEmpty())
        qputenv("PGPASSFILE", QFile::encodeName(m_ayarlar.pgSifreDosyasi));

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(zincir);
    tls.setPrivateKey(anahtar);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);

    tls.setCiphers(tlsSifreleri());

    HttpSinirlari sinirlar;
    sinirlar.enBuyukGovde = m_ayarlar.enBuyukIstek;
    sinirlar.elSikismaMs = m_ayarlar.elSikismaZamanAsimi * 1000;
    sinirlar.istekMs = m_ayarlar.istekZamanAsimi * 1000;
    sinirlar.bostaMs = m_ayarlar.bostaZamanAsimi * 1000;
    sinirlar.adresBasinaBaglanti = m_ayarlar.adresBasinaBaglanti;
    m_sunucu = std::make_unique<HttpSunucu>(
        tls, sinirlar,
        [this](const HttpIstek &istek, HttpSunucu::Yanitla yanitla) {
            istekGeldi(istek, std::move(yanitla));
        },
        [](const QString &satir) { kaydet(satir); });
    // Room in the system's queue for a crowd of connections arriving at once (the system may cap
    // it lower): beyond it the system drops them before the service could see them.
    m_sunucu->setListenBacklogSize(1024);
    if (!m_sunucu->listen(m_ayarlar.dinlemeAdresi, m_ayarlar.port)) {
        const QString neden = m_sunucu->errorString();
        m_sunucu.reset();
        throw AppError(QStringLiteral("%1:%2 dinlenemiyor: %3")
                           .arg(m_ayarlar.dinlemeAdresi.toString())
                           .arg(m_ayarlar.port)
                           .arg(neden));
    }
    return m_sunucu->serverPort();
}

void AktarimServisi::isle(QThreadPool &havuz, Yanitla yanitla, QByteArray kodlama,
                          std::function<HttpYanit()> is) {
    // Counted in m_calisan from now until the worker has handed its reply on, however it ends.
    ++m_calisan;
    havuz.start([this, yanitla = std::move(yanitla), kodlama, is = std::move(is)] {
        const auto bitti = qScopeGuard([this] { --m_calisan; });
        HttpYanit yanit;
        try {
            yanit = is();
            yanit.sikistir(kodlama);
        } catch (...) {
            yanit = hata(500, hataMetni());
        }
        yanitla(std::move(yanit));
    });
}

void AktarimServisi::istekGeldi(const HttpIstek &istek, Yanitla yanitla) {
    const QByteArray yol = istek.yol;
    if (yol == NetworkProcedureService::CallPath) {
        if (istek.yontem != "POST")
            return yanitla(hata(405, QStringLiteral("Bu adres yalnız POST ile çağrılır.")));
        return cagri(istek, std::move(yanitla));
    }
    if (yol == NetworkProcedureService::HealthPath) {
        if (istek.yontem != "GET")
            return yanitla(hata(405, QStringLiteral("Bu adres yalnız GET ile çağrılır.")));
        return saglik(std::move(yanitla));
    }
    yanitla(hata(404, QStringLiteral("Bilinmeyen adres.")));
}

void AktarimServisi::cagri(const HttpIstek &istek, Yanitla yanitla) {
    const QString adres = istek.adres.toString();
    if (m_duruyor)
        return yanitla(
            hata(503, QStringLiteral("Aktarım servisi duruyor; biraz sonra yeniden deneyin.")));
    const auto gecersiz = [&](const QString &neden) {
        kaydet(QStringLiteral("%1 - - 400 geçersiz istek").arg(adres));
        yanitla(hata(400, QStringLiteral("Geçersiz istek: %1").arg(neden)));
    };
    if (!istek.baslik(QByteArrayLiteral("content-type")).trimmed().toLower().startsWith(jsonTuru))
        return gecersiz(QStringLiteral("gövde application/json olmalıdır."));
    QJsonParseError okuma;
    const QJsonDocument belge = QJsonDocument::fromJson(istek.govde, &okuma);
    if (!belge.isObject())
        return gecersiz(QStringLiteral("gövde bir JSON nesnesi olmalıdır."));
    const QJsonObject nesne = belge.object();
    QStringList degerler;
    for (const char *ad : {"sqlProc", "ahKodu", "kullanici", "sifre", "uygulama"}) {
        const QJsonValue deger = nesne.value(QLatin1String(ad));
        if (deger.isUndefined() && qstrcmp(ad, "uygulama") == 0) {
            degerler.append(QString());
            continue;
        }
        if (!deger.isString())
            return gecersiz(QStringLiteral("\"%1\" bir metin olmalıdır.").arg(QLatin1String(ad)));
        degerler.append(deger.toString());
    }

    const CagriOzeti o = ozet(degerler.at(0));
    const QString kod = logdakiKod(degerler.at(1));
    // Wrong installation credentials slow down that installation code from that address only:
    // another installation behind the same address (a practice's router) goes on.
    const QString kurulumAnahtari = adres + QChar(0x1f) + degerler.at(1);
    if (const int saniye = m_adresSiniri.kalanBekleme(kurulumAnahtari)) {
        kaydet(QStringLiteral("%1 %2 %3 429 kurulum doğrulama sınırı").arg(adres, kod, o.yordam));
        return yanitla(bekle(adresBekle, saniye));
    }
    if (!o.girisAdi.isEmpty()) {
        if (const int saniye = m_girisSiniri.kalanBekleme(o.girisAdi)) {
            kaydet(QStringLiteral("%1 %2 %3 429 giriş sınırı").arg(adres, kod, o.yordam));
            return yanitla(bekle(girisBekle, saniye));
        }
    }

    QThreadPool &havuz = o.katalog ? m_katalogHavuzu : o.giris ? m_girisHavuzu : m_havuz;
    isle(havuz, std::move(yanitla), istek.sikistirma(),
         [this, adres, kurulumAnahtari, kod, degerler, o] {
             workerKeepsConnections();
             QElapsedTimer sure;
             sure.start();
             HttpYanit yanit;
             QString sonuc;
             try {
                 EmbeddedProcedureService servis(m_ayarlar.merkezVeritabani);
                 QByteArray govde = servis.ExecProc(degerler.at(0), degerler.at(1), degerler.at(2),
                                                    degerler.at(3), degerler.at(4));
                 m_adresSiniri.basarili(kurulumAnahtari);
                 if (!o.girisAdi.isEmpty()) {
                     if (bosYanit(govde))
                         m_girisSiniri.basarisiz(o.girisAdi);
                     else
                         m_girisSiniri.basarili(o.girisAdi);
                 }
                 yanit.govde = std::move(govde);
                 sonuc = QStringLiteral("200");
             } catch (const EmbeddedProcedureService::InstallationRefused &e) {
                 m_adresSiniri.basarisiz(kurulumAnahtari);
                 yanit = hata(401, e.message());
                 sonuc = QStringLiteral("401 kurulum doğrulanamadı");
             } catch (const AppError &e) {
                 static const QRegularExpression degerReddi(
                     QStringLiteral("^\\S+ yordamının \\d+\\. değeri "));
                 if (!o.gecerli || degerReddi.match(e.message()).hasMatch()) {
                     yanit = hata(400, e.message());
                     sonuc = QStringLiteral("400 çağrı reddedildi");
                 } else {
                     yanit = hata(500, e.message());
                     sonuc = QStringLiteral("500 yordam ya da merkezi veritabanı hatası");
                 }
             } catch (...) {
                 yanit = hata(500, hataMetni());
                 sonuc = QStringLiteral("500 beklenmeyen hata");
             }
             kaydet(QStringLiteral("%1 %2 %3 %4 %5 ms")
                        .arg(adres, kod, o.yordam, sonuc)
                        .arg(sure.elapsed()));
             return yanit;
         });
}

void AktarimServisi::saglik(Yanitla yanitla) {
    if (m_duruyor)
        return yanitla(nesne(503, {{QStringLiteral("Durum"), QStringLiteral("Duruyor")}}));
    isle(m_havuz, std::move(yanitla), {}, [this] {
        workerKeepsConnections();
        std::shared_ptr<CentralDatabase> db;
        try {
            // A read of a real table, as every call makes: a database that is locked, lacks its
            // schema or refuses the service's login fails it.
            db = CentralConnectionPool::acquire(m_ayarlar.merkezVeritabani);
            db->run(QStringLiteral("SELECT COUNT(*) FROM KURULUMLAR")).next();
            return nesne(200, {{QStringLiteral("Durum"), QStringLiteral("Hazır")}});
        } catch (...) {
            // Whatever went wrong, the answer is the check's failure, never a lost connection.
            const QString neden = hataMetni();
            if (db)
                CentralConnectionPool::discard(db);
            kaydet(QStringLiteral("- - - 503 merkezi veritabanı yanıt vermiyor: %1").arg(neden));
            return nesne(503, {{QStringLiteral("Durum"), QStringLiteral("Ulaşılamıyor")},
                               {QStringLiteral("Hata"), neden}});
        }
    });
}

void AktarimServisi::durdur() {
    if (m_duruyor.exchange(true))
        return;
    kaydet(QStringLiteral("Durduruluyor: yeni bağlantı alınmıyor, süren çağrılar bitiriliyor."));
    if (m_sunucu)
        m_sunucu->close();
    auto *saat = new QTimer(this);
    connect(saat, &QTimer::timeout, this, &AktarimServisi::durmayiDene);
    saat->start(20);
}

void AktarimServisi::durmayiDene() {
    // A reply is handed to the connection on this thread just after its worker ends, so the
    // service waits for one quiet round with nothing left to write before it stops; after two
    // minutes it stops whatever still runs.
    bool bos = m_calisan == 0;
    if (bos && m_sunucu && m_sunucu->yazilacakVar())
        bos = false;
    m_bosTur = bos ? m_bosTur + 1 : 0;
    ++m_beklenenTur;
    if (m_bosTur < 2 && m_beklenenTur < 6000)
        return;
    if (auto *saat = qobject_cast<QTimer *>(sender()))
        saat->stop();
    kaydet(QStringLiteral("Durdu."));
    emit durdu();
}
