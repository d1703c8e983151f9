/*
 * Builds the demo practice's source and target data on SQLite, PostgreSQL or SQL Server and then
 * points the connection settings at the result. The two predicates sort the text given by the user
 * into one of these kinds. The server kinds are objects whose constructor connects and whose kur
 * does the building, so a caller learns of a refused login before anything is changed; SQLite
 * needs no login and is one function. Every path writes the settings last, so an exception while
 * the data is built leaves them untouched.
 */
#include "DemoVerisi.h"

#include "AktarimAyarlari.h"
#include "AppError.h"
#include "CentralAdmin.h"
#include "ConsolePassword.h"
#include "DemoUretici.h"
#include "InstallationSettings.h"
#include "SecretFreeText.h"
#include "SqlServerKurulumu.h"
#include "VeritabaniBaglantisi.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>

namespace {
// The connection boxes of the workspace, pointed at the demo practice.
void ayarlariYaz(const QString &sunucu, const QString &kaynakKullanici,
                 const QString &kaynakSifre) {
    // Starts from a fresh object and does not read the present settings first, so fields not
    // assigned below are written with their defaults.
    AktarimAyarlari ayarlar;
    ayarlar.dataSource = sunucu;
    ayarlar.norvaleCatolog = DemoUretici::hedefKatalog();
    ayarlar.aktFirma = QString::number(CentralAdmin::demoFirmId);
    ayarlar.aktUserId = kaynakKullanici;
    ayarlar.aktPassWord = kaynakSifre;
    ayarlar.aktCatolog = DemoUretici::kaynakKatalog();
    AyarlariYaz(ayarlar);
}

// Qt keeps its connections in one table by name, and adding a name twice replaces the earlier
// connection. Counting up gives each object its own: demo_postgresql_1, then demo_postgresql_2.
// The plain int relies on the main thread rule.
int baglantiSayaci = 0;

// A demo connection to the SQL Server, opened as the target login.
std::unique_ptr<VeritabaniBaglantisi> sqlServerAc(const SqlServerKurulumu::Baglanti &b,
                                                  const QString &sifre) {
    auto baglanti = std::make_unique<VeritabaniBaglantisi>();
    baglanti->setServer(b.sunucu);
    baglanti->setLogin(AyarAnahtari::NorvaleKullanicisi, sifre);
    baglanti->setCatalogues(b.kendi, b.diger);
    try {
        baglanti->open();
    } catch (const AppError &e) {
        // The driver's message alone would not tell which login, server and database were tried,
        // so they are added, the server text without its secrets.
        throw AppError(QStringLiteral("SQL Server sunucusuna %1 kullanıcısıyla bağlanılamadı "
                                      "(%2, %3 veritabanı): %4")
                           .arg(AyarAnahtari::NorvaleKullanicisi, SecretFreeText::of(b.sunucu),
                                b.kendi, e.message()));
    }
    return baglanti;
}

// Runs the batches of one database; a failure names that database.
SqlServerKurulumu::Komut sqlServerKomutu(VeritabaniBaglantisi &baglanti,
                                         const QString &veritabani) {
    // The connection is captured by reference and must outlive the returned function; the database
    // name is copied, so it may be a temporary at the caller.
    return [&baglanti, veritabani](const QString &komut) {
        try {
            baglanti.execute(komut);
        } catch (const AppError &e) {
            throw AppError(QStringLiteral("SQL Server'da tanıtım verisi kurulamadı (%1): %2")
                               .arg(veritabani, e.message()));
        }
    };
}
} // namespace

namespace DemoVerisi {
bool postgresqlMi(const QString &veri) {
    return veri.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive);
}

QMap<QString, qint64> sqliteKur(const QString &klasor, double olcek) {
    // Made absolute because the path ends up in the settings, where a relative one would depend on
    // the working directory of whoever reads it later.
    const QString yol = QFileInfo(klasor).absoluteFilePath();
    const QMap<QString, qint64> satirlar =
        DemoUretici(DemoUretici::VarsayilanTohum, olcek).sqliteKlasoruKur(yol);
    // Unlike the server variants, this one stores no target password and gives the source user an
    // empty one.
    ayarlariYaz(yol, QStringLiteral("aktarim"), QString());
    return satirlar;
}

// Address errors are thrown before the connection is registered. After that the constructor must
// clean up by itself, since the destructor does not run for an object whose constructor threw.
PostgreSqlVerisi::PostgreSqlVerisi(const QString &adres, const QString &sifre)
    : m_adres(adres), m_sifre(sifre),
      m_baglantiAdi(QStringLiteral("demo_postgresql_%1").arg(++baglantiSayaci)) {
    const QUrl url(adres, QUrl::StrictMode);
    const QString veritabani = url.path(QUrl::FullyDecoded).mid(1);
    if (!url.isValid() || !postgresqlMi(adres) || url.host().isEmpty() || veritabani.isEmpty() ||
        veritabani.contains(QLatin1Char('/')) || url.hasQuery() || url.hasFragment())
        throw AppError(QStringLiteral("PostgreSQL adresi geçersiz: %1 "
                                      "(postgresql://sunucu[:port]/veritabanı bekleniyordu).")
                           .arg(SecretFreeText::of(adres)));
    // The address is later written to the settings as the server text, so credentials inside it
    // would be stored along with it.
    if (!url.userInfo().isEmpty())
        throw AppError(
            QStringLiteral("PostgreSQL adresinde kullanıcı bilgisi olamaz: %1. Tanıtım verisi "
                           "hedef kullanıcısıyla (%2) kurulur; şifresi standart girdiden ya da "
                           "--norvale-sifre-dosyasi ile verilen dosyadan okunur.")
                .arg(SecretFreeText::of(adres), AyarAnahtari::NorvaleKullanicisi));
    // The error text is carried out of the block because the QSqlDatabase handle must be gone
    // before removeDatabase is called; Qt warns about a connection still in use otherwise.
    QString hata;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_baglantiAdi);
        db.setHostName(url.host(QUrl::FullyDecoded));
        // QUrl returns -1 when the address names no port; the driver then uses its own default.
        if (url.port() > 0)
            db.setPort(url.port());
        db.setDatabaseName(veritabani);
        db.setUserName(AyarAnahtari::NorvaleKullanicisi);
        db.setPassword(m_sifre);
        if (!db.open())
            hata = db.lastError().text();
    }
    if (!hata.isEmpty()) {
        QSqlDatabase::removeDatabase(m_baglantiAdi);
        throw AppError(QStringLiteral("PostgreSQL sunucusuna %1 kullanıcısıyla bağlanılamadı "
                                      "(%2): %3")
                           .arg(AyarAnahtari::NorvaleKullanicisi, SecretFreeText::of(adres), hata));
    }
}

PostgreSqlVerisi::~PostgreSqlVerisi() {
    // The false argument fetches the connection without opening it again. The temporary handle
    // dies at the end of this statement, which leaves the name free for removal.
    QSqlDatabase::database(m_baglantiAdi, false).close();
    QSqlDatabase::removeDatabase(m_baglantiAdi);
}

QMap<QString, qint64> PostgreSqlVerisi::kur(double olcek) {
    QSqlDatabase db = QSqlDatabase::database(m_baglantiAdi, false);
    const QMap<QString, qint64> satirlar =
        DemoUretici(DemoUretici::VarsayilanTohum, olcek)
            .postgresqlKur(db, DemoUretici::kaynakKatalog(), DemoUretici::hedefKatalog());
    // The target login's password is the installation's target password; the same login reads
    // the source, whose schema it owns too.
    InstallationSettings::writeTargetPassword(m_sifre);
    ayarlariYaz(m_adres, AyarAnahtari::NorvaleKullanicisi, m_sifre);
    return satirlar;
}

// Text that viaOdbc rejects with an error still counts as SQL Server, so that the connection
// attempt reports the mistake instead of a folder of that name being created.
bool sqlServerMi(const QString &veri) {
    const QString metin = veri.trimmed();
    try {
        if (!VeritabaniBaglantisi::viaOdbc(metin))
            return false;
    } catch (const AppError &) {
        // A malformed SQL Server text ("sql01,abc"): the connection says what is wrong with it.
        return true;
    }
    // Has to come before the slash test, as a connection string may hold a "/" of its own.
    if (metin.startsWith(QLatin1String("odbc:"), Qt::CaseInsensitive))
        return true;
    // "sql01" is a server unless a folder of that name exists in the working directory;
    // "demo/veri" is a folder even when it does not exist yet.
    return !metin.isEmpty() && !metin.contains(QLatin1Char('/')) && !QFileInfo(metin).isDir();
}

// The local set-up object only supplies the connection data here; kur builds another one with the
// seed and scale.
SqlServerVerisi::SqlServerVerisi(const QString &sunucu, const QString &sifre)
    : m_sunucu(sunucu.trimmed()), m_sifre(sifre) {
    const SqlServerKurulumu kurulum(m_sunucu);
    m_yonetim = sqlServerAc(kurulum.yonetimBaglantisi(), m_sifre);
}

// Defaulted here and not in the header, where VeritabaniBaglantisi is only declared: unique_ptr
// needs the complete type to delete it.
SqlServerVerisi::~SqlServerVerisi() = default;

// Meant to run once per object, because the administration connection is closed on the way and not
// opened again.
QMap<QString, qint64> SqlServerVerisi::kur(double olcek) {
    const SqlServerKurulumu kurulum(m_sunucu, DemoUretici::VarsayilanTohum, olcek);
    const SqlServerKurulumu::Komut yonetim =
        sqlServerKomutu(*m_yonetim, kurulum.yonetimBaglantisi().kendi);
    for (const QString &komut : SqlServerKurulumu::veritabaniKomutlari())
        yonetim(komut);
    // The databases exist now, so the remaining work runs on connections of their own. Each lives
    // in its own block and is destroyed before the next step begins.
    m_yonetim->close();
    QMap<QString, qint64> satirlar;
    {
        const SqlServerKurulumu::Baglanti b = kurulum.kaynakBaglantisi();
        const std::unique_ptr<VeritabaniBaglantisi> kaynak = sqlServerAc(b, m_sifre);
        satirlar = kurulum.kaynakKur(sqlServerKomutu(*kaynak, b.kendi));
    }
    {
        const SqlServerKurulumu::Baglanti b = kurulum.hedefBaglantisi();
        const std::unique_ptr<VeritabaniBaglantisi> hedef = sqlServerAc(b, m_sifre);
        kurulum.hedefKur(sqlServerKomutu(*hedef, b.kendi));
    }
    InstallationSettings::writeTargetPassword(m_sifre);
    ayarlariYaz(m_sunucu, AyarAnahtari::NorvaleKullanicisi, m_sifre);
    return satirlar;
}

QString hedefSifresiOku(const QString &dosya) {
    QString sifre;
    if (dosya.isEmpty()) {
        sifre = ConsolePassword::read(QStringLiteral("Hedef veritabanı kullanıcısının (%1) şifresi")
                                          .arg(AyarAnahtari::NorvaleKullanicisi));
    } else {
        QFile f(dosya);
        if (!f.open(QIODevice::ReadOnly))
            throw AppError(
                QStringLiteral("Şifre dosyası okunamadı: %1 (%2)").arg(dosya, f.errorString()));
        QByteArray satir = f.readLine();
        // Removes both kinds of line ending, so "abc\r\n" becomes "abc". Blanks are kept, since
        // they may belong to the password.
        while (satir.endsWith('\n') || satir.endsWith('\r'))
            satir.chop(1);
        sifre = QString::fromUtf8(satir);
    }
    // Covers both sources: an empty file, a blank first line and an empty answer at the prompt all
    // end here.
    if (sifre.isEmpty())
        throw AppError(QStringLiteral("Hedef veritabanı kullanıcısının şifresi boş olamaz."));
    return sifre;
}
} // namespace DemoVerisi
