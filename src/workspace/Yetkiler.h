#pragma once
// The operator's rights: the layout of mdKullaniciYetki, its load, and the rule by which it
// enables actions and controls. A name is granted when a row's YETKIADI begins with it, letters
// compared without regard to case: "ActAktarimTumu" grants ActAktarimTumu and ActAktarim.
// User-interface thread.
#include <QList>
#include <QString>

class ActionList;
class MemTable;
class QWidget;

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

// Enables every action of `aListe`, in list order, exactly when the rule grants its name.
void YetkileriUygula(const MemTable &mdKullaniciYetki, const ActionList &aListe);

// A control governed by a right name. A page of a tab control is enabled or disabled as a tab:
// a disabled page cannot be entered and a hidden tab stays hidden.
struct YetkiliKontrol {
    QString yetki;
    QWidget *kontrol = nullptr;
};
void KontrolYetkileriUygula(const MemTable &mdKullaniciYetki,
                            const QList<YetkiliKontrol> &aKontroller);
} // namespace Yetkiler
