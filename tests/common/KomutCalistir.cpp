/*
 * Runs a program in an adjusted copy of the test's environment, feeds it the input and collects
 * its exit code and both output streams.
 */
#include "KomutCalistir.h"

#include <QProcess>

KomutSonucu komutCalistir(const QString &program, const QString &home, const QStringList &arguments,
                          const QByteArray &input, const QProcessEnvironment &extra,
                          const QStringList &removed) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    for (const QString &name : removed)
        env.remove(name);
    // Comes last, so a name in both `removed` and `extra` ends up set, and `extra` can even
    // replace HOME.
    env.insert(extra);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    process.write(input);
    // Signals end of input; a command that reads to the end would otherwise keep waiting.
    process.closeWriteChannel();
    KomutSonucu result;
    // A command that hangs ends the test's wait, not the test program.
    if (!process.waitForFinished(300000)) {
        process.kill();
        // Reaps the killed process. exitCode stays -1 here, also for a program that could not be
        // started.
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        result.exitCode = process.exitCode();
    }
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
