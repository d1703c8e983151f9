#pragma once
// Records the steps an engine operation reports: the step open now and every advance's text.
#include "MotorGozlemcisi.h"

#include <QStringList>

class AdimKaydi : public SessizGozlemci {
public:
    // The open step's kind and title, empty when none is open.
    QString acikAdim;
    bool bekleAdimi = false;
    QStringList ilerlemeler;
    int acilan = 0;

    void adimBasladi(AdimTuru aTur, const QString &aBaslik, int, int) override {
        acikAdim = aBaslik;
        bekleAdimi = aTur == AdimTuru::Bekle;
        ++acilan;
    }
    void adimIlerledi(const QString &aAciklama, int) override { ilerlemeler << aAciklama; }
    void adimBitti() override { acikAdim.clear(); }
    void mesaj(const QString &) override {}
    void hata(const QString &, const QString &) override {}
};
