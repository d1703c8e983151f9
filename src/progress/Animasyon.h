#pragma once
// The three procedures every long operation uses around the one progress window of the process.
// Pair every show with a close, also on failure (AnimasyonOturumu does it for a scope).
// User-interface thread only.
#include "TAnimasyonTuru.h"
#include "TFrmAnimationForm.h"

#include <QString>
#include <memory>

// The window while it exists, else nullptr.
TFrmAnimationForm *FrmAnimationForm();

// Creates the window when there is none, configures it and shows it without blocking. Showing
// again while it exists keeps the main bar's position and text, so a loop that shows once per
// item gets a running count.
void AnimasyonGoster(TAnimasyonTuru aTur, const QString &aBaslik, int aMax, int aAktarilacakKayit,
                     TFrmAnimationForm::IslemIptalHandler aOnIslemIptalEdildi = {},
                     std::shared_ptr<TaskbarProgress> aTaskBar = nullptr);

// One main step with a status text; the second bar, when shown, starts again with maximum aMax2.
// Nothing without a window.
void AnimasyonIlerlet(const QString &aAciklama, int aMax2);

// Frees the window; nothing without one.
void AnimasyonKapat();
