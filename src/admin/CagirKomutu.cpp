// One call sent to the procedure service, its reply printed.
#include "Komutlar.h"

#include "AppError.h"
#include "Command.h"
#include "InstallationSettings.h"
#include "ProcedureService.h"

namespace Yonet {
int cagir(const QStringList &arguments) {
    Command command(QStringLiteral("cagir"),
                    QStringLiteral("Bir yordam çağrısını ayarlar dosyasındaki kurulum bilgileriyle "
                                   "servise gönderir ve yanıtı (JSON) yazar."));
    command.argument(QStringLiteral("<çağrı>"),
                     QStringLiteral("Çağrı metni, örneğin \"EXEC AKTARIM.dbo.sp_VERSION\"."));
    if (!command.parse(arguments))
        return Ok;
    const QString call = command.positional(1, 1).constFirst();
    try {
        const ServiceSettings settings = InstallationSettings::readService();
        const QByteArray reply = createProcedureService()->ExecProc(
            call, settings.ahKodu, settings.userNameEnc, settings.passwordEnc, QString());
        print(stdout, QString::fromUtf8(reply) + QLatin1Char('\n'));
    } catch (const AppError &e) {
        print(stderr, e.message() + QLatin1Char('\n'));
        return ServiceFailed;
    }
    return Ok;
}
} // namespace Yonet
