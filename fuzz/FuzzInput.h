#pragma once
// Helpers shared by the fuzz targets: an input cut into fields, and a failed property reported
// so that libFuzzer keeps the input (an abort is a crash to it).
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace FuzzInput {
// The input cut at NUL bytes into exactly `count` fields: missing ones are empty, the last one
// takes the rest (NUL bytes included).
inline QList<QByteArray> fields(const uint8_t *data, size_t size, int count) {
    QList<QByteArray> out;
    const QByteArray all(reinterpret_cast<const char *>(data), qsizetype(size));
    qsizetype at = 0;
    for (int i = 0; i < count; ++i) {
        if (at > all.size()) {
            out.append(QByteArray());
            continue;
        }
        const qsizetype nul = i + 1 < count ? all.indexOf('\0', at) : -1;
        const qsizetype end = nul < 0 ? all.size() : nul;
        out.append(all.mid(at, end - at));
        at = end + 1;
    }
    return out;
}

// A property that does not hold: says which, with the two sides, and aborts.
[[noreturn]] inline void fail(const char *what, const QString &got = QString(),
                              const QString &expected = QString()) {
    std::fprintf(stderr, "FUZZ PROPERTY FAILED: %s\n  got:      %s\n  expected: %s\n", what,
                 got.toUtf8().constData(), expected.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

inline void check(bool ok, const char *what, const QString &got = QString(),
                  const QString &expected = QString()) {
    if (!ok)
        fail(what, got, expected);
}
} // namespace FuzzInput
