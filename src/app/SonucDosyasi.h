#pragma once
// The result file of the command "aktar": written whole or not at all (a temporary file beside it
// takes the text and is then renamed over it, so a run killed at any moment leaves the last whole
// result), and read back to resume. Raises AppError with a Turkish text naming the file.
// Any thread, one call at a time per file.
#include <QJsonObject>
#include <QString>

namespace SonucDosyasi {
void yaz(const QString &aYol, const QJsonObject &aBelge);
QJsonObject oku(const QString &aYol);
} // namespace SonucDosyasi
