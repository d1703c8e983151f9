#include "FirmaListesiVerisi.h"

#include "MemTable.h"
#include "TJsonParsing.h"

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

void FirmaListesiOku(MemTable &mdFirmaListesi) {
    TJsonParsing::ApiVeriOku(QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMALISTESI"), mdFirmaListesi);
}
