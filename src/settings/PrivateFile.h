#pragma once
// Files and folders that only their owner may read: the settings file, the protection key and its
// folder, the central database, the demo's databases and the scratch files of connections. Their
// permissions are set explicitly when they are made, so the process's umask does not decide them.
// On Windows the user's own folders are private already and nothing is changed. Any thread.
#include <QString>

class QFileDevice;

namespace PrivateFile {
// Makes `path`, which must not exist yet, as an empty file that only its owner may read and
// write. False, with the reason in `error` when given, when it cannot be made so; nothing is left
// behind then.
bool createEmpty(const QString &path, QString *error = nullptr);
// Read and write for the owner only (0600) on an existing file.
bool restrictFile(const QString &path);
// The same for an open file (a QSaveFile's temporary file, which has no name of its own).
bool restrictFile(QFileDevice &file);
// Read, write and enter for the owner only (0700) on an existing folder.
bool restrictFolder(const QString &path);
} // namespace PrivateFile
