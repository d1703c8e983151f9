#pragma once
// The groups a transfer group reads from, as the catalogue writes them: the order numbers
// (AKTARIM_SIRA) of the groups that must have moved before it, "1,3"; "-" for none; an empty
// text when the group declares nothing (then nothing is known and nothing holds it back). The
// same text is kept in the catalogue folder's grup.ini, the central database and the group
// record. Pure functions; any thread.
#include <QList>
#include <QString>
#include <optional>

namespace GrupBagimliligi {
// The mark of a group that depends on none.
inline const QString HicbiriMetni = QStringLiteral("-");

// The order numbers of `aMetin` in the order written; an empty list for "-", none for a text of
// blanks. A malformed text (not whole numbers joined by ",", a number twice) raises an AppError
// saying what is wrong.
std::optional<QList<qint64>> Oku(const QString &aMetin);

// The text of `aSiralar`: "1,3", "-" for an empty list, empty for none.
QString Yaz(const std::optional<QList<qint64>> &aSiralar);
} // namespace GrupBagimliligi
