#include "Yetkiler.h"

#include "ActionList.h"
#include "MemTable.h"

#include <QAction>
#include <QStackedWidget>
#include <QTabWidget>

namespace {
// The tab control whose page `w` is, nullptr when it is none.
QTabWidget *sayfaninSekmesi(QWidget *w) {
    auto *yigin = qobject_cast<QStackedWidget *>(w->parentWidget());
    if (!yigin)
        return nullptr;
    auto *sekme = qobject_cast<QTabWidget *>(yigin->parentWidget());
    return sekme && sekme->indexOf(w) >= 0 ? sekme : nullptr;
}

void etkinlestir(QAction *aEylem, bool aEtkin) {
    // Only a change is set: an action that stays enabled must not enable its button again (the
    // connect has disabled "Bağlan" for good before the rights are applied).
    if (aEylem->isEnabled() != aEtkin)
        aEylem->setEnabled(aEtkin);
}
} // namespace

namespace Yetkiler {
void YetkileriUygula(const MemTable &mdKullaniciYetki, const ActionList &aListe) {
    for (QAction *eylem : aListe.actions())
        etkinlestir(eylem, YetkiVar(mdKullaniciYetki, eylem->objectName()));
}

void KontrolYetkileriUygula(const MemTable &mdKullaniciYetki,
                            const QList<YetkiliKontrol> &aKontroller) {
    for (const YetkiliKontrol &k : aKontroller) {
        const bool etkin = YetkiVar(mdKullaniciYetki, k.yetki);
        if (QTabWidget *sekme = sayfaninSekmesi(k.kontrol))
            sekme->setTabEnabled(sekme->indexOf(k.kontrol), etkin);
        else
            k.kontrol->setEnabled(etkin);
    }
}
} // namespace Yetkiler
