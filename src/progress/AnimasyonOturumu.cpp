/*
 * Delegates to AnimasyonGoster and AnimasyonKapat and keeps no state of its own, so nested scopes
 * share the one window and the first to end closes it.
 */
#include "AnimasyonOturumu.h"

AnimasyonOturumu::AnimasyonOturumu(TAnimasyonTuru aTur, const QString &aBaslik, int aMax,
                                   int aAktarilacakKayit,
                                   TFrmAnimationForm::IslemIptalHandler aOnIslemIptalEdildi,
                                   std::shared_ptr<TaskbarProgress> aTaskBar) {
    try {
        AnimasyonGoster(aTur, aBaslik, aMax, aAktarilacakKayit, std::move(aOnIslemIptalEdildi),
                        std::move(aTaskBar));
    } catch (...) {
        // No destructor runs for a half-built object: close here.
        AnimasyonKapat();
        throw;
    }
}

// Does nothing when a cancel handler has closed the window already.
AnimasyonOturumu::~AnimasyonOturumu() { AnimasyonKapat(); }
