#pragma once
// The truncate switch of the transfer run: it moves the two run buttons between their transfer
// and clean-up actions. The runs themselves are the engine's (AktarimMotoru), which also holds
// the texts and results named here. User-interface thread.
#include "AktarimMotoru.h"

class QAbstractButton;
class QAction;

namespace AktarimCalistirma {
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
