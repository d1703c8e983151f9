// Opens the users and rights window from the workspace.
#include "Guard.h"
#include "TFrmAktarimIslemleri.h"
#include "TfrmKullaniciTanimlari.h"

#include <QAction>

void TFrmAktarimIslemleri::baglaKullaniciIslemleri() {
    connect(ActKullaniciIslemleri, &QAction::triggered, this,
            [this] { guarded([this] { btnKullaniciTanimlariClick(); }); });
}

void TFrmAktarimIslemleri::btnKullaniciTanimlariClick() { TfrmKullaniciTanimlari::Ac(); }
