#pragma once
// Which file a path names right now: the device and file number where the system gives them. An
// open connection holds on to the file it opened; comparing identities tells that the path now
// names another file (replaced) or none (moved away, removed). Any thread.
#include <QString>
#include <optional>

struct FileIdentity {
    quint64 device = 0;
    quint64 file = 0;

    bool operator==(const FileIdentity &) const = default;

    // Nothing when no file exists at `path`.
    static std::optional<FileIdentity> of(const QString &path);
};
