#pragma once
// A command of the installation (aktarim-yonet and the like) run as a separate process, with its
// home and configuration folder (where the password protection key lives) in a folder of the
// test's own, so that it finds the test's key and never the user's.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct KomutSonucu {
    int exitCode = -1; // -1 when the process crashed or did not end
    QString out;
    QString err;
};

// Runs `program` with `arguments` and `input` on its standard input; HOME is `home` and
// XDG_CONFIG_HOME `home`/config. `extra` is added to the environment after `removed` is taken
// out of it.
KomutSonucu komutCalistir(const QString &program, const QString &home, const QStringList &arguments,
                          const QByteArray &input = QByteArray(),
                          const QProcessEnvironment &extra = QProcessEnvironment(),
                          const QStringList &removed = QStringList());
