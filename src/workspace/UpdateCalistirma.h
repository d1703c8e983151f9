#pragma once
// The firm's set-up and completion statements: fetched from the central database, run one by one
// on the target connection, one update-log row each, and the run timed. User-interface thread.
#include <QString>

class CalismaAlaniDurumu;
class MemTable;
class QLabel;

namespace UpdateCalistirma {
// The three labels a run writes: start and end as times of day (HH:mm:ss) and the elapsed
// time as "<whole seconds> Sn.". Any of them may be null.
struct ZamanEtiketleri {
    QLabel *baslama = nullptr;
    QLabel *bitis = nullptr;
    QLabel *gecen = nullptr;
};

// Declares the fields of the statement list mdAktarimAyarlari.
void Tanimla(MemTable &mdAktarimAyarlari);

// "EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL <firm>,0,0" for set-up, "...,0,2" for completion.
QString Cagri(qint64 aFirmaId, bool aAktarimSonrasi);

// Runs the chosen firm's set-up (`aAktarimSonrasi` false) or completion statements on the target
// connection, each with its placeholders filled (KatalogYerlestir) and under its own progress
// window, and appends one update-log row per statement: success or failure, the run goes on.
// The log is never emptied here. The elapsed time is measured on a monotonic clock, so a run
// across midnight or a clock change shows its true length. A failing gateway call or a missing
// firm passes to the caller (the start time is written by then).
void UpdateleriCalistir(CalismaAlaniDurumu &aDurum, bool aAktarimSonrasi,
                        const ZamanEtiketleri &aEtiketler);

// Appends one row to the update log for the current statement of mdAktarimAyarlari: its ID, the
// text "Update", its UPDATEBILGISI, and 0 for success or 1 for failure.
void UpdateLogEkle(CalismaAlaniDurumu &aDurum, bool aBasarili);
} // namespace UpdateCalistirma
