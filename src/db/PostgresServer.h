#pragma once
// PostgreSQL, "postgresql://host[:port]/database": every catalogue is a schema of that database;
// the search path is the own catalogue, the other one, then aktarim. A batch runs through libpq on
// the driver's connection inside BEGIN ... COMMIT, every result of it read (the driver would keep
// only one), so that each INSERT's count is seen and the commit comes only after the last
// statement.
#include "PostgresOrigins.h"
#include "ServerKind.h"

class PostgresServer : public ServerKind {
public:
    explicit PostgresServer(QString address) : m_address(std::move(address)) {}

    void open(ConnectionSession &s) override;
    void attachCancel(ConnectionSession &s) override;
    VeritabaniBaglantisi::BatchResult runBatch(ConnectionSession &s, const QString &sql,
                                               const QString &countFirst) override;
    bool tableVisible(ConnectionSession &s, const QString &table) override;
    // Another statement would discard the rest of the streaming rows: the statement is described
    // (parsed, not run) and its tables looked up before it runs.
    void describe(ConnectionSession &s, const QString &sql) override;
    QList<ColumnOrigin> origins(ConnectionSession &s, QSqlQuery &query) override;
    bool keyBesideCursor() const override { return false; }
    QStringList primaryKey(ConnectionSession &s, const ColumnOrigin &table) override;
    bool lockTarget(ConnectionSession &s) override;
    void unlockTarget(ConnectionSession &s) override;
    QString targetIdentity(ConnectionSession &s) override;

    // The schema a catalogue name stands for, as the server reads the name where a statement
    // writes it.
    static QString schemaOf(const QString &name);

private:
    QString m_address;
    bool m_targetLocked = false;
    std::optional<PostgresCatalogue> m_described;
};
