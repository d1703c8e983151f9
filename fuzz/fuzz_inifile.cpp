// The settings file on any file, section, key and value: no crash; a write either is refused
// (a name the file cannot hold), leaving the file as it was byte for byte, or the value written
// reads back as a read gives it (its first line, cut to the longest value read) while every other
// key of the file reads as before. And a file reads the same with or without a line end after
// its last line.
//
// Input: file bytes, NUL, section, NUL, key, NUL, value (the value takes the rest).
#include "AppError.h"
#include "FuzzInput.h"
#include "IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

namespace {
QTemporaryDir *folder = nullptr;

QString path() { return folder->filePath(QStringLiteral("Ayarlar.INI")); }

void store(const QByteArray &bytes) {
    QFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        FuzzInput::fail("the temporary file can be written", path());
}

QByteArray stored() {
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        FuzzInput::fail("the temporary file can be read", path());
    return file.readAll();
}

struct Entry {
    QString section;
    QString key;
    QString value;
};

// What the file holds: its sections in order and the value of every key of each section's first
// occurrence (reads see only that one), at most `limit` of them: each read loads the file.
struct Snapshot {
    QStringList sections;
    QList<Entry> entries;
};

Snapshot snapshot(const IniFile &ini) {
    constexpr qsizetype limit = 64;
    Snapshot s;
    s.sections = ini.sectionNames();
    QStringList seen;
    for (const QString &section : std::as_const(s.sections)) {
        if (seen.contains(section, Qt::CaseInsensitive))
            continue;
        seen.append(section);
        for (const QString &key : ini.keyNames(section)) {
            if (s.entries.size() == limit)
                return s;
            s.entries.append({section, key, ini.readString(section, key)});
        }
    }
    return s;
}

QString shown(const Entry &e) {
    return QStringLiteral("[%1] %2=%3").arg(e.section, e.key, e.value);
}

void sameEntries(const Snapshot &a, const Snapshot &b, const char *what) {
    FuzzInput::check(a.sections == b.sections, what, a.sections.join(u','), b.sections.join(u','));
    FuzzInput::check(a.entries.size() == b.entries.size(), what);
    for (qsizetype i = 0; i < a.entries.size(); ++i)
        FuzzInput::check(shown(a.entries[i]) == shown(b.entries[i]), what, shown(a.entries[i]),
                         shown(b.entries[i]));
}

// What a read gives back for a value written: its first line, cut to the longest value read
// without splitting a character.
QString readBack(const QString &value) {
    qsizetype end = 0;
    while (end < value.size() && value[end] != u'\r' && value[end] != u'\n' && value[end] != u'\0')
        ++end;
    QString first = value.left(end);
    if (first.size() > IniFile::MaxValueLength) {
        qsizetype cut = IniFile::MaxValueLength;
        if (first[cut - 1].isHighSurrogate())
            --cut;
        first.truncate(cut);
    }
    return first;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // In memory where there is such a folder: every input writes the file a few times.
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    folder = shm.isDir() && shm.isWritable()
                 ? new QTemporaryDir(shm.filePath() + QStringLiteral("/aktarim-fuzz-XXXXXX"))
                 : new QTemporaryDir();
    if (!folder->isValid())
        FuzzInput::fail("a temporary folder", folder->errorString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QList<QByteArray> f = FuzzInput::fields(data, size, 4);
    const QByteArray &file = f[0];
    const QString section = QString::fromUtf8(f[1]);
    const QString key = QString::fromUtf8(f[2]);
    const QString value = QString::fromUtf8(f[3]);
    IniFile ini(path());

    // A line end after the last line changes no value.
    if (!file.endsWith('\n') && !file.endsWith('\r')) {
        store(file + "\r\n");
        const Snapshot ended = snapshot(ini);
        store(file);
        sameEntries(snapshot(ini), ended, "a line end after the last line changes no value");
    } else {
        store(file);
    }

    const Snapshot before = snapshot(ini);
    try {
        ini.writeString(section, key, value);
    } catch (const AppError &e) {
        FuzzInput::check(!e.message().isEmpty(), "a refusal carries a text");
        FuzzInput::check(stored() == file, "a refused write leaves the file as it was");
        return 0;
    }

    const QString expected = readBack(value);
    const QString got = ini.readString(section, key, QStringLiteral("<missing>"));
    FuzzInput::check(got == expected, "a written value reads back", got, expected);

    const Snapshot after = snapshot(ini);
    QStringList sections = before.sections;
    if (!sections.contains(section, Qt::CaseInsensitive))
        sections.append(section);
    FuzzInput::check(after.sections == sections, "the sections stay, a new one comes last",
                     after.sections.join(u','), sections.join(u','));
    for (const Entry &e : before.entries) {
        if (e.section.compare(section, Qt::CaseInsensitive) == 0 &&
            e.key.compare(key, Qt::CaseInsensitive) == 0)
            continue;
        const Entry now{e.section, e.key, ini.readString(e.section, e.key)};
        FuzzInput::check(now.value == e.value, "every other key reads as before", shown(now),
                         shown(e));
    }
    return 0;
}
