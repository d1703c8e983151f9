// aktarim-servis: the network procedure service. Reads its settings file, listens for HTTPS calls
// and answers them over the central database until it is asked to stop (SIGTERM, SIGINT; a
// console's close or Ctrl+Break on Windows), when it finishes the calls under way and exits 0.
#include "AktarimServisi.h"
#include "AppError.h"
#include "KomutSatiriHatasi.h"
#include "Platform.h"
#include "SecretFreeText.h"
#include "ServisAyarlari.h"
#include "ServisDenetimi.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <atomic>
#include <cstdio>

namespace {
// The help text below spells out the same numbers, so the two must be changed together.
enum CikisKodu { Tamam = 0, Hata = 1, YanlisKullanim = 2 };

// Set on the listener's thread and read on the main thread, hence atomic. It keeps a request to
// stop that comes before there is an application object to queue it on.
std::atomic<bool> durmaIstendi{false};

// Builds the help in two passes: the first writes each option's name and finds the widest, the
// second sets the descriptions beside them. Both follow the order of the list given.
QString yardimMetni(const QList<QCommandLineOption> &secenekler) {
    QString metin = QStringLiteral(
        "Kullanım: aktarim-servis [--ayarlar DOSYA] [--denetle]\n"
        "          aktarim-servis --help | --version\n"
        "\n"
        "Aktarım programlarının merkezi veritabanına HTTPS üzerinden ulaştığı yordam\n"
        "servisi. Ayarlar dosyasını okur, dinler ve durması istenene (SIGTERM, SIGINT)\n"
        "kadar çağrıları yanıtlar; günlüğü standart hataya yazar.\n"
        "\n"
        "Seçenekler:\n");
    QStringList sol;
    qsizetype genislik = 0;
    for (const QCommandLineOption &s : secenekler) {
        QString yazilis = KomutSatiriHatasi::yazilis(s);
        if (!s.valueName().isEmpty())
            yazilis += QLatin1Char(' ') + KomutSatiriHatasi::degerAdi(s.valueName());
        sol.append(yazilis);
        genislik = qMax(genislik, yazilis.size());
    }
    // Descriptions wrapped at word boundaries to fit 80 columns beside the names.
    const qsizetype sutun = 80 - genislik - 4;
    // The 4 taken off the width is two blanks before the name and two after it. With a widest name
    // of 15 characters, 61 remain for the description.
    for (int i = 0; i < secenekler.size(); ++i) {
        QString satir;
        QStringList satirlar;
        for (const QString &kelime : secenekler.at(i).description().split(QLatin1Char(' '))) {
            // The 1 is the blank before the word. In a column of 61, a line of 55 characters still
            // takes a word of five letters (55 + 1 + 5 = 61), while one of six starts a new line.
            // A word longer than the column is not split but gets a line to itself.
            if (!satir.isEmpty() && satir.size() + 1 + kelime.size() > sutun) {
                satirlar.append(satir);
                satir.clear();
            }
            satir += (satir.isEmpty() ? QString() : QStringLiteral(" ")) + kelime;
        }
        // The loop stores a line only when the next word does not fit, so the last one is added
        // here.
        satirlar.append(satir);
        // Further lines are indented by the name's width plus 4, which puts them under the start
        // of the description.
        metin +=
            QStringLiteral("  %1  %2\n")
                .arg(sol.at(i).leftJustified(genislik),
                     satirlar.join(QLatin1Char('\n') + QString(genislik + 4, QLatin1Char(' '))));
    }
    return metin + QStringLiteral(
                       "\n"
                       "Çıkış durumları:\n"
                       "  0  durması istendi ve süren çağrılar yanıtlandı; --denetle ile her\n"
                       "     denetim başarılı\n"
                       "  1  başlatılamadı (ayarlar, sertifika, anahtar, dinlenecek adres);\n"
                       "     --denetle ile bir denetim başarısız\n"
                       "  2  komut satırı yanlış\n"
                       "\n"
                       "Ortam değişkenleri:\n"
                       "  PGPASSFILE  PostgreSQL şifre dosyası (ayarlarda PgSifreDosyasi yoksa;\n"
                       "              varsayılan ~/.pgpass)\n");
}

// Writes UTF-8 bytes whatever the locale, to standard error, so that standard output carries only
// what was asked for: the help, the version or the report.
void yaz(const QString &metin) {
    const QByteArray bayt = (metin + QLatin1Char('\n')).toUtf8();
    std::fwrite(bayt.constData(), 1, size_t(bayt.size()), stderr);
    std::fflush(stderr);
}
} // namespace

// Settles the command line first: a wrong one ends with 2, and the help, the version and the check
// each return before a service is made. Otherwise the service is started and the event loop runs
// until it has stopped.
int main(int argc, char *argv[]) {
    // Before any other thread starts: requests to stop are then taken by the listener's thread.
    QPointer<AktarimServisi> servis;
    // The lambda captures servis by reference but does not touch it on the listener's thread: the
    // service belongs to the main thread, so the work is queued to the application's event loop.
    // The flag is set before the application is looked up, so a request that finds none yet is
    // still remembered.
    Platform::StopRequestListener dinleyici([&servis](int) {
        durmaIstendi = true;
        if (QCoreApplication *uygulama = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                uygulama,
                [&servis] {
                    // Stopping the service does not leave the event loop by itself; that happens
                    // when it emits durdu. Without a service there is nothing to wait for, so the
                    // loop is left directly.
                    if (servis)
                        servis->durdur();
                    else
                        QCoreApplication::exit(Tamam);
                },
                Qt::QueuedConnection);
    });
    QCoreApplication uygulama(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("aktarim-servis"));

    QCommandLineParser satir;
    const QCommandLineOption yardim({QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Bu yardımı gösterir."));
    const QCommandLineOption surum({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Sürümü gösterir."));
    const QCommandLineOption ayarlar(QStringLiteral("ayarlar"),
                                     QStringLiteral("Servisin ayarlar dosyası (varsayılan: "
                                                    "/etc/aktarim-servis/aktarim-servis.ini)."),
                                     QStringLiteral("dosya"),
                                     QStringLiteral("/etc/aktarim-servis/aktarim-servis.ini"));
    const QCommandLineOption denetle(
        QStringLiteral("denetle"),
        QStringLiteral("Dinlemeden ayarları, sertifikayı, anahtarı ve merkezi veritabanını "
                       "denetler; her denetim bir satır."));
    // The one list behind the parser, the help and the error messages: an option added here
    // appears in all three.
    const QList<QCommandLineOption> secenekler{yardim, surum, ayarlar, denetle};
    for (const QCommandLineOption &secenek : secenekler)
        satir.addOption(secenek);
    // parse() reports a failure and returns, where process() would print its own message and end
    // the program, so the texts and exit statuses stay those of this program.
    if (!satir.parse(uygulama.arguments())) {
        yaz(QStringLiteral("%1\nYardım için: aktarim-servis --help")
                .arg(KomutSatiriHatasi::metin(satir, secenekler, uygulama.arguments())));
        return YanlisKullanim;
    }
    // Asked before the check for surplus values, so a call for help with an extra word still
    // prints the help and exits 0. An unknown option has already ended with 2 above.
    if (satir.isSet(yardim)) {
        std::fputs(yardimMetni(secenekler).toUtf8().constData(), stdout);
        return Tamam;
    }
    if (satir.isSet(surum)) {
        std::fputs("aktarim-servis " AKTARIM_VERSION "\n", stdout);
        return Tamam;
    }
    if (!satir.positionalArguments().isEmpty()) {
        yaz(QStringLiteral("Fazla değer: %1\nYardım için: aktarim-servis --help")
                .arg(satir.positionalArguments().join(' ')));
        return YanlisKullanim;
    }
    // The check makes no AktarimServisi, so it opens no port and can run beside a service that is
    // already listening.
    if (satir.isSet(denetle)) {
        QString rapor;
        const bool tamam = ServisDenetimi::denetle(satir.value(ayarlar), rapor);
        std::fputs(rapor.toUtf8().constData(), stdout);
        return tamam ? Tamam : Hata;
    }

    try {
        const ServisAyarlari a = ServisAyarlari::oku(satir.value(ayarlar));
        AktarimServisi calisan(a);
        // The port actually bound, which differs from the setting when that is 0; the log line
        // below therefore shows this value.
        const quint16 port = calisan.baslat();
        QObject::connect(&calisan, &AktarimServisi::durdu, &uygulama,
                         [] { QCoreApplication::exit(Tamam); });
        servis = &calisan;
        // An IPv6 address goes in square brackets, as its own colons would otherwise run into the
        // one before the port. The database address passes through SecretFreeText before it is
        // logged.
        AktarimServisi::kaydet(
            QStringLiteral("Dinleniyor: https://%1:%2 (merkezi veritabanı %3, "
                           "%4 iş parçacığı, %5 giriş iş parçacığı, istek en çok %6 bayt)")
                .arg(a.dinlemeAdresi.protocol() == QAbstractSocket::IPv6Protocol
                         ? QLatin1Char('[') + a.dinlemeAdresi.toString() + QLatin1Char(']')
                         : a.dinlemeAdresi.toString())
                .arg(port)
                .arg(SecretFreeText::of(a.merkezVeritabani))
                .arg(a.isParcacigi)
                .arg(a.girisIsParcacigi)
                .arg(a.enBuyukIstek));
        // A request that came before the application object existed queued nothing and left only
        // the flag, so it is acted on here. durdu is connected by then, as that signal is what
        // ends the loop.
        if (durmaIstendi)
            calisan.durdur();
        const int sonuc = uygulama.exec();
        // calisan is destroyed at the end of this block, so the pointer the listener's lambda uses
        // is cleared while the object still lives.
        servis = nullptr;
        return sonuc;
    } catch (const AppError &e) {
        // Settings that cannot be read and a service that cannot start both arrive here, giving
        // one message and status 1.
        yaz(e.message());
        return Hata;
    }
}
