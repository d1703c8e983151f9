#pragma once
// How one group of an all-groups run ended, made by the engine when the group ends and reported
// once (MotorGozlemcisi::grupBitti). The window's log row, the console's table, the JSON result
// and the result file are all painted from it, with the texts below, so that they cannot disagree.
// A value; any thread.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

struct GrupSonucu {
    enum class Durum {
        Aktarildi,           // its statement went through (a clean-up: its clean-up statement)
        AktarildiSayilamadi, // its insert went through, its count did not: the rows are there
        Basarisiz,           // its statement failed: nothing of it is in the target
        KontrolleAtlandi,    // a check query found its rows in the target: not run
        TemizlemeKomutuYok,  // a clean-up without a clean-up statement: not run
        IptalEdildi,         // the operator's cancel interrupted its statement, rolled back whole
        BagimlilikBekliyor   // a group it reads from did not move in this run: not run
    };

    Durum durum = Durum::Basarisiz;
    // A record of the clean-up pass.
    bool temizleme = false;
    // The group's ID, GRUP_ADI and row in the run's snapshot.
    qint64 id = 0;
    QString ad;
    int satir = -1;
    // The source rows counted after the insert; none when the group is not counted or its count
    // did not come.
    std::optional<qint64> kaynakSayisi;
    // The rows the insert affected as the connection reports them; none when it cannot tell.
    std::optional<qint64> etkilenenSatir;
    // The batch ran as written, outside a transaction of ours.
    bool kendiIslemi = false;
    // On a monotonic clock; -1 when not measured.
    qint64 sureMs = -1;
    // The server's message of its failed statement or count, and of a check query that failed
    // (taken as finding no rows).
    QString hata;
    QString kontrolHatasi;
    // Wall-clock start and end of the group's work.
    QDateTime baslangic;
    QDateTime bitis;
    // What the group's validation query found wrong in the target after its insert (none: no
    // validation query ran), and the first few of those rows as text.
    std::optional<qint64> dogrulamaSatiri;
    QStringList dogrulamaOrnekleri;
    // The server's message of a validation query that failed: the group is flagged all the same.
    QString dogrulamaHatasi;
    // BagimlilikBekliyor: the order number and name of the group it waits for.
    qint64 bekledigiSira = -1;
    QString bekledigiAd;

    // A group that reads from this one may run: its rows are in the target (flagged or not),
    // or a check query found them there.
    bool bagimliligiKarsilar() const;

    // The rows the insert affected differ from the source count (both known).
    bool sayimFarkli() const;
    // What arrived could not be proven, though the group moved: its counts differ, or its
    // validation query found rows. Its rows are in the target; the run does not succeed.
    bool dogrulanamadi() const;

    // The log row of the group: the window writes one for these, not for a group passed over.
    bool logSatiriVar() const;
    // Its rows are in the target (a clean-up: its tables were cleaned).
    bool aktarildi() const;
    // The AktarimBilgisi code of its log row: 0 success, 1 failure, 2 moved but not counted, 3
    // moved but not proven, 4 not run: waits for a group it reads from.
    int bilgiKodu() const;
    // "İşlem Başarılı", "İşlem Başarılı (sayılamadı)", "İşlem Başarısız !!!",
    // "Doğrulanamadı !!!" or "Bekliyor".
    QString bilgiMetni() const;
    // The source count, or "–" when there is none (never 0 for "not counted").
    QString kayitSayisiMetni() const;
    // Every message of the server, the check query's first: the log row's tooltip, "hata" in
    // the JSON.
    QString sunucuMesaji() const;
    // The log row's description: the error, the cancel's text, the group waited for ("Bekliyor:
    // 8 - Reçeteler aktarılamadı."), or empty; a batch that ran outside a transaction of ours
    // says so at its end.
    QString aciklama() const;
};
