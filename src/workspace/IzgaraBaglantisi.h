#pragma once
// Keeps a grid's current row and its memory table's cursor in step, both ways: moving in the grid
// (mouse or keyboard) moves the cursor, and moving the cursor (a load leaves it on the last row)
// selects that row in the grid. The link is a child of the grid. User-interface thread.
#include <QObject>

class MemTable;
class QTableView;

class IzgaraBaglantisi : public QObject {
    Q_OBJECT
public:
    // `aGrid` must already show a model of `aTablo`.
    IzgaraBaglantisi(QTableView &aGrid, MemTable &aTablo);

private:
    void gridiTasi(int aSatir);
    void baglaSecimModeli();

    QTableView &m_grid;
    MemTable &m_tablo;
    bool m_tasiniyor = false;
};
