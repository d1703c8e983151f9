#pragma once
// The central record of a run, written through the procedure service: the run when it starts
// (sp_AKTARIM_CALISMA_BASLAT, which gives it its id), each group's record when the group ends
// (sp_AKTARIM_CALISMA_GRUP) and the end with the result (sp_AKTARIM_CALISMA_BITIR). A run killed
// on the way stays in the record without an end. No password or secret goes into it: the server
// text is taken without its user information. Every write that fails raises a Turkish AppError
// carrying the service's message.
// A group's record is written by a thread of the record's own while the run goes on with the
// next group (a central database's commit costs more than a group that moves nothing): the run
// waits when the record before the previous group's is still unwritten, so the record is at most
// one group behind the run, and a write that failed is raised at the next group's end. The
// start and the end are written on the caller's thread, the end after every group's record.
// The thread that runs the engine.
#include "GrupSonucu.h"
#include "KatalogOzeti.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct GrupGoruntusu;

// Who runs, and from where: set by the program on its engine.
struct CalismaKimligi {
    qint64 kullaniciId = 0;
    // Empty: the computer's name as the program set it at its start (bilgisayarAdiAta), else the
    // host's name.
    QString bilgisayar;
    // Empty: this program's version.
    QString surum;

    // The computer's name the program reads from its platform, for every run of the process.
    static void bilgisayarAdiAta(const QString &aAd);
    static QString bilgisayarAdi();
};

enum class CalismaKipi { Aktarim, Temizleme, TekGrup, TekGrupTemizleme, Update };

// What the record says of a run; the engine reports it when the run has been recorded and again
// when its end has (MotorGozlemcisi::calismaKaydedildi).
struct CalismaKaydiBilgisi {
    qint64 id = 0;
    QDateTime baslama;
    // Null until the end is recorded.
    QDateTime bitis;
    qint64 kullaniciId = 0;
    QString bilgisayar;
    QString surum;
    KatalogOzeti ozet;
    // How many groups ran at once.
    int paralel = 1;
};

// What the start of a run records besides its identity.
struct CalismaBaslangici {
    qint64 firmaId = 0;
    QString kaynakKatalog;
    QString hedefKatalog;
    // The server text; its secrets are taken out here.
    QString sunucu;
    CalismaKipi kip = CalismaKipi::Aktarim;
    bool dbBirlestir = false;
    QDate birlestirmeBaslangic;
    QDate birlestirmeBitis;
    KatalogOzeti ozet;
    // The target as its locked connection names it (VeritabaniBaglantisi::targetIdentity);
    // empty when the run holds no lock on it.
    QString hedefKimligi;
    // How many groups run at once.
    int paralel = 1;
    // The groups edited in the window, by id: the texts that ran where they differ from the
    // catalogue's (CalismaKaydi::duzenlenenGruplar); they go with the group's record.
    QHash<QString, QJsonObject> duzenlenen;
};

class CalismaKaydi {
public:
    CalismaKaydi() = default;
    // Waits for the records handed over (a failure is dropped: the caller has ended the run).
    ~CalismaKaydi();
    CalismaKaydi(const CalismaKaydi &) = delete;
    CalismaKaydi &operator=(const CalismaKaydi &) = delete;

    // Texts of the failures; the service's message follows each.
    inline static const QString BaslatilamadiMetni =
        QStringLiteral("Çalışma merkez veritabanına kaydedilemedi, çalışma başlatılmadı: ");
    inline static const QString YazilamadiMetni =
        QStringLiteral("Çalışma kaydı merkez veritabanına yazılamadı: ");

    // Records the start now; raises with BaslatilamadiMetni.
    void baslat(const CalismaBaslangici &aBaslangic, const CalismaKimligi &aKimlik);
    bool basladi() const { return m_bilgi.id > 0; }
    const CalismaKaydiBilgisi &bilgi() const { return m_bilgi; }

    // Hands over the record of a group that ended; raises with YazilamadiMetni when an earlier
    // record could not be written.
    void grupBitti(const GrupSonucu &aSonuc);
    // Returns once every record handed over is written; raises as grupBitti does.
    void bekle();
    // Records the end with the result's name and the error that ended the run; raises with
    // YazilamadiMetni. Nothing after it is written.
    void bitir(const QString &aSonuc, const QString &aHata, qint64 aSureMs);

    // The target named `aHedefKimligi` has just been locked: the runs the record holds on it
    // without an end no longer go on, and are ended as left unfinished. Raises as the writes do.
    static void hedefAlindi(const QString &aHedefKimligi);
    // Who holds the target named `aHedefKimligi` as far as the record knows ("Ad Soyad
    // (bilgisayar: PC, başlama: ..., çalışma 42)"); empty when it does not know (no run recorded
    // on it goes on, no name, or the record could not be read).
    static QString hedefSahibi(const QString &aHedefKimligi);
    // Item `aSira` (text `aMetin`) of the check list of run `aCalismaId` was ticked or unticked
    // by operator `aKullaniciId`; raises with KontrolYazilamadiMetni.
    static void kontrolIsaretlendi(qint64 aCalismaId, int aSira, const QString &aMetin,
                                   bool aIsaretli, qint64 aKullaniciId);
    inline static const QString KontrolYazilamadiMetni =
        QStringLiteral("Kontrol işareti merkez veritabanına kaydedilemedi: ");

    // A server text as the record keeps it: without an address's user information and without
    // the value of a connection string's password property.
    static QString sunucuMetni(const QString &aSunucu);
    static QString kipAdi(CalismaKipi aKip);
    static QString durumAdi(GrupSonucu::Durum aDurum);
    // Times as the record and the result document write them: ISO 8601 with milliseconds and
    // the time zone.
    static QString zamanMetni(const QDateTime &aZaman);
    // The differences of `aCalisan` from `aKatalog`, by group id (as the snapshot writes it), for
    // CalismaBaslangici: a group the catalogue does not hold comes with all its texts.
    static QHash<QString, QJsonObject> duzenlenenGruplar(const QList<GrupGoruntusu> &aCalisan,
                                                         const QList<GrupGoruntusu> &aKatalog);

private:
    void yazici();
    void yazicidanHata(std::unique_lock<std::mutex> &aKilit);

    CalismaKaydiBilgisi m_bilgi;
    QHash<QString, QJsonObject> m_duzenlenen;

    // The writer's queue of call texts and its state, under m_kilit.
    std::mutex m_kilit;
    std::condition_variable m_degisti;
    std::deque<QString> m_kuyruk;
    bool m_yaziyor = false;
    bool m_dur = false;
    QString m_hata;
    std::thread m_yazici;
};
