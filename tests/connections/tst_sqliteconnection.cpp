// Connections to the SQLite folder server: attach order, statements across catalogues, atomic
// commits across files, refused names, the scratch file, and splitting of batches.
#include "AppError.h"
#include "FileModes.h"
#include "HataMetni.h"
#include "SablonYerlestirme.h"
#include "ScratchFile.h"
#include "SqlSplitter.h"
#include "VeritabaniBaglantisi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {
// Creates <dir>/<name>.db holding a table T with one row naming the file, and KAYIT(A, B).
void makeCatalogue(const QString &dir, const QString &name) {
    const QString connection = QStringLiteral("hazirlik-") + name;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(dir).filePath(name + QStringLiteral(".db")));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        // Fixtures need no durability: one transaction without waiting for the disk.
        for (const QString &sql :
             {QStringLiteral("PRAGMA synchronous=OFF"), QStringLiteral("BEGIN"),
              QStringLiteral("CREATE TABLE T (AD TEXT)"),
              QStringLiteral("INSERT INTO T VALUES ('%1')").arg(name),
              QStringLiteral("CREATE TABLE KAYIT (A INTEGER, B TEXT)"), QStringLiteral("COMMIT")})
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

} // namespace

class TestSqliteConnection : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString folder() const { return m_dir.path(); }

    void openConnection(VeritabaniBaglantisi &c, const QString &own, const QString &other) {
        c.setServer(folder());
        c.setCatalogues(own, other);
        c.open();
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        for (const QString &name :
             QDir(folder()).entryList({QStringLiteral("*")}, QDir::Files | QDir::Hidden))
            QFile::remove(QDir(folder()).filePath(name));
        makeCatalogue(folder(), QStringLiteral("HEDEF"));
        makeCatalogue(folder(), QStringLiteral("KAYNAK"));
    }

    // Unqualified names resolve to the own catalogue; the central database comes last.
    void attachOrder_data() {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("central");
        QTest::addColumn<QStringList>("attached");
        QTest::newRow("target connection")
            << "HEDEF"
            << "KAYNAK" << false << QStringList{"main", "HEDEF", "KAYNAK"};
        QTest::newRow("source connection")
            << "KAYNAK"
            << "HEDEF" << false << QStringList{"main", "KAYNAK", "HEDEF"};
        QTest::newRow("central present")
            << "HEDEF"
            << "KAYNAK" << true << QStringList{"main", "HEDEF", "KAYNAK", "AKTARIM"};
        QTest::newRow("no other catalogue")
            << "HEDEF"
            << "" << true << QStringList{"main", "HEDEF", "AKTARIM"};
        QTest::newRow("same catalogue twice is attached once")
            << "HEDEF"
            << "hedef" << false << QStringList{"main", "HEDEF"};
        QTest::newRow("central as own catalogue")
            << "AKTARIM"
            << "HEDEF" << true << QStringList{"main", "AKTARIM", "HEDEF"};
    }
    void attachOrder() {
        QFETCH(QString, own);
        QFETCH(QString, other);
        QFETCH(bool, central);
        QFETCH(QStringList, attached);
        if (central)
            makeCatalogue(folder(), QStringLiteral("AKTARIM"));
        VeritabaniBaglantisi c;
        openConnection(c, own, other);
        QVERIFY(c.isConnected());
        const auto list = c.openQuery(QStringLiteral("PRAGMA database_list"));
        QStringList names;
        for (const auto &row : list.rows)
            names.append(row.at(1).toString());
        QCOMPARE(names, attached);
        QCOMPARE(c.fieldByName(QStringLiteral("SELECT AD FROM T"), QStringLiteral("AD")).toString(),
                 own);
    }

    // A catalogue whose name a statement must quote (a hyphen, a blank, a leading digit): its
    // file is attached under that name, and catalogue texts that quote the placeholder run
    // against it from either side.
    void quotedCatalogueNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("hyphen") << "ESKI-AHBS";
        QTest::newRow("blank") << "2024 DATA";
        QTest::newRow("leading digit") << "1AHBS";
    }
    void quotedCatalogueNames() {
        QFETCH(QString, name);
        makeCatalogue(folder(), name);
        QVERIFY(QFileInfo(QDir(folder()).filePath(name + QStringLiteral(".db"))).isFile());
        SablonDegerleri d;
        d.FAktCatolog = name;
        d.FTembrixCatolog = QStringLiteral("HEDEF");
        QCOMPARE(messageOf([&] { KatalogAdlariniDenetle(d); }), QString());

        VeritabaniBaglantisi kaynak, hedef;
        const QString error = messageOf([&] {
            openConnection(kaynak, name, QStringLiteral("HEDEF"));
            openConnection(hedef, QStringLiteral("HEDEF"), name);
        });
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString select = KatalogYerlestir(d, QStringLiteral("SELECT * FROM \"%frm\".T"));
        QCOMPARE(select, QStringLiteral("SELECT * FROM \"%1\".T").arg(name));
        QCOMPARE(kaynak.fieldByName(select, QStringLiteral("AD")).toString(), name);
        QCOMPARE(hedef.fieldByName(select, QStringLiteral("AD")).toString(), name);
        QCOMPARE(
            kaynak.fieldByName(QStringLiteral("SELECT AD FROM T"), QStringLiteral("AD")).toString(),
            name);
        kaynak.execute(KatalogYerlestir(
            d, QStringLiteral("INSERT INTO %nrvl.KAYIT (A, B) SELECT 1, AD FROM \"%frm\".T")));
        QCOMPARE(hedef.fieldByName(QStringLiteral("SELECT B FROM KAYIT"), QStringLiteral("B"))
                     .toString(),
                 name);
    }

    void crossCatalogueInsertSelect() {
        VeritabaniBaglantisi hedef, kaynak;
        openConnection(hedef, QStringLiteral("HEDEF"), QStringLiteral("KAYNAK"));
        openConnection(kaynak, QStringLiteral("KAYNAK"), QStringLiteral("HEDEF"));
        kaynak.execute(
            QStringLiteral("INSERT INTO KAYIT VALUES (1, 'bir'), (2, 'iki'), (3, NULL)"));
        // The transfer's form: the source connection names both catalogues.
        kaynak.execute(QStringLiteral("INSERT INTO HEDEF.KAYIT (A, B)\n"
                                      "SELECT A, B FROM KAYNAK.KAYIT WHERE A > 1"));
        const auto rows = hedef.openQuery(QStringLiteral("SELECT A, B FROM KAYIT ORDER BY A"));
        QCOMPARE(rows.columns, (QStringList{"A", "B"}));
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.rows.at(0).at(1).toString(), QStringLiteral("iki"));
        QVERIFY(rows.rows.at(1).at(1).isNull());
        QCOMPARE(hedef.rowCount(QStringLiteral("SELECT * FROM KAYIT")), 2);
        QCOMPARE(kaynak.rowCount(QStringLiteral("SELECT * FROM KAYIT")), 3);
    }

    // A commit across files is atomic only with a real main file and a rollback journal in
    // every file; a failing batch inside a transaction leaves both files untouched.
    void commitAcrossFiles() {
        VeritabaniBaglantisi c;
        openConnection(c, QStringLiteral("KAYNAK"), QStringLiteral("HEDEF"));
        const auto list = c.openQuery(QStringLiteral("PRAGMA database_list"));
        for (const auto &row : list.rows) {
            const QString schema = row.at(1).toString();
            QVERIFY2(!row.at(2).toString().isEmpty(), qPrintable(schema + " is not a file"));
            QCOMPARE(c.fieldByName(QStringLiteral("PRAGMA \"%1\".journal_mode").arg(schema),
                                   QStringLiteral("journal_mode"))
                         .toString(),
                     QStringLiteral("delete"));
        }
        const QString failing = messageOf([&] {
            c.execute(QStringLiteral("BEGIN;\n"
                                     "INSERT INTO HEDEF.KAYIT VALUES (1, 'a');\n"
                                     "INSERT INTO KAYNAK.KAYIT VALUES (1, 'a');\n"
                                     "INSERT INTO YOK VALUES (1);\n"
                                     "COMMIT;"));
        });
        QVERIFY2(failing.contains(QLatin1String("no such table: YOK")), qPrintable(failing));
        c.execute(QStringLiteral("ROLLBACK"));
        QVERIFY(c.isEmpty(QStringLiteral("SELECT * FROM HEDEF.KAYIT")));
        QVERIFY(c.isEmpty(QStringLiteral("SELECT * FROM KAYNAK.KAYIT")));

        c.execute(QStringLiteral("BEGIN; INSERT INTO HEDEF.KAYIT VALUES (1, 'a');"
                                 "INSERT INTO KAYNAK.KAYIT VALUES (1, 'a'); COMMIT;"));
        VeritabaniBaglantisi other;
        openConnection(other, QStringLiteral("HEDEF"), QString());
        QCOMPARE(other.rowCount(QStringLiteral("SELECT * FROM KAYIT")), 1);
    }

    // The central database in the folder keeps the write-ahead log its service gives it: a
    // connection opens beside the service's (which holds commits in the log) and reads them, and
    // it leaves the file's journal as it found it for the service's next connection.
    void centralKeepsItsJournal_data() {
        QTest::addColumn<bool>("serviceOpen");
        QTest::newRow("the service holds the central database") << true;
        QTest::newRow("nobody holds the central database") << false;
    }
    void centralKeepsItsJournal() {
        QFETCH(bool, serviceOpen);
        makeCatalogue(folder(), QStringLiteral("AKTARIM"));
        const QString central = QDir(folder()).filePath(QStringLiteral("AKTARIM.db"));
        const QString serviceConnection = QStringLiteral("merkez-servisi");
        const auto removeService =
            qScopeGuard([&] { QSqlDatabase::removeDatabase(serviceConnection); });
        {
            QSqlDatabase service =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), serviceConnection);
            service.setDatabaseName(central);
            QVERIFY2(service.open(), qPrintable(service.lastError().text()));
            QSqlQuery q(service);
            for (const QString &sql : {QStringLiteral("PRAGMA journal_mode=WAL"),
                                       QStringLiteral("INSERT INTO T VALUES ('kayıt')")})
                QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
            q.finish();
            if (!serviceOpen)
                service.close();

            VeritabaniBaglantisi c;
            QCOMPARE(messageOf([&] {
                         openConnection(c, QStringLiteral("HEDEF"), QStringLiteral("KAYNAK"));
                     }),
                     QString());
            const auto modeOf = [&](const QString &schema) {
                return c
                    .fieldByName(QStringLiteral("PRAGMA \"%1\".journal_mode").arg(schema),
                                 QStringLiteral("journal_mode"))
                    .toString();
            };
            QCOMPARE(modeOf(QStringLiteral("AKTARIM")), QStringLiteral("wal"));
            for (const char *schema : {"main", "HEDEF", "KAYNAK"})
                QCOMPARE(modeOf(QLatin1String(schema)), QStringLiteral("delete"));
            QCOMPARE(c.rowCount(QStringLiteral("SELECT * FROM AKTARIM.T WHERE AD = 'kayıt'")), 1);
            c.close();
            service.close();
        }
        // The file's header names the log for whoever opens it next.
        QFile file(central);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(int(file.read(20).at(18)), 2);
    }

    void refusedOpen_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing folder") << "/yok/olmayan/klasor"
                                        << "HEDEF"
                                        << "KAYNAK"
                                        << "Veritabanı klasörü bulunamadı: /yok/olmayan/klasor";
        QTest::newRow("missing own file") << ""
                                          << "YOK"
                                          << "KAYNAK"
                                          << "Veritabanı dosyası bulunamadı: %1/YOK.db";
        QTest::newRow("missing other file") << ""
                                            << "HEDEF"
                                            << "YOK2"
                                            << "Veritabanı dosyası bulunamadı: %1/YOK2.db";
        QTest::newRow("empty own name") << ""
                                        << ""
                                        << "KAYNAK"
                                        << "Veritabanı (katalog) adı boş.";
        QTest::newRow("empty server") << " "
                                      << "HEDEF"
                                      << ""
                                      << "Bağlantı yolu (sunucu) boş.";
        const QString invalid = QStringLiteral("Veritabanı (katalog) adı geçersiz");
        QTest::newRow("slash") << ""
                               << "alt/HEDEF"
                               << "" << invalid;
        QTest::newRow("backslash") << ""
                                   << "alt\\HEDEF"
                                   << "" << invalid;
        QTest::newRow("parent") << ""
                                << "../HEDEF"
                                << "" << invalid;
        QTest::newRow("dots alone") << ""
                                    << ".."
                                    << "" << invalid;
        QTest::newRow("drive") << ""
                               << "C:HEDEF"
                               << "" << invalid;
        QTest::newRow("control character") << ""
                                           << "HED\nEF"
                                           << "" << invalid;
        QTest::newRow("other with slash") << ""
                                          << "HEDEF"
                                          << "/etc/passwd" << invalid;
    }
    void refusedOpen() {
        QFETCH(QString, server);
        QFETCH(QString, own);
        QFETCH(QString, other);
        QFETCH(QString, message);
        // A file one level up that a "../" name would reach.
        QTemporaryDir outer;
        const QString inner = QDir(outer.path()).filePath(QStringLiteral("klasor"));
        QVERIFY(QDir().mkpath(inner));
        makeCatalogue(outer.path(), QStringLiteral("HEDEF"));
        makeCatalogue(inner, QStringLiteral("HEDEF"));
        makeCatalogue(inner, QStringLiteral("KAYNAK"));
        VeritabaniBaglantisi c;
        c.setServer(server.isEmpty() ? inner : server);
        c.setCatalogues(own, other);
        const QString error = messageOf([&] { c.open(); });
        QVERIFY2(
            error.startsWith(message.contains(QLatin1String("%1")) ? message.arg(inner) : message),
            qPrintable(error));
        QVERIFY(!c.isConnected());
        // Nothing was created by the attempt.
        QCOMPARE(QDir(inner).entryList(QDir::Files).size(), 2);
    }

    void scratchFileRemovedOnCloseAndReconnect() {
        VeritabaniBaglantisi c;
        c.close(); // closing a closed connection is no error
        openConnection(c, QStringLiteral("HEDEF"), QStringLiteral("KAYNAK"));
        const QString scratch =
            c.openQuery(QStringLiteral("PRAGMA database_list")).rows.at(0).at(2).toString();
        QVERIFY(QFileInfo(scratch).isFile());
        QVERIFY(!scratch.startsWith(folder()));
        c.execute(QStringLiteral("INSERT INTO KAYIT VALUES (7, 'yedi')"));
        c.close();
        QVERIFY(!c.isConnected());
        QVERIFY(!QFileInfo::exists(scratch));
        c.close();
        QVERIFY(messageOf([&] {
                    c.execute(QStringLiteral("SELECT 1"));
                }).contains(QStringLiteral("açık değil")));

        // The catalogues are attached again on the next open.
        c.open();
        QVERIFY(c.isConnected());
        QCOMPARE(
            c.fieldByName(QStringLiteral("SELECT B FROM KAYIT"), QStringLiteral("b")).toString(),
            QStringLiteral("yedi"));
        QCOMPARE(c.openQuery(QStringLiteral("PRAGMA database_list")).rowCount(), 3);
    }

    // A killed process leaves its scratch file (and maybe its journal) in the temporary folder. The
    // next connection to open removes what belongs to a process that no longer runs, and nothing
    // else: not a live process's files, not a set that still holds the journal of a commit across
    // files, not files of other names. "<dead>" and "<live>" stand for process ids.
    void staleScratchFilesAreSwept_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("kept");
        const QString dead = QStringLiteral("aktarim-gecici-<dead>-a1B2c3.db");
        const QString live = QStringLiteral("aktarim-gecici-<live>-a1B2c3.db");
        QTest::newRow("a dead process's file") << QStringList{dead} << QStringList();
        QTest::newRow("a dead process's file and its journal")
            << QStringList{dead, dead + "-journal"} << QStringList();
        QTest::newRow("a journal whose file is gone")
            << QStringList{dead + "-journal"} << QStringList();
        QTest::newRow("a commit across files cut short: kept whole")
            << QStringList{dead, dead + "-mj0A1B2C3D"} << QStringList{dead, dead + "-mj0A1B2C3D"};
        QTest::newRow("a live process's file: this test's")
            << QStringList{live, live + "-journal"} << QStringList{live, live + "-journal"};
        const QStringList others{"aktarim-a1B2c3.db", "aktarim-gecici-<dead>.db",
                                 "aktarim-gecici-x-a1B2c3.db", "baska-<dead>-a1B2c3.db",
                                 "aktarim-gecici-<dead>-a1B2c3.dbx"};
        QTest::newRow("other names") << others << others;
    }
    void staleScratchFilesAreSwept() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, kept);
        // A temporary folder of this test's own.
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QByteArray previous = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        const auto restore = qScopeGuard([&] {
            if (previous.isEmpty())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", previous);
        });
        if (QDir(QDir::tempPath()) != QDir(temp.path()))
            QSKIP("The temporary folder is not taken from TMPDIR here.");

        // The id of a process that has ended.
        QProcess ended;
        ended.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
        QVERIFY(ended.waitForStarted());
        const QString dead = QString::number(ended.processId());
        QVERIFY(ended.waitForFinished());
        QVERIFY(!ScratchFile::processRuns(dead.toLongLong()));
        const QString live = QString::number(QCoreApplication::applicationPid());
        const auto real = [&](QString name) {
            return temp.filePath(
                name.replace(QLatin1String("<dead>"), dead).replace(QLatin1String("<live>"), live));
        };
        for (const QString &name : std::as_const(files)) {
            QFile file(real(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        VeritabaniBaglantisi c;
        openConnection(c, QStringLiteral("HEDEF"), QStringLiteral("KAYNAK"));
        for (const QString &name : std::as_const(files))
            QVERIFY2(QFileInfo::exists(real(name)) == kept.contains(name), qPrintable(name));
        // The connection's own scratch file: this process's, readable by its owner alone.
        const QString scratch =
            c.openQuery(QStringLiteral("PRAGMA database_list")).rows.at(0).at(2).toString();
        QCOMPARE(QFileInfo(scratch).dir(), QDir(temp.path()));
        QVERIFY2(QFileInfo(scratch).fileName().startsWith("aktarim-gecici-" + live + "-"),
                 qPrintable(scratch));
#ifdef Q_OS_UNIX
        QCOMPARE(FileModes::of(scratch), 0600);
#endif
        c.close();
        QVERIFY(!QFileInfo::exists(scratch));
        for (const QString &name : std::as_const(kept))
            QVERIFY2(QFileInfo::exists(real(name)), qPrintable(name));
    }

    // Server errors carry SQLite's own text; nothing rewrites a name written for SQL Server.
    void serverErrors_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing table") << "SELECT * FROM YOK"
                                       << "no such table: YOK";
        QTest::newRow("syntax") << "SELEC 1"
                                << "near \"SELEC\": syntax error";
        QTest::newRow("three-part name") << "SELECT * FROM HEDEF.dbo.T"
                                         << "near \".\": syntax error";
    }
    void serverErrors() {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        VeritabaniBaglantisi c;
        openConnection(c, QStringLiteral("HEDEF"), QStringLiteral("KAYNAK"));
        QVERIFY(messageOf([&] { c.execute(sql); }).contains(text));
        QVERIFY(messageOf([&] { c.openQuery(sql); }).contains(text));
        QVERIFY(messageOf([&] { c.rowCount(sql); }).contains(text));
    }

    void executeRunsEveryStatementOfABatch() {
        VeritabaniBaglantisi c;
        openConnection(c, QStringLiteral("HEDEF"), QStringLiteral("KAYNAK"));
        c.execute(QStringLiteral(
            "-- set-up\n"
            "CREATE TABLE HEDEF.SAYAC (N INTEGER);\n"
            "INSERT INTO SAYAC VALUES (0);\n"
            "CREATE TRIGGER HEDEF.ARTIR AFTER INSERT ON KAYIT BEGIN\n"
            "  UPDATE SAYAC SET N = N + CASE WHEN NEW.A > 0 THEN 1 ELSE 0 END;\n"
            "END;\n"
            "INSERT INTO KAYIT VALUES (1, 'a;b'); /* ; */ INSERT INTO KAYIT VALUES (2, 'c');\n"));
        QCOMPARE(c.fieldByName(QStringLiteral("SELECT N FROM SAYAC"), QStringLiteral("N")).toInt(),
                 2);
        QCOMPARE(
            c.fieldByName(QStringLiteral("SELECT B FROM KAYIT WHERE A = 1"), QStringLiteral("B"))
                .toString(),
            QStringLiteral("a;b"));
        // A failing statement stops the batch and takes back the ones before it: a batch is one
        // unit.
        const QString error = messageOf([&] {
            c.execute(QStringLiteral("INSERT INTO KAYIT VALUES (3, 'x'); INSERT INTO YOK VALUES "
                                     "(1); INSERT INTO KAYIT VALUES (4, 'y')"));
        });
        QVERIFY2(error.contains(QLatin1String("no such table: YOK")), qPrintable(error));
        QCOMPARE(c.rowCount(QStringLiteral("SELECT * FROM KAYIT")), 2);
        c.execute(QStringLiteral("  -- nothing but a comment\n"));
    }

    // An object created without a catalogue name would land in the scratch file, vanish at close
    // and meanwhile hide the catalogue's own object: it is removed again and refused.
    void createWithoutCatalogue_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("name");
        QTest::newRow("table") << "CREATE TABLE T (AD TEXT)"
                               << "T";
        QTest::newRow("table from a query") << "CREATE TABLE T AS SELECT 'x' AS AD"
                                            << "T";
        QTest::newRow("view") << "CREATE VIEW T AS SELECT 'x' AS AD"
                              << "T";
        QTest::newRow("after a comment") << "/* set-up */ CREATE VIEW \"T\" AS SELECT 'x' AS AD"
                                         << "T";
    }
    void createWithoutCatalogue() {
        QFETCH(QString, sql);
        QFETCH(QString, name);
        VeritabaniBaglantisi c;
        openConnection(c, QStringLiteral("HEDEF"), QStringLiteral("KAYNAK"));
        const QString error = messageOf([&] { c.execute(sql + QStringLiteral("; SELECT 1")); });
        QCOMPARE(error, QStringLiteral("\"%1\" katalog adı olmadan oluşturulamaz; SQLite "
                                       "sunucusunda nesneler katalog adıyla oluşturulur (ör. "
                                       "HEDEF.%1).")
                            .arg(name));
        QVERIFY(c.isEmpty(QStringLiteral("SELECT * FROM main.sqlite_master")));
        QCOMPARE(c.fieldByName(QStringLiteral("SELECT AD FROM T"), QStringLiteral("AD")).toString(),
                 QStringLiteral("HEDEF"));
        // Named with its catalogue, or as a temporary table, it is created.
        c.execute(QStringLiteral("CREATE TABLE HEDEF.YENI (N); CREATE TEMP TABLE GECICI (N)"));
        QVERIFY(c.isEmpty(QStringLiteral("SELECT * FROM YENI")));
        QVERIFY(c.isEmpty(QStringLiteral("SELECT * FROM GECICI")));
    }

    void queryResults() {
        VeritabaniBaglantisi c;
        openConnection(c, QStringLiteral("HEDEF"), QStringLiteral("KAYNAK"));
        c.execute(QStringLiteral("INSERT INTO KAYIT VALUES (1, 'Çağrı'), (2, 'İz'), (3, NULL)"));
        const auto all = c.openQuery(QStringLiteral("SELECT A AS NO, B FROM KAYIT ORDER BY A"));
        QCOMPARE(all.columns, (QStringList{"NO", "B"}));
        QCOMPARE(all.rowCount(), 3);
        QCOMPARE(all.rows.at(0).at(0).toLongLong(), 1);
        QCOMPARE(all.rows.at(1).at(1).toString(), QStringLiteral("İz"));
        QCOMPARE(all.fieldByName(QStringLiteral("b")).toString(), QStringLiteral("Çağrı"));
        QCOMPARE(messageOf([&] { all.fieldByName(QStringLiteral("YOK")); }),
                 QStringLiteral("Field 'YOK' not found"));
        QCOMPARE(c.openQuery(QStringLiteral("SELECT * FROM KAYIT"), 2).rowCount(), 2);

        const auto none = c.openQuery(QStringLiteral("SELECT A, B FROM KAYIT WHERE A > 9"));
        QVERIFY(none.isEmpty());
        QCOMPARE(none.columns, (QStringList{"A", "B"}));
        QVERIFY(none.fieldByName(QStringLiteral("A")).isNull());
        QVERIFY(c.isEmpty(QStringLiteral("SELECT * FROM KAYIT WHERE A > 9")));
        QVERIFY(!c.isEmpty(QStringLiteral("SELECT * FROM KAYIT")));
        // A query opened and read does not keep the file locked for the next write.
        c.openQuery(QStringLiteral("SELECT * FROM KAYIT"), 1);
        c.execute(QStringLiteral("DELETE FROM KAYIT WHERE A = 3"));
    }

    void rowCounts_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<qint64>("count");
        QTest::newRow("plain") << "SELECT * FROM KAYIT" << qint64(4);
        QTest::newRow("filtered") << "SELECT A FROM KAYIT WHERE A > 2" << qint64(2);
        QTest::newRow("closing semicolons") << "SELECT * FROM KAYIT ;; " << qint64(4);
        QTest::newRow("closing comment") << "SELECT * FROM KAYIT -- hepsi" << qint64(4);
        QTest::newRow("order by") << "SELECT * FROM KAYIT ORDER BY B" << qint64(4);
        QTest::newRow("duplicate column names") << "SELECT A, A FROM KAYIT" << qint64(4);
        QTest::newRow("none") << "SELECT * FROM KAYIT WHERE 0" << qint64(0);
        QTest::newRow("batch, counted as read")
            << "CREATE TEMP TABLE X AS SELECT * FROM KAYIT; SELECT * FROM X" << qint64(4);
    }
    void rowCounts() {
        QFETCH(QString, sql);
        QFETCH(qint64, count);
        VeritabaniBaglantisi c;
        openConnection(c, QStringLiteral("HEDEF"), QStringLiteral("KAYNAK"));
        c.execute(
            QStringLiteral("INSERT INTO KAYIT VALUES (1, 'd'), (2, 'c'), (3, 'b'), (4, 'a')"));
        QCOMPARE(c.rowCount(sql), count);
    }

    void splitBatch_data() {
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("one") << "SELECT 1" << QStringList{"SELECT 1"};
        QTest::newRow("two with closing semicolon") << "SELECT 1;\nSELECT 2;\n"
                                                    << QStringList{"SELECT 1", "SELECT 2"};
        QTest::newRow("semicolon in literals")
            << "SELECT ';', \"a;b\", [c;d], `e;f`, 'it''s;'; SELECT 2"
            << QStringList{"SELECT ';', \"a;b\", [c;d], `e;f`, 'it''s;'", "SELECT 2"};
        QTest::newRow("semicolon in comments")
            << "SELECT 1 -- a;b\n; /* c;d */ SELECT 2"
            << QStringList{"SELECT 1 -- a;b", "/* c;d */ SELECT 2"};
        QTest::newRow("only comments and blanks") << " ; -- x\n ; /* y */ ;" << QStringList{};
        QTest::newRow("trigger body")
            << "CREATE TEMP TRIGGER t AFTER INSERT ON k BEGIN UPDATE s SET n = CASE WHEN 1 "
               "THEN 2 END; DELETE FROM u; end; SELECT 3"
            << QStringList{"CREATE TEMP TRIGGER t AFTER INSERT ON k BEGIN UPDATE s SET n = CASE "
                           "WHEN 1 THEN 2 END; DELETE FROM u; end",
                           "SELECT 3"};
        QTest::newRow("unclosed literal") << "SELECT 'a;b" << QStringList{"SELECT 'a;b"};
    }
    void splitBatch() {
        QFETCH(QString, batch);
        QFETCH(QStringList, statements);
        QCOMPARE(SqlSplitter::split(batch), statements);
    }
};

QTEST_GUILESS_MAIN(TestSqliteConnection)
#include "tst_sqliteconnection.moc"
