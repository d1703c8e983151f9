// Reading a large reply into the group table against parsing the same reply alone with simdjson.
// Prints throughput of both, their ratio, and the peak memory the read added, against the
// reply's size. Usage: bench_replyreader [groups] (default 2000 groups, about 50 MB).
#include "FirmaKatalogu.h"
#include "MemTable.h"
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

static QString jsonString(const QString &s) {
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        if (c == u'\n') {
            out += QStringLiteral("\\n");
            continue;
        }
        out += c;
    }
    return out + u'"';
}

// A reply of `groups` rows with long source queries, much as the central database sends it.
static QString makeReply(int groups) {
    QRandomGenerator rng(42);
    QString reply = QStringLiteral("{\"SonucKodu\":1,\"Detay\":[");
    for (int g = 0; g < groups; ++g) {
        QString source = QStringLiteral("SELECT h.HASTA_NO, h.ADI, h.SOYADI, h.DOGUM_TARIHI\n");
        while (source.size() < 24000)
            source += QStringLiteral("  , CASE WHEN m.TANI_KODU = 'J%1' THEN 'Üst solunum yolu "
                                     "enfeksiyonu' ELSE m.TANI_ACIKLAMA END AS ALAN_%2\n")
                          .arg(rng.bounded(100))
                          .arg(source.size());
        source += QStringLiteral("FROM %frm.HASTALAR h JOIN %frm.MUAYENELER m ON m.HASTA_NO = "
                                 "h.HASTA_NO %dbBirlestir");
        if (g)
            reply += u',';
        reply +=
            QStringLiteral("{\"ID\":\"%1\",\"FIRMA_ID\":\"1\",\"GRUP_ADI\":%2,"
                           "\"GRUP_ACIKLAMA\":%3,\"AKTARIM_SIRA\":\"%1\",\"AKTIF\":\"1\","
                           "\"AKTARILDI\":\"0\",\"EKLEME_TARIHI\":\"2026-12-01\","
                           "\"EKLEYEN_KULLANICI\":\"1\",\"LISTEDE_GOSTER\":\"1\","
                           "\"TRUNCATE_SQL\":\"DELETE FROM %s.GRUP_%1\",\"FIRMASQL\":%4,"
                           "\"NORVALESQL\":\"SELECT * FROM %nrvl.GRUP_%1\","
                           "\"INSERTSQL\":\"INSERT INTO %nrvl.GRUP_%1 %s\",\"UPDATESQL\":\"\","
                           "\"DBBIRLESTIR\":\"0\",\"ALAN_ISMI\":\"\",\"IS_PLANI\":\"1\"}")
                .arg(g + 1)
                .arg(jsonString(QStringLiteral("Grup %1 — Muayene bilgileri").arg(g + 1)),
                     jsonString(QStringLiteral("Açıklama \"%1\"").arg(g + 1)), jsonString(source));
    }
    return reply + QStringLiteral("]}");
}

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const int groups = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const QString reply = makeReply(groups);
    const QByteArray utf8 = reply.toUtf8();
    const double mb = double(utf8.size()) / 1e6;
    std::printf("reply: %d groups, %.1f MB as UTF-8 (%.1f MB as the UTF-16 text received)\n",
                groups, mb, double(reply.size()) * 2 / 1e6);

    // The parser alone: walk every member of every row, the minimum any reader must do.
    double parseSeconds = 1e9;
    {
        simdjson::padded_string padded(utf8.constData(), size_t(utf8.size()));
        simdjson::ondemand::parser parser;
        for (int run = 0; run < 3; ++run) {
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
            parseSeconds = std::min(parseSeconds, t.nsecsElapsed() / 1e9);
            if (total == 0)
                std::printf("nothing parsed\n");
        }
    }

    double readSeconds = 1e9;
    qint64 peakGrowth = 0;
    for (int run = 0; run < 3; ++run) {
        MemTable table(QStringLiteral("mdSqlList")), updates(QStringLiteral("mdUpdateSql"));
        FirmaKatalogu::Tanimla(table, updates);
        resetPeak();
        const qint64 before = procValue("VmRSS:");
        QElapsedTimer t;
        t.start();
        ReplyReader::ReadJsonMemData(reply, QStringLiteral("SonucKodu"), QStringLiteral("Detay"),
                                     table);
        readSeconds = std::min(readSeconds, t.nsecsElapsed() / 1e9);
        peakGrowth = std::max(peakGrowth, procValue("VmHWM:") - before);
        if (table.recordCount() != groups)
            std::printf("wrong row count %d\n", table.recordCount());
    }

    const double parseMBs = mb / parseSeconds, readMBs = mb / readSeconds;
    std::printf("simdjson alone : %8.1f MB/s (%.3f s)\n", parseMBs, parseSeconds);
    std::printf("reply reader   : %8.1f MB/s (%.3f s)\n", readMBs, readSeconds);
    std::printf("ratio          : %.2f of the parser's throughput (target at least 0.50)\n",
                readMBs / parseMBs);
    if (peakGrowth >= 0)
        std::printf("peak memory    : +%.1f MB during the read = %.2f x the reply's UTF-8 size "
                    "(target at most 3)\n",
                    peakGrowth / 1e6, double(peakGrowth) / double(utf8.size()));
    return 0;
}
