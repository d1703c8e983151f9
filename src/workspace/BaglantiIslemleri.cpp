#include "BaglantiIslemleri.h"

#include "ActionList.h"
#include "AktarimSabitleri.h"
#include "Animasyon.h"
#include "AppError.h"
#include "AyarlarPenceresi.h"
#include "CalismaAlaniDurumu.h"
#include "CollapseSplitter.h"
#include "Dialogs.h"
#include "FirmaKatalogu.h"
#include "ImageComboBox.h"
#include "PanelStatusBar.h"
#include "ResizeBar.h"
#include "TFrmAktarimIslemleri.h"
#include "UpdateCalistirma.h"
#include "Yetkiler.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int ResimYesil = 0;
constexpr int ResimKirmizi = 1;

// Closes, sets and opens one connection; true when it is open afterwards. The error box is shown
// on failure.
bool baglantiAc(VeritabaniBaglantisi &aBaglanti, const QString &aSunucu, const QString &aKullanici,
                const QString &aSifre, const QString &aKatalog, const QString &aDigerKatalog,
                const QString &aHataMetni) {
    try {
        BaglantiIslemleri::BaglantiyiAc(aBaglanti, aSunucu, aKullanici, aSifre, aKatalog,
                                        aDigerKatalog);
    } catch (const std::exception &) {
        Dialogs::current().error(aHataMetni);
        return false;
    }
    return true;
}

// Steps 4 to 15 of the connect; errors pass to the caller's guard.
void baglanVeHazirla(TFrmAktarimIslemleri &f, CalismaAlaniDurumu &d,
                     const TAktarimSabitlerBilgi &kayit, const QString &norvaleKatalog) {
    if (d.BaglantiNorvale.isConnected() || d.Baglanti.isConnected()) {
        if (!Dialogs::current().question(
                QStringLiteral("Database Bağlantınız Şu Anda Açık "
                               "Tekrardan Bağlantı kurmak istiyor musunuz?"),
                QStringLiteral("Onay"), Dialogs::Buttons::YesNo, Dialogs::Icon::Question))
            return;
    }

    // The target names the source catalogue too: its set-up and completion statements may read
    // the firm's tables ("%frm").
    const bool hedefAcik = baglantiAc(d.BaglantiNorvale, kayit.FTembrixDataSource,
                                      kayit.FTembrixUserID, kayit.FTembrixPassWord, norvaleKatalog,
                                      kayit.FAktCatolog, BaglantiIslemleri::HedefHataMetni);
    // The panel shows the connection as it is: a failed reconnect has closed it.
    f.StBar->setPanelImage(TFrmAktarimIslemleri::PanelNorvaleDurum,
                           hedefAcik ? ResimYesil : ResimKirmizi);
    if (!hedefAcik)
        return;

    const bool kaynakAcik =
        baglantiAc(d.Baglanti, kayit.FAktDataSource, kayit.FAktUserId, kayit.FAktPassWord,
                   kayit.FAktCatolog, norvaleKatalog, BaglantiIslemleri::KaynakHataMetni);
    f.StBar->setPanelImage(TFrmAktarimIslemleri::PanelDataDurum,
                           kaynakAcik ? ResimYesil : ResimKirmizi);
    if (!kaynakAcik)
        return;

    const QString firma = f.ImgFirmaBilgisi->currentText();
    f.StBar->setPanelText(TFrmAktarimIslemleri::PanelDataBaslik,
                          firma + QStringLiteral(" ") + QStringLiteral(" Data Bağlantısı"));
    f.lblAktarilanFirmaBilgisi->setText(firma + QStringLiteral(" ") +
                                        QStringLiteral(" Firması Çalışacak Sql"));
    {
        struct Kapat {
            ~Kapat() { AnimasyonKapat(); }
        } kapat;
        FirmaKatalogu::FirmaGruplariYukle(d);
    }

    const bool duzenlenebilir = !f.EdtKullaniciAdi->text().isEmpty();
    f.dbCalisacakSql->setVerticalScrollBarPolicy(duzenlenebilir ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
    f.dbCalisacakSql->setReadOnly(!duzenlenebilir);
    f.spltListeDuzen->setVisible(duzenlenebilir);

    f.btnBaglan->setEnabled(!d.Baglanti.isConnected());

    d.mdAktarimLogBilgisi.clear();
    d.mdUpdateLogBilgisi.clear();
    f.grbAktarimIslem->setVisible(true);

    f.UpdateleriCalistir(false);

    Yetkiler::Yukle(d.mdKullaniciYetki, f.lvKullaniciId);
    BaglantiIslemleri::YetkileriUygula(f, d);
    // Connected for good: the rights may grant "Bağlan", its button stays off.
    f.btnBaglan->setEnabled(!d.Baglanti.isConnected());
}
} // namespace

namespace BaglantiIslemleri {

void BaglantiyiAc(VeritabaniBaglantisi &aBaglanti, const QString &aSunucu,
                  const QString &aKullanici, const QString &aSifre, const QString &aKatalog,
                  const QString &aDigerKatalog) {
    aBaglanti.close();
    aBaglanti.setServer(aSunucu);
    aBaglanti.setLogin(aKullanici, aSifre);
    aBaglanti.setCatalogues(aKatalog, aDigerKatalog);
    aBaglanti.open();
    if (!aBaglanti.isConnected())
        throw AppError(QStringLiteral("Bağlantı açılamadı."));
}
void btnBaglanClick(TFrmAktarimIslemleri &f, CalismaAlaniDurumu &d) {
    if (!f.AyarlariKaydet())
        return;
    f.AyarlariOku();
    const std::shared_ptr<TAktarimSabitlerBilgi> kayit = AktarimSabitleri();
    const QString norvaleKatalog = f.edtNorvaleCatolog->text();
    try {
        baglanVeHazirla(f, d, *kayit, norvaleKatalog);
    } catch (const std::exception &e) {
        Dialogs::current().message(QStringLiteral("Açılış Sırasında Hata Oluştu.. ") +
                                   AppError::messageOf(e));
    }
}

void YetkileriUygula(TFrmAktarimIslemleri &f, const CalismaAlaniDurumu &d) {
    Yetkiler::YetkileriUygula(d.mdKullaniciYetki, *f.ActKullaniciYetki);
    f.AcSqlCalistir->setEnabled(f.ActSorguCalistir->isEnabled());
    const QString sqlDuzenleme = QStringLiteral("ActSqlDuzenleme");
    Yetkiler::KontrolYetkileriUygula(d.mdKullaniciYetki,
                                     {{sqlDuzenleme, f.sptSorguDetay},
                                      {sqlDuzenleme, f.ImgCalistir},
                                      {sqlDuzenleme, f.TsDuzenleme},
                                      {QStringLiteral("ActInsertSql"), f.TsInsert},
                                      {QStringLiteral("ActDegiskenler"), f.TsDegisiklikler},
                                      {QStringLiteral("actAyarlar"), f.tsAyarlamalar},
                                      {QStringLiteral("ActTabloAciklamalari"), f.TsAciklamalar}});
}
} // namespace BaglantiIslemleri
