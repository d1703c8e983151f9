#pragma once
// Connection texts and settings values made fit for a message: the user information of an address
// ("scheme://user:password@host"), malformed ones included, is left out, whatever else the text
// holds. Pure functions, any thread.
#include <QString>

namespace SecretFreeText {
// `text` with every address's user information removed: "postgresql://u:p@h/db" gives
// "postgresql://h/db".
QString of(const QString &text);
} // namespace SecretFreeText
