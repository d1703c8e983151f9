// Opens the users and rights window from the workspace.
#include "TFrmAktarimIslemleri.h"
#include "TfrmKullaniciTanimlari.h"
#include "WorkspaceWidgets.h"

#include <QAction>

void TFrmAktarimIslemleri::baglaKullaniciIslemleri() {
    bagla(m_w->ActKullaniciIslemleri, &QAction::triggered,
          &TFrmAktarimIslemleri::btnKullaniciTanimlariClick);
}

void TFrmAktarimIslemleri::btnKullaniciTanimlariClick() { TfrmKullaniciTanimlari::Ac(); }
