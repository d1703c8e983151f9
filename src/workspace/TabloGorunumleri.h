#pragma once
// Puts the workspace's memory tables on screen: the group grid and the group's memos, the group
// update statements, the statement memo of the middle panel, both logs and the editing panel's
// lists (DuzenlemeGorunumleri). Grids follow their table's cursor and move it; memos show and
// edit fields of the current group. User-interface thread.
class CalismaAlaniDurumu;
class TFrmAktarimIslemleri;

namespace TabloGorunumleri {
void Kur(TFrmAktarimIslemleri &aForm, CalismaAlaniDurumu &aDurum);
} // namespace TabloGorunumleri
