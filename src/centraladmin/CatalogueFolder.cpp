/*
 * Reads a firm's catalogue from a folder tree of text files and writes one back in the same
 * layout. Reading goes through a Reader that walks the tree, gathers faults in one shared list
 * while it carries on, and at the end either throws them together or hands out the catalogue.
 * Writing first looks for values that would not read back, demands an empty or missing target,
 * then creates the folders and files, and clears them again when an AppError comes up. Both
 * directions share the names, keys and file table at the top, so a change to the layout there
 * moves reading and writing together.
 */
#include "CatalogueFolder.h"

#include "AppError.h"
#include "GrupBagimliligi.h"
#include "IniFile.h"
#include "PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <functional>
#include <optional>

namespace {
// Folder and file names used for reading and writing alike. Changing one makes the folders written
// before it unreadable, since the old name then counts as an unknown entry and is reported as a
// fault.
const QString groupsFolder = QStringLiteral("gruplar");
const QString setUpFolder = QStringLiteral("kurulum");
const QString completionFolder = QStringLiteral("tamamlama");
const QString checksFolder = QStringLiteral("kontrol");
const QString updatesFolder = QStringLiteral("update");
const QString groupIni = QStringLiteral("grup.ini");
const QString descriptionFile = QStringLiteral("aciklama.txt");
const QString section = QStringLiteral("Grup");

// Keys of the section in grup.ini. A new key has to go into groupKeys as well, or readGroupIni()
// reports it as unknown in the very files that writeGroup() produces.
const QString keyGrupAdi = QStringLiteral("GRUP_ADI");
const QString keyAktarimSira = QStringLiteral("AKTARIM_SIRA");
const QString keyAktif = QStringLiteral("AKTIF");
const QString keyListedeGoster = QStringLiteral("LISTEDE_GOSTER");
const QString keyIsPlani = QStringLiteral("IS_PLANI");
const QString keyDbBirlestir = QStringLiteral("DBBIRLESTIR");
const QString keyAlanIsmi = QStringLiteral("ALAN_ISMI");
const QString keyBagimlilik = QStringLiteral("BAGIMLILIK");
const QStringList groupKeys{keyGrupAdi, keyAktarimSira, keyAktif,    keyListedeGoster,
                            keyIsPlani, keyDbBirlestir, keyAlanIsmi, keyBagimlilik};

// Keys of the "-- KEY: value" lines that stand above the SQL. The writers put them there and
// takeMeta() strips them off again, so they are not part of the statement.
const QString metaUpdateBilgisi = QStringLiteral("UPDATEBILGISI");
const QString metaTabloIsmi = QStringLiteral("TABLO_ISMI");
const QString metaAciklama = QStringLiteral("ACIKLAMA");

// The workspace holds these texts in fields of fixed width and cuts anything longer, which would
// run a different statement (or name a different group) than the catalogue says: refused here.
constexpr qsizetype grupAdiWidth = 2000;
constexpr qsizetype alanIsmiWidth = 100;
// Limit for the query of a check. As with the other widths, QString::size() is what is compared,
// so the unit is the UTF-16 code unit: a character outside the basic plane counts as two.
constexpr qsizetype sorguWidth = 5000;
// Limit for the statements in a group's update folder; those in kurulum and tamamlama take
// firmStatementWidth instead. Both are passed to readStatements() as its width.
constexpr qsizetype groupUpdateWidth = 1000000;
constexpr qsizetype firmStatementWidth = 500000;

// Ties a statement file of a group to the field of CatalogueGroup that holds its text, so that one
// loop can read or write them all without a branch for each file.
struct GroupFile {
    QString name;
    // A pointer to a member: `group.*file.field` reaches the field of whichever group is at hand.
    QString CatalogueGroup::*field;
    qsizetype width;
};
// Adding a row here is enough for a new statement file: readGroups() then accepts its name and
// loads it, and writeGroup() writes it out when the field is not empty. The names must end in a
// four-character suffix, which readGroups() cuts off for its messages.
const GroupFile groupFiles[] = {
    {QStringLiteral("FIRMASQL.sql"), &CatalogueGroup::firmaSql, 100000},
    {QStringLiteral("INSERTSQL.sql"), &CatalogueGroup::insertSql, 5000},
    {QStringLiteral("TRUNCATE_SQL.sql"), &CatalogueGroup::truncateSql, 2000},
    {QStringLiteral("NORVALESQL.sql"), &CatalogueGroup::norvaleSql, 5000},
    {QStringLiteral("UPDATESQL.sql"), &CatalogueGroup::updateSql, 5000},
    {QStringLiteral("DOGRULAMASQL.sql"), &CatalogueGroup::dogrulamaSql, 100000},
};

// Names that start with a dot, such as .git, are passed over in reading at every level, so a
// catalogue folder can be kept under version control. The emptiness check in
// CatalogueFolder::write() does count them.
bool isHidden(const QString &name) { return name.startsWith(QLatin1Char('.')); }

// A FIFO, a device, a socket or a link to nothing: never opened (a FIFO would wait for a writer
// for ever), and never passed over, or what should have been read there would be lost unseen.
bool isSpecial(const QFileInfo &entry) {
    return !entry.isFile() && !entry.isDir() && (entry.exists() || entry.isSymLink());
}

const QString specialFault = QStringLiteral(
    "düzenli bir dosya ya da klasör değil (FIFO, aygıt, soket ya da kırık bağlantı)");

// A line break inside a value would push its tail onto the next line of the file, where it would
// be read as a further header line, a key or SQL.
bool isOneLine(const QString &text) {
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

// Collects the faults of a folder, each with the file it is in.
class Faults {
public:
    void add(const QString &file, const QString &what) {
        m_list.append(QStringLiteral("%1: %2").arg(file, what));
    }
    bool any() const { return !m_list.isEmpty(); }
    // Throws the whole list as one AppError, one fault to a line, so that somebody correcting a
    // folder by hand sees them together and need not read it again after each correction.
    [[noreturn]] void raise(const QString &folder) const {
        throw AppError(QStringLiteral("Katalog klasöründe hata var (%1):\n%2")
                           .arg(QDir::toNativeSeparators(folder), m_list.join(QLatin1Char('\n'))));
    }

private:
    QStringList m_list;
};

// Holds the state of one reading. The methods record a fault in m_faults and return an empty or
// partial value rather than throw, so a bad file does not stop the look at the next one. Partial
// values do not get out: read() throws at its end if a fault was recorded.
class Reader {
public:
    // Paths inside are made from the absolute folder: a relative one would be taken relative to
    // the folder a second time where a path passes through relative().
    explicit Reader(const QString &folder) : m_shown(folder), m_root(QDir(folder).absolutePath()) {}

    // A missing root ends the reading at once, as there is nothing more to look at. From there on
    // faults are gathered, and the test at the end stands between a half-filled catalogue and the
    // caller.
    FirmCatalogue read() {
        FirmCatalogue catalogue;
        const QFileInfo root(m_root.path());
        if (!root.isDir())
            throw AppError(QStringLiteral("Katalog klasörü bulunamadı: %1")
                               .arg(QDir::toNativeSeparators(m_shown)));
        // Loose files beside the folders (a read-me) are left alone; a misspelt folder is not,
        // or its statements would be dropped without a word.
        const QStringList known{groupsFolder, setUpFolder, completionFolder};
        for (const QFileInfo &entry : entries(m_root)) {
            // A plain file with one of the known names gets past this loop and is reported further
            // down: by the isDir() test for gruplar, by readStatements() for the other two.
            if (entry.isDir() && !known.contains(entry.fileName()))
                m_faults.add(entry.fileName(),
                             QStringLiteral("tanınmayan klasör (gruplar, kurulum ya da tamamlama "
                                            "bekleniyordu)"));
            else if (isSpecial(entry) && known.contains(entry.fileName()))
                m_faults.add(entry.fileName(), specialFault);
        }
        const QFileInfo groups(m_root.filePath(groupsFolder));
        if (!groups.isDir())
            m_faults.add(groupsFolder, QStringLiteral("klasör yok"));
        else
            catalogue.gruplar = readGroups();
        // These two folders may be missing: readStatements() then returns an empty list without a
        // fault, whereas a missing gruplar is a fault. They are read even when the groups had
        // faults, to complete the list.
        catalogue.kurulum = readStatements(setUpFolder, firmStatementWidth);
        catalogue.tamamlama = readStatements(completionFolder, firmStatementWidth);
        if (m_faults.any())
            m_faults.raise(m_shown);
        return catalogue;
    }

private:
    // The folder as the caller wrote it, for messages. Paths are built from m_root, which is
    // absolute.
    QString m_shown;
    QDir m_root;
    Faults m_faults;

    QString relative(const QString &path) const { return m_root.relativeFilePath(path); }

    // The entries of a folder sorted by name, without the dot names. QDir::System is needed to get
    // FIFOs, sockets, devices and broken links listed at all; without it isSpecial() would have
    // nothing to find.
    static QFileInfoList entries(const QDir &dir) {
        QFileInfoList list;
        for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                            QDir::Hidden | QDir::System,
                                                        QDir::Name)) {
            if (!isHidden(entry.fileName()))
                list.append(entry);
        }
        return list;
    }

    // The bytes of a regular file, or nullopt (and a fault) when it cannot be read to its end.
    std::optional<QByteArray> readBytes(const QString &path) {
        QFile file(path);
        // Tested before open(), since opening a FIFO for reading can block. isFile() follows
        // links, so a link to a regular file is read like the file itself.
        if (!QFileInfo(path).isFile()) {
            m_faults.add(relative(path), specialFault);
            return std::nullopt;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            m_faults.add(relative(path), QStringLiteral("okunamadı: %1").arg(file.errorString()));
            return std::nullopt;
        }
        // readAll() returns what it got even when reading broke off half way, so the error state
        // has to be asked for afterwards, or a shortened statement would pass as a whole one.
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            m_faults.add(relative(path), QStringLiteral("okunamadı: %1").arg(file.errorString()));
            return std::nullopt;
        }
        // The central database and the statements keep text: a NUL would end it early somewhere
        // on the way, and what ran would differ from the file.
        if (bytes.contains('\0')) {
            m_faults.add(relative(path),
                         QStringLiteral("NUL baytı içeriyor (metin dosyası değil)"));
            return std::nullopt;
        }
        return bytes;
    }

    // The file's text; a UTF-8 byte-order mark is dropped, anything but UTF-8 is refused.
    std::optional<QString> readText(const QString &path) {
        const std::optional<QByteArray> bytes = readBytes(path);
        if (!bytes)
            return std::nullopt;
        // Stateless: a character cut short at the end is an error too, not silently left out.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        // The conversion to QString does the decoding, so hasError() has to be asked after this
        // line and not before it.
        QString text = decoder.decode(*bytes);
        if (decoder.hasError()) {
            m_faults.add(relative(path), QStringLiteral("UTF-8 olarak yazılmamış"));
            return std::nullopt;
        }
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }

    // Reports a text that is too long but does not cut it. A text of exactly `width` is accepted.
    void checkWidth(const QString &path, const QString &what, const QString &text,
                    qsizetype width) {
        if (text.size() > width)
            m_faults.add(relative(path), QStringLiteral("%1 en çok %2 karakter olabilir (%3 "
                                                        "karakter yazılmış)")
                                             .arg(what)
                                             .arg(width)
                                             .arg(text.size()));
    }

    // Takes the first line of `text`, which must read "-- <key>: <value>"; `text` keeps the
    // rest, after that line's break.
    bool takeMeta(const QString &path, QString &text, const QString &key, QString &value) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'));
        QString line = end < 0 ? text : text.left(end);
        // Accepts files with Windows line endings; the carriage return would otherwise stay on the
        // line the pattern is tried on.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QRegularExpression form(
            QStringLiteral("^--[ \\t]*%1[ \\t]*:(.*)$").arg(QRegularExpression::escape(key)),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = form.match(line);
        if (!match.hasMatch()) {
            m_faults.add(relative(path),
                         QStringLiteral("\"-- %1: <açıklama>\" satırı eksik").arg(key));
            return false;
        }
        value = match.captured(1).trimmed();
        // Without a line break the header was the whole file: text becomes empty, and the caller's
        // next step, a second header or checkStatement(), reports what is lacking.
        text = end < 0 ? QString() : text.mid(end + 1);
        return true;
    }

    // Called after the header lines have been taken off, so a file that has its header but no SQL
    // is caught here too. White space counts as empty; a comment counts as SQL.
    bool checkStatement(const QString &path, const QString &sql) {
        if (sql.trimmed().isEmpty()) {
            m_faults.add(relative(path), QStringLiteral("SQL komutu boş"));
            return false;
        }
        return true;
    }

    // The statement files of a folder, "<number>.sql", in the order of their numbers.
    QFileInfoList statementFiles(const QString &folder) {
        static const QRegularExpression name(QStringLiteral("^([0-9]{1,6})\\.sql$"));
        // Keyed by the number, which gives the order to run in. By name 100.sql would come before
        // 11.sql; the map puts 11 first.
        QMap<int, QFileInfo> byNumber;
        for (const QFileInfo &entry : entries(QDir(folder))) {
            const QRegularExpressionMatch match = name.match(entry.fileName());
            if (isSpecial(entry)) {
                m_faults.add(relative(entry.filePath()), specialFault);
                continue;
            }
            if (!match.hasMatch() || !entry.isFile()) {
                m_faults.add(relative(entry.filePath()),
                             QStringLiteral("beklenmeyen dosya (yalnız <sıra no>.sql dosyaları, "
                                            "örneğin 01.sql)"));
                continue;
            }
            const int number = match.captured(1).toInt();
            // 1.sql and 01.sql are different names with the same number, and nothing would tell
            // which of them runs first. The first one in name order is kept and the other is
            // reported.
            if (byNumber.contains(number)) {
                m_faults.add(relative(entry.filePath()),
                             QStringLiteral("sıra numarası %1 dosyasında da var")
                                 .arg(byNumber.value(number).fileName()));
                continue;
            }
            byNumber.insert(number, entry);
        }
        return byNumber.values();
    }

    // Takes the folder relative to the root, as the slash in it tells the two uses apart:
    // "kurulum" is a folder at the top, "gruplar/005-x/update" lies inside a group. The header
    // line becomes updateBilgisi and the rest of the file is the SQL, unchanged.
    QList<CatalogueStatement> readStatements(const QString &relativeFolder, qsizetype width) {
        QList<CatalogueStatement> statements;
        const QString folder = m_root.filePath(relativeFolder);
        const QFileInfo info(folder);
        if (!info.isDir()) {
            // Inside a group folder and for special files at the top the fault has been reported
            // already.
            if (info.exists() && !isSpecial(info) && !relativeFolder.contains(QLatin1Char('/')))
                m_faults.add(relativeFolder, QStringLiteral("klasör olmalı"));
            return statements;
        }
        for (const QFileInfo &file : statementFiles(folder)) {
            std::optional<QString> text = readText(file.filePath());
            CatalogueStatement statement;
            // takeMeta() alters *text, so it must come after the test for nullopt and before the
            // text is copied into the statement. Whichever of the two fails has recorded its own
            // fault, so the file is skipped without another one.
            if (!text ||
                !takeMeta(file.filePath(), *text, metaUpdateBilgisi, statement.updateBilgisi))
                continue;
            statement.sql = *text;
            if (!checkStatement(file.filePath(), statement.sql))
                continue;
            // The header is gone by now and does not count towards the width. A statement that is
            // too long is still added, which does no harm: the recorded fault keeps the catalogue
            // from being returned.
            checkWidth(file.filePath(), QStringLiteral("SQL komutu"), statement.sql, width);
            statements.append(statement);
        }
        return statements;
    }

    // A group without this folder has no checks, which is no fault. Something else in the folder's
    // place was reported by the scan in readGroups().
    QList<CatalogueCheck> readChecks(const QString &folder) {
        QList<CatalogueCheck> checks;
        if (!QFileInfo(folder).isDir())
            return checks;
        for (const QFileInfo &file : statementFiles(folder)) {
            std::optional<QString> text = readText(file.filePath());
            CatalogueCheck check;
            // TABLO_ISMI must be the first line and ACIKLAMA the second, the order in which
            // writeGroup() puts them. Swapped lines are a fault, as takeMeta() does not search
            // further down.
            if (!text || !takeMeta(file.filePath(), *text, metaTabloIsmi, check.tabloIsmi) ||
                !takeMeta(file.filePath(), *text, metaAciklama, check.aciklama))
                continue;
            check.sorgu = *text;
            if (!checkStatement(file.filePath(), check.sorgu))
                continue;
            checkWidth(file.filePath(), QStringLiteral("Kontrol sorgusu"), check.sorgu, sorguWidth);
            checks.append(check);
        }
        return checks;
    }

    // An absent key and an empty value both give the default. Anything but 0 and 1, such as
    // "evet", is a fault, and the false returned with it goes no further than the reader.
    bool readFlag(const IniFile &ini, const QString &path, const QString &key, bool byDefault) {
        const QString value = ini.readString(section, key);
        if (value.isEmpty())
            return byDefault;
        if (value != QLatin1String("0") && value != QLatin1String("1"))
            m_faults.add(relative(path),
                         QStringLiteral("%1 0 ya da 1 olmalı: \"%2\"").arg(key, value));
        return value == QLatin1String("1");
    }

    // Reads grup.ini; false when the order number is unusable.
    bool readGroupIni(const QString &path, CatalogueGroup &group) {
        const QFileInfo info(path);
        if (!info.isFile()) {
            // A folder or a special file in its place has been reported with the group's files.
            if (!info.exists() && !info.isSymLink())
                m_faults.add(relative(path), QStringLiteral("dosya yok"));
            return false;
        }
        // IniFile would read a file it cannot read as an empty one.
        if (!readBytes(path))
            return false;
        // IniFile reads UTF-8 and the Turkish code page alike.
        const IniFile ini(path);
        // Unknown sections and keys are reported rather than ignored: a misspelt AKTIF would
        // otherwise leave its default of true in force and keep a group active that was meant to
        // be off.
        const QStringList sections = ini.sectionNames();
        qsizetype groupSections = 0;
        for (const QString &name : sections) {
            if (name.compare(section, Qt::CaseInsensitive) != 0)
                m_faults.add(relative(path), QStringLiteral("tanınmayan bölüm [%1]").arg(name));
            else
                ++groupSections;
        }
        if (groupSections > 1)
            m_faults.add(relative(path), QStringLiteral("[Grup] bölümü birden çok kez yazılmış"));
        QStringList seen;
        for (const QString &key : ini.keyNames(section)) {
            // `known` points to the key as groupKeys spells it, so "aktif" and "AKTIF" count as
            // the same key, and the second of them is reported as a repeat.
            const auto known = std::find_if(groupKeys.begin(), groupKeys.end(), [&](const auto &k) {
                return k.compare(key, Qt::CaseInsensitive) == 0;
            });
            if (known == groupKeys.end()) {
                m_faults.add(relative(path),
                             QStringLiteral("tanınmayan anahtar \"%1\" (geçerli anahtarlar: %2)")
                                 .arg(key, groupKeys.join(QStringLiteral(", "))));
            } else if (seen.contains(*known)) {
                m_faults.add(relative(path),
                             QStringLiteral("%1 birden çok kez yazılmış").arg(*known));
            } else {
                seen.append(*known);
            }
        }

        group.grupAdi = ini.readString(section, keyGrupAdi);
        if (group.grupAdi.trimmed().isEmpty())
            m_faults.add(relative(path), QStringLiteral("GRUP_ADI yazılmamış"));
        checkWidth(path, keyGrupAdi, group.grupAdi, grupAdiWidth);
        group.alanIsmi = ini.readString(section, keyAlanIsmi);
        checkWidth(path, keyAlanIsmi, group.alanIsmi, alanIsmiWidth);
        group.aktif = readFlag(ini, path, keyAktif, true);
        group.listedeGoster = readFlag(ini, path, keyListedeGoster, true);
        group.isPlani = readFlag(ini, path, keyIsPlani, false);
        group.dbBirlestir = readFlag(ini, path, keyDbBirlestir, false);
        // A key that is written but empty declares nothing, as a missing one.
        try {
            group.bagimlilik = GrupBagimliligi::Oku(ini.readString(section, keyBagimlilik));
        } catch (const AppError &e) {
            m_faults.add(relative(path), QStringLiteral("%1: %2").arg(keyBagimlilik, e.message()));
        }

        // Read last, because an unusable number ends the method with false: the other keys have
        // been checked by then and their faults are in the list.
        const QString order = ini.readString(section, keyAktarimSira);
        // At most nine digits, so the conversion below cannot overflow. Leading zeros and no sign:
        // "007" gives 7, while "-1" is refused.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
        if (order.isEmpty()) {
            m_faults.add(relative(path), QStringLiteral("AKTARIM_SIRA yazılmamış"));
            return false;
        }
        if (!digits.match(order).hasMatch()) {
            m_faults.add(relative(path),
                         QStringLiteral("AKTARIM_SIRA bir tam sayı olmalı: \"%1\"").arg(order));
            return false;
        }
        group.aktarimSira = order.toLongLong();
        return true;
    }

    // Each declared dependency names a group of the catalogue that moves before it: groups run in
    // the order of their numbers, so one that waited for a later group (or, around a cycle, for
    // itself) would never run.
    void checkDependencies(const QList<CatalogueGroup> &groups,
                           const QMap<qint64, QString> &folderOfOrder) {
        // Holds pointers into `groups`, which stay good because the list is not changed here and
        // readGroups() sorts it after this call. With a repeated number the later group takes the
        // place; the repeat itself has been reported before.
        QMap<qint64, const CatalogueGroup *> byOrder;
        for (const CatalogueGroup &group : groups)
            byOrder.insert(group.aktarimSira, &group);
        // The path of the grup.ini for messages. folderOfOrder already holds paths relative to the
        // root, such as "gruplar/005-x".
        const auto where = [&](const CatalogueGroup &group) {
            return relative(m_root.filePath(folderOfOrder.value(group.aktarimSira) +
                                            QLatin1Char('/') + groupIni));
        };
        for (const CatalogueGroup &group : groups) {
            // A group whose number could not be used has no entry in folderOfOrder, and there
            // would be no path to report it under.
            if (!group.bagimlilik || !folderOfOrder.contains(group.aktarimSira))
                continue;
            for (qint64 order : *group.bagimlilik) {
                if (!byOrder.contains(order))
                    m_faults.add(
                        where(group),
                        QStringLiteral("BAGIMLILIK: %1 sıra numaralı bir grup yok").arg(order));
            }
        }
        // Each cycle, from its smallest number; a depth-first walk that visits every group once.
        QList<qint64> reported;
        QMap<qint64, int> state; // absent: not seen, 1: on the walk's path, 2: done
        QList<qint64> path;
        // A std::function, because a lambda kept in an auto variable cannot call itself by name.
        // It must be called with a number that byOrder contains, as the group is used without a
        // null test; both callers see to that.
        const std::function<void(qint64)> walk = [&](qint64 order) {
            state.insert(order, 1);
            path.append(order);
            const CatalogueGroup *group = byOrder.value(order);
            for (qint64 next : group->bagimlilik.value_or(QList<qint64>())) {
                if (!byOrder.contains(next))
                    continue;
                // `next` is still on the path, so the path from there to its end is a cycle. With
                // 5 → 9 → 7 → 9 the path is 5, 9, 7; the part from 9 on is 9, 7, and rotating the
                // smallest to the front gives 7, 9, shown as 7 → 9 → 7. Group 5 leads into the
                // cycle but is not in it. A group that names itself gives a cycle of one.
                if (state.value(next) == 1) {
                    QList<qint64> cycle = path.mid(path.indexOf(next));
                    std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()),
                                cycle.end());
                    QStringList names;
                    for (qint64 o : cycle)
                        names.append(
                            QStringLiteral("%1 (%2)").arg(o).arg(byOrder.value(o)->grupAdi));
                    names.append(QString::number(cycle.first()));
                    reported.append(cycle);
                    m_faults.add(where(*byOrder.value(cycle.first())),
                                 QStringLiteral("BAGIMLILIK döngü oluşturuyor: %1")
                                     .arg(names.join(QStringLiteral(" → "))));
                } else if (state.value(next) == 0) {
                    walk(next);
                }
            }
            // Off the path and marked done in one go: a later branch that reaches this group again
            // finds 2, neither walks it anew nor takes it for a cycle.
            path.removeLast();
            state.insert(order, 2);
        };
        for (const CatalogueGroup &group : groups)
            if (state.value(group.aktarimSira) == 0 && byOrder.value(group.aktarimSira) == &group)
                walk(group.aktarimSira);
        for (const CatalogueGroup &group : groups) {
            if (!group.bagimlilik)
                continue;
            for (qint64 order : *group.bagimlilik) {
                const CatalogueGroup *other = byOrder.value(order);
                // Group 5 naming 7 is a fault, as 7 runs later; 7 naming 5 is fine. Numbers
                // without a group were reported by the first loop, and where either end lies on a
                // reported cycle the message is left out, since the cycle already explains it.
                if (other && order > group.aktarimSira && !reported.contains(order) &&
                    !reported.contains(group.aktarimSira))
                    m_faults.add(where(group), QStringLiteral("BAGIMLILIK: %1 (%2) bu gruptan "
                                                              "sonra aktarılıyor; bir grup "
                                                              "yalnız önceki gruplara bağımlı "
                                                              "olabilir")
                                                   .arg(order)
                                                   .arg(other->grupAdi));
            }
        }
    }

    // Reads the group folders in name order, then checks what holds between groups, then sorts. A
    // group with faults still joins the list, so that its own content and its links to others are
    // examined in the same run.
    QList<CatalogueGroup> readGroups() {
        // At least three digits, a dash, then a name that starts with a letter or digit. The
        // digits are compared with AKTARIM_SIRA below; the name after the dash is not compared
        // with anything.
        static const QRegularExpression folderName(
            QStringLiteral("^([0-9]{3,})-[A-Za-z0-9][A-Za-z0-9_.-]*$"));
        QList<CatalogueGroup> groups;
        QMap<qint64, QString> folderOfOrder;
        for (const QFileInfo &entry : entries(QDir(m_root.filePath(groupsFolder)))) {
            const QString rel = relative(entry.filePath());
            const QRegularExpressionMatch name = folderName.match(entry.fileName());
            if (!entry.isDir() || !name.hasMatch()) {
                m_faults.add(rel, QStringLiteral("grup klasörü <sıra no>-<ad> biçiminde olmalı "
                                                 "(örneğin 005-hasta-bilgileri)"));
                continue;
            }
            const QDir dir(entry.filePath());
            for (const QFileInfo &file : entries(dir)) {
                const QString fileName = file.fileName();
                // Names are compared exactly, case included: firmasql.sql is reported as
                // unexpected rather than silently left out.
                const bool knownFile =
                    fileName == groupIni || fileName == descriptionFile ||
                    std::any_of(std::begin(groupFiles), std::end(groupFiles),
                                [&](const GroupFile &g) { return g.name == fileName; });
                const bool knownFolder = fileName == checksFolder || fileName == updatesFolder;
                if (isSpecial(file))
                    m_faults.add(relative(file.filePath()), specialFault);
                else if ((file.isFile() && !knownFile) || (file.isDir() && !knownFolder) ||
                         (file.isFile() && knownFolder) || (file.isDir() && knownFile))
                    m_faults.add(relative(file.filePath()),
                                 QStringLiteral("beklenmeyen dosya ya da klasör"));
            }

            CatalogueGroup group;
            if (readGroupIni(dir.filePath(groupIni), group)) {
                // The number is padded to three digits and must match the folder's digits as text:
                // 5 needs "005", 1234 needs "1234", and a folder "0005-x" is refused although its
                // value is the same.
                const QString padded =
                    QStringLiteral("%1").arg(group.aktarimSira, 3, 10, QLatin1Char('0'));
                if (name.captured(1) != padded)
                    m_faults.add(relative(dir.filePath(groupIni)),
                                 QStringLiteral("AKTARIM_SIRA %1, klasör adı %2 ile başlamalı")
                                     .arg(group.aktarimSira)
                                     .arg(padded));
                if (folderOfOrder.contains(group.aktarimSira))
                    m_faults.add(relative(dir.filePath(groupIni)),
                                 QStringLiteral("AKTARIM_SIRA %1 %2 grubunda da var")
                                     .arg(group.aktarimSira)
                                     .arg(folderOfOrder.value(group.aktarimSira)));
                else
                    folderOfOrder.insert(group.aktarimSira, rel);
            }
            const QString description = dir.filePath(descriptionFile);
            if (QFileInfo(description).isFile())
                group.grupAciklama = readText(description).value_or(QString());
            for (const GroupFile &file : groupFiles) {
                const QString path = dir.filePath(file.name);
                if (!QFileInfo(path).isFile())
                    continue;
                // When the file cannot be read the field becomes empty and readText() has recorded
                // why. A missing file leaves the field as it was and is no fault.
                group.*file.field = readText(path).value_or(QString());
                checkWidth(path, file.name.chopped(4), group.*file.field, file.width);
            }
            group.kontroller = readChecks(dir.filePath(checksFolder));
            const QString updates = relative(dir.filePath(updatesFolder));
            group.updateler = readStatements(updates, groupUpdateWidth);
            groups.append(group);
        }
        checkDependencies(groups, folderOfOrder);
        // Name order is not number order once there are four digits: "1000-a" sorts before "999-b"
        // as text.
        std::stable_sort(groups.begin(), groups.end(),
                         [](const CatalogueGroup &a, const CatalogueGroup &b) {
                             return a.aktarimSira < b.aktarimSira;
                         });
        return groups;
    }
};

// Faults that would keep the written folder from reading back the same catalogue.
void checkWritable(const FirmCatalogue &catalogue) {
    QStringList faults;
    QList<qint64> orders;
    // For values that go into a "-- KEY: value" line. takeMeta() trims what it reads, so a space
    // at either end would be lost on the way back.
    const auto oneLine = [&](const QString &where, const QString &what, const QString &text) {
        if (!isOneLine(text))
            faults.append(QStringLiteral("%1: %2 birden çok satır olamaz").arg(where, what));
        else if (text != text.trimmed())
            faults.append(
                QStringLiteral("%1: %2 boşlukla başlayamaz ya da bitemez").arg(where, what));
    };
    const auto statement = [&](const QString &where, const CatalogueStatement &s) {
        oneLine(where, metaUpdateBilgisi, s.updateBilgisi);
        if (s.sql.trimmed().isEmpty())
            faults.append(QStringLiteral("%1: SQL komutu boş").arg(where));
    };
    for (const CatalogueGroup &group : catalogue.gruplar) {
        const QString where =
            QStringLiteral("grup %1 (%2)").arg(group.aktarimSira).arg(group.grupAdi);
        if (group.grupAdi.trimmed().isEmpty())
            faults.append(QStringLiteral("%1: GRUP_ADI boş").arg(where));
        if (!isOneLine(group.grupAdi))
            faults.append(QStringLiteral("%1: GRUP_ADI birden çok satır olamaz").arg(where));
        if (!isOneLine(group.alanIsmi))
            faults.append(QStringLiteral("%1: ALAN_ISMI birden çok satır olamaz").arg(where));
        // The number has to be unique because it leads the folder name and is what BAGIMLILIK
        // refers to. A repeat is reported at the second group that uses it.
        if (group.aktarimSira < 0 || orders.contains(group.aktarimSira))
            faults.append(QStringLiteral("%1: AKTARIM_SIRA geçersiz ya da tekrarlı").arg(where));
        orders.append(group.aktarimSira);
        for (const CatalogueCheck &check : group.kontroller) {
            oneLine(where, metaTabloIsmi, check.tabloIsmi);
            oneLine(where, metaAciklama, check.aciklama);
            if (check.sorgu.trimmed().isEmpty())
                faults.append(QStringLiteral("%1: kontrol sorgusu boş").arg(where));
        }
        for (const CatalogueStatement &s : group.updateler)
            statement(where, s);
    }
    for (const CatalogueStatement &s : catalogue.kurulum)
        statement(setUpFolder, s);
    for (const CatalogueStatement &s : catalogue.tamamlama)
        statement(completionFolder, s);
    if (!faults.isEmpty())
        throw AppError(QStringLiteral("Katalog bu biçimde yazılamaz:\n%1")
                           .arg(faults.join(QLatin1Char('\n'))));
}

// The steps in the condition run from left to right: access is narrowed on the still empty file
// before the text goes in. flush() belongs to the test, as a buffered write may fail no earlier
// than that. The file is opened without text mode, so line breaks are written as they are on each
// platform.
void writeFile(const QString &path, const QString &text) {
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    // A firm's catalogue is the firm's: for the administrator alone, as the central database.
    if (!file.open(QIODevice::WriteOnly) || !PrivateFile::restrictFile(file) ||
        file.write(bytes) != bytes.size() || !file.flush())
        throw AppError(QStringLiteral("Dosya yazılamadı: %1 (%2)")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
}

// mkpath() also succeeds on a folder that is already there, so calling this on an existing empty
// target does no more than set its access.
void makeFolder(const QString &path) {
    if (!QDir().mkpath(path) || !PrivateFile::restrictFolder(path))
        throw AppError(
            QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(path)));
}

// From the zero-based index: 0 gives 01.sql, 9 gives 10.sql, 99 gives 100.sql. statementFiles()
// sorts by value, so the growing length does not disturb the order.
QString numbered(qsizetype index) {
    return QStringLiteral("%1.sql").arg(index + 1, 2, 10, QLatin1Char('0'));
}

// An empty list leaves no folder behind, which reads back as an empty list.
void writeStatements(const QString &folder, const QList<CatalogueStatement> &statements) {
    if (statements.isEmpty())
        return;
    makeFolder(folder);
    // The SQL is appended and not passed through arg(), where a %1 inside it could be taken for a
    // place marker. The two header values go in with a single arg() call for the same reason: the
    // second is not looked for inside the first.
    for (qsizetype i = 0; i < statements.size(); ++i)
        writeFile(
            QDir(folder).filePath(numbered(i)),
            QStringLiteral("-- %1: %2\n").arg(metaUpdateBilgisi, statements.at(i).updateBilgisi) +
                statements.at(i).sql);
}

void writeGroup(const QString &folder, const CatalogueGroup &group) {
    makeFolder(folder);
    const QDir dir(folder);
    // The header written first sets the file's line ending ("\n") for IniFile's writes.
    writeFile(dir.filePath(groupIni), QStringLiteral("[%1]\n").arg(section));
    // Opened after writeFile() has created the file, so the access set there comes first and the
    // section header is in place.
    IniFile ini(dir.filePath(groupIni));
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    ini.writeString(section, keyGrupAdi, group.grupAdi);
    ini.writeString(section, keyAktarimSira, QString::number(group.aktarimSira));
    ini.writeString(section, keyAktif, flag(group.aktif));
    ini.writeString(section, keyListedeGoster, flag(group.listedeGoster));
    ini.writeString(section, keyIsPlani, flag(group.isPlani));
    ini.writeString(section, keyDbBirlestir, flag(group.dbBirlestir));
    ini.writeString(section, keyAlanIsmi, group.alanIsmi);
    // Left out when the group declares nothing, so that it reads back as undeclared.
    if (group.bagimlilik)
        ini.writeString(section, keyBagimlilik, GrupBagimliligi::Yaz(group.bagimlilik));
    if (!group.grupAciklama.isEmpty())
        writeFile(dir.filePath(descriptionFile), group.grupAciklama);
    for (const GroupFile &file : groupFiles) {
        if (!(group.*file.field).isEmpty())
            writeFile(dir.filePath(file.name), group.*file.field);
    }
    if (!group.kontroller.isEmpty()) {
        const QString checks = dir.filePath(checksFolder);
        makeFolder(checks);
        for (qsizetype i = 0; i < group.kontroller.size(); ++i) {
            const CatalogueCheck &check = group.kontroller.at(i);
            // The two header lines stand in the order in which readChecks() takes them off.
            writeFile(QDir(checks).filePath(numbered(i)),
                      QStringLiteral("-- %1: %2\n-- %3: %4\n")
                              .arg(metaTabloIsmi, check.tabloIsmi, metaAciklama, check.aciklama) +
                          check.sorgu);
        }
    }
    writeStatements(dir.filePath(updatesFolder), group.updateler);
}
} // namespace

FirmCatalogue CatalogueFolder::read(const QString &folder) { return Reader(folder).read(); }

// Nothing is created until the catalogue and the target have passed their tests, so those refusals
// leave the disk as it was. After that, an AppError from any step clears what was written and is
// passed on.
void CatalogueFolder::write(const FirmCatalogue &catalogue, const QString &folder) {
    checkWritable(catalogue);
    const QFileInfo target(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    if (target.exists() && !target.isDir())
        throw AppError(QStringLiteral("Hedef bir klasör değil: %1").arg(shown));
    QDir dir(folder);
    // Noted before makeFolder() creates the folder; the clean-up needs it to decide between
    // removing the folder itself and emptying it.
    const bool created = !target.exists();
    // Hidden and system entries count as content. The clean-up relies on this: it may delete what
    // it finds because the folder held nothing before.
    if (!created &&
        !dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
             .isEmpty())
        throw AppError(QStringLiteral("Hedef klasör boş değil: %1. Katalog yalnız boş ya da "
                                      "olmayan bir klasöre yazılır.")
                           .arg(shown));
    try {
        makeFolder(folder);
        const QString groups = dir.filePath(groupsFolder);
        makeFolder(groups);
        for (const CatalogueGroup &group : catalogue.gruplar)
            writeGroup(QDir(groups).filePath(groupFolderName(group)), group);
        writeStatements(dir.filePath(setUpFolder), catalogue.kurulum);
        writeStatements(dir.filePath(completionFolder), catalogue.tamamlama);
    } catch (const AppError &) {
        // The folder was empty or missing: everything in it now is ours.
        if (created) {
            dir.removeRecursively();
        } else {
            // The folder was there before the call, so it stays and its content goes.
            for (const QFileInfo &entry :
                 dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
                if (entry.isDir())
                    QDir(entry.filePath()).removeRecursively();
                else
                    QFile::remove(entry.filePath());
            }
        }
        // Rethrows the exception that was caught, so the caller gets the message of the failed
        // step and nothing about the clean-up.
        throw;
    }
}

// Number 5 with the name "Hasta Bilgileri" gives "005-hasta-bilgileri", a form that readGroups()
// accepts. Groups whose names come out alike still get different folders through the number, which
// checkWritable() keeps unique.
QString CatalogueFolder::groupFolderName(const CatalogueGroup &group) {
    QString slug;
    // The dotless ı has no decomposition; İ decomposes to I and a dot above, which is dropped.
    QString name = group.grupAdi;
    name.replace(QChar(0x0131), QLatin1Char('i'));
    // Decomposition splits an accented letter into its base letter and a mark, so "Şube / İşlem"
    // becomes "sube-islem": marks are dropped without a dash, and a run of other characters gives
    // a single dash, none at the start.
    for (const QChar c : name.normalized(QString::NormalizationForm_KD).toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            slug += c;
        else if (!c.isMark() && !slug.isEmpty() && !slug.endsWith(QLatin1Char('-')))
            slug += QLatin1Char('-');
    }
    while (slug.endsWith(QLatin1Char('-')))
        slug.chop(1);
    // Cutting at 40 can leave a dash at the end again, hence the second trimming.
    if (slug.size() > 40) {
        slug.truncate(40);
        while (slug.endsWith(QLatin1Char('-')))
            slug.chop(1);
    }
    // A name without a usable letter or digit, such as "***", would leave nothing after the dash,
    // and the reader refuses such a folder name.
    if (slug.isEmpty())
        slug = QStringLiteral("grup");
    return QStringLiteral("%1-%2").arg(group.aktarimSira, 3, 10, QLatin1Char('0')).arg(slug);
}
