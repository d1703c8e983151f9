/*
 * Derives everything shown about a finished group from its stored outcome, counts and messages,
 * without changing them. dogrulanamadi is the central test: bilgiKodu and aciklama both ask it
 * before looking at durum, so the code and the description agree on a group that moved but could
 * not be proven. Fixed texts come from LogTablosu and AktarimCalistirma.
 */
#include "GrupSonucu.h"

#include "AktarimMotoru.h"
#include "LogAlanlari.h"

bool GrupSonucu::logSatiriVar() const {
    return durum != Durum::KontrolleAtlandi && durum != Durum::TemizlemeKomutuYok;
}

bool GrupSonucu::aktarildi() const {
    return durum == Durum::Aktarildi || durum == Durum::AktarildiSayilamadi;
}

// A group that moved but was not proven still lets its dependants run, while a clean-up without a
// command does not.
bool GrupSonucu::bagimliligiKarsilar() const {
    return aktarildi() || durum == Durum::KontrolleAtlandi;
}

// A missing count is no difference: 120 against 118 differs, 120 against an unknown number does
// not.
bool GrupSonucu::sayimFarkli() const {
    return kaynakSayisi && etkilenenSatir && *kaynakSayisi != *etkilenenSatir;
}

// Clean-up records are excluded whatever their counts say. A validation query that failed flags
// the group just as one that found rows does.
bool GrupSonucu::dogrulanamadi() const {
    return aktarildi() && !temizleme &&
           (sayimFarkli() || dogrulamaSatiri.value_or(0) > 0 || !dogrulamaHatasi.isEmpty());
}

int GrupSonucu::bilgiKodu() const {
    // Tested first because it overrides the success codes: a group in AktarildiSayilamadi whose
    // validation found 3 rows yields 3, not 2.
    if (dogrulanamadi())
        return 3;
    switch (durum) {
    case Durum::Aktarildi:
    case Durum::KontrolleAtlandi:
    case Durum::TemizlemeKomutuYok:
        return 0;
    case Durum::AktarildiSayilamadi:
        return 2;
    case Durum::BagimlilikBekliyor:
        return 4;
    case Durum::Basarisiz:
    case Durum::IptalEdildi:
        break;
    }
    return 1;
}

QString GrupSonucu::bilgiMetni() const {
    return LogTablosu::BilgiMetni(QString::number(bilgiKodu()));
}

// A count of zero is printed as "0"; only an absent one gets the placeholder.
QString GrupSonucu::kayitSayisiMetni() const {
    return kaynakSayisi ? QString::number(*kaynakSayisi) : LogTablosu::YokMetni;
}

QString GrupSonucu::sunucuMesaji() const {
    QStringList mesajlar;
    for (const QString *m : {&kontrolHatasi, &hata, &dogrulamaHatasi})
        if (!m->isEmpty())
            mesajlar.append(*m);
    return mesajlar.join(u'\n');
}

QString GrupSonucu::aciklama() const {
    QString metin;
    // Here the reasons replace the text that durum would give. A failed count's message in hata is
    // therefore left out of the description, but sunucuMesaji still carries it.
    if (dogrulanamadi()) {
        QStringList nedenler;
        if (sayimFarkli())
            nedenler.append(QStringLiteral("Kaynak sorgusu %1 kayıt saydı, ekleme %2 kayıt yazdı.")
                                .arg(*kaynakSayisi)
                                .arg(*etkilenenSatir));
        // The samples are optional: 2 bad rows with samples a and b read "... 2 hatalı kayıt
        // buldu: a; b.", without samples the sentence ends after "buldu".
        if (dogrulamaSatiri.value_or(0) > 0) {
            QString d =
                QStringLiteral("Doğrulama sorgusu %1 hatalı kayıt buldu").arg(*dogrulamaSatiri);
            if (!dogrulamaOrnekleri.isEmpty())
                d += QStringLiteral(": ") + dogrulamaOrnekleri.join(QStringLiteral("; "));
            nedenler.append(d + QLatin1Char('.'));
        }
        if (!dogrulamaHatasi.isEmpty())
            nedenler.append(QStringLiteral("Doğrulama sorgusu çalışmadı: ") + dogrulamaHatasi);
        metin = nedenler.join(QLatin1Char(' '));
        if (kendiIslemi)
            metin += LogTablosu::KendiIslemiMetni;
        return metin;
    }
    switch (durum) {
    case Durum::Aktarildi:
    case Durum::KontrolleAtlandi:
    case Durum::TemizlemeKomutuYok:
        break;
    case Durum::AktarildiSayilamadi:
    case Durum::Basarisiz:
        metin = hata;
        break;
    case Durum::IptalEdildi:
        metin = AktarimCalistirma::IptalMetni;
        break;
    case Durum::BagimlilikBekliyor:
        // The number is filled in first and the name last, so a percent sign in a group's name is
        // not taken for a placeholder.
        metin =
            QStringLiteral("Bekliyor: %1 - %2 aktarılamadı.").arg(bekledigiSira).arg(bekledigiAd);
        break;
    }
    if (kendiIslemi)
        metin += LogTablosu::KendiIslemiMetni;
    return metin;
}
