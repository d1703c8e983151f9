#include "JsonReply.h"

#include <cstdio>

namespace JsonReply {
namespace {
// The escape of a character JSON does not allow raw in a string, nullptr for any other.
const char *escapeOf(char16_t c) {
    switch (c) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        return nullptr;
    }
}
} // namespace

void appendQuoted(QByteArray &out, const QString &text) {
    out += '"';
    // Runs of characters that need no escape are encoded in one step.
    const QChar *const data = text.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = data[i].unicode();
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out += QStringView(data + start, i - start).toUtf8();
        if (const char *escape = escapeOf(c)) {
            out += escape;
        } else {
            char unicode[7];
            std::snprintf(unicode, sizeof unicode, "\\u%04x", unsigned(c));
            out += unicode;
        }
        start = i + 1;
    }
    out += QStringView(data + start, text.size() - start).toUtf8();
    out += '"';
}

QString quoted(const QString &text) {
    QByteArray out;
    appendQuoted(out, text);
    return QString::fromUtf8(out);
}

QByteArray success(const QList<ReplyRow> &rows) {
    QByteArray out("{\"SonucKodu\":1,\"Detay\":[");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            out += ',';
        out += '{';
        const ReplyRow &row = rows.at(r);
        for (qsizetype m = 0; m < row.size(); ++m) {
            if (m > 0)
                out += ',';
            appendQuoted(out, row.at(m).first);
            out += ':';
            appendQuoted(out, row.at(m).second);
        }
        out += '}';
    }
    out += "]}";
    // Growing and shrinking back keeps the zeroed room allocated.
    const qsizetype size = out.size();
    out.resize(size + SpareBytes, '\0');
    out.resize(size);
    return out;
}
} // namespace JsonReply
