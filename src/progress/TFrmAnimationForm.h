#pragma once
// The small always-on-top window that shows what a long operation is doing: a waiting face (title
// only) and a progress face (title, three counters, a status line, one or two bars). The caller's
// work blocks the user-interface thread, so the window pumps events at every change to stay
// painted; a caller that is the event loop itself says so (LoopCaller) and is spared the pumps.
// Normally reached through AnimasyonGoster / AnimasyonIlerlet / AnimasyonKapat. Owns its panels and
// controls, and shares the taskbar mirror it was given. User-interface thread only.
#include "TAnimasyonTuru.h"
#include "TaskbarProgress.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class ProgressBar;

class TFrmAnimationForm : public QWidget {
    Q_OBJECT
public:
    // Called with the window when the operator confirms a cancel.
    using IslemIptalHandler = std::function<void(TFrmAnimationForm *sender)>;
    // What a close request asks before a cancel, and its title.
    static inline const QString IptalSorusu =
        QStringLiteral("İşleminiz iptal edilecek devam etmek istiyor musunuz?");
    static inline const QString IptalBasligi = QStringLiteral("İşlemi Durdur");

    // `aSahip`: the window it belongs to (the topmost modal window), or none.
    explicit TFrmAnimationForm(QWidget *aSahip = nullptr);
    ~TFrmAnimationForm() override;

    const QString &Baslik() const { return FTitle; }
    void setBaslik(const QString &value);
    int Max() const { return FMax; }
    void setMax(int value);
    TAnimasyonTuru AnimasyonTuru() const { return FAnimasyonTuru; }
    void setAnimasyonTuru(TAnimasyonTuru value);
    const std::shared_ptr<TaskbarProgress> &TaskBar() const { return FTaskBar; }
    void setTaskBar(std::shared_ptr<TaskbarProgress> value) { FTaskBar = std::move(value); }
    const IslemIptalHandler &OnIslemIptalEdildi() const { return FOnIslemIptalEdildi; }
    void setOnIslemIptalEdildi(IslemIptalHandler value) { FOnIslemIptalEdildi = std::move(value); }
    int Min() const { return FMin; }
    void setMin(int value);
    int AktarilacakKayit() const { return FAktarilacakKayitSayisi; }
    void setAktarilacakKayit(int value);

    // All three do nothing on the waiting face.
    // Main bar += aDeger; a visible second bar starts again at 0 with maximum aProgres2Degeri.
    void ProgressIlerlet(int aDeger, int aProgres2Degeri, const QString &aIslemAciklamasi);
    // Main bar := aDeger.
    void ProgressAyarla(int aDeger, const QString &aIslemAciklamasi);
    // Second bar maximum := aProg2Max, second bar += 1; labels stay.
    void Progress2Ilerlet(int aProg2Max);

    // Belongs to `aSahip` from now on (hidden by the change; the next show shows it again).
    void sahipOl(QWidget *aSahip);
    // Places the hidden window over the active window (the screen when there is none).
    void centreOverMainWindow();
    // True while the window is inside a call that pumps events or asks the operator: it must not
    // be deleted synchronously then (AnimasyonKapat defers the delete).
    bool isBusy() const { return m_busy > 0; }

    // While one lives, the calls come from the event loop itself (reports of work that runs on
    // another thread, handled between events): nothing blocks the thread, so the window neither
    // pumps events nor paints at once on a change; the loop paints the latest state once the
    // caller returns. Nests; user-interface thread only.
    class LoopCaller {
    public:
        LoopCaller() { ++s_loopCallers; }
        ~LoopCaller() { --s_loopCallers; }
        LoopCaller(const LoopCaller &) = delete;
        LoopCaller &operator=(const LoopCaller &) = delete;
    };
    // Whether the current calls come from the event loop (a LoopCaller lives).
    static bool calledFromLoop() { return s_loopCallers > 0; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildPanels();
    void layOutWaiting();
    void layOutProgress();
    // True when the window's flags, size or the panel's place had to change.
    bool fitToPanel(QFrame *panel);
    void updateDisplay(const QString &aIslemAciklamasi);
    bool pumpEvents();
    // Paints the window now, or leaves it to the event loop when that is the caller.
    void paintNow();

    QString FTitle;
    int FMax = 0;
    TAnimasyonTuru FAnimasyonTuru = atBekle;
    std::shared_ptr<TaskbarProgress> FTaskBar;
    IslemIptalHandler FOnIslemIptalEdildi;
    int FMin = 0;
    int FAktarilacakKayitSayisi = 0;

    QFrame *pnlProgress = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblSum = nullptr;
    QLabel *lblComplated = nullptr;
    QLabel *lblAktarilacakKayitSayisi = nullptr;
    QLabel *lblProcessComment = nullptr;
    ProgressBar *m_progressBar = nullptr;
    ProgressBar *m_progressBar2 = nullptr;
    QFrame *pnlLoading = nullptr;
    QLabel *lblBekleme = nullptr;

    int m_busy = 0;
    static inline int s_loopCallers = 0;
};
