/*
 * Signs an operator in through gateway procedure calls in a fixed order: version row, user row,
 * sign-in record, numeric id. A failed check ends the sequence, so a version mismatch sends no
 * name or password and a refused user leaves no sign-in record. The field set-up functions run
 * before GirisYap, which closes each table before reading into it.
 */
#include "GirisIslemi.h"

#include "AppError.h"
#include "MemTable.h"
#include "Platform.h"
#include "SqlText.h"
#include "TJsonParsing.h"

#include <limits>

namespace GirisIslemi {
bool BosMetin(const QString &aMetin) {
    // One character above 32 settles it, which matches trimming both ends: a blank plus a tab is
    // empty, " a" is not. An empty string skips the loop and counts as empty, while a no-break
    // space (160) counts as text.
    for (const QChar c : aMetin)
        if (c.unicode() > 32)
            return false;
    return true;
}

void KullaniciTanimla(MemTable &mdKullanici) {
    mdKullanici.addTextField(QStringLiteral("ID"), 100);
    mdKullanici.addTextField(QStringLiteral("TCKIMLIKNO"), 11);
    for (const char *name :
         {"KULLANICIADI", "KULLANICISOYAD", "GIRISADI", "SIFRESI", "GOREVI", "TELEFONNO", "EMAIL"})
        mdKullanici.addTextField(QString::fromLatin1(name), 50);
    mdKullanici.addTextField(QStringLiteral("AKTIF"), 1);
}

void VersionTanimla(MemTable &mdVersionTakip) {
    mdVersionTakip.addTextField(QStringLiteral("ID"), 10);
    mdVersionTakip.addTextField(QStringLiteral("VERSION"), 10);
    mdVersionTakip.addTextField(QStringLiteral("AKTIF"), 10);
    mdVersionTakip.addTextField(QStringLiteral("EKLEYEN_KULLANICI"), 10);
    mdVersionTakip.addTextField(QStringLiteral("EKLEME_TARIHI"), 20);
}

void GirisKaydet(const MemTable &mdKullanici, const QString &aBilgisayarAdi) {
    TJsonParsing::ApiVeriKaydet(QStringLiteral("EXEC AKTARIM.dbo.sp_Login_Kaydet ") +
                                SqlText::literal(mdKullanici.value(QStringLiteral("ID"))) +
                                QLatin1Char(',') + SqlText::literal(aBilgisayarAdi));
}

Sonuc GirisYap(const QString &aSurum, const QString &aKullaniciAdi, const QString &aSifre,
               MemTable &mdVersionTakip, MemTable &mdKullanici, int &aKullaniciId) {
    mdVersionTakip.close();
    TJsonParsing::ReadJsonMemData(
        TJsonParsing::ApiBaglantisiKur(QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION ")),
        QStringLiteral("SonucKodu"), QStringLiteral("Detay"), &mdVersionTakip);
    // The versions are compared as text, not as numbers: "1.2" and "1.20" differ and stop the
    // sign-in here.
    if (aSurum != mdVersionTakip.value(QStringLiteral("VERSION")))
        return Sonuc::SurumFarkli;

    mdKullanici.close();
    TJsonParsing::ReadJsonMemData(
        TJsonParsing::ApiBaglantisiKur(QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIGIRISI ") +
                                       SqlText::literal(aKullaniciAdi) + QLatin1Char(',') +
                                       SqlText::literal(aSifre)),
        QStringLiteral("SonucKodu"), QStringLiteral("Detay"), &mdKullanici);
    if (mdKullanici.isEmpty())
        return Sonuc::HataliGiris;

    GirisKaydet(mdKullanici, Platform::computerName());
    const QString id = mdKullanici.value(QStringLiteral("ID"));
    // The id is held in 64 bits until its range is checked, because narrowing 2147483648 to int
    // would yield another user's number. When this throws, aKullaniciId keeps the caller's value.
    const qint64 kullaniciId = MemTable::toInteger(id);
    if (kullaniciId < std::numeric_limits<int>::min() ||
        kullaniciId > std::numeric_limits<int>::max())
        throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(id));
    aKullaniciId = int(kullaniciId);
    return Sonuc::Tamam;
}
} // namespace GirisIslemi
