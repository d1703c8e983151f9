/*
 * Swaps the actions behind the two run buttons through the link each button carries; a button
 * without a link is left as it is, but both button pointers must be set.
 */
#include "AktarimCalistirma.h"

#include "ButtonActionLink.h"

#include <QAction>

namespace AktarimCalistirma {
void chcTruncateIslemiPropertiesChange(bool aIsaretli, const CalistirmaDugmeleri &aDugmeler) {
    if (ButtonActionLink *link = ButtonActionLink::of(aDugmeler.btnAktar))
        link->setAction(aIsaretli ? aDugmeler.ActTruncate : aDugmeler.ActAktarim);
    if (ButtonActionLink *link = ButtonActionLink::of(aDugmeler.btnTumunuAktar))
        link->setAction(aIsaretli ? aDugmeler.ActTruncateTumu : aDugmeler.ActAktarimTumu);
}
} // namespace AktarimCalistirma
