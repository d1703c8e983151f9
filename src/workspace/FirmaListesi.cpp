/*
 * Declares the firm table's fields and later fills the table and the chooser from one call. The
 * fields must be declared before the load, which looks up Id and FIRMA_ADI by name.
 */
#include "FirmaListesi.h"

#include "AnimasyonOturumu.h"
#include "ImageComboBox.h"
#include "MemTable.h"
#include "TJsonParsing.h"

#include <QSignalBlocker>

void FirmaListesiTanimla(MemTable &mdFirmaListesi) {
    const struct {
        const char *name;
        int width;
    } fields[] = {{"Id", 20},
                  {"FIRMA_ADI", 50},
                  {"KULLANICI_ADI", 50},
                  {"SIFRESI", 50},
                  {"DATABASE_YOLU", 50},
                  {"ANA_FIRMA", 1},
                  {"CONNECTIONSTRING", 150},
                  {"AKTIF", 1},
                  {"ALAN_ISMI", 100}};
    for (const auto &f : fields)
        mdFirmaListesi.addTextField(QString::fromLatin1(f.name), f.width);
}

void FirmaListesiYukle(MemTable &mdFirmaListesi, ImageComboBox &ImgFirmaBilgisi) {
    // Declared first and so destroyed last: the window stays up until the chooser is filled.
    AnimasyonOturumu animasyon(atBekle, QStringLiteral("Firma Listesi Oluşturuluyor."), 0);
    TJsonParsing::ApiVeriOku(QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMALISTESI"), mdFirmaListesi);

    // Adding items can change the current one; blocked signals keep that from looking like the
    // operator's choice.
    const QSignalBlocker blocker(ImgFirmaBilgisi);
    const int id = mdFirmaListesi.fieldIndex(QStringLiteral("Id"));
    const int ad = mdFirmaListesi.fieldIndex(QStringLiteral("FIRMA_ADI"));
    for (int row = 0; row < mdFirmaListesi.recordCount(); ++row) {
        const QString idText = mdFirmaListesi.valueAt(row, id);
        // An Id of "7" with the name "Abc" becomes "7 - Abc", carrying the number 7.
        const qint64 firmaId = MemTable::toInteger(idText);
        ImgFirmaBilgisi.addValueItem(
            idText + QStringLiteral(" - ") + mdFirmaListesi.valueAt(row, ad), firmaId, firmaId);
    }
}
