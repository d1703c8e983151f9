#pragma once
// The workspace's connection boxes and the settings file: reading the file into a new current
// connection record and the boxes, and writing the boxes back once a connect has opened both
// connections with them. User-interface thread.
#include "AktarimAyarlari.h"

#include <QString>
#include <optional>

class ImageComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace AyarlarPenceresi {
// The boxes of the page "Bağlantı Bilgileri".
struct BaglantiKutulari {
    ImageComboBox *ImgFirmaBilgisi = nullptr; // "Firma Bilgisi"
    QPlainTextEdit *edtDataSource = nullptr;  // "Bağlantı Yolu", the server of both databases
    QLineEdit *EdtKullaniciAdi = nullptr;     // "Kullanıcı Adı", source login
    QLineEdit *EdtSifresi = nullptr;          // "Şifresi", source password
    QLineEdit *edtNorvaleCatolog = nullptr;   // "Norvale Data", target database
    QLineEdit *edtHost = nullptr;             // "Firma Datası", source database
};

// Makes a new connection record current, fills it from the installation's settings file and sets
// the boxes from it. An AktFirma that is not a whole number raises the conversion error with the
// record current and partly filled, and no box is set.
void AyarlariOku(const BaglantiKutulari &aKutular);

// What the connect is told when a box holds a line break, a tab or another control character:
// a server or catalogue name never holds one, and the settings file could not keep it.
inline const QString DenetimKarakteriMetni =
    QStringLiteral("Bağlantı bilgilerinde satır sonu ya da sekme olamaz.");

// The boxes' values for a connect. A box holding a control character: DenetimKarakteriMetni in
// a plain message box, none. Then asks "Ayarlar Kaydedilsinmi ?" (OK / Cancel, titled "Soru");
// Cancel: none. OK: the values, not yet written anywhere.
std::optional<AktarimAyarlari> KaydedilecekAyarlar(const BaglantiKutulari &aKutular);

// Makes a new current connection record of `aAyarlar` as the settings file would give them back
// once written (the one server text for both sides, "norvale" as the target user, the
// installation's target password). An AktFirma that is not a whole number raises the conversion
// error with the record current and partly filled.
void KayitOlustur(const AktarimAyarlari &aAyarlar);

// Writes `aAyarlar` to the settings file (the source password protected); a refused write
// raises.
void AyarlariKaydet(const AktarimAyarlari &aAyarlar);
} // namespace AyarlarPenceresi
