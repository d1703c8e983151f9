#include "ServisAyarlari.h"

#include "AppError.h"
#include "IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace {
const QString bolum = QStringLiteral("Servis");

qint64 sayi(const IniFile &ini, const QString &anahtar, qint64 varsayilan, qint64 enAz,
            qint64 enCok) {
    const QString metin = ini.readString(bolum, anahtar).trimmed();
    if (metin.isEmpty())
        return varsayilan;
    bool ok = false;
    const qint64 deger = metin.toLongLong(&ok);
    if (!ok || deger < enAz || deger > enCok)
        throw AppError(QStringLiteral("Servis ayarlar dosyasında %1 %2 ile %3 arasında bir tam "
                                      "sayı olmalıdır: %4 (%5)")
                           .arg(anahtar)
                           .arg(enAz)
                           .arg(enCok)
                           .arg(metin, QDir::toNativeSeparators(ini.path())));
    return deger;
}

// A file named relative to the settings file's folder.
QString dosya(const IniFile &ini, const QString &anahtar) {
    const QString yol = ini.readString(bolum, anahtar).trimmed();
    if (yol.isEmpty())
        throw AppError(QStringLiteral("Servis ayarlar dosyasında %1 yazılı değil: %2")
                           .arg(anahtar, QDir::toNativeSeparators(ini.path())));
    return QFileInfo(QFileInfo(ini.path()).dir(), yol).absoluteFilePath();
}
} // namespace

ServisAyarlari ServisAyarlari::oku(const QString &yol) {
    const IniFile ini(yol);
    const QString gosterilen = QDir::toNativeSeparators(yol);
    QString neden;
    switch (ini.status(&neden)) {
    case IniFile::Status::Readable:
        break;
    case IniFile::Status::Missing:
        throw AppError(QStringLiteral("Servis ayarlar dosyası bulunamadı: %1").arg(gosterilen));
    default:
        throw AppError(QStringLiteral("Servis ayarlar dosyası okunamadı: %1 %2")
                           .arg(gosterilen, neden)
                           .trimmed());
    }
    ServisAyarlari a;
    const QString adres = ini.readString(bolum, QStringLiteral("DinlemeAdresi")).trimmed();
    if (!adres.isEmpty()) {
        if (adres == QLatin1String("*"))
            a.dinlemeAdresi = QHostAddress(QHostAddress::Any);
        else if (!a.dinlemeAdresi.setAddress(adres))
            throw AppError(QStringLiteral("Servis ayarlar dosyasında DinlemeAdresi bir IP adresi "
                                          "ya da * olmalıdır: %1 (%2)")
                               .arg(adres, gosterilen));
    }
    a.port = quint16(sayi(ini, QStringLiteral("Port"), a.port, 0, 65535));
    a.sertifika = dosya(ini, QStringLiteral("Sertifika"));
    a.anahtar = dosya(ini, QStringLiteral("Anahtar"));
    a.merkezVeritabani = ini.readString(bolum, QStringLiteral("MerkezVeritabani")).trimmed();
    if (a.merkezVeritabani.isEmpty())
        throw AppError(QStringLiteral("Servis ayarlar dosyasında MerkezVeritabani yazılı değil: %1")
                           .arg(gosterilen));
    if (!ini.readString(bolum, QStringLiteral("PgSifreDosyasi")).trimmed().isEmpty())
        a.pgSifreDosyasi = dosya(ini, QStringLiteral("PgSifreDosyasi"));
    a.enBuyukIstek =
        sayi(ini, QStringLiteral("EnBuyukIstek"), a.enBuyukIstek, 1024, qint64(64) * 1024 * 1024);
    a.isParcacigi = int(sayi(ini, QStringLiteral("IsParcacigi"), a.isParcacigi, 1, 256));
    a.hataSiniri = int(sayi(ini, QStringLiteral("HataSiniri"), a.hataSiniri, 1, 1000));
    a.hataSuresi = int(sayi(ini, QStringLiteral("HataSuresi"), a.hataSuresi, 1, 86400));
    a.beklemeSuresi = int(sayi(ini, QStringLiteral("BeklemeSuresi"), a.beklemeSuresi, 1, 86400));
    a.girisIsParcacigi =
        int(sayi(ini, QStringLiteral("GirisIsParcacigi"), a.girisIsParcacigi, 1, 256));
    a.katalogIsParcacigi =
        int(sayi(ini, QStringLiteral("KatalogIsParcacigi"), a.katalogIsParcacigi, 1, 256));
    a.elSikismaZamanAsimi =
        int(sayi(ini, QStringLiteral("ElSikismaZamanAsimi"), a.elSikismaZamanAsimi, 1, 3600));
    a.istekZamanAsimi =
        int(sayi(ini, QStringLiteral("IstekZamanAsimi"), a.istekZamanAsimi, 1, 3600));
    a.bostaZamanAsimi =
        int(sayi(ini, QStringLiteral("BostaZamanAsimi"), a.bostaZamanAsimi, 1, 86400));
    a.adresBasinaBaglanti =
        int(sayi(ini, QStringLiteral("AdresBasinaBaglanti"), a.adresBasinaBaglanti, 1, 100000));
    return a;
}

const QStringList &ServisAyarlari::bilinenAnahtarlar() {
    static const QStringList anahtarlar{
        QStringLiteral("DinlemeAdresi"),       QStringLiteral("Port"),
        QStringLiteral("Sertifika"),           QStringLiteral("Anahtar"),
        QStringLiteral("MerkezVeritabani"),    QStringLiteral("PgSifreDosyasi"),
        QStringLiteral("EnBuyukIstek"),        QStringLiteral("IsParcacigi"),
        QStringLiteral("GirisIsParcacigi"),    QStringLiteral("HataSiniri"),
        QStringLiteral("HataSuresi"),          QStringLiteral("BeklemeSuresi"),
        QStringLiteral("ElSikismaZamanAsimi"), QStringLiteral("IstekZamanAsimi"),
        QStringLiteral("BostaZamanAsimi"),     QStringLiteral("AdresBasinaBaglanti"),
        QStringLiteral("KatalogIsParcacigi"),
    };
    return anahtarlar;
}

int ServisAyarlari::varsayilanGirisIsParcacigi() {
    return qBound(1, QThread::idealThreadCount() - 1, 4);
}
