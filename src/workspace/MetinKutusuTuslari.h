#pragma once
// How the workspace's multi-line boxes take the keyboard, so that Tab moves on through the window
// as in every other box: an SQL memo leaves on Tab and takes a tab character on Ctrl+Tab (before
// its page control, which would turn the page); a one-line text kept in a multi-line box
// ("Bağlantı Yolu") leaves on Tab and takes no line break from Enter (a pasted one is refused by
// the connect, AyarlarPenceresi). The rules live in a child of the box. User-interface thread.
class QPlainTextEdit;

namespace MetinKutusuTuslari {
void SqlMemosu(QPlainTextEdit &aMemo);
void TekSatir(QPlainTextEdit &aKutu);
} // namespace MetinKutusuTuslari
