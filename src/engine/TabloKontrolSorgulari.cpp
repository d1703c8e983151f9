/*
 * Runs a group's check queries on the target connection and reports whether one found a row. The
 * procedure call built from the two ids fills the passed table, whose SORGU texts are then
 * completed and tested row by row. A failing query is caught inside the loop, while an error in
 * fetching the list ends the whole check.
 */
#include "TabloKontrolSorgulari.h"

#include "AppError.h"
#include "MemTable.h"
#include "MotorGozlemcisi.h"
#include "SablonYerlestirme.h"
#include "SqlText.h"
#include "TJsonParsing.h"
#include "VeritabaniBaglantisi.h"

namespace TabloKontrolleri {
void Tanimla(MemTable &mdFirmaTabloKontrol) {
    const struct {
        const char *ad;
        int genislik;
    } alanlar[] = {
        {"ID", 10},      {"FIRMA_ID", 10},          {"TABLO_ISMI", 100},    {"ACIKLAMA", 500},
        {"SORGU", 5000}, {"EKLEYEN_KULLANICI", 10}, {"EKLEME_TARIHI", 100}, {"GRUP_ID", 10}};
    for (const auto &a : alanlar)
        mdFirmaTabloKontrol.addTextField(QString::fromLatin1(a.ad), a.genislik);
}

QString Cagri(qint64 aFirmaId, qint64 aGrupId) {
    // Firm 12 and group 3 give a text ending in " 12,3"; both are integers, so nothing needs
    // quoting.
    return SqlText::call(QStringLiteral("sp_FIRMA_TABLO_KONTROL")) + QLatin1Char(' ') +
           QString::number(aFirmaId) + QLatin1Char(',') + QString::number(aGrupId);
}

bool FirmaTabloKontrol(qint64 aFirmaId, qint64 aGrupId, MemTable &mdFirmaTabloKontrol,
                       VeritabaniBaglantisi &aBaglantiNorvale, const SablonDegerleri &aDegerler,
                       MotorGozlemcisi *aGozlemci, QString *aHata, bool aKuru) {
    // Without an observer the flag has no effect, so the reports below use the pointer unchecked.
    const bool kuru = aKuru && aGozlemci;
    MemTable &md = mdFirmaTabloKontrol;
    const QString cagri = Cagri(aFirmaId, aGrupId);
    if (kuru)
        aGozlemci->komutGonderilecek(KomutHedefi::Servis, cagri);
    TJsonParsing::ApiVeriOku(cagri, md);
    bool sonuc = false;
    md.first();
    while (!md.eof()) {
        try {
            const QString sql = KatalogYerlestir(aDegerler, md.value(QStringLiteral("SORGU")));
            if (kuru)
                aGozlemci->komutGonderilecek(KomutHedefi::Hedef, sql);
            // Never reset to false, so a later empty or failing query cannot undo a hit.
            if (!aBaglantiNorvale.isEmpty(sql))
                sonuc = true;
        } catch (const std::exception &e) {
            // A check that cannot run says nothing about the table: as if it found no row. Its
            // reason is kept for the group's log row.
            if (aHata && aHata->isEmpty())
                *aHata = AppError::messageOf(e);
        }
        // Outside the try: a throwing query would otherwise skip this step and repeat the same row
        // endlessly.
        md.next();
    }
    return sonuc;
}

} // namespace TabloKontrolleri
