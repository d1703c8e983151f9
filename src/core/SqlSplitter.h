#pragma once
// Splits a text of SQL statements into its statements, for drivers that run one statement per
// call. The text is scanned once for the boundaries; each statement is then taken from it as one
// slice (or, with comments dropped, one slice per stretch between comments). Pure functions, any
// thread.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace SqlSplitter {
enum class Comments {
    Keep, // a statement keeps its comments as written
    Drop  // every comment inside a statement becomes one blank
};

// The statements of `sql` in order, split at ";" outside string literals ('...' with '' for an
// apostrophe inside), quoted names ("...", `...` with the quote doubled inside, and [...]),
// dollar-quoted texts ($$...$$ or $tag$...$tag$, where a "$" that follows a letter or digit
// opens none), comments (-- to the end of the line, /* ... */) and the body of a trigger (CREATE
// [TEMP] TRIGGER ... BEGIN ... END, whose body ends at the ";" after a lone END). A literal, name
// or comment left open runs to the end of the text. Each statement is trimmed of blanks and has no
// ";" at its end; pieces holding nothing but blanks and comments are left out.
QStringList split(QStringView sql, Comments comments = Comments::Keep);
} // namespace SqlSplitter
