#include "ReplyReader.h"

#include "AppError.h"
#include "JsonReply.h"
#include "MemTable.h"

#include <QByteArrayView>
#include <QLocale>
#include <QStringDecoder>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <simdjson.h>
#include <string>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

using namespace simdjson;

// The service's replies are read where they lie only when their spare room covers the padding.
static_assert(JsonReply::SpareBytes >= qsizetype(SIMDJSON_PADDING));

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

// Removes white space outside strings from the UTF-8 text at `d` in place and returns its new
// length. Strings are passed over whole (memchr to the closing quote, escapes honoured), so the
// cost stays close to that of a copy.
size_t stripInPlace(char *begin, size_t n) {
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
    return w;
}

// A reply in a buffer of our own, with room for the parser's padding after `size`.
struct Utf8Reply {
    std::unique_ptr<char[]> data;
    size_t size = 0;
    size_t capacity = 0;
};

Utf8Reply paddedCopy(QByteArrayView s) {
    Utf8Reply r;
    r.capacity = size_t(s.size()) + SIMDJSON_PADDING;
    r.data.reset(new char[r.capacity]());
    // An empty reply may have no data at all: memcpy takes no null pointer, even for 0 bytes.
    if (!s.isEmpty())
        std::memcpy(r.data.get(), s.data(), size_t(s.size()));
    r.size = size_t(s.size());
    return r;
}

Utf8Reply strippedUtf8(QByteArrayView s) {
    Utf8Reply r = paddedCopy(s);
    r.size = stripInPlace(r.data.get(), r.size);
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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `t` is a number as JSON writes it: an optional minus, a whole part without leading
// zeros, then an optional fraction and an optional exponent, each with at least one digit.
bool isJsonNumber(std::string_view t) {
    const size_t n = t.size();
    size_t i = 0;
    const auto digits = [&] {
        const size_t from = i;
        while (i < n && isDigit(t[i]))
            ++i;
        return i > from;
    };
    if (i < n && t[i] == '-')
        ++i;
    if (i < n && t[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < n && t[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == n;
}

// For a valid number the conversion found out of range: true when it is too large for a double,
// false when it is too small. The power of ten of its first nonzero digit tells them apart.
bool beyondDouble(std::string_view t) {
    qint64 wholeDigits = 0, leadingZeros = 0;
    bool point = false, nonzero = false;
    size_t i = t.front() == '-' ? 1 : 0;
    for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
        if (t[i] == '.') {
            point = true;
            continue;
        }
        if (!point)
            ++wholeDigits;
        if (t[i] != '0')
            nonzero = true;
        else if (!nonzero)
            ++leadingZeros;
    }
    qint64 exponent = 0;
    bool negative = false;
    if (i < t.size()) {
        ++i;
        negative = t[i] == '-';
        if (t[i] == '+' || t[i] == '-')
            ++i;
        for (; i < t.size(); ++i)
            exponent = qMin<qint64>(exponent * 10 + (t[i] - '0'), 1000000);
    }
    return wholeDigits - 1 - leadingZeros + (negative ? -exponent : exponent) > 0;
}

// The parser's kinds of error in the reader's own words.
QString errorText(error_code error) {
    switch (error) {
    case STRING_ERROR:
    case UNCLOSED_STRING:
        return QStringLiteral("geçersiz metin değeri");
    case UNESCAPED_CHARS:
        return QStringLiteral("metin değerinde kaçışsız denetim karakteri var");
    case T_ATOM_ERROR:
    case F_ATOM_ERROR:
    case N_ATOM_ERROR:
        return QStringLiteral("geçersiz değer");
    case NUMBER_ERROR:
    case NUMBER_OUT_OF_RANGE:
        return QStringLiteral("geçersiz sayı");
    case UTF8_ERROR:
        return QStringLiteral("yanıt geçerli UTF-8 değil");
    case EMPTY:
        return QStringLiteral("yanıt boş");
    case DEPTH_ERROR:
        return QStringLiteral("iç içe değerler çok derin (en çok %1 düzey)").arg(MaxDepth);
    case INCOMPLETE_ARRAY_OR_OBJECT:
        return QStringLiteral("yanıt bir nesnenin ya da dizinin ortasında bitiyor");
    case TRAILING_CONTENT:
        return QStringLiteral("yanıtın nesneden sonra fazladan içeriği var");
    case INCORRECT_TYPE:
        return QStringLiteral("beklenmeyen türde değer");
    case CAPACITY:
    case MEMALLOC:
        return QStringLiteral("yanıt okumak için çok büyük");
    default:
        // Malformed structure (a missing comma, colon or bracket) and whatever else the parser
        // finds.
        return QStringLiteral("JSON yapısı bozuk");
    }
}

template <typename T> T checked(simdjson_result<T> r) {
    T value;
    if (auto error = std::move(r).get(value))
        badReply(errorText(error));
    return value;
}

// Refuses a container `depth` levels deep (the reply's object is level 1) beyond MaxDepth, before
// the reader descends into it: the walks below recurse once per level, so the limit also bounds
// their stack.
void checkDepth(ondemand::json_type type, int depth) {
    if ((type == ondemand::json_type::object || type == ondemand::json_type::array) &&
        depth > MaxDepth)
        badReply(errorText(DEPTH_ERROR));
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

// Texts longer than this, in bytes of the reply, are kept in the table as UTF-8.
constexpr size_t LongText = 256;

// The code unit a \uXXXX escape at `s` (its backslash) names.
char16_t unicodeEscape(const unsigned char *s, const unsigned char *end) {
    if (end - s < 6)
        badReply(QStringLiteral("geçersiz kaçış dizisi"));
    unsigned code = 0;
    for (int k = 2; k < 6; ++k) {
        const int h = hexValue(char(s[k]));
        if (h < 0)
            badReply(QStringLiteral("geçersiz kaçış dizisi"));
        code = code * 16 + unsigned(h);
    }
    return char16_t(code);
}

// The character a one-letter escape names (the letter after the backslash), 0 for none.
char16_t letterEscape(unsigned char e) {
    switch (e) {
    case '"':
    case '\\':
    case '/':
        return e;
    case 'b':
        return u'\b';
    case 'f':
        return u'\f';
    case 'n':
        return u'\n';
    case 'r':
        return u'\r';
    case 't':
        return u'\t';
    default:
        return 0;
    }
}

// One escape at `s` (its backslash) written to `out`; returns the byte after it.
const unsigned char *escapeInto(const unsigned char *s, const unsigned char *end, char16_t *&out) {
    if (end - s < 2)
        badReply(QStringLiteral("geçersiz kaçış dizisi"));
    if (s[1] == 'u') {
        // A surrogate pair arrives as two escapes and is kept as the two code units it is.
        *out++ = unicodeEscape(s, end);
        return s + 6;
    }
    const char16_t c = letterEscape(s[1]);
    if (c == 0)
        badReply(QStringLiteral("geçersiz kaçış dizisi"));
    *out++ = c;
    return s + 2;
}

// The text of a JSON string token (quotes included) decoded into UTF-16, escapes resolved: the
// runs between escapes through Qt's decoder, which the parser's own string buffer would only
// double.
QString jsonStringText(std::string_view token) {
    if (token.size() < 2 || token.front() != '"' || token.back() != '"')
        badReply(QStringLiteral("geçersiz metin değeri"));
    token = token.substr(1, token.size() - 2);
    const size_t firstEscape = token.find('\\');
    if (firstEscape == std::string_view::npos)
        return toQString(token);

    // UTF-16 never needs more code units than the UTF-8 text has bytes.
    QString text(qsizetype(token.size()), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const auto *const data = reinterpret_cast<const unsigned char *>(token.data());
    const unsigned char *const end = data + token.size();
    const unsigned char *run = data;
    for (const unsigned char *s = data + firstEscape; s;) {
        out = reinterpret_cast<char16_t *>(
            decoder.appendToBuffer(reinterpret_cast<QChar *>(out),
                                   QByteArrayView(reinterpret_cast<const char *>(run), s - run)));
        run = escapeInto(s, end, out);
        s = static_cast<const unsigned char *>(std::memchr(run, '\\', size_t(end - run)));
    }
    out = reinterpret_cast<char16_t *>(
        decoder.appendToBuffer(reinterpret_cast<QChar *>(out),
                               QByteArrayView(reinterpret_cast<const char *>(run), end - run)));
    text.truncate(out - begin);
    return text;
}

// The UTF-8 form of one \uXXXX escape at `s` (its backslash), written to `out`; returns the byte
// after it, nullptr for a surrogate, which UTF-8 cannot hold alone (the caller decodes such a
// value to UTF-16 instead, where the escapes stay the code units they name).
const unsigned char *unicodeEscapeIntoUtf8(const unsigned char *s, const unsigned char *end,
                                           char *&out) {
    const unsigned code = unicodeEscape(s, end);
    if (code >= 0xD800 && code <= 0xDFFF)
        return nullptr;
    if (code < 0x80) {
        *out++ = char(code);
    } else if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
        *out++ = char(0x80 | (code & 0x3F));
    } else {
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    }
    return s + 6;
}

// The text of a long JSON string token (quotes included) with its escapes resolved, still as
// UTF-8; null when it holds an escaped surrogate. Only backslashes interrupt the copy, which moves
// sixteen bytes at a time.
QByteArray jsonStringUtf8(std::string_view token) {
    if (token.size() < 2 || token.front() != '"' || token.back() != '"')
        badReply(QStringLiteral("geçersiz metin değeri"));
    const auto *s = reinterpret_cast<const unsigned char *>(token.data()) + 1;
    const unsigned char *const end = s + token.size() - 2;
    // No escape grows: every write below, the sixteen-byte stores included, stays inside.
    QByteArray text(qsizetype(end - s), Qt::Uninitialized);
    char *const begin = text.data();
    char *out = begin;
    while (s < end) {
#if defined(__SSE2__) || defined(_M_X64)
        const __m128i backslash = _mm_set1_epi8('\\');
        while (end - s >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), v);
            const unsigned stop = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, backslash)));
            const int plain = stop == 0 ? 16 : std::countr_zero(stop);
            s += plain;
            out += plain;
            if (stop != 0)
                break;
        }
        if (s == end)
            break;
#endif
        if (*s != '\\') {
            *out++ = char(*s++);
        } else if (end - s >= 2 && s[1] == 'u') {
            s = unicodeEscapeIntoUtf8(s, end, out);
            if (!s)
                return QByteArray();
        } else {
            // Every other escape names one ASCII character.
            const char16_t c = end - s >= 2 ? letterEscape(s[1]) : 0;
            if (c == 0)
                badReply(QStringLiteral("geçersiz kaçış dizisi"));
            *out++ = char(c);
            s += 2;
        }
    }
    text.truncate(out - begin);
    return text;
}

// A number, true, false or null as written: none of them can hold a byte of white space the
// stripping would remove (controls 11 and 12, or any byte of a multi-byte character), so such a
// token means the reply must be stripped before it is read. The literals must be spelt out
// exactly; a number is checked when it is converted.
std::string_view scalarToken(ondemand::value &value, ondemand::json_type type) {
    const std::string_view token = trimmed(value.raw_json_token());
    for (const char c : token)
        if (c == '\v' || c == '\f' || static_cast<unsigned char>(c) >= 0x80)
            badReply(QStringLiteral("geçersiz değer"));
    const bool spelt = type == ondemand::json_type::boolean ? token == "true" || token == "false"
                       : type == ondemand::json_type::null  ? token == "null"
                                                            : true;
    if (!spelt)
        badReply(QStringLiteral("geçersiz değer"));
    return token;
}

void checkValue(ondemand::value value, int depth);

// The text of a value `depth` levels deep.
QString valueText(ondemand::value value, int depth) {
    const ondemand::json_type type = checked(value.type());
    checkDepth(type, depth);
    switch (type) {
    case ondemand::json_type::string:
        return jsonStringText(trimmed(value.raw_json_token()));
    case ondemand::json_type::number:
        return numberText(scalarToken(value, type));
    case ondemand::json_type::boolean:
        return scalarToken(value, type) == "true" ? QStringLiteral("true")
                                                  : QStringLiteral("false");
    case ondemand::json_type::null:
        scalarToken(value, type);
        return QStringLiteral("null");
    default: // object or array: no text, but what it holds must still be well formed
        checkValue(value, depth);
        return QString();
    }
}

// Walks a value that gives no text (an object or array in a row, a member beside the two the
// reader looks for, the rows of a failure reply) only to check that it is well formed: the parser
// passes over such values without looking at their numbers and literals.
void checkValue(ondemand::value value, int depth) {
    const ondemand::json_type type = checked(value.type());
    checkDepth(type, depth);
    switch (type) {
    case ondemand::json_type::object:
        for (auto field : checked(value.get_object())) {
            checked(field.unescaped_key());
            checkValue(checked(field.value()), depth + 1);
        }
        break;
    case ondemand::json_type::array:
        for (auto item : checked(value.get_array()))
            checkValue(checked(std::move(item)), depth + 1);
        break;
    default:
        valueText(value, depth);
        break;
    }
}

// One member's value into `field` of the row being filled. Long texts stay UTF-8 in the table
// and are decoded when read.
void assign(MemTable &table, int field, ondemand::value value, int depth) {
    if (checked(value.type()) == ondemand::json_type::string) {
        const std::string_view token = trimmed(value.raw_json_token());
        if (token.size() > LongText) {
            const QByteArray utf8 = jsonStringUtf8(token);
            if (!utf8.isNull())
                return table.setValueUtf8(field, utf8);
        }
    }
    table.setValue(field, valueText(value, depth));
}

// Whether the reply's top-level object closes before its end with more than white space after
// it. The parser reports such a reply as one that ends early; the reader names it for what it
// is. One pass without recursion, on the failure's path only.
bool trailingAfterObject(const char *data, size_t size) {
    size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (i < size && blank(data[i]))
        ++i;
    if (i == size || data[i] != '{')
        return false;
    size_t depth = 0;
    bool inString = false;
    for (; i < size; ++i) {
        const char c = data[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            for (++i; i < size; ++i)
                if (!blank(data[i]))
                    return true;
            return false;
        }
    }
    return false;
}

MemTable *readRowsOf(const char *data, size_t size, size_t capacity, const QString &codeName,
                     const QString &rowsName, MemTable &table);

// Fills the open, empty `table` from the reply at `data` (`capacity` bytes readable from there).
// Raises BadReply for a reply whose shape is wrong, the table's own errors as they come.
MemTable *readRows(const char *data, size_t size, size_t capacity, const QString &codeName,
                   const QString &rowsName, MemTable &table) {
    try {
        return readRowsOf(data, size, capacity, codeName, rowsName, table);
    } catch (const BadReply &) {
        if (trailingAfterObject(data, size))
            badReply(QStringLiteral("yanıtın nesneden sonra fazladan içeriği var"));
        throw;
    }
}

MemTable *readRowsOf(const char *data, size_t size, size_t capacity, const QString &codeName,
                     const QString &rowsName, MemTable &table) {
    const std::string code = codeName.toStdString(), rows = rowsName.toStdString();
    static thread_local ondemand::parser parser;
    ondemand::document doc = checked(parser.iterate(data, size, capacity));
    if (checked(doc.type()) != ondemand::json_type::object)
        badReply(QStringLiteral("yanıt bir JSON nesnesi değil"));
    ondemand::object object = checked(doc.get_object());

    // Both members are found before the code is judged; the first of a name counts.
    std::string codeText;
    bool haveCode = false, haveRows = false;
    // Every other member is checked as it is passed over; the rows are read (or, after a failure
    // code, checked) below.
    for (auto field : object) {
        std::string_view key = checked(field.unescaped_key());
        if (!haveCode && key == code) {
            ondemand::value value = checked(field.value());
            codeText = std::string(trimmed(value.raw_json_token()));
            checkValue(value, 2);
            haveCode = true;
        } else if (!haveRows && key == rows) {
            haveRows = true;
        } else {
            checkValue(checked(field.value()), 2);
        }
    }
    // Nothing but white space may follow the object.
    const char *after = nullptr;
    if (doc.current_location().get(after) != OUT_OF_BOUNDS)
        badReply(QStringLiteral("yanıtın nesneden sonra fazladan içeriği var"));
    if (!haveCode)
        badReply(QStringLiteral("'%1' üyesi yok").arg(codeName));
    if (!haveRows)
        badReply(QStringLiteral("'%1' üyesi yok").arg(rowsName));
    const bool success = codeText == "1";

    checked(object.reset());
    for (auto field : object) {
        if (checked(field.unescaped_key()) != rows)
            continue;
        ondemand::value value = checked(field.value());
        if (!success) {
            checkValue(value, 2);
            return nullptr;
        }
        if (checked(value.type()) != ondemand::json_type::array)
            badReply(QStringLiteral("'%1' bir dizi değil").arg(rowsName));
        // Rows name their members in the same order as a rule: the field of each position is
        // remembered with its name and looked up again only when the name there changes.
        std::vector<std::pair<std::string, int>> fieldAt;
        for (auto item : checked(value.get_array())) {
            ondemand::value rowValue = checked(std::move(item));
            if (checked(rowValue.type()) != ondemand::json_type::object)
                badReply(QStringLiteral("satırlar JSON nesnesi değil"));
            table.append();
            try {
                size_t position = 0;
                for (auto member : checked(rowValue.get_object())) {
                    std::string_view name = checked(member.unescaped_key());
                    if (position == fieldAt.size())
                        fieldAt.emplace_back();
                    auto &[knownName, field] = fieldAt[position++];
                    if (knownName != name || knownName.empty()) {
                        field = table.fieldIndex(toQString(name));
                        knownName = name;
                    }
                    assign(table, field, checked(member.value()), 4);
                }
            } catch (...) {
                table.cancel();
                throw;
            }
            table.post();
        }
        break; // the first member of that name counts
    }
    return &table;
}

// Reads a reply of our own buffer; a malformed reply leaves no partial rows behind, the table's
// own errors keep them.
MemTable *readOwn(const Utf8Reply &reply, const QString &codeName, const QString &rowsName,
                  MemTable &table) {
    try {
        return readRows(reply.data.get(), reply.size, reply.capacity, codeName, rowsName, table);
    } catch (const BadReply &) {
        table.clear();
        throw;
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
    if (!isJsonNumber(token))
        badReply(QStringLiteral("geçersiz sayı"));
    // A long whole number is read as one, never through floating point.
    if (token.size() > 11 && token.find_first_of(".eE") == std::string_view::npos) {
        qint64 v = 0;
        auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
        if (ec == std::errc() && end == token.data() + token.size())
            return QString::number(v);
        // Beyond 64 bits: keep every digit rather than a rounded or wrapped value.
        return toQString(token);
    }
    double d = 0;
    if (std::from_chars(token.data(), token.data() + token.size(), d).ec ==
        std::errc::result_out_of_range) {
        if (beyondDouble(token))
            badReply(QStringLiteral("sayı çok büyük"));
        d = 0; // too small for a double: it rounds to zero
    }
    // A whole value keeps plain digits while it fits 64 bits (300000, not 3e+05). The range is
    // checked first: converting a double outside it to an integer is undefined.
    constexpr double twoTo63 = 9223372036854775808.0;
    if (d >= -twoTo63 && d < twoTo63 && d == std::trunc(d))
        return QString::number(qint64(d));
    QString text = QString::number(d, 'g', QLocale::FloatingPointShortest);
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

MemTable *ReadJsonMemData(const QString &json, const QString &codeName, const QString &rowsName,
                          MemTable &table) {
    return ReadJsonMemData(json.toUtf8(), codeName, rowsName, table);
}

MemTable *ReadJsonMemData(const QByteArray &json, const QString &codeName, const QString &rowsName,
                          MemTable &table) {
    table.close();
    table.open();
    const size_t size = size_t(json.size());
    // Only the room after the data counts: capacity() also counts room before it, which a
    // removal from the front or a slice leaves. (data_ptr() is not const in Qt 6.4; reading the
    // free space changes nothing.)
    const qsizetype room = const_cast<QByteArray &>(json).data_ptr().freeSpaceAtEnd();
    const char *data = json.constData();
    size_t capacity = size + size_t(room);
    // Without that room the reply is copied first and then read exactly as one with room: the
    // same bytes give the same table or error either way. (Stripping first would not: on a
    // malformed reply, a blank taken away after a stray backslash escapes the quote behind it.)
    Utf8Reply copy;
    if (room < qsizetype(SIMDJSON_PADDING)) {
        copy = paddedCopy(QByteArrayView(json));
        data = copy.data.get();
        capacity = copy.capacity;
    }

    // Read as it stands. White space the stripping would remove can only stand outside strings,
    // where the parser refuses it (or the scalar check does), so a reply that reads cleanly reads
    // the same stripped; one that does not is read again stripped, from an empty table.
    try {
        return readRows(data, size, capacity, codeName, rowsName, table);
    } catch (const BadReply &) {
        table.clear();
        Utf8Reply stripped = strippedUtf8(QByteArrayView(json));
        if (stripped.size == size)
            throw; // nothing to strip: the reply is malformed as it stands
        return readOwn(stripped, codeName, rowsName, table);
    }
}
} // namespace ReplyReader
