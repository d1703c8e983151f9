#pragma once
// How the command "aktar" prints a run: the transfer log and the update log as text tables with
// the result line, the statements of a dry run, or either as JSON. Holds nothing; any thread.
#include <QString>
#include <cstdio>

class AktarSonucu;

namespace AktarCiktisi {
// The text the command prints on standard output for `aSonuc`, as tables or as JSON (`aJson`).
QString metin(const AktarSonucu &aSonuc, bool aJson);

// Writes `aMetin` as UTF-8 to `aAkis` (stdout or stderr) at once.
void yaz(std::FILE *aAkis, const QString &aMetin);
} // namespace AktarCiktisi
