#pragma once
// What the engine reports during the command "aktar", kept in the run's AktarSonucu: each group's
// state as it starts and the engine's record when it ends, the update log, and the statements of a
// dry run. The result file is rewritten after every such report, the progress line follows the
// groups, and the engine's messages go to the console's dialogs. A stop request that arrived
// before the run started is handed to the engine again when the first group begins. The engine's
// thread (the command's only thread).
#include "MotorGozlemcisi.h"

#include <QList>
#include <QString>
#include <atomic>

class AktarSonucu;
class AktarimMotoru;
class IlerlemeSatiri;

class AktarGozlemcisi : public SessizGozlemci {
public:
    // `aSiralar`: for each group of the list the engine runs, its index in `aSonuc.gruplar`.
    // `aDosya`: the result file, empty for none.
    AktarGozlemcisi(AktarSonucu &aSonuc, QList<int> aSiralar, QString aDosya,
                    IlerlemeSatiri &aIlerleme);

    // The engine to cancel while `aIstek` holds a stop request (non-zero).
    void kesmeBagla(AktarimMotoru *aMotor, const std::atomic<int> *aIstek);

    // Writes the result file now. A failure is reported once on standard error and the run goes
    // on; `aZorunlu` raises it instead.
    void dosyayaYaz(bool aZorunlu = false);

    // The connect's failure as the engine reported it.
    QString baglantiHatasi;

    void adimBasladi(AdimTuru aTur, const QString &aBaslik, int aEnCok, int aKayit) override;
    void grupBasladi(int aSatir) override;
    void grupBitti(const GrupSonucu &aSonuc) override;
    void calismaKaydedildi(const CalismaKaydiBilgisi &aBilgi) override;
    void komutGonderilecek(KomutHedefi aHedef, const QString &aMetin) override;
    void logBosaltildi(LogTuru aTur) override;
    void logSatiriEklendi(LogTuru aTur, const LogSatiri &aSatir) override;
    // Each stage is written to the result file before the engine goes on.
    void tamamlamaKomutu(qint64 aId, TamamlamaAsamasi aAsama) override;
    void mesaj(const QString &aMetin) override;
    void hata(const QString &aMetin, const QString &aAyrinti) override;

private:
    // The groups running now, as the progress line names them: the first three in list order,
    // then how many more ("A, B, C +2").
    QString calisanlar() const;
    int biten() const;

    AktarSonucu &m_sonuc;
    QList<int> m_siralar;
    QString m_dosya;
    IlerlemeSatiri &m_ilerleme;
    // Index in m_sonuc.gruplar of the group under way, -1 outside the groups.
    int m_gecerli = -1;
    bool m_yazmaHatasiBildirildi = false;
    AktarimMotoru *m_motor = nullptr;
    const std::atomic<int> *m_kesme = nullptr;
};
