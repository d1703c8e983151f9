#include "Dialogs.h"

#include "AppError.h"

namespace {
Dialogs *g_dialogs = nullptr;
}

Dialogs &Dialogs::current() {
    // Reached from every handler: a missing seam is a clear error, also in a release build.
    if (!g_dialogs)
        throw AppError(QStringLiteral("Diyalog katmanı kurulmamış."));
    return *g_dialogs;
}

Dialogs *Dialogs::install(Dialogs *dialogs) {
    Dialogs *previous = g_dialogs;
    g_dialogs = dialogs;
    return previous;
}

QString applicationTitle() { return QStringLiteral("Tembrix Yazılım Aktarım"); }
