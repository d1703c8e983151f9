#include "AppStart.h"

#include "AktarCiktisi.h"
#include "AktarSecenekleri.h"
#include "AppError.h"
#include "CalismaKaydi.h"
#include "Dialogs.h"
#include "HeadlessAktarim.h"
#include "InstallationSettings.h"
#include "KomutSatiri.h"
#include "MessageBoxDialogs.h"
#include "Platform.h"
#include "TfrmAktarimGiris.h"

#include <QApplication>
#include <QStringList>
#include <QTranslator>
#include <cstdio>

namespace {
KomutSatiri komutSatiri() {
    using S = KomutSatiri::Secenek;
    return KomutSatiri({
        S{{QStringLiteral("ayarlar")},
          QStringLiteral("DOSYA"),
          QStringLiteral("Ayarlar dosyası (varsayılan: programın yanındaki Ayarlar.INI; orası "
                         "yazılamıyorsa kullanıcının ayar klasöründeki).")},
        S{{QStringLiteral("help"), QStringLiteral("h"), QStringLiteral("?")},
          QString(),
          QStringLiteral("Bu yardımı gösterir.")},
        S{{QStringLiteral("version"), QStringLiteral("v")},
          QString(),
          QStringLiteral("Sürümü gösterir.")},
    });
}

QString yardimMetni() {
    return QStringLiteral("Kullanım: aktarim [--ayarlar DOSYA]\n"
                          "          aktarim [--ayarlar DOSYA] aktar --kullanici AD [seçenekler]\n"
                          "\n") +
           applicationTitle() +
           QStringLiteral(": giriş penceresini açar; oturum açan kullanıcı\nfirmanın aktarım "
                          "gruplarını pencereden çalıştırır.\n"
                          "\n"
                          "Seçenekler:\n") +
           komutSatiri().secenekYardimi() +
           QStringLiteral(
               "\n"
               "Komutlar:\n"
               "  aktar  Aktarımı pencere açmadan, ekran olmadan çalıştırır\n"
               "         (ayrıntı: aktarim aktar --help).\n"
               "\n"
               "Çıkış durumları:\n"
               "  0  pencere kapatıldı\n"
               "  2  komut satırı yanlış, ya da ekran yok ya da ona bağlanılamadı\n"
               "     (pencere açmadan aktarım için: aktarim aktar)\n"
               "\n"
               "Ortam değişkenleri:\n"
               "  DISPLAY, WAYLAND_DISPLAY  pencerelerin açılacağı ekran\n"
               "  QT_QPA_PLATFORM           Qt'nin ekran eklentisi (örneğin offscreen)\n") +
           AktarKomutu::ortamDegiskenleri();
}

// The option that asks for help or the version, before any "--"; empty when none does.
QString bilgiIstegi(const QStringList &arguments) {
    const KomutSatiri k = komutSatiri();
    for (const QString &a : arguments.mid(1)) {
        if (a == QLatin1String("--"))
            break;
        const KomutSatiri::Secenek *s = k.bul(a);
        if (s && (s->adlar.first() == QLatin1String("help") ||
                  s->adlar.first() == QLatin1String("version")))
            return s->adlar.first();
    }
    return QString();
}
} // namespace

namespace AppStart {
void pencereUygulamasiHazirla() {
    QApplication::setApplicationName(QStringLiteral("aktarim"));
    QApplication::setApplicationVersion(QStringLiteral(AKTARIM_VERSION));
    // No display name: some platforms append it to every window's title, and the workspace's
    // title would then carry the application's title a second time. Each window sets its own.

    // Qt's standard buttons and stock dialogs in Turkish whatever the system's language: the
    // catalogue is built into the program (src/app/CMakeLists.txt).
    auto *ceviri = new QTranslator(qApp);
    if (ceviri->load(QStringLiteral(":/ceviri/qtbase_tr.qm")))
        QCoreApplication::installTranslator(ceviri);
    else
        delete ceviri;
}

int run(int argc, char *argv[]) {
    Platform::keepFreedMemory();
    // Every run record names the computer as the sign-in record does.
    CalismaKimligi::bilgisayarAdiAta(Platform::computerName());
    // The transfer command needs no display: it runs before the display is looked for.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (HeadlessAktarim::istendi(arguments))
        return HeadlessAktarim::calistir(argc, argv);

    // Help and version need no display either.
    const QString bilgi = bilgiIstegi(arguments);
    if (bilgi == QLatin1String("help")) {
        AktarCiktisi::yaz(stdout, yardimMetni());
        return 0;
    }
    if (bilgi == QLatin1String("version")) {
        AktarCiktisi::yaz(stdout, QStringLiteral("aktarim " AKTARIM_VERSION "\n"));
        return 0;
    }

    // Probed before the application object: Qt aborts on a display it cannot reach.
    QString neden;
    if (!Platform::hasDisplay(&neden)) {
        AktarCiktisi::yaz(stderr,
                          QStringLiteral("aktarim: ekran bulunamadı (%1).\n"
                                         "Programı bir masaüstü oturumunda başlatın, ya da sanal "
                                         "ekranla:\n"
                                         "  xvfb-run -a %2\n"
                                         "Pencere açmadan aktarım için: %2 aktar --kullanici AD "
                                         "(ayrıntı: %2 aktar --help)\n")
                              .arg(neden, QString::fromLocal8Bit(argv[0])));
        return 2;
    }

    QApplication app(argc, argv);
    pencereUygulamasiHazirla();

    // Read once the application object has taken its own options (-platform, -style, ...).
    KomutSatiri k = komutSatiri();
    try {
        k.oku(QCoreApplication::arguments());
        if (!k.konumsal().isEmpty())
            throw AppError(QStringLiteral("Bilinmeyen komut: %1").arg(k.konumsal().first()));
    } catch (const AppError &e) {
        AktarCiktisi::yaz(stderr, QStringLiteral("aktarim: ") + e.message() +
                                      QStringLiteral("\nYardım için: aktarim --help\n"));
        return 2;
    }
    if (k.var(QStringLiteral("ayarlar")))
        InstallationSettings::setFilePath(k.deger(QStringLiteral("ayarlar")));

    MessageBoxDialogs dialogs;
    Dialogs::install(&dialogs);

    TfrmAktarimGiris giris;
    giris.show();
    const int rc = app.exec();
    Dialogs::install(nullptr);
    return rc;
}
} // namespace AppStart
