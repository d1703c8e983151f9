#pragma once
// Raw bytes of settings files for the settings tests: fixtures are written byte for byte so that
// the encoding and the line ends under test are exactly the ones on disk.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace SettingsFiles {
inline QByteArray read(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline void write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}
} // namespace SettingsFiles
