#pragma once
// A settings file in the classic INI form ([section], key=value lines), read and written like the
// operating system's INI functions: every write reaches the file at once, other lines stay as
// they were, a value read is cut to 2047 characters, a missing file or key reads as the default.
// Files in UTF-8 and in the Turkish Windows code page (windows-1254) are both read; writes are
// UTF-8 unless the file was windows-1254, which is kept. User-interface thread.
#include <QList>
#include <QString>
#include <QStringList>

class IniFile {
public:
    // A key of a section.
    struct Key {
        QString section;
        QString key;
    };

    explicit IniFile(QString path);
    const QString &path() const { return m_path; }

    // Makes this a file of secrets: a write that creates it creates it readable by its owner
    // alone, and every write stores each of `keys` protected (PasswordProtector), also a value
    // that an earlier version left in clear, so no write leaves a secret in clear behind it.
    void setSecretKeys(QList<Key> keys);

    // What stands at the path: no file, something other than a file (a folder), a file that
    // cannot be read, one saved as UTF-16 (not read here), one that is not text at all (control
    // bytes such as NUL), or a settings file that reads.
    enum class Status { Missing, NotAFile, Unreadable, Utf16, NotText, Readable };
    // The status; for an unreadable file the system's reason in `reason`.
    Status status(QString *reason = nullptr) const;

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    // Stores the value's first line only (what a read would give back anyway), in quotes when it
    // has blanks or quotes at its ends, so that it reads back unchanged. Raises "Unable to write
    // to <path>" when the file cannot be written; the file then stays as it was.
    void writeString(const QString &section, const QString &key, const QString &value);

    // Section names in file order, a name written twice listed twice (reads see only the first).
    QStringList sectionNames() const;
    // Key names of the first section of that name, in file order and as written; a key written
    // twice is listed twice (reads see only the first). Empty when the section is missing.
    QStringList keyNames(const QString &section) const;

    static constexpr int MaxValueLength = 2047;

private:
    QString m_path;
    QList<Key> m_secretKeys;
};
