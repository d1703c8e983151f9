#include "ReplyReader.h"

#include "AppError.h"
#include "MemTable.h"

#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>
#include <charconv>
#include <cstring>
#include <memory>
#include <simdjson.h>
#include <string>
#include <unordered_map>

using namespace simdjson;

namespace ReplyReader {
namespace {
bool isStrippedSpace(char16_t c) {
    if ((c >= 9 && c <= 13) || c == 32 || c == 133 || c == 160)
        return true;
    if (c <= 255)
        return false;
    switch (QChar(c).category()) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Length of the white space that starts at `p` (outside strings), 0 when none: the ASCII blanks
// and controls 9 to 13 and 32, U+0085, U+00A0 and the Unicode space, line and paragraph
// separators above 255, in their UTF-8 form.
size_t strippedSpaceAt(const unsigned char *p, const unsigned char *end) {
    const unsigned char c = *p;
    if ((c >= 9 && c <= 13) || c == 32)
        return 1;
    if (c < 0xC2 || end - p < 2)
        return 0;
    if (c == 0xC2)
        return (p[1] == 0x85 || p[1] == 0xA0) ? 2 : 0;
    if (end - p < 3)
        return 0;
    if (c == 0xE1)
        return (p[1] == 0x9A && p[2] == 0x80) ? 3 : 0;
    if (c == 0xE2 && p[1] == 0x80)
        return (p[2] <= 0x8A || p[2] == 0xA8 || p[2] == 0xA9 || p[2] == 0xAF) ? 3 : 0;
    if (c == 0xE2 && p[1] == 0x81)
        return p[2] == 0x9F ? 3 : 0;
    if (c == 0xE3)
        return (p[1] == 0x80 && p[2] == 0x80) ? 3 : 0;
    return 0;
}

// The reply as UTF-8 without white space outside strings, with room for the parser's padding
// after `size`. Strings are passed over whole (memchr to the closing quote, escapes honoured),
// so the cost stays close to that of the encoding itself.
struct Utf8Reply {
    std::unique_ptr<char[]> data;
    size_t size = 0;
    size_t capacity = 0;
};

Utf8Reply strippedUtf8(const QString &s) {
    QStringEncoder encoder(QStringEncoder::Utf8);
    Utf8Reply r;
    r.capacity = size_t(encoder.requiredSpace(s.size())) + SIMDJSON_PADDING;
    r.data.reset(new char[r.capacity]);
    char *const begin = r.data.get();
    const size_t n = size_t(encoder.appendToBuffer(begin, s) - begin);

    auto *d = reinterpret_cast<unsigned char *>(begin);
    const unsigned char *const end = d + n;
    size_t w = 0, i = 0;
    while (i < n) {
        if (d[i] == '"') {
            size_t j = i + 1;
            for (;;) {
                const void *q = std::memchr(d + j, '"', n - j);
                if (!q) {
                    j = n;
                    break;
                }
                const size_t k = size_t(static_cast<const unsigned char *>(q) - d);
                size_t b = k;
                while (b > i + 1 && d[b - 1] == '\\')
                    --b;
                j = k + 1;
                if (((k - b) & 1) == 0)
                    break; // not escaped: the string ends here
            }
            if (w != i)
                std::memmove(d + w, d + i, j - i);
            w += j - i;
            i = j;
            continue;
        }
        if (const size_t skip = strippedSpaceAt(d + i, end)) {
            i += skip;
            continue;
        }
        d[w++] = d[i++];
    }
    r.size = w;
    return r;
}

std::string_view trimmed(std::string_view v) {
    while (!v.empty() &&
           (v.back() == ' ' || v.back() == '\t' || v.back() == '\n' || v.back() == '\r'))
        v.remove_suffix(1);
    return v;
}

QString toQString(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }

// A reply whose shape is wrong, as opposed to an error of the table being filled.
struct BadReply : AppError {
    using AppError::AppError;
};

[[noreturn]] void badReply(const QString &why) {
    throw BadReply(QStringLiteral("Servis yanıtı okunamadı: %1").arg(why));
}

template <typename T> T checked(simdjson_result<T> r) {
    T value;
    if (auto error = std::move(r).get(value))
        badReply(QString::fromUtf8(error_message(error)));
    return value;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The text of a JSON string token (quotes included) decoded straight into UTF-16. Large values
// are decoded once, without passing through the parser's own string buffer, which would double
// the memory a long reply needs.
QString jsonStringText(std::string_view token) {
    if (token.size() < 2 || token.front() != '"' || token.back() != '"')
        badReply(QStringLiteral("geçersiz metin değeri"));
    token = token.substr(1, token.size() - 2);
    const size_t firstEscape = token.find('\\');
    if (firstEscape == std::string_view::npos)
        return toQString(token);

    // UTF-16 never needs more code units than the UTF-8 text has bytes.
    QString out(qsizetype(token.size()), Qt::Uninitialized);
    QChar *p = out.data();
    QStringDecoder decoder(QStringDecoder::Utf8);
    size_t start = 0;
    for (size_t i = firstEscape; i < token.size();) {
        const void *next = std::memchr(token.data() + i, '\\', token.size() - i);
        if (!next)
            break;
        i = size_t(static_cast<const char *>(next) - token.data());
        p = decoder.appendToBuffer(p, QByteArrayView(token.data() + start, qsizetype(i - start)));
        if (i + 1 >= token.size())
            badReply(QStringLiteral("geçersiz kaçış dizisi"));
        const char e = token[i + 1];
        i += 2;
        switch (e) {
        case '"':
            *p++ = QLatin1Char('"');
            break;
        case '\\':
            *p++ = QLatin1Char('\\');
            break;
        case '/':
            *p++ = QLatin1Char('/');
            break;
        case 'b':
            *p++ = QLatin1Char('\b');
            break;
        case 'f':
            *p++ = QLatin1Char('\f');
            break;
        case 'n':
            *p++ = QLatin1Char('\n');
            break;
        case 'r':
            *p++ = QLatin1Char('\r');
            break;
        case 't':
            *p++ = QLatin1Char('\t');
            break;
        case 'u': {
            if (i + 4 > token.size())
                badReply(QStringLiteral("geçersiz kaçış dizisi"));
            int code = 0;
            for (int k = 0; k < 4; ++k) {
                const int h = hexValue(token[i + size_t(k)]);
                if (h < 0)
                    badReply(QStringLiteral("geçersiz kaçış dizisi"));
                code = code * 16 + h;
            }
            i += 4;
            *p++ = QChar(char16_t(code));
            break;
        }
        default:
            badReply(QStringLiteral("geçersiz kaçış dizisi"));
        }
        start = i;
    }
    p = decoder.appendToBuffer(
        p, QByteArrayView(token.data() + start, qsizetype(token.size() - start)));
    out.truncate(p - out.constData());
    return out;
}

QString valueText(ondemand::value value) {
    switch (checked(value.type())) {
    case ondemand::json_type::string:
        return jsonStringText(trimmed(value.raw_json_token()));
    case ondemand::json_type::number:
        return numberText(trimmed(value.raw_json_token()));
    case ondemand::json_type::boolean:
        return checked(value.get_bool()) ? QStringLiteral("true") : QStringLiteral("false");
    case ondemand::json_type::null:
        return QStringLiteral("null");
    default: // object or array
        return QString();
    }
}
} // namespace

QString StripNonJson(const QString &s) {
    QString out;
    out.reserve(s.size());
    bool inString = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s.at(i);
        if (inString) {
            if (c == u'\\' && i + 1 < s.size()) {
                out += c;
                c = s.at(++i);
            } else if (c == u'"') {
                inString = false;
            }
        } else if (c == u'"') {
            inString = true;
        } else if (isStrippedSpace(c.unicode())) {
            continue;
        }
        out += c;
    }
    return out;
}

QString numberText(std::string_view token) {
    if (token.size() > 11 && token.find('.') == std::string_view::npos) {
        const bool digitsOnly = token.find_first_not_of("-0123456789") == std::string_view::npos;
        if (digitsOnly) {
            qint64 v = 0;
            auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
            if (ec == std::errc() && end == token.data() + token.size())
                return QString::number(v);
            // Beyond 64 bits: keep every digit rather than a rounded or wrapped value.
            return toQString(token);
        }
        double d = 0;
        std::from_chars(token.data(), token.data() + token.size(), d);
        if (d == double(qint64(d)) && d > -9.2e18 && d < 9.2e18)
            return QString::number(qint64(d));
    }
    double d = 0;
    std::from_chars(token.data(), token.data() + token.size(), d);
    QString text = QString::number(d, 'g', QLocale::FloatingPointShortest);
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

MemTable *ReadJsonMemData(const QString &json, const QString &codeName, const QString &rowsName,
                          MemTable &table) {
    table.close();
    table.open();

    const Utf8Reply buffer = strippedUtf8(json);
    const std::string code = codeName.toStdString();
    const std::string rows = rowsName.toStdString();
    static thread_local ondemand::parser parser;

    try {
        ondemand::document doc =
            checked(parser.iterate(buffer.data.get(), buffer.size, buffer.capacity));
        if (checked(doc.type()) != ondemand::json_type::object)
            badReply(QStringLiteral("yanıt bir JSON nesnesi değil"));
        ondemand::object object = checked(doc.get_object());

        // Both members are found before the code is judged; the first of a name counts.
        std::string codeText;
        bool haveCode = false, haveRows = false;
        for (auto field : object) {
            std::string_view key = checked(field.unescaped_key());
            if (!haveCode && key == code) {
                codeText = std::string(trimmed(checked(field.value()).raw_json_token()));
                haveCode = true;
            } else if (key == rows) {
                haveRows = true;
            }
        }
        if (!haveCode)
            badReply(QStringLiteral("'%1' üyesi yok").arg(codeName));
        if (!haveRows)
            badReply(QStringLiteral("'%1' üyesi yok").arg(rowsName));
        if (codeText != "1")
            return nullptr;

        checked(object.reset());
        for (auto field : object) {
            if (checked(field.unescaped_key()) != rows)
                continue;
            ondemand::value value = checked(field.value());
            if (checked(value.type()) != ondemand::json_type::array)
                badReply(QStringLiteral("'%1' bir dizi değil").arg(rowsName));
            std::unordered_map<std::string, int> fieldOf;
            for (auto item : checked(value.get_array())) {
                ondemand::value rowValue = checked(std::move(item));
                if (checked(rowValue.type()) != ondemand::json_type::object)
                    badReply(QStringLiteral("satırlar JSON nesnesi değil"));
                table.append();
                try {
                    for (auto member : checked(rowValue.get_object())) {
                        std::string_view name = checked(member.unescaped_key());
                        auto it = fieldOf.find(std::string(name));
                        if (it == fieldOf.end())
                            it = fieldOf
                                     .emplace(std::string(name), table.fieldIndex(toQString(name)))
                                     .first;
                        table.setValue(it->second, valueText(checked(member.value())));
                    }
                } catch (...) {
                    table.cancel();
                    throw;
                }
                table.post();
            }
            break; // the first member of that name counts
        }
    } catch (const BadReply &) {
        // A malformed reply leaves no partial rows behind; the table's own errors keep them.
        table.clear();
        throw;
    }
    return &table;
}
} // namespace ReplyReader
