#pragma once
// The operator's rights as data: the layout of mdKullaniciYetki, its load through the gateway and
// the rule by which a name is granted: a row's YETKIADI begins with it, letters compared without
// regard to case ("ActAktarimTumu" grants ActAktarimTumu and ActAktarim). The thread that owns
// the table.
#include <QString>

class MemTable;

namespace Yetkiler {
// Declares the fields of the rights table.
void Tanimla(MemTable &mdKullaniciYetki);

// "EXEC AKTARIM.dbo.sp_KULLANICIYETKI <operator id>".
QString Cagri(qint64 aKullaniciId);
// Loads the rights of operator `aKullaniciId`; a reply that is not a success leaves the table
// empty, so every right is then refused.
void Yukle(MemTable &mdKullaniciYetki, qint64 aKullaniciId);

// The rights rule for one name. An empty name is never granted, nor is anything by a table that
// was never loaded.
bool YetkiVar(const MemTable &mdKullaniciYetki, const QString &aAd);

} // namespace Yetkiler
