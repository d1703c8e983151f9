// The central database's dialects: which one a location's text chooses and what it makes of the
// text, the locations it refuses, a connection set to only read (a write is refused on both), and
// that no code outside the dialect classes asks which dialect it has.
#include "AppError.h"
#include "CentralDatabase.h"
#include "CentralDialect.h"
#include "PgTestServer.h"
#include "TestDirs.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

class TestCentralDialect : public QObject {
    Q_OBJECT

private slots:
    void choosesFromTheLocation_data();
    void choosesFromTheLocation();
    void refusesLocation_data();
    void refusesLocation();
    void readOnlyRefusesWrites_data();
    void readOnlyRefusesWrites();
    void onlyTheDialectsAskWhichKind();
};

void TestCentralDialect::choosesFromTheLocation_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("inFile");

    const QString cwd = QDir::currentPath();
    QTest::newRow("relative file") << "merkez.db"
                                   << "sqlite" << cwd + "/merkez.db" << cwd + "/merkez.db" << true;
    QTest::newRow("sqlite: prefix, any case") << "  SQLite:/tmp/a b/AKTARIM.db "
                                              << "sqlite"
                                              << "/tmp/a b/AKTARIM.db"
                                              << "/tmp/a b/AKTARIM.db" << true;
    // Every text that is not an address is a file, even one that looks like another scheme.
    QTest::newRow("other scheme is a file")
        << "mysql://h/db"
        << "sqlite" << cwd + "/mysql:/h/db" << cwd + "/mysql:/h/db" << true;
    QTest::newRow("address") << "postgresql://db.example:5433/merkez"
                             << "postgresql"
                             << "postgresql://db.example:5433/merkez"
                             << "postgresql://db.example:5433/merkez" << false;
    QTest::newRow("address with user, any case") << " PostgreSQL://aktarim@db.example/merkez"
                                                 << "postgresql"
                                                 << "PostgreSQL://aktarim@db.example/merkez"
                                                 << "PostgreSQL://db.example/merkez" << false;
}

void TestCentralDialect::choosesFromTheLocation() {
    QFETCH(QString, location);
    QFETCH(QString, folder);
    QFETCH(QString, kept);
    QFETCH(QString, shown);
    QFETCH(bool, inFile);
    const std::unique_ptr<CentralDialect> dialect = CentralDialect::fromLocation(location);
    QCOMPARE(dialect->scriptFolder(), folder);
    QCOMPARE(QDir::cleanPath(dialect->location()), QDir::cleanPath(kept));
    QCOMPARE(QDir::cleanPath(dialect->shownLocation()), QDir::cleanPath(shown));
    QCOMPARE(dialect->file().isEmpty(), !inFile);
    if (inFile)
        QCOMPARE(dialect->file(), dialect->location());
    // The database's connection is the dialect's; its scripts are found in the dialect's folder.
    CentralDatabase db(location);
    QCOMPARE(db.dialect().scriptFolder(), folder);
    QVERIFY(!db.script(QStringLiteral("schema")).isEmpty());
}

void TestCentralDialect::refusesLocation_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("message");

    const QString unset = QStringLiteral("Merkezi veritabanının yeri ayarlanmamış.");
    const QString invalid = QStringLiteral("Merkezi veritabanı adresi geçersiz: %1 "
                                           "(postgresql://sunucu:port/veritabanı bekleniyordu).");
    QTest::newRow("empty") << "" << unset;
    QTest::newRow("blanks") << "  \t " << unset;
    QTest::newRow("no database") << "postgresql://h" << invalid.arg("postgresql://h");
    QTest::newRow("no host") << "postgresql:///merkez" << invalid.arg("postgresql:///merkez");
    QTest::newRow("path below the database")
        << "postgresql://h/a/b" << invalid.arg("postgresql://h/a/b");
    // A malformed address is shown without its user information, which may hold a password.
    QTest::newRow("malformed with password")
        << "postgresql://u:gizli@h" << invalid.arg("postgresql://h");
    QTest::newRow("password") << "postgresql://u:gizli@h/merkez"
                              << "Merkezi veritabanı adresine şifre yazılamaz; şifreyi "
                                 "PostgreSQL'in parola dosyasına (.pgpass) yazın.";
}

void TestCentralDialect::refusesLocation() {
    QFETCH(QString, location);
    QFETCH(QString, message);
    try {
        CentralDatabase db(location);
        QFAIL("the location was taken");
    } catch (const AppError &e) {
        QCOMPARE(e.message(), message);
    }
}

void TestCentralDialect::readOnlyRefusesWrites_data() {
    QTest::addColumn<bool>("postgresql");
    QTest::newRow("sqlite") << false;
    QTest::newRow("postgresql") << true;
}

void TestCentralDialect::readOnlyRefusesWrites() {
    QFETCH(bool, postgresql);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString location = dir.filePath(QStringLiteral("AKTARIM.db"));
    PgTestServer server;
    if (postgresql) {
        if (!server.available())
            QSKIP(qPrintable(PgTestServer::skipReason()));
        QUrl address;
        address.setScheme(QStringLiteral("postgresql"));
        address.setUserName(server.user());
        address.setHost(server.host());
        address.setPort(server.port());
        address.setPath(QLatin1Char('/') + server.database());
        location = address.toString();
    } else {
        CentralDatabase made(location);
        made.open(true);
        made.run(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    }
    CentralDatabase db(location);
    db.setReadOnly();
    db.open();
    QSqlQuery read = db.run(QStringLiteral("SELECT 1"));
    QVERIFY(read.next());
    read.finish();
    // The table name is unused elsewhere, so a write let through would change nothing shared.
    const QString table = PgTestServer::uniqueName(QStringLiteral("nur_lesen"));
    QVERIFY_THROWS_EXCEPTION(AppError,
                             db.run(QStringLiteral("CREATE TABLE %1 (x INTEGER)").arg(table)));
    if (!postgresql)
        QVERIFY_THROWS_EXCEPTION(AppError, db.run(QStringLiteral("INSERT INTO t VALUES (1)")));
}

// A dialect is asked what it does, never which one it is: outside the dialect classes no source
// names the dialect enum or a dialect class, nor tests a connection's driver. The source and target
// connections (src/db) have their own seam and are left to it.
void TestCentralDialect::onlyTheDialectsAskWhichKind() {
    const QString src = TestDirs::sourceDir() + QStringLiteral("/src");
    QVERIFY2(QFileInfo(src).isDir(), qPrintable(src));
    static const QRegularExpression dialectFile(
        QStringLiteral("^(CentralDialect|SqliteCentralDialect|PostgresCentralDialect)\\.(h|cpp)$"));
    static const QRegularExpression asking(
        QStringLiteral("\\bDialect::|\\bdriverName\\s*\\(|\\b(Sqlite|Postgres)CentralDialect\\b"));
    QStringList found;
    int scanned = 0;
    QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = QDir(src).relativeFilePath(info.filePath());
        if (dialectFile.match(info.fileName()).hasMatch() ||
            relative.startsWith(QLatin1String("db/")))
            continue;
        QFile file(info.filePath());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(info.filePath()));
        ++scanned;
        int line = 0;
        while (!file.atEnd()) {
            ++line;
            const QString text = QString::fromUtf8(file.readLine());
            if (asking.match(text).hasMatch())
                found.append(
                    QStringLiteral("src/%1:%2: %3").arg(relative).arg(line).arg(text.trimmed()));
        }
    }
    QVERIFY(scanned > 0);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestCentralDialect)
#include "tst_centraldialect.moc"
