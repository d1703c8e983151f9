#pragma once
// The workspace's connection boxes and the settings file: reading the file into a new current
// connection record and the boxes, and writing the boxes back after asking. User-interface
// thread.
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

// Asks "Ayarlar Kaydedilsinmi ?" (OK / Cancel, titled "Soru"). Cancel: nothing is written and
// false is returned. OK: the boxes are written to the settings file (the one server text under
// both DataSource keys, "norvale" as the target user, the source password protected) and true
// is returned; a refused write raises.
bool AyarlariKaydet(const BaglantiKutulari &aKutular);
} // namespace AyarlarPenceresi
