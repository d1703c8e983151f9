#include "Windows1254.h"

#include <array>

namespace {
// Characters of the bytes 0x80-0x9F; unassigned bytes map to the control character of their value.
constexpr char16_t High80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178, // 98-9F
};

// 0xA0-0xFF is Latin-1 except the six Turkish letters.
char16_t character(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    if (byte < 0xA0)
        return High80[byte - 0x80];
    switch (byte) {
    case 0xD0:
        return u'Ğ';
    case 0xDD:
        return u'İ';
    case 0xDE:
        return u'Ş';
    case 0xF0:
        return u'ğ';
    case 0xFD:
        return u'ı';
    case 0xFE:
        return u'ş';
    default:
        return byte;
    }
}
} // namespace

namespace Windows1254 {
QString decode(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char b : bytes)
        *out++ = QChar(character(static_cast<unsigned char>(b)));
    return text;
}

std::optional<QByteArray> encode(QStringView text) {
    // The reverse table is built once from the forward one so the two cannot disagree.
    static const auto reverse = [] {
        struct Entry {
            char16_t ch;
            unsigned char byte;
        };
        std::array<Entry, 128> entries{};
        for (int b = 0x80; b <= 0xFF; ++b)
            entries[b - 0x80] = {character(static_cast<unsigned char>(b)),
                                 static_cast<unsigned char>(b)};
        return entries;
    }();

    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            bytes.append(char(u));
            continue;
        }
        bool found = false;
        for (const auto &e : reverse) {
            if (e.ch == u) {
                bytes.append(char(e.byte));
                found = true;
                break;
            }
        }
        if (!found)
            return std::nullopt;
    }
    return bytes;
}
} // namespace Windows1254
