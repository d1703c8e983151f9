/*
 * Lays out the statement list as text fields and builds the procedure call that fetches it,
 * without running it.
 */
#include "UpdateVerisi.h"

#include "MemTable.h"
#include "SqlText.h"

namespace UpdateCalistirma {
void Tanimla(MemTable &mdAktarimAyarlari) {
    const struct {
        const char *ad;
        int genislik;
    } alanlar[] = {{"ID", 20},       {"FIRMA_ID", 100}, {"SQL", 500000},
                   {"TUR", 5},       {"TIP", 5},        {"COUNTSQL", 5000},
                   {"GRUP_ID", 100}, {"SEKLI", 5},      {"UPDATEBILGISI", 100}};
    for (const auto &a : alanlar)
        mdAktarimAyarlari.addTextField(QString::fromLatin1(a.ad), a.genislik);
}

QString Cagri(qint64 aFirmaId, bool aAktarimSonrasi) {
    // QString::number ignores the locale, so firm 1234567 goes in as 1234567, with no grouping
    // separators that would read as further arguments.
    return SqlText::call(QStringLiteral("sp_AKTARIMFIRMASQL")) + QLatin1Char(' ') +
           QString::number(aFirmaId) + QStringLiteral(",0,") +
           (aAktarimSonrasi ? QLatin1Char('2') : QLatin1Char('0'));
}
} // namespace UpdateCalistirma
