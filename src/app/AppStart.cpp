#include "AppStart.h"

#include "Dialogs.h"
#include "HeadlessAktarim.h"
#include "InstallationSettings.h"
#include "MessageBoxDialogs.h"
#include "Platform.h"
#include "TfrmAktarimGiris.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

namespace AppStart {
int run(int argc, char *argv[]) {
    Platform::keepFreedMemory();
    // The transfer command needs no display: it runs before the display is looked for.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (HeadlessAktarim::istendi(arguments))
        return HeadlessAktarim::calistir(argc, argv);

    if (!Platform::hasDisplay()) {
        std::fprintf(stderr,
                     "aktarim: ekran bulunamadı (DISPLAY tanımlı değil).\n"
                     "Programı bir masaüstü oturumunda başlatın, ya da sanal ekranla:\n"
                     "  xvfb-run -a %s\n",
                     argv[0]);
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("aktarim"));
    QApplication::setApplicationDisplayName(applicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(AKTARIM_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(applicationTitle());
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption ayarlar(QStringLiteral("ayarlar"),
                               QStringLiteral("Ayarlar dosyası (varsayılan: programın yanındaki "
                                              "Ayarlar.INI)."),
                               QStringLiteral("dosya"));
    parser.addOption(ayarlar);
    parser.process(app);
    if (parser.isSet(ayarlar))
        InstallationSettings::setFilePath(parser.value(ayarlar));

    MessageBoxDialogs dialogs;
    Dialogs::install(&dialogs);

    TfrmAktarimGiris giris;
    giris.show();
    const int rc = app.exec();
    Dialogs::install(nullptr);
    return rc;
}
} // namespace AppStart
