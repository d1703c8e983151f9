#pragma once
// The program's version: its four parts, the text the windows show ("1.2.3 Yapı 4") and the
// program-wide copy of that text set when the workspace is created. User-interface thread.
#include <QString>

struct TVersiyonBilgisi {
    quint16 major = 0;
    quint16 minor = 0;
    quint16 release = 0;
    quint16 build = 0;
};

// This build's version (set once in the top-level CMakeLists).
TVersiyonBilgisi VersiyonBilgisiOku();
// "%d.%d.%d Yapı %d" with major, minor, release, build.
QString VersiyonMetni(const TVersiyonBilgisi &aVersiyon);

// The program-wide version text; empty until the workspace has stored it.
const QString &ProgramVersiyonu();
void setProgramVersiyonu(const QString &aMetin);
