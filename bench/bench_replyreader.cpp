// Reading a large reply into the group table against parsing the same reply alone with simdjson.
// Prints throughput of both, their ratio, and the peak memory the read added, against the
// reply's size. Usage: bench_replyreader [groups] [runs] (default 2000 groups, about 50 MB; 5
// runs).
#include "FirmaKatalogu.h"
#include "JsonReply.h"
#include "MemTable.h"
#include "Platform.h"
#include "ReplyReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>
#include <simdjson.h>

#if defined(Q_OS_LINUX)
#include <fstream>
#include <string>
// Resident and peak resident memory of the process in bytes, from /proc.
static qint64 procValue(const char *key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stoll(line.substr(std::string(key).size())) * 1024;
    return -1;
}
static void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
#else
static qint64 procValue(const char *) { return -1; }
static void resetPeak() {}
#endif

// The rows of a reply of `groups` groups with long source queries, much as the central database
// sends the catalogue.
static QList<ReplyRow> makeRows(int groups) {
    QRandomGenerator rng(42);
    QList<ReplyRow> rows;
    for (int g = 1; g <= groups; ++g) {
        QString source = QStringLiteral("SELECT h.HASTA_NO, h.ADI, h.SOYADI, h.DOGUM_TARIHI\n");
        while (source.size() < 24000)
            source += QStringLiteral("  , CASE WHEN m.TANI_KODU = 'J%1' THEN 'Üst solunum yolu "
                                     "enfeksiyonu' ELSE m.TANI_ACIKLAMA END AS ALAN_%2\n")
                          .arg(rng.bounded(100))
                          .arg(source.size());
        source += QStringLiteral("FROM %frm.HASTALAR h JOIN %frm.MUAYENELER m ON m.HASTA_NO = "
                                 "h.HASTA_NO %dbBirlestir");
        const QString id = QString::number(g);
        rows.append({{"ID", id},
                     {"FIRMA_ID", "1"},
                     {"GRUP_ADI", QStringLiteral("Grup %1 — Muayene bilgileri").arg(g)},
                     {"GRUP_ACIKLAMA", QStringLiteral("Açıklama \"%1\"").arg(g)},
                     {"AKTARIM_SIRA", id},
                     {"AKTIF", "1"},
                     {"AKTARILDI", "0"},
                     {"EKLEME_TARIHI", "2026-12-01"},
                     {"EKLEYEN_KULLANICI", "1"},
                     {"LISTEDE_GOSTER", "1"},
                     {"TRUNCATE_SQL", "DELETE FROM %s.GRUP_" + id},
                     {"FIRMASQL", source},
                     {"NORVALESQL", "SELECT * FROM %nrvl.GRUP_" + id},
                     {"INSERTSQL", "INSERT INTO %nrvl.GRUP_" + id + " %s"},
                     {"UPDATESQL", ""},
                     {"DBBIRLESTIR", "0"},
                     {"ALAN_ISMI", ""},
                     {"IS_PLANI", "1"}});
    }
    return rows;
}

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    // The allocator policy the program sets at its start.
    Platform::keepFreedMemory();
    const int groups = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int runs = argc > 2 ? std::max(2, QString::fromLocal8Bit(argv[2]).toInt()) : 9;
    // The reply exactly as the service sends it: UTF-8 with its spare room. The rows stay alive,
    // so the read below cannot hide its memory in what freeing them would leave behind.
    const QList<ReplyRow> rows = makeRows(groups);
    const QByteArray reply = JsonReply::success(rows);
    const double mb = double(reply.size()) / 1e6;
    std::printf("reply: %d groups, %.1f MB of UTF-8\n", groups, mb);

    // Peak memory: a first read in a process that has not yet read or parsed anything.
    double readFirst = 0;
    qint64 peakGrowth = -1;
    {
        MemTable table(QStringLiteral("mdSqlList")), updates(QStringLiteral("mdUpdateSql"));
        FirmaKatalogu::Tanimla(table, updates);
        resetPeak();
        const qint64 before = procValue("VmRSS:");
        QElapsedTimer t;
        t.start();
        ReplyReader::ReadJsonMemData(reply, QStringLiteral("SonucKodu"), QStringLiteral("Detay"),
                                     table);
        readFirst = t.nsecsElapsed() / 1e9;
        if (before >= 0)
            peakGrowth = procValue("VmHWM:") - before;
    }

    // The two are run in turns, so a busy moment of the machine falls on both alike. The first
    // run of each allocates its memory; the later ones find it again.
    simdjson::padded_string padded(reply.constData(), size_t(reply.size()));
    simdjson::ondemand::parser parser;
    double parseFirst = 0, parseBest = 1e9, readBest = 1e9, valuesBest = 1e9;
    for (int run = 0; run < runs; ++run) {
        // The parser alone: walk every member of every row and unescape its string, the minimum
        // any reader must do.
        {
            QElapsedTimer t;
            t.start();
            size_t total = 0;
            auto doc = parser.iterate(padded);
            for (auto field : doc.get_object()) {
                if (field.unescaped_key().value() != "Detay")
                    continue;
                for (auto row : field.value().get_array())
                    for (auto member : row.get_object())
                        total += member.value().get_string().value().size();
            }
            const double s = t.nsecsElapsed() / 1e9;
            if (run == 0)
                parseFirst = s;
            parseBest = std::min(parseBest, s);
            if (total == 0)
                std::printf("nothing parsed\n");
        }
        // The reader, into the workspace's group table; a new table each run, as a firm change
        // makes.
        {
            MemTable table(QStringLiteral("mdSqlList")), updates(QStringLiteral("mdUpdateSql"));
            FirmaKatalogu::Tanimla(table, updates);
            QElapsedTimer t;
            t.start();
            ReplyReader::ReadJsonMemData(reply, QStringLiteral("SonucKodu"),
                                         QStringLiteral("Detay"), table);
            readBest = std::min(readBest, t.nsecsElapsed() / 1e9);
            // Long texts are decoded when read: what reading every value once costs after it.
            t.restart();
            qsizetype characters = 0;
            for (int r = 0; r < table.recordCount(); ++r)
                for (int f = 0; f < table.fieldCount(); ++f)
                    characters += table.valueAt(r, f).size();
            valuesBest = std::min(valuesBest, t.nsecsElapsed() / 1e9);
            if (characters == 0)
                std::printf("no values\n");
            if (table.recordCount() != groups)
                std::printf("wrong row count %d\n", table.recordCount());
        }
    }

    std::printf("                 first run                best of %d more\n", runs);
    std::printf("simdjson alone : %8.1f MB/s (%.3f s)   %8.1f MB/s (%.3f s)\n", mb / parseFirst,
                parseFirst, mb / parseBest, parseBest);
    std::printf("reply reader   : %8.1f MB/s (%.3f s)   %8.1f MB/s (%.3f s)\n", mb / readFirst,
                readFirst, mb / readBest, readBest);
    std::printf("ratio          : %8.2f                   %8.2f   of the parser's throughput "
                "(target at least 0.50)\n",
                parseFirst / readFirst, parseBest / readBest);
    std::printf("every value of the table read once afterwards: %.3f s (best of %d)\n", valuesBest,
                runs);
    if (peakGrowth >= 0)
        std::printf("peak memory    : +%.1f MB during a read = %.2f x the reply's size "
                    "(target at most 3)\n",
                    peakGrowth / 1e6, double(peakGrowth) / double(reply.size()));
    return 0;
}
