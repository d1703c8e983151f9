/*
 * Turns four compile-time version macros into a struct and a display text. The program-wide text
 * is separate: it holds whatever setProgramVersiyonu last stored, not a value computed here.
 */
#include "VersiyonBilgisi.h"

namespace {
QString g_programVersiyonu;
}

TVersiyonBilgisi VersiyonBilgisiOku() {
    return {AKTARIM_VERSION_MAJOR, AKTARIM_VERSION_MINOR, AKTARIM_VERSION_PATCH,
            AKTARIM_VERSION_TWEAK};
}

QString VersiyonMetni(const TVersiyonBilgisi &aVersiyon) {
    return QStringLiteral("%1.%2.%3 Yapı %4")
        .arg(aVersiyon.major)
        .arg(aVersiyon.minor)
        .arg(aVersiyon.release)
        .arg(aVersiyon.build);
}

const QString &ProgramVersiyonu() { return g_programVersiyonu; }

void setProgramVersiyonu(const QString &aMetin) { g_programVersiyonu = aMetin; }
