#include "ProcedureCatalog.h"

namespace {
using Step = ProcedureInfo::Step;

const ProcedureInfo procedures[] = {
    {"sp_VERSION", 0, Step::None},
    {"sp_KULLANICIGIRISI", 2, Step::VerifyPassword},
    {"sp_Login_Kaydet", 2, Step::None},
    {"sp_FIRMALISTESI", 0, Step::None},
    {"sp_KULLANICIYETKI", 1, Step::None},
    // merge flag, firm
    {"sp_FIRMAGRUPLARISQL", 2, Step::None, "bi", true},
    // firm, group
    {"sp_AKTARIMFIRMAUPDATESQL", 2, Step::None, "ii", true},
    // firm, group (0: firm-wide), kind (0 set-up, 1 group update, 2 completion)
    {"sp_AKTARIMFIRMASQL", 3, Step::None, "iii"},
    // firm, group
    {"sp_FIRMA_TABLO_KONTROL", 2, Step::None, "ii"},
    // national id number, physician code
    {"sp_HEKIMSIL", 2, Step::None, "tt"},
    // first name, surname, national id number, physician code, time, firm, mobile, operator
    {"sp_HEKIMLISTESI_Kaydet", 8, Step::None, "tttttiti"},
    // group
    {"sp_AKTARIM_SQL_DEGISIKLIGI", 1, Step::None, "i"},
    {"sp_DEGISIKLIKISTEYEN", 0, Step::None},
    {"sp_GORUSONERISORGULA", 0, Step::None},
    {"sp_SQLHEKIMLISTESI", 0, Step::None},
    {"sp_KULLANICILISTESIGETIR", 0, Step::None},
    // operator
    {"sp_KULLANICIYETKILERINIGETIR", 1, Step::None, "i"},
    // subject, description, time, operator, done, kind ("", "0" or "1")
    {"sp_GORUSONERIKAYDET", 6, Step::None, "tttibt"},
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

std::span<const ProcedureInfo> all() { return procedures; }
} // namespace ProcedureCatalog
