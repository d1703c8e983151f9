#include "Yetkiler.h"

#include "ActionList.h"
#include "MemTable.h"
#include "SqlText.h"
#include "TJsonParsing.h"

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
void Tanimla(MemTable &mdKullaniciYetki) {
    const struct {
        const char *ad;
        int genislik;
    } alanlar[] = {{"KULLANICIADI", 50}, {"KULLANICISOYAD", 50}, {"YETKI", 10},
                   {"KULLANICIID", 10},  {"YEKI_ID", 10},        {"RISK", 5},
                   {"YETKIADI", 50}};
    for (const auto &a : alanlar)
        mdKullaniciYetki.addTextField(QString::fromLatin1(a.ad), a.genislik);
}

QString Cagri(qint64 aKullaniciId) {
    return SqlText::call(QStringLiteral("sp_KULLANICIYETKI")) + QLatin1Char(' ') +
           QString::number(aKullaniciId);
}

void Yukle(MemTable &mdKullaniciYetki, qint64 aKullaniciId) {
    TJsonParsing::ApiVeriOku(Cagri(aKullaniciId), mdKullaniciYetki);
}

bool YetkiVar(const MemTable &mdKullaniciYetki, const QString &aAd) {
    if (aAd.isEmpty() || !mdKullaniciYetki.isActive())
        return false;
    const int alan = mdKullaniciYetki.findField(QStringLiteral("YETKIADI"));
    if (alan < 0)
        return false;
    for (int satir = 0; satir < mdKullaniciYetki.recordCount(); ++satir) {
        if (mdKullaniciYetki.valueAt(satir, alan).startsWith(aAd, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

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
