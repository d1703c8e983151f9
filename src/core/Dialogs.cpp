#include "Dialogs.h"

#include <QtGlobal>

namespace {
Dialogs *g_dialogs = nullptr;
}

Dialogs &Dialogs::current() {
    Q_ASSERT_X(g_dialogs, "Dialogs::current", "no dialogs installed");
    return *g_dialogs;
}

Dialogs *Dialogs::install(Dialogs *dialogs) {
    Dialogs *previous = g_dialogs;
    g_dialogs = dialogs;
    return previous;
}

QString applicationTitle() { return QStringLiteral("Tembrix Yazılım Aktarım"); }
