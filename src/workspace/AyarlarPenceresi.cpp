/*
 * Moves the connection settings between the boxes and the settings file. AyarlariOku goes through
 * a new connection record, while AyarlariKaydet gathers the boxes straight into an
 * AktarimAyarlari; a caller that needs the saved values in the record reads again afterwards, as
 * the connect does.
 */
#include "AyarlarPenceresi.h"

#include "AktarimAyarlari.h"
#include "AktarimSabitleri.h"
#include "Dialogs.h"
#include "ImageComboBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace AyarlarPenceresi {
void AyarlariOku(const BaglantiKutulari &k) {
    const auto kayit = AktarimSabitleriniOku();
    k.ImgFirmaBilgisi->setValue(kayit->FAktFirma);
    k.EdtKullaniciAdi->setText(kayit->FAktUserId);
    k.EdtSifresi->setText(kayit->FAktPassWord);
    k.edtHost->setText(kayit->FAktCatolog);
    // Shows the source's server only. A different target server in the file is not seen here and
    // is replaced by the next save.
    k.edtDataSource->setPlainText(kayit->FAktDataSource);
    k.edtNorvaleCatolog->setText(kayit->FTembrixCatolog);
}

bool AyarlariKaydet(const BaglantiKutulari &k) {
    if (!Dialogs::current().question(QStringLiteral("Ayarlar Kaydedilsinmi ?"),
                                     QStringLiteral("Soru"), Dialogs::Buttons::OkCancel,
                                     Dialogs::Icon::Question))
        return false;
    AktarimAyarlari a;
    a.dataSource = k.edtDataSource->toPlainText();
    a.norvaleCatolog = k.edtNorvaleCatolog->text();
    // A chooser without a valid value is saved as an empty firm.
    const QVariant firma = k.ImgFirmaBilgisi->value();
    a.aktFirma = firma.isValid() ? firma.toString() : QString();
    a.aktUserId = k.EdtKullaniciAdi->text();
    a.aktPassWord = k.EdtSifresi->text();
    a.aktCatolog = k.edtHost->text();
    AyarlariYaz(a);
    return true;
}
} // namespace AyarlarPenceresi
