/*
 * Fills the window's action fields, then ties its buttons and one check box to those actions. The
 * links take the pointers as they are at that moment, so both the actions and the widgets have to
 * exist before linkButtons runs.
 */
#include "WorkspaceActions.h"

#include "ActionList.h"
#include "ButtonActionLink.h"
#include "TFrmAktarimIslemleri.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

namespace WorkspaceActions {
void build(TFrmAktarimIslemleri &f) {
    const QKeySequence f5(Qt::Key_F5);

    // A list of its own: applying rights to ActKullaniciYetki walks only that list, so the state
    // of AcSqlCalistir has to be switched separately.
    f.AcList = new ActionList(QStringLiteral("AcList"), &f);
    f.AcSqlCalistir =
        f.AcList->add(QStringLiteral("AcSqlCalistir"), QStringLiteral("Çalıştır (F5)"), f5);
    // Follows the right of ActSorguCalistir once rights are applied; until then F5 does nothing.
    f.AcSqlCalistir->setEnabled(false);
    f.addAction(f.AcSqlCalistir);

    // YetkiVar is asked about each action of a list by its object name, so a name is a key to a
    // right and not just a label.
    f.ActKullaniciYetki = new ActionList(QStringLiteral("ActKullaniciYetki"), &f);
    ActionList &l = *f.ActKullaniciYetki;
    // The caption is empty; btnKullaniciTanimlari, the button linked to this action, is built with
    // an icon and no text.
    f.ActKullaniciIslemleri = l.add(QStringLiteral("ActKullaniciIslemleri"), QString());
    f.ActKullaniciIslemleri->setEnabled(false);
    f.actAyarlar = l.add(QStringLiteral("actAyarlar"), QString());
    f.ActBaglantiAyarlari = l.add(QStringLiteral("ActBaglantiAyarlari"), QStringLiteral("Bağlan"));
    f.ActAktarim = l.add(QStringLiteral("ActAktarim"), QStringLiteral("Aktar"));
    f.ActAktarimTumu = l.add(QStringLiteral("ActAktarimTumu"), QStringLiteral("Tümünü Aktar"));
    // This action and the next three use their own names as captions and get no button in
    // linkButtons.
    f.ActSqlDuzenleme = l.add(QStringLiteral("ActSqlDuzenleme"), QStringLiteral("ActSqlDuzenleme"));
    f.ActInsertSql = l.add(QStringLiteral("ActInsertSql"), QStringLiteral("ActInsertSql"));
    f.ActDegiskenler = l.add(QStringLiteral("ActDegiskenler"), QStringLiteral("ActDegiskenler"));
    f.ActTabloAciklamalari =
        l.add(QStringLiteral("ActTabloAciklamalari"), QStringLiteral("ActTabloAciklamalari"));
    f.ActSorguCalistir =
        l.add(QStringLiteral("ActSorguCalistir"), QStringLiteral("Sorgu Çalıştır"), f5);
    f.ActAktifFirmaDuzenle = l.add(QStringLiteral("ActAktifFirmaDuzenle"),
                                   QStringLiteral("Aklif Liste Düzenleme Pasif / Aktif"));
    f.ActTruncate = l.add(QStringLiteral("ActTruncate"), QStringLiteral("Truncate ( Tek )"));
    f.ActYeniSql = l.add(QStringLiteral("ActYeniSql"), QStringLiteral("Yeni"));
    f.ActSqlKaydet = l.add(QStringLiteral("ActSqlKaydet"), QStringLiteral("Kaydet"));
    f.ActSqlSil = l.add(QStringLiteral("ActSqlSil"), QStringLiteral("Sil"));
    f.ActTruncateTumu =
        l.add(QStringLiteral("ActTruncateTumu"), QStringLiteral("Truncate ( Tümü )"));
}

// The layout creates the widgets linked here without text, whereas btnKapat and BtnVazgec, which
// get no link here, bring their own captions.
void linkButtons(TFrmAktarimIslemleri &f) {
    new ButtonActionLink(f.btnKullaniciTanimlari, f.ActKullaniciIslemleri);
    new ButtonActionLink(f.btnBaglan, f.ActBaglantiAyarlari);
    // The truncate switch moves these two to ActTruncate / ActTruncateTumu.
    new ButtonActionLink(f.btnAktar, f.ActAktarim);
    new ButtonActionLink(f.btnTumunuAktar, f.ActAktarimTumu);
    new ButtonActionLink(f.btnCalistir, f.ActSorguCalistir);
    // The one check box among the links; the others are push buttons.
    new ButtonActionLink(f.chcListeDuzenlemeAktif, f.ActAktifFirmaDuzenle);
    new ButtonActionLink(f.BtnYeni, f.ActYeniSql);
    new ButtonActionLink(f.BtnKaydet, f.ActSqlKaydet);
    new ButtonActionLink(f.BtnSil, f.ActSqlSil);
}
} // namespace WorkspaceActions
