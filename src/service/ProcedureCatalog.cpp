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
    // The run record. Start: firm, source and target catalogue, server, operator, computer,
    // version, mode, merge flag and dates, fingerprint, start time, the target's name, groups
    // at once.
    {"sp_AKTARIM_CALISMA_BASLAT", 15, Step::None, "itttitttbttttti"},
    // run, row, group, name, state, source count, rows affected (both "" for none), own
    // transaction, milliseconds, message, check query's message, start, end, fingerprint, the
    // texts that ran where edited, the rows its validation query found wrong ("" for none) and
    // that query's error
    {"sp_AKTARIM_CALISMA_GRUP", 17, Step::None, "iiittttbitttttttt"},
    // run, end, milliseconds, result, error
    {"sp_AKTARIM_CALISMA_BITIR", 5, Step::None, "ititt"},
    // firm (0: every firm), run (0: every run)
    {"sp_AKTARIM_CALISMA_LISTE", 2, Step::None, "ii"},
    // run
    {"sp_AKTARIM_CALISMA_GRUPLAR", 1, Step::None, "i"},
    // run, item of its check list, the item's text, ticked, operator, time
    {"sp_AKTARIM_CALISMA_KONTROL", 6, Step::None, "iitbit"},
    // run
    {"sp_AKTARIM_CALISMA_KONTROLLERI", 1, Step::None, "i"},
    // The run lock: a target just locked (its name, time) ends the runs left on it without an
    // end; the run that holds a target (its name), as far as the record knows.
    {"sp_AKTARIM_HEDEF_ALINDI", 2, Step::None, "tt"},
    {"sp_AKTARIM_HEDEF_SAHIBI", 1, Step::None, "t"},
    // firm: its check queries and set-up and completion statements, for the catalogue's
    // fingerprint (as large as the catalogue's check queries)
    {"sp_AKTARIM_KATALOG_OZETI", 1, Step::None, "i", true},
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
