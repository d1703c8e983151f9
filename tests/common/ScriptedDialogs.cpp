/*
 * Stands in for the program's dialogs so that no call waits for a user: each adds an entry to
 * `shown`, and questions and file names take their answers from queues that the test fills
 * beforehand.
 */
#include "ScriptedDialogs.h"

#include <QStringList>

// The replaced seam is kept for the destructor, so nested objects must go in the reverse order of
// their construction.
ScriptedDialogs::ScriptedDialogs() { m_previous = Dialogs::install(this); }

ScriptedDialogs::~ScriptedDialogs() { Dialogs::install(m_previous); }

void ScriptedDialogs::message(const QString &text) {
    if (onShow)
        onShow(text);
    shown.append({Kind::Message, text, {}, {}});
}

void ScriptedDialogs::error(const QString &text) {
    if (onShow)
        onShow(text);
    shown.append({Kind::Error, text, {}, {}});
}

void ScriptedDialogs::errorWithDetail(const QString &text, const QString &detail) {
    if (onShow)
        onShow(text);
    shown.append({Kind::Error, text, {}, detail});
}

bool ScriptedDialogs::question(const QString &text, const QString &title, Buttons, Icon) {
    if (onShow)
        onShow(text);
    shown.append({Kind::Question, text, title, {}});
    // After answer(false), with defaultAnswer true, the first question gives false and the second
    // true.
    return m_answers.isEmpty() ? defaultAnswer : m_answers.takeFirst();
}

void ScriptedDialogs::generalError(const QString &text) {
    if (onShow)
        onShow(text);
    shown.append({Kind::GeneralError, text, {}, {}});
}

QString ScriptedDialogs::saveFileName(const QString &title, const QString &suggested,
                                      const QString &) {
    shown.append({Kind::FileName, suggested, title, {}});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const Shown &s : shown)
        out << s.text;
    return out;
}
