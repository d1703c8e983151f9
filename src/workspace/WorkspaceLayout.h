#pragma once
// Builds the widgets of the transfer workspace into the window's fields: the left page control,
// the middle panel, the editing panel with its splitter bar and the status bar. Nothing is wired
// here. User-interface thread.
class TFrmAktarimIslemleri;

namespace WorkspaceLayout {
// Width of the left page control.
constexpr int SolGenislik = 333;

void build(TFrmAktarimIslemleri &frm);
} // namespace WorkspaceLayout
