/*
 * Attaches itself to the button as a named child, by which of finds it again. setAction moves the
 * single `changed` connection to the new action and refreshes the button at once, and a click goes
 * to whichever action is held at that moment.
 */
#include "ButtonActionLink.h"

#include <QAbstractButton>
#include <QAction>

ButtonActionLink::ButtonActionLink(QAbstractButton *button, QAction *action)
    : QObject(button), m_button(button) {
    setObjectName(QStringLiteral("ButtonActionLink"));
    connect(button, &QAbstractButton::clicked, this, [this] {
        if (m_action && m_action->isEnabled())
            m_action->trigger();
    });
    setAction(action);
}

void ButtonActionLink::setAction(QAction *action) {
    disconnect(m_changed);
    m_action = action;
    if (m_action)
        m_changed = connect(m_action, &QAction::changed, this, &ButtonActionLink::update);
    update();
}

ButtonActionLink *ButtonActionLink::of(const QAbstractButton *button) {
    return button->findChild<ButtonActionLink *>(QStringLiteral("ButtonActionLink"),
                                                 Qt::FindDirectChildrenOnly);
}

void ButtonActionLink::update() {
    // Without an action, or after it was deleted (the QPointer is then null), the button keeps its
    // last caption and state.
    if (!m_action)
        return;
    m_button->setText(m_action->text());
    m_button->setEnabled(m_action->isEnabled());
}
