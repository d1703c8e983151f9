/*
 * Looks for a physician on the target connection and passes that person's data on to the central
 * list. HekimBilgisiKaydet joins the parts: KayitliHekim reads one row with KayitSorgusu, and the
 * values it returns fill SilmeCagrisi and then KayitCagrisi, whose texts go to the gateway.
 * HekimKontrol stands apart and answers yes or no. No state is kept between calls.
 */
#include "HekimIslemleri.h"

#include "MotorGozlemcisi.h"
#include "SqlText.h"
#include "TJsonParsing.h"
#include "VeritabaniBaglantisi.h"

namespace {
// Both central calls write the schema in capitals, unlike the other calls of the workspace.
const QString CagriBasi = QStringLiteral("EXEC AKTARIM.DBO.");

QString metin(const VeritabaniBaglantisi::Result &aSonuc, const QString &aAlan) {
    // A NULL column reads as the empty text, as a missing row does.
    return aSonuc.fieldByName(aAlan).toString();
}
} // namespace

namespace HekimIslemleri {
QString KontrolSorgusu() {
    // Wider than KayitSorgusu: a target whose only physician is 'UZMDR' passes HekimKontrol, while
    // KayitliHekim then returns empty texts.
    return QStringLiteral(
        "select * from S_PERSONEL where GOREVI IN('AHUZM','UZM.DR','DR','UZMDR')");
}

QString KayitSorgusu() { return QStringLiteral("select * from S_PERSONEL where GOREVI ='DR'"); }

QString SilmeCagrisi(const HekimBilgisi &aHekim) {
    // The opening quote of the first literal ends the procedure name, so the call parses without a
    // blank.
    return CagriBasi + QStringLiteral("sp_HEKIMSIL") + SqlText::literal(aHekim.TCKIMLIKNO) +
           QLatin1Char(',') + SqlText::literal(aHekim.AILEHEKIMIKODU);
}

QString KayitCagrisi(const HekimBilgisi &aHekim, const QDateTime &aZaman, qint64 aFirmaId,
                     qint64 aKullaniciId) {
    // The arguments are unnamed and bind by position, so this order is part of the call.
    const QStringList degerler{
        SqlText::literal(aHekim.PERSONELADI),
        SqlText::literal(aHekim.PERSONELSOYADI),
        SqlText::literal(aHekim.TCKIMLIKNO),
        SqlText::literal(aHekim.AILEHEKIMIKODU),
        SqlText::literal(aZaman.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
        QString::number(aFirmaId),
        SqlText::literal(aHekim.TELEFONCEP),
        QString::number(aKullaniciId)};
    return CagriBasi + QStringLiteral("sp_HEKIMLISTESI_Kaydet") + degerler.join(QLatin1Char(','));
}

bool HekimKontrol(VeritabaniBaglantisi &aBaglantiNorvale) {
    return !aBaglantiNorvale.isEmpty(KontrolSorgusu());
}

HekimBilgisi KayitliHekim(VeritabaniBaglantisi &aBaglantiNorvale) {
    // Only the first row is used, so only that one is read.
    const VeritabaniBaglantisi::Result sonuc = aBaglantiNorvale.openQuery(KayitSorgusu(), 1);
    HekimBilgisi hekim;
    hekim.TCKIMLIKNO = metin(sonuc, QStringLiteral("TCKIMLIKNO"));
    hekim.AILEHEKIMIKODU = metin(sonuc, QStringLiteral("AILEHEKIMIKODU"));
    hekim.PERSONELADI = metin(sonuc, QStringLiteral("PERSONELADI"));
    hekim.PERSONELSOYADI = metin(sonuc, QStringLiteral("PERSONELSOYADI"));
    hekim.TELEFONCEP = metin(sonuc, QStringLiteral("TELEFONCEP"));
    return hekim;
}

void HekimBilgisiKaydet(VeritabaniBaglantisi &aBaglantiNorvale, qint64 aFirmaId,
                        qint64 aKullaniciId, const QDateTime &aZaman, MotorGozlemcisi *aGozlemci,
                        bool aKuru) {
    // A dry run needs an observer to report to; with aKuru set but no observer, both calls are
    // really sent.
    const bool kuru = aKuru && aGozlemci;
    // Held for its scope only: its end closes the step, also when the read or a call throws.
    const AdimOturumu adim(aGozlemci, AdimTuru::Bekle,
                           QStringLiteral("Hekim Bilgisi Oluşturuluyor Lütfen Bekleyiniz."), 0, 0);
    if (kuru)
        aGozlemci->komutGonderilecek(KomutHedefi::Hedef, KayitSorgusu());
    const HekimBilgisi hekim = KayitliHekim(aBaglantiNorvale);
    const auto gonder = [&](const QString &cagri) {
        if (kuru)
            aGozlemci->komutGonderilecek(KomutHedefi::Servis, cagri);
        else
            TJsonParsing::ApiVeriKaydet(cagri);
    };
    // The delete goes first because both calls carry the same TCKIMLIKNO and AILEHEKIMIKODU; if it
    // throws, the save is not sent.
    gonder(SilmeCagrisi(hekim));
    const QDateTime zaman = aZaman.isValid() ? aZaman : QDateTime::currentDateTime();
    gonder(KayitCagrisi(hekim, zaman, aFirmaId, aKullaniciId));
}
} // namespace HekimIslemleri
