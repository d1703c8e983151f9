#pragma once
// The procedures the service answers: name, number of arguments and the step done in C++ after
// the procedure's SQL (central/<dialect>/<name>.sql, arguments bound as :p1, :p2, ...). A name is
// found without regard to case. Any thread.
#include <QString>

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
};

namespace ProcedureCatalog {
// nullptr for an unknown name.
const ProcedureInfo *find(const QString &name);
} // namespace ProcedureCatalog
