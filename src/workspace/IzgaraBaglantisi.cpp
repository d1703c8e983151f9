/*
 * Connects the grid's selection model and the table's cursor through two handlers that share the
 * flag m_tasiniyor. Whichever side moves first raises it, so the other side's answering signal is
 * ignored instead of bouncing back.
 */
#include "IzgaraBaglantisi.h"

#include "MemTable.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

IzgaraBaglantisi::IzgaraBaglantisi(QTableView &aGrid, MemTable &aTablo)
    : QObject(&aGrid), m_grid(aGrid), m_tablo(aTablo) {
    baglaSecimModeli();
    connect(&m_tablo, &MemTable::currentRowChanged, this, &IzgaraBaglantisi::gridiTasi);
    // A reset clears the grid's current row; the cursor's row is shown again.
    connect(m_grid.model(), &QAbstractItemModel::modelReset, this,
            [this] { gridiTasi(m_tablo.currentRow()); });
}

void IzgaraBaglantisi::baglaSecimModeli() {
    connect(m_grid.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Clearing the grid's current cell gives an invalid index; the cursor then stays
                // where it is.
                if (m_tasiniyor || !current.isValid() || !m_tablo.isActive())
                    return;
                m_tasiniyor = true;
                m_tablo.moveTo(current.row());
                m_tasiniyor = false;
            });
}

void IzgaraBaglantisi::gridiTasi(int aSatir) {
    if (m_tasiniyor)
        return;
    QAbstractItemModel *model = m_grid.model();
    if (aSatir < 0 || aSatir >= model->rowCount())
        return;
    // The first column the grid shows, so the current cell is a visible one.
    int sutun = 0;
    // Stops at the last column even if that one is hidden. With columns 0 and 1 hidden out of six,
    // sutun ends at 2.
    while (sutun < model->columnCount() - 1 && m_grid.isColumnHidden(sutun))
        ++sutun;
    m_tasiniyor = true;
    m_grid.selectionModel()->setCurrentIndex(model->index(aSatir, sutun),
                                             QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    m_tasiniyor = false;
}
