#pragma once
// A dialog seam for tests: records every dialog shown and answers questions from a script.
// Installs itself on construction and restores the previous seam on destruction.
#include "Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Message, Error, Question, GeneralError, FileName };
    struct Shown {
        Kind kind;
        QString text;
        QString title;
        // An error box's detail (the driver's or server's reason).
        QString detail;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void message(const QString &text) override;
    void error(const QString &text) override;
    void errorWithDetail(const QString &text, const QString &detail) override;
    bool question(const QString &text, const QString &title, Buttons buttons, Icon icon) override;
    void generalError(const QString &text) override;
    // Recorded with the suggested name as its text; answered from fileNames.
    QString saveFileName(const QString &title, const QString &suggested,
                         const QString &filter) override;

    // Answers for the next questions, in order; once used up, questions answer `defaultAnswer`.
    void answer(bool yes) { m_answers.append(yes); }
    bool defaultAnswer = true;
    // Answers for the next file name questions, in order; once used up, they are cancelled.
    QStringList fileNames;

    // Called as each dialog is shown, before it is recorded: what a test wants to look at while
    // the dialog would be on screen (the windows under it).
    std::function<void(const QString &text)> onShow;

    QList<Shown> shown;
    // Texts of everything shown, in order, for compact comparisons.
    QStringList texts() const;
    void reset() { shown.clear(); }

private:
    QList<bool> m_answers;
    Dialogs *m_previous = nullptr;
};
