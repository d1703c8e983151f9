#pragma once
// Central database connections kept open between procedure calls while a scope is alive, so that
// a run of many calls (the all-groups transfer) opens the database, sets up the connection and
// reads the schema once instead of once per call. Outside every scope nothing is kept: each
// service instance opens and closes its own connection, and no file stays open while the program
// is idle. Keeping a connection changes nothing else of a call: the installation's credentials
// are still checked on every one (EmbeddedProcedureService). A kept SQLite connection is given out
// again only while its path names the file it opened: a file replaced, moved away or removed
// meanwhile is opened anew, or reported missing as on a first call (the dropped connection first
// puts what it keeps beside the path into its own file). A connection whose call failed is dropped.
// Per thread: scopes and kept connections belong to the thread that made them.
#include <QString>
#include <memory>

class CentralDatabase;

class CentralConnectionPool {
public:
    // Keeps the connections acquired on this thread until the outermost scope ends.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
    };

    // An open connection to `location` (as CentralDatabase takes it); raises as CentralDatabase's
    // constructor and open() do.
    static std::shared_ptr<CentralDatabase> acquire(const QString &location);
    // Forgets `db` when it is kept, so that the next call opens anew.
    static void discard(const std::shared_ptr<CentralDatabase> &db);
    // The number of connections kept on this thread.
    static int keptCount();
};
