#pragma once
// A named, ordered list of actions, the unit in which the window offers keys and in which rights
// are applied: actions() walks it in the order the actions were added. The actions are children
// of the list. An action's shortcut is live only in a window the action was added to
// (QWidget::addAction); an action that is in no window shows its shortcut without answering it.
// User-interface thread.
#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;

class ActionList : public QObject {
    Q_OBJECT
public:
    ActionList(const QString &name, QObject *parent);

    QAction *add(const QString &name, const QString &caption, const QKeySequence &shortcut = {});
    const QList<QAction *> &actions() const { return m_actions; }
    // The action of that name, letters compared without regard to case; nullptr when none.
    QAction *find(const QString &name) const;

private:
    QList<QAction *> m_actions;
};
