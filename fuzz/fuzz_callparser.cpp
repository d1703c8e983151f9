// The call parser on any text: no crash, a refusal always says why, and an accepted call written
// again in the form the program writes its calls (SqlText) parses to the same call.
#include "AppError.h"
#include "CallParser.h"
#include "FuzzInput.h"
#include "SqlText.h"

#include <QStringList>

namespace {
// Text arguments go through SqlText::literal, and the rest are written as bare integers by
// toLongLong. That fits only the two argument types the caller has checked beforehand. Without
// arguments nothing follows the call text, not even a blank.
QString written(const ProcedureCall &call) {
    QStringList arguments;
    for (const QVariant &a : call.arguments)
        arguments.append(a.typeId() == QMetaType::QString ? SqlText::literal(a.toString())
                                                          : QString::number(a.toLongLong()));
    QString text = SqlText::call(call.procedure);
    if (!arguments.isEmpty())
        text += u' ' + arguments.join(QStringLiteral(", "));
    return text;
}

// The call as one text that tells a string argument from a number.
QString shown(const ProcedureCall &call) {
    QString out = call.procedure;
    for (const QVariant &a : call.arguments) {
        if (a.typeId() == QMetaType::QString)
            out += QStringLiteral(" | text '%1'").arg(a.toString());
        else if (a.typeId() == QMetaType::LongLong)
            out += QStringLiteral(" | number %1").arg(a.toLongLong());
        else
            out += QStringLiteral(" | type %1").arg(a.typeId());
    }
    return out;
}

// Types are compared before values, so the text '5' and the number 5 count as different; otherwise
// a number that came back quoted would go unnoticed.
bool same(const ProcedureCall &a, const ProcedureCall &b) {
    if (a.procedure != b.procedure || a.arguments.size() != b.arguments.size())
        return false;
    for (qsizetype i = 0; i < a.arguments.size(); ++i) {
        const QVariant &x = a.arguments[i], &y = b.arguments[i];
        if (x.typeId() != y.typeId())
            return false;
        if (x.typeId() == QMetaType::QString ? x.toString() != y.toString()
                                             : x.toLongLong() != y.toLongLong())
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    ProcedureCall call;
    try {
        call = CallParser::parse(text);
    } catch (const AppError &e) {
        // A refusal is a valid outcome and ends the run for this input. An exception of another
        // type is not caught here and stops the fuzzer as a crash.
        FuzzInput::check(!e.message().isEmpty(), "a refusal carries a text");
        return 0;
    }
    FuzzInput::check(!call.procedure.isEmpty(), "an accepted call names a procedure", text);
    // Has to come before written, which would turn an argument of another type into an integer and
    // hide the wrong type.
    for (const QVariant &a : call.arguments)
        FuzzInput::check(a.typeId() == QMetaType::QString || a.typeId() == QMetaType::LongLong,
                         "an argument is a text or a whole number", shown(call));

    const QString again = written(call);
    ProcedureCall reparsed;
    try {
        reparsed = CallParser::parse(again);
    } catch (const AppError &e) {
        // fail does not return, so reparsed holds a parsed call from here on. The message shows
        // the rewritten text with the parser's reason, next to the call first read.
        FuzzInput::fail("a written call parses", again + QStringLiteral(" -> ") + e.message(),
                        shown(call));
    }
    FuzzInput::check(same(reparsed, call), "a written call parses to the same call",
                     shown(reparsed), shown(call));
    return 0;
}
