#pragma once
// The embedded SQLite server: a folder in which every catalogue is the file "<catalogue>.db",
// attached under its catalogue name: the own catalogue first, then the other one, then the
// central database AKTARIM when the folder holds "AKTARIM.db", so unqualified names resolve to the
// own catalogue first. The main database is an empty scratch file of this connection (a real
// file and a rollback journal in every catalogue keep a commit that spans several files atomic;
// the central database keeps the journal its service gives it), removed at close; those of killed
// processes are swept at the next open (ScratchFile). An object created there (a CREATE without a
// catalogue name) is removed again and refused. Statements name tables "catalogue.table": nothing
// rewrites a "catalogue.dbo.table" written for SQL Server.
// The driver runs one statement per call: a batch is split (SqlSplitter) and its statements run
// inside one savepoint, released only when every one succeeded.
#include "FileLock.h"
#include "ServerKind.h"

class SqliteServer : public ServerKind {
public:
    explicit SqliteServer(QString folder) : m_folder(std::move(folder)) {}

    void open(ConnectionSession &s) override;
    void closed() override;
    void attachCancel(ConnectionSession &s) override;
    VeritabaniBaglantisi::BatchResult runBatch(ConnectionSession &s, const QString &sql,
                                               const QString &countFirst) override;
    qint64 startRows(ConnectionSession &s, QSqlQuery &query, const QString &sql) override;
    QList<ColumnOrigin> origins(ConnectionSession &s, QSqlQuery &query) override;
    QStringList primaryKey(ConnectionSession &s, const ColumnOrigin &table) override;
    bool tableVisible(ConnectionSession &s, const QString &table) override;
    bool lockTarget(ConnectionSession &s) override;
    void unlockTarget(ConnectionSession &s) override;
    QString targetIdentity(ConnectionSession &s) override;
    // One writer per file: groups run one at a time.
    bool parallelWriters() const override { return false; }

private:
    // Runs one statement; returns the rows it changed.
    qint64 runOne(ConnectionSession &s, const QString &sql);
    void refuseScratchObjects(ConnectionSession &s);

    QString m_folder;
    QString m_scratchFile;
    // The run lock: a lock on "<catalogue>.kilit" beside the catalogue's file.
    FileLock m_targetLock;
};
