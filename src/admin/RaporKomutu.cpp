// The report of one recorded run as a PDF file, drawn as the window's "Rapor" draws it.
#include "Komutlar.h"

#include "AppError.h"
#include "CalismaGecmisi.h"
#include "CalismaRaporu.h"
#include "Command.h"

namespace Yonet {
// Failures take two ways out. An AppError from the argument checks leaves this function and
// becomes BadInput in main, while one raised during reading or drawing is caught here and becomes
// ServiceFailed. A new check belongs before or inside the try block according to the status it
// should give.
int rapor(const QStringList &arguments) {
    Command command(QStringLiteral("rapor"),
                    QStringLiteral("Merkez veritabanına kaydedilen bir aktarım çalışmasının "
                                   "raporunu A4 PDF olarak yazar: ilk sayfada firma, kullanıcı, "
                                   "bilgisayar, program sürümü, başlama ve bitiş, süre, sonuç ve "
                                   "gruplara göre aktarılan satırların grafiği; sonraki "
                                   "sayfalarda grupların tablosu."));
    const QCommandLineOption run =
        valueOption(QStringLiteral("calisma"),
                    QStringLiteral("Bu numaralı çalışmanın raporu (numarayı \"gecmis\" yazar)."),
                    QStringLiteral("no"));
    const QCommandLineOption last(
        QStringLiteral("son"),
        QStringLiteral("Son çalışmanın raporu (--firma ile o firmanın son çalışmasının)."));
    const QCommandLineOption firm = valueOption(
        QStringLiteral("firma"), QStringLiteral("--son ile: yalnız bu firmanın çalışmaları."),
        QStringLiteral("no"));
    command.add(run);
    command.add(last);
    command.add(firm);
    command.argument(QStringLiteral("DOSYA.pdf"), QStringLiteral("Yazılacak PDF dosyası."));
    if (!command.parse(arguments))
        return Ok;
    // Exactly one positional argument is asked for, which is what lets constFirst be used without
    // a test for an empty list.
    const QString file = command.positional(1, 1).constFirst();
    // Together with the next check this demands exactly one way of choosing the run.
    if (command.isSet(run) && command.isSet(last))
        throw AppError(QStringLiteral("--calisma ile --son birlikte verilemez."));
    if (!command.isSet(run) && !command.isSet(last))
        throw AppError(QStringLiteral("--calisma ya da --son verilmelidir. Yardım için: %1 rapor "
                                      "--help")
                           .arg(programName));
    if (command.isSet(firm) && !command.isSet(last))
        throw AppError(QStringLiteral("--firma yalnız --son ile verilebilir."));
    // Zero stands for "not given" in both numbers, so the code below can test runId > 0 instead of
    // asking the options again.
    const qint64 runId =
        command.isSet(run) ? positiveNumber(command, run, QStringLiteral("Çalışma numarası")) : 0;
    const qint64 firmId =
        command.isSet(firm) ? positiveNumber(command, firm, QStringLiteral("Firma numarası")) : 0;
    try {
        // A run number is looked up without a firm filter. "--calisma 12" asks for (0, 12), "--son
        // --firma 3" for (3, 0), and "--son" alone for (0, 0), which filters by neither.
        const QJsonArray found = CalismaGecmisi::calismalar(runId > 0 ? 0 : firmId, runId);
        if (found.isEmpty())
            throw AppError(runId > 0 ? QStringLiteral("Çalışma bulunamadı: %1").arg(runId)
                                     : QStringLiteral("Kayıtlı çalışma yok."));
        // Newest first: the first row is the last run.
        const QJsonObject chosen = found.first().toObject();
        // The ID is read as a JSON string, and toString would give an empty text for a number. It
        // is converted only for the lookup of the groups.
        const QString id = chosen.value(QLatin1String("ID")).toString();
        const int pages =
            CalismaRaporu::yaz(chosen, CalismaGecmisi::gruplar(id.toLongLong()), file);
        // The file name is filled in last, so a "%1" within a path is not taken for a placeholder
        // by a later arg call.
        print(stdout, QStringLiteral("Rapor yazıldı: çalışma %1, %2 sayfa: %3\n")
                          .arg(id)
                          .arg(pages)
                          .arg(file));
    } catch (const AppError &e) {
        print(stderr, e.message() + QLatin1Char('\n'));
        return ServiceFailed;
    }
    return Ok;
}
} // namespace Yonet
