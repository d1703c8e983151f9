#pragma once
// What the transfer engine reports while it works: a step begins, advances and ends (the window
// shows them on the progress window, the command line ignores them), a group ends with its
// record, an update-log row is added, a timing text is written, a table has been loaded, a
// connection came up or not, and the dialogs the run asks in its order (the work that follows
// waits for the answer). The engine calls it on the thread it runs on; an implementation that
// paints must hand the calls over to its own thread.
// Every report is pure here, so that a class that must pass all of them on (the window's bridge)
// does not build while it misses one; an observer that wants only some derives from
// SessizGozlemci.
#include "CalismaKaydi.h"
#include "GrupSonucu.h"

#include <QString>
#include <memory>

class MemTable;

// The two faces of the progress window the engine's steps use: a compact wait and a count.
enum class AdimTuru { Bekle, Aktar };

// Which log a row goes to.
enum class LogTuru { Aktarim, Update };

// One row of the update log: the statement's id and description. `hata` is the server's message
// of a failed statement. (A transfer group's outcome is its GrupSonucu.)
struct LogSatiri {
    qint64 id = 0;
    QString aktarilan;
    bool basarili = true;
    QString aciklama;
    QString hata;
    // How long the statement took, on a monotonic clock; -1 when not measured.
    qint64 sureMs = -1;
};

// Where a statement of a dry run would have gone.
enum class KomutHedefi { Kaynak, Hedef, Servis };

// The timing texts of a run: start and end as times of day (HH:mm:ss), elapsed "<n> Sn.".
enum class ZamanEtiketi {
    AktarimBaslangic,
    AktarimBitis,
    AktarimGecen,
    UpdateBaslangic,
    UpdateBitis,
    UpdateGecen
};

// Where a completion statement stands, for a run that records it as it goes: about to be sent,
// or every statement of it done and its commit next (from then on it may be in the target).
enum class TamamlamaAsamasi { Basliyor, Isleniyor };

// Tables the engine loads for the window: it fills a table of its own and hands it over.
enum class YuklenenTablo { SqlList, AktarimAyarlari, KullaniciYetki };

class MotorGozlemcisi {
public:
    virtual ~MotorGozlemcisi() = default;

    virtual void adimBasladi(AdimTuru aTur, const QString &aBaslik, int aEnCok, int aKayit) = 0;
    virtual void adimIlerledi(const QString &aAciklama, int aEnCok2) = 0;
    virtual void adimBitti() = 0;

    // The all-groups run reached the group in row `aSatir` of the snapshot's list (the row past
    // the last one: it has passed them all).
    virtual void grupBasladi(int aSatir) = 0;
    // The group the run is on has ended (passed over included), once per group; a group that a
    // cancel or an error kept from starting gets none.
    virtual void grupBitti(const GrupSonucu &aSonuc) = 0;
    // The run has been recorded centrally (its id, start and fingerprint), and again once its
    // end has (bitis set). A dry run is not recorded.
    virtual void calismaKaydedildi(const CalismaKaydiBilgisi &aBilgi) = 0;
    // A dry run: the statement that a real run would send now to `aHedef`, placeholders filled.
    virtual void komutGonderilecek(KomutHedefi aHedef, const QString &aMetin) = 0;
    virtual void logBosaltildi(LogTuru aTur) = 0;
    // A row of the update log (LogTuru::Update; the transfer log's rows come with grupBitti).
    virtual void logSatiriEklendi(LogTuru aTur, const LogSatiri &aSatir) = 0;
    // A completion statement (its ID) reached `aAsama`; its outcome follows as its update-log row.
    virtual void tamamlamaKomutu(qint64 aId, TamamlamaAsamasi aAsama) = 0;
    virtual void zamanYazildi(ZamanEtiketi aEtiket, const QString &aMetin) = 0;
    // `aTablo` was filled on the engine's thread and is no longer touched there.
    virtual void tabloYuklendi(YuklenenTablo aHangi, std::shared_ptr<MemTable> aTablo) = 0;
    // The target (`aHedef`) or the source connection was opened (`aAcik`) or not.
    virtual void baglantiDurumu(bool aHedef, bool aAcik) = 0;

    // Dialogs, in the run's order; each returns once the operator has answered.
    virtual void mesaj(const QString &aMetin) = 0;
    virtual void hata(const QString &aMetin, const QString &aAyrinti) = 0;
    // The all-groups transfer has finished its work: the check list is built before the closing
    // message. `aCalismaId` is the run's id in the central record, whose check list it is (0: the
    // run was not recorded).
    virtual void kontrolListesiOlustur(qint64 aCalismaId) = 0;
};

// An observer that lets every report pass but the dialogs, which it must answer.
class SessizGozlemci : public MotorGozlemcisi {
public:
    void adimBasladi(AdimTuru, const QString &, int, int) override {}
    void adimIlerledi(const QString &, int) override {}
    void adimBitti() override {}
    void grupBasladi(int) override {}
    void grupBitti(const GrupSonucu &) override {}
    void calismaKaydedildi(const CalismaKaydiBilgisi &) override {}
    void komutGonderilecek(KomutHedefi, const QString &) override {}
    void logBosaltildi(LogTuru) override {}
    void logSatiriEklendi(LogTuru, const LogSatiri &) override {}
    void tamamlamaKomutu(qint64, TamamlamaAsamasi) override {}
    void zamanYazildi(ZamanEtiketi, const QString &) override {}
    void tabloYuklendi(YuklenenTablo, std::shared_ptr<MemTable>) override {}
    void baglantiDurumu(bool, bool) override {}
    void kontrolListesiOlustur(qint64) override {}
};

// One step for a scope: begun on construction, ended on every path out. No observer, no step.
class AdimOturumu {
public:
    AdimOturumu(MotorGozlemcisi *aGozlemci, AdimTuru aTur, const QString &aBaslik, int aEnCok,
                int aKayit)
        : m_gozlemci(aGozlemci) {
        if (m_gozlemci)
            m_gozlemci->adimBasladi(aTur, aBaslik, aEnCok, aKayit);
    }
    ~AdimOturumu() {
        if (m_gozlemci)
            m_gozlemci->adimBitti();
    }
    AdimOturumu(const AdimOturumu &) = delete;
    AdimOturumu &operator=(const AdimOturumu &) = delete;

private:
    MotorGozlemcisi *m_gozlemci;
};
