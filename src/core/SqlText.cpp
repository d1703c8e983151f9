/*
 * Builds pieces of SQL statement text by plain concatenation and sends nothing itself.
 */
#include "SqlText.h"

namespace SqlText {
QString literal(const QString &text) {
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('\'');
    for (QChar c : text) {
        out += c;
        // The second copy keeps the literal from ending early: a'b becomes 'a''b'.
        if (c == QLatin1Char('\''))
            out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

// The result ends at the procedure name, with no trailing space or arguments.
QString call(const QString &procedure) { return QStringLiteral("EXEC AKTARIM.dbo.") + procedure; }
} // namespace SqlText
