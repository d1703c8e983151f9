#pragma once
// Catalogue folders for the tests, written file by file from a list of (relative path, bytes),
// and a small valid catalogue to start from: two listed groups, an inactive and an unlisted one,
// check queries, update statements, set-up and completion statements.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace CatalogueFiles {
using Files = QList<QPair<QString, QByteArray>>;

// Listed groups of sample(), in transfer order.
const QStringList sampleListedGroups{"Personel Bilgileri", "Hasta Bilgileri (Şahıs)", "Son Grup"};

Files sample();
// A group folder's grup.ini with the given lines after [Grup].
QByteArray groupIni(const QStringList &lines);

// Makes the folders and writes every file; returns false when one cannot be written.
bool write(const QString &root, const Files &files);
// Sets (or adds) one file of the list.
void set(Files &files, const QString &path, const QByteArray &bytes);
// Removes the file `path` and every file under the folder `path`.
void remove(Files &files, const QString &path);

// Every file under `root`, relative path and bytes, sorted by path; a file whose name matches one
// of the patterns in `except` is left out and not opened.
Files read(const QString &root, const QStringList &except = {});
} // namespace CatalogueFiles
