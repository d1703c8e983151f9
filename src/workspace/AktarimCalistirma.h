#pragma once
// The transfer run: the current group alone or every group of mdSqlList in list order, either
// as a transfer (each group's insert statement, fed by its source query, sent over the source
// connection so that the rows move on the server) or as a clean-up (each group's clean-up
// statement). The all-groups transfer logs one row per group, times itself and then runs the
// completion statements, records the practice's physician and builds the check list. Also the
// truncate switch that moves the two run buttons between their transfer and clean-up actions.
// Free functions over the workspace state, so the window wires them and a command runs them
// without a window; every dialog goes through Dialogs::current(). User-interface thread.
#include "UpdateCalistirma.h"

#include <QString>
#include <QTime>
#include <functional>

class CalismaAlaniDurumu;
class QAbstractButton;
class QAction;
class QLabel;

namespace AktarimCalistirma {
// Texts the runs show.
inline const QString HekimYokMetni =
    QStringLiteral("Lütfen Ahbs Datasına Hekim Bilgisini Ekleyiniz");
inline const QString TamamlandiMetni = QStringLiteral("Aktarım İşlemi Tamamlandı.");
inline const QString BaglantiHatasiMetni =
    QStringLiteral(" Lütfen Database Bağlantısını Kontrol Ediniz. ");

// Appends one transfer-log row for the current group of mdSqlList: its ID and GRUP_ADI,
// `aKayitSayisi`, `aAciklama` (cut to 100 characters) and 0 for success or 1 for failure.
void AktarimLogEkle(CalismaAlaniDurumu &aDurum, qint64 aKayitSayisi, const QString &aAciklama,
                    bool aBasarili);

// The number of rows `aSql` returns on the source connection, counted on the server; 0 for an
// empty text. An error of the statement passes to the caller.
qint64 KayitSayisiGetir(CalismaAlaniDurumu &aDurum, const QString &aSql);

// Runs one statement of a run on the source connection. A text without any character is no
// statement and raises, as the server would refuse it; any other text goes to the server as it
// is.
void QryAktarCalistir(CalismaAlaniDurumu &aDurum, const QString &aSql);

// How a run ended, for a caller without a window.
enum class Sonuc {
    HekimYok,           // the target holds no physician: nothing was done
    Tamamlandi,         // transfer finished and reported complete
    Temizlendi,         // clean-up finished (a clean-up reports nothing)
    AktarimBasarisiz,   // single group: its insert failed (the completion statements still ran)
    TemizlemeBasarisiz, // single group: its clean-up statement failed
    Kesildi,            // all groups: an error ended the run (shown with BaglantiHatasiMetni)
    ZatenCalisiyor      // another run was under way: nothing was done
};

// Single-group run of the current group: clean-up when `aTruncate`, else transfer. First the
// physician test (a missing physician shows HekimYokMetni and ends the run). Both modes prepare
// the group first; a preparation error (a merge date that is not set) passes to the caller with
// nothing executed. The statement runs under the progress window; its error is shown as a plain
// message with the error text. A transfer then runs the completion statements (also after a
// failed insert; their gateway error passes to the caller) and reports TamamlandiMetni only when
// the insert succeeded. No log row, no count, no table check.
Sonuc btnAktarClick(CalismaAlaniDurumu &aDurum, bool aTruncate,
                    const UpdateCalistirma::ZamanEtiketleri &aUpdateEtiketleri);

// What the all-groups run writes besides the state's tables. Any label may be null.
struct TumunuAktarOrtami {
    // The operator recorded with the physician.
    qint64 kullaniciId = 0;
    // lblBaslangicSuresi, lblBitisSuresi, lblGecenSure.
    UpdateCalistirma::ZamanEtiketleri aktarimEtiketleri;
    // The update log's labels, for the completion statements.
    UpdateCalistirma::ZamanEtiketleri updateEtiketleri;
    // Builds the check list after the transfer (KontrolListesiOlustur); empty without a window.
    std::function<void()> kontrolListesiOlustur;
};

// What an all-groups run leaves besides the two logs.
struct TumunuAktarSonucu {
    Sonuc sonuc = Sonuc::Kesildi;
    // Start and end time of day; the end stays null for a clean-up and an interrupted run.
    QTime baslangic;
    QTime bitis;
    // Whole seconds on a monotonic clock; -1 when not measured.
    qint64 gecenSaniye = -1;
    // The error that ended the run (Kesildi), without the fixed text.
    QString hata;
};

// All-groups run over every row mdSqlList holds when it starts: clean-up when `aTruncate`, else
// transfer. The physician test comes first (its own error passes to the caller); every later
// error ends the run with BaglantiHatasiMetni followed by the error text, leaving the rows
// already logged. A failing statement or count gives the group a failure row carrying 0 and the
// run goes on. The clean-up pass empties both logs and passes over a group whose TRUNCATE_SQL is
// empty; the transfer pass empties the transfer log only, passes over a group whose check query
// returns a row, counts the rows of groups whose IS_PLANI is "0" and finishes with the
// completion statements, the physician record, the check list and TamamlandiMetni. The progress
// window is shown again per group and closed on every path; mdSqlList is left past its last row.
// A run started while another is under way (the window lets events through) does nothing.
TumunuAktarSonucu btnTumunuAktarClick(CalismaAlaniDurumu &aDurum, bool aTruncate,
                                      const TumunuAktarOrtami &aOrtam);

// The two run buttons and the four actions they switch between.
struct CalistirmaDugmeleri {
    QAbstractButton *btnAktar = nullptr;
    QAbstractButton *btnTumunuAktar = nullptr;
    QAction *ActAktarim = nullptr;
    QAction *ActAktarimTumu = nullptr;
    QAction *ActTruncate = nullptr;
    QAction *ActTruncateTumu = nullptr;
};

// The truncate switch changed: checked links btnAktar to ActTruncate and btnTumunuAktar to
// ActTruncateTumu, unchecked to ActAktarim and ActAktarimTumu; each button then shows its
// action's caption and enabled state.
void chcTruncateIslemiPropertiesChange(bool aIsaretli, const CalistirmaDugmeleri &aDugmeler);
} // namespace AktarimCalistirma
