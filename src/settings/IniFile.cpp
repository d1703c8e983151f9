#include "IniFile.h"

#include "AppError.h"
#include "PasswordProtector.h"
#include "PrivateFile.h"
#include "Windows1254.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {
const QByteArray Utf8Bom("\xEF\xBB\xBF");

// The file as lines, each with its own line ending, so that a rewrite gives back every line the
// write does not touch byte for byte.
struct Document {
    enum class Encoding { Utf8, Windows1254 };
    QStringList lines;
    QStringList endings; // "\r\n", "\n", "\r", or empty for a last line without one
    Encoding encoding = Encoding::Utf8;
    bool bom = false;

    QString lineEnding() const {
        for (const QString &e : endings)
            if (!e.isEmpty())
                return e;
        return QStringLiteral("\r\n"); // the operating system's own form for a new file
    }
    void terminate(int line) {
        if (endings[line].isEmpty())
            endings[line] = lineEnding();
    }
    void insert(int at, const QString &line) {
        if (at > 0)
            terminate(at - 1);
        lines.insert(at, line);
        endings.insert(at, lineEnding());
    }
};

QString decode(QByteArray bytes, Document &doc) {
    doc.bom = bytes.startsWith(Utf8Bom);
    if (doc.bom)
        bytes.remove(0, Utf8Bom.size());
    // Stateless: a character cut short at the end of the file is an error too (a stateful decoder
    // would keep it back, waiting for more bytes, and drop it unseen).
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                    QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // A marked file is UTF-8 even when damaged; an unmarked one that is not valid UTF-8 was
    // written in the Turkish code page by the operating system's own INI functions.
    if (!utf8.hasError() || doc.bom) {
        doc.encoding = Document::Encoding::Utf8;
        return text;
    }
    doc.encoding = Document::Encoding::Windows1254;
    return Windows1254::decode(bytes);
}

QByteArray encode(const Document &doc) {
    QString text;
    for (qsizetype i = 0; i < doc.lines.size(); ++i)
        text += doc.lines[i] + doc.endings[i];
    if (doc.encoding == Document::Encoding::Windows1254) {
        // Kept in the code page when the next read gives the same text back. It would not for a
        // character the code page lacks, nor for bytes of the code page that happen to form UTF-8
        // ("Ã¼" is C3 BC, read as "ü"), which the read takes for UTF-8 once nothing else in the
        // file is not. Then the whole file moves to UTF-8 (no mark, so that the operating
        // system's INI functions still see the first section header).
        if (auto bytes = Windows1254::encode(text)) {
            Document probe;
            if (decode(*bytes, probe) == text)
                return *bytes;
        }
        return text.toUtf8();
    }
    return doc.bom ? Utf8Bom + text.toUtf8() : text.toUtf8();
}

// False when the file exists but cannot be read; a missing file is an empty document.
bool load(const QString &path, Document &doc) {
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = decode(file.readAll(), doc);
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        const qsizetype end = i;
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        doc.lines.append(text.mid(start, end - start));
        doc.endings.append(text.mid(end, i + 1 - end));
        start = i + 1;
    }
    if (start < n) {
        doc.lines.append(text.mid(start));
        doc.endings.append(QString());
    }
    return true;
}

struct Line {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other; // Other: blank, comment (";") or text without "="
    QString name;            // section or key name
    qsizetype valueStart = 0;
};

Line classify(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i == text.size() || text[i] == u';')
        return {};
    if (text[i] == u'[') {
        // Like the operating system: the name runs to the last "]" of the line, without the
        // blanks inside the brackets ("[ Tembrix ]" is the section Tembrix); a line without one
        // is read as an ordinary line.
        const qsizetype close = text.lastIndexOf(u']');
        if (close > i)
            return {Line::Kind::Section, text.mid(i + 1, close - i - 1).trimmed(), 0};
    }
    const qsizetype eq = text.indexOf(u'=', i);
    if (eq < 0)
        return {};
    return {Line::Kind::Key, text.mid(i, eq - i).trimmed(), eq + 1};
}

struct Location {
    int section = -1;       // header line of the first section of that name
    int key = -1;           // line of the key in it
    int lastInSection = -1; // last key line of that section (its header when it has none)
};

// Only the first section of a name counts, as with the operating system's functions.
Location locate(const Document &doc, const QString &section, const QString &key) {
    Location loc;
    for (int i = 0; i < doc.lines.size(); ++i) {
        const Line line = classify(doc.lines[i]);
        if (line.kind == Line::Kind::Section) {
            if (loc.section >= 0)
                break;
            if (line.name.compare(section, Qt::CaseInsensitive) == 0)
                loc.section = loc.lastInSection = i;
        } else if (line.kind == Line::Kind::Key && loc.section >= 0) {
            loc.lastInSection = i;
            if (loc.key < 0 && line.name.compare(key, Qt::CaseInsensitive) == 0)
                loc.key = i;
        }
    }
    return loc;
}

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

// A value read: blanks around it dropped, then one pair of matching quotes around it.
QString valueOf(const QString &line, qsizetype start) {
    QString value = line.mid(start).trimmed();
    if (value.size() > 1 && isQuote(value.front()) && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    if (value.size() > IniFile::MaxValueLength) {
        qsizetype cut = IniFile::MaxValueLength;
        if (value[cut - 1].isHighSurrogate())
            --cut; // never leave half a character
        value.truncate(cut);
    }
    return value;
}

// The stored form of a value: its first line only (a line break would start new lines of the
// file, which then read as keys or sections of their own), in quotes when the reader would
// otherwise drop blanks or quotes around it.
QString storedForm(const QString &value) {
    qsizetype end = 0;
    while (end < value.size() && value[end] != u'\r' && value[end] != u'\n' && value[end] != u'\0')
        ++end;
    const QString first = value.left(end);
    if (first.isEmpty())
        return first;
    const bool blanks = first.front().isSpace() || first.back().isSpace();
    const bool quoted = first.size() > 1 && isQuote(first.front()) && first.back() == first.front();
    return blanks || quoted ? u'"' + first + u'"' : first;
}

void checkName(const QString &name, bool section) {
    bool bad = name.trimmed().isEmpty() || name.contains(u'\r') || name.contains(u'\n') ||
               name.contains(u'\0');
    if (section)
        bad = bad || name.contains(u']') || name.trimmed() != name;
    else
        bad = bad || name.contains(u'=') || name.trimmed() != name || name.startsWith(u';') ||
              name.startsWith(u'[');
    if (bad)
        throw AppError(QStringLiteral("Ayar dosyasında geçersiz ad: '%1'").arg(name));
}
} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

IniFile::Status IniFile::status(QString *reason) const {
    const QFileInfo info(m_path);
    if (!info.exists())
        return Status::Missing;
    if (!info.isFile())
        return Status::NotAFile;
    QFile file(m_path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        if (reason)
            *reason = file.errorString();
        return Status::Unreadable;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return Status::Utf16;
    // Control bytes other than those of line ends, tabs, page breaks and the old end-of-file
    // mark (Ctrl-Z) stand in no text file.
    for (const char c : std::as_const(bytes)) {
        const uchar u = uchar(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\v' && u != '\f' && u != '\r' && u != 0x1A)
            return Status::NotText;
    }
    return Status::Readable;
}

void IniFile::setSecretKeys(QList<Key> keys) { m_secretKeys = std::move(keys); }

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const {
    Document doc;
    if (!load(m_path, doc))
        return defaultValue;
    const Location loc = locate(doc, section, key);
    if (loc.key < 0)
        return defaultValue;
    const QString &line = doc.lines[loc.key];
    return valueOf(line, classify(line).valueStart);
}

QStringList IniFile::sectionNames() const {
    Document doc;
    QStringList names;
    if (!load(m_path, doc))
        return names;
    for (const QString &text : doc.lines) {
        const Line line = classify(text);
        if (line.kind == Line::Kind::Section)
            names.append(line.name);
    }
    return names;
}

QStringList IniFile::keyNames(const QString &section) const {
    Document doc;
    QStringList names;
    if (!load(m_path, doc))
        return names;
    bool inSection = false;
    for (const QString &text : doc.lines) {
        const Line line = classify(text);
        if (line.kind == Line::Kind::Section) {
            if (inSection)
                break;
            inSection = line.name.compare(section, Qt::CaseInsensitive) == 0;
        } else if (line.kind == Line::Kind::Key && inSection) {
            names.append(line.name);
        }
    }
    return names;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value) {
    checkName(section, true);
    checkName(key, false);
    const QString failure =
        QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(m_path));

    Document doc;
    if (!load(m_path, doc))
        throw AppError(failure);
    const QString stored = storedForm(value);
    const Location loc = locate(doc, section, key);
    if (loc.key >= 0) {
        // Keep the line's own spelling of the key and its blanks up to the old value.
        QString &line = doc.lines[loc.key];
        qsizetype start = classify(line).valueStart;
        while (start < line.size() && line[start].isSpace())
            ++start;
        line = line.left(start) + stored;
    } else if (loc.section >= 0) {
        doc.insert(loc.lastInSection + 1, key + u'=' + stored);
    } else {
        if (!doc.lines.isEmpty() && !doc.lines.back().trimmed().isEmpty())
            doc.insert(doc.lines.size(), QString());
        doc.insert(doc.lines.size(), u'[' + section + u']');
        doc.insert(doc.lines.size(), key + u'=' + stored);
    }

    // A secret still in clear (written so by an earlier version, or by hand) is protected now:
    // the file is rewritten as a whole, and nothing of it is to be left in clear.
    for (const Key &secret : std::as_const(m_secretKeys)) {
        const Location at = locate(doc, secret.section, secret.key);
        if (at.key < 0)
            continue;
        QString &line = doc.lines[at.key];
        qsizetype start = classify(line).valueStart;
        const QString clear = valueOf(line, start);
        if (clear.isEmpty() || PasswordProtector::isProtected(clear))
            continue;
        while (start < line.size() && line[start].isSpace())
            ++start;
        line = line.left(start) + storedForm(PasswordProtector::protect(clear));
    }

    // A temporary file beside it, renamed over it: a refused or failed write leaves the file as
    // it was, with every key written before. A file of secrets is made readable by its owner
    // alone before anything is written into it; an existing file keeps its permissions.
    const QByteArray bytes = encode(doc);
    const bool creating = !QFileInfo::exists(m_path);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) ||
        (creating && !m_secretKeys.isEmpty() && !PrivateFile::restrictFile(file)) ||
        file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(failure);
}
