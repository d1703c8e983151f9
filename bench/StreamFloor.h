#pragma once
// The floor of an all-groups transfer with groups side by side: the statements of the engine's
// dry run sent by N threads, each with one plain connection of its own, in the order the engine's
// schedule (GrupCizelgesi) gives: a group's statements start on a free stream once every group it
// depends on has ended, the earliest ready group first. What comes before the first group and
// after the last runs on the first stream alone, as the tool runs it on its own pair. A group
// whose statement failed satisfies no group that depends on it, as in the tool. Nothing of the
// tool's own work is here: no procedure service, no reports, no transactions around a group's
// count and insert, no second connection per stream.
// The connections are opened on the streams' threads when it is made and closed when it is
// destroyed; made, run and destroyed by one thread.
#include "AktarimMotoru.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class StreamFloor {
public:
    // Opens a connection named `name` on the calling thread (a stream's).
    using Opener = std::function<QSqlDatabase(const QString &name)>;

    StreamFloor(int streams, const Opener &open);
    ~StreamFloor();
    StreamFloor(const StreamFloor &) = delete;
    StreamFloor &operator=(const StreamFloor &) = delete;

    // Sends `before`, then each group's statements (`groups`, by the row of `order`), then
    // `after`; returns the seconds from the first statement to the end of the last. A failing
    // statement is printed and its group's other statements go on; a deadlock's victim is sent
    // once more, as the tool runs a victim once more.
    double run(const QStringList &before, const QList<QStringList> &groups,
               const QList<GrupGoruntusu> &order, const QStringList &after);

    // The seconds `streams` streams would take for the groups of `order` whose own times are
    // `groupSeconds`, laid out as run() lays them out, with no server: what groups side by side
    // could give if each took no longer beside others than alone. With streams beyond the
    // groups', the dependencies' longest chain.
    static double laidOut(const QList<GrupGoruntusu> &order, const QList<double> &groupSeconds,
                          int streams);

private:
    struct Stream;
    struct Done {
        int stream;
        int tag;
        bool ok;
    };
    void give(int stream, const QStringList *statements, int tag);
    Done take();

    std::vector<std::unique_ptr<Stream>> m_streams;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Done> m_done;
};
