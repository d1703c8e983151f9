#pragma once
// The two tables of the users window and the calls that fill them: the operator list and one
// operator's rights, with the meaning of a right's mark and of its risk level. No state;
// user-interface thread.
#include <QColor>
#include <QString>
#include <optional>

class MemTable;

namespace KullaniciTablolari {
inline const QString ListeCagrisi = QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICILISTESIGETIR");
// The progress window's title while either list loads.
inline const QString BeklemeBasligi =
    QStringLiteral("Sorgu İçerisindeki Değişiklikler Kontrol Ediliyor");
inline const QString Secili = QStringLiteral("Seçili");
inline const QString Secilmemis = QStringLiteral("Seçilmemiş");

// Lays out and opens `mdKullaniciListesi` and `KullaniciYetkileri`.
void KullaniciListesiTanimla(MemTable &aTablo);
void KullaniciYetkileriTanimla(MemTable &aTablo);

// The rights call for the operator whose ID is `aId`. The ID goes into the statement unquoted,
// so anything but a whole number is refused here, before any call is sent.
QString YetkiCagrisi(const QString &aId);

struct RiskDerecesi {
    QString aciklama;
    QColor renk;
};
// The description and cell colour of a risk level "1" to "5"; nothing for any other value.
std::optional<RiskDerecesi> RiskDerecesiBul(const QString &aRisk);

// A mark read as a truth value: empty counts as false; the words "True" and "False" in any letter
// case, or a number, non-zero being true. Nothing for any other text.
std::optional<bool> IsaretOku(const QString &aSecili);
// The same, raising the conversion error for a text that is neither.
bool IsaretDegeri(const QString &aSecili);
// The mark column's text: "Seçili" or "Seçilmemiş"; an unreadable mark is shown as it is.
QString IsaretMetni(const QString &aSecili);
} // namespace KullaniciTablolari
