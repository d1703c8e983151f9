// The central database's SQLite file and the files SQLite keeps beside it: a connection that
// writes puts the file in write-ahead-log mode with every commit flushed (a file an earlier version
// made with a rollback journal included), a connection that only reads leaves the file's journal
// as it is and reads what the log holds, the log and its index are private to the owner like the
// file, and a file another connection is reading in its rollback journal still opens.
#include "AppError.h"
#include "CentralDatabase.h"
#include "FileModes.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A plain QSQLITE connection to `path`, as an earlier version or another program opens the file.
class PlainConnection {
public:
    explicit PlainConnection(const QString &path)
        : m_name(QStringLiteral("duz-%1").arg(++s_count)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open())
            QTest::qFail(qPrintable(db.lastError().text()), __FILE__, __LINE__);
    }
    ~PlainConnection() {
        database().close();
        QSqlDatabase::removeDatabase(m_name);
    }
    PlainConnection(const PlainConnection &) = delete;
    PlainConnection &operator=(const PlainConnection &) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    void run(const QString &sql) {
        QSqlQuery query(database());
        if (!query.exec(sql))
            QTest::qFail(qPrintable(sql + QStringLiteral(": ") + query.lastError().text()),
                         __FILE__, __LINE__);
    }

private:
    inline static int s_count = 0;
    QString m_name;
};

QString valueOf(CentralDatabase &db, const QString &sql) {
    QSqlQuery query = db.run(sql);
    return query.next() ? query.value(0).toString() : QString();
}

// The journal the file's header keeps for every connection: 1 a rollback journal, 2 the
// write-ahead log; 0 for a file without a header yet.
int headerJournal(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = file.read(20);
    return header.size() < 20 ? 0 : int(header.at(18));
}

// A central database of this version with a table T of three rows; nothing holds it open.
void makeCentral(const QString &path) {
    CentralDatabase made(path);
    made.open(true);
    made.createSchema();
    made.run(QStringLiteral("CREATE TABLE T (X INTEGER)"));
    made.run(QStringLiteral("INSERT INTO T VALUES (1), (2), (3)"));
}

// The same file as an earlier version left it: its rollback journal in the header.
void makeEarlierCentral(const QString &path) {
    makeCentral(path);
    PlainConnection plain(path);
    plain.run(QStringLiteral("PRAGMA journal_mode=DELETE"));
}
} // namespace

class TestCentralSqliteFile : public QObject {
    Q_OBJECT

private slots:
    void journalOfTheFile_data();
    void journalOfTheFile();
    void readOnlyReadsTheLog_data();
    void readOnlyReadsTheLog();
    void filesArePrivate_data();
    void filesArePrivate();
    void opensWhileAnotherReadsItsRollbackJournal();
};

void TestCentralSqliteFile::journalOfTheFile_data() {
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("header");
    QTest::newRow("made by this version") << false << false << "wal" << 2;
    QTest::newRow("made by this version, read-only") << false << true << "wal" << 2;
    QTest::newRow("an earlier version's file") << true << false << "wal" << 2;
    QTest::newRow("an earlier version's file, read-only") << true << true << "delete" << 1;
}

// Written to, the file keeps a write-ahead log whose every commit is flushed to the disk, and
// keeps it for every later connection; read only, it is left as it was. Its rows stay.
void TestCentralSqliteFile::journalOfTheFile() {
    QFETCH(bool, earlier);
    QFETCH(bool, readOnly);
    QFETCH(QString, mode);
    QFETCH(int, header);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("AKTARIM.db"));
    try {
        if (earlier)
            makeEarlierCentral(path);
        else
            makeCentral(path);
        QCOMPARE(headerJournal(path), earlier ? 1 : 2);
        {
            CentralDatabase db(path);
            if (readOnly)
                db.setReadOnly();
            db.open();
            QCOMPARE(valueOf(db, QStringLiteral("PRAGMA journal_mode")), mode);
            QCOMPARE(valueOf(db, QStringLiteral("SELECT count(*) FROM T")), QStringLiteral("3"));
            if (!readOnly) {
                // 2: FULL.
                QCOMPARE(valueOf(db, QStringLiteral("PRAGMA synchronous")), QStringLiteral("2"));
                db.run(QStringLiteral("INSERT INTO T VALUES (4)"));
                // Another connection reads the commit while it is in the log alone.
                CentralDatabase reader(path);
                reader.setReadOnly();
                reader.open();
                QCOMPARE(valueOf(reader, QStringLiteral("SELECT count(*) FROM T")),
                         QStringLiteral("4"));
            }
        }
        QCOMPARE(headerJournal(path), header);
        // A later connection of any program finds the file's journal in its header.
        PlainConnection later(path);
        QSqlQuery query(later.database());
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next());
        QCOMPARE(query.value(0).toString(), mode);
    } catch (const AppError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

void TestCentralSqliteFile::readOnlyReadsTheLog_data() {
    QTest::addColumn<bool>("writerOpen");
    QTest::newRow("the writer holds the file, its commits in the log") << true;
    QTest::newRow("nobody holds the file") << false;
}

// A connection that only reads (the move's source, the health check) sees every commit, also one
// still in the log, and writes nothing.
void TestCentralSqliteFile::readOnlyReadsTheLog() {
    QFETCH(bool, writerOpen);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("AKTARIM.db"));
    try {
        makeCentral(path);
        auto writer = std::make_unique<CentralDatabase>(path);
        writer->open();
        writer->run(QStringLiteral("INSERT INTO T VALUES (4), (5)"));
        if (writerOpen)
            QVERIFY(QFile(path + QStringLiteral("-wal")).size() > 0);
        else
            writer.reset();
        CentralDatabase reader(path);
        reader.setReadOnly();
        reader.open();
        QCOMPARE(valueOf(reader, QStringLiteral("SELECT count(*) FROM T")), QStringLiteral("5"));
        QCOMPARE(valueOf(reader, QStringLiteral("SELECT max(X) FROM T")), QStringLiteral("5"));
        QVERIFY_THROWS_EXCEPTION(AppError, reader.run(QStringLiteral("INSERT INTO T VALUES (6)")));
    } catch (const AppError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

void TestCentralSqliteFile::filesArePrivate_data() {
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("made by this version") << false << false;
    QTest::newRow("an earlier version's file") << true << false;
    QTest::newRow("opened read-only") << false << true;
}

// The log holds the rows of the last commits and its index the file's pages: both are readable
// by the owner alone like the file, whatever the umask of the process that makes them.
void TestCentralSqliteFile::filesArePrivate() {
#ifdef Q_OS_UNIX
    QFETCH(bool, earlier);
    QFETCH(bool, readOnly);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("AKTARIM.db"));
    const FileModes::Umask everyone{0};
    try {
        if (earlier)
            makeEarlierCentral(path);
        else
            makeCentral(path);
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
        QVERIFY(!QFile::exists(path + QStringLiteral("-shm")));
        CentralDatabase db(path);
        if (readOnly)
            db.setReadOnly();
        db.open();
        if (readOnly)
            QCOMPARE(valueOf(db, QStringLiteral("SELECT count(*) FROM T")), QStringLiteral("3"));
        else
            db.run(QStringLiteral("INSERT INTO T VALUES (4)"));
        for (const char *suffix : {"", "-wal", "-shm"})
            QVERIFY2(FileModes::of(path + QLatin1String(suffix)) == 0600, suffix);
    } catch (const AppError &e) {
        QFAIL(qPrintable(e.message()));
    }
#else
    QSKIP("permission bits are POSIX's");
#endif
}

// An earlier version's file that another connection is reading when it is opened to write: the
// connection goes on in the rollback journal after its wait, and a later one switches the file.
void TestCentralSqliteFile::opensWhileAnotherReadsItsRollbackJournal() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("AKTARIM.db"));
    try {
        makeEarlierCentral(path);
        {
            PlainConnection other(path);
            QSqlQuery reading(other.database());
            reading.setForwardOnly(true);
            QVERIFY(reading.exec(QStringLiteral("SELECT X FROM T")) && reading.next());
            CentralDatabase db(path);
            db.open();
            QCOMPARE(valueOf(db, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
            QCOMPARE(valueOf(db, QStringLiteral("SELECT count(*) FROM T")), QStringLiteral("3"));
        }
        QCOMPARE(headerJournal(path), 1);
        CentralDatabase later(path);
        later.open();
        QCOMPARE(valueOf(later, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
        later.run(QStringLiteral("INSERT INTO T VALUES (4)"));
        QCOMPARE(valueOf(later, QStringLiteral("SELECT count(*) FROM T")), QStringLiteral("4"));
    } catch (const AppError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(TestCentralSqliteFile)
#include "tst_centralsqlitefile.moc"
