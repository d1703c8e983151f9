/*
 * Walks one shared statement list: the gateway call that Cagri builds fills
 * aDurum.mdAktarimAyarlari, the loop moves its cursor, and UpdateLogEkle reads the row under that
 * cursor. So the order inside the loop is fixed: run the statement, log it, then advance.
 */
#include "UpdateCalistirma.h"

#include "AnimasyonOturumu.h"
#include "AppError.h"
#include "CalismaAlaniDurumu.h"
#include "LogTablosu.h"
#include "SqlText.h"
#include "TJsonParsing.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTime>

namespace {
void saatYaz(QLabel *aEtiket) {
    if (aEtiket)
        aEtiket->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}
} // namespace

namespace UpdateCalistirma {
// The loop and UpdateLogEkle read SQL, ID and UPDATEBILGISI by these names. ID is a text field too
// and becomes a number only when the log row is written.
void Tanimla(MemTable &mdAktarimAyarlari) {
    const struct {
        const char *ad;
        int genislik;
    } alanlar[] = {{"ID", 20},       {"FIRMA_ID", 100}, {"SQL", 500000},
                   {"TUR", 5},       {"TIP", 5},        {"COUNTSQL", 5000},
                   {"GRUP_ID", 100}, {"SEKLI", 5},      {"UPDATEBILGISI", 100}};
    for (const auto &a : alanlar)
        mdAktarimAyarlari.addTextField(QString::fromLatin1(a.ad), a.genislik);
}

QString Cagri(qint64 aFirmaId, bool aAktarimSonrasi) {
    return SqlText::call(QStringLiteral("sp_AKTARIMFIRMASQL")) + QLatin1Char(' ') +
           QString::number(aFirmaId) + QStringLiteral(",0,") +
           (aAktarimSonrasi ? QLatin1Char('2') : QLatin1Char('0'));
}

void UpdateleriCalistir(CalismaAlaniDurumu &aDurum, bool aAktarimSonrasi,
                        const ZamanEtiketleri &aEtiketler) {
    saatYaz(aEtiketler.baslama);
    QElapsedTimer sure;
    sure.start();

    MemTable &md = aDurum.mdAktarimAyarlari;
    // Outside the try below: if this throws, the start label is already new while the end and
    // elapsed labels keep their old text.
    TJsonParsing::ApiVeriOku(Cagri(aDurum.firmaId(), aAktarimSonrasi), md);

    const QString baslik = aAktarimSonrasi
                               ? QStringLiteral("Aktarım İşlemi Tamamlanıyor...")
                               : QStringLiteral("Ayarlamalar Yapılıyor Lütfen Bekleyiniz");
    const QString aciklama =
        aAktarimSonrasi ? QStringLiteral("Aktarım İşlemi Tamamlanıyor Lütfen Bekleyiniz.")
                        : QStringLiteral("Tablo Ayarlamaları Yapılıyor Lütfen Bekleyiniz...");
    md.first();
    while (!md.eof()) {
        // Lives for one pass of the loop, so its destructor runs after a failed statement as well.
        AnimasyonOturumu animasyon(atAktar, baslik, 0, 0);
        bool basarili = true;
        // Covers filling the placeholders as well as running the text, so a std::exception from
        // either counts as a failed statement.
        try {
            AnimasyonIlerlet(aciklama, 0);
            const QString sql =
                KatalogYerlestir(aDurum.sablonDegerleri(), md.value(QStringLiteral("SQL")));
            aDurum.BaglantiNorvale.execute(sql);
        } catch (const std::exception &) {
            // The log row tells; the error text is not kept.
            basarili = false;
        }
        // Must come before next(), or the result would be logged against the following statement.
        // An exception from here ends the run.
        UpdateLogEkle(aDurum, basarili);
        md.next();
    }

    saatYaz(aEtiketler.bitis);
    // Whole seconds by integer division: 12900 ms shows "12 Sn.", 900 ms shows "0 Sn.".
    if (aEtiketler.gecen)
        aEtiketler.gecen->setText(QString::number(sure.elapsed() / 1000) + QStringLiteral(" Sn."));
}

void UpdateLogEkle(CalismaAlaniDurumu &aDurum, bool aBasarili) {
    const MemTable &md = aDurum.mdAktarimAyarlari;
    MemTable &log = aDurum.mdUpdateLogBilgisi;
    // Read before the row is started, so a bad id leaves no half-made row behind.
    const qint64 id = md.integer(QStringLiteral("ID"));
    log.append();
    try {
        log.setValue(LogTablosu::Id, QString::number(id));
        log.setValue(LogTablosu::AktarilanKayit, QStringLiteral("Update"));
        log.setValue(LogTablosu::AktarimAciklama, md.value(QStringLiteral("UPDATEBILGISI")));
        log.setValue(LogTablosu::AktarimBilgisi,
                     aBasarili ? QStringLiteral("0") : QStringLiteral("1"));
        log.post();
    } catch (...) {
        // Drops the row begun by append() before the error goes on to the caller.
        log.cancel();
        throw;
    }
}
} // namespace UpdateCalistirma
