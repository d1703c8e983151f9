/*
 * Plays a list of statement groups over several threads, each with its own connection, and times
 * the whole. A job travels to a stream through that stream's one-place slot, and its result comes
 * back through one queue shared by all streams. The calling thread alone asks the schedule what
 * may start, so GrupCizelgesi needs no lock here. The estimate without a server drives the same
 * kind of schedule with a simulated clock in place of the threads.
 */
#include "StreamFloor.h"

#include "GrupCizelgesi.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <future>
#include <map>
#include <thread>

// The lock guards job, tag and end. A non-null job means work not yet picked up, and the tag
// returns unchanged with the result.
struct StreamFloor::Stream {
    std::thread thread;
    std::mutex lock;
    std::condition_variable changed;
    const QStringList *job = nullptr;
    int tag = 0;
    bool end = false;
};

namespace {
// PostgreSQL's SQLSTATE for a deadlock's victim.
const QString DeadlockState = QStringLiteral("40P01");

// Returns false if a statement ended in failure, though the statements after it are still sent. A
// deadlock's victim that succeeds the second time does not count as failed.
bool execute(QSqlQuery &q, const QStringList &statements) {
    bool ok = true;
    for (const QString &sql : statements) {
        // The driver takes no statement of blanks only (a clean-up text may be one).
        if (sql.trimmed().isEmpty())
            continue;
        bool done = q.exec(sql);
        if (!done && q.lastError().nativeErrorCode() == DeadlockState) {
            std::printf("floor stream: a deadlock's victim, sent once more\n");
            done = q.exec(sql);
        }
        if (!done) {
            ok = false;
            std::printf("floor stream: %s\n%s\n", qPrintable(q.lastError().text()),
                        qPrintable(sql.left(200)));
        }
        // Reading the rows to the end makes fetching them part of the measured time.
        while (q.next()) {
        }
    }
    return ok;
}
} // namespace

StreamFloor::StreamFloor(int streams, const Opener &open) {
    for (int i = 0; i < streams; ++i) {
        auto owned = std::make_unique<Stream>();
        Stream *s = owned.get();
        std::promise<void> opened;
        std::future<void> ready = opened.get_future();
        // `open` and `opened` are used only until the connection is open, while this waits.
        s->thread = std::thread([this, s, i, &open, &opened] {
            const QString name = QStringLiteral("floor-stream-%1").arg(i);
            {
                // The query and the handle live in this inner block because Qt wants both gone
                // before removeDatabase is called for their name.
                QSqlDatabase db = open(name);
                QSqlQuery q(db);
                q.setForwardOnly(true);
                opened.set_value();
                std::unique_lock<std::mutex> lock(s->lock);
                for (;;) {
                    s->changed.wait(lock, [s] { return s->end || s->job; });
                    // The slot is looked at before the end flag counts, so a job handed over just
                    // before destruction still runs.
                    if (!s->job)
                        break;
                    const QStringList *job = s->job;
                    const int tag = s->tag;
                    // Emptied before the work starts; otherwise the next wait would return at once
                    // with the same job.
                    s->job = nullptr;
                    lock.unlock();
                    const bool ok = execute(q, *job);
                    {
                        const std::lock_guard<std::mutex> g(m_lock);
                        m_done.push_back({i, tag, ok});
                    }
                    m_changed.notify_all();
                    lock.lock();
                }
                lock.unlock();
                q.finish();
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        });
        ready.wait();
        // Moving the pointer leaves the Stream at its address, so the one its thread holds stays
        // valid as the vector grows.
        m_streams.push_back(std::move(owned));
    }
}

StreamFloor::~StreamFloor() {
    for (const auto &s : m_streams) {
        {
            const std::lock_guard<std::mutex> g(s->lock);
            s->end = true;
        }
        s->changed.notify_all();
        s->thread.join();
    }
}

// Only the pointer is kept: the list must outlive the job, and the stream must be free, or a job
// still in the slot would be overwritten.
void StreamFloor::give(int stream, const QStringList *statements, int tag) {
    Stream &s = *m_streams.at(stream);
    {
        const std::lock_guard<std::mutex> g(s.lock);
        s.job = statements;
        s.tag = tag;
    }
    s.changed.notify_all();
}

// Blocks until a result arrives, so call it only with a job outstanding.
StreamFloor::Done StreamFloor::take() {
    std::unique_lock<std::mutex> lock(m_lock);
    m_changed.wait(lock, [this] { return !m_done.empty(); });
    const Done d = m_done.front();
    m_done.pop_front();
    return d;
}

double StreamFloor::run(const QStringList &before, const QList<QStringList> &groups,
                        const QList<GrupGoruntusu> &order, const QStringList &after) {
    QElapsedTimer t;
    t.start();
    give(0, &before, -1);
    take();
    const BagimlilikKurali rule;
    GrupCizelgesi schedule(order, rule);
    // Free streams in the order they became free, as the engine hands out its workers.
    QList<int> idle;
    for (int i = 0; i < int(m_streams.size()); ++i)
        idle.append(i);
    int running = 0;
    for (;;) {
        while (!idle.isEmpty()) {
            const int i = schedule.hazir();
            if (i < 0)
                break;
            schedule.al(i);
            bool waits = false;
            try {
                waits = schedule.bekledigi(i).has_value();
            } catch (const std::exception &e) {
                std::printf("floor: group %d: %s\n", i, e.what());
                waits = true;
            }
            // Such a group ends as failed without being sent, and the stream stays free for the
            // next ready one.
            if (waits) {
                schedule.bitti(i, false);
                continue;
            }
            give(idle.takeFirst(), &groups.at(i), i);
            ++running;
        }
        // With nothing under way, no further group can become ready.
        if (running == 0)
            break;
        const Done d = take();
        --running;
        idle.append(d.stream);
        schedule.bitti(d.tag, d.ok);
    }
    give(0, &after, -1);
    take();
    return t.nsecsElapsed() / 1e9;
}

// For example, independent groups of 3, 2 and 2 seconds on two streams: the third starts at 2 and
// the result is 4.
double StreamFloor::laidOut(const QList<GrupGoruntusu> &order, const QList<double> &groupSeconds,
                            int streams) {
    const BagimlilikKurali rule;
    GrupCizelgesi schedule(order, rule);
    // The groups under way by the time they end.
    std::multimap<double, int> running;
    double now = 0;
    for (;;) {
        while (int(running.size()) < streams) {
            const int i = schedule.hazir();
            if (i < 0)
                break;
            schedule.al(i);
            bool waits = false;
            try {
                waits = schedule.bekledigi(i).has_value();
            } catch (const std::exception &) {
                waits = true;
            }
            if (waits)
                schedule.bitti(i, false);
            else
                running.emplace(now + groupSeconds.at(i), i);
        }
        if (running.empty())
            break;
        const auto first = running.begin();
        // The clock jumps to the earliest end, and groups started next count from there.
        now = first->first;
        schedule.bitti(first->second, true);
        running.erase(first);
    }
    return now;
}
