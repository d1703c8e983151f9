// InstallationSettings: where the settings file is, the service section and the target password.
#include "InstallationSettings.h"
#include "AktarimAyarlari.h"
#include "AktarimSabitleri.h"
#include "AppError.h"
#include "FileModes.h"
#include "IniFile.h"
#include "PasswordProtector.h"
#include "SettingsFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// Exercises InstallationSettings against real files in one temporary folder. Qt Test calls
// initTestCase once, then init before each test row, so a row starts with no settings file and
// with the file path override in place. Tests put fixtures on disk byte for byte through
// SettingsFiles or write through the production writers, then compare what InstallationSettings,
// IniFile and the connection record read back. The file path, the key folder and the connection
// record are process-wide state, so cleanupTestCase resets them. runInstallationSettingsTest is
// the entry point that the settings test program's main calls.
class InstallationSettingsTest : public QObject {
    Q_OBJECT

private:
    // Deleted with its contents when the test object is destroyed, so settings files and key
    // material left by the tests go with it.
    QTemporaryDir m_dir;
    QString m_path;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Set before anything is protected, so that values written by one call can be unprotected
        // by the next with a key from the temporary folder.
        PasswordProtector::setKeyFolder(m_dir.filePath(QStringLiteral("anahtar")));
        m_path = m_dir.filePath(QStringLiteral("Ayarlar.INI"));
    }

    void init() {
        // The result is ignored because a missing file is the normal case. This does not remove a
        // folder of that name, which is why unreadableServiceSettings cleans up its own.
        QFile::remove(m_path);
        // Repeated for each row because filePath() clears the override; without this, later tests
        // would work on the settings file beside the test program.
        InstallationSettings::setFilePath(m_path);
    }

    void cleanupTestCase() {
        // An empty path brings back the default location, as filePath() checks.
        InstallationSettings::setFilePath(QString());
        PasswordProtector::setKeyFolder(QString());
        // AktarimSabitleriniOku leaves a record behind that outlives the test which read it; this
        // drops it.
        SetAktarimSabitleri(nullptr);
    }

    void filePath() {
        const QString beside =
            QCoreApplication::applicationDirPath() + QStringLiteral("/Ayarlar.INI");
        // The default is checked while the override is active: defaultFilePath ignores the
        // override and filePath follows it.
        QCOMPARE(InstallationSettings::defaultFilePath(), beside);
        QCOMPARE(InstallationSettings::filePath(), m_path);
        InstallationSettings::setFilePath(QString());
        QCOMPARE(InstallationSettings::filePath(), beside);
    }

    // An installed program (its folder not writable) keeps its settings in the user's folder,
    // unless a settings file is already beside it; a program in a folder it may write keeps them
    // beside itself, as the demo and earlier installations do.
    void defaultFilePathFor_data() {
        // In these rows expectBeside equals writable || fileBeside. A file in the user's folder
        // does not change the choice; the rows that have one prove that it does not win over the
        // program's folder.
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("fileBeside");
        QTest::addColumn<bool>("fileInUserFolder");
        QTest::addColumn<bool>("expectBeside");
        QTest::newRow("installed, new user") << false << false << false << false;
        QTest::newRow("installed, user has settings") << false << false << true << false;
        QTest::newRow("installed, file beside") << false << true << false << true;
        QTest::newRow("installed, file in both places") << false << true << true << true;
        QTest::newRow("own folder, no file") << true << false << false << true;
        QTest::newRow("own folder, user has settings") << true << false << true << true;
        QTest::newRow("own folder with file") << true << true << false << true;
    }

    void defaultFilePathFor() {
        QFETCH(bool, writable);
        QFETCH(bool, fileBeside);
        QFETCH(bool, fileInUserFolder);
        QFETCH(bool, expectBeside);
        // A fresh folder for each row keeps files of an earlier row from influencing the choice.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = dir.filePath(QStringLiteral("program"));
        const QString user = dir.filePath(QStringLiteral("kullanici/aktarim"));
        // Both folders must exist first, since SettingsFiles::write opens the file without
        // creating its parent folder.
        QVERIFY(QDir().mkpath(program));
        QVERIFY(QDir().mkpath(user));
        if (fileBeside)
            SettingsFiles::write(program + QStringLiteral("/Ayarlar.INI"),
                                 "[Servis]\r\nAhKodu=AB\r\n");
        if (fileInUserFolder)
            SettingsFiles::write(user + QStringLiteral("/Ayarlar.INI"),
                                 "[Servis]\r\nAhKodu=CD\r\n");
        // Writability is passed in as an argument, so the "installed" rows need no change of real
        // folder permissions. With writable false and a file beside the program, the result is
        // program/Ayarlar.INI; without that file it is the one under kullanici/aktarim.
        const QString chosen = InstallationSettings::defaultFilePathFor(program, writable, user);
        QCOMPARE(chosen, (expectBeside ? program : user) + QStringLiteral("/Ayarlar.INI"));
    }

    void serviceRoundTrip() {
        // The values carry a non-ASCII letter, a semicolon and an equals sign, characters that
        // could be damaged by a wrong encoding or be taken for INI syntax.
        const ServiceSettings written{QStringLiteral("AB"), QStringLiteral("servis-kullanıcı"),
                                      QStringLiteral("servis;şifre="),
                                      m_dir.filePath(QStringLiteral("merkez"))};
        InstallationSettings::writeService(written);

        // The credentials are stored protected.
        const IniFile ini(m_path);
        QCOMPARE(ini.readString("Servis", "AhKodu"), QStringLiteral("AB"));
        QVERIFY(PasswordProtector::isProtected(ini.readString("Servis", "KullaniciAdi")));
        QVERIFY(PasswordProtector::isProtected(ini.readString("Servis", "Sifre")));
        // Both credentials begin with lower-case "servis". The search is case-sensitive, so the
        // [Servis] header does not match and a hit means that a credential is on disk in clear.
        QVERIFY(!SettingsFiles::read(m_path).contains("servis"));

        const ServiceSettings read = InstallationSettings::readService();
        QCOMPARE(read.ahKodu, written.ahKodu);
        // The Enc fields hold clear text in memory on both sides; the protected form exists in the
        // file alone.
        QCOMPARE(read.userNameEnc, written.userNameEnc);
        QCOMPARE(read.passwordEnc, written.passwordEnc);
        QCOMPARE(read.centralDatabase, written.centralDatabase);
    }

    // Every call reads what the files hold now: a change of the settings file (by our writer or
    // by hand, the same size included) or of the protection key is seen at the next read.
    void serviceReadAnew() {
        InstallationSettings::writeService({QStringLiteral("AB"), QStringLiteral("k1"),
                                            QStringLiteral("s1"), QStringLiteral("/a")});
        QCOMPARE(InstallationSettings::readService().ahKodu, QStringLiteral("AB"));
        InstallationSettings::writeService({QStringLiteral("CD"), QStringLiteral("k2"),
                                            QStringLiteral("s2"), QStringLiteral("/b")});
        const ServiceSettings ikinci = InstallationSettings::readService();
        QCOMPARE(ikinci.ahKodu, QStringLiteral("CD"));
        QCOMPARE(ikinci.passwordEnc, QStringLiteral("s2"));
        QCOMPARE(ikinci.centralDatabase, QStringLiteral("/b"));

        // Bypasses InstallationSettings, as an edit by hand would. This fixture and the next
        // differ in just the two letters of AhKodu, so the file size cannot reveal the change from
        // XY to ZW.
        SettingsFiles::write(m_path, "[Servis]\r\nAhKodu=XY\r\nKullaniciAdi=k\r\nSifre=s\r\n"
                                     "MerkezVeritabani=/c\r\n");
        QCOMPARE(InstallationSettings::readService().ahKodu, QStringLiteral("XY"));
        SettingsFiles::write(m_path, "[Servis]\r\nAhKodu=ZW\r\nKullaniciAdi=k\r\nSifre=s\r\n"
                                     "MerkezVeritabani=/c\r\n");
        QCOMPARE(InstallationSettings::readService().ahKodu, QStringLiteral("ZW"));
        // With the file gone the read must throw; returning the ZW values again would mean they
        // had been remembered.
        QFile::remove(m_path);
        QVERIFY_THROWS_EXCEPTION(AppError, InstallationSettings::readService());
    }

    void serviceInClear() {
        // Lower-case section and key names must be found too, and unprotected credentials come
        // back unchanged instead of being refused.
        SettingsFiles::write(m_path, "[servis]\r\nahkodu=XY\r\nKullaniciAdi=kullanici\r\n"
                                     "Sifre=acik\r\nMerkezVeritabani=postgresql://h/aktarim\r\n");
        const ServiceSettings read = InstallationSettings::readService();
        QCOMPARE(read.ahKodu, QStringLiteral("XY"));
        QCOMPARE(read.userNameEnc, QStringLiteral("kullanici"));
        QCOMPARE(read.passwordEnc, QStringLiteral("acik"));
        QCOMPARE(read.centralDatabase, QStringLiteral("postgresql://h/aktarim"));
    }

    // When the service settings cannot be read the message names the file and what is wrong;
    // the connection sections read as empty all the same.
    void unreadableServiceSettings_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message"); // "%1" stands for the file's path
        // True where readServiceIfPresent reports "nothing yet" instead of throwing: no file, or a
        // file without [Servis].
        QTest::addColumn<bool>("newInstallation");
        QTest::newRow("no settings file")
            << "missing" << QByteArray() << "Ayarlar dosyası bulunamadı: %1." << true;
        QTest::newRow("a folder in its place")
            << "folder" << QByteArray()
            << "Ayarlar dosyasının yerinde bir dosya değil, bir klasör var: %1" << false;
        // The length is given because the content has zero bytes; without it QByteArray would stop
        // at the first one. 21 counts the literal's own terminating zero as well.
        QTest::newRow("not text") << "file" << QByteArray("SQLite format 3\0\x10\0\x01\x01", 21)
                                  << "Ayarlar dosyası bir metin dosyası değil: %1" << false;
        // FF FE is the little-endian byte order mark. The text after it is full of zero bytes, yet
        // the message must name UTF-16 and not merely say that the file is not text.
        QTest::newRow("saved as UTF-16")
            << "file"
            << QByteArray("\xFF\xFE") +
                   QByteArray(reinterpret_cast<const char *>(u"[Servis]\r\nAhKodu=01\r\n"), 40)
            << "Ayarlar dosyası UTF-16 ile kaydedilmiş: %1." << false;
        QTest::newRow("no service section")
            << "file" << QByteArray("[Tembrix]\r\nUserID=norvale\r\n")
            << "Ayarlar dosyasında [Servis] bölümü yok: %1." << true;
        // The expected text stops at the bracket because what follows may depend on the system;
        // the comparison is by prefix.
        QTest::newRow("no read permission")
            << "unreadable" << QByteArray("[Servis]\r\nAhKodu=01\r\n")
            << "Ayarlar dosyası okunamadı: %1 (" << false;
    }
    void unreadableServiceSettings() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(bool, newInstallation);
        // Runs however the test ends, a failed check included. It removes the folder made for the
        // "folder" row, which would otherwise block later rows from creating the file; where the
        // path is a file or nothing, it does nothing.
        const auto removeFolder = qScopeGuard([&] { QDir(m_path).removeRecursively(); });
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(m_path));
        } else if (kind != QLatin1String("missing")) {
            SettingsFiles::write(m_path, content);
            if (kind == QLatin1String("unreadable")) {
                QVERIFY(QFile::setPermissions(m_path, QFileDevice::WriteOwner));
                // Some users, such as root on Unix, can read a file despite its permission bits.
                // The row is skipped then, since the error it expects cannot occur.
                QFile probe(m_path);
                if (probe.open(QIODevice::ReadOnly))
                    QSKIP("Permission bits do not stop this user's reads.");
            }
        }
        // Stays empty if nothing is thrown, which then fails the prefix check below.
        QString error;
        try {
            InstallationSettings::readService();
        } catch (const AppError &e) {
            error = e.message();
        }
        const QString expected = message.arg(QDir::toNativeSeparators(m_path));
        QVERIFY2(error.startsWith(expected), qPrintable(error));

        // A new installation has no service settings yet; anything else is an error there too.
        QString errorIfPresent;
        try {
            // A returned value must be empty. If the call throws instead, the comparison below
            // decides whether that was right for the row.
            QVERIFY(!InstallationSettings::readServiceIfPresent());
        } catch (const AppError &e) {
            errorIfPresent = e.message();
        }
        // For an error row the message must be the very one readService gave; an empty result
        // without an exception would fail here.
        QCOMPARE(errorIfPresent, newInstallation ? QString() : error);

        // The connection sections read as empty, the firm as none.
        QString recordError;
        try {
            AktarimSabitleriniOku();
        } catch (const AppError &e) {
            recordError = e.message();
        }
        QCOMPARE(recordError, QString());
        QCOMPARE(AktarimSabitleri()->FAktFirma, 0);
        const auto record = AktarimSabitleri();
        QVERIFY(record);
        // The "no service section" row does have a [Tembrix] section, but with a UserID alone, so
        // these fields are empty there too.
        QCOMPARE(record->FTembrixDataSource, QString());
        QCOMPARE(record->FTembrixCatolog, QString());
        QCOMPARE(record->FAktDataSource, QString());
        // Gives read access back after the "unreadable" row; the result is ignored, as in the
        // "missing" row there is no file.
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void targetPassword_data() {
        QTest::addColumn<bool>("protectedForm");
        QTest::newRow("written protected") << true;
        QTest::newRow("put in clear at installation") << false;
    }

    void targetPassword() {
        QFETCH(bool, protectedForm);
        // PassWord is left out here so that the branch below decides in which form it enters the
        // file.
        SettingsFiles::write(m_path, "[Tembrix]\r\nCatolog=NORVALE\r\n"
                                     "[AktarilanFirma]\r\nAktFirma=1\r\n");
        if (protectedForm)
            InstallationSettings::writeTargetPassword(QStringLiteral("Hedef#1"));
        else
            IniFile(m_path).writeString("Tembrix", "PassWord", QStringLiteral("Hedef#1"));
        // Confirms that the two rows really differ on disk, so the reads below cover a protected
        // and a clear password.
        QCOMPARE(PasswordProtector::isProtected(IniFile(m_path).readString("Tembrix", "PassWord")),
                 protectedForm);
        QCOMPARE(InstallationSettings::readTargetPassword(), QStringLiteral("Hedef#1"));
        // The connection record reads the same key.
        QCOMPARE(AktarimSabitleriniOku()->FTembrixPassWord, QStringLiteral("Hedef#1"));
    }

    // Every write of the settings file, by whichever writer, leaves every secret in it protected,
    // those an earlier version left in clear included; a file that the write creates is readable
    // by its owner alone, whatever the umask.
    void writesLeaveNoSecretInClear_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("earlierFile");
        // Three writers, each with and without an earlier file, give six rows.
        for (const char *writer : {"service", "target password", "connection settings"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, new file").arg(writer)))
                << QString::fromLatin1(writer) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, secrets in clear before").arg(writer)))
                << QString::fromLatin1(writer) << true;
        }
    }
    void writesLeaveNoSecretInClear() {
        QFETCH(QString, writer);
        QFETCH(bool, earlierFile);
        // Service user, service password, target password, source password.
        QStringList expected{"", "", "", ""};
        if (earlierFile) {
            // The four secrets are in clear and include an apostrophe, a quoted value and a
            // trailing space, which must survive being rewritten in protected form.
            SettingsFiles::write(m_path, "[Servis]\r\nAhKodu=01\r\nKullaniciAdi=eski-kullanici\r\n"
                                         "Sifre=eski'sifre\r\nMerkezVeritabani=merkez.db\r\n"
                                         "[Tembrix]\r\nUserID=norvale\r\nPassWord=Hedef-eski\r\n"
                                         "[AktarilanFirma]\r\nAktFirma=3\r\nAktUserId=sa\r\n"
                                         "AktPassWord=\"Kaynak Eski \"\r\n");
            // The surrounding quotes of AktPassWord are INI syntax and are not part of the value;
            // the space before the closing quote is.
            expected = QStringList{"eski-kullanici", "eski'sifre", "Hedef-eski", "Kaynak Eski "};
        }
        {
#ifdef Q_OS_UNIX
            // With a umask of 0 nothing is masked out of the mode requested at creation, so
            // owner-only access has to come from the writer itself.
            const FileModes::Umask scope(0);
#endif
            // Each branch updates just the entries its writer sets. The others keep the earlier
            // values, so a writer that loses or alters a foreign secret fails the final
            // comparisons.
            if (writer == QLatin1String("service")) {
                InstallationSettings::writeService(
                    {QStringLiteral("AB"), QStringLiteral("yeni-kullanici"),
                     QStringLiteral("yeni-sifre"), QStringLiteral("merkez.db")});
                expected[0] = QStringLiteral("yeni-kullanici");
                expected[1] = QStringLiteral("yeni-sifre");
            } else if (writer == QLatin1String("target password")) {
                InstallationSettings::writeTargetPassword(QStringLiteral("Hedef-yeni"));
                expected[2] = QStringLiteral("Hedef-yeni");
            } else {
                // The target password is not assigned here, yet expected[2] stays as it was:
                // writing the connection settings must preserve the stored one.
                AktarimAyarlari a;
                a.aktFirma = QStringLiteral("3");
                a.aktPassWord = QStringLiteral("Kaynak-yeni");
                AyarlariYaz(a);
                expected[3] = QStringLiteral("Kaynak-yeni");
            }
        }
#ifdef Q_OS_UNIX
        // 0600 is read and write for the owner. The mode is checked only when the write created
        // the file.
        if (!earlierFile)
            QCOMPARE(FileModes::of(m_path), 0600);
#endif
        const QByteArray bytes = SettingsFiles::read(m_path);
        const IniFile ini(m_path);
        const QList<QPair<QString, QString>> secrets{{"Servis", "KullaniciAdi"},
                                                     {"Servis", "Sifre"},
                                                     {"Tembrix", "PassWord"},
                                                     {"AktarilanFirma", "AktPassWord"}};
        for (qsizetype i = 0; i < secrets.size(); ++i) {
            const QString stored = ini.readString(secrets[i].first, secrets[i].second);
            // A secret must be present exactly where one is expected: a writer may neither drop a
            // value nor store a protected form of an empty one.
            QVERIFY2(stored.isEmpty() == expected[i].isEmpty(), qPrintable(secrets[i].second));
            QVERIFY2(stored.isEmpty() || PasswordProtector::isProtected(stored),
                     qPrintable(secrets[i].second + QLatin1Char('=') + stored));
            // Empty values are left out because a search for an empty string succeeds in any
            // content. Trimming makes "Kaynak Eski " be found even if its trailing space had been
            // lost.
            if (!expected[i].isEmpty())
                QVERIFY2(!bytes.contains(expected[i].trimmed().toUtf8()), bytes.constData());
        }
        // What was in clear reads back the same.
        const ServiceSettings service =
            InstallationSettings::readServiceIfPresent().value_or(ServiceSettings());
        // When the target password writer creates the file there is no service section, so the
        // default ServiceSettings stands in and matches the empty expected values.
        QCOMPARE(service.userNameEnc, expected[0]);
        QCOMPARE(service.passwordEnc, expected[1]);
        QCOMPARE(InstallationSettings::readTargetPassword(), expected[2]);
        QCOMPARE(PasswordProtector::unprotect(ini.readString("AktarilanFirma", "AktPassWord")),
                 expected[3]);
    }
};

// Needs the QCoreApplication that main creates, as filePath() asks for the application's folder.
// The return value is 0 when nothing failed, and main adds it to the other classes' results.
int runInstallationSettingsTest(int argc, char **argv) {
    InstallationSettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "InstallationSettingsTest.moc"
