#pragma once
// The groups' validation queries measured apart from the transfer: once a run has filled the
// target, every group's DOGRULAMASQL, prepared as the engine prepares it, runs on a plain
// connection to the target as the engine runs it after the group's insert (at most five example
// rows read, the rest of the result drained, and a count on the server only when five came).
// Nothing here depends on the kind of server: bench_aktarim and bench_aktarim_pg alike pass the
// run's values and groups and an open connection laid out as the tool's target connection.
// Used by the thread that opened the connection.
#include "AktarimMotoru.h"
#include "SablonYerlestirme.h"
#include "VeritabaniBaglantisi.h"

#include <QElapsedTimer>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <cstdio>

// One group's validation query as the run sends it.
struct DogrulamaSorgusu {
    QString grup;
    QString metin;
};

// The validation queries of `groups`, in list order, each prepared as AktarimMotoru::dogrula
// prepares it; a group without one is left out, as the engine leaves it.
inline QList<DogrulamaSorgusu> dogrulamaSorgulari(const CalismaDegerleri &values,
                                                  const QList<GrupGoruntusu> &groups) {
    QList<DogrulamaSorgusu> out;
    for (const GrupGoruntusu &g : groups)
        if (!g.DOGRULAMASQL.trimmed().isEmpty())
            out.append({g.GRUP_ADI, DogrulamaSqlHazirla(values.sablon(&g), g.DOGRULAMASQL)});
    return out;
}

// What one pass over the validation queries took and found.
struct DogrulamaOlcumu {
    double seconds = 0;
    int queries = 0;
    // Those that returned the five examples and were counted on the server too.
    int counted = 0;
    // Rows found, over all queries: source rows the target lacks (none after a whole run).
    qint64 rows = 0;
    int failed = 0;
};

// Runs every query of `queries` on `target` as the engine does, one after the other, and times
// the whole; a failing query is printed and the rest go on, as a failed validation leaves the run
// going on.
inline DogrulamaOlcumu runValidation(const QSqlDatabase &target,
                                     const QList<DogrulamaSorgusu> &queries) {
    // As AktarimMotoru::dogrula: the examples a group's record keeps.
    constexpr int Examples = 5;
    DogrulamaOlcumu m;
    m.queries = int(queries.size());
    QElapsedTimer t;
    t.start();
    for (const DogrulamaSorgusu &v : queries) {
        QSqlQuery q(target);
        q.setForwardOnly(true);
        if (!q.exec(v.metin)) {
            std::printf("validation of %s: %s\n", qPrintable(v.grup),
                        qPrintable(q.lastError().text()));
            ++m.failed;
            continue;
        }
        const int columns = q.record().count();
        int rows = 0;
        QVariantList values;
        while (rows < Examples && q.next()) {
            values.clear();
            for (int i = 0; i < columns; ++i)
                values.append(q.value(i));
            ++rows;
        }
        while (q.nextResult()) {
        }
        q.finish();
        if (rows < Examples) {
            m.rows += rows;
            continue;
        }
        QSqlQuery count(target);
        count.setForwardOnly(true);
        if (count.exec(VeritabaniBaglantisi::countStatement(v.metin)) && count.next()) {
            m.rows += count.value(0).toLongLong();
            ++m.counted;
        } else {
            std::printf("validation count of %s: %s\n", qPrintable(v.grup),
                        qPrintable(count.lastError().text()));
            ++m.failed;
        }
        count.finish();
    }
    m.seconds = t.nsecsElapsed() / 1e9;
    return m;
}
