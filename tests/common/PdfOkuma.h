#pragma once
// A PDF read back as a reader would: its page count (pdfinfo) and its text (pdftotext), both
// from poppler-utils (scripts/setup). A missing tool or an unreadable file fails the current
// test and answers 0 or an empty text.
#include <QString>

int pdfSayfaSayisi(const QString &aDosya);
// The text of pages `aIlk`..`aSon` (0: from the first, to the last).
QString pdfMetni(const QString &aDosya, int aIlk = 0, int aSon = 0);
