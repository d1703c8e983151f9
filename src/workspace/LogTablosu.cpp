#include "LogTablosu.h"

#include "LogTablosuModeli.h"
#include "MemTable.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace {
// Sizes a log grid after rows arrive: the short columns to their texts (the bold failure text
// included), the rows to their wrapped descriptions. A run adds rows one by one, thousands of them
// at times: the sizing waits a moment and then does all that arrived meanwhile, and a row already
// sized is measured again only when its description column changes width. A child of the grid.
class LogBoyutlayici : public QObject {
public:
    explicit LogBoyutlayici(QTableView &aGrid) : QObject(&aGrid), m_grid(aGrid) {
        m_zaman.setSingleShot(true);
        m_zaman.setInterval(100);
        connect(&m_zaman, &QTimer::timeout, this, [this] { boyutla(); });
        QAbstractItemModel *model = aGrid.model();
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int ilk, int) { iste(ilk); });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &solUst) { iste(solUst.row()); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { iste(0); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { iste(0); });
        // A wider or narrower description wraps anew: every row is measured again.
        connect(aGrid.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int sutun) {
            if (sutun == LogTablosuModeli::SutunAciklama)
                iste(0);
        });
    }

private:
    static constexpr int EnGenisAd = 180;

    void iste(int aIlkSatir) {
        m_ilkSatir = std::min(m_ilkSatir, std::max(aIlkSatir, 0));
        if (!m_zaman.isActive())
            m_zaman.start();
    }

    void boyutla() {
        for (int sutun : {LogTablosuModeli::SutunId, LogTablosuModeli::SutunAktarilan,
                          LogTablosuModeli::SutunKayitSayisi, LogTablosuModeli::SutunBilgi,
                          LogTablosuModeli::SutunSure}) {
            if (!m_grid.isColumnHidden(sutun))
                m_grid.resizeColumnToContents(sutun);
        }
        // A long group name is cut rather than the description squeezed: its tooltip has it.
        if (m_grid.columnWidth(LogTablosuModeli::SutunAktarilan) > EnGenisAd)
            m_grid.setColumnWidth(LogTablosuModeli::SutunAktarilan, EnGenisAd);
        const int satirSayisi = m_grid.model()->rowCount();
        const int ilk = m_ilkSatir;
        m_ilkSatir = INT_MAX;
        for (int satir = ilk; satir < satirSayisi; ++satir)
            m_grid.resizeRowToContents(satir);
    }

    QTableView &m_grid;
    QTimer m_zaman;
    int m_ilkSatir = INT_MAX;
};
} // namespace

namespace LogTablosu {
MemTableModel::RowStyle SatirStili(const MemTable &aLog, int aSatir) {
    MemTableModel::RowStyle stil;
    const int alan = aLog.findField(AktarimBilgisi);
    if (alan < 0)
        return stil;
    const QString bilgi = aLog.valueAt(aSatir, alan);
    if (bilgi == QLatin1String("1") || bilgi == QLatin1String("3")) {
        stil.background = HataRengi;
        stil.foreground = QColor(Qt::black);
        stil.bold = true;
    } else if (bilgi == QLatin1String("0") || bilgi == QLatin1String("2")) {
        stil.background = QColor(192, 220, 192);
    } else if (bilgi == QLatin1String("4")) {
        // Not run: neither moved nor failed.
        stil.background = QColor(255, 230, 153);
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
    // The short columns take their texts' width (sized when rows arrive), the description all
    // that is left; its text wraps and its row grows to it.
    baslik->setSectionResizeMode(QHeaderView::Interactive);
    baslik->setSectionResizeMode(LogTablosuModeli::SutunAciklama, QHeaderView::Stretch);
    baslik->setMinimumSectionSize(24);
    if (aTur == Tur::Update) {
        aGrid.setColumnHidden(LogTablosuModeli::SutunAktarilan, true);
        aGrid.setColumnHidden(LogTablosuModeli::SutunKayitSayisi, true);
    }
    for (int sutun = 0; sutun < model->columnCount(); ++sutun) {
        if (sutun != LogTablosuModeli::SutunAciklama && !aGrid.isColumnHidden(sutun))
            aGrid.resizeColumnToContents(sutun);
    }
    aGrid.verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    new LogBoyutlayici(aGrid);
}
} // namespace LogTablosu
