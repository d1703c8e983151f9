#pragma once
// Links a button to an action: the button shows the action's caption and follows its enabled
// state, and a click runs the action (a disabled action does not run). The action can be swapped
// at any time; the link lives as long as the button. Its action is also a property, so that code
// which knows only Qt (the window tests) finds the button an operator presses for an action.
// User-interface thread.
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QAction;
Q_MOC_INCLUDE(<QAction>)

class ButtonActionLink : public QObject {
    Q_OBJECT
    Q_PROPERTY(QAction *action READ action)
public:
    ButtonActionLink(QAbstractButton *button, QAction *action);

    QAction *action() const { return m_action; }
    void setAction(QAction *action);

    // The link of `button`, nullptr when it has none.
    static ButtonActionLink *of(const QAbstractButton *button);

private:
    void update();

    QAbstractButton *m_button;
    QPointer<QAction> m_action;
    QMetaObject::Connection m_changed;
};
