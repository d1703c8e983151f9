// One call sent to the procedure service, its reply printed.
#include "Komutlar.h"

#include "AppError.h"
#include "CallParser.h"
#include "Command.h"
#include "InstallationSettings.h"
#include "ProcedureCatalog.h"
#include "ProcedureService.h"

namespace Yonet {
namespace {
// The known procedures, when the call names none of them; empty otherwise.
QString knownProcedures(const QString &call) {
    try {
        if (ProcedureCatalog::find(CallParser::parse(call).procedure))
            return QString();
    } catch (const AppError &) {
        // Text that does not parse gets no list either, so the user sees just the error that cagir
        // printed.
        return QString();
    }
    QStringList names;
    for (const ProcedureInfo &info : ProcedureCatalog::all())
        names.append(QStringLiteral("  %1 (%2 değer)")
                         .arg(QString::fromLatin1(info.name))
                         .arg(info.argumentCount));
    return QStringLiteral("Bilinen yordamlar:\n") + names.join(QLatin1Char('\n')) +
           QLatin1Char('\n');
}
} // namespace

int cagir(const QStringList &arguments) {
    Command command(QStringLiteral("cagir"),
                    QStringLiteral("Bir yordam çağrısını ayarlar dosyasındaki kurulum bilgileriyle "
                                   "servise gönderir ve yanıtı (JSON) yazar."));
    command.argument(QStringLiteral("ÇAĞRI"),
                     QStringLiteral("Çağrı metni, örneğin \"EXEC AKTARIM.dbo.sp_VERSION\"."));
    if (!command.parse(arguments))
        return Ok;
    // Taken before the try block: a missing or surplus value leaves this function as an AppError
    // and is not turned into ServiceFailed.
    const QString call = command.positional(1, 1).constFirst();
    // Reading the settings sits in the same block as the call, so an AppError from either one ends
    // in ServiceFailed.
    try {
        const ServiceSettings settings = InstallationSettings::readService();
        const QByteArray reply = createProcedureService()->ExecProc(
            call, settings.ahKodu, settings.userNameEnc, settings.passwordEnc, QString());
        print(stdout, QString::fromUtf8(reply) + QLatin1Char('\n'));
    } catch (const AppError &e) {
        // The list is appended to whatever error came up. When the name is known or the text does
        // not parse, knownProcedures adds nothing and the message stands alone.
        print(stderr, e.message() + QLatin1Char('\n') + knownProcedures(call));
        return ServiceFailed;
    }
    return Ok;
}
} // namespace Yonet
