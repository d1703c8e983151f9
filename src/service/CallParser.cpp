/*
 * Turns one call text into a procedure name and typed argument values, moving a single cursor from
 * left to right. The parse loop consumes the fixed prefix, then alternates values and commas until
 * the text ends; a mismatch throws from fail() with the one-based position of the cursor. Helpers
 * that have read into a bad token therefore move the cursor back to its start before they fail, so
 * that the message points at it. The free function builds a new reader for each call, so no state
 * outlives a parse.
 */
#include "CallParser.h"

#include "AppError.h"

namespace {

class Reader {
public:
    // Keeps a reference, so the text must outlive the reader; the single expression in
    // CallParser::parse meets this.
    explicit Reader(const QString &text) : m_text(text) {}

    ProcedureCall parse() {
        ProcedureCall call;
        skipBlanks();
        expectWord(QStringLiteral("EXEC"));
        if (!isBlank(peek()))
            fail(QStringLiteral("\"EXEC\" sözcüğünden sonra boşluk bekleniyordu"));
        skipBlanks();
        expectWord(QStringLiteral("AKTARIM"));
        expectChar(QLatin1Char('.'));
        expectWord(QStringLiteral("dbo"));
        expectChar(QLatin1Char('.'));
        call.procedure = identifier();
        if (call.procedure.isEmpty())
            fail(QStringLiteral("yordam adı bekleniyordu"));
        skipBlanks();
        if (atEnd())
            return call;
        call.arguments.append(argument());
        for (;;) {
            skipBlanks();
            if (atEnd())
                return call;
            if (peek() != QLatin1Char(','))
                unexpected();
            // After a comma a value is mandatory, so a text ending in "1," is refused by
            // argument() for want of a value.
            ++m_pos;
            skipBlanks();
            call.arguments.append(argument());
        }
    }

private:
    const QString &m_text;
    qsizetype m_pos = 0;

    bool atEnd() const { return m_pos >= m_text.size(); }
    // Past the end this gives a null QChar, which equals none of the characters it is compared
    // with, so callers can look ahead without a bounds check of their own.
    QChar peek(qsizetype ahead = 0) const {
        return m_pos + ahead < m_text.size() ? m_text.at(m_pos + ahead) : QChar();
    }
    static bool isBlank(QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
               c == QLatin1Char('\n');
    }
    static bool isIdentifierChar(QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
    }
    void skipBlanks() {
        while (!atEnd() && isBlank(peek()))
            ++m_pos;
    }

    [[noreturn]] void fail(const QString &what) const {
        throw AppError(
            QStringLiteral("Geçersiz yordam çağrısı: %1 (%2. karakter).").arg(what).arg(m_pos + 1));
    }
    // Names the usual ways of smuggling SQL in, so the refusal says what was found.
    [[noreturn]] void unexpected() const {
        const QChar c = peek();
        if (c == QLatin1Char(';'))
            fail(QStringLiteral("tek bir yordam çağrısından sonra başka komut yazılamaz"));
        if ((c == QLatin1Char('-') && peek(1) == QLatin1Char('-')) ||
            (c == QLatin1Char('/') && peek(1) == QLatin1Char('*')))
            fail(QStringLiteral("açıklama satırı kabul edilmez"));
        fail(QStringLiteral("beklenmeyen metin"));
    }

    QString identifier() {
        const qsizetype start = m_pos;
        while (!atEnd() && isIdentifierChar(peek()))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }
    // Reads a whole identifier before comparing, so EXECUTE is refused instead of being taken as
    // EXEC with text left over.
    void expectWord(const QString &word) {
        const qsizetype start = m_pos;
        if (identifier().compare(word, Qt::CaseInsensitive) != 0) {
            m_pos = start;
            fail(QStringLiteral("\"EXEC AKTARIM.dbo.<yordam>\" biçimi bekleniyordu"));
        }
    }
    void expectChar(QChar c) {
        if (peek() != c)
            fail(QStringLiteral("\"EXEC AKTARIM.dbo.<yordam>\" biçimi bekleniyordu"));
        ++m_pos;
    }

    QVariant argument() {
        const QChar c = peek();
        if (c == QLatin1Char('\''))
            return stringLiteral();
        // Two minus signs open an SQL comment, so only a single one leads to number(); "--" falls
        // through to unexpected(), which names it.
        if (c == QLatin1Char('-') && peek(1) != QLatin1Char('-'))
            return number();
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return number();
        if (atEnd())
            fail(QStringLiteral("değer bekleniyordu"));
        if (c == QLatin1Char(';') || c == QLatin1Char('-') || c == QLatin1Char('/'))
            unexpected();
        fail(QStringLiteral("değer olarak yalnız tırnak içinde metin ya da tam sayı yazılabilir"));
    }

    QVariant stringLiteral() {
        const qsizetype start = m_pos;
        ++m_pos;
        QString value = QStringLiteral(""); // '' is an empty text, not a null one
        for (;;) {
            if (atEnd()) {
                m_pos = start;
                fail(QStringLiteral("kapanmamış metin değeri"));
            }
            const QChar c = m_text.at(m_pos++);
            // 'O''Brien' gives O'Brien: at the first inner apostrophe the next character is one
            // too, so one is kept and both are passed. An apostrophe followed by anything else
            // closes the literal.
            if (c != QLatin1Char('\'')) {
                value += c;
            } else if (peek() == QLatin1Char('\'')) {
                value += c;
                ++m_pos;
            } else {
                break;
            }
        }
        afterValue();
        return value;
    }

    QVariant number() {
        const qsizetype start = m_pos;
        if (peek() == QLatin1Char('-'))
            ++m_pos;
        while (!atEnd() && peek() >= QLatin1Char('0') && peek() <= QLatin1Char('9'))
            ++m_pos;
        const QString digits = m_text.mid(start, m_pos - start);
        bool ok = false;
        // Fails for a lone minus sign and for values that do not fit 64 bits, such as
        // 9223372036854775808, one above the largest.
        const qlonglong value = digits.toLongLong(&ok);
        if (!ok) {
            m_pos = start;
            fail(QStringLiteral("geçersiz tam sayı"));
        }
        afterValue();
        return value;
    }

    // A value ends at a blank, a comma or the end of the text: 7abc or 'a'b is refused here.
    void afterValue() const {
        if (!atEnd() && !isBlank(peek()) && peek() != QLatin1Char(','))
            unexpected();
    }
};

} // namespace

namespace CallParser {
ProcedureCall parse(const QString &callText) { return Reader(callText).parse(); }
} // namespace CallParser
