#pragma once
// Writes the procedure service's reply: {"SonucKodu":1,"Detay":[{...},...]}, one object per row
// whose members are the column names, every value a JSON string. Pure functions, any thread.
#include <QList>
#include <QPair>
#include <QString>

// One row: column name and value text, in column order.
using ReplyRow = QList<QPair<QString, QString>>;

namespace JsonReply {
// `text` as a JSON string with its quotes: quote, backslash and control characters escaped,
// every other character kept as it is.
QString quoted(const QString &text);
// The success envelope around `rows` (an empty array when there are none).
QString success(const QList<ReplyRow> &rows);
} // namespace JsonReply
