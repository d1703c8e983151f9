/*
 * Tries out what the service needs at start and gathers the outcomes as lines of text in the
 * caller's string. The settings are read first, since they name the certificate, the key and the
 * database; without them nothing else can be tried and the run ends there. The later checks share
 * one Rapor, which collects their lines and remembers a failure. A check that fails ends itself,
 * not the checks after it, so one run can show several faults.
 */
#include "ServisDenetimi.h"

#include "AppError.h"
#include "CentralDatabase.h"
#include "SecretFreeText.h"
#include "ServisAyarlari.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSslCertificate>
#include <QSslKey>

namespace ServisDenetimi {
namespace {
// Holds a reference to the caller's string, not a copy, so that string must outlive it. Lines are
// appended, and text already there is kept.
class Rapor {
public:
    explicit Rapor(QString &metin) : m_metin(metin) {}
    void tamam(const QString &ne, const QString &ayrinti) {
        m_metin += QStringLiteral("Tamam  %1: %2\n").arg(ne, ayrinti);
    }
    // One failure is enough: the flag is cleared here and nothing sets it back, so a later tamam()
    // cannot hide it.
    void hata(const QString &ne, const QString &neden) {
        m_metin += QStringLiteral("HATA   %1: %2\n").arg(ne, neden);
        m_basarili = false;
    }
    bool basarili() const { return m_basarili; }

private:
    QString &m_metin;
    bool m_basarili = true;
};

// For display only; the files are opened with the path as the settings give it.
QString gosterilen(const QString &yol) { return QDir::toNativeSeparators(yol); }

void sertifikaDenetle(const QString &yol, Rapor &r) {
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        r.hata(QStringLiteral("sertifika"),
               QStringLiteral("okunamadı: %1 (%2)").arg(gosterilen(yol), dosya.errorString()));
        return;
    }
    // fromData gives an empty list, not an error, when the text holds no PEM certificate, so
    // first() may only be called after the empty check below.
    const QList<QSslCertificate> zincir = QSslCertificate::fromData(dosya.readAll(), QSsl::Pem);
    if (zincir.isEmpty()) {
        r.hata(QStringLiteral("sertifika"),
               QStringLiteral("PEM biçiminde sertifika yok: %1").arg(gosterilen(yol)));
        return;
    }
    // The server's own certificate stands first in the file and the chain follows it; the dates
    // examined are those of the first.
    const QSslCertificate &s = zincir.first();
    const QDateTime simdi = QDateTime::currentDateTimeUtc();
    const QString ad = s.subjectInfo(QSslCertificate::CommonName).join(QStringLiteral(", "));
    const QString bitis = s.expiryDate().toUTC().toString(QStringLiteral("yyyy-MM-dd"));
    // Both ends of the validity period are compared as instants, while the report shows only their
    // UTC day.
    if (s.expiryDate() < simdi)
        r.hata(QStringLiteral("sertifika"),
               QStringLiteral("%1 tarihinde süresi doldu: %2").arg(bitis, gosterilen(yol)));
    else if (s.effectiveDate() > simdi)
        r.hata(QStringLiteral("sertifika"),
               QStringLiteral("henüz geçerli değil (%1 tarihinden başlar): %2")
                   .arg(s.effectiveDate().toUTC().toString(QStringLiteral("yyyy-MM-dd")),
                        gosterilen(yol)));
    else
        r.tamam(QStringLiteral("sertifika"), QStringLiteral("%1 (CN=%2, %3 tarihine kadar geçerli)")
                                                 .arg(gosterilen(yol), ad, bitis));
}

void anahtarDenetle(const QString &yol, Rapor &r) {
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        r.hata(QStringLiteral("anahtar"),
               QStringLiteral("okunamadı: %1 (%2)").arg(gosterilen(yol), dosya.errorString()));
        return;
    }
    const QByteArray metin = dosya.readAll();
    // QSslKey must be told the algorithm and is null when the text does not fit it, so RSA is
    // tried first and EC second. No passphrase is given, so an encrypted key ends as null too.
    QSslKey anahtar(metin, QSsl::Rsa, QSsl::Pem);
    if (anahtar.isNull())
        anahtar = QSslKey(metin, QSsl::Ec, QSsl::Pem);
    if (anahtar.isNull())
        r.hata(QStringLiteral("anahtar"),
               QStringLiteral("şifresiz PEM biçiminde RSA ya da EC anahtarı yok: %1")
                   .arg(gosterilen(yol)));
    else
        r.tamam(QStringLiteral("anahtar"), gosterilen(yol));
}

void merkezDenetle(const ServisAyarlari &a, Rapor &r) {
    if (!a.pgSifreDosyasi.isEmpty()) {
        QFile dosya(a.pgSifreDosyasi);
        if (!dosya.open(QIODevice::ReadOnly)) {
            r.hata(QStringLiteral("PostgreSQL şifre dosyası"),
                   QStringLiteral("okunamadı: %1 (%2)")
                       .arg(gosterilen(a.pgSifreDosyasi), dosya.errorString()));
            // The database is not tried without its password file, so the report then has no line
            // for it.
            return;
        }
        r.tamam(QStringLiteral("PostgreSQL şifre dosyası"), gosterilen(a.pgSifreDosyasi));
        // libpq takes the password file's path from this variable, so it must be set before
        // db.open(). With the setting empty, the environment stays as it was.
        qputenv("PGPASSFILE", QFile::encodeName(a.pgSifreDosyasi));
    }
    const QString konum = SecretFreeText::of(a.merkezVeritabani);
    try {
        CentralDatabase db(a.merkezVeritabani);
        db.open();
        // The installations' table stands for the schema: the service checks it on every call.
        QSqlQuery sorgu = db.run(QStringLiteral("SELECT COUNT(*) FROM KURULUMLAR WHERE AKTIF = 1"));
        // The count is only shown: zero active installations still pass, while a missing table or
        // column raises and fails the check.
        const qint64 kurulum = sorgu.next() ? sorgu.value(0).toLongLong() : 0;
        r.tamam(QStringLiteral("merkezi veritabanı"),
                QStringLiteral("%1 (%2 etkin kurulum)").arg(konum).arg(kurulum));
    } catch (const AppError &e) {
        r.hata(QStringLiteral("merkezi veritabanı"),
               QStringLiteral("%1: %2").arg(konum, SecretFreeText::of(e.message())));
    }
}
} // namespace

bool denetle(const QString &ayarlarYolu, QString &metin) {
    Rapor r(metin);
    ServisAyarlari a;
    // The message goes into the report instead of reaching the caller as an exception.
    try {
        a = ServisAyarlari::oku(ayarlarYolu);
    } catch (const AppError &e) {
        r.hata(QStringLiteral("ayarlar"), e.message());
        return false;
    }
    r.tamam(QStringLiteral("ayarlar"), gosterilen(ayarlarYolu));
    sertifikaDenetle(a.sertifika, r);
    anahtarDenetle(a.anahtar, r);
    merkezDenetle(a, r);
    return r.basarili();
}
} // namespace ServisDenetimi
