#include "SqlServerKurulumu.h"

#include "AppError.h"
#include "GoBatchSplitter.h"
#include "KaynakVerisi.h"

#include <QFile>
#include <QRegularExpression>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void sqlServerKaynaklariniYukle() { Q_INIT_RESOURCE(demo); }

namespace {
// Keys of an ODBC connection string that would take the database or the login out of the demo's
// hands (the first of two equal keys wins with most drivers).
const QRegularExpression &kendiAnahtarlari() {
    static const QRegularExpression desen(
        QStringLiteral("(?:^|;)\\s*(DATABASE|UID|PWD|USER|PASSWORD|TRUSTED_CONNECTION)\\s*="),
        QRegularExpression::CaseInsensitiveOption);
    return desen;
}

// A database name in brackets, for the statements that cannot take it as a value.
QString koseli(const QString &ad) { return QLatin1Char('[') + ad + QLatin1Char(']'); }
} // namespace

SqlServerKurulumu::SqlServerKurulumu(const QString &sunucu, quint64 tohum, double olcek)
    : m_sunucu(sunucu.trimmed()), m_tohum(tohum), m_olcek(olcek) {
    if (m_sunucu.isEmpty())
        throw AppError(QStringLiteral("SQL Server sunucusu boş."));
    if (m_sunucu.startsWith(QLatin1String("odbc:"), Qt::CaseInsensitive)) {
        const QRegularExpressionMatch m = kendiAnahtarlari().match(m_sunucu.mid(5));
        if (m.hasMatch())
            throw AppError(QStringLiteral("ODBC bağlantı metninde %1 olamaz: tanıtım verisi hedef "
                                          "kullanıcısıyla (norvale) kurulur ve her bağlantı kendi "
                                          "veritabanını seçer.")
                               .arg(m.captured(1).toUpper()));
    }
    // The generator refuses a scale out of range before anything reaches the server.
    static_cast<void>(DemoUretici(tohum, olcek));
}

SqlServerKurulumu::Baglanti SqlServerKurulumu::yonetimBaglantisi() const {
    return {m_sunucu, QStringLiteral("master"), QString()};
}

SqlServerKurulumu::Baglanti SqlServerKurulumu::kaynakBaglantisi() const {
    return {m_sunucu, DemoUretici::kaynakKatalog(), DemoUretici::hedefKatalog()};
}

SqlServerKurulumu::Baglanti SqlServerKurulumu::hedefBaglantisi() const {
    return {m_sunucu, DemoUretici::hedefKatalog(), DemoUretici::kaynakKatalog()};
}

QStringList SqlServerKurulumu::veritabaniKomutlari() {
    QStringList komutlar;
    for (const QString &ad : {DemoUretici::kaynakKatalog(), DemoUretici::hedefKatalog()}) {
        // Single-user mode ends the sessions still in the database (a workspace left open), which
        // would otherwise keep DROP DATABASE from running.
        komutlar << QStringLiteral(
                        "IF DB_ID(N'%1') IS NOT NULL\n"
                        "BEGIN\n"
                        "    ALTER DATABASE %2 SET SINGLE_USER WITH ROLLBACK IMMEDIATE;\n"
                        "    DROP DATABASE %2;\n"
                        "END")
                        .arg(ad, koseli(ad))
                 << QStringLiteral("CREATE DATABASE ") + koseli(ad);
    }
    return komutlar;
}

QStringList SqlServerKurulumu::betik(const QString &dosya) {
    sqlServerKaynaklariniYukle();
    const QString yol = QStringLiteral(":/demo/sema/sqlserver/") + dosya;
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("%1 okunamadı.").arg(yol));
    return GoBatchSplitter::texts(QString::fromUtf8(f.readAll()));
}

QString SqlServerKurulumu::hekimKomutu() const {
    QStringList degerler;
    for (const QVariant &deger : DemoUretici(m_tohum, m_olcek).hekimDegerleri())
        degerler.append(TopluEkleyici::sqlServerDegeri(deger));
    return QStringLiteral("INSERT INTO dbo.S_PERSONEL (%1)\nVALUES (%2)")
        .arg(DemoUretici::hekimSutunlari().join(QStringLiteral(", ")),
             degerler.join(QStringLiteral(", ")));
}

QMap<QString, qint64> SqlServerKurulumu::kaynakKur(const Komut &kaynak) const {
    for (const QString &komut : betik(QStringLiteral("kaynak.sql")))
        kaynak(komut);
    return KaynakVerisi(m_tohum, m_olcek)
        .yaz(TopluEkleyici::Hedef{
            {}, TopluEkleyici::Lehce::SqlServer, kaynak, QStringLiteral("dbo.")});
}

void SqlServerKurulumu::hedefKur(const Komut &hedef) const {
    for (const QString &komut : betik(QStringLiteral("hedef.sql")))
        hedef(komut);
    hedef(hekimKomutu());
}
