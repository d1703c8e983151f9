#pragma once
// The operator's rights: the layout of mdKullaniciYetki, its load, and the rule by which it
// enables actions and controls. A name is granted when a row's YETKIADI begins with it, letters
// compared without regard to case: "ActAktarimTumu" grants ActAktarimTumu and ActAktarim.
// User-interface thread.
#include "YetkiVerisi.h"

#include <QList>
#include <QString>

class ActionList;
class MemTable;
class QWidget;

namespace Yetkiler {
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
