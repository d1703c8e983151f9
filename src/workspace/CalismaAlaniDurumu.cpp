#include "CalismaAlaniDurumu.h"

#include "AktarimSabitleri.h"
#include "FirmaKatalogu.h"
#include "LogTablosu.h"
#include "TabloKontrolleri.h"
#include "UpdateCalistirma.h"
#include "Yetkiler.h"

CalismaAlaniDurumu::CalismaAlaniDurumu()
    : mdSqlList(QStringLiteral("mdSqlList")), mdUpdateSql(QStringLiteral("mdUpdateSql")),
      mdAktarimAyarlari(QStringLiteral("mdAktarimAyarlari")),
      mdAktarimLogBilgisi(QStringLiteral("mdAktarimLogBilgisi")),
      mdUpdateLogBilgisi(QStringLiteral("mdUpdateLogBilgisi")),
      mdKullaniciYetki(QStringLiteral("mdKullaniciYetki")),
      mdFirmaTabloKontrol(QStringLiteral("mdFirmaTabloKontrol")) {
    FirmaKatalogu::Tanimla(mdSqlList, mdUpdateSql);
    UpdateCalistirma::Tanimla(mdAktarimAyarlari);
    LogTablosu::Tanimla(mdAktarimLogBilgisi);
    LogTablosu::Tanimla(mdUpdateLogBilgisi);
    Yetkiler::Tanimla(mdKullaniciYetki);
    TabloKontrolleri::Tanimla(mdFirmaTabloKontrol);
    // The logs take rows from the first run on; the other tables open with their first load.
    mdAktarimLogBilgisi.open();
    mdUpdateLogBilgisi.open();
}

qint64 CalismaAlaniDurumu::firmaId() const { return MemTable::toInteger(firmaDegeri); }

SablonDegerleri CalismaAlaniDurumu::sablonDegerleri() const {
    SablonDegerleri d;
    if (const auto kayit = AktarimSabitleri()) {
        d.FAktCatolog = kayit->FAktCatolog;
        d.FTembrixCatolog = kayit->FTembrixCatolog;
    }
    d.dbBirlestir = dbBirlestir;
    d.dtBastarihi = dtBastarihi;
    d.dtBittarihi = dtBittarihi;
    if (mdSqlList.isActive() && mdSqlList.currentRow() >= 0) {
        d.FIRMASQL = mdSqlList.value(QStringLiteral("FIRMASQL"));
        d.ALAN_ISMI = mdSqlList.value(QStringLiteral("ALAN_ISMI"));
        d.INSERTSQL = mdSqlList.value(QStringLiteral("INSERTSQL"));
        d.TRUNCATE_SQL = mdSqlList.value(QStringLiteral("TRUNCATE_SQL"));
    }
    return d;
}
