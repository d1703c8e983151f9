#include "Tikla.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <QWindow>
#include <QtTest>
#include <private/qguiapplication_p.h>

namespace {
QByteArray adi(const QObject *o) {
    return o->objectName().isEmpty() ? QByteArray(o->metaObject()->className())
                                     : o->objectName().toUtf8();
}

QWindow *platformPenceresi(QWidget *w) {
    QWindow *pencere = w->window()->windowHandle();
    if (!pencere || !w->window()->isVisible())
        qFatal("%s is in no shown window: no click or key reaches it", adi(w).constData());
    // An operator acts on what is on the screen.
    if (!pencere->isExposed() && !QTest::qWaitForWindowExposed(pencere))
        qFatal("%s: its window is not on the screen", adi(w).constData());
    return pencere;
}

// The button that shows `eylem`, a shown one before a hidden one; nullptr when none does.
QAbstractButton *dugmesi(QAction *eylem) {
    QList<QAbstractButton *> adaylar;
    for (QObject *o : eylem->associatedObjects()) {
        if (auto *cubuk = qobject_cast<QToolBar *>(o)) {
            if (auto *b = qobject_cast<QAbstractButton *>(cubuk->widgetForAction(eylem)))
                adaylar << b;
        } else if (auto *b = qobject_cast<QAbstractButton *>(o)) {
            adaylar << b;
        }
    }
    // A button that the workspace links to an action carries a link object whose "action"
    // property names it.
    for (QWidget *ust : QApplication::topLevelWidgets())
        for (QObject *bag : ust->findChildren<QObject *>(QStringLiteral("ButtonActionLink")))
            if (bag->property("action").value<QAction *>() == eylem)
                if (auto *b = qobject_cast<QAbstractButton *>(bag->parent()))
                    adaylar << b;
    for (QAbstractButton *b : adaylar)
        if (b->isVisible())
            return b;
    return adaylar.value(0);
}
} // namespace

void tikla(QWidget *w) {
    if (!w)
        qFatal("tikla: no widget");
    tikla(w, w->rect().center());
}

void tikla(QWidget *w, QPoint yer) {
    if (!w)
        qFatal("tikla: no widget");
    QWindow *pencere = platformPenceresi(w);
    // In the window's own coordinates, as Qt finds the widget under a point of its platform
    // window (through the screen, a window whose move is still on its way would be missed).
    QTest::mouseClick(pencere, Qt::LeftButton, Qt::NoModifier, w->mapTo(w->window(), yer));
}

void ciftTikla(QWidget *w, QPoint yer) {
    if (!w)
        qFatal("ciftTikla: no widget");
    QTest::mouseDClick(platformPenceresi(w), Qt::LeftButton, Qt::NoModifier,
                       w->mapTo(w->window(), yer));
}

void tusla(QWidget *pencere, const QKeySequence &tuslar) {
    QWindow *platform = platformPenceresi(pencere);
    // A window that a modal one blocks cannot be made active: the keys go to it as they are and
    // Qt lets none through.
    if (QGuiApplication::focusWindow() != platform &&
        !QGuiApplicationPrivate::instance()->isWindowBlocked(platform)) {
        platform->requestActivate();
        (void)QTest::qWaitForWindowActive(platform, 1000);
    }
    QTest::keySequence(platform, tuslar);
}

void eylemiCalistir(QAction *eylem) {
    if (!eylem)
        qFatal("eylemiCalistir: no action");
    if (!eylem->shortcut().isEmpty()) {
        for (QObject *o : eylem->associatedObjects()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && !qobject_cast<QMenu *>(w) && w->isVisible()) {
                tusla(w->window(), eylem->shortcut());
                return;
            }
        }
    }
    if (QAbstractButton *b = dugmesi(eylem)) {
        tikla(b);
        return;
    }
    for (QObject *o : eylem->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(o); menu && menu->isVisible()) {
            tikla(menu, menu->actionGeometry(eylem).center());
            return;
        }
    qFatal("%s has no shortcut in a shown window, no button and no open menu: no operator can "
           "run it",
           adi(eylem).constData());
}
