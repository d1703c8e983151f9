#pragma once
// The dialog seam for runs without windows: every message and error goes to standard error as a
// line, and every question is answered No, so nothing is done that an operator did not ask for on
// the command line. User-interface thread.
#include "Dialogs.h"

class ConsoleDialogs : public Dialogs {
public:
    void message(const QString &text) override;
    void error(const QString &text) override;
    bool question(const QString &text, const QString &title, Buttons buttons,
                  Icon icon = Icon::Question) override;
    void generalError(const QString &text) override;
};
