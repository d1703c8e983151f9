/*
 * Connects widgets that already exist to the memory tables, so it has to run after the layout has
 * filled WorkspaceWidgets. The group grid and the statement memos all work on mdSqlList and
 * therefore on the same current group; the update grid works on mdUpdateSql. The two local
 * functions build a grid's model, set it, arrange its columns and then bind the grid to its table,
 * in that order. The logs and the editing lists are passed on to LogTablosu and
 * DuzenlemeGorunumleri.
 */
#include "TabloGorunumleri.h"

#include "AlanBaglantisi.h"
#include "CalismaAlaniDurumu.h"
#include "DuzenlemeGorunumleri.h"
#include "IzgaraBaglantisi.h"
#include "LogTablosu.h"
#include "MemTableModel.h"
#include "TFrmAktarimIslemleri.h"
#include "WorkspaceWidgets.h"

#include <QHeaderView>
#include <QTableView>

namespace {
const QColor DuzenlenmisGrupRengi(255, 236, 160);

// The styler keeps a reference to durum, not a copy, so durum has to exist for as long as this
// grid paints.
void grupIzgarasi(QTableView &grid, CalismaAlaniDurumu &durum) {
    MemTable &mdSqlList = durum.mdSqlList;
    auto *model = new MemTableModel(
        mdSqlList,
        {QStringLiteral("ID"), QStringLiteral("AKTARIM_SIRA"), QStringLiteral("GRUP_ADI")},
        {QStringLiteral("ID"), QStringLiteral("Sıra No"), QStringLiteral("Grup Adı")}, &grid);
    // A group whose statements differ from the catalogue's (edited or added here) stands out:
    // a run takes what the window holds.
    model->setStyler([&durum](const MemTable &, int satir) {
        MemTableModel::RowStyle stil;
        if (durum.katalogdanFarkli(satir)) {
            stil.background = DuzenlenmisGrupRengi;
            stil.bold = true;
        }
        return stil;
    });
    // Columns can be hidden and sized once the model is set; before that the header has no
    // sections. ID stays in the model as column 0, so the visible columns start at 1.
    grid.setModel(model);
    grid.setColumnHidden(0, true);
    QHeaderView *baslik = grid.horizontalHeader();
    baslik->setSectionResizeMode(QHeaderView::Interactive);
    baslik->resizeSection(1, 60);
    baslik->setSectionResizeMode(2, QHeaderView::Stretch);
    new IzgaraBaglantisi(grid, mdSqlList);
}

// GRUP_ID and SQL must already be declared in mdUpdateSql: their indexes are used unchecked for
// the headings and the columns.
void updateIzgarasi(QTableView &grid, MemTable &mdUpdateSql) {
    QStringList basliklar = mdUpdateSql.fieldNames();
    const int grup = mdUpdateSql.fieldIndex(QStringLiteral("GRUP_ID"));
    const int sql = mdUpdateSql.fieldIndex(QStringLiteral("SQL"));
    basliklar[grup] = QStringLiteral("Grup Kodu");
    auto *model = new MemTableModel(mdUpdateSql, {}, basliklar, &grid);
    grid.setModel(model);
    // Takes column numbers to be field indexes, which goes with the empty field list given to the
    // model.
    for (int i = 0; i < mdUpdateSql.fieldCount(); ++i)
        grid.setColumnHidden(i, i != grup && i != sql);
    QHeaderView *baslik = grid.horizontalHeader();
    baslik->setSectionResizeMode(QHeaderView::Interactive);
    baslik->resizeSection(grup, 70);
    baslik->setSectionResizeMode(sql, QHeaderView::Stretch);
    // The statement shows whole: the row grows to its text.
    grid.setWordWrap(true);
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    new IzgaraBaglantisi(grid, mdUpdateSql);
}
} // namespace

namespace TabloGorunumleri {
void Kur(TFrmAktarimIslemleri &f, CalismaAlaniDurumu &d) {
    WorkspaceWidgets &w = f.widgets();
    grupIzgarasi(*w.grdFirmaSql, d);
    updateIzgarasi(*w.grdUpdateList, d.mdUpdateSql);

    new AlanBaglantisi(*w.EdtFirmaSql, d.mdSqlList, QStringLiteral("FIRMASQL"));
    // The box named Tembrix edits the field NORVALESQL; the names differ, the binding is by field.
    new AlanBaglantisi(*w.EdtTembrixSql, d.mdSqlList, QStringLiteral("NORVALESQL"));
    new AlanBaglantisi(*w.dbIsertSql, d.mdSqlList, QStringLiteral("INSERTSQL"));
    new AlanBaglantisi(*w.MemTruncate, d.mdSqlList, QStringLiteral("TRUNCATE_SQL"));
    new AlanBaglantisi(*w.MemDogrulamaSql, d.mdSqlList, QStringLiteral("DOGRULAMASQL"));
    new AlanBaglantisi(*w.EdtBagimlilik, d.mdSqlList, QStringLiteral("BAGIMLILIK"));
    new AlanBaglantisi(*w.memAciklamalar, d.mdSqlList, QStringLiteral("GRUP_ACIKLAMA"));
    // The query runner's side chooser switches it to NORVALESQL.
    new AlanBaglantisi(*w.dbCalisacakSql, d.mdSqlList, QStringLiteral("FIRMASQL"));

    LogTablosu::IzgaraKur(*w.grdLogList, d.mdAktarimLogBilgisi, LogTablosu::Tur::Aktarim);
    LogTablosu::IzgaraKur(*w.grdUpdateLogBilgisi, d.mdUpdateLogBilgisi, LogTablosu::Tur::Update);

    DuzenlemeGorunumleri::Kur(f, d);
}
} // namespace TabloGorunumleri
