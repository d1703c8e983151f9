/*
 * Keeps the operator's rights in a table: Tanimla declares the fields, Yukle fills them with the
 * reply to the call that Cagri builds, and YetkiVar scans the rows for a name.
 */
#include "YetkiVerisi.h"

#include "MemTable.h"
#include "SqlText.h"
#include "TJsonParsing.h"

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
    // Checked before the scan because every string starts with the empty one, so an empty name
    // would match the first row.
    if (aAd.isEmpty() || !mdKullaniciYetki.isActive())
        return false;
    const int alan = mdKullaniciYetki.findField(QStringLiteral("YETKIADI"));
    if (alan < 0)
        return false;
    for (int satir = 0; satir < mdKullaniciYetki.recordCount(); ++satir) {
        if (mdKullaniciYetki.valueAt(satir, alan).startsWith(aAd, Qt::CaseInsensitive))
            return true;
    }
    // Reached also by an empty table, which skips the loop.
    return false;
}

} // namespace Yetkiler
