// The console command "aktar" runs without widgets: no header it includes, directly or through
// other headers of the program, comes from a window library (workspace, progress, users, ui) or
// from Qt Widgets.
#include "TestDirs.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

class TestKonsolBasliklari : public QObject {
    Q_OBJECT

private slots:
    void includesNoWindowHeader();
};

void TestKonsolBasliklari::includesNoWindowHeader() {
    const QDir src(TestDirs::sourceDir() + QStringLiteral("/src"));
    QVERIFY2(src.exists(), qPrintable(src.path()));
    // Every header of the program by its name, with the folder that holds it.
    QHash<QString, QString> headers;
    QDirIterator all(src.path(), {QStringLiteral("*.h")}, QDir::Files,
                     QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString path = all.next();
        headers.insert(QFileInfo(path).fileName(), src.relativeFilePath(path));
    }
    const QStringList windowFolders{QStringLiteral("workspace/"), QStringLiteral("progress/"),
                                    QStringLiteral("users/"), QStringLiteral("ui/")};
    static const QRegularExpression include(
        QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"));
    static const QRegularExpression widgetsHeader(
        QStringLiteral("^(QtWidgets(/.*)?|QApplication|Q[A-Za-z]*(Widget|Dialog|Box|Button|Edit|"
                       "View|Label|Bar|Action|Window|Layout|Menu))$"));

    QStringList pending;
    const QDir app(src.filePath(QStringLiteral("app")));
    for (const QString &name : app.entryList(
             {QStringLiteral("HeadlessAktarim.*"), QStringLiteral("Aktar*.*")}, QDir::Files))
        pending.append(QStringLiteral("app/") + name);
    QVERIFY(pending.contains(QStringLiteral("app/HeadlessAktarim.cpp")));

    QSet<QString> seen;
    QStringList found;
    while (!pending.isEmpty()) {
        const QString file = pending.takeFirst();
        if (seen.contains(file))
            continue;
        seen.insert(file);
        QFile text(src.filePath(file));
        QVERIFY2(text.open(QIODevice::ReadOnly), qPrintable(file));
        while (!text.atEnd()) {
            const QRegularExpressionMatch m = include.match(QString::fromUtf8(text.readLine()));
            if (!m.hasMatch())
                continue;
            const QString name = m.captured(2);
            if (m.captured(1) == QLatin1String("<")) {
                if (widgetsHeader.match(name).hasMatch())
                    found.append(file + QStringLiteral(": <") + name + QLatin1Char('>'));
                continue;
            }
            const auto it = headers.constFind(QFileInfo(name).fileName());
            if (it == headers.cend())
                continue; // a header of another part of the tree (demo/ and the like)
            for (const QString &folder : windowFolders)
                if (it->startsWith(folder))
                    found.append(file + QStringLiteral(": ") + *it);
            pending.append(*it);
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestKonsolBasliklari)
#include "tst_konsolbasliklari.moc"
