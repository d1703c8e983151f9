#pragma once
// The transfer workspace: the window in which the operator does all transfer work. It owns its
// widgets and its two action lists (WorkspaceWidgets, kept out of this header: from outside a
// widget is found by its object name), the firm list and the state its operations share
// (CalismaAlaniDurumu: connections, memory tables, chosen firm, merge option and dates), builds
// them (WorkspaceLayout, WorkspaceActions, TabloGorunumleri) and wires events to the modules
// beside it, which hold each concern's logic. The database work is the engine's, on a worker
// thread of the window's (MotorIsParcacigi); while it runs the window takes no input
// (CalismaKilidi) and paints what the engine reports (CalismaAlaniGozlemcisi). Closing it ends
// the program. User-interface thread.
#include "AktarimAyarlari.h"
#include "Guard.h"
#include "MotorIsParcacigi.h"

#include <QMainWindow>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class CalismaAlaniDurumu;
struct GrupGoruntusu;
class CalismaAlaniGozlemcisi;
class CalismaKilidi;
class MotorKoprusu;
class MemTable;
class QListWidgetItem;
class QWidget;
struct WorkspaceWidgets;

// The question before a run takes statements edited in the window; the groups' names follow.
inline const QString KatalogdanFarkliMetni =
    QStringLiteral("Katalogdan farklı SQL ile çalışacak gruplar: ");

class TFrmAktarimIslemleri : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmAktarimIslemleri(QWidget *parent = nullptr);
    ~TFrmAktarimIslemleri() override;

    // Id of the signed-in operator; set before the window is shown.
    int lvKullaniciId = 0;
    // Minimum of table checks still to confirm (table checks).
    double lvToplamSayi = 0;

    // Shows the window maximised and modal and returns once it has closed. An error raised while
    // it was being shown passes to the caller.
    void ShowModal();

    void FirmaListesiYukle();

    // Connection settings: the boxes from the settings file; the boxes' values for a connect
    // (AyarlarPenceresi::KaydedilecekAyarlar: checked, asked), written once it has connected.
    void AyarlariOku();
    std::optional<AktarimAyarlari> KaydedilecekAyarlar();
    // The chosen firm's groups; the update statements of one group (0: nothing).
    void FirmaGruplariYukle();
    void GrupUpdateSqlYukle(qint64 aGrupId);
    // Starts engine work with the window locked until it ends; `aBitince` then runs on this
    // thread with the work's error, if any (none given: the general error display shows it).
    // False, and nothing started, while other work runs.
    bool MotoraIsVer(MotorIsParcacigi::Is aIs, MotorIsParcacigi::Bitince aBitince = {});
    // True while engine work runs.
    bool calisiyor() const;
    // Cancels the engine work under way: the operator confirmed it on the progress window.
    void IslemiIptalEt();

    // Builds the check list after an all-groups transfer (table checks); its ticks are recorded
    // with run `aCalismaId` of the central record (0: not recorded).
    void KontrolListesiOlustur(qint64 aCalismaId);

    // Editing panel. The persons who may ask for SQL changes, loaded into the "Ad Soyad" chooser
    // after the requester kinds.
    void SqlDegisiklikIsteyen();
    // Reads the chosen firm's largest transfer order number on the target through the engine
    // (the loaded list's largest where the target cannot say) and hands it to `aBitince` on this
    // thread; an error goes to the general error display. False, and nothing started, while
    // other work runs.
    bool SonAktarimSirasiAl(std::function<void(qint64)> aBitince);

    // Connections, memory tables and the values the operations read.
    CalismaAlaniDurumu &Durum() const { return *m_durum; }
    // The widgets and actions (WorkspaceWidgets.h), for the workspace's modules that build, wire
    // and paint them; from outside a widget is found by its object name.
    WorkspaceWidgets &widgets() const { return *m_w; }

    // Status-bar panels.
    enum Panel {
        PanelNorvaleBaslik = 0,
        PanelNorvaleDurum = 1,
        PanelDataBaslik = 2,
        PanelDataDurum = 3,
        PanelBos = 4,
        PanelVersionBaslik = 5,
        PanelVersion = 6
    };

    MemTable *mdFirmaListesi = nullptr;

signals:
    // The window has closed (FormClose ran).
    void kapatildi();
    // Engine work has ended and its end has been handled.
    void calismaBitti();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Engine work has ended: its reports first, then `aBitince` (or the general error display).
    void isBitti(const MotorIsParcacigi::Bitince &aBitince, std::exception_ptr aHata);
    // Connects the signal to the handler, run through the guard.
    template <typename Gonderen, typename Sinyal>
    void bagla(Gonderen *aGonderen, Sinyal aSinyal, void (TFrmAktarimIslemleri::*aIsleyici)());
    void FormCreate();
    void baglaDurum();
    void FormShow();
    void FormClose();
    void btnKapatClick();
    // A close request while engine work runs: asks to cancel it; on Yes the window closes once
    // the work has ended.
    void calisirkenKapat();
    void btnBaglanClick();
    void btnUpdateCalistirClick();
    void btnDegisikligiCekClick();
    void grdFirmaSqlDBTableView1CellClick();
    void dbBirlestirPropertiesEditValueChanged();
    void sptSorguDetayAfterOpen();
    void sptSorguDetayAfterClose();
    // Editing panel: its pages, the group list's state rules and edits, the result-grid switch.
    void baglaDuzenleme();
    void PcDuzenlemeChange();
    void dsMdSqlListStateChange();
    void BtnYeniClick();
    void BtnKaydetClick();
    void BtnSilClick();
    void BtnVazgecClick();
    void chcListeDuzenlemeAktifPropertiesChange();
    // Transfer run (AktarimCalistirma) and the check list (TabloKontrolleri).
    void baglaAktarim();
    void btnAktarClick();
    void btnTumunuAktarClick();
    // Asks before a run takes groups whose statements differ from the catalogue's; true to go on
    // (and when none does).
    bool katalogdanFarkliOnay(const QList<GrupGoruntusu> &aGruplar);
    void chcTruncateIslemiPropertiesChange();
    void chcKontrolGroupClickCheck();
    // A tick or untick of the check list, recorded with its run before it counts; one that cannot
    // be recorded is taken back (and the error raised).
    void kontrolIsaretiKaydet(QListWidgetItem *aItem);
    qint64 m_kontrolCalismaId = 0;
    // Feedback list of the editing panel (GorusOneriIslemleri).
    void baglaGorusOneri();
    void btnYeniOneriClick();
    void btnOneriKaydetClick();
    void btnOneriVazgecClick();
    void btnOneriSilClick();
    void dsGorusOneriStateChange();
    // The users and rights window (KullaniciTanimlariAcma).
    void baglaKullaniciIslemleri();
    void btnKullaniciTanimlariClick();

    std::unique_ptr<WorkspaceWidgets> m_w;
    std::unique_ptr<CalismaAlaniDurumu> m_durum;
    std::unique_ptr<CalismaAlaniGozlemcisi> m_gozlemci;
    std::unique_ptr<MotorKoprusu> m_kopru;
    std::unique_ptr<MotorIsParcacigi> m_is;
    CalismaKilidi *m_kilit = nullptr;

    // The operator closed the window during a run and cancelled it.
    bool m_kapanacak = false;
    // The engine's work has ended but its last reports are still being handled.
    bool m_bitiyor = false;
    // While ShowModal shows the window, an error of FormShow is kept and raised again by it.
    bool m_showingModal = false;
    std::exception_ptr m_showError;
};

template <typename Gonderen, typename Sinyal>
void TFrmAktarimIslemleri::bagla(Gonderen *aGonderen, Sinyal aSinyal,
                                 void (TFrmAktarimIslemleri::*aIsleyici)()) {
    connect(aGonderen, aSinyal, this,
            [this, aIsleyici] { guarded([this, aIsleyici] { (this->*aIsleyici)(); }); });
}
