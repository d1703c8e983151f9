#pragma once
// The sign-in steps shared by the sign-in window and the headless transfer: the version check
// (sp_VERSION), the name and password check (sp_KULLANICIGIRISI) and the sign-in record
// (sp_Login_Kaydet), all through the gateway. The caller owns the two memory tables and shows the
// outcome its own way. User-interface thread.
#include <QString>

class MemTable;

namespace GirisIslemi {
inline const QString BosKullaniciMetni = QStringLiteral("Boş kullanıcı adı desteklenmiyor.");
inline const QString BosParolaMetni = QStringLiteral("Boş parola desteklenmiyor.");
inline const QString SurumMetni = QStringLiteral("Version güncellemesi yapınız.");
inline const QString HataliGirisMetni = QStringLiteral("Kullanıcı Adı yada Şifre Hatalı!");

// Whether a typed name or password counts as empty: nothing left once blanks and control
// characters are trimmed from both ends.
bool BosMetin(const QString &aMetin);

// Declares the fields of the user row and of the version row.
void KullaniciTanimla(MemTable &mdKullanici);
void VersionTanimla(MemTable &mdVersionTakip);

enum class Sonuc { Tamam, SurumFarkli, HataliGiris };

// Sends "EXEC AKTARIM.dbo.sp_Login_Kaydet <ID of the current user row>,<computer name>".
void GirisKaydet(const MemTable &mdKullanici, const QString &aBilgisayarAdi);

// Compares `aSurum` exactly with VERSION of the last version row, then checks the name and
// password as typed (no trimming). On success records the sign-in with the computer's name and
// sets `aKullaniciId` from ID of the last user row; an ID that is not a whole number raises the
// conversion error after the record was sent. Gateway errors pass to the caller.
Sonuc GirisYap(const QString &aSurum, const QString &aKullaniciAdi, const QString &aSifre,
               MemTable &mdVersionTakip, MemTable &mdKullanici, int &aKullaniciId);
} // namespace GirisIslemi
