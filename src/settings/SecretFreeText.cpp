#include "SecretFreeText.h"

#include <QRegularExpression>

namespace SecretFreeText {
QString of(const QString &text) {
    // A scheme of two letters or more (a drive letter is not one) with one or more slashes, then
    // everything up to the last "@" of the line: a malformed password may hold "@", "/" or blanks
    // itself, and a path made absolute may have lost one of the slashes.
    static const QRegularExpression userInfo(
        QStringLiteral("([A-Za-z][A-Za-z0-9+.-]+:/+)[^\\r\\n]*@"));
    QString shown = text;
    shown.replace(userInfo, QStringLiteral("\\1"));
    return shown;
}
} // namespace SecretFreeText
