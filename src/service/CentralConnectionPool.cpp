#include "CentralConnectionPool.h"

#include "CentralDatabase.h"
#include "CentralDialect.h"
#include "FileIdentity.h"

#include <QHash>
#include <optional>

namespace {
struct Kept {
    std::shared_ptr<CentralDatabase> db;
    // A database in a file: the file the path named when the connection was opened.
    std::optional<FileIdentity> file;
};

struct ThreadState {
    int scopes = 0;
    QHash<QString, Kept> kept;
};

// A connection may only be used by the thread that opened it.
thread_local ThreadState state;

bool stillValid(const Kept &kept) {
    const QString file = kept.db->dialect().file();
    if (file.isEmpty())
        return true;
    return kept.file && FileIdentity::of(file) == kept.file;
}
} // namespace

CentralConnectionPool::Scope::Scope() { ++state.scopes; }

CentralConnectionPool::Scope::~Scope() {
    if (--state.scopes == 0)
        state.kept.clear();
}

std::shared_ptr<CentralDatabase> CentralConnectionPool::acquire(const QString &location) {
    if (const auto it = state.kept.constFind(location); it != state.kept.cend()) {
        if (stillValid(*it))
            return it->db;
        it->db->dialect().fileLeftLocation(*it->db);
        state.kept.erase(it);
    }
    auto db = std::make_shared<CentralDatabase>(location);
    // Taken before opening: a file replaced in between shows as changed at the next call.
    std::optional<FileIdentity> file;
    if (const QString path = db->dialect().file(); !path.isEmpty())
        file = FileIdentity::of(path);
    db->open();
    if (state.scopes > 0)
        state.kept.insert(location, Kept{db, file});
    return db;
}

void CentralConnectionPool::discard(const std::shared_ptr<CentralDatabase> &db) {
    state.kept.removeIf([&](const QHash<QString, Kept>::iterator &it) { return it->db == db; });
}

int CentralConnectionPool::keptCount() { return int(state.kept.size()); }
