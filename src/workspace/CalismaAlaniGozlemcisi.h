#pragma once
// The window's side of the engine's reports: steps on the progress window (whose close request
// offers to cancel the run), log rows into the log tables, timing texts into their labels, loaded
// tables into the workspace's tables (a group's record as its transfer-log row), the connection
// panels of the status bar, dialogs through the dialog seam and the check list. User-interface
// thread (the engine's thread reaches it through MotorKoprusu).
#include "MotorGozlemcisi.h"

class CalismaAlaniDurumu;
class TFrmAktarimIslemleri;

class CalismaAlaniGozlemcisi : public SessizGozlemci {
public:
    CalismaAlaniGozlemcisi(TFrmAktarimIslemleri &aForm, CalismaAlaniDurumu &aDurum);

    // While true, a loaded group list is a connect's: the window's steps after it follow.
    bool baglaniyor = false;

    void adimBasladi(AdimTuru aTur, const QString &aBaslik, int aEnCok, int aKayit) override;
    void adimIlerledi(const QString &aAciklama, int aEnCok2) override;
    void adimBitti() override;
    void grupBasladi(int aSatir) override;
    void grupBitti(const GrupSonucu &aSonuc) override;
    void logBosaltildi(LogTuru aTur) override;
    void logSatiriEklendi(LogTuru aTur, const LogSatiri &aSatir) override;
    void zamanYazildi(ZamanEtiketi aEtiket, const QString &aMetin) override;
    void tabloYuklendi(YuklenenTablo aHangi, std::shared_ptr<MemTable> aTablo) override;
    void baglantiDurumu(bool aHedef, bool aAcik) override;
    void mesaj(const QString &aMetin) override;
    void hata(const QString &aMetin, const QString &aAyrinti) override;
    void kontrolListesiOlustur(qint64 aCalismaId) override;

private:
    TFrmAktarimIslemleri &m_form;
    CalismaAlaniDurumu &m_durum;
};
