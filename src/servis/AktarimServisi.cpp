/*
 * Answers procedure calls sent as JSON over HTTPS by running them against the central database,
 * and offers a health check. baslat() loads the certificate and key, sets the routes and opens the
 * port. cagri() then checks each request and both failure limits before isle() puts the work on
 * one of two thread pools, whose workers keep their database connections between calls. m_calisan
 * counts the work handed over and not yet finished. durdur() sets m_duruyor, which makes new
 * requests answer 503, and starts a timer on which durmayiDene() watches that count and the unsent
 * bytes until it can emit durdu().
 */
#include "AktarimServisi.h"

#include "AppError.h"
#include "CallParser.h"
#include "CentralConnectionPool.h"
#include "CentralDatabase.h"
#include "EmbeddedProcedureService.h"
#include "JsonReply.h"
#include "ProcedureCatalog.h"
#include "SinirliSslSunucu.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpServer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QThreadStorage>
#include <QTimer>
#include <QtConcurrent>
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

using Durum = QHttpServerResponse::StatusCode;

const QByteArray jsonTuru = QByteArrayLiteral("application/json");

QHttpServerResponse hata(Durum durum, const QString &mesaj) {
    const QJsonObject govde{{QStringLiteral("Hata"), mesaj}};
    return QHttpServerResponse(jsonTuru, QJsonDocument(govde).toJson(QJsonDocument::Compact),
                               durum);
}

QHttpServerResponse bekle(const QString &mesaj, int saniye) {
    QHttpServerResponse yanit = hata(Durum::TooManyRequests, mesaj.arg(saniye));
    // The header carries the same number of seconds as the message, so a client program need not
    // read the text.
    yanit.setHeader(QByteArrayLiteral("Retry-After"), QByteArray::number(saniye));
    return yanit;
}

QFuture<QHttpServerResponse> hazir(QHttpServerResponse yanit) {
    return QtFuture::makeReadyFuture(std::move(yanit));
}

// Runs `is` on a worker of `havuz`, counted in `calisan` from now until the worker is done with it,
// however it ends.
template <typename Is>
QFuture<QHttpServerResponse> isle(QThreadPool &havuz, std::atomic<int> &calisan, Is is) {
    // Counted on the calling thread, before the work is queued, so that work still waiting for a
    // free worker also holds back the stop in durmayiDene().
    ++calisan;
    // Takes the count back if handing the work to the pool throws; once that has succeeded the
    // guard is dismissed and the one inside the worker's function does it, so the count drops once
    // per call.
    auto baslamadi = qScopeGuard([&calisan] { --calisan; });
    QFuture<QHttpServerResponse> gelecek =
        QtConcurrent::run(&havuz, [&calisan, is = std::move(is)]() mutable {
            // Runs when the function returns or throws, which is just before the future delivers
            // its result. The count can therefore reach zero while the reply is still on its way
            // to the connection.
            const auto bitti = qScopeGuard([&calisan] { --calisan; });
            return is();
        });
    baslamadi.dismiss();
    return gelecek;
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
};

// Reads the call a first time on the server's thread, without running it, so that the limits, the
// choice of pool and the log have what they need. A text that cannot be parsed is no error here:
// the defaults are returned and the worker's ExecProc() produces the answer.
CagriOzeti ozet(const QString &metin) {
    CagriOzeti o;
    try {
        const ProcedureCall cagri = CallParser::parse(metin);
        const ProcedureInfo *bilgi = ProcedureCatalog::find(cagri.procedure);
        // For an unknown procedure the name stays "-", so the log shows names from the catalogue
        // and not text that the caller made up.
        if (!bilgi)
            return o;
        o.yordam = QString::fromLatin1(bilgi->name);
        o.gecerli = cagri.arguments.size() == bilgi->argumentCount;
        o.katalog = bilgi->wholeCatalogue;
        // The name is taken only when the argument count fits. It is trimmed and put in lower case
        // so that " Ali" and "ALI" count against the same limit.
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

// Both limits use the same settings but count apart: one by the caller's address, the other by
// sign-in name.
AktarimServisi::AktarimServisi(ServisAyarlari ayarlar, QObject *parent)
    : QObject(parent), m_ayarlar(std::move(ayarlar)),
      m_adresSiniri(m_ayarlar.hataSiniri, m_ayarlar.hataSuresi, m_ayarlar.beklemeSuresi),
      m_girisSiniri(m_ayarlar.hataSiniri, m_ayarlar.hataSuresi, m_ayarlar.beklemeSuresi) {
    // Worker threads stay, and with them their connections to the central database.
    for (QThreadPool *havuz : {&m_havuz, &m_katalogHavuzu}) {
        // The number applies to each pool, so up to twice as many workers, each with its own
        // connections, can exist at once.
        havuz->setMaxThreadCount(m_ayarlar.isParcacigi);
        havuz->setExpiryTimeout(-1);
    }
}

AktarimServisi::~AktarimServisi() {
    // The workers use this object's limits, settings and counter, so both pools must be empty
    // before any member goes. The wait has no time limit.
    m_havuz.waitForDone();
    m_katalogHavuzu.waitForDone();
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

// Raises AppError for an unreadable or unusable certificate or key and for a port that cannot be
// opened. The files are checked before listening starts, so a bad setting leaves no port open.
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
    // The PEM text is tried as an RSA key, then as an EC key. No passphrase is given, so an
    // encrypted key ends in the error below.
    QSslKey anahtar(anahtarMetni, QSsl::Rsa, QSsl::Pem);
    if (anahtar.isNull())
        anahtar = QSslKey(anahtarMetni, QSsl::Ec, QSsl::Pem);
    if (anahtar.isNull())
        throw AppError(QStringLiteral("Anahtar dosyasında şifresiz PEM biçiminde RSA ya da EC "
                                      "anahtarı yok: %1")
                           .arg(QDir::toNativeSeparators(m_ayarlar.anahtar)));
    // The PostgreSQL client library takes the path of its password file from this variable. It is
    // set before the port opens, thus before a request can make a worker connect.
    if (!m_ayarlar.pgSifreDosyasi.isEmpty())
        qputenv("PGPASSFILE", QFile::encodeName(m_ayarlar.pgSifreDosyasi));

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(zincir);
    tls.setPrivateKey(anahtar);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);

    m_sunucu = std::make_unique<QHttpServer>();
    m_sunucu->route(QStringLiteral("/v1/cagri"), QHttpServerRequest::Method::Post,
                    [this](const QHttpServerRequest &istek) { return cagri(istek); });
    m_sunucu->route(QStringLiteral("/v1/saglik"), QHttpServerRequest::Method::Get,
                    [this] { return saglik(); });
    // Addresses without a route get the same JSON form with "Hata" as the other errors.
    m_sunucu->setMissingHandler([](const QHttpServerRequest &, QHttpServerResponder &&yanitlayici) {
        yanitlayici.write(QJsonDocument(QJsonObject{
                              {QStringLiteral("Hata"), QStringLiteral("Bilinmeyen adres.")}}),
                          QHttpServerResponder::StatusCode::NotFound);
    });

    m_dinleyici = new SinirliSslSunucu(m_ayarlar.enBuyukIstek, [](const QString &adres) {
        kaydet(QStringLiteral("%1 - - 413 istek çok büyük").arg(adres));
    });
    m_dinleyici->setSslConfiguration(tls);
    connect(m_dinleyici, &QSslServer::errorOccurred, this,
            [](QSslSocket *soket, QAbstractSocket::SocketError) {
                kaydet(QStringLiteral("%1 - - - TLS bağlantısı kurulamadı: %2")
                           .arg(soket->peerAddress().toString(), soket->errorString()));
            });
    if (!m_dinleyici->listen(m_ayarlar.dinlemeAdresi, m_ayarlar.port)) {
        // The text is copied first because the listener is deleted next. bind() has not yet given
        // it to the server, so it must be freed here, and the pointer is cleared because durdur()
        // and durmayiDene() test it.
        const QString neden = m_dinleyici->errorString();
        delete m_dinleyici;
        m_dinleyici = nullptr;
        throw AppError(QStringLiteral("%1:%2 dinlenemiyor: %3")
                           .arg(m_ayarlar.dinlemeAdresi.toString())
                           .arg(m_ayarlar.port)
                           .arg(neden));
    }
    m_sunucu->bind(m_dinleyici);
    // The port really in use, which differs from the setting when that is 0 and the system picks
    // one.
    return m_dinleyici->serverPort();
}

QFuture<QHttpServerResponse> AktarimServisi::cagri(const QHttpServerRequest &istek) {
    const QString adres = istek.remoteAddress().toString();
    // Closing the listener leaves existing connections open, so requests can still arrive on them
    // during the stop.
    if (m_duruyor)
        return hazir(hata(Durum::ServiceUnavailable,
                          QStringLiteral("Aktarım servisi duruyor; biraz sonra yeniden deneyin.")));
    if (istek.body().size() > m_ayarlar.enBuyukIstek) {
        kaydet(QStringLiteral("%1 - - 413 istek çok büyük").arg(adres));
        return hazir(hata(Durum::PayloadTooLarge,
                          QStringLiteral("İstek çok büyük: en çok %1 bayt kabul edilir.")
                              .arg(m_ayarlar.enBuyukIstek)));
    }
    const auto gecersiz = [&](const QString &neden) {
        kaydet(QStringLiteral("%1 - - 400 geçersiz istek").arg(adres));
        return hazir(hata(Durum::BadRequest, QStringLiteral("Geçersiz istek: %1").arg(neden)));
    };
    // Only the beginning is compared, so "application/json; charset=utf-8" passes too.
    if (!istek.value(QByteArrayLiteral("Content-Type")).trimmed().toLower().startsWith(jsonTuru))
        return gecersiz(QStringLiteral("gövde application/json olmalıdır."));
    QJsonParseError okuma;
    const QJsonDocument belge = QJsonDocument::fromJson(istek.body(), &okuma);
    // False for text that is not JSON as well as for an array, so both get the same answer.
    if (!belge.isObject())
        return gecersiz(QStringLiteral("gövde bir JSON nesnesi olmalıdır."));
    const QJsonObject nesne = belge.object();
    QStringList degerler;
    // The order matters: the values are used by position below, 0 for the call's text, 1 for the
    // installation code, up to 4 for "uygulama". Only "uygulama" may be left out; a JSON null is
    // not a missing value and is refused.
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
    // The limits are tested before the work is queued, so a waiting caller takes up no worker. Any
    // result but 0 is the number of seconds left.
    if (const int saniye = m_adresSiniri.kalanBekleme(adres)) {
        kaydet(QStringLiteral("%1 %2 %3 429 kurulum doğrulama sınırı").arg(adres, kod, o.yordam));
        return hazir(bekle(adresBekle, saniye));
    }
    if (!o.girisAdi.isEmpty()) {
        if (const int saniye = m_girisSiniri.kalanBekleme(o.girisAdi)) {
            kaydet(QStringLiteral("%1 %2 %3 429 giriş sınırı").arg(adres, kod, o.yordam));
            return hazir(bekle(girisBekle, saniye));
        }
    }

    // Calls that read a whole catalogue have their own pool, so they cannot occupy the workers of
    // the other calls. The function holds copies because it may run after the request object is
    // gone.
    return isle(o.katalog ? m_katalogHavuzu : m_havuz, m_calisan, [this, adres, kod, degerler, o] {
        workerKeepsConnections();
        QElapsedTimer sure;
        sure.start();
        QHttpServerResponse yanit(Durum::InternalServerError);
        QString sonuc;
        try {
            EmbeddedProcedureService servis(m_ayarlar.merkezVeritabani);
            QByteArray govde = servis.ExecProc(degerler.at(0), degerler.at(1), degerler.at(2),
                                               degerler.at(3), degerler.at(4));
            m_adresSiniri.basarili(adres);
            if (!o.girisAdi.isEmpty()) {
                // A failed sign-in still answers 200 with its empty reply; only the limit for that
                // name learns of it.
                if (bosYanit(govde))
                    m_girisSiniri.basarisiz(o.girisAdi);
                else
                    m_girisSiniri.basarili(o.girisAdi);
            }
            yanit = QHttpServerResponse(jsonTuru, std::move(govde));
            sonuc = QStringLiteral("200");
        } catch (const EmbeddedProcedureService::InstallationRefused &e) {
            // Only a refused installation counts against the address; the errors handled below
            // change neither limit.
            m_adresSiniri.basarisiz(adres);
            yanit = hata(Durum::Unauthorized, e.message());
            sonuc = QStringLiteral("401 kurulum doğrulanamadı");
        } catch (const AppError &e) {
            // Matches by message text, such as "sp_X yordamının 2. değeri ...", to tell a refused
            // argument (400) from a failure of the procedure or the database (500). If that
            // wording changes where the message is made, this must change with it.
            static const QRegularExpression degerReddi(QStringLiteral("^\\S+ yordamının \\d+\\. "
                                                                      "değeri "));
            if (!o.gecerli || degerReddi.match(e.message()).hasMatch()) {
                yanit = hata(Durum::BadRequest, e.message());
                sonuc = QStringLiteral("400 çağrı reddedildi");
            } else {
                yanit = hata(Durum::InternalServerError, e.message());
                sonuc = QStringLiteral("500 yordam ya da merkezi veritabanı hatası");
            }
        } catch (...) {
            yanit = hata(Durum::InternalServerError, hataMetni());
            sonuc = QStringLiteral("500 beklenmeyen hata");
        }
        kaydet(QStringLiteral("%1 %2 %3 %4 %5 ms")
                   .arg(adres, kod, o.yordam, sonuc)
                   .arg(sure.elapsed()));
        return yanit;
    });
}

QFuture<QHttpServerResponse> AktarimServisi::saglik() {
    if (m_duruyor)
        return hazir(
            QHttpServerResponse(QJsonObject{{QStringLiteral("Durum"), QStringLiteral("Duruyor")}},
                                Durum::ServiceUnavailable));
    // Runs on the pool of the ordinary calls, so the check also waits when all its workers are
    // busy.
    return isle(m_havuz, m_calisan, [this] {
        workerKeepsConnections();
        QHttpServerResponse yanit(Durum::ServiceUnavailable);
        std::shared_ptr<CentralDatabase> db;
        try {
            db = CentralConnectionPool::acquire(m_ayarlar.merkezVeritabani);
            db->run(QStringLiteral("SELECT 1")).next();
            yanit = QHttpServerResponse(
                QJsonObject{{QStringLiteral("Durum"), QStringLiteral("Hazır")}});
        } catch (...) {
            // Whatever went wrong, the answer is the check's failure, never a lost connection.
            const QString neden = hataMetni();
            // A connection that failed the check is handed back as unusable, so that later work
            // does not meet it again. It is null when acquire() itself raised the error.
            if (db)
                CentralConnectionPool::discard(db);
            kaydet(QStringLiteral("- - - 503 merkezi veritabanı yanıt vermiyor: %1").arg(neden));
            yanit = QHttpServerResponse(
                QJsonObject{{QStringLiteral("Durum"), QStringLiteral("Ulaşılamıyor")},
                            {QStringLiteral("Hata"), neden}},
                Durum::ServiceUnavailable);
        }
        return yanit;
    });
}

void AktarimServisi::durdur() {
    // Only the first call goes on, so a repeated stop request starts no second timer. Call it on
    // this object's own thread, since the timer becomes its child.
    if (m_duruyor.exchange(true))
        return;
    kaydet(QStringLiteral("Durduruluyor: yeni bağlantı alınmıyor, süren çağrılar bitiriliyor."));
    if (m_dinleyici)
        m_dinleyici->close();
    auto *saat = new QTimer(this);
    connect(saat, &QTimer::timeout, this, &AktarimServisi::durmayiDene);
    saat->start(20);
}

void AktarimServisi::durmayiDene() {
    // A reply is handed to the connection on this thread just after its worker ends, so the
    // service waits for one quiet round with nothing left to write before it stops; after two
    // minutes it stops whatever still runs.
    bool bos = m_calisan == 0;
    if (bos && m_dinleyici) {
        // Both counts are needed: a reply may still wait unencrypted in the socket, or be
        // encrypted but not yet sent.
        for (QSslSocket *soket : m_dinleyici->baglantilar()) {
            if (soket->bytesToWrite() > 0 || soket->encryptedBytesToWrite() > 0)
                bos = false;
        }
    }
    // Quiet rounds must follow each other; one busy round starts the count again.
    m_bosTur = bos ? m_bosTur + 1 : 0;
    ++m_beklenenTur;
    // Stops at the second quiet round in a row, or at round 6000: 6000 times 20 ms is 120 seconds.
    if (m_bosTur < 2 && m_beklenenTur < 6000)
        return;
    // The timer is found as the signal's sender; stopping it keeps durdu() from being emitted
    // again.
    if (auto *saat = qobject_cast<QTimer *>(sender()))
        saat->stop();
    kaydet(QStringLiteral("Durdu."));
    emit durdu();
}
