#pragma once
// What the workspace's operations read and change besides the widgets: the memory tables of the
// catalogue, the update run, the logs and the rights, and the values of the chooser, the merge box
// and its dates as the window last reported them. The window owns one and keeps the three values
// in step with its controls; a run takes its snapshot from here (calismaDegerleri,
// grupGoruntuleri). The connections belong to the engine; `motor`, when set, tells whether they
// are open. User-interface thread.
#include "AktarimMotoru.h"
#include "MemTable.h"
#include "SablonYerlestirme.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class CalismaAlaniDurumu {
public:
    CalismaAlaniDurumu();
    CalismaAlaniDurumu(const CalismaAlaniDurumu &) = delete;
    CalismaAlaniDurumu &operator=(const CalismaAlaniDurumu &) = delete;

    MemTable mdSqlList;           // the firm's transfer groups
    MemTable mdUpdateSql;         // update statements of the last clicked group
    MemTable mdAktarimAyarlari;   // set-up or completion statements of the last update run
    MemTable mdAktarimLogBilgisi; // transfer log
    MemTable mdUpdateLogBilgisi;  // update log
    MemTable mdKullaniciYetki;    // the operator's rights
    // The editing panel's lists, each as its page or the panel's opening last loaded it.
    MemTable mdSqlDegisiklik;    // change requests of the current group
    MemTable mdDegisklikIsteyen; // persons who may ask for changes
    MemTable mdGorusOneri;       // feedback list
    MemTable mdDoktorListesi;    // transferred physicians

    // Value of the firm chooser as text: the firm id, empty while no firm is chosen.
    QString firmaDegeri;
    // "Db Birleştir" and its date range.
    bool dbBirlestir = false;
    QDate dtBastarihi;
    QDate dtBittarihi;

    // The local time the workspace stamps on what it sends (a feedback entry); tests fix it.
    std::function<QDateTime()> saat = [] { return QDateTime::currentDateTime(); };

    // The engine whose connections the workspace uses (not owned); null without one.
    const AktarimMotoru *motor = nullptr;
    bool hedefBagli() const { return motor && motor->hedefBagli(); }
    bool kaynakBagli() const { return motor && motor->kaynakBagli(); }

    // The chosen firm's id; without a firm the conversion error "'' is not a valid integer value".
    qint64 firmaId() const;
    // What the statement templates are filled from now: the catalogue names of the current
    // connection record (empty before the first read), the merge option and dates, and the
    // templates of the current group (empty when there is none).
    SablonDegerleri sablonDegerleri() const;

    // The groups as the central database last gave them, before any edit in the window: a run
    // records its catalogue's fingerprint and the groups edited here from them.
    std::shared_ptr<const QList<GrupGoruntusu>> yuklenenKatalog;
    // mdSqlList has just been loaded from the central database.
    void katalogYuklendi();

    // A run's snapshot: the values above with the catalogue names of the connection record.
    CalismaDegerleri calismaDegerleri() const;
    // Every group of mdSqlList in list order, as the window shows it: the current row's pending
    // edit included, and a row being appended after the others once anything was put into it.
    QList<GrupGoruntusu> grupGoruntuleri() const;
    // The current group; empty values when there is none.
    GrupGoruntusu gecerliGrup() const;

    // The groups as the catalogue gave them: taken whenever mdSqlList is loaded from it.
    void katalogAlindi();
    // Whether the group in row `aSatir` of mdSqlList would run other statements than the
    // catalogue's (edited in the window, or added there).
    bool katalogdanFarkli(int aSatir) const;
    // The names of those among `aGruplar`, in their order.
    QStringList katalogdanFarkliGruplar(const QList<GrupGoruntusu> &aGruplar) const;

    // Appends one row to a log, as the engine reported it.
    void logSatiriEkle(LogTuru aTur, const LogSatiri &aSatir);
    // The transfer log's row of a group's record; none for a group passed over or without a
    // clean-up statement. Rows stay in the run's list order: a group that ends before one above
    // it (groups side by side) takes its place among the rows.
    void grupSonucuEkle(const GrupSonucu &aSonuc);
    // Empties one log.
    void logBosalt(LogTuru aTur);
    // Takes over the rows of a table the engine loaded into the table of the same layout.
    void tabloAl(YuklenenTablo aHangi, MemTable &aTablo);

private:
    QHash<QString, GrupGoruntusu> m_katalog; // by ID
    // The run's row (GrupSonucu::satir) of each transfer log row, while the log holds only rows
    // of group records.
    QList<int> m_logSatirlari;
};
