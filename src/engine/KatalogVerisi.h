#pragma once
// The transfer catalogue as data: the layouts of the group table mdSqlList and of the group update
// statements mdUpdateSql, the call texts that fetch them and the load of the groups. The thread
// that owns the table.
#include <QString>

class MemTable;

namespace FirmaKatalogu {
// Declares the fields of both tables (text fields of the widths the replies fill).
void Tanimla(MemTable &mdSqlList, MemTable &mdUpdateSql);

// The call texts: "EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL <merge 1/0>,<firm>" and
// "EXEC AKTARIM.dbo.sp_AKTARIMFIRMAUPDATESQL <firm>,<group>".
QString GruplarCagrisi(bool aDbBirlestir, qint64 aFirmaId);
QString GrupUpdateCagrisi(qint64 aFirmaId, qint64 aGrupId);

// Loads firm `aFirmaId`'s groups into `mdSqlList` (emptied when the reply is read) with the merge
// flag; the last group is the current one afterwards. Errors of the gateway pass to the caller.
void GruplariYukle(MemTable &mdSqlList, bool aDbBirlestir, qint64 aFirmaId);
} // namespace FirmaKatalogu
