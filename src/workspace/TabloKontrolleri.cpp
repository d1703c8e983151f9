/*
 * Builds the operator's check list from the group table and counts down how many groups are still
 * to be confirmed. The tick marks live in the list items, and the remaining number in a variable
 * of the caller that both operations overwrite. The list has to be built before ticks are counted,
 * and rebuilding it discards them.
 */
#include "TabloKontrolleri.h"

#include "Dialogs.h"
#include "MemTable.h"

#include <QLabel>
#include <QListWidget>
#include <QListWidgetItem>

namespace TabloKontrolleri {
// Integer division drops the half and the remainder adds it back: 7 groups give 3 + 1 = 4, 6 give
// 3, and 0 give 0.
int EnAzKontrolSayisi(int aGrupSayisi) { return aGrupSayisi / 2 + aGrupSayisi % 2; }

QString AciklamaMetni(double aToplamSayi) {
    // General format: a whole number shows no decimals.
    return QStringLiteral("Aktarım Sonrası En Az ") + QString::number(aToplamSayi, 'g', 15) +
           QStringLiteral(" Tablo Kontrolu Yapılması Gerekmektedir. Aksi Takdirte Aktarım "
                          "Sıfırlanacaktır.");
}

void KontrolListesiOlustur(const MemTable &mdSqlList, QListWidget &chcKontrolGroup,
                           QLabel &lblAktarimAciklama, double &lvToplamSayi,
                           const KontrolSekmesi &aSekme) {
    const int grupSayisi = mdSqlList.recordCount();
    lvToplamSayi = EnAzKontrolSayisi(grupSayisi);
    chcKontrolGroup.clear();
    const int grupAdi = mdSqlList.fieldIndex(QStringLiteral("GRUP_ADI"));
    // The loop counts from 1 for the text and the tag, while table rows count from 0, hence i - 1.
    // With no groups the list stays empty and the label states 0.
    for (int i = 1; i <= grupSayisi; ++i) {
        auto *item = new QListWidgetItem(QString::number(i) + QStringLiteral(" - ") +
                                         mdSqlList.valueAt(i - 1, grupAdi) +
                                         QStringLiteral(" Tarafımca Kontrol Edildi"));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, i);
        chcKontrolGroup.addItem(item);
    }
    lblAktarimAciklama.setText(AciklamaMetni(lvToplamSayi));
    // The label stays hidden until a list is built: an empty red bar would say nothing. (A label
    // outside a window is not opened as a window of its own.)
    if (lblAktarimAciklama.parentWidget())
        lblAktarimAciklama.setVisible(true);
    if (aSekme.oneGetir)
        aSekme.oneGetir();
    if (aSekme.paneliAc)
        aSekme.paneliAc();
}

void chcKontrolGroupClickCheck(const MemTable &mdSqlList, const QListWidget &chcKontrolGroup,
                               QLabel &lblAktarimAciklama, double &lvToplamSayi) {
    // Starting again from the minimum makes unticking work without remembering the earlier state.
    // With 5 groups the minimum is 3: two ticks leave 1, and a fourth tick still leaves 0 because
    // the loop stops there. The values are whole numbers, so comparing the double with 0 is exact.
    lvToplamSayi = EnAzKontrolSayisi(mdSqlList.recordCount());
    for (int i = 0; i < chcKontrolGroup.count() && lvToplamSayi != 0; ++i)
        if (chcKontrolGroup.item(i)->checkState() == Qt::Checked)
            lvToplamSayi -= 1;
    lblAktarimAciklama.setText(AciklamaMetni(lvToplamSayi));
    // The message depends on the result, not on a change, so it appears again when a further item
    // is ticked after the minimum was reached.
    if (lvToplamSayi == 0)
        Dialogs::current().message(QStringLiteral("Tablo Kontrol İşlemleri Tamamlandı."));
}
} // namespace TabloKontrolleri
