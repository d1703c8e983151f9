/*
 * Turns the [Servis] section of an ini file into a ServisAyarlari value, or throws AppError with a
 * message that names the file. The file is gone through twice: once as raw lines, to refuse
 * sections and keys that are not known, then key by key through IniFile, where numbers are held to
 * a range and file names are resolved. The second pass relies on the first having run, because a
 * lookup by name cannot notice a misspelt key. A key left out or left empty keeps the default,
 * except the few that must be written.
 */
#include "ServisAyarlari.h"

#include "AppError.h"
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {
const QString bolum = QStringLiteral("Servis");

// Every key line of the file must name a known key of [Servis]; a typing error ("Prot=8443")
// would otherwise leave the default in force without a word. Comments (";", "#") and blank lines
// are free.
void bilinmeyenleriReddet(const QString &yol) {
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly))
        return; // IniFile has said why already
    const QString gosterilen = QDir::toNativeSeparators(yol);
    // Empty until the first section header. An empty name such as "[]" is refused below, so past
    // the headers this is either empty or a spelling of Servis.
    QString kesim;
    int satirNo = 0;
    // Key and section names are ASCII: the file's own encoding does not matter here.
    for (const QByteArray &bayt : dosya.readAll().split('\n')) {
        // Counted before blank lines and comments are skipped, so that the number in a message
        // matches the one an editor shows.
        ++satirNo;
        // Trimming also removes the '\r' that splitting at '\n' leaves on files with Windows line
        // ends.
        const QString satir = QString::fromLatin1(bayt).trimmed();
        if (satir.isEmpty() || satir.startsWith(QLatin1Char(';')) ||
            satir.startsWith(QLatin1Char('#')))
            continue;
        if (satir.startsWith(QLatin1Char('['))) {
            // For "[Servis]" the bracket is at index 7, so six characters are taken from index 1.
            // Text after the bracket is ignored.
            kesim = satir.mid(1, satir.indexOf(QLatin1Char(']')) - 1).trimmed();
            if (kesim.compare(bolum, Qt::CaseInsensitive) != 0)
                throw AppError(QStringLiteral("Servis ayarlar dosyasında bilinmeyen bölüm [%1], "
                                              "satır %2: %3 (bilinen bölüm: [%4])")
                                   .arg(kesim)
                                   .arg(satirNo)
                                   .arg(gosterilen, bolum));
            continue;
        }
        // Cut at the first '=', so a value may itself contain that sign: "A=b=c" has the key "A".
        // Without any '=' this is the whole line, which the next check refuses.
        const QString anahtar = satir.section(QLatin1Char('='), 0, 0).trimmed();
        if (!satir.contains(QLatin1Char('=')))
            throw AppError(QStringLiteral("Servis ayarlar dosyasının %1. satırı anahtar=değer "
                                          "biçiminde değil: %2")
                               .arg(satirNo)
                               .arg(gosterilen));
        if (kesim.isEmpty())
            throw AppError(QStringLiteral("Servis ayarlar dosyasında %1 anahtarı [%2] bölümünün "
                                          "dışında, satır %3: %4")
                               .arg(anahtar, bolum)
                               .arg(satirNo)
                               .arg(gosterilen));
        bool bilinen = false;
        for (const QString &ad : ServisAyarlari::bilinenAnahtarlar())
            bilinen = bilinen || ad.compare(anahtar, Qt::CaseInsensitive) == 0;
        if (!bilinen)
            throw AppError(QStringLiteral("Servis ayarlar dosyasında bilinmeyen anahtar %1, "
                                          "satır %2: %3 (bilinen anahtarlar: %4)")
                               .arg(anahtar)
                               .arg(satirNo)
                               .arg(gosterilen, ServisAyarlari::bilinenAnahtarlar().join(
                                                    QStringLiteral(", "))));
    }
}

// Returns the whole number written for the key, with both bounds allowed. The default comes back
// as it is, without a range check. Callers narrow the result to int or quint16, so the upper bound
// they pass must fit that type.
qint64 sayi(const IniFile &ini, const QString &anahtar, qint64 varsayilan, qint64 enAz,
            qint64 enCok) {
    const QString metin = ini.readString(bolum, anahtar).trimmed();
    if (metin.isEmpty())
        return varsayilan;
    bool ok = false;
    // A number too large for qint64 clears `ok` just as letters do, so it is refused instead of
    // wrapping round.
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
    // An absolute name is kept. With the settings in /etc/x/s.ini, "tls/a.pem" becomes
    // /etc/x/tls/a.pem whatever the working directory is. Whether the file exists is not checked
    // here.
    return QFileInfo(QFileInfo(ini.path()).dir(), yol).absoluteFilePath();
}
} // namespace

ServisAyarlari ServisAyarlari::oku(const QString &yol) {
    const IniFile ini(yol);
    const QString gosterilen = QDir::toNativeSeparators(yol);
    QString neden;
    // Must come before the scan of the lines, which returns silently when it cannot open the file.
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
    // Done before any value is read, so a misspelt required key is reported as unknown, with its
    // line, and not as missing.
    bilinmeyenleriReddet(yol);
    // Starts out with the defaults; the calls to sayi below pass the field's own current value as
    // the fallback, so no default is repeated here.
    ServisAyarlari a;
    const QString adres = ini.readString(bolum, QStringLiteral("DinlemeAdresi")).trimmed();
    if (!adres.isEmpty()) {
        // "*" is no address that setAddress could parse, so it is taken first. Host names are
        // refused, since setAddress looks nothing up.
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
    // This file is optional, but dosya throws on an empty value, so the key is tested before the
    // call.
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

// A key newly read in oku must be added here too, or files using it are refused before it is read.
// The list is built once, on first use, and its order is the one shown in the error message.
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
    // One less than the ideal thread count, held between 1 and 4: a count of 1 gives 0, raised to
    // 1; 4 gives 3; 16 gives 15, lowered to 4.
    return qBound(1, QThread::idealThreadCount() - 1, 4);
}
