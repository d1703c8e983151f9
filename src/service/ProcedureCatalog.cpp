#include "ProcedureCatalog.h"

namespace {
using Step = ProcedureInfo::Step;

const ProcedureInfo procedures[] = {
    {"sp_VERSION", 0, Step::None},        {"sp_KULLANICIGIRISI", 2, Step::VerifyPassword},
    {"sp_Login_Kaydet", 2, Step::None},   {"sp_FIRMALISTESI", 0, Step::None},
    {"sp_KULLANICIYETKI", 1, Step::None},
};
} // namespace

namespace ProcedureCatalog {
const ProcedureInfo *find(const QString &name) {
    for (const ProcedureInfo &info : procedures) {
        if (name.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return &info;
    }
    return nullptr;
}
} // namespace ProcedureCatalog
