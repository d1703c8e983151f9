// The feedback list of the editing panel: new, save and cancel of an entry, the buttons' states.
#include "TFrmAktarimIslemleri.h"

void TFrmAktarimIslemleri::baglaGorusOneri() {}
void TFrmAktarimIslemleri::btnYeniOneriClick() {}
void TFrmAktarimIslemleri::btnOneriKaydetClick() {}
void TFrmAktarimIslemleri::btnOneriVazgecClick() {}
void TFrmAktarimIslemleri::btnOneriSilClick() {}
void TFrmAktarimIslemleri::dsGorusOneriStateChange() {}
