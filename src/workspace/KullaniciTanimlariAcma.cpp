// Opens the users and rights window from the workspace.
#include "TFrmAktarimIslemleri.h"

void TFrmAktarimIslemleri::baglaKullaniciIslemleri() {}
void TFrmAktarimIslemleri::btnKullaniciTanimlariClick() {}
