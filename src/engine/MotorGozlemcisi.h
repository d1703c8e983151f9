#pragma once
// What the transfer engine reports while it works: a step begins, advances and ends (the window
// shows them on the progress window, the command line ignores them), a log row is added, a timing
// text is written, a table has been loaded, a connection came up or not, and the dialogs the run
// asks in its order (the work that follows waits for the answer). The engine calls it on the
// thread it runs on; an implementation that paints must hand the calls over to its own thread.
#include <QString>
#include <memory>
#include <optional>

class MemTable;

// The two faces of the progress window the engine's steps use: a compact wait and a count.
enum class AdimTuru { Bekle, Aktar };

// Which log a row goes to.
enum class LogTuru { Aktarim, Update };

// One log row. The transfer log shows the group and its count; the update log the statement's
// description. `hata` is the server's message of a failed statement or check query.
struct LogSatiri {
    qint64 id = 0;
    QString aktarilan;
    std::optional<qint64> kayitSayisi;
    bool basarili = true;
    QString aciklama;
    QString hata;
    // How long the statement (and the group's count) took, on a monotonic clock; -1 when not
    // measured.
    qint64 sureMs = -1;
    // A failed transfer row whose insert went through: only counting its rows failed.
    bool sayilamadi = false;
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

// Tables the engine loads for the window: it fills a table of its own and hands it over.
enum class YuklenenTablo { SqlList, AktarimAyarlari, KullaniciYetki };

class MotorGozlemcisi {
public:
    virtual ~MotorGozlemcisi() = default;

    virtual void adimBasladi(AdimTuru aTur, const QString &aBaslik, int aEnCok, int aKayit) {
        (void)aTur, (void)aBaslik, (void)aEnCok, (void)aKayit;
    }
    virtual void adimIlerledi(const QString &aAciklama, int aEnCok2) {
        (void)aAciklama, (void)aEnCok2;
    }
    virtual void adimBitti() {}

    // The all-groups run reached the group in row `aSatir` of the snapshot's list.
    virtual void grupBasladi(int aSatir) { (void)aSatir; }
    // The group in row `aSatir` was passed over: the target already holds its rows.
    virtual void grupAtlandi(int aSatir) { (void)aSatir; }
    // A dry run: the statement that a real run would send now to `aHedef`, placeholders filled.
    virtual void komutGonderilecek(KomutHedefi aHedef, const QString &aMetin) {
        (void)aHedef, (void)aMetin;
    }
    virtual void logBosaltildi(LogTuru aTur) { (void)aTur; }
    virtual void logSatiriEklendi(LogTuru aTur, const LogSatiri &aSatir) {
        (void)aTur, (void)aSatir;
    }
    virtual void zamanYazildi(ZamanEtiketi aEtiket, const QString &aMetin) {
        (void)aEtiket, (void)aMetin;
    }
    // `aTablo` was filled on the engine's thread and is no longer touched there.
    virtual void tabloYuklendi(YuklenenTablo aHangi, std::shared_ptr<MemTable> aTablo) {
        (void)aHangi, (void)aTablo;
    }
    // The target (`aHedef`) or the source connection was opened (`aAcik`) or not.
    virtual void baglantiDurumu(bool aHedef, bool aAcik) { (void)aHedef, (void)aAcik; }

    // Dialogs, in the run's order; each returns once the operator has answered.
    virtual void mesaj(const QString &aMetin) = 0;
    virtual void hata(const QString &aMetin, const QString &aAyrinti) = 0;
    // The all-groups transfer has finished its work: the check list is built before the closing
    // message.
    virtual void kontrolListesiOlustur() {}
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
