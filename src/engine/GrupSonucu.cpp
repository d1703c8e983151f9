#include "GrupSonucu.h"

#include "AktarimMotoru.h"
#include "LogAlanlari.h"

bool GrupSonucu::logSatiriVar() const {
    return durum != Durum::KontrolleAtlandi && durum != Durum::TemizlemeKomutuYok;
}

bool GrupSonucu::aktarildi() const {
    return durum == Durum::Aktarildi || durum == Durum::AktarildiSayilamadi;
}

int GrupSonucu::bilgiKodu() const {
    switch (durum) {
    case Durum::Aktarildi:
    case Durum::KontrolleAtlandi:
    case Durum::TemizlemeKomutuYok:
        return 0;
    case Durum::AktarildiSayilamadi:
        return 2;
    case Durum::Basarisiz:
    case Durum::IptalEdildi:
        break;
    }
    return 1;
}

QString GrupSonucu::bilgiMetni() const {
    return LogTablosu::BilgiMetni(QString::number(bilgiKodu()));
}

QString GrupSonucu::kayitSayisiMetni() const {
    return kaynakSayisi ? QString::number(*kaynakSayisi) : LogTablosu::YokMetni;
}

QString GrupSonucu::sunucuMesaji() const {
    if (kontrolHatasi.isEmpty())
        return hata;
    return hata.isEmpty() ? kontrolHatasi : kontrolHatasi + u'\n' + hata;
}

QString GrupSonucu::aciklama() const {
    QString metin;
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
    }
    if (kendiIslemi)
        metin += LogTablosu::KendiIslemiMetni;
    return metin;
}
