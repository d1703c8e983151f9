#pragma once
// Splits a T-SQL script into the batches that sqlcmd and the management tools send one by one: a
// line holding only GO (any letter case, blanks around it), optionally followed by a repeat count
// and a "--" comment, ends a batch. GO is a command of those tools, never T-SQL: a server refuses
// it, so a script written for them is split here on the client. A GO line inside a string
// literal, a quoted or bracketed name or a block comment (T-SQL nests those) is text of the
// batch. Batches holding only blanks and comments are left out. Pure; any thread.
#include <QList>
#include <QString>

class GoBatchSplitter {
public:
    struct Batch {
        QString text;
        // How often the batch runs ("GO 3": three times).
        int repeat = 1;
        // The script's line (1-based) where the batch starts, for messages.
        int firstLine = 1;
    };

    // Raises AppError naming the line for a repeat count below 1 or beyond MaxRepeat.
    static QList<Batch> split(const QString &script);
    // The batch texts alone, each repeated as often as its GO line says.
    static QStringList texts(const QString &script);

    static constexpr int MaxRepeat = 1000000;
};
