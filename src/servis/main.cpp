// aktarim-servis: the network procedure service. Reads its settings file, listens for HTTPS calls
// and answers them over the central database until it is asked to stop (SIGTERM, SIGINT; a
// console's close or Ctrl+Break on Windows), when it finishes the calls under way and exits 0.
#include "AktarimServisi.h"
#include "AppError.h"
#include "Platform.h"
#include "SecretFreeText.h"
#include "ServisAyarlari.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <atomic>
#include <cstdio>

namespace {
enum CikisKodu { Tamam = 0, Hata = 1, YanlisKullanim = 2 };

std::atomic<bool> durmaIstendi{false};

void yaz(const QString &metin) {
    const QByteArray bayt = (metin + QLatin1Char('\n')).toUtf8();
    std::fwrite(bayt.constData(), 1, size_t(bayt.size()), stderr);
    std::fflush(stderr);
}
} // namespace

int main(int argc, char *argv[]) {
    // Before any other thread starts: requests to stop are then taken by the listener's thread.
    QPointer<AktarimServisi> servis;
    Platform::StopRequestListener dinleyici([&servis](int) {
        durmaIstendi = true;
        if (QCoreApplication *uygulama = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                uygulama,
                [&servis] {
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
    satir.setApplicationDescription(
        QStringLiteral("Aktarım programlarının merkezi veritabanına HTTPS üzerinden ulaştığı "
                       "yordam servisi."));
    const QCommandLineOption yardim({QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Bu yardımı gösterir."));
    const QCommandLineOption ayarlar(QStringLiteral("ayarlar"),
                                     QStringLiteral("Servisin ayarlar dosyası (varsayılan: "
                                                    "/etc/aktarim-servis/aktarim-servis.ini)."),
                                     QStringLiteral("dosya"),
                                     QStringLiteral("/etc/aktarim-servis/aktarim-servis.ini"));
    satir.addOption(yardim);
    satir.addOption(ayarlar);
    if (!satir.parse(uygulama.arguments())) {
        yaz(QStringLiteral("Komut satırı okunamadı: %1").arg(satir.errorText()));
        return YanlisKullanim;
    }
    if (satir.isSet(yardim)) {
        std::fputs(satir.helpText().toUtf8().constData(), stdout);
        return Tamam;
    }
    if (!satir.positionalArguments().isEmpty()) {
        yaz(QStringLiteral("Fazla değer: %1").arg(satir.positionalArguments().join(' ')));
        return YanlisKullanim;
    }

    try {
        const ServisAyarlari a = ServisAyarlari::oku(satir.value(ayarlar));
        AktarimServisi calisan(a);
        const quint16 port = calisan.baslat();
        QObject::connect(&calisan, &AktarimServisi::durdu, &uygulama,
                         [] { QCoreApplication::exit(Tamam); });
        servis = &calisan;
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
        if (durmaIstendi)
            calisan.durdur();
        const int sonuc = uygulama.exec();
        servis = nullptr;
        return sonuc;
    } catch (const AppError &e) {
        yaz(e.message());
        return Hata;
    }
}
