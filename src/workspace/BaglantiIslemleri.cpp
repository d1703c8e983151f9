#include "BaglantiIslemleri.h"

#include "ActionList.h"
#include "AktarimAyarlari.h"
#include "AktarimSabitleri.h"
#include "AppError.h"
#include "AyarlarPenceresi.h"
#include "CalismaAlaniDurumu.h"
#include "CalismaGecmisiSayfasi.h"
#include "CollapseSplitter.h"
#include "Dialogs.h"
#include "ImageComboBox.h"
#include "PanelStatusBar.h"
#include "ResizeBar.h"
#include "TFrmAktarimIslemleri.h"
#include "WorkspaceWidgets.h"
#include "Yetkiler.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace BaglantiIslemleri {
void btnBaglanClick(TFrmAktarimIslemleri &f, CalismaAlaniDurumu &d) {
    WorkspaceWidgets &w = f.widgets();
    const std::optional<AktarimAyarlari> ayarlar = f.KaydedilecekAyarlar();
    if (!ayarlar)
        return;
    // The record the connect reads is the boxes' as the file would give them back; the file
    // itself is written only once both connections have opened with them, so that a failed
    // connect never stores the wrong names.
    AyarlarPenceresi::KayitOlustur(*ayarlar);
    const std::shared_ptr<TAktarimSabitlerBilgi> kayit = AktarimSabitleri();
    const QString norvaleKatalog = w.edtNorvaleCatolog->text();
    if (d.hedefBagli() || d.kaynakBagli()) {
        if (!Dialogs::current().question(
                QStringLiteral("Database Bağlantınız Şu Anda Açık "
                               "Tekrardan Bağlantı kurmak istiyor musunuz?"),
                QStringLiteral("Onay"), Dialogs::Buttons::YesNo, Dialogs::Icon::Question))
            return;
    }

    // The target names the source catalogue too: its set-up and completion statements may read
    // the firm's tables ("%frm").
    const BaglantiBilgisi hedef{kayit->FTembrixDataSource, kayit->FTembrixUserID,
                                kayit->FTembrixPassWord, norvaleKatalog, kayit->FAktCatolog};
    const BaglantiBilgisi kaynak{kayit->FAktDataSource, kayit->FAktUserId, kayit->FAktPassWord,
                                 kayit->FAktCatolog, norvaleKatalog};
    const CalismaDegerleri degerler = d.calismaDegerleri();
    const qint64 kullaniciId = f.lvKullaniciId;
    const int paralel = ParalelSayisiOku();
    f.MotoraIsVer(
        [=](AktarimMotoru &m) {
            m.setParalel(paralel);
            m.Baglan(hedef, kaynak, degerler, kullaniciId);
        },
        [&d, kaydedilecek = *ayarlar](std::exception_ptr hata) {
            if (d.hedefBagli() && d.kaynakBagli())
                AyarlarPenceresi::AyarlariKaydet(kaydedilecek);
            if (!hata)
                return;
            try {
                std::rethrow_exception(hata);
            } catch (const std::exception &e) {
                Dialogs::current().message(AcilisHatasiMetni + AppError::messageOf(e));
            }
        });
}

void GruplarYuklendi(TFrmAktarimIslemleri &f, const CalismaAlaniDurumu &d) {
    WorkspaceWidgets &w = f.widgets();
    const QString firma = w.ImgFirmaBilgisi->currentText();
    w.StBar->setPanelText(TFrmAktarimIslemleri::PanelDataBaslik,
                          firma + QStringLiteral(" ") + QStringLiteral(" Data Bağlantısı"));
    w.lblAktarilanFirmaBilgisi->setText(firma + QStringLiteral(" ") +
                                        QStringLiteral(" Firması Çalışacak Sql"));

    const bool duzenlenebilir = !w.EdtKullaniciAdi->text().isEmpty();
    w.dbCalisacakSql->setVerticalScrollBarPolicy(duzenlenebilir ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
    w.dbCalisacakSql->setReadOnly(!duzenlenebilir);
    w.spltListeDuzen->setVisible(duzenlenebilir);

    w.btnBaglan->setEnabled(!d.kaynakBagli());
    w.grbAktarimIslem->setVisible(true);
}

void YetkileriUygula(TFrmAktarimIslemleri &f, const CalismaAlaniDurumu &d) {
    WorkspaceWidgets &w = f.widgets();
    Yetkiler::YetkileriUygula(d.mdKullaniciYetki, *w.ActKullaniciYetki);
    w.AcSqlCalistir->setEnabled(w.ActSorguCalistir->isEnabled());
    const QString sqlDuzenleme = QStringLiteral("ActSqlDuzenleme");
    Yetkiler::KontrolYetkileriUygula(d.mdKullaniciYetki,
                                     {{sqlDuzenleme, w.sptSorguDetay},
                                      {sqlDuzenleme, w.ImgCalistir},
                                      {sqlDuzenleme, w.TsDuzenleme},
                                      {QStringLiteral("ActInsertSql"), w.TsInsert},
                                      {QStringLiteral("ActDegiskenler"), w.TsDegisiklikler},
                                      {QStringLiteral("actAyarlar"), w.tsAyarlamalar},
                                      {QStringLiteral("ActTabloAciklamalari"), w.TsAciklamalar},
                                      {QStringLiteral("ActAktarimGecmisi"), w.pgAktarimGecmisi}});
    // Connected for good: the rights may grant "Bağlan", its button stays off.
    w.btnBaglan->setEnabled(!d.kaynakBagli());
    // The operator goes on in the group list; the focus would else pass to the next button in
    // turn ("Kapat"), where a Space ends the program.
    if (d.kaynakBagli())
        w.grdFirmaSql->setFocus(Qt::OtherFocusReason);
}
} // namespace BaglantiIslemleri
