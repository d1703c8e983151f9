/*
 * Carries the connection values between the settings file, the boxes and the current connection
 * record. AyarlariOku fills the boxes from a freshly read record. A connect goes the other way in
 * three steps: KaydedilecekAyarlar checks the boxes and asks for consent, KayitOlustur makes the
 * values current, and AyarlariKaydet writes them to the file.
 */
#include "AyarlarPenceresi.h"

#include "AktarimAyarlari.h"
#include "AktarimSabitleri.h"
#include "Dialogs.h"
#include "ImageComboBox.h"
#include "InstallationSettings.h"
#include "MemTable.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace AyarlarPenceresi {
void AyarlariOku(const BaglantiKutulari &k) {
    const auto kayit = AktarimSabitleriniOku();
    // Without a stored firm the chooser's first firm is taken, as the headless command takes the
    // firm list's first.
    if (kayit->FAktFirma > 0)
        k.ImgFirmaBilgisi->setValue(kayit->FAktFirma);
    else
        k.ImgFirmaBilgisi->setCurrentIndex(k.ImgFirmaBilgisi->count() > 0 ? 0 : -1);
    k.EdtKullaniciAdi->setText(kayit->FAktUserId);
    k.EdtSifresi->setText(kayit->FAktPassWord);
    k.edtHost->setText(kayit->FAktCatolog);
    k.edtDataSource->setPlainText(kayit->FAktDataSource);
    k.edtNorvaleCatolog->setText(kayit->FTembrixCatolog);
    // Comes last, so the boxes are already filled when the message appears. With an empty chooser
    // no first firm was selected, and the message would be untrue.
    if (kayit->FirmaOkunamadi() && k.ImgFirmaBilgisi->count() > 0)
        Dialogs::current().message(kayit->FirmaOkunamadiMetni() +
                                   QStringLiteral(" Listedeki ilk firma seçildi."));
}

namespace {
bool denetimKarakteriVar(const QString &aMetin) {
    for (const QChar c : aMetin)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}
} // namespace

std::optional<AktarimAyarlari> KaydedilecekAyarlar(const BaglantiKutulari &k) {
    AktarimAyarlari a;
    a.dataSource = k.edtDataSource->toPlainText();
    a.norvaleCatolog = k.edtNorvaleCatolog->text();
    // Without a chosen firm the text stays empty and passes the check below; the conversion in
    // KayitOlustur then raises on it.
    const QVariant firma = k.ImgFirmaBilgisi->value();
    a.aktFirma = firma.isValid() ? firma.toString() : QString();
    a.aktUserId = k.EdtKullaniciAdi->text();
    a.aktPassWord = k.EdtSifresi->text();
    a.aktCatolog = k.edtHost->text();
    // The firm is left out because it comes from the chooser and is not typed. Checking before the
    // question spares the operator from confirming values that are then refused.
    for (const QString *metin :
         {&a.dataSource, &a.norvaleCatolog, &a.aktUserId, &a.aktPassWord, &a.aktCatolog})
        if (denetimKarakteriVar(*metin)) {
            Dialogs::current().message(DenetimKarakteriMetni);
            return std::nullopt;
        }
    if (!Dialogs::current().question(QStringLiteral("Ayarlar Kaydedilsinmi ?"),
                                     QStringLiteral("Soru"), Dialogs::Buttons::OkCancel,
                                     Dialogs::Icon::Question))
        return std::nullopt;
    return a;
}

void KayitOlustur(const AktarimAyarlari &a) {
    auto kayit = std::make_shared<TAktarimSabitlerBilgi>();
    // Made current while still empty; the fields set below reach it through the shared pointer.
    // When the firm's conversion raises, the target fields are set and the source fields are not.
    SetAktarimSabitleri(kayit);
    kayit->FTembrixUserID = AyarAnahtari::NorvaleKullanicisi;
    kayit->FTembrixPassWord = InstallationSettings::readTargetPassword();
    kayit->FTembrixDataSource = a.dataSource;
    kayit->FTembrixCatolog = a.norvaleCatolog;
    kayit->FAktFirma = MemTable::toInteger(a.aktFirma);
    kayit->FAktUserId = a.aktUserId;
    kayit->FAktPassWord = a.aktPassWord;
    kayit->FAktDataSource = a.dataSource;
    kayit->FAktCatolog = a.aktCatolog;
}

void AyarlariKaydet(const AktarimAyarlari &a) { AyarlariYaz(a); }
} // namespace AyarlarPenceresi
