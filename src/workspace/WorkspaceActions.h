#pragma once
// The workspace's two action lists and the buttons linked to their actions.
// AcList holds AcSqlCalistir and is the only list added to the window, so F5 is answered by
// AcSqlCalistir alone; ActSorguCalistir shows F5 but, being in no window, never answers it (Qt
// would otherwise see two actions for one key and run neither). Before rights are applied every
// action of ActKullaniciYetki is enabled except ActKullaniciIslemleri, and AcSqlCalistir is
// disabled. User-interface thread.
class TFrmAktarimIslemleri;

namespace WorkspaceActions {
// Creates both lists into the window's fields, AcList first.
void build(TFrmAktarimIslemleri &frm);
// Links the buttons of the layout to their actions (after build and the layout).
void linkButtons(TFrmAktarimIslemleri &frm);
} // namespace WorkspaceActions
