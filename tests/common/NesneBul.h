#pragma once
// A window's child by its type and object name, as the tests reach the widgets and actions of a
// window: by the names the program gives them, never through the window's header. A child that
// is not there is a fault of the program or of the test, and ends the test program with its
// name. The thread that owns the window.
#include <QObject>
#include <QString>
#include <QtGlobal>

template <typename T> T *bul(const QObject &pencere, const char *ad) {
    T *bulunan = pencere.findChild<T *>(QString::fromLatin1(ad));
    if (!bulunan)
        qFatal("%s has no child %s of type %s", qPrintable(pencere.objectName()), ad,
               T::staticMetaObject.className());
    return bulunan;
}
