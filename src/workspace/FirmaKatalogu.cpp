/*
 * Refills the catalogue tables held in the workspace state, taking the firm id and merge flag from
 * that state at each call. The confirmed reload and the merge box both go through
 * FirmaGruplariYukle.
 */
#include "FirmaKatalogu.h"

#include "AnimasyonOturumu.h"
#include "CalismaAlaniDurumu.h"
#include "Dialogs.h"
#include "MemTable.h"
#include "TJsonParsing.h"

namespace FirmaKatalogu {
void FirmaGruplariYukle(CalismaAlaniDurumu &aDurum) {
    GruplariYukle(aDurum.mdSqlList, aDurum.dbBirlestir, aDurum.firmaId());
    // Reached only if the load did not throw, so a failed load is not reported as loaded.
    aDurum.katalogYuklendi();
}

void GrupUpdateSqlYukle(CalismaAlaniDurumu &aDurum, qint64 aGrupId) {
    if (aGrupId == 0)
        return;
    TJsonParsing::ApiVeriOku(GrupUpdateCagrisi(aDurum.firmaId(), aGrupId), aDurum.mdUpdateSql);
}

void GrupHucresiTiklandi(CalismaAlaniDurumu &aDurum) {
    if (!aDurum.mdSqlList.isActive())
        return;
    GrupUpdateSqlYukle(aDurum, aDurum.mdSqlList.integer(QStringLiteral("ID")));
}

bool DegisikligiCek(CalismaAlaniDurumu &aDurum) {
    if (!Dialogs::current().question(
            QStringLiteral("Sql Değişiklikleri Uygulanacak İşleme Devam Edilsinmi?"),
            QStringLiteral("Onay"), Dialogs::Buttons::YesNo, Dialogs::Icon::Question))
        return false;
    AnimasyonOturumu animasyon(atBekle,
                               QStringLiteral("Sql Listesi Güncelleniyor Lütfen Bekleyiniz"), 0);
    FirmaGruplariYukle(aDurum);
    return true;
}

void DbBirlestirDegisti(CalismaAlaniDurumu &aDurum, bool aIsaretli) {
    // Set before the load, which reads the flag from the state; if the load throws, the new flag
    // stays.
    aDurum.dbBirlestir = aIsaretli;
    FirmaGruplariYukle(aDurum);
}
} // namespace FirmaKatalogu
