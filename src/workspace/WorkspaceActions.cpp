#include "WorkspaceActions.h"

#include "ActionList.h"
#include "ButtonActionLink.h"
#include "TFrmAktarimIslemleri.h"
#include "WorkspaceWidgets.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

namespace WorkspaceActions {
void build(TFrmAktarimIslemleri &f) {
    WorkspaceWidgets &w = f.widgets();
    const QKeySequence f5(Qt::Key_F5);

    w.AcList = new ActionList(QStringLiteral("AcList"), &f);
    w.AcSqlCalistir =
        w.AcList->add(QStringLiteral("AcSqlCalistir"), QStringLiteral("Çalıştır (F5)"), f5);
    // Follows the right of ActSorguCalistir once rights are applied; until then F5 does nothing.
    w.AcSqlCalistir->setEnabled(false);
    f.addAction(w.AcSqlCalistir);

    w.ActKullaniciYetki = new ActionList(QStringLiteral("ActKullaniciYetki"), &f);
    ActionList &l = *w.ActKullaniciYetki;
    w.ActKullaniciIslemleri = l.add(QStringLiteral("ActKullaniciIslemleri"), QString());
    w.ActKullaniciIslemleri->setEnabled(false);
    w.actAyarlar = l.add(QStringLiteral("actAyarlar"), QString());
    // Mnemonics (Alt+B, Alt+A, Alt+T, Alt+S) for the operator who works from the keyboard.
    w.ActBaglantiAyarlari = l.add(QStringLiteral("ActBaglantiAyarlari"), QStringLiteral("&Bağlan"));
    w.ActAktarim = l.add(QStringLiteral("ActAktarim"), QStringLiteral("&Aktar"));
    w.ActAktarimTumu = l.add(QStringLiteral("ActAktarimTumu"), QStringLiteral("&Tümünü Aktar"));
    w.ActSqlDuzenleme = l.add(QStringLiteral("ActSqlDuzenleme"), QStringLiteral("ActSqlDuzenleme"));
    w.ActInsertSql = l.add(QStringLiteral("ActInsertSql"), QStringLiteral("ActInsertSql"));
    w.ActDegiskenler = l.add(QStringLiteral("ActDegiskenler"), QStringLiteral("ActDegiskenler"));
    w.ActTabloAciklamalari =
        l.add(QStringLiteral("ActTabloAciklamalari"), QStringLiteral("ActTabloAciklamalari"));
    w.ActSorguCalistir =
        l.add(QStringLiteral("ActSorguCalistir"), QStringLiteral("&Sorgu Çalıştır"), f5);
    w.ActAktifFirmaDuzenle = l.add(QStringLiteral("ActAktifFirmaDuzenle"),
                                   QStringLiteral("Aklif Liste Düzenleme Pasif / Aktif"));
    w.ActTruncate = l.add(QStringLiteral("ActTruncate"), QStringLiteral("Truncate ( Tek )"));
    w.ActYeniSql = l.add(QStringLiteral("ActYeniSql"), QStringLiteral("Yeni"));
    w.ActSqlKaydet = l.add(QStringLiteral("ActSqlKaydet"), QStringLiteral("Kaydet"));
    w.ActSqlSil = l.add(QStringLiteral("ActSqlSil"), QStringLiteral("Sil"));
    w.ActTruncateTumu =
        l.add(QStringLiteral("ActTruncateTumu"), QStringLiteral("Truncate ( Tümü )"));
}

void linkButtons(TFrmAktarimIslemleri &f) {
    WorkspaceWidgets &w = f.widgets();
    new ButtonActionLink(w.btnKullaniciTanimlari, w.ActKullaniciIslemleri);
    new ButtonActionLink(w.btnBaglan, w.ActBaglantiAyarlari);
    // The truncate switch moves these two to ActTruncate / ActTruncateTumu.
    new ButtonActionLink(w.btnAktar, w.ActAktarim);
    new ButtonActionLink(w.btnTumunuAktar, w.ActAktarimTumu);
    new ButtonActionLink(w.btnCalistir, w.ActSorguCalistir);
    new ButtonActionLink(w.chcListeDuzenlemeAktif, w.ActAktifFirmaDuzenle);
    new ButtonActionLink(w.BtnYeni, w.ActYeniSql);
    new ButtonActionLink(w.BtnKaydet, w.ActSqlKaydet);
    // Deleting a group does nothing here (the catalogue is kept in the central database): the
    // button carries the action's caption and stays off, as in the users window, whatever the
    // rights grant.
    w.BtnSil->setText(w.ActSqlSil->text());
    w.BtnSil->setToolTip(
        QStringLiteral("Gruplar merkez veri tabanında tutulur; buradan silinmez."));
    w.BtnSil->setEnabled(false);
}
} // namespace WorkspaceActions
