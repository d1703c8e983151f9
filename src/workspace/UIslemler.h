#pragma once
// Entry to the transfer workspace from the sign-in window. User-interface thread.
#include "TFrmAktarimIslemleri.h"

// Creates the workspace for operator `kullaniciId`, shows it modally and destroys it once it has
// closed. An error while it is created or shown is shown as a plain message and the window does
// not stay open.
void AktarimIslemleriAc(int kullaniciId);
