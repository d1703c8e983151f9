#pragma once
// The firm's set-up and completion statements as data: the layout of mdAktarimAyarlari and the
// call that fetches them. Any thread.
#include <QString>

class MemTable;

namespace UpdateCalistirma {
// Declares the fields of the statement list mdAktarimAyarlari.
void Tanimla(MemTable &mdAktarimAyarlari);

// "EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL <firm>,0,0" for set-up, "...,0,2" for completion.
QString Cagri(qint64 aFirmaId, bool aAktarimSonrasi);
} // namespace UpdateCalistirma
