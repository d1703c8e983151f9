#include "Animasyon.h"

#include <QApplication>
#include <QPointer>

namespace {
// Guarded: the window belongs to the modal window it was shown over and goes with it.
QPointer<TFrmAnimationForm> g_frmAnimationForm;

// The window belongs to the topmost modal window: otherwise the window system's close request
// (its close button, Alt+F4) counts as blocked by that modal window and never reaches the cancel
// question.
QWidget *sahipPencere() {
    QWidget *modal = QApplication::activeModalWidget();
    return modal == g_frmAnimationForm.data() ? nullptr : modal;
}
} // namespace

TFrmAnimationForm *FrmAnimationForm() { return g_frmAnimationForm; }

void AnimasyonGoster(TAnimasyonTuru aTur, const QString &aBaslik, int aMax, int aAktarilacakKayit,
                     TFrmAnimationForm::IslemIptalHandler aOnIslemIptalEdildi,
                     std::shared_ptr<TaskbarProgress> aTaskBar) {
    QWidget *sahip = sahipPencere();
    if (!g_frmAnimationForm)
        g_frmAnimationForm = new TFrmAnimationForm(sahip);
    else if (sahip && g_frmAnimationForm->parentWidget() != sahip && !g_frmAnimationForm->isBusy())
        g_frmAnimationForm->sahipOl(sahip);
    // Laying out pumps events, and what they run may close the window.
    QPointer<TFrmAnimationForm> form(g_frmAnimationForm);
    form->setTaskBar(std::move(aTaskBar));
    form->setOnIslemIptalEdildi(std::move(aOnIslemIptalEdildi));
    form->setMax(aMax);
    form->setAnimasyonTuru(aTur);
    if (!form || form != g_frmAnimationForm)
        return;
    // After the kind, so that the title lands on the chosen face.
    form->setBaslik(aBaslik);
    form->setAktarilacakKayit(aAktarilacakKayit);
    const bool appears = !form->isVisible();
    if (appears)
        form->centreOverMainWindow();
    form->show();
    // The caller may block right after this: the new face and title are painted now. When the
    // event loop is the caller, only the window's appearance is handled at once, so that what the
    // window system answers to it (the activation) finds the window still there; the loop paints
    // the rest.
    if (!TFrmAnimationForm::calledFromLoop() || appears)
        QCoreApplication::processEvents();
}

void AnimasyonIlerlet(const QString &aAciklama, int aMax2) {
    if (g_frmAnimationForm)
        g_frmAnimationForm->ProgressIlerlet(1, aMax2, aAciklama);
}

void AnimasyonKapat() {
    TFrmAnimationForm *form = g_frmAnimationForm.data();
    if (!form)
        return;
    g_frmAnimationForm.clear();
    if (form->isBusy()) {
        // Closed from inside one of the window's own calls (a cancel handler): free it once that
        // call has returned.
        form->hide();
        form->deleteLater();
    } else {
        delete form;
    }
}
