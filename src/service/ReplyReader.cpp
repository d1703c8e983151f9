#include "ReplyReader.h"

#include "AppError.h"
#include "MemTable.h"

#include <QLocale>
#include <charconv>
#include <simdjson.h>
#include <string>
#include <unordered_map>

using namespace simdjson;

namespace ReplyReader {
namespace {
bool isStrippedSpace(char16_t c)
{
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

// Strips as StripNonJson does and encodes to UTF-8 in one pass, leaving room for the parser's
// padding at the end of the buffer.
std::string strippedUtf8(const QString &s)
{
    std::string out;
    out.reserve(size_t(s.size()) + size_t(s.size()) / 4 + SIMDJSON_PADDING);
    const char16_t *p = reinterpret_cast<const char16_t *>(s.utf16());
    const qsizetype n = s.size();
    bool inString = false;
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = p[i];
        if (inString) {
            if (c == u'\\' && i + 1 < n) {
                out += '\\';
                c = p[++i];
            } else if (c == u'"') {
                inString = false;
            }
        } else if (c == u'"') {
            inString = true;
        } else if (isStrippedSpace(char16_t(c))) {
            continue;
        }
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), p[++i]);
        else if (QChar::isSurrogate(c))
            c = 0xFFFD;
        if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
        }
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

std::string_view trimmed(std::string_view v)
{
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\n' ||
                          v.back() == '\r'))
        v.remove_suffix(1);
    return v;
}

QString toQString(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }

// A reply whose shape is wrong, as opposed to an error of the table being filled.
struct BadReply : AppError {
    using AppError::AppError;
};

[[noreturn]] void badReply(const QString &why)
{
    throw BadReply(QStringLiteral("Servis yanıtı okunamadı: %1").arg(why));
}

template <typename T> T checked(simdjson_result<T> r)
{
    T value;
    if (auto error = std::move(r).get(value))
        badReply(QString::fromUtf8(error_message(error)));
    return value;
}

QString valueText(ondemand::value value)
{
    switch (checked(value.type())) {
    case ondemand::json_type::string:
        return toQString(checked(value.get_string()));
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

QString StripNonJson(const QString &s)
{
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

QString numberText(std::string_view token)
{
    if (token.size() > 11 && token.find('.') == std::string_view::npos) {
        const bool digitsOnly =
            token.find_first_not_of("-0123456789") == std::string_view::npos;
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
                          MemTable &table)
{
    table.close();
    table.open();

    std::string buffer = strippedUtf8(json);
    const std::string code = codeName.toStdString();
    const std::string rows = rowsName.toStdString();
    static thread_local ondemand::parser parser;

    try {
        ondemand::document doc =
            checked(parser.iterate(buffer.data(), buffer.size(), buffer.capacity()));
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
