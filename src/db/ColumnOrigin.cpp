/*
 * Turns a column's origin into text for messages, for statements and for the lookup of primary
 * keys. The first two leave empty parts out, whereas the lookup id keeps their places.
 */
#include "ColumnOrigin.h"

QString ColumnOrigin::tableName() const {
    QStringList parts;
    for (const QString *part : {&catalogue, &schema, &table}) {
        if (!part->isEmpty())
            parts.append(*part);
    }
    return parts.join(QLatin1Char('.'));
}

QString quoteName(const QString &name, NameQuoting quoting) {
    QChar open = QLatin1Char('"');
    QChar close = open;
    if (quoting == NameQuoting::Brackets) {
        open = QLatin1Char('[');
        close = QLatin1Char(']');
    } else if (quoting == NameQuoting::Backticks) {
        open = close = QLatin1Char('`');
    }
    QString quoted = name;
    // Only the closing character needs doubling: in brackets, a]b becomes [a]]b].
    quoted.replace(close, QString(close) + close);
    return open + quoted + close;
}

QString quotedTable(const ColumnOrigin &origin, NameQuoting quoting) {
    QStringList parts;
    for (const QString *part : {&origin.catalogue, &origin.schema, &origin.table}) {
        if (!part->isEmpty())
            parts.append(quoteName(*part, quoting));
    }
    return parts.join(QLatin1Char('.'));
}

// With empty parts kept, a catalogue "x" and a schema "x" give different ids. The column plays no
// part.
QString TableKeys::id(const ColumnOrigin &table) {
    // No name holds a NUL character: the parts stay apart.
    return table.catalogue + QChar() + table.schema + QChar() + table.table;
}

// No value means nothing was inserted for the table since the last clear(); an inserted empty list
// comes back as an empty list.
std::optional<QStringList> TableKeys::find(const ColumnOrigin &table) const {
    const auto it = m_keys.constFind(id(table));
    if (it == m_keys.cend())
        return std::nullopt;
    return *it;
}
