#pragma once
// Strict reader of the call texts the procedure service accepts:
//   EXEC AKTARIM.dbo.<procedure> [argument {, argument}]
// where an argument is an SQL string literal ('...' with '' for an apostrophe) or a whole number.
// Keywords, database and schema are compared without regard to case. Anything else (a second
// statement, a comment, an identifier, an expression, text left over) is refused with AppError
// before any SQL runs. Pure functions, any thread.
#include <QList>
#include <QString>
#include <QVariant>

struct ProcedureCall {
    QString procedure;
    // Each a QString (string literal) or a qlonglong (whole number), in call order.
    QList<QVariant> arguments;
};

namespace CallParser {
ProcedureCall parse(const QString &callText);
} // namespace CallParser
