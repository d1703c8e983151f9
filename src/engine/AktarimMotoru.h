#pragma once
// The transfer engine: the work of the workspace without a window. It owns the target and the
// source connection and runs the connect, the set-up and completion statements, and the
// single-group and all-groups transfer and clean-up passes with their table checks and physician
// record. A run works on a snapshot (CalismaDegerleri, GrupGoruntusu) taken when it starts and
// reads nothing else; it reports every step, group record, log row, timing text and loaded table to
// its observer and asks its dialogs there. Every run but a dry one is recorded centrally as it
// goes (CalismaKaydi): a start that cannot be recorded keeps it from starting
// (KayitBaslatilamadi, the reason shown), a record that cannot be written later ends it as Kesildi.
// The window runs it on a worker thread (MotorIsParcacigi), the command line on its own thread.
// Every call, and the destructor, on the thread that opened the connections; IptalEt alone comes
// from any thread.
#include "CalismaKaydi.h"
#include "MotorGozlemcisi.h"
#include "SablonYerlestirme.h"
#include "VeritabaniBaglantisi.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QTime>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class GrupIscisi;

namespace AktarimCalistirma {
// Texts the runs show.
inline const QString HekimYokMetni =
    QStringLiteral("Lütfen Ahbs Datasına Hekim Bilgisini Ekleyiniz");
inline const QString TamamlandiMetni = QStringLiteral("Aktarım İşlemi Tamamlandı.");
inline const QString BaglantiHatasiMetni =
    QStringLiteral(" Lütfen Database Bağlantısını Kontrol Ediniz. ");
inline const QString BosKomutMetni = QStringLiteral("Çalıştırılacak komut metni boş.");
inline const QString TemizlemeTamamlandiMetni = QStringLiteral("Temizleme İşlemi Tamamlandı.");
// The closing message of a run in which a group or a statement failed.
inline QString TamamlanamadiMetni(int aGrup, int aKomut) {
    return QStringLiteral("Aktarım tamamlanamadı: %1 grup / %2 komut başarısız.")
        .arg(aGrup)
        .arg(aKomut);
}
inline QString TemizlenemediMetni(int aGrup) {
    return QStringLiteral("Temizleme tamamlanamadı: %1 grup başarısız.").arg(aGrup);
}
// Beside the closing message of a transfer that passed groups over.
inline QString AtlandiMetni(int aGrup) {
    return QStringLiteral("%1 grup atlandı: hedefte kayıtları var.").arg(aGrup);
}
// A single group's transfer failed: the group's name, then the server's text.
inline QString GrupAktarilamadiMetni(const QString &aGrup) {
    return QStringLiteral("'%1' grubu aktarılamadı: ").arg(aGrup);
}
// The row of a statement that the operator's cancel interrupted.
inline const QString IptalMetni = QStringLiteral("İşlem kullanıcı tarafından iptal edildi.");

// How a run ended.
enum class Sonuc {
    HekimYok,           // the target holds no physician: nothing was done
    Tamamlandi,         // transfer finished and reported complete
    Temizlendi,         // clean-up finished (reported with its closing message)
    AktarimBasarisiz,   // single group: its insert failed (the completion statements still ran)
    TemizlemeBasarisiz, // single group: its clean-up statement failed
    Kesildi,            // all groups: an error ended the run (shown with BaglantiHatasiMetni)
    ZatenCalisiyor,     // another run was under way: nothing was done
    HedefKullanimda,    // another connection holds the target's run lock: nothing was done
    IptalEdildi,        // the operator cancelled: the running statement was interrupted and
                        // rolled back, nothing after it ran
    KayitBaslatilamadi  // the run's start could not be recorded centrally: nothing was done
};

// What the operator is told when another run holds the target: `aHedef` the target's catalogue,
// `aSahibi` who holds it ("başka bir işlem" when that is not known).
QString HedefKullanimdaMetni(const QString &aHedef, const QString &aSahibi);
inline const QString BilinmeyenSahipMetni = QStringLiteral("başka bir işlem");

// What an all-groups run leaves besides the two logs.
struct TumunuAktarSonucu {
    Sonuc sonuc = Sonuc::Kesildi;
    // Start and end time of day; the end stays null for a clean-up and an interrupted run.
    QTime baslangic;
    QTime bitis;
    // Whole seconds on a monotonic clock; -1 when not measured.
    qint64 gecenSaniye = -1;
    // The error that ended the run (Kesildi), without the fixed text.
    QString hata;
};
} // namespace AktarimCalistirma

namespace BaglantiIslemleri {
// What the operator is told when the target or the source connection cannot be opened.
inline const QString HedefHataMetni = QStringLiteral("Bağlantı Kurulurken Hata ! ");
inline const QString KaynakHataMetni =
    QStringLiteral("Karşı veri tabanına Bağlantı Kurulurken Hata ! ");
// Any later error of the connect, followed by its text.
inline const QString AcilisHatasiMetni = QStringLiteral("Açılış Sırasında Hata Oluştu.. ");
} // namespace BaglantiIslemleri

// One group of the catalogue as the run takes it: the values of its row of mdSqlList, an edit in
// progress included.
struct GrupGoruntusu {
    QString ID;
    QString GRUP_ADI;
    QString AKTARIM_SIRA;
    QString FIRMASQL;
    QString ALAN_ISMI;
    QString INSERTSQL;
    QString TRUNCATE_SQL;
    QString IS_PLANI;
    // The validation query, run on the target after the insert committed (empty: none).
    QString DOGRULAMASQL;
    // The order numbers of the groups it reads from (GrupBagimliligi's text).
    QString BAGIMLILIK;
};

// How an all-groups transfer treats the groups' declared dependencies.
struct BagimlilikKurali {
    // Off: every group runs whatever happened to the groups it reads from.
    bool uygula = true;
    // Order numbers of groups that moved in an earlier run this one resumes: they satisfy.
    QList<qint64> karsilanan;
};

// Row `aSatir` of a group table of mdSqlList's layout; the current row while it is edited is read
// from its edit buffer.
GrupGoruntusu GrupGoruntusuOku(const MemTable &aGruplar, int aSatir);
// Every row of it, in list order.
QList<GrupGoruntusu> GrupGoruntuleri(const MemTable &aGruplar);
// Whether two snapshots of a group run the same statements (its texts and the values its
// templates fill in): what a run would take differs from the catalogue when they do not.
bool AyniMetinler(const GrupGoruntusu &a, const GrupGoruntusu &b);

// The workspace's values a run reads, taken once at its start.
struct CalismaDegerleri {
    // The firm chooser's value as text (empty while no firm is chosen).
    QString firmaDegeri;
    // Catalogue names of the connection record: source and target database.
    QString FAktCatolog;
    QString FTembrixCatolog;
    bool dbBirlestir = false;
    QDate dtBastarihi;
    QDate dtBittarihi;
    // Completion statements (their IDs) that a resumed run does not send again: they succeeded,
    // or may have, in the run it resumes.
    QSet<qint64> atlanacakTamamlama;

    // The firm's catalogue as the central database gave it, before any edit in the window; null:
    // the groups the run takes are the catalogue's. The run record compares the two.
    std::shared_ptr<const QList<GrupGoruntusu>> katalog;
    // The catalogue's fingerprint when the caller has taken it already; null: the run takes it.
    std::shared_ptr<const KatalogOzeti> katalogOzeti;

    // The firm id; without a firm the conversion error "'' is not a valid integer value".
    qint64 firmaId() const;
    // The template values for `aGrup` (none: catalogue names and merge values only).
    SablonDegerleri sablon(const GrupGoruntusu *aGrup = nullptr) const;
};

// One connection as the connect opens it: server text, login, own and other catalogue.
struct BaglantiBilgisi {
    QString sunucu;
    QString kullanici;
    QString sifre;
    QString katalog;
    QString digerKatalog;
};

class AktarimMotoru {
public:
    explicit AktarimMotoru(MotorGozlemcisi &aGozlemci);
    ~AktarimMotoru();
    AktarimMotoru(const AktarimMotoru &) = delete;
    AktarimMotoru &operator=(const AktarimMotoru &) = delete;

    MotorGozlemcisi &gozlemci() { return m_gozlemci; }

    // How many groups an all-groups transfer runs at once (at least 1); set before the connect,
    // which opens a pair of connections for each where the server lets several write at once.
    void setParalel(int aSayi) { m_paralel = qMax(1, aSayi); }
    int paralel() const { return m_paralel; }
    // How many run at once as connected: 1 on the folder server (one writer per file).
    int calisanParalel() const { return m_isciler.empty() ? 1 : int(m_isciler.size()); }

    // Who runs and from where, for the run record (CalismaKaydi); set before a run starts.
    void setCalismaKimligi(const CalismaKimligi &aKimlik) { m_kimlik = aKimlik; }

    // Target (Norvale) and source (the firm's database).
    VeritabaniBaglantisi BaglantiNorvale;
    VeritabaniBaglantisi Baglanti;
    // Whether each is open, as last opened or closed here; any thread may read them.
    bool hedefBagli() const { return m_hedefBagli.load(); }
    bool kaynakBagli() const { return m_kaynakBagli.load(); }

    // Closes, sets and opens one connection; raises the driver's error, or an error of its own
    // when it did not come up.
    static void BaglantiyiAc(VeritabaniBaglantisi &aBaglanti, const BaglantiBilgisi &aBilgi);

    // The connect. Both catalogue names are checked first, then the target and the source are
    // opened (a failure is reported with HedefHataMetni or KaynakHataMetni and the driver's
    // reason as detail, and ends the connect with false); then the firm's groups are loaded, both
    // logs emptied, the set-up statements run and the operator's rights loaded. An error of
    // those later steps passes to the caller.
    bool Baglan(const BaglantiBilgisi &aHedef, const BaglantiBilgisi &aKaynak,
                const CalismaDegerleri &aDegerler, qint64 aKullaniciId);

    // The firm's set-up (`aAktarimSonrasi` false) or completion statements on the target, each
    // with its placeholders filled and as a step of its own, one update-log row each: success or
    // failure (with the server's message), the run goes on. The statement list is handed to the
    // observer afterwards. A failing gateway call or a missing firm passes to the caller.
    // Returns how many statements failed.
    int UpdateleriCalistir(const CalismaDegerleri &aDegerler, bool aAktarimSonrasi);
    // The completion statements run by themselves (the window's "U"), recorded as a run of their
    // own; the closing message follows unless cancelled.
    AktarimCalistirma::Sonuc UCalistir(const CalismaDegerleri &aDegerler);
    // The closing message of a transfer: TamamlandiMetni only when no group and no statement
    // failed; a count of the groups passed over beside it.
    // `aDogrulanamayan` groups moved unproven, `aCalismayan` waited for a group that did not
    // move: either keeps the run from being complete, and each is said on a line of its own.
    static QString KapanisMetni(int aBasarisizGrup, int aBasarisizKomut, int aAtlanan,
                                int aDogrulanamayan = 0, int aCalismayan = 0);

    // Single-group run: clean-up when `aTruncate`, else transfer. The physician test first (a
    // missing physician shows HekimYokMetni); a preparation error passes to the caller with
    // nothing executed. The statement's error is shown once its step has ended; a transfer then
    // runs the completion statements and reports TamamlandiMetni only when the insert succeeded.
    AktarimCalistirma::Sonuc TekGrup(const CalismaDegerleri &aDegerler, const GrupGoruntusu &aGrup,
                                     bool aTruncate);

    // All-groups run over `aGruplar` in order. The physician test comes first (its own error
    // passes to the caller); every later error ends the run with BaglantiHatasiMetni followed by
    // the error text. Each group that starts ends with one record (grupBitti): a failing
    // statement gives it a failure, a failing count after its insert "moved but not counted",
    // and the run goes on. The clean-up pass empties both logs and passes over a group whose
    // TRUNCATE_SQL is empty; the transfer pass empties the transfer log only, passes over a group
    // whose check query returns a row, counts the rows of groups whose IS_PLANI is "0" and
    // finishes with the completion statements, the physician record for `aKullaniciId`, the
    // check list and KapanisMetni. Every group is one step of the progress window, reported when
    // it has ended; a group's count is reported as unknown (-1) at its step's start.
    // A group that declares the groups it reads from (BAGIMLILIK) runs only when each of them
    // that takes part in the run (`aKural`) moved, moved uncounted, moved flagged or was passed
    // over; otherwise its record says which one it waits for (BagimlilikBekliyor) and nothing of
    // it runs. A dependency on a group outside the run is not waited for; the clean-up pass keeps
    // its order and waits for nothing. A text that is no dependency list fails its group.
    AktarimCalistirma::TumunuAktarSonucu Tumu(const CalismaDegerleri &aDegerler,
                                              const QList<GrupGoruntusu> &aGruplar, bool aTruncate,
                                              qint64 aKullaniciId,
                                              const BagimlilikKurali &aKural = {});

    // Cancels the run under way from any thread: the running statement is interrupted on the
    // server and no later statement of the run starts. Stays in force until the next run starts.
    // The interrupted statement is rolled back whole and logged as a failed row carrying
    // IptalMetni (the server's text as its error; a single-group run logs nothing and shows no
    // dialog); a group whose insert went through before the cancel came (one cancelled during its
    // count) stays moved, not counted; the run then ends with IptalEdildi: no completion
    // statements, physician record, check list or closing message follow. A cancelled set-up run of
    // the connect ends the set-up statements only: the operator's rights are still loaded, the
    // connections stay open.
    void IptalEt();
    bool IptalIstendi() const { return m_iptal.load(); }
    // A new job of the worker starts: a cancel that an earlier job left behind no longer holds
    // (a run forgets it on its own; a job that is no run, the query runner's, relies on this).
    void IptalSifirla() {
        if (m_calismaDerinligi == 0)
            m_iptal = false;
    }
    // A dry run: every statement a real run would send to the source, the target and the
    // procedure service is reported to the observer (komutGonderilecek), in the run's order and
    // with its placeholders filled. Reads still run (the check queries, which decide which groups
    // are passed over; the physician test and read; the calls that fetch statements, groups and
    // rights); what writes (set-up, insert, clean-up and completion statements, the physician
    // calls) and the count are reported only, and get no log row (a group that would have run gets
    // no record). Nothing is written on the
    // source, the target or the central database.
    void setKuruCalisma(bool aKuru) { m_kuru = aKuru; }
    bool kuruCalisma() const { return m_kuru; }

    // One statement of a run on the source connection and what it did (nothing in a dry run); a
    // text without any character raises. With `aSayilacak`, the rows of that query are counted
    // on the server inside the statement's transaction, before it (a dry run reports the count
    // first).
    // `aSayildi` hears the count as soon as it is known.
    VeritabaniBaglantisi::BatchResult
    QryAktarCalistir(const QString &aSql, const QString &aSayilacak = QString(),
                     const std::function<void(qint64)> &aSayildi = {});

private:
    void temizlemeGecisi(const CalismaDegerleri &d, const QList<GrupGoruntusu> &gruplar,
                         AktarimCalistirma::TumunuAktarSonucu &sonuc);
    void aktarimGecisi(const CalismaDegerleri &d, const QList<GrupGoruntusu> &gruplar,
                       qint64 kullaniciId, const BagimlilikKurali &kural,
                       AktarimCalistirma::TumunuAktarSonucu &sonuc);
    // The group's validation query on the target after its insert: what it found goes into the
    // record; a query that fails flags the group with its error.
    void dogrula(VeritabaniBaglantisi &aHedef, const CalismaDegerleri &d, const GrupGoruntusu &g,
                 GrupSonucu &kayit);
    // QryAktarCalistir on a source connection of a worker's (or the run's own).
    VeritabaniBaglantisi::BatchResult kaynaktaCalistir(VeritabaniBaglantisi &aKaynak,
                                                       const QString &aSql,
                                                       const QString &aSayilacak,
                                                       const std::function<void(qint64)> &aSayildi);
    // One group of the transfer pass once it may run, on a pair of connections (the run's own,
    // or a worker's on its thread): its check queries, its count and insert as one unit, and its
    // validation query. None when a cancel came after its check queries without interrupting
    // one (the group left no trace). `aGozlemci` hears the check queries' steps (the run's own
    // pair only); `aSayildi` the count as soon as it is known; `aYinele`: a deadlock's victim is
    // run once more (groups running side by side cause it). Raises what the run cannot go on
    // after (the gateway's failure).
    std::optional<GrupSonucu> grubuAktar(VeritabaniBaglantisi &aHedef,
                                         VeritabaniBaglantisi &aKaynak, const CalismaDegerleri &d,
                                         const GrupGoruntusu &g, int aSatir,
                                         MotorGozlemcisi *aGozlemci,
                                         const std::function<void(qint64)> &aSayildi, bool aYinele);
    // The workers opened at the connect; none: groups run one at a time on the run's own pair.
    void iscileriKapat();
    std::vector<std::unique_ptr<GrupIscisi>> m_isciler;
    // IptalEt reaches the workers from any thread.
    std::mutex m_iscilerKilidi;
    int m_paralel = 1;
    // A record of group `aSatir` begun now, and its report once it has ended.
    static GrupSonucu grupSonucuBaslat(const GrupGoruntusu &aGrup, int aSatir, bool aTemizleme);
    void grupSonucuBildir(GrupSonucu &aSonuc);
    QTime saatYaz(ZamanEtiketi aEtiket);
    void durumYayinla();
    // A dry run's report of a statement; nothing in a real run.
    void kuruBildir(KomutHedefi aHedef, const QString &aMetin);
    // A writing statement on the target: sent, or in a dry run reported.
    void hedefteCalistir(const QString &aSql);
    // The physician test, reported in a dry run.
    bool hekimVar();
    // Records the start of a run (not in a dry run) and reports it; false, with the reason shown,
    // when it could not be recorded.
    bool calismaBaslat(CalismaKaydi &aKayit, const CalismaDegerleri &aDegerler,
                       const QList<GrupGoruntusu> &aGruplar, CalismaKipi aKip);
    // Records the end; a failure is returned (empty: none).
    QString calismaBitir(CalismaKaydi &aKayit, AktarimCalistirma::Sonuc aSonuc,
                         const QString &aHata, qint64 aSureMs);

    // Marks a run from its start to its end; the outermost one forgets a cancel left from an
    // earlier run.
    class CalismaKapsami;
    // Holds the target's run lock for a run that writes it, from its start to its end, unless the
    // engine holds it already (a run inside another) or the run is dry.
    class HedefKilidi;
    bool m_hedefKilitli = false;
    // The held target's name for the run record (empty while none is held, or it has none).
    QString m_hedefKimligi;
    QString m_hedefKatalog;
    int m_calismaDerinligi = 0;

    MotorGozlemcisi &m_gozlemci;
    // The record of the run under way, null outside runs and in a dry run.
    CalismaKaydi *m_kayit = nullptr;
    CalismaKimligi m_kimlik;
    // The connect's server texts, as the run record names them.
    QString m_sunucu;
    std::atomic<bool> m_hedefBagli{false};
    std::atomic<bool> m_kaynakBagli{false};
    std::atomic<bool> m_iptal{false};
    bool m_kuru = false;
};
