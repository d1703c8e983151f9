#pragma once
// What the workspace's operations read and change besides the widgets: the two database
// connections, the memory tables of the catalogue, the update run, the logs and the rights, and
// the values of the chooser, the merge box and its dates as the window last reported them. The
// window owns one and keeps the three values in step with its controls; the modules beside the
// window work on it, so they can be driven without a window. User-interface thread.
#include "MemTable.h"
#include "SablonYerlestirme.h"
#include "VeritabaniBaglantisi.h"

#include <QDate>
#include <QString>

class CalismaAlaniDurumu {
public:
    CalismaAlaniDurumu();
    CalismaAlaniDurumu(const CalismaAlaniDurumu &) = delete;
    CalismaAlaniDurumu &operator=(const CalismaAlaniDurumu &) = delete;

    // Target (Norvale) and source (the firm's database).
    VeritabaniBaglantisi BaglantiNorvale;
    VeritabaniBaglantisi Baglanti;

    MemTable mdSqlList;           // the firm's transfer groups
    MemTable mdUpdateSql;         // update statements of the last clicked group
    MemTable mdAktarimAyarlari;   // set-up or completion statements of the last update run
    MemTable mdAktarimLogBilgisi; // transfer log
    MemTable mdUpdateLogBilgisi;  // update log
    MemTable mdKullaniciYetki;    // the operator's rights
    MemTable mdFirmaTabloKontrol; // check queries of the last group checked

    // Value of the firm chooser as text: the firm id, empty while no firm is chosen.
    QString firmaDegeri;
    // "Db Birleştir" and its date range.
    bool dbBirlestir = false;
    QDate dtBastarihi;
    QDate dtBittarihi;

    // The chosen firm's id; without a firm the conversion error "'' is not a valid integer value".
    qint64 firmaId() const;
    // What the statement templates are filled from now: the catalogue names of the current
    // connection record (empty before the first read), the merge option and dates, and the
    // templates of the current group (empty when there is none).
    SablonDegerleri sablonDegerleri() const;
};
