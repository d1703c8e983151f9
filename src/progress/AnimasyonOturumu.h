#pragma once
// Shows the progress window for one scope and closes it when the scope ends, also when the work
// in it raises an error. Showing again inside the scope (AnimasyonGoster) reuses the window.
// User-interface thread only.
#include "Animasyon.h"

class AnimasyonOturumu {
public:
    AnimasyonOturumu(TAnimasyonTuru aTur, const QString &aBaslik, int aMax = 0,
                     int aAktarilacakKayit = 0,
                     TFrmAnimationForm::IslemIptalHandler aOnIslemIptalEdildi = {},
                     std::shared_ptr<TaskbarProgress> aTaskBar = nullptr);
    ~AnimasyonOturumu();

    AnimasyonOturumu(const AnimasyonOturumu &) = delete;
    AnimasyonOturumu &operator=(const AnimasyonOturumu &) = delete;
};
