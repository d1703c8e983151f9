#include "AramaliTablo.h"

AramaliTablo::AramaliTablo(QWidget *parent) : QTableView(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void AramaliTablo::keyboardSearch(const QString &search) {
    if (!model() || search.isEmpty())
        return;
    const QString metin = m_arama.ekle(search);
    const QModelIndex simdiki = currentIndex();
    const int sutun = simdiki.isValid() ? simdiki.column() : 0;
    QList<QModelIndex> adaylar;
    for (int satir = 0; satir < model()->rowCount(); ++satir)
        adaylar << model()->index(satir, sutun);
    // A new search looks past the current row, so that the same letter again finds the next one.
    const int satir = simdiki.isValid() ? simdiki.row() : -1;
    const QModelIndex bulunan = ArtimliArama::bul(
        adaylar, metin.size() == search.size() ? satir + 1 : qMax(satir, 0), metin);
    if (bulunan.isValid())
        setCurrentIndex(bulunan);
}
