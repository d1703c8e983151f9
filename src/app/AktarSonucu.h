#pragma once
// The result of one run of the command "aktar": what was asked (firm, mode, merge dates), every
// planned group with its state and the engine's record of it, the update log, and how the run
// ended. The same JSON document is printed by --json and written to the result file after every
// group, and read back to resume a run (--devam). A dry run keeps the statements it would have sent
// instead. Owned by the command; the engine's thread (the command's only thread).
#include "KatalogOzeti.h"
#include "MotorGozlemcisi.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QTime>
#include <optional>

// Where a group of the run stands.
enum class GrupDurumu {
    Bekliyor,            // not reached (yet)
    Calisiyor,           // started and not finished: the run is on it, or ended while on it
    Basarili,            // its statement (and count) succeeded
    Basarisiz,           // its statement failed or was cancelled: nothing of it is in the target
    AktarildiSayilamadi, // moved, not counted: its insert went through, its count failed
    Atlandi,             // passed over: a check query found its rows, or nothing to clean
    BagimlilikBekliyor   // not run: a group it reads from did not move (run by a resume)
};

struct GrupKaydi {
    qint64 id = 0;
    QString ad;
    // IS_PLANI "0": the run counts the group's rows; any other value: it does not.
    bool sayilir = false;
    GrupDurumu durum = GrupDurumu::Bekliyor;
    // The engine's record, once the group ended.
    std::optional<GrupSonucu> sonuc;
    // Why a passed-over group was not run.
    QString atlamaNedeni;
    // Finished in the run that this one resumes; not run again.
    bool onceki = false;

    // Whether a resumed run leaves it alone: it succeeded, was passed over, or its rows arrived.
    bool bitti() const;
    // Takes the engine's record: the state, and why a group passed over was not run.
    void sonucuAl(const GrupSonucu &aSonuc);

    // What a group passed over is told with.
    static inline const QString KontrolAtlamaMetni =
        QStringLiteral("Kontrol sorgusu hedefte kayıt buldu: aktarılmadı.");
    static inline const QString BosTemizlemeMetni =
        QStringLiteral("Temizleme komutu yok: çalıştırılmadı.");
};

// A statement that a dry run would have sent.
struct KuruKomut {
    KomutHedefi hedef = KomutHedefi::Hedef;
    QString metin;
    // The group whose statement it is; none for set-up, completion and service statements.
    std::optional<qint64> grupId;
};

class AktarSonucu {
public:
    // How the run ended; Calisiyor while it goes on (and in the file of a run that was killed).
    enum class Sonuc {
        Calisiyor,
        Tamamlandi,
        Temizlendi,
        Basarisiz,
        Kesildi,
        IptalEdildi,
        HekimYok,
        Kuru
    };

    qint64 firmaId = 0;
    QString firmaAdi;
    // The catalogues (databases) the run moved from and into, as the settings named them.
    QString kaynakKatalog;
    QString hedefKatalog;
    bool temizle = false;
    bool dbBirlestir = false;
    QDate baslangicTarihi;
    QDate bitisTarihi;
    bool kuru = false;

    QList<GrupKaydi> gruplar;
    QList<LogSatiri> update;
    // Where each completion statement (by ID) stands, recorded as the run goes: so that a resumed
    // run sends none again that is, or may be, in the target already.
    enum class Tamamlama {
        Gonderiliyor, // about to be sent or under way: not committed, sent again
        Isleniyor,    // every statement done, its commit under way: may be committed
        Basarili,     // committed
        Basarisiz,    // failed: nothing of it is there
        Onceki        // committed (or possibly) in a run this one resumes
    };
    QMap<qint64, Tamamlama> tamamlama;
    // The IDs a resumed run does not send again, and those among them whose commit was cut short.
    QSet<qint64> tamamlamaAtlanacak() const;
    QList<qint64> tamamlamaBelirsiz() const;
    QList<KuruKomut> komutlar;

    Sonuc sonuc = Sonuc::Calisiyor;
    // The error that ended the run (Kesildi).
    QString hata;
    QTime baslangic;
    QTime bitis;
    qint64 gecenSaniye = -1;

    // The run's central record: its id (0 until recorded), start and end (null until recorded),
    // who ran it from where with which program, and the catalogue's fingerprint when the run
    // started (none in a result file of an earlier version).
    qint64 calismaId = 0;
    QDateTime calismaBaslama;
    QDateTime calismaBitis;
    QString kullanici;
    QString bilgisayar;
    QString surum;
    std::optional<KatalogOzeti> katalogOzeti;
    // How many groups ran at once (0: not known, a result file of an earlier version).
    int paralel = 0;

    // Groups of this run (not carried over) that failed, moved without a count included; update
    // statements that failed; groups of this run not run (waiting ones included) or not finished.
    int basarisizGrup() const;
    // Groups of this run that moved but whose arrival could not be proven (counts differ, or
    // the validation query found rows).
    int dogrulanamayanGrup() const;
    int basarisizKomut() const;
    int calismayanGrup() const;
    // Every group and statement of this run succeeded (passed-over groups included).
    bool hepsiBasarili() const;

    // The result line after "Sonuç: ": "Tamamlandı" only when everything succeeded, otherwise how
    // many failed ("3 grup / 1 komut başarısız"), how the run ended and its elapsed time.
    QString ozet() const;

    QJsonObject json() const;
    // Reads a document json() wrote. Raises a Turkish AppError naming what is wrong.
    static AktarSonucu jsondan(const QJsonObject &aBelge);

    static QString durumAdi(GrupDurumu aDurum);
    static QString sonucAdi(Sonuc aSonuc);
    static QString hedefAdi(KomutHedefi aHedef);
};
