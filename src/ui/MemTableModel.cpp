/*
 * Adapts a MemTable to Qt's model interface without copying its records: counts and cell values
 * are read from the table on each request, and the table's signals are passed on as model
 * notifications. The table is held by reference, so it must outlive the model's use.
 */
#include "MemTableModel.h"

#include "MemTable.h"

MemTableModel::MemTableModel(MemTable &table, QStringList fields, QStringList captions,
                             QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_captions(std::move(captions)) {
    if (fields.isEmpty())
        fields = table.fieldNames();
    // Names are resolved to field indexes once, in view order; data() then maps a view column
    // straight to its field.
    for (const QString &f : fields)
        m_columns << table.fieldIndex(f);
    // This runs after the default field list is filled in, so with neither list given the headers
    // are all the field names.
    if (m_captions.isEmpty())
        m_captions = fields;

    connect(&table, &MemTable::rowsReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // The two append signals must come as a pair around the insertion, since Qt requires
    // beginInsertRows before the row count changes and endInsertRows after it.
    connect(&table, &MemTable::rowAboutToBeAppended, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(&table, &MemTable::rowAppended, this, [this](int) { endInsertRows(); });
    // No roles are named, so views refresh colours and fonts along with the text.
    connect(&table, &MemTable::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

int MemTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_table.recordCount();
}

int MemTableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant MemTableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_table.recordCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_table.valueAt(index.row(), m_columns.at(index.column()));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        if (!m_styler)
            return {};
        // The styler runs again for each of the three style roles, so it should be cheap.
        const RowStyle style = m_styler(m_table, index.row());
        if (role == Qt::BackgroundRole && style.background)
            return *style.background;
        if (role == Qt::ForegroundRole && style.foreground)
            return *style.foreground;
        if (role == Qt::FontRole && style.bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    }
    default:
        return {};
    }
}

QVariant MemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // value() yields an empty header when there are fewer captions than columns.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_captions.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
