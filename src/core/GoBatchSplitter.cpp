/*
 * Cuts a script into batches line by line, with a small lexer that carries its state from one line
 * to the next. A line is tested as a GO line only while the lexer stands in plain code; any other
 * line joins the current batch and is scanned, which sets the state for the line after it. A batch
 * is closed at each GO line and once more at the end of the script.
 */
#include "GoBatchSplitter.h"

#include "AppError.h"

#include <QRegularExpression>

namespace {
// Where a line starts: only a line that starts outside every literal, name and block comment can
// be a GO line (a "--" comment ends with its line).
enum class State { Code, BlockComment, String, QuotedName, BracketName };

struct Lexer {
    State state = State::Code;
    int depth = 0;
    // The batch so far holds something besides blanks and comments.
    bool hasCode = false;

    void scan(const QString &line) {
        const qsizetype n = line.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = line.at(i);
            // At the end of a line this is a null character, which matches no delimiter, so a pair
            // is never formed across two lines.
            const QChar next = i + 1 < n ? line.at(i + 1) : QChar();
            switch (state) {
            case State::Code:
                // The rest of the line is skipped with the state still Code, so the apostrophe in
                // "-- don't" opens no string.
                if (c == QLatin1Char('-') && next == QLatin1Char('-'))
                    return;
                if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                    state = State::BlockComment;
                    depth = 1;
                    ++i;
                    break;
                }
                // Tested before the quotes, so an opening quote already counts as code and the
                // text inside a literal need not be looked at for it.
                if (!c.isSpace())
                    hasCode = true;
                if (c == QLatin1Char('\''))
                    state = State::String;
                else if (c == QLatin1Char('"'))
                    state = State::QuotedName;
                else if (c == QLatin1Char('['))
                    state = State::BracketName;
                break;
            case State::BlockComment:
                if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                    ++depth;
                    ++i;
                } else if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                    ++i;
                    if (--depth == 0)
                        state = State::Code;
                }
                break;
            case State::String:
            case State::QuotedName:
            case State::BracketName: {
                // Only the closing character matters here: in [a[b] the inner bracket opens
                // nothing and the name ends at the single ].
                const QChar close = state == State::String       ? QLatin1Char('\'')
                                    : state == State::QuotedName ? QLatin1Char('"')
                                                                 : QLatin1Char(']');
                if (c == close) {
                    // A doubled closing character stands for itself.
                    if (next == close)
                        ++i;
                    else
                        state = State::Code;
                }
                break;
            }
            }
        }
    }
};
} // namespace

QList<GoBatchSplitter::Batch> GoBatchSplitter::split(const QString &script) {
    // "go 3 -- x" matches and captures 3, and a bare "GO" captures nothing; "GOTO x", "GO3" and
    // "GO;" do not match and stay in the batch.
    static const QRegularExpression goLine(QStringLiteral("^\\s*GO(?:\\s+(\\d+))?\\s*(?:--.*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<Batch> batches;
    Lexer lexer;
    QStringList lines;
    int firstLine = 1;
    // A batch without code is dropped together with its repeat count. The lexer's state needs no
    // reset, since at a GO line it is Code.
    const auto finish = [&](int repeat, int nextLine) {
        if (lexer.hasCode)
            batches.append({lines.join(QLatin1Char('\n')), repeat, firstLine});
        lines.clear();
        lexer.hasCode = false;
        firstLine = nextLine;
    };
    const QStringList scriptLines = script.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < scriptLines.size(); ++i) {
        QString line = scriptLines.at(i);
        // With CRLF line ends the split leaves a "\r" behind; batch texts are joined with "\n"
        // alone.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int lineNo = int(i) + 1;
        if (lexer.state == State::Code) {
            const QRegularExpressionMatch m = goLine.match(line);
            if (m.hasMatch()) {
                int repeat = 1;
                if (m.hasCaptured(1)) {
                    bool ok = false;
                    repeat = m.captured(1).toInt(&ok);
                    // A number too large for int clears ok, so "GO 99999999999" is refused like
                    // "GO 0".
                    if (!ok || repeat < 1 || repeat > MaxRepeat)
                        throw AppError(QStringLiteral("Satır %1: GO'nun tekrar sayısı 1 ile %2 "
                                                      "arasında olmalı: %3")
                                           .arg(lineNo)
                                           .arg(MaxRepeat)
                                           .arg(m.captured(1)));
                }
                finish(repeat, lineNo + 1);
                continue;
            }
        }
        lines.append(line);
        lexer.scan(line);
    }
    // Closes the last batch, which needs no GO line; after a final GO nothing with code is left
    // and nothing is added.
    finish(1, int(scriptLines.size()) + 1);
    return batches;
}

QStringList GoBatchSplitter::texts(const QString &script) {
    QStringList result;
    // The repeats share one text buffer, as QString copies do, but the list still gets an entry
    // for each.
    for (const Batch &batch : split(script))
        for (int i = 0; i < batch.repeat; ++i)
            result.append(batch.text);
    return result;
}
