#pragma once
// Presses buttons and runs actions the way an operator does, with the events the window system
// delivers: a click goes to the platform window at the point where the widget is shown, and Qt
// gives it to whatever is there, so a hidden, covered or disabled button, or a window that a modal
// one blocks, answers as it would to the operator's mouse. QAbstractButton::click() and
// QAction::trigger() pass by all of that, and a test that uses them can pass where the operator
// cannot do what it claims. A widget or action that no operator could reach is a fault of the
// program or of the test, and ends the test program with its name. The thread that owns the
// windows.
#include <QPoint>

class QAction;
class QKeySequence;
class QWidget;

// A left click at the middle of `w` (or at `yer`, in w's coordinates), through its window.
void tikla(QWidget *w);
void tikla(QWidget *w, QPoint yer);
// A double click there: two clicks in quick succession, of which Qt makes the second press a
// double click, as it does for the platform's.
void ciftTikla(QWidget *w, QPoint yer);

// `tuslar` typed into `pencere`'s window, made the active window first as the operator's
// keyboard would be on it; a window that a modal one blocks does not take them.
void tusla(QWidget *pencere, const QKeySequence &tuslar);

// Runs `eylem` the way an operator reaches it: its shortcut in the window it was added to, else a
// click on the button that shows it (a tool bar's button, a tool button whose action it is, or the
// button the window links to it), else a click on its entry in a menu that is open.
void eylemiCalistir(QAction *eylem);
