#include "CalismaKilidi.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {
bool girdiMi(QEvent::Type tur) {
    switch (tur) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}
} // namespace

CalismaKilidi::CalismaKilidi(QWidget *aPencere, QObject *parent)
    : QObject(parent), m_pencere(aPencere) {}

CalismaKilidi::~CalismaKilidi() { ac(); }

void CalismaKilidi::kilitle() {
    if (m_kilitli || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    m_kilitli = true;
}

void CalismaKilidi::ac() {
    if (!m_kilitli)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    m_kilitli = false;
}

bool CalismaKilidi::eventFilter(QObject *aHedef, QEvent *aOlay) {
    if (!m_pencere || !girdiMi(aOlay->type()))
        return false;
    // A widget of the window; not one of another top-level window it owns (a message box or the
    // progress window must still be answered).
    if (aHedef->isWidgetType())
        return aHedef != m_serbest && static_cast<QWidget *>(aHedef)->window() == m_pencere;
    // The window's platform window receives the raw input first.
    if (aHedef->isWindowType()) {
        if (aHedef != static_cast<QObject *>(m_pencere->windowHandle()))
            return false;
        // A click on the free button reaches it through the window.
        if (m_serbest &&
            (aOlay->type() == QEvent::MouseButtonPress ||
             aOlay->type() == QEvent::MouseButtonRelease || aOlay->type() == QEvent::MouseMove)) {
            const QPoint yer = static_cast<QMouseEvent *>(aOlay)->position().toPoint();
            const QWidget *altta = m_pencere->childAt(yer);
            if (altta && (altta == m_serbest || m_serbest->isAncestorOf(altta)))
                return false;
        }
        return true;
    }
    // The window's actions and shortcuts: whatever its owner chain reaches the window by.
    for (QObject *o = aHedef; o; o = o->parent()) {
        if (o->isWidgetType())
            return static_cast<QWidget *>(o)->window() == m_pencere;
    }
    return false;
}
