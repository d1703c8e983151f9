#pragma once
// Every row of a memory table as its values joined by "|", for compact comparisons in tests.
#include <QStringList>

class MemTable;

QStringList tabloSatirlari(const MemTable &tablo);
