// PasswordProtector: round trips, clear values of earlier versions, damaged values, another
// user's key, and the key file itself.
#include "PasswordProtector.h"
#include "AppError.h"
#include "FileModes.h"
#include "SettingsFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString Damaged = QStringLiteral("Korumalı parola çözülemedi");

// An AppError becomes its message; a call that returns normally gives a null string. That string
// does not start with Damaged, so a wrongly accepted value fails the test without a check of its
// own.
QString unprotectError(const QString &stored) {
    try {
        PasswordProtector::unprotect(stored);
    } catch (const AppError &e) {
        return e.message();
    }
    return QString();
}
} // namespace

// The key folder is static state of PasswordProtector, shared by all tests here. A test may point
// it elsewhere because init sets it back before the next test or data row.
class PasswordProtectorTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_folder; // the user's key folder of most tests

    static QString keyFile(const QString &folder) { return folder + QStringLiteral("/parola.key"); }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("kullanici/aktarim"));
    }

    void init() { PasswordProtector::setKeyFolder(m_folder); }

    // The test classes that follow run in the same process and must not be left with a folder that
    // goes away with m_dir.
    void cleanupTestCase() { PasswordProtector::setKeyFolder(QString()); }

    void roundTrip_data() {
        QTest::addColumn<QString>("clear");
        QTest::newRow("letters") << "gizli123";
        QTest::newRow("Turkish letters and blanks") << " Şifre İı ğ Ü ";
        QTest::newRow("marker itself") << "ENC1:";
        QTest::newRow("long") << QString(600, u'x');
    }

    void roundTrip() {
        QFETCH(QString, clear);
        const QString stored = PasswordProtector::protect(clear);
        QVERIFY(PasswordProtector::isProtected(stored));
        QVERIFY(stored.startsWith(QStringLiteral("ENC1:")));
        // mid(5) skips the five characters of the marker. Without it the row whose password is
        // ENC1: would find itself in the marker.
        QVERIFY(!stored.mid(5).contains(clear));
        QCOMPARE(PasswordProtector::unprotect(stored), clear);
        // A random nonce per value: the same password never gives the same text twice.
        QVERIFY(PasswordProtector::protect(clear) != stored);
    }

    void emptyStaysEmpty() {
        QCOMPARE(PasswordProtector::protect(QString()), QString());
        QCOMPARE(PasswordProtector::unprotect(QString()), QString());
    }

    void clearValueUnchanged_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("clear password") << "eskiSifre";
        QTest::newRow("marker in other case") << "enc1:abc";
        QTest::newRow("marker later in the text") << "x ENC1:abc";
    }

    // Text without the marker at its very start and in exact case comes back as it is, so
    // passwords stored in clear stay usable.
    void clearValueUnchanged() {
        QFETCH(QString, stored);
        QVERIFY(!PasswordProtector::isProtected(stored));
        QCOMPARE(PasswordProtector::unprotect(stored), stored);
    }

    void damagedValue_data() {
        QTest::addColumn<QString>("stored");
        const QString good = PasswordProtector::protect(QStringLiteral("gizli"));
        QString flipped = good;
        // Index 10 lies behind the marker, in the encoded part. An A becomes B and anything else
        // becomes A, so the text differs in every case.
        flipped[10] = flipped[10] == u'A' ? u'B' : u'A';
        QTest::newRow("marker alone") << "ENC1:";
        QTest::newRow("not Base64") << "ENC1:bu*Base64*değil";
        // 30 bytes make 40 valid Base64 characters, so the decoding succeeds and the length has to
        // give the value away.
        QTest::newRow("shorter than nonce and tag")
            << "ENC1:" + QString::fromLatin1(QByteArray(30, 'k').toBase64());
        QTest::newRow("one character changed") << flipped;
        // Four characters are one whole Base64 group, so what is left is still well formed.
        QTest::newRow("cut short") << good.left(good.size() - 4);
    }

    void damagedValue() {
        QFETCH(QString, stored);
        QVERIFY(unprotectError(stored).startsWith(Damaged));
    }

    void anotherUsersKey() {
        const QString stored = PasswordProtector::protect(QStringLiteral("gizli"));
        PasswordProtector::setKeyFolder(m_dir.filePath(QStringLiteral("baska-kullanici")));
        // A value made with another key gives the same message as a damaged one.
        QVERIFY(unprotectError(stored).startsWith(Damaged));
        // The own key is read back from its file, not only held in memory.
        PasswordProtector::setKeyFolder(m_folder);
        QCOMPARE(PasswordProtector::unprotect(stored), QStringLiteral("gizli"));
    }

    void keyFileForOwnerOnly_data() {
        QTest::addColumn<int>("umask");
        QTest::newRow("usual umask") << 022;
        // Nothing is masked here, so the modes checked below have to come from the code that
        // creates the folder and the file.
        QTest::newRow("umask letting everyone in") << 0;
    }
    // The umask in octal is part of the folder name, yeni-22 and yeni-0, so each row starts
    // without a key.
    void keyFileForOwnerOnly() {
        QFETCH(int, umask);
        // A folder that does not exist yet, one level below another missing one.
        const QString folder =
            m_dir.filePath(QStringLiteral("yeni-%1/aktarim").arg(QString::number(umask, 8)));
        PasswordProtector::setKeyFolder(folder);
        QCOMPARE(PasswordProtector::keyFolder(), folder);
        {
#ifdef Q_OS_UNIX
            // The umask belongs to the whole process, so the object lives just for the call that
            // creates the key.
            const FileModes::Umask scope{mode_t(umask)};
#endif
            PasswordProtector::protect(QStringLiteral("gizli"));
        }
        const QFileInfo info(keyFile(folder));
        QVERIFY(info.isFile());
        QCOMPARE(info.size(), 32);
#ifdef Q_OS_UNIX
        // The folder is the key's alone; the key is read and written by its owner only.
        QCOMPARE(FileModes::of(folder), 0700);
        QCOMPARE(FileModes::of(keyFile(folder)), 0600);
#endif
        // Only the key is left in the folder, no temporary file.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("parola.key")});

        // Later uses keep the same key.
        const QByteArray key = SettingsFiles::read(keyFile(folder));
        PasswordProtector::setKeyFolder(folder);
        PasswordProtector::protect(QStringLiteral("yine"));
        // The bytes were read before the second protect call, so a newly made key would show as a
        // difference.
        QCOMPARE(SettingsFiles::read(keyFile(folder)), key);
    }

    void keyFileDamaged() {
        const QString folder = m_dir.filePath(QStringLiteral("bozuk"));
        QVERIFY(QDir().mkpath(folder));
        SettingsFiles::write(keyFile(folder), "kisa");
        PasswordProtector::setKeyFolder(folder);
        try {
            PasswordProtector::protect(QStringLiteral("gizli"));
            // QFAIL returns from the test, so a call that does not throw cannot pass.
            QFAIL("A short key file was accepted.");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), QStringLiteral("Parola anahtarı bozuk: ") + keyFile(folder));
        }
    }

    void keyCannotBeCreated() {
        // Below a regular file no folder can be made, not even by root.
        SettingsFiles::write(m_dir.filePath(QStringLiteral("dosya")), "x");
        const QString folder = m_dir.filePath(QStringLiteral("dosya/aktarim"));
        PasswordProtector::setKeyFolder(folder);
        try {
            PasswordProtector::protect(QStringLiteral("gizli"));
            QFAIL("A key was made where no file can be.");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), QStringLiteral("Parola anahtarı oluşturulamadı: ") + folder +
                                      QStringLiteral("/parola.key"));
        }
    }
};

// main adds up the returned failure counts. The test object is local, so its temporary folder is
// gone before the next class runs.
int runPasswordProtectorTest(int argc, char **argv) {
    PasswordProtectorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PasswordProtectorTest.moc"
