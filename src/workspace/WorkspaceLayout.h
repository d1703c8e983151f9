#pragma once
// Builds the widgets of the transfer workspace into the window's fields: the left page control,
// the middle panel, the editing panel with its splitter bar and the status bar. Nothing is wired
// here. User-interface thread.
class TFrmAktarimIslemleri;

namespace WorkspaceLayout {
// Width of the left page control on its connection page, and on a log page, where the log's
// columns and its descriptions need the room.
constexpr int SolGenislik = 333;
constexpr int LogGenislik = 620;
// The width for the page the left page control shows now: its own (wider where the captions of
// more pages need it), within what the window leaves beside the panel next to it.
int solGenislik(const TFrmAktarimIslemleri &frm);

void build(TFrmAktarimIslemleri &frm);
} // namespace WorkspaceLayout
