/*
 * Passes a run's reports on to the progress window, the workspace state, the form's widgets and
 * the dialogs, holding only two references and the flag baglaniyor. Step reports come in sequence:
 * adimBasladi shows the progress window, adimIlerledi moves it on and adimBitti closes it. Loaded
 * tables, log rows and group results go into m_durum, and two kinds of table set off further work
 * in BaglantiIslemleri. A cancel travels the other way, from the progress window to the form.
 */
#include "CalismaAlaniGozlemcisi.h"

#include "Animasyon.h"
#include "BaglantiIslemleri.h"
#include "CalismaAlaniDurumu.h"
#include "Dialogs.h"
#include "PanelStatusBar.h"
#include "TFrmAktarimIslemleri.h"
#include "WorkspaceWidgets.h"

#include <QLabel>

namespace {
// Picture numbers as setPanelImage takes them, so they must keep step with the status bar's
// pictures.
constexpr int ResimYesil = 0;
constexpr int ResimKirmizi = 1;
} // namespace

// Both references are kept, not owned: the form and the state must outlive this object.
CalismaAlaniGozlemcisi::CalismaAlaniGozlemcisi(TFrmAktarimIslemleri &aForm,
                                               CalismaAlaniDurumu &aDurum)
    : m_form(aForm), m_durum(aDurum) {}

void CalismaAlaniGozlemcisi::adimBasladi(AdimTuru aTur, const QString &aBaslik, int aEnCok,
                                         int aKayit) {
    // Every step of a run may be cancelled: closing the progress window asks the operator, and
    // a confirmed cancel reaches the engine's running statement.
    AnimasyonGoster(aTur == AdimTuru::Bekle ? atBekle : atAktar, aBaslik, aEnCok, aKayit,
                    [this](TFrmAnimationForm *) { m_form.IslemiIptalEt(); });
}

void CalismaAlaniGozlemcisi::adimIlerledi(const QString &aAciklama, int aEnCok2) {
    AnimasyonIlerlet(aAciklama, aEnCok2);
}

void CalismaAlaniGozlemcisi::adimBitti() { AnimasyonKapat(); }

void CalismaAlaniGozlemcisi::grupBasladi(int aSatir) {
    MemTable &gruplar = m_durum.mdSqlList;
    if (!gruplar.isActive() || gruplar.isEmpty())
        return;
    // aSatir counts from 0: with 5 groups, 4 is the last one and 5 means the run is through.
    if (aSatir < gruplar.recordCount()) {
        gruplar.moveTo(aSatir);
    } else {
        // The run has passed its last group: the list is left past its end.
        gruplar.last();
        gruplar.next();
    }
}

void CalismaAlaniGozlemcisi::grupBitti(const GrupSonucu &aSonuc) { m_durum.grupSonucuEkle(aSonuc); }

void CalismaAlaniGozlemcisi::logBosaltildi(LogTuru aTur) { m_durum.logBosalt(aTur); }

void CalismaAlaniGozlemcisi::logSatiriEklendi(LogTuru aTur, const LogSatiri &aSatir) {
    m_durum.logSatiriEkle(aTur, aSatir);
}

void CalismaAlaniGozlemcisi::zamanYazildi(ZamanEtiketi aEtiket, const QString &aMetin) {
    // Stays null for a value without a case, and the text is then dropped. Having no default lets
    // a compiler warn when an enumerator is added but not handled here.
    QLabel *etiket = nullptr;
    switch (aEtiket) {
    case ZamanEtiketi::AktarimBaslangic:
        etiket = m_form.widgets().lblBaslangicSuresi;
        break;
    case ZamanEtiketi::AktarimBitis:
        etiket = m_form.widgets().lblBitisSuresi;
        break;
    case ZamanEtiketi::AktarimGecen:
        etiket = m_form.widgets().lblGecenSure;
        break;
    case ZamanEtiketi::UpdateBaslangic:
        etiket = m_form.widgets().lblUpdateBaslamaZamani;
        break;
    case ZamanEtiketi::UpdateBitis:
        etiket = m_form.widgets().lblUpdatebitisZamani;
        break;
    case ZamanEtiketi::UpdateGecen:
        etiket = m_form.widgets().lblUpdateGecensure;
        break;
    }
    if (etiket)
        etiket->setText(aMetin);
}

void CalismaAlaniGozlemcisi::tabloYuklendi(YuklenenTablo aHangi, std::shared_ptr<MemTable> aTablo) {
    // Must come first: the steps below get only the form and the state, so they find the new rows
    // through m_durum.
    m_durum.tabloAl(aHangi, *aTablo);
    // A group list loaded outside a connect is stored and nothing more; user rights are applied on
    // every load, whatever baglaniyor says.
    if (aHangi == YuklenenTablo::SqlList && baglaniyor)
        BaglantiIslemleri::GruplarYuklendi(m_form, m_durum);
    else if (aHangi == YuklenenTablo::KullaniciYetki)
        BaglantiIslemleri::YetkileriUygula(m_form, m_durum);
}

void CalismaAlaniGozlemcisi::baglantiDurumu(bool aHedef, bool aAcik) {
    // The panel shows the connection as it is: a failed reconnect has closed it.
    m_form.widgets().StBar->setPanelImage(aHedef ? TFrmAktarimIslemleri::PanelNorvaleDurum
                                                 : TFrmAktarimIslemleri::PanelDataDurum,
                                          aAcik ? ResimYesil : ResimKirmizi);
}

void CalismaAlaniGozlemcisi::mesaj(const QString &aMetin) { Dialogs::current().message(aMetin); }

void CalismaAlaniGozlemcisi::hata(const QString &aMetin, const QString &aAyrinti) {
    Dialogs::current().errorWithDetail(aMetin, aAyrinti);
}

void CalismaAlaniGozlemcisi::kontrolListesiOlustur(qint64 aCalismaId) {
    m_form.KontrolListesiOlustur(aCalismaId);
}
