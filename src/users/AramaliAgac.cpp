/*
 * Turns typed keys into a search over the child rows of a two-level tree, flattening them into one
 * candidate list and making the match current.
 */
#include "AramaliAgac.h"

AramaliAgac::AramaliAgac(QWidget *parent) : QTreeView(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void AramaliAgac::keyboardSearch(const QString &search) {
    if (!model() || search.isEmpty())
        return;
    const QString metin = m_arama.ekle(search);
    const QModelIndex simdiki = currentIndex();
    // On a group row, or with nothing current, column 1 is searched.
    const int sutun = simdiki.isValid() && simdiki.parent().isValid() ? simdiki.column() : 1;
    // The rows below the groups in the order shown; the search starts at the current one.
    QList<QModelIndex> adaylar;
    qsizetype baslangic = -1;
    for (int grup = 0; grup < model()->rowCount(); ++grup) {
        const QModelIndex ust = model()->index(grup, 0);
        // One before the group's first child, so a new search begins at that child.
        if (ust == simdiki)
            baslangic = adaylar.size() - 1;
        for (int satir = 0; satir < model()->rowCount(ust); ++satir) {
            const QModelIndex aday = model()->index(satir, sutun, ust);
            if (simdiki.isValid() && simdiki.parent() == ust && simdiki.row() == satir)
                baslangic = adaylar.size();
            adaylar << aday;
        }
    }
    // With candidate 4 current, a first "a" searches from 5; if 5 matches, a quick "b" makes "ab"
    // and searches from 5 again, so a row that still fits is kept.
    const QModelIndex bulunan = ArtimliArama::bul(
        adaylar, metin.size() == search.size() ? baslangic + 1 : qMax<qsizetype>(baslangic, 0),
        metin);
    if (bulunan.isValid())
        setCurrentIndex(bulunan);
}
