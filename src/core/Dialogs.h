#pragma once
// The dialog seam: every message, error box, confirmation and the general error display of the
// program goes through the one installed Dialogs object. The real one shows message boxes; tests
// install a scripted one. User-interface thread only.
#include <QString>

class Dialogs {
public:
    // YesNoDefaultNo: Yes and No with No the default, for a question whose Yes cannot be undone.
    enum class Buttons { YesNo, OkCancel, YesNoDefaultNo };
    enum class Icon { Question, Warning, Information };

    virtual ~Dialogs() = default;
    // Plain message box: the text under the application title, OK.
    virtual void message(const QString &text) = 0;
    // Error box: error icon, OK, empty title.
    virtual void error(const QString &text) = 0;
    // The same with a detail the operator can open (the driver's or server's own reason); the
    // text alone where the seam has no place for it.
    virtual void errorWithDetail(const QString &text, const QString &detail) {
        (void)detail;
        error(text);
    }
    // Confirmation; true for Yes or OK.
    virtual bool question(const QString &text, const QString &title, Buttons buttons,
                          Icon icon = Icon::Question) = 0;
    // The general error display for an error no handler took: the application title over the
    // error's own text.
    virtual void generalError(const QString &text) = 0;
    // The name of a file to write, `suggested` offered, files of `filter` ("PDF (*.pdf)") shown;
    // empty when the operator cancels, and where the seam has no way to ask.
    virtual QString saveFileName(const QString &title, const QString &suggested,
                                 const QString &filter) {
        (void)title;
        (void)suggested;
        (void)filter;
        return {};
    }

    // The installed instance; raises AppError when none is installed.
    static Dialogs &current();
    // Installs `dialogs` (not owned) and returns the previous one.
    static Dialogs *install(Dialogs *dialogs);
};

// The application title over message boxes and the general error display.
QString applicationTitle();
