#pragma once
// Building blocks of statement texts sent to the central database: literals and the call prefix.
#include <QString>

namespace SqlText {
// The text in apostrophes, every apostrophe inside doubled.
QString literal(const QString &text);
// "EXEC AKTARIM.dbo." followed by the procedure name.
QString call(const QString &procedure);
} // namespace SqlText
