#pragma once
// The program-wide current connection record. Empty until the workspace first reads the settings
// file; every read makes a new record current, and the workspace drops it when it closes.
// User-interface thread only.
#include "TAktarimSabitlerBilgi.h"

#include <memory>

// The current record; null before the first read.
std::shared_ptr<TAktarimSabitlerBilgi> AktarimSabitleri();
void SetAktarimSabitleri(std::shared_ptr<TAktarimSabitlerBilgi> aKayit);

// A new record made current, then filled from the installation's settings file. A failing read
// (an AktFirma that is not a whole number) raises with that record current and partly filled.
std::shared_ptr<TAktarimSabitlerBilgi> AktarimSabitleriniOku();
