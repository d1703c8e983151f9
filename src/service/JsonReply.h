#pragma once
// Writes the procedure service's reply: {"SonucKodu":1,"Detay":[{...},...]}, one object per row
// whose members are the column names, every value a JSON string. The reply is UTF-8 text, as JSON
// travels on any wire. Pure functions, any thread.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One row: column name and value text, in column order.
using ReplyRow = QList<QPair<QString, QString>>;

namespace JsonReply {
// Zeroed bytes a reply keeps allocated after its end, so the reader's parser, which reads in
// blocks, can work on the reply where it lies instead of copying it.
constexpr qsizetype SpareBytes = 64;

// `text` as a JSON string with its quotes: quote, backslash and control characters escaped,
// every other character kept as it is.
QString quoted(const QString &text);
// The same, appended to `out` as UTF-8.
void appendQuoted(QByteArray &out, const QString &text);
// The success envelope around `rows` (an empty array when there are none), with SpareBytes of
// zeroed room after its end.
QByteArray success(const QList<ReplyRow> &rows);
} // namespace JsonReply
