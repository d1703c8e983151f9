/*
 * Creates the actions as children of the list and finds them by object name; find walks them in
 * the order added, so of two equal names the one added earlier is returned.
 */
#include "ActionList.h"

#include <QAction>

ActionList::ActionList(const QString &name, QObject *parent) : QObject(parent) {
    setObjectName(name);
}

QAction *ActionList::add(const QString &name, const QString &caption,
                         const QKeySequence &shortcut) {
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    m_actions.append(action);
    return action;
}

QAction *ActionList::find(const QString &name) const {
    for (QAction *action : m_actions) {
        if (action->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return action;
    }
    return nullptr;
}
