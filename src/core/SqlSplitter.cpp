/*
 * Scans the text once from left to right and cuts it at each ";" that ends a statement. run()
 * works out from the first characters where a token or comment stops and goes on from the offset
 * that token() or comment() returns. token() also advances m_lead, which decides whether a ";"
 * ends the piece or only one statement of a trigger's body. finish() stores the piece and resets
 * its state. A Splitter serves one run, since m_statements and m_pieceBegin are not reset.
 */
#include "SqlSplitter.h"

#include <QVarLengthArray>

#include <utility>

namespace SqlSplitter {
namespace {
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

bool isWord(QStringView token, QLatin1String word) {
    return token.compare(word, Qt::CaseInsensitive) == 0;
}

// Where the statement being scanned stands with respect to CREATE [TEMP|TEMPORARY] TRIGGER ...
// BEGIN: only after that BEGIN does a ";" not end the statement.
enum class Lead { Start, Create, Temp, TriggerHead, TriggerBody, Other };

struct Range {
    qsizetype begin;
    qsizetype end;
};

class Splitter {
public:
    Splitter(QStringView sql, Comments comments) : m_sql(sql), m_comments(comments) {}

    QStringList run() {
        const qsizetype n = m_sql.size();
        qsizetype i = 0;
        while (i < n) {
            const char16_t c = m_sql[i].unicode();
            const char16_t next = i + 1 < n ? m_sql[i + 1].unicode() : u'\0';
            if (c == u'\'' || c == u'"' || c == u'`') {
                // A doubled quote stands for itself inside.
                qsizetype end = i + 1;
                // In 'a''b' the quote at 2 is followed by another, so the search resumes at 4,
                // finds the quote at 5 and the token ends at 6.
                for (;;) {
                    end = m_sql.indexOf(QChar(c), end);
                    if (end < 0 || end + 1 >= n || m_sql[end + 1] != QChar(c))
                        break;
                    end += 2;
                }
                i = token(i, end < 0 ? n : end + 1, false);
            } else if (c == u'$' && (i == 0 || !isWordChar(m_sql[i - 1]))) {
                // "$tag$" with a tag of letters, digits and "_" that begins with no digit.
                qsizetype tagEnd = i + 1;
                // The digit test concerns the first tag character alone: "$a1$" opens a quoted
                // text, while "$1" gives a one-character token and then the word "1".
                while (tagEnd < n && isWordChar(m_sql[tagEnd]) &&
                       !(tagEnd == i + 1 && m_sql[tagEnd].isDigit()))
                    ++tagEnd;
                if (tagEnd < n && m_sql[tagEnd] == u'$') {
                    const QStringView tag = m_sql.sliced(i, tagEnd + 1 - i);
                    const qsizetype close = m_sql.indexOf(tag, tagEnd + 1);
                    i = token(i, close < 0 ? n : close + tag.size(), false);
                } else {
                    i = token(i, i + 1, false);
                }
            } else if (c == u'[') {
                const qsizetype end = m_sql.indexOf(u']', i + 1);
                i = token(i, end < 0 ? n : end + 1, false);
            } else if (c == u'-' && next == u'-') {
                // The newline stays outside the comment, so dropping the comment keeps the line
                // break.
                const qsizetype end = m_sql.indexOf(u'\n', i + 2);
                i = comment(i, end < 0 ? n : end);
            } else if (c == u'/' && next == u'*') {
                const qsizetype end = m_sql.indexOf(u"*/", i + 2);
                i = comment(i, end < 0 ? n : end + 2);
            } else if (c == u';') {
                // END closes the body only as the sole token since the last ";". In "SELECT CASE
                // WHEN 1 THEN 2 END;" it is the seventh, so the scan stays in the trigger.
                if (m_lead == Lead::TriggerBody && !m_segmentIsEnd) {
                    m_segmentTokens = 0; // a statement of the body ends; the trigger goes on
                } else {
                    // finish() reads m_pieceBegin, so the boundary moves past the ";" only
                    // afterwards.
                    finish(i);
                    m_pieceBegin = i + 1;
                }
                ++i;
            } else if (m_sql[i].isSpace()) {
                ++i;
            } else if (isWordChar(m_sql[i])) {
                qsizetype end = i + 1;
                while (end < n && isWordChar(m_sql[end]))
                    ++end;
                i = token(i, end, true);
            } else {
                i = token(i, i + 1, false);
            }
        }
        finish(n);
        return m_statements;
    }

private:
    // A piece of code from `begin` to `end`; returns `end`.
    qsizetype token(qsizetype begin, qsizetype end, bool word) {
        const QStringView text = m_sql.sliced(begin, end - begin);
        m_hasCode = true;
        ++m_segmentTokens;
        m_segmentIsEnd = m_segmentTokens == 1 && word && isWord(text, QLatin1String("END"));
        // "CREATE TEMP TRIGGER" steps through Create and Temp to TriggerHead, which waits for
        // BEGIN over any number of tokens; a trigger without BEGIN thus ends at its first ";".
        // TriggerBody and Other last until finish().
        switch (m_lead) {
        case Lead::Start:
            m_lead = word && isWord(text, QLatin1String("CREATE")) ? Lead::Create : Lead::Other;
            break;
        case Lead::Create:
            if (word &&
                (isWord(text, QLatin1String("TEMP")) || isWord(text, QLatin1String("TEMPORARY"))))
                m_lead = Lead::Temp;
            else
                m_lead = word && isWord(text, QLatin1String("TRIGGER")) ? Lead::TriggerHead
                                                                        : Lead::Other;
            break;
        case Lead::Temp:
            m_lead =
                word && isWord(text, QLatin1String("TRIGGER")) ? Lead::TriggerHead : Lead::Other;
            break;
        case Lead::TriggerHead:
            if (word && isWord(text, QLatin1String("BEGIN")))
                m_lead = Lead::TriggerBody;
            break;
        case Lead::TriggerBody:
        case Lead::Other:
            break;
        }
        return end;
    }

    qsizetype comment(qsizetype begin, qsizetype end) {
        // m_hasCode is left as it is, so a piece of comments alone yields no statement.
        if (m_comments == Comments::Drop)
            m_commentRanges.append({begin, end});
        return end;
    }

    // The piece from the last boundary to `end` is complete.
    void finish(qsizetype end) {
        if (m_hasCode)
            m_statements.append(text(m_pieceBegin, end));
        // Cleared even when nothing was stored: the ranges of a skipped piece lie before the next
        // one and would give text() a negative slice length.
        m_commentRanges.clear();
        m_hasCode = false;
        m_lead = Lead::Start;
        m_segmentTokens = 0;
        m_segmentIsEnd = false;
    }

    QString text(qsizetype begin, qsizetype end) const {
        if (m_commentRanges.isEmpty())
            return m_sql.sliced(begin, end - begin).trimmed().toString();
        QString text;
        // Enough room in every case: a comment has at least two characters and one blank replaces
        // it.
        text.reserve(end - begin);
        qsizetype at = begin;
        for (const Range &comment : m_commentRanges) {
            text.append(m_sql.sliced(at, comment.begin - at));
            text.append(u' ');
            at = comment.end;
        }
        text.append(m_sql.sliced(at, end - at));
        return std::move(text).trimmed();
    }

    const QStringView m_sql;
    const Comments m_comments;
    QStringList m_statements;
    qsizetype m_pieceBegin = 0;
    bool m_hasCode = false;
    QVarLengthArray<Range, 8> m_commentRanges; // of the current piece, when they are dropped
    Lead m_lead = Lead::Start;
    qsizetype m_segmentTokens = 0; // pieces of code since the last ";" of a trigger's body
    bool m_segmentIsEnd = false;   // and they are the one word END
};
} // namespace

QStringList split(QStringView sql, Comments comments) { return Splitter(sql, comments).run(); }
} // namespace SqlSplitter
