#pragma once
// Reads a password from standard input, never from the command line: at a terminal without
// echo (asked twice to catch a typing error), otherwise one line of the piped input. The
// platform seam of the administration command. Main thread.
#include <QString>

namespace ConsolePassword {
// Raises AppError when the input ends before a line or the two typed texts differ.
QString read(const QString &prompt);
// The first line of `file` (line break removed); with no file, read(prompt).
QString readFrom(const QString &file, const QString &prompt);
} // namespace ConsolePassword
