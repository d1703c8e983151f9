#include "JsonReply.h"

namespace JsonReply {
QString quoted(const QString &text) {
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\b':
            out += QLatin1String("\\b");
            break;
        case '\f':
            out += QLatin1String("\\f");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString success(const QList<ReplyRow> &rows) {
    QString out = QStringLiteral("{\"SonucKodu\":1,\"Detay\":[");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            out += QLatin1Char(',');
        out += QLatin1Char('{');
        const ReplyRow &row = rows.at(r);
        for (qsizetype m = 0; m < row.size(); ++m) {
            if (m > 0)
                out += QLatin1Char(',');
            out += quoted(row.at(m).first);
            out += QLatin1Char(':');
            out += quoted(row.at(m).second);
        }
        out += QLatin1Char('}');
    }
    out += QLatin1String("]}");
    return out;
}
} // namespace JsonReply
