#pragma once
// The scratch files of the SQLite folder server: each connection's main database is an empty file
// of its own in the temporary folder, named "aktarim-gecici-<pid>-<random>.db" so that it is
// known as this program's and by the process that owns it, and readable by its owner alone.
// SQLite names the journals of that database after it: "<name>-journal", and "<name>-mj<hex>"
// for the journal of a commit across the attached files. A process that is killed leaves them
// behind; every connection that opens sweeps those whose owner no longer runs. Any thread.
#include <QString>

namespace ScratchFile {
// A new, empty scratch file of this process. Raises AppError when none can be made.
QString create();
// Removes a scratch file and its journal; a set holding the journal of a commit across files is
// kept whole, as sweep() keeps it.
void remove(const QString &path);
// Removes, from the temporary folder, the scratch files and journals of processes that no longer
// run; a file whose owner runs is never touched. A set that still holds the journal of a commit
// across files is left whole: the catalogues' own journals of that commit name it, and SQLite
// needs it to roll them back the next time they are opened (it removes it itself then; a later
// sweep takes the rest).
void sweep();
// True when a process of that id runs (or exists and is another user's).
bool processRuns(qint64 pid);
} // namespace ScratchFile
