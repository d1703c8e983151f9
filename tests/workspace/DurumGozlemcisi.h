#pragma once
// An engine observer for tests without a window: log rows, group records and loaded tables go into
// a workspace state, timing texts into a map, dialogs through the installed dialog seam.
#include "CalismaAlaniDurumu.h"
#include "MotorGozlemcisi.h"

#include <QMap>

class DurumGozlemcisi : public SessizGozlemci {
public:
    explicit DurumGozlemcisi(CalismaAlaniDurumu &aDurum) : m_durum(aDurum) {}

    QMap<ZamanEtiketi, QString> zamanlar;
    int acikAdim = 0;

    void adimBasladi(AdimTuru, const QString &, int, int) override { acikAdim = 1; }
    void adimBitti() override { acikAdim = 0; }
    void logBosaltildi(LogTuru aTur) override;
    // Every group's record, in the order the groups ended.
    QList<GrupSonucu> sonuclar;
    void grupBitti(const GrupSonucu &aSonuc) override {
        sonuclar.append(aSonuc);
        m_durum.grupSonucuEkle(aSonuc);
    }
    void logSatiriEklendi(LogTuru aTur, const LogSatiri &aSatir) override {
        m_durum.logSatiriEkle(aTur, aSatir);
    }
    void zamanYazildi(ZamanEtiketi aEtiket, const QString &aMetin) override {
        zamanlar[aEtiket] = aMetin;
    }
    void tabloYuklendi(YuklenenTablo aHangi, std::shared_ptr<MemTable> aTablo) override;
    void mesaj(const QString &aMetin) override;
    void hata(const QString &aMetin, const QString &aAyrinti) override;

private:
    CalismaAlaniDurumu &m_durum;
};
