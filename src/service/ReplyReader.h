#pragma once
// Reads the procedure service's JSON replies into memory tables. A reply is one object with a
// result code member and an array of row objects; a row's members are field names. Pure
// functions, any thread (one table per call).
#include <QByteArray>
#include <QString>
#include <string_view>

class MemTable;

namespace ReplyReader {
// Levels of nesting a reply may have, its own object counting as the first: deeper replies are
// refused wherever the nesting stands, long before any thread's stack could run short (the
// reader walks nested values one call per level).
constexpr int MaxDepth = 256;

// The reply without white space outside string values. Escapes inside strings are honoured, so
// an escaped quote does not end the string and blanks after it are kept.
QString StripNonJson(const QString &s);

// Empties `table` (its fields stay), then fills it from the reply when the member `codeName`,
// written back as JSON text, is exactly 1; returns the table then, nullptr on any other code (the
// table stays open and empty). The cursor ends on the last row posted. A reply that is not a JSON
// object, lacks either member, has anything but white space after its object, or whose rows are
// not objects, a reply holding a malformed number or literal anywhere, and one nested deeper than
// MaxDepth leave the table open and empty and raise AppError ("Servis yanıtı okunamadı: " and
// the reason in Turkish). A member naming no field of the table, or a value the field
// cannot take, ends the read with the table's error; rows posted before stay.
MemTable *ReadJsonMemData(const QString &json, const QString &codeName, const QString &rowsName,
                          MemTable &table);
// The same for the reply as UTF-8 bytes. A reply with at least 64 bytes of its own allocation
// free after its end (JsonReply leaves them) is read where it lies; any other is copied first.
MemTable *ReadJsonMemData(const QByteArray &json, const QString &codeName, const QString &rowsName,
                          MemTable &table);

// The text a JSON number gives a field: a token longer than 11 characters of digits only as a
// 64-bit whole number (beyond 64 bits, its exact digits); any other number converted to floating
// point, then as plain digits when it is whole and fits 64 bits (3e5 gives 300000), else in the
// shortest form with the locale's decimal separator. Raises AppError for a token that is no JSON
// number or is beyond the range of a double.
QString numberText(std::string_view token);
} // namespace ReplyReader
