#pragma once
// Puts the editing panel's lists on screen: the change-request cards, the feedback list, the
// transferred-physician list (whose cells can be edited in memory, nothing is saved) and the
// change-request controls of "Düzenleme Kayıt İşlemleri", which show the current change request
// and take no input. User-interface thread.
class CalismaAlaniDurumu;
class TFrmAktarimIslemleri;

namespace DuzenlemeGorunumleri {
void Kur(TFrmAktarimIslemleri &aForm, CalismaAlaniDurumu &aDurum);
} // namespace DuzenlemeGorunumleri
