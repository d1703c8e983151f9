// The connection record read from the settings file, and the save of the connection settings.
#include "AktarimAyarlari.h"
#include "AktarimSabitleri.h"
#include "AppError.h"
#include "IniFile.h"
#include "InstallationSettings.h"
#include "PasswordProtector.h"
#include "SettingsFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// Puts a settings file in a temporary folder, either byte by byte with SettingsFiles::write or
// through AyarlariYaz, then reads it back and checks the resulting record or the raw file. The
// path usually taken is from the file through read(), which calls AktarimSabitleriniOku, to the
// record that AktarimSabitleri() hands out. The file path, the key folder and that current record
// are shared by the whole process. Hence initTestCase points the first two into the temporary
// folder, init clears file and record before each test, and cleanupTestCase resets everything.
AktarimAyarlari sampleValues() {
    AktarimAyarlari a;
    // One value for two keys: the save writes it as DataSource of [Tembrix] and as AktDataSource
    // of [AktarilanFirma].
    a.dataSource = QStringLiteral("SUNUCU\\SQL2019");
    a.norvaleCatolog = QStringLiteral("NORVALE");
    // The firm is text here but a number in the record, so 7 is saved as AktFirma=7 and comes back
    // as the integer 7.
    a.aktFirma = QStringLiteral("7");
    a.aktUserId = QStringLiteral("sa");
    // The apostrophe and the non-ASCII letter must survive protecting, saving and reading;
    // saveOverExistingFile compares the full text.
    a.aktPassWord = QStringLiteral("Kaynak'Şifre");
    a.aktCatolog = QStringLiteral("FIRMA_DB");
    return a;
}

// Splits at CR LF only and drops the one empty entry that a final line end leaves: "a\r\nb\r\n"
// splits into three parts and gives two lines. Blank lines inside the file stay and count.
QStringList fileLines(const QString &path) {
    QStringList lines = QString::fromUtf8(SettingsFiles::read(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

class ConnectionRecordTest : public QObject {
    Q_OBJECT

private:
    // Holds the settings file and the key folder; both go when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_path;

    // Reads the installation's file the way the workspace does; the conversion error, if any.
    QString read() {
        try {
            // A failure does not mean there is no record: damagedPassword takes it from
            // AktarimSabitleri() after the error.
            AktarimSabitleriniOku();
        } catch (const AppError &e) {
            // Only AppError is turned into text. Callers compare the result with QString() to
            // require a read without error.
            return e.message();
        }
        return QString();
    }

private slots:
    void initTestCase() {
        // Checked first because filePath gives an empty string for a temporary folder that could
        // not be created.
        QVERIFY(m_dir.isValid());
        // Has to be set before the first call of protect, since the tests build their protected
        // passwords with it.
        PasswordProtector::setKeyFolder(m_dir.filePath(QStringLiteral("anahtar")));
        m_path = m_dir.filePath(QStringLiteral("Ayarlar.INI"));
        InstallationSettings::setFilePath(m_path);
    }

    // With neither file nor record left over, what a test finds after read() comes from its own
    // file. Removing a file that is not there only returns false, which is ignored.
    void init() {
        QFile::remove(m_path);
        SetAktarimSabitleri(nullptr);
    }

    // These settings outlive the test object, whose temporary folder is deleted, so they must not
    // go on naming paths inside it.
    void cleanupTestCase() {
        InstallationSettings::setFilePath(QString());
        PasswordProtector::setKeyFolder(QString());
        SetAktarimSabitleri(nullptr);
    }

    void readsAllFields_data() {
        QTest::addColumn<bool>("protectedForm");
        QTest::newRow("passwords protected") << true;
        QTest::newRow("passwords in clear, from an earlier version") << false;
    }

    void readsAllFields() {
        QFETCH(bool, protectedForm);
        // Gives the password in the form the row asks for. Both rows must end in the same record,
        // so reading has to accept protected and clear text alike.
        auto stored = [&](const QString &clear) {
            return protectedForm ? PasswordProtector::protect(clear) : clear;
        };
        // The spaces around 12 are deliberate: the firm must still be read as the number 12. The
        // two-argument arg fills %1 and %2 in one pass, so nothing inside the first password can
        // be taken for a place marker.
        const QString text =
            QStringLiteral("[Tembrix]\r\nUserID=norvale\r\nPassWord=%1\r\n"
                           "DataSource=SUNUCU\r\nCatolog=NORVALE\r\n"
                           "[AktarilanFirma]\r\nAktFirma= 12 \r\nAktUserId=sa\r\n"
                           "AktPassWord=%2\r\nAktDataSource=SUNUCU\\SQL\r\n"
                           "AktCatolog=Şirket\r\n")
                .arg(stored(QStringLiteral("hedef")), stored(QStringLiteral("kaynak")));
        SettingsFiles::write(m_path, text.toUtf8());

        QCOMPARE(read(), QString());
        const auto r = AktarimSabitleri();
        QVERIFY(r);
        QCOMPARE(r->FTembrixUserID, QStringLiteral("norvale"));
        QCOMPARE(r->FTembrixPassWord, QStringLiteral("hedef"));
        QCOMPARE(r->FTembrixDataSource, QStringLiteral("SUNUCU"));
        QCOMPARE(r->FTembrixCatolog, QStringLiteral("NORVALE"));
        QCOMPARE(r->FAktFirma, 12);
        QCOMPARE(r->FAktUserId, QStringLiteral("sa"));
        QCOMPARE(r->FAktPassWord, QStringLiteral("kaynak"));
        QCOMPARE(r->FAktDataSource, QStringLiteral("SUNUCU\\SQL"));
        QCOMPARE(r->FAktCatolog, QStringLiteral("Şirket"));
    }

    // A firm that is missing or no number stops nothing: the firm is 0, every other value is
    // read, and only a text that is no firm number is flagged (in Turkish, naming the setting).
    void firmMissingOrNotANumber_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("firmLine");
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("first start, no file") << false << QByteArray() << false;
        // An absent key and an empty value both count as no firm chosen and are not flagged. A
        // written 0 is flagged although the record holds 0 in either case, so the number alone
        // does not tell these rows apart.
        QTest::newRow("key missing") << true << QByteArray() << false;
        QTest::newRow("empty") << true << QByteArray("AktFirma=\r\n") << false;
        QTest::newRow("zero") << true << QByteArray("AktFirma=0\r\n") << true;
        QTest::newRow("letters") << true << QByteArray("AktFirma=abc\r\n") << true;
        QTest::newRow("fraction") << true << QByteArray("AktFirma=3.5\r\n") << true;
    }

    void firmMissingOrNotANumber() {
        QFETCH(bool, exists);
        QFETCH(QByteArray, firmLine);
        QFETCH(bool, unreadable);
        // Without a file, as init left it, the read must still succeed and give a record with
        // empty texts. firmLine brings its own line end, so an empty one leaves the key out
        // entirely.
        if (exists)
            SettingsFiles::write(m_path, "[Tembrix]\r\nUserID=norvale\r\nPassWord=" +
                                             PasswordProtector::protect("hedef").toLatin1() +
                                             "\r\nDataSource=SUNUCU\r\nCatolog=NORVALE\r\n"
                                             "[AktarilanFirma]\r\n" +
                                             firmLine +
                                             "AktUserId=sa\r\nAktPassWord=kaynak\r\n"
                                             "AktDataSource=SUNUCU\r\nAktCatolog=FIRMA\r\n");
        QCOMPARE(read(), QString());
        const auto r = AktarimSabitleri();
        QVERIFY(r);
        QCOMPARE(r->FAktFirma, 0);
        QCOMPARE(r->FTembrixCatolog, exists ? QStringLiteral("NORVALE") : QString());
        QCOMPARE(r->FAktPassWord, exists ? QStringLiteral("kaynak") : QString());
        QCOMPARE(r->FAktCatolog, exists ? QStringLiteral("FIRMA") : QString());
        QCOMPARE(r->FirmaOkunamadi(), unreadable);
        if (unreadable) {
            // The message is asked for only when the firm was flagged. It must name section and
            // key and must not carry the English wording of a failed number conversion.
            const QString text = r->FirmaOkunamadiMetni();
            QVERIFY2(text.contains(QStringLiteral("[AktarilanFirma] AktFirma")), qPrintable(text));
            QVERIFY(!text.contains(QStringLiteral("valid integer")));
        }
    }

    // A record read again after a failure keeps nothing of the earlier read.
    void rereadStartsEmpty() {
        IniFile ini(m_path);
        // This form saves through the given IniFile instead of the installation's file. The record
        // is then filled from the same object.
        AyarlariYaz(ini, sampleValues());
        TAktarimSabitlerBilgi record;
        record.SetAlanlariDoldur(ini);
        QCOMPARE(record.FAktUserId, QStringLiteral("sa"));
        // Has the ENC1: mark of a protected password but a content that cannot be decoded, so the
        // second fill fails at the target password.
        ini.writeString(AyarAnahtari::Tembrix, AyarAnahtari::PassWord, QStringLiteral("ENC1:x"));
        QVERIFY_THROWS_EXCEPTION(AppError, record.SetAlanlariDoldur(ini));
        // UserID is there because it is filled before the password fails. The firm fields are not
        // reached, so 0 and empty texts, instead of 7 and sa from the first fill, show that the
        // record was cleared at the start.
        QCOMPARE(record.FTembrixUserID, QStringLiteral("norvale"));
        QCOMPARE(record.FAktFirma, 0);
        QCOMPARE(record.FAktUserId, QString());
        QCOMPARE(record.FAktPassWord, QString());
    }

    void damagedPassword() {
        SettingsFiles::write(m_path, "[Tembrix]\r\nUserID=norvale\r\nPassWord=ENC1:bozuk\r\n");
        // Only the beginning of the message is fixed here, so a detail may follow it.
        QVERIFY(read().startsWith(QStringLiteral("Korumalı parola çözülemedi")));
        // The record is available despite the error and keeps what was read before the damaged
        // password.
        QCOMPARE(AktarimSabitleri()->FTembrixUserID, QStringLiteral("norvale"));
    }

    void saveWritesKeysInOrder() {
        AyarlariYaz(sampleValues());
        const QStringList lines = fileLines(m_path);
        // Compared before the loop because QCOMPARE leaves the function on a mismatch, which keeps
        // lines[i] and lines[8] within range.
        QCOMPARE(lines.size(), 11);
        // The list has no PassWord under [Tembrix]: the save leaves that key alone, even in a new
        // file.
        const QStringList expected = {QStringLiteral("[Tembrix]"),
                                      QStringLiteral("UserID=norvale"),
                                      QStringLiteral("DataSource=SUNUCU\\SQL2019"),
                                      QStringLiteral("Catolog=NORVALE"),
                                      QString(),
                                      QStringLiteral("[AktarilanFirma]"),
                                      QStringLiteral("AktFirma=7"),
                                      QStringLiteral("AktUserId=sa"),
                                      QStringLiteral("AktPassWord="),
                                      QStringLiteral("AktDataSource=SUNUCU\\SQL2019"),
                                      QStringLiteral("AktCatolog=FIRMA_DB")};
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(lines[i].startsWith(expected[i]) && (i == 8 || lines[i] == expected[i]),
                     qPrintable(lines[i]));
        // The source password is stored protected, never in clear.
        QVERIFY(lines[8].startsWith(QStringLiteral("AktPassWord=ENC1:")));
        // Looks for the plain ASCII start of the password, which would be found whatever encoding
        // the rest was written in.
        QVERIFY(!SettingsFiles::read(m_path).contains("Kaynak"));
    }

    void saveOverExistingFile() {
        // Protected once and kept, so that the same bytes can be looked for after the save.
        const QByteArray targetPassword =
            "PassWord=" + PasswordProtector::protect("hedef").toLatin1();
        // The layout is irregular on purpose: a comment on top, a blank line before [Servis] and
        // none before [AktarilanFirma]. The checks on the bytes below show whether the save keeps
        // it.
        SettingsFiles::write(m_path, "; kurulum\r\n[Tembrix]\r\nUserID=baskasi\r\n" +
                                         targetPassword +
                                         "\r\nDataSource=ESKI\r\n\r\n[Servis]\r\nAhKodu=AB\r\n"
                                         "[AktarilanFirma]\r\nAktDataSource=ESKI2\r\n");
        AyarlariYaz(sampleValues());

        const IniFile ini(m_path);
        QCOMPARE(ini.readString("Tembrix", "UserID"), QStringLiteral("norvale"));
        QCOMPARE(ini.readString("Tembrix", "DataSource"), QStringLiteral("SUNUCU\\SQL2019"));
        QCOMPARE(ini.readString("AktarilanFirma", "AktDataSource"),
                 QStringLiteral("SUNUCU\\SQL2019"));
        // The target password and the other sections are not the save's.
        const QByteArray bytes = SettingsFiles::read(m_path);
        // UserID is changed where it stands: baskasi becomes norvale between the header and the
        // PassWord line, whose bytes stay the same.
        QVERIFY(bytes.startsWith("; kurulum\r\n[Tembrix]\r\nUserID=norvale\r\n" + targetPassword +
                                 "\r\n"));
        // The section that is not the save's keeps its lines, and no blank line is put in before
        // the next header.
        QVERIFY(bytes.contains("\r\n[Servis]\r\nAhKodu=AB\r\n[AktarilanFirma]\r\n"));

        QCOMPARE(read(), QString());
        // The password left untouched by the save must still decode with the key in use.
        QCOMPARE(AktarimSabitleri()->FTembrixPassWord, QStringLiteral("hedef"));
        QCOMPARE(AktarimSabitleri()->FAktPassWord, QStringLiteral("Kaynak'Şifre"));
        QCOMPARE(AktarimSabitleri()->FAktFirma, 7);
    }

    // Read, save the values read, read again: a password kept in clear by an earlier version
    // comes back the same and is stored protected from then on.
    void clearPasswordProtectedAtNextSave() {
        SettingsFiles::write(m_path, "[Tembrix]\r\nCatolog=NORVALE\r\n[AktarilanFirma]\r\n"
                                     "AktFirma=3\r\nAktUserId=sa\r\nAktPassWord=eskiAcik\r\n"
                                     "AktDataSource=SUNUCU\r\nAktCatolog=FIRMA\r\n");
        QCOMPARE(read(), QString());
        const auto r = AktarimSabitleri();
        QCOMPARE(r->FAktPassWord, QStringLiteral("eskiAcik"));

        // Carries the record's values into the form the save takes: the firm goes from number to
        // text, and the single dataSource comes from the source side.
        AktarimAyarlari values;
        values.dataSource = r->FAktDataSource;
        values.norvaleCatolog = r->FTembrixCatolog;
        values.aktFirma = QString::number(r->FAktFirma);
        values.aktUserId = r->FAktUserId;
        values.aktPassWord = r->FAktPassWord;
        values.aktCatolog = r->FAktCatolog;
        AyarlariYaz(values);

        // Read from the file rather than from the record, which holds the password in clear either
        // way.
        const QString stored = IniFile(m_path).readString("AktarilanFirma", "AktPassWord");
        QVERIFY(PasswordProtector::isProtected(stored));
        QVERIFY(!SettingsFiles::read(m_path).contains("eskiAcik"));
        QCOMPARE(read(), QString());
        QCOMPARE(AktarimSabitleri()->FAktPassWord, QStringLiteral("eskiAcik"));
    }

    void severalLineServerText_data() {
        QTest::addColumn<QString>("server");
        QTest::newRow("CR LF") << "SUNUCU1\r\nSUNUCU2";
        // If the text were written as it is, its second line would become another UserID entry
        // inside [Tembrix].
        QTest::newRow("LF with a key-like line") << "SUNUCU1\nUserID=x\n";
    }

    // Only the first line of the server text may reach the file, in both places where it is saved.
    // The unchanged UserID and the usual 11 lines show that the rest was not written as lines of
    // its own.
    void severalLineServerText() {
        QFETCH(QString, server);
        AktarimAyarlari values = sampleValues();
        values.dataSource = server;
        AyarlariYaz(values);
        QCOMPARE(read(), QString());
        QCOMPARE(AktarimSabitleri()->FAktDataSource, QStringLiteral("SUNUCU1"));
        QCOMPARE(AktarimSabitleri()->FTembrixDataSource, QStringLiteral("SUNUCU1"));
        QCOMPARE(AktarimSabitleri()->FTembrixUserID, QStringLiteral("norvale"));
        QCOMPARE(fileLines(m_path).size(), 11);
    }

    // With no firm chosen the save writes an empty AktFirma, which reads back as no firm.
    void saveWithoutFirm() {
        AktarimAyarlari values = sampleValues();
        values.aktFirma.clear();
        AyarlariYaz(values);
        // The default yok tells an empty value from a missing key: a missing one would give yok,
        // so an empty result proves that AktFirma was written.
        QCOMPARE(IniFile(m_path).readString("AktarilanFirma", "AktFirma", "yok"), QString());
        QCOMPARE(read(), QString());
        QCOMPARE(AktarimSabitleri()->FAktFirma, 0);
        // Leaving the firm empty is a choice, not an unreadable text, so the save must not cause a
        // flag at the next read.
        QVERIFY(!AktarimSabitleri()->FirmaOkunamadi());
        QCOMPARE(AktarimSabitleri()->FTembrixCatolog, QStringLiteral("NORVALE"));
    }

    void saveRefused() {
        // Tests run as root, for whom permission bits stop no write: a folder that is a regular
        // file stops anyone.
        SettingsFiles::write(m_dir.filePath(QStringLiteral("kutu")), "x");
        IniFile ini(m_dir.filePath(QStringLiteral("kutu/Ayarlar.INI")));
        try {
            AyarlariYaz(ini, sampleValues());
            // QFAIL records the failure and returns from the function; it does not throw, so the
            // handler below sees only the exception of the save.
            QFAIL("The save was not refused.");
        } catch (const AppError &e) {
            // The whole message is compared, so it has to end with the path of the file that could
            // not be written.
            QCOMPARE(e.message(), QStringLiteral("Unable to write to ") + ini.path());
        }
    }

    // When the user's key cannot be had, nothing at all is written.
    void saveWithoutKey() {
        // An existing file with other content makes even a partial write visible in the comparison
        // of bytes at the end.
        SettingsFiles::write(m_path, "[Tembrix]\r\nUserID=baskasi\r\n");
        SettingsFiles::write(m_dir.filePath(QStringLiteral("kutu")), "x");
        // kutu is a regular file, so no key folder can be created or opened beneath it.
        PasswordProtector::setKeyFolder(m_dir.filePath(QStringLiteral("kutu/anahtar")));
        QVERIFY_THROWS_EXCEPTION(AppError, AyarlariYaz(sampleValues()));
        // Put back before the last comparison, because that leaves the function when it fails and
        // the key folder is shared by the whole process.
        PasswordProtector::setKeyFolder(m_dir.filePath(QStringLiteral("anahtar")));
        QCOMPARE(SettingsFiles::read(m_path), QByteArray("[Tembrix]\r\nUserID=baskasi\r\n"));
    }
};

// The entry point for a caller that supplies the program's main; this test defines none. The
// result is that of qExec: 0 when no test failed, another value otherwise.
int runConnectionRecordTest(int argc, char **argv) {
    ConnectionRecordTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ConnectionRecordTest.moc"
