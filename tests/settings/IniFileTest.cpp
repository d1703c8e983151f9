// IniFile: look-ups, trimming, quoting, the 2047 cut, line placement on write, encodings and
// refused writes.
#include "IniFile.h"
#include "AppError.h"
#include "SettingsFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Puts known bytes into a settings file in a temporary folder, runs IniFile on it and compares the
// text it reads or the exact bytes it leaves. Qt Test runs init before each data row, so a row
// starts without Ayarlar.INI, and the rows for an absent file depend on that. A _data function
// fills the table of which the function of the same name takes one row at a time. The folder
// itself is shared by all tests of the object, so other files that a test makes stay there until
// the object goes.
class IniFileTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;

private slots:
    // The result of the removal is ignored because the file is often not there yet. A failed
    // QVERIFY here keeps the test function from running on a folder that could not be made.
    void init() {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Ayarlar.INI"));
        QFile::remove(m_path);
    }

    void readsDefault_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");

        // One text serves several rows: K0 stands above the first header and so belongs to no
        // section, S holds a comment, a line without an equals sign and one without a name, and S2
        // is empty.
        const QByteArray file = "K0=before any section\r\n[S]\r\nK=v\r\n;C=comment\r\n"
                                "NoEquals\r\n=no name\r\n[S2]\r\n";
        QTest::newRow("missing file") << false << QByteArray() << "S"
                                      << "K";
        QTest::newRow("missing section") << true << file << "Other"
                                         << "K";
        QTest::newRow("missing key") << true << file << "S"
                                     << "Missing";
        QTest::newRow("key of another section") << true << file << "S2"
                                                << "K";
        QTest::newRow("key before any section") << true << file << "S"
                                                << "K0";
        QTest::newRow("comment line") << true << file << "S"
                                      << ";C";
        // A comment is not a disabled key that can still be found: ";C=comment" answers neither to
        // ";C" nor to "C".
        QTest::newRow("comment line by its name") << true << file << "S"
                                                  << "C";
        QTest::newRow("line without equals") << true << file << "S"
                                             << "NoEquals";
        // [S] and [s] are the same name, and a look-up stops at the first section of a name. B
        // stands only in the second one, so the default comes back.
        QTest::newRow("key only in a later section of the same name")
            << true << QByteArray("[S]\r\nA=1\r\n[s]\r\nB=2\r\n") << "S"
            << "B";
    }

    void readsDefault() {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        // With exists false nothing is written, and the file that init removed stays absent.
        // Reading it must give defaults, not an exception.
        if (exists)
            SettingsFiles::write(m_path, content);
        const IniFile ini(m_path);
        QCOMPARE(ini.readString(section, key, QStringLiteral("varsayılan")),
                 QStringLiteral("varsayılan"));
        // Without a third argument the default is an empty string. QString compares null and empty
        // as equal, so either would pass here.
        QCOMPARE(ini.readString(section, key), QString());
    }

    void readsValue_data() {
        // A plain string literal streamed into a row becomes a QString, decoded as UTF-8. File
        // contents therefore have to be spelled out as QByteArray to match their column.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        const QByteArray file = "[Tembrix]\r\nUserID=norvale\r\nCatolog=NORVALE\r\n";
        QTest::newRow("exact") << file << "Tembrix"
                               << "UserID"
                               << "norvale";
        // The space before and the tab after the name are not part of it, so "[ Tembrix\t]" is
        // found as "Tembrix".
        QTest::newRow("section name with blanks inside its brackets")
            << QByteArray("[ Tembrix\t]\r\nUserID=norvale\r\n") << "Tembrix"
            << "UserID"
            << "norvale";
        QTest::newRow("section in other case") << file << "TEMBRIX"
                                               << "UserID"
                                               << "norvale";
        QTest::newRow("key in other case") << file << "tembrix"
                                           << "userid"
                                           << "norvale";
        // Only outer blanks go. "Key \t" is read as "Key", and "   two  words \t " as "two  words"
        // with both inner spaces kept.
        QTest::newRow("blanks around key and value")
            << QByteArray("[S]\r\n  Key \t=   two  words \t \r\n") << "S"
            << "Key"
            << "two  words";
        QTest::newRow("blanks in key name") << QByteArray("[S]\r\nMy Key = v\r\n") << "s"
                                            << "MY KEY"
                                            << "v";
        // Blanks before the bracket and the text after the closing one do not stop the line from
        // being a header.
        QTest::newRow("indented section header") << QByteArray("  [S] ; note\r\nK=v\r\n") << "S"
                                                 << "K"
                                                 << "v";
        // The line splits at its first equals sign into "K" and "a=b;c". The semicolon starts a
        // comment only at the head of a line, so it stays in the value.
        QTest::newRow("only the first equals sign splits")
            << QByteArray("[S]\r\nK=a=b;c\r\n") << "S"
            << "K"
            << "a=b;c";
        // A key with nothing after its equals sign is present. The result must be the empty
        // string, not the default that readsValue passes.
        QTest::newRow("empty value") << QByteArray("[S]\r\nK=\r\n") << "S"
                                     << "K"
                                     << "";
        // One pair of quotes is taken off after the outer blanks, and the blanks inside the pair
        // survive. writeString relies on this to store a value with blanks at its ends.
        QTest::newRow("double quotes dropped") << QByteArray("[S]\r\nK=\" padded \"\r\n") << "S"
                                               << "K"
                                               << " padded ";
        QTest::newRow("single quotes dropped") << QByteArray("[S]\r\nK='x'\r\n") << "S"
                                               << "K"
                                               << "x";
        // The first and last character must be the same kind of quote. Here they are a double and
        // a single one, so both belong to the value.
        QTest::newRow("unmatched quote kept") << QByteArray("[S]\r\nK=\"x'\r\n") << "S"
                                              << "K"
                                              << "\"x'";
        // A single quote character is first and last character at once. It must not count as a
        // pair, which takes a value of at least two characters.
        QTest::newRow("lone quote kept") << QByteArray("[S]\r\nK=\"\r\n") << "S"
                                         << "K"
                                         << "\"";
        // [s] is a further section of the same name, so its K=3 is hidden by the K=1 of the first
        // [S]. [T] does not count at all.
        QTest::newRow("first of two sections of a name")
            << QByteArray("[S]\r\nK=1\r\n[T]\r\nK=2\r\n[s]\r\nK=3\r\n") << "S"
            << "K"
            << "1";
        QTest::newRow("first of two keys of a name") << QByteArray("[S]\r\nK=1\r\nk=2\r\n") << "S"
                                                     << "K"
                                                     << "1";
        QTest::newRow("LF line ends") << QByteArray("[S]\nA=1\nK=v\n") << "S"
                                      << "K"
                                      << "v";
        // A CR alone ends a line too. Split at LF only, this content would be a single line and K
        // would not be found.
        QTest::newRow("CR line ends") << QByteArray("[S]\rA=1\rK=v\r") << "S"
                                      << "K"
                                      << "v";
        QTest::newRow("last line without line end") << QByteArray("[S]\r\nK=v") << "S"
                                                    << "K"
                                                    << "v";
    }

    void readsValue() {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        SettingsFiles::write(m_path, content);
        // The default "default" is the expected value of no row, so a key that was not found
        // cannot pass for one that was, not even in the row with an empty value.
        QCOMPARE(IniFile(m_path).readString(section, key, QStringLiteral("default")), expected);
    }

    void readsEncoding_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        const QString letters = QStringLiteral("ĞğİıŞş€ çö");
        const QByteArray utf8 = QStringLiteral("[S]\r\nK=ĞğİıŞş€ çö\r\n").toUtf8();
        QTest::newRow("UTF-8") << utf8 << letters;
        // The mark must be taken off before lines are parsed. Left in place it would stand before
        // "[S]", and the first section would not be recognised.
        QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xEF\xBB\xBF") + utf8 << letters;
        // The Turkish letters Ğ ğ İ ı Ş ş, the euro sign, ç and ö in windows-1254.
        QTest::newRow("windows-1254")
            << QByteArray("[S]\r\nK=\xD0\xF0\xDD\xFD\xDE\xFE\x80 \xE7\xF6\r\n") << letters;
        // The file's last byte, with no line end after it, is the only one that is not ASCII and
        // would start a character of two or three bytes in UTF-8: still windows-1254.
        QTest::newRow("windows-1254, a letter last in the file")
            << QByteArray("[S]\r\nK=KO\xC7") << QStringLiteral("KOÇ");
        // E7 announces three bytes in UTF-8 and 80 is a valid second one, so the sequence is
        // merely incomplete when the file ends. A decoder that waits for more bytes would report
        // no error; the end of the file has to count as one.
        QTest::newRow("windows-1254, two letters last in the file")
            << QByteArray("[S]\r\nK=\xE7\x80") << QStringLiteral("ç€");
        // A marked file is UTF-8 even when damaged, at its end as anywhere else.
        QTest::newRow("UTF-8 with byte order mark, cut short at the end")
            << QByteArray("\xEF\xBB\xBF[S]\r\nK=a\xC3") << QStringLiteral("a\uFFFD");
    }

    void readsEncoding() {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        SettingsFiles::write(m_path, content);
        QCOMPARE(IniFile(m_path).readString(QStringLiteral("S"), QStringLiteral("K")), expected);
    }

    // What is written is what the next read gives, and the file stays one line per key.
    void roundTrip_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // The stored line is given without its line end, which roundTrip adds together with the
        // section header.
        QTest::addColumn<QByteArray>("storedLine");

        QTest::newRow("plain") << "srv"
                               << "srv" << QByteArray("K=srv");
        QTest::newRow("empty") << ""
                               << "" << QByteArray("K=");
        // A read trims blanks at both ends, so the writer puts the value in double quotes: "  pad
        // " goes into the file with quotes and comes back with its four blanks.
        QTest::newRow("blanks around") << "  pad  "
                                       << "  pad  " << QByteArray("K=\"  pad  \"");
        // A read drops one pair of quotes, so a value that has its own needs a second pair around
        // it. The file holds ""q"" and the read gives "q" with its quotes.
        QTest::newRow("in double quotes") << "\"q\""
                                          << "\"q\"" << QByteArray("K=\"\"q\"\"");
        // Stored bare, 'q' would lose its single quotes at the next read. The outer double quotes
        // are the pair that is dropped instead.
        QTest::newRow("in single quotes") << "'q'"
                                          << "'q'" << QByteArray("K=\"'q'\"");
        QTest::newRow("equals and semicolon") << "a=b;c"
                                              << "a=b;c" << QByteArray("K=a=b;c");
        QTest::newRow("Turkish letters")
            << "İstanbul Şişli ğüıö"
            << "İstanbul Şişli ğüıö" << QStringLiteral("K=İstanbul Şişli ğüıö").toUtf8();
        // A value ends at its first line break, of whatever kind. CR LF counts as one break and
        // leaves no CR behind "srv1".
        QTest::newRow("several lines, CR LF") << "srv1\r\nsrv2"
                                              << "srv1" << QByteArray("K=srv1");
        // Written whole, this value would put a header and a key of its own into the file. The cut
        // at the first LF leaves only "srv1".
        QTest::newRow("several lines, LF, one looking like a section")
            << "srv1\n[S]\nInjected=1"
            << "srv1" << QByteArray("K=srv1");
        QTest::newRow("several lines, CR") << "srv1\rsrv2"
                                           << "srv1" << QByteArray("K=srv1");
        // The cut is made at the first break even when nothing stands before it, so the result is
        // an empty value and not "srv".
        QTest::newRow("first line empty") << "\nsrv"
                                          << "" << QByteArray("K=");
    }

    void roundTrip() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QFETCH(QByteArray, storedLine);
        IniFile ini(m_path);
        ini.writeString(QStringLiteral("S"), QStringLiteral("K"), value);
        // The object that wrote does the reading, so it must not go on answering from what it saw
        // before the write.
        QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("K")), expected);
        QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("Injected")), QString());
        // The whole file is compared, so a line added by the value shows here even if a look-up,
        // which takes the first section of a name, would pass it by. It also fixes the form of a
        // new file: CR LF line ends and UTF-8 without a mark.
        QCOMPARE(SettingsFiles::read(m_path), "[S]\r\n" + storedLine + "\r\n");
    }

    void cutsLongValue_data() {
        QTest::addColumn<int>("length");
        // The lengths lie one below the limit, on it, one above it and far above it, so a limit
        // wrong by one in either direction fails a row.
        QTest::newRow("2046") << 2046;
        QTest::newRow("2047") << 2047;
        QTest::newRow("2048") << 2048;
        QTest::newRow("3000") << 3000;
    }

    void cutsLongValue() {
        QFETCH(int, length);
        QString value;
        // The letters run from a to z and start again, so neighbours differ and a cut at the wrong
        // place shows in the text. For 2048 the last letter kept is at index 2046, an "s", and the
        // one dropped is a "t".
        for (int i = 0; i < length; ++i)
            value += QChar(u'a' + i % 26);
        IniFile ini(m_path);
        ini.writeString(QStringLiteral("S"), QStringLiteral("K"), value);
        const QString read = ini.readString(QStringLiteral("S"), QStringLiteral("K"));
        // Below the limit the length itself is expected, above it the limit: 2046 gives 2046,
        // while 2048 and 3000 both give 2047.
        QCOMPARE(read.size(), qMin(length, IniFile::MaxValueLength));
        QCOMPARE(read, value.left(IniFile::MaxValueLength));
        // The file keeps the whole value; only the read is cut.
        QVERIFY(SettingsFiles::read(m_path).contains(value.toLatin1()));
    }

    // One write each; every other line, its line end and the file's encoding stay as they were.
    void writePlacement_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // The blanks after "eski", the empty line and the comment above [Other] are there on
        // purpose: they show what a write may touch and what it has to leave alone.
        const QByteArray file = "; kurulum\r\n[Tembrix]\r\nUserID = eski  \r\nCatolog=X\r\n\r\n"
                                "; diğer\r\n[Other]\r\nA=1\r\n";
        QTest::newRow("new file") << false << QByteArray() << "S"
                                  << "K"
                                  << "v" << QByteArray("[S]\r\nK=v\r\n");
        // Only the value is replaced. "UserID = eski  " becomes "UserID = norvale": the name keeps
        // its spelling and the blanks around the equals sign stay, while those after the old value
        // go with it.
        QTest::newRow("existing key, other case, its spelling and blanks kept")
            << true << file << "TEMBRIX"
            << "userid"
            << "norvale"
            << QByteArray("; kurulum\r\n[Tembrix]\r\nUserID = norvale\r\nCatolog=X\r\n\r\n"
                          "; diğer\r\n[Other]\r\nA=1\r\n");
        // The new line goes right after Catolog=X, not at the end of the section's text. The empty
        // line and the comment therefore stay together in front of [Other].
        QTest::newRow("new key after the section's last key")
            << true << file << "Tembrix"
            << "DataSource"
            << "srv"
            << QByteArray("; kurulum\r\n[Tembrix]\r\nUserID = eski  \r\nCatolog=X\r\n"
                          "DataSource=srv\r\n\r\n; diğer\r\n[Other]\r\nA=1\r\n");
        // The header must match without its blanks and must not be rewritten. If it did not match,
        // a second [Tembrix] would be added at the end of the file.
        QTest::newRow("section written with blanks inside its brackets")
            << true << QByteArray("[ Tembrix ]\r\nUserID=eski\r\n[AktarilanFirma]\r\n") << "Tembrix"
            << "Catolog"
            << "NORVALE"
            << QByteArray("[ Tembrix ]\r\nUserID=eski\r\nCatolog=NORVALE\r\n"
                          "[AktarilanFirma]\r\n");
        QTest::newRow("existing key of a section written with blanks")
            << true << QByteArray("[  tembrix]\r\nUserID=eski\r\n") << "Tembrix"
            << "UserID"
            << "norvale" << QByteArray("[  tembrix]\r\nUserID=norvale\r\n");
        // With no key to follow, the line goes directly below the header. Placed after [B] it
        // would belong to the wrong section.
        QTest::newRow("new key in an empty section")
            << true << QByteArray("[A]\r\n[B]\r\nX=1\r\n") << "a"
            << "K"
            << "v" << QByteArray("[A]\r\nK=v\r\n[B]\r\nX=1\r\n");
        // N exists only in the second [A], where a look-up does not reach it. Writing there would
        // leave the next read without the new value, so the key is added to the first section.
        QTest::newRow("new key in the first of two sections of a name")
            << true << QByteArray("[A]\r\nK=1\r\n[A]\r\nN=1\r\n") << "A"
            << "N"
            << "2" << QByteArray("[A]\r\nK=1\r\nN=2\r\n[A]\r\nN=1\r\n");
        QTest::newRow("new section after a blank line")
            << true << QByteArray("[A]\r\nK=1\r\n") << "B"
            << "K"
            << "2" << QByteArray("[A]\r\nK=1\r\n\r\n[B]\r\nK=2\r\n");
        // The last line first gets the line end it lacks, then come the empty line and the header.
        // Otherwise the header would run on from "K=1" and become part of its value.
        QTest::newRow("new section in a file without a last line end")
            << true << QByteArray("[A]\r\nK=1") << "B"
            << "K"
            << "2" << QByteArray("[A]\r\nK=1\r\n\r\n[B]\r\nK=2\r\n");
        QTest::newRow("new key after a last line without line end")
            << true << QByteArray("[A]\r\nK=1") << "A"
            << "N"
            << "2" << QByteArray("[A]\r\nK=1\r\nN=2\r\n");
        // The line end of an added line is taken from the file, so a file with LF does not become
        // a mixture.
        QTest::newRow("LF file keeps LF") << true << QByteArray("[A]\nK=1\n") << "A"
                                          << "N"
                                          << "2" << QByteArray("[A]\nK=1\nN=2\n");
        QTest::newRow("UTF-8 file with byte order mark keeps it")
            << true << QByteArray("\xEF\xBB\xBF[A]\r\nK=1\r\n") << "A"
            << "K"
            << "ş" << QByteArray("\xEF\xBB\xBF[A]\r\nK=\xC5\x9F\r\n");
        // The four letters exist in windows-1254 and are stored as DD FD D0 F0. The bytes DE FE of
        // the old line are not valid UTF-8, so the next read picks the same encoding again.
        QTest::newRow("windows-1254 file stays windows-1254")
            << true << QByteArray("[A]\r\nK=\xDE\xFE\r\n") << "A"
            << "N"
            << "İıĞğ" << QByteArray("[A]\r\nK=\xDE\xFE\r\nN=\xDD\xFD\xD0\xF0\r\n");
        // One file has one encoding, so for Ω the old line is converted along with the new one: DE
        // FE becomes the UTF-8 form of Şş. No byte order mark is added.
        QTest::newRow("windows-1254 file moves to UTF-8 for a character it lacks")
            << true << QByteArray("[A]\r\nK=\xDE\xFE\r\n") << "A"
            << "N"
            << "Ω" << QStringLiteral("[A]\r\nK=Şş\r\nN=Ω\r\n").toUtf8();
        // "KOÇ’" in windows-1254 is KO C7 92, which is UTF-8 too: with the only other byte above
        // ASCII gone the next read would take the file for UTF-8 and give another text.
        QTest::newRow("windows-1254 file moves to UTF-8 when its bytes would read as UTF-8")
            << true << QByteArray("[A]\r\nK=\xFE\r\n") << "A"
            << "K"
            << "KOÇ’" << QStringLiteral("[A]\r\nK=KOÇ’\r\n").toUtf8();
    }

    void writePlacement() {
        QFETCH(bool, exists);
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        if (exists)
            SettingsFiles::write(m_path, before);
        IniFile ini(m_path);
        ini.writeString(section, key, value);
        QCOMPARE(SettingsFiles::read(m_path), after);
        // Comparing bytes alone would not show that the next read chooses the encoding and the
        // section the write had in mind.
        QCOMPARE(ini.readString(section, key), value);
    }

    void refusedWrite_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("before");

        // Tests run as root, for whom permission bits stop no write, so the refusals used here
        // stop anyone. A path below a regular file cannot be created at all.
        QTest::newRow("folder is a regular file") << "kutu/Ayarlar.INI" << QByteArray();
        // A file whose name leaves no room (255 bytes) for the temporary file written beside it
        // can be read but not rewritten; the keys already in it must survive the refusal.
        QTest::newRow("no room for the temporary file")
            << QString(250, u'a') + QStringLiteral(".INI")
            << QByteArray("[Tembrix]\r\nUserID=norvale\r\n");
    }

    void refusedWrite() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, before);
        // "kutu" is written as a file, so "kutu/Ayarlar.INI" asks for a path below something that
        // is not a folder.
        SettingsFiles::write(m_dir.filePath(QStringLiteral("kutu")), "a regular file");
        const QString path = m_dir.filePath(fileName);
        // An empty before means that the target cannot exist, so there is nothing to prepare. The
        // other name has 250 + 4 = 254 bytes, one short of the limit, and can itself be created.
        if (!before.isEmpty()) {
            // QFile is used directly because a failed open has to lead to a skip. The file closes
            // at the end of this block, so its bytes are written out before IniFile reads them.
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                QSKIP("The file system does not take a file name this long.");
            file.write(before);
        }

        // Made outside the try block: creating the object for a path that cannot exist must not
        // throw, only the write may.
        IniFile ini(path);
        try {
            ini.writeString(QStringLiteral("AktarilanFirma"), QStringLiteral("AktFirma"),
                            QStringLiteral("5"));
            QFAIL("The write was not refused.");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + path);
        }
        QCOMPARE(SettingsFiles::read(path), before);
        // The refused value must not be held in the object either; a read after the failure gives
        // what the file holds.
        QCOMPARE(ini.readString(QStringLiteral("AktarilanFirma"), QStringLiteral("AktFirma")),
                 QString());
        if (!before.isEmpty())
            QCOMPARE(ini.readString(QStringLiteral("Tembrix"), QStringLiteral("UserID")),
                     QStringLiteral("norvale"));
        // A temporary file left behind would raise the count. The first row expects "kutu" alone,
        // the second "kutu" and the long name. This needs Ayarlar.INI removed by init and the rows
        // in this order, since the long-named file stays in the shared folder.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).size(), before.isEmpty() ? 1 : 2);
    }

    // Section names as listed, and the keys of a section, whatever blanks stand in its brackets.
    void sectionNamesWithBlanks() {
        SettingsFiles::write(m_path, "[ Grup ]\r\nGRUP_ADI=A\r\n[\tDiger  ]\r\nX=1\r\n");
        const IniFile ini(m_path);
        // Names come in file order and in the spelling of the file, without the blanks. The
        // look-up of "diger" below shows that keyNames ignores case as readString does.
        QCOMPARE(ini.sectionNames(), (QStringList{"Grup", "Diger"}));
        QCOMPARE(ini.keyNames(QStringLiteral("Grup")), QStringList{"GRUP_ADI"});
        QCOMPARE(ini.keyNames(QStringLiteral("diger")), QStringList{"X"});
    }

    // Names that would not read back as the same section or key are refused before any write.
    void refusesBadName_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        // The line would be "K=1=v", which reads back as key K with the value "1=v" and so would
        // change a key nobody named.
        QTest::newRow("key with equals") << "S"
                                         << "K=1";
        QTest::newRow("key with line break") << "S"
                                             << "K\r\nX";
        QTest::newRow("key starting a comment") << "S"
                                                << ";K";
        QTest::newRow("empty key") << "S"
                                   << "";
        QTest::newRow("section with bracket") << "S]x"
                                              << "K";
        QTest::newRow("section with line break") << "S\nX"
                                                 << "K";
        // A read trims the name in the brackets, so "[ S]" would come back as S and not as " S".
        QTest::newRow("section with blanks around") << " S"
                                                    << "K";
    }

    void refusesBadName() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        SettingsFiles::write(m_path, "[S]\r\nK=1\r\n");
        IniFile ini(m_path);
        QVERIFY_THROWS_EXCEPTION(AppError, ini.writeString(section, key, QStringLiteral("v")));
        // The file already holds S and K, so a name that was repaired instead of refused would
        // show as a changed or added line.
        QCOMPARE(SettingsFiles::read(m_path), QByteArray("[S]\r\nK=1\r\n"));
    }
};

// Lets a common main run this class beside others; the result is 0 when no test failed. Q_OBJECT
// in a source file needs the moc output included below.
int runIniFileTest(int argc, char **argv) {
    IniFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "IniFileTest.moc"
