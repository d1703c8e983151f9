// Central database connections kept open for a run: reused only inside a scope and on its own
// thread, credentials still checked on every call, and a kept connection never answers from a
// file the path no longer names.
#include "AppError.h"
#include "CentralConnectionPool.h"
#include "CentralDatabase.h"
#include "CentralFixture.h"
#include "EmbeddedProcedureService.h"
#include "TJsonParsing.h"

#include <QFile>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

namespace {
// The call takes no parameters, so its answer depends only on the database reached and the
// credentials given.
const QString versionCall = QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION");

// The version the central database named in the settings answers, through the gateway as the
// workspace calls it.
QString currentVersion() {
    // A reply without rows becomes an empty string, which fails the caller's comparison instead of
    // reading past the end of the array.
    const QJsonArray rows = CentralFixture::rows(TJsonParsing::ApiBaglantisiKur(versionCall));
    return rows.isEmpty() ? QString() : rows.at(0).toObject().value("VERSION").toString();
}

// A second central database of the same installation that answers `version`.
QString copyWithVersion(CentralFixture &f, const QString &name, const QString &version) {
    // The file is copied first and the version set only in the copy, so the original keeps its
    // own. The copy carries the installation's rows along, which is why the credentials in the
    // settings are accepted there too. An empty string means the copy failed, as it does when the
    // target name exists, since QFile::copy does not overwrite.
    const QString path = f.path(name);
    if (!QFile::copy(f.databasePath(), path))
        return QString();
    CentralAdmin(path).setCurrentVersion(version, QStringLiteral("test"));
    return path;
}
} // namespace

class TestCentralConnectionPool : public QObject {
    Q_OBJECT
private slots:
    void keptOnlyInsideAScope() {
        CentralFixture f;
        f.admin().setCurrentVersion(QStringLiteral("1.0.1.0"), QString());
        QCOMPARE(currentVersion(), QStringLiteral("1.0.1.0"));
        QCOMPARE(CentralConnectionPool::keptCount(), 0);
        {
            // The count rises from 0 to 1 with the first call after this line, not with the scope
            // itself. The scope has to be a named object: a temporary would end at the semicolon.
            const CentralConnectionPool::Scope outer;
            QCOMPARE(currentVersion(), QStringLiteral("1.0.1.0"));
            QCOMPARE(CentralConnectionPool::keptCount(), 1);
            // Holding this pointer keeps the object alive, so no new connection can take its
            // address. Equal pointers below therefore prove the same connection.
            const std::shared_ptr<CentralDatabase> kept =
                CentralConnectionPool::acquire(f.databasePath());
            {
                const CentralConnectionPool::Scope inner;
                QCOMPARE(currentVersion(), QStringLiteral("1.0.1.0"));
                QCOMPARE(CentralConnectionPool::acquire(f.databasePath()), kept);
            }
            // The inner scope's end leaves the outer run's connection alone.
            QCOMPARE(CentralConnectionPool::keptCount(), 1);
            QCOMPARE(CentralConnectionPool::acquire(f.databasePath()), kept);
        }
        QCOMPARE(CentralConnectionPool::keptCount(), 0);
    }

    void eachThreadKeepsItsOwn() {
        CentralFixture f;
        const CentralConnectionPool::Scope scope;
        const std::shared_ptr<CentralDatabase> mine =
            CentralConnectionPool::acquire(f.databasePath());
        // Both starting values fail the checks below, so a thread body that did not run to its end
        // cannot pass for a good result.
        int keptThere = -1;
        bool sameThere = true;
        // The new thread opens no scope of its own. Its count of 0 shows that the scope open in
        // the main thread does not reach it. The main thread's connection is only compared by
        // pointer there, never used, because a Qt SQL connection belongs to the thread that made
        // it.
        std::unique_ptr<QThread> thread(QThread::create([&] {
            const std::shared_ptr<CentralDatabase> theirs =
                CentralConnectionPool::acquire(f.databasePath());
            sameThere = theirs == mine;
            keptThere = CentralConnectionPool::keptCount();
        }));
        thread->start();
        // The lambda writes to locals by reference, so the thread must have finished before they
        // are read or go out of scope.
        QVERIFY(thread->wait());
        QVERIFY(!sameThere);
        QCOMPARE(keptThere, 0);
        QCOMPARE(CentralConnectionPool::keptCount(), 1);
    }

    void credentialsCheckedOnEveryCall_data() {
        QTest::addColumn<QString>("wrong");
        QTest::newRow("code") << "ahKodu";
        QTest::newRow("user") << "user";
        QTest::newRow("password") << "password";
    }
    void credentialsCheckedOnEveryCall() {
        QFETCH(QString, wrong);
        CentralFixture f;
        const ServiceSettings &s = f.service();
        const CentralConnectionPool::Scope scope;
        // A first call with the right credentials leaves a kept connection behind. The wrong call
        // that follows therefore meets an open connection, the case in which a check could be left
        // out.
        EmbeddedProcedureService(f.databasePath())
            .ExecProc(versionCall, s.ahKodu, s.userNameEnc, s.passwordEnc, {});
        QCOMPARE(CentralConnectionPool::keptCount(), 1);

        // Spoils just the credential the row names: for "user" the user name becomes "x" while the
        // code and the password stay right.
        const auto pick = [&](const char *name, const QString &right) {
            return wrong == QLatin1String(name) ? QStringLiteral("x") : right;
        };
        try {
            EmbeddedProcedureService(f.databasePath())
                .ExecProc(versionCall, pick("ahKodu", s.ahKodu), pick("user", s.userNameEnc),
                          pick("password", s.passwordEnc), {});
            // Reached only when the wrong credentials were answered.
            QFAIL("hata bekleniyordu");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("Kurulum bilgileri doğrulanamadı")),
                     qPrintable(e.message()));
        }
        // The right credentials are answered again.
        EmbeddedProcedureService(f.databasePath())
            .ExecProc(versionCall, s.ahKodu, s.userNameEnc, s.passwordEnc, {});
    }

    // A kept connection holds no read between calls (its statements are kept prepared, never
    // left stepped): a writer's commit after the call goes into the file at once, the log
    // emptied, and the next call reads it.
    void keptConnectionHoldsNoReadBetweenCalls() {
        CentralFixture f;
        f.admin().setCurrentVersion(QStringLiteral("1.0.1.0"), QString());
        const CentralConnectionPool::Scope scope;
        QCOMPARE(currentVersion(), QStringLiteral("1.0.1.0"));
        QCOMPARE(currentVersion(), QStringLiteral("1.0.1.0"));
        QCOMPARE(CentralConnectionPool::keptCount(), 1);
        f.admin().setCurrentVersion(QStringLiteral("2.0.0.0"), QString());
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("denetim"));
            db.setDatabaseName(f.databasePath());
            QVERIFY(db.open());
            QSqlQuery checkpoint(db);
            QVERIFY(checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
            QVERIFY(checkpoint.next());
            // Not kept from it by a reader, and the whole log is in the file.
            QCOMPARE(checkpoint.value(0).toInt(), 0);
            QCOMPARE(checkpoint.value(1).toInt(), 0);
            checkpoint.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("denetim"));
        QCOMPARE(currentVersion(), QStringLiteral("2.0.0.0"));
    }

    void keptConnectionFollowsTheFile_data() {
        QTest::addColumn<QString>("change");
        // The version answered after the change, or the part of the error expected.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("fails");
        QTest::newRow("written by another connection") << "write"
                                                       << "2.0.0.0" << false;
        QTest::newRow("replaced by another file") << "replace"
                                                  << "2.0.0.0" << false;
        QTest::newRow("removed") << "remove"
                                 << "Merkezi veritabanı bulunamadı" << true;
        QTest::newRow("moved away") << "moveAway"
                                    << "Merkezi veritabanı bulunamadı" << true;
        QTest::newRow("settings name another file") << "settings"
                                                    << "2.0.0.0" << false;
    }
    void keptConnectionFollowsTheFile() {
        QFETCH(QString, change);
        QFETCH(QString, answer);
        QFETCH(bool, fails);
        CentralFixture f;
        f.admin().setCurrentVersion(QStringLiteral("1.0.1.0"), QString());
        const QString other =
            copyWithVersion(f, QStringLiteral("baska.db"), QStringLiteral("2.0.0.0"));
        QVERIFY(!other.isEmpty());

        const CentralConnectionPool::Scope scope;
        QCOMPARE(currentVersion(), QStringLiteral("1.0.1.0"));
        QCOMPARE(CentralConnectionPool::keptCount(), 1);

        if (change == QLatin1String("write")) {
            f.admin().setCurrentVersion(QStringLiteral("2.0.0.0"), QString());
        } else if (change == QLatin1String("replace")) {
            // A file is replaced while no other connection holds it (as a backup is put back):
            // the log beside it holds the commits of the open file, and SQLite would read a new
            // file with another's log. The run's kept connection still holds the old one.
            f.closeAdmin();
            QVERIFY(QFile::remove(f.databasePath()));
            QVERIFY(QFile::rename(other, f.databasePath()));
        } else if (change == QLatin1String("remove")) {
            QVERIFY(QFile::remove(f.databasePath()));
        } else if (change == QLatin1String("moveAway")) {
            QVERIFY(QFile::rename(f.databasePath(), f.path(QStringLiteral("tasindi.db"))));
        } else {
            ServiceSettings moved = f.service();
            moved.centralDatabase = other;
            InstallationSettings::writeService(moved);
        }

        try {
            const QString version = currentVersion();
            QVERIFY2(!fails, qPrintable(version));
            QCOMPARE(version, answer);
        } catch (const AppError &e) {
            QVERIFY2(fails, qPrintable(e.message()));
            QVERIFY2(e.message().contains(answer), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestCentralConnectionPool)
#include "tst_centralconnectionpool.moc"
