#pragma once
// What differs between the kinds of central database, behind one interface: how a location names
// one, how its connection is set up, checked before opening and prepared once open, which folder
// of scripts holds its schema and procedures, how statements run on it and which roles it can
// take in a move. One subclass per kind (SqliteCentralDialect, PostgresCentralDialect), chosen
// once from the location's text by fromLocation(); no other code asks which kind it has. The
// thread that made it.
#include <QSqlDatabase>
#include <QString>
#include <memory>

class CentralDatabase;

class CentralDialect {
public:
    // A `postgresql://host[:port]/database` address is PostgreSQL; anything else is the path of
    // an SQLite file ("sqlite:" in front is allowed). Raises on an empty location or a malformed
    // address.
    static std::unique_ptr<CentralDialect> fromLocation(const QString &location);

    virtual ~CentralDialect();
    CentralDialect(const CentralDialect &) = delete;
    CentralDialect &operator=(const CentralDialect &) = delete;

    // The SQLite file's absolute path, or the address as given.
    const QString &location() const { return m_location; }
    // The location as messages show it: without the user information of an address.
    QString shownLocation() const;
    // The file the database lives in; empty for a database on a server.
    virtual QString file() const { return {}; }
    // The folder of central/ among the resources that holds the schema and the procedures.
    virtual QString scriptFolder() const = 0;

    // A connection named `connectionName` set up for the location, not open yet.
    virtual QSqlDatabase addConnection(const QString &connectionName) const = 0;
    // Sets `db` (not open yet) to only read the database.
    virtual void setReadOnly(QSqlDatabase &db) const = 0;
    // Before the connection opens: raises when what must (or must not) exist is not so, and
    // makes what `create` asks for.
    virtual void beforeOpen(bool create) const { Q_UNUSED(create); }
    // After the connection failed to open: takes back what beforeOpen() made.
    virtual void openFailed(bool create) const { Q_UNUSED(create); }
    // Once the connection is open: the session's settings.
    virtual void sessionOpened(CentralDatabase &db) const = 0;
    // The location no longer names the file `db` opened (replaced, moved away or removed), and
    // the connection is about to be dropped: what it keeps beside the location for that file goes
    // into the file, so that none of it is taken for part of what the location names next.
    virtual void fileLeftLocation(CentralDatabase &db) const { Q_UNUSED(db); }

    // Whether a prepared statement can be kept and run again for the connection's life (it is
    // prepared anew where the schema changed meanwhile).
    virtual bool keepsPreparedStatements() const { return false; }
    // Whether a statement that binds nothing runs as it is, unprepared.
    virtual bool runsUnboundUnprepared() const { return false; }
    // Whether a statement that failed in a transaction holds resources until the transaction
    // ends, so that it must be kept until then.
    virtual bool keepsFailedUntilTransactionEnds() const { return false; }
    // Whether the database exists, empty, before the administration gives it its schema (a
    // server's database is made by the server's administrator); otherwise the administration
    // makes the database and its schema together.
    virtual bool existsBeforeItsSchema() const { return false; }

    // Whether a move can read the database as its source, and write into it as its target.
    virtual bool canBeMovedFrom() const { return false; }
    virtual bool canBeMovedInto() const { return false; }

protected:
    explicit CentralDialect(QString location);

private:
    QString m_location;
};
