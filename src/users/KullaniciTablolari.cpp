/*
 * Lays out two in-memory tables and interprets the texts their rows carry. IsaretOku is the single
 * reader of a mark and has three outcomes: true, false or unreadable. IsaretDegeri turns the third
 * into an error, for code that must decide, while IsaretMetni passes the raw text through, for
 * display.
 */
#include "KullaniciTablolari.h"

#include "AppError.h"
#include "MemTable.h"

#include <QLocale>

namespace KullaniciTablolari {

// The fields are complete before open(), and the window's controls look them up by name, so a
// renamed field must be changed there too.
void KullaniciListesiTanimla(MemTable &aTablo) {
    aTablo.addTextField(QStringLiteral("ID"), 100);
    aTablo.addTextField(QStringLiteral("TCKIMLIKNO"), 11);
    aTablo.addTextField(QStringLiteral("KULLANICIADI"), 50);
    aTablo.addTextField(QStringLiteral("KULLANICISOYAD"), 50);
    aTablo.addTextField(QStringLiteral("GIRISADI"), 50);
    aTablo.addTextField(QStringLiteral("SIFRESI"), 50);
    aTablo.addTextField(QStringLiteral("GOREVI"), 50);
    aTablo.addTextField(QStringLiteral("TELEFONNO"), 50);
    aTablo.addTextField(QStringLiteral("EMAIL"), 50);
    aTablo.addTextField(QStringLiteral("AKTIF"), 1);
    aTablo.open();
}

void KullaniciYetkileriTanimla(MemTable &aTablo) {
    aTablo.addTextField(QStringLiteral("KULLANICIADI"), 50);
    aTablo.addTextField(QStringLiteral("KULLANICISOYAD"), 50);
    for (const char *alan :
         {"KULLANICIID", "YETKIID", "YETKI", "YEKI_ID", "RISK", "YETKIADI", "GRUP_ADI"})
        aTablo.addTextField(QString::fromLatin1(alan), 100);
    aTablo.addTextField(QStringLiteral("SECILI"), 10);
    aTablo.open();
}

QString YetkiCagrisi(const QString &aId) {
    const QString id = aId.trimmed();
    bool sayi = !id.isEmpty();
    // Digits only, since toLongLong by itself would also take a sign: "-5" and "1.5" both end in
    // the error.
    for (const QChar c : id)
        sayi = sayi && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    qint64 deger = 0;
    // The conversion reports overflow through sayi, so 99999999999999999999 is refused too.
    if (sayi)
        deger = id.toLongLong(&sayi);
    if (!sayi)
        throw AppError(
            QStringLiteral("Kullanıcının ID değeri tam sayı değil: '%1'. Yetkiler getirilemedi.")
                .arg(aId));
    // The parsed number is written, not the given text: " 007 " becomes 7.
    return QStringLiteral("EXEC AKTARIM.DBO.sp_KULLANICIYETKILERINIGETIR ") +
           QString::number(deger);
}

std::optional<RiskDerecesi> RiskDerecesiBul(const QString &aRisk) {
    static const RiskDerecesi dereceler[] = {
        {QStringLiteral("Risksiz"), QColor(46, 139, 87)},
        {QStringLiteral("Az Riskli"), QColor(50, 205, 50)},
        {QStringLiteral("Orta Riskli"), QColor(255, 255, 0)},
        {QStringLiteral("Riskli"), QColor(255, 127, 80)},
        {QStringLiteral("Yüksek Riskli"), QColor(255, 0, 0)},
    };
    if (aRisk.size() != 1 || aRisk.at(0) < QLatin1Char('1') || aRisk.at(0) > QLatin1Char('5'))
        return std::nullopt;
    // "3" gives index 2, "Orta Riskli"; the test above keeps the index within 0 to 4.
    return dereceler[aRisk.at(0).unicode() - '1'];
}

std::optional<bool> IsaretOku(const QString &aSecili) {
    const QString metin = aSecili.trimmed();
    if (metin.isEmpty() || metin.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (metin.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool sayi = false;
    // The C locale reads a text alike under any user settings: "0.0" is false, "1" and "-1" are
    // true.
    const double deger = QLocale::c().toDouble(metin, &sayi);
    if (sayi)
        return deger != 0;
    return std::nullopt;
}

bool IsaretDegeri(const QString &aSecili) {
    if (const std::optional<bool> deger = IsaretOku(aSecili))
        return *deger;
    throw AppError(QStringLiteral("'%1' is not a valid boolean value").arg(aSecili));
}

QString IsaretMetni(const QString &aSecili) {
    const std::optional<bool> deger = IsaretOku(aSecili);
    if (!deger)
        return aSecili;
    return *deger ? Secili : Secilmemis;
}

} // namespace KullaniciTablolari
