#pragma once
// Runs statements straight on an SQLite file, outside the program, for test set-ups and checks:
// every statement with the same bound values, every result row as its values joined by "|".
// A failing statement ends the test program with the driver's text.
#include <QStringList>
#include <QVariantList>

QStringList sqliteCalistir(const QString &dosya, const QStringList &sql,
                           const QVariantList &degerler = {});
