#include "LogTablosu.h"

#include "LogTablosuModeli.h"
#include "MemTable.h"

#include <QHeaderView>
#include <QTableView>

namespace LogTablosu {
MemTableModel::RowStyle SatirStili(const MemTable &aLog, int aSatir) {
    MemTableModel::RowStyle stil;
    const int alan = aLog.findField(AktarimBilgisi);
    if (alan < 0)
        return stil;
    const QString bilgi = aLog.valueAt(aSatir, alan);
    if (bilgi == QLatin1String("1")) {
        stil.background = QColor(255, 128, 64);
        stil.foreground = QColor(Qt::black);
        stil.bold = true;
    } else if (bilgi == QLatin1String("0")) {
        stil.background = QColor(192, 220, 192);
    }
    return stil;
}

void IzgaraKur(QTableView &aGrid, MemTable &aLog, Tur aTur) {
    auto *model = new LogTablosuModeli(aLog, &aGrid);
    aGrid.setModel(model);
    aGrid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    aGrid.setWordWrap(true);
    aGrid.setAlternatingRowColors(false);
    QHeaderView *baslik = aGrid.horizontalHeader();
    baslik->setSectionResizeMode(QHeaderView::Interactive);
    baslik->setSectionResizeMode(LogTablosuModeli::SutunAciklama, QHeaderView::Stretch);
    baslik->resizeSection(LogTablosuModeli::SutunId, 44);
    baslik->resizeSection(LogTablosuModeli::SutunKayitSayisi, 64);
    baslik->resizeSection(LogTablosuModeli::SutunBilgi, 140);
    baslik->resizeSection(LogTablosuModeli::SutunSure, 70);
    if (aTur == Tur::Update) {
        aGrid.setColumnHidden(LogTablosuModeli::SutunAktarilan, true);
        aGrid.setColumnHidden(LogTablosuModeli::SutunKayitSayisi, true);
    }
    // A description of several lines shows whole: the row grows to it.
    aGrid.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}
} // namespace LogTablosu
