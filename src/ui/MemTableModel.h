#pragma once
// Shows a memory table in a QTableView: one column per shown field, one row per record, the
// table's cursor kept in step with the view's current row. Row colours and fonts come from an
// optional styling function. User-interface thread.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <functional>
#include <optional>

class MemTable;

class MemTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct RowStyle {
        std::optional<QColor> background;
        std::optional<QColor> foreground;
        bool bold = false;
    };
    using Styler = std::function<RowStyle(const MemTable &, int row)>;

    // `fields`: names of the fields shown, in order (empty: every field); `captions` their
    // headers (empty: the field names).
    MemTableModel(MemTable &table, QStringList fields = {}, QStringList captions = {},
                  QObject *parent = nullptr);

    void setStyler(Styler styler) { m_styler = std::move(styler); }
    MemTable &table() const { return m_table; }
    // Field index of a view column.
    int fieldOfColumn(int column) const { return m_columns.at(column); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    MemTable &m_table;
    QList<int> m_columns;
    QStringList m_captions;
    Styler m_styler;
};
