#pragma once
// The real dialog seam: message boxes with the texts, icons, buttons and titles the program's
// windows give. Installed once by main(). User-interface thread.
#include "Dialogs.h"

class MessageBoxDialogs : public Dialogs {
public:
    void message(const QString &text) override;
    void error(const QString &text) override;
    void errorWithDetail(const QString &text, const QString &detail) override;
    bool question(const QString &text, const QString &title, Buttons buttons, Icon icon) override;
    void generalError(const QString &text) override;
    QString saveFileName(const QString &title, const QString &suggested,
                         const QString &filter) override;
};
