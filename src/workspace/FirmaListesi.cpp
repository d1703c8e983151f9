/*
 * Reads the firms into a memory table, then turns its rows into chooser items.
 */
#include "FirmaListesi.h"

#include "AnimasyonOturumu.h"
#include "FirmaListesiVerisi.h"
#include "ImageComboBox.h"
#include "MemTable.h"

#include <QSignalBlocker>

void FirmaListesiYukle(MemTable &mdFirmaListesi, ImageComboBox &ImgFirmaBilgisi) {
    AnimasyonOturumu animasyon(atBekle, QStringLiteral("Firma Listesi Oluşturuluyor."), 0);
    FirmaListesiOku(mdFirmaListesi);

    // Listeners of the chooser hear nothing while it is being filled.
    const QSignalBlocker blocker(ImgFirmaBilgisi);
    const int id = mdFirmaListesi.fieldIndex(QStringLiteral("Id"));
    const int ad = mdFirmaListesi.fieldIndex(QStringLiteral("FIRMA_ADI"));
    for (int row = 0; row < mdFirmaListesi.recordCount(); ++row) {
        const QString idText = mdFirmaListesi.valueAt(row, id);
        // The label keeps the id as text, value and tag hold the number: "7" gives "7 - name" and
        // 7.
        const qint64 firmaId = MemTable::toInteger(idText);
        ImgFirmaBilgisi.addValueItem(
            idText + QStringLiteral(" - ") + mdFirmaListesi.valueAt(row, ad), firmaId, firmaId);
    }
}
