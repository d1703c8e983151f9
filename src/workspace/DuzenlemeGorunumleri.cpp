#include "DuzenlemeGorunumleri.h"

#include "CalismaAlaniDurumu.h"
#include "Guard.h"
#include "ImageComboBox.h"
#include "IzgaraBaglantisi.h"
#include "MemTableModel.h"
#include "SqlDuzenleme.h"
#include "TFrmAktarimIslemleri.h"
#include "WorkspaceWidgets.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace {
// The change requests as cards: the requester's kind by its text, who asked and what for.
class DegisiklikModeli : public MemTableModel {
public:
    DegisiklikModeli(MemTable &aTablo, QObject *aSahip)
        : MemTableModel(aTablo,
                        {QStringLiteral("Duzenleme_IsteyenImg"),
                         QStringLiteral("Duzenleme_Isteyen"), QStringLiteral("Aciklama")},
                        {QStringLiteral("İsteyen Türü"), QStringLiteral("Düzenleme İsteyen"),
                         QStringLiteral("Açıklama")},
                        aSahip) {}

    QVariant data(const QModelIndex &aHucre, int aRol) const override {
        const QVariant deger = MemTableModel::data(aHucre, aRol);
        if (aHucre.column() == 0 && aRol == Qt::DisplayRole)
            return SqlDuzenleme::IsteyenTuruMetni(deger.toString());
        return deger;
    }
};

// A list whose cells the operator may change; the change stays in the memory table.
class DuzenlenebilirModel : public MemTableModel {
public:
    using MemTableModel::MemTableModel;

    Qt::ItemFlags flags(const QModelIndex &aHucre) const override {
        return MemTableModel::flags(aHucre) | Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex &aHucre, const QVariant &aDeger, int aRol) override {
        if (!aHucre.isValid() || aRol != Qt::EditRole || aHucre.row() >= table().recordCount())
            return false;
        table().setValueAt(aHucre.row(), fieldOfColumn(aHucre.column()), aDeger.toString());
        return true;
    }
};

// Sizes a grid's columns to their values, each up to a limit, once the rows a load puts in have
// arrived (one sizing for a load's rows, not one per row). A child of the grid.
class SutunGenislikleri : public QObject {
public:
    SutunGenislikleri(QTableView &aGrid, int aEnGenis)
        : QObject(&aGrid), m_grid(aGrid), m_enGenis(aEnGenis) {
        connect(aGrid.model(), &QAbstractItemModel::modelReset, this, [this] { iste(); });
        connect(aGrid.model(), &QAbstractItemModel::rowsInserted, this, [this] { iste(); });
    }

private:
    void iste() {
        if (m_bekliyor)
            return;
        m_bekliyor = true;
        QMetaObject::invokeMethod(
            this, [this] { boyutla(); }, Qt::QueuedConnection);
    }
    void boyutla() {
        m_bekliyor = false;
        for (int sutun = 0; sutun < m_grid.model()->columnCount(); ++sutun) {
            if (m_grid.isColumnHidden(sutun))
                continue;
            m_grid.resizeColumnToContents(sutun);
            if (m_grid.columnWidth(sutun) > m_enGenis)
                m_grid.setColumnWidth(sutun, m_enGenis);
        }
    }

    QTableView &m_grid;
    int m_enGenis;
    bool m_bekliyor = false;
};

void degisiklikKartlari(QTableView &aGrid, MemTable &mdSqlDegisiklik) {
    aGrid.setModel(new DegisiklikModeli(mdSqlDegisiklik, &aGrid));
    QHeaderView *baslik = aGrid.horizontalHeader();
    baslik->setSectionResizeMode(QHeaderView::Interactive);
    baslik->resizeSection(0, 150);
    baslik->resizeSection(1, 150);
    baslik->setSectionResizeMode(2, QHeaderView::Stretch);
    // The description shows whole, over as many lines as it takes.
    aGrid.setWordWrap(true);
    aGrid.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    new IzgaraBaglantisi(aGrid, mdSqlDegisiklik);
}

// Every cell of a feedback row on the colour of its state: pending pink, done light green, a row
// added in the window (no state yet) on the grid's own background. The legend's colours.
MemTableModel::RowStyle gorusOneriRengi(const MemTable &aTablo, int aSatir) {
    const int alan = aTablo.findField(SqlDuzenleme::GorusOneri::Tamamlandi);
    const QString durum = alan >= 0 ? aTablo.valueAt(aSatir, alan).trimmed() : QString();
    MemTableModel::RowStyle stil;
    if (durum.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        stil.background = QColor(214, 239, 180);
    else if (durum.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        stil.background = QColor(243, 197, 209);
    return stil;
}

void gorusOneriListesi(QTableView &aGrid, MemTable &mdGorusOneri) {
    auto *model = new MemTableModel(mdGorusOneri,
                                    {QStringLiteral("ID"), QStringLiteral("BILGI"),
                                     QStringLiteral("ACIKLAMA"), QStringLiteral("TAMAMLANDI")},
                                    {QStringLiteral("Sıra No"), QStringLiteral("Bilgi"),
                                     QStringLiteral("Açıklama"), QStringLiteral("Tamamlandı")},
                                    &aGrid);
    model->setStyler(gorusOneriRengi);
    aGrid.setModel(model);
    aGrid.setColumnHidden(3, true);
    QHeaderView *baslik = aGrid.horizontalHeader();
    baslik->setSectionResizeMode(QHeaderView::Interactive);
    baslik->resizeSection(0, 60);
    baslik->resizeSection(1, 140);
    baslik->setSectionResizeMode(2, QHeaderView::Stretch);
    new IzgaraBaglantisi(aGrid, mdGorusOneri);
}

void hekimListesi(QTableView &aGrid, MemTable &mdDoktorListesi) {
    aGrid.setModel(new DuzenlenebilirModel(
        mdDoktorListesi,
        {QStringLiteral("ID"), QStringLiteral("ADI"), QStringLiteral("SOYADI"),
         QStringLiteral("TCKIMLIKNO"), QStringLiteral("HEKIMKODU"),
         QStringLiteral("AKTARIM_TARIHI"), QStringLiteral("FIRMA_BILGISI"),
         QStringLiteral("ACIKLAMA"), QStringLiteral("TELEFON_NO"), QStringLiteral("AKTARIM_YAPAN"),
         QStringLiteral("HEKIM_ISTEKLERI")},
        {QStringLiteral("ID"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
         QStringLiteral("Tc Kimlik No"), QStringLiteral("Hekim Kodu"),
         QStringLiteral("Aktarım Tarihi"), QStringLiteral("Firma Bilgisi"),
         QStringLiteral("Açıklama"), QStringLiteral("Telefon No"), QStringLiteral("Aktarımı Yapan"),
         QStringLiteral("İstekler")},
        &aGrid));
    aGrid.setColumnHidden(0, true);
    aGrid.verticalHeader()->setVisible(false);
    aGrid.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    // Ten columns in the panel: once a load has put its rows in, every column as wide as its
    // values, up to a limit that keeps a long request from pushing the others out. The operator
    // may change the widths; the grid scrolls sideways.
    QHeaderView *baslik = aGrid.horizontalHeader();
    baslik->setSectionResizeMode(QHeaderView::Interactive);
    baslik->setStretchLastSection(true);
    new SutunGenislikleri(aGrid, 260);
    new IzgaraBaglantisi(aGrid, mdDoktorListesi);
}

// The controls of "Düzenleme Kayıt İşlemleri" follow the current change request.
void degisiklikKontrolleri(TFrmAktarimIslemleri &f, MemTable &mdSqlDegisiklik) {
    WorkspaceWidgets &w = f.widgets();
    w.edtAciklama->setReadOnly(true);
    // Runs from the table's signals: a missing field is shown by the guard, not thrown on.
    const auto goster = [&f, &mdSqlDegisiklik] {
        guarded([&] {
            const MemTable &t = mdSqlDegisiklik;
            const bool satirVar = t.isActive() && !t.isEmpty();
            const auto deger = [&](const char *aAlan) {
                return satirVar ? t.value(QString::fromLatin1(aAlan)) : QString();
            };
            f.widgets().edtAciklama->setText(deger("Aciklama"));
            SqlDuzenleme::DegerleSec(*f.widgets().ImgDuzenlemeIsteyen,
                                     deger("Duzenleme_IsteyenImg"));
            SqlDuzenleme::DegerleSec(*f.widgets().ImgDuzenlemeIsteyenAdSoyad,
                                     deger("Duzenleme_Yapan"));
            f.widgets().ImgDuzenlemeIsteyen->setEnabled(false);
            f.widgets().ImgDuzenlemeIsteyenAdSoyad->setEnabled(false);
        });
    };
    QObject::connect(&mdSqlDegisiklik, &MemTable::rowsReset, w.edtAciklama, goster);
    QObject::connect(&mdSqlDegisiklik, &MemTable::currentRowChanged, w.edtAciklama, goster);
    QObject::connect(&mdSqlDegisiklik, &MemTable::rowChanged, w.edtAciklama, goster);
    QObject::connect(&mdSqlDegisiklik, &MemTable::stateChanged, w.edtAciklama, goster);
    goster();
}
} // namespace

namespace DuzenlemeGorunumleri {
void Kur(TFrmAktarimIslemleri &f, CalismaAlaniDurumu &d) {
    WorkspaceWidgets &w = f.widgets();
    degisiklikKartlari(*w.grdDegisiklikler, d.mdSqlDegisiklik);
    gorusOneriListesi(*w.grdGorusOneri, d.mdGorusOneri);
    hekimListesi(*w.grdDoktorListesi, d.mdDoktorListesi);
    degisiklikKontrolleri(f, d.mdSqlDegisiklik);
}
} // namespace DuzenlemeGorunumleri
