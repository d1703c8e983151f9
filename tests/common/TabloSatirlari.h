#pragma once
// Every row of a memory table as its values joined by "|", for compact comparisons in tests;
// the fields named in `disarida` are left out (values that differ from run to run).
#include <QStringList>

class MemTable;

QStringList tabloSatirlari(const MemTable &tablo, const QStringList &disarida = {});
