#pragma once
// The procedures the service answers: name, number of arguments, the form each argument must
// have and the step done in C++ after the procedure's SQL (central/<dialect>/<name>.sql,
// arguments bound as :p1, :p2, ...). A name is found without regard to case. Any thread.
#include <QString>
#include <span>

struct ProcedureInfo {
    enum class Step {
        None,
        // The rows carry SIFRE_OZETI; only the first row whose Argon2id hash matches the last
        // argument is kept. (The service drops every SIFRE* column from every reply.)
        VerifyPassword,
    };
    const char *name;
    int argumentCount;
    Step step;
    // One letter per argument, or nullptr to bind the arguments as the call wrote them. Callers
    // build their texts by hand and may quote a number or not, so each form takes both:
    //   't' text (a whole number is bound as its decimal digits),
    //   'i' whole number (a text holding one is bound as the number),
    //   'b' flag, 0 or 1 (a text "0" or "1" too), bound as the number.
    // Anything else is refused before any SQL runs.
    const char *forms = nullptr;
    // The reply holds a firm's whole catalogue: many megabytes for a large one.
    bool wholeCatalogue = false;
};

namespace ProcedureCatalog {
// nullptr for an unknown name.
const ProcedureInfo *find(const QString &name);
// Every known procedure.
std::span<const ProcedureInfo> all();
} // namespace ProcedureCatalog
