// The run history of the central record: a firm's runs, or one run with its groups.
#include "Komutlar.h"

#include "AppError.h"
#include "CalismaGecmisi.h"
#include "Command.h"

#include <QJsonDocument>

namespace Yonet {
namespace {

// Reads a column as text. QJsonValue::toString gives an empty string for a missing key, a null and
// also for a real JSON number, so the rows must carry their numbers as strings; that is why flags
// are compared with "1" throughout.
QString field(const QJsonObject &row, const char *name) {
    return row.value(QLatin1String(name)).toString();
}

// Columns padded to their widest value, the last one left as it is.
QString table(const QStringList &header, const QList<QStringList> &rows) {
    // One width per header cell, raised to the longest value below it: the header "No" with the
    // cells "7" and "1204" gives 4. A row may be shorter than the header but not longer, since its
    // cells index into this list.
    QList<qsizetype> widths;
    for (const QString &h : header)
        widths.append(h.size());
    for (const QStringList &row : rows)
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[i] = qMax(widths.at(i), row.at(i).size());
    QString text;
    // Used for the header and the rows alike, so both get the same padding. Leaving the last cell
    // unpadded avoids trailing blanks, which matters as the last column is the longest free text
    // in the group table.
    const auto line = [&](const QStringList &cells) {
        QStringList padded;
        for (qsizetype i = 0; i < cells.size(); ++i)
            padded.append(i + 1 < cells.size() ? cells.at(i).leftJustified(widths.at(i))
                                               : cells.at(i));
        text += padded.join(QStringLiteral("  ")) + QLatin1Char('\n');
    };
    line(header);
    for (const QStringList &row : rows)
        line(row);
    return text;
}

// The cells of a row and the header names further down are matched by position only, so a new
// column must be added at the same place in both.
QString runsText(const QJsonArray &runs) {
    QList<QStringList> rows;
    for (const QJsonValue &value : runs) {
        const QJsonObject r = value.toObject();
        rows.append({field(r, "ID"), CalismaGecmisi::zamanMetni(field(r, "BASLAMA")),
                     field(r, "FIRMA_ID"), field(r, "KULLANICI"), field(r, "BILGISAYAR_ADI"),
                     CalismaGecmisi::kipMetni(field(r, "KIP")),
                     CalismaGecmisi::sonucMetni(field(r, "SONUC"), field(r, "BITIS")),
                     field(r, "GRUP_SAYISI"), field(r, "BASARISIZ"), field(r, "ISARETLI"),
                     CalismaGecmisi::sureMetni(field(r, "SURE_MS"))});
    }
    return table({QStringLiteral("No"), QStringLiteral("Başlama"), QStringLiteral("Firma"),
                  QStringLiteral("Kullanıcı"), QStringLiteral("Bilgisayar"), QStringLiteral("Kip"),
                  QStringLiteral("Sonuç"), QStringLiteral("Grup"), QStringLiteral("Başarısız"),
                  QStringLiteral("İşaretli"), QStringLiteral("Süre")},
                 rows);
}

// Prints one run as a block of labelled lines, then the table of its groups and, when there are
// any, its checks. Lines that would say nothing for an ordinary run are left out.
QString runText(const QJsonObject &r, const QJsonArray &groups, const QJsonArray &checks) {
    const auto line = [](const QString &label, const QString &value) {
        // The value starts at column 22: "Kip:" is followed by 18 blanks. leftJustified does not
        // cut, so a longer label would push its value to the right instead of being lost.
        return label.leftJustified(22) + value + QLatin1Char('\n');
    };
    QString text;
    text += line(QStringLiteral("Çalışma:"), field(r, "ID"));
    text += line(QStringLiteral("Firma:"),
                 field(r, "FIRMA_ID") + QStringLiteral(" - ") + field(r, "FIRMA_ADI"));
    text += line(QStringLiteral("Kip:"), CalismaGecmisi::kipMetni(field(r, "KIP")));
    // Shown only when groups ran side by side; an empty value or "1" means there is nothing to
    // tell.
    if (!field(r, "PARALEL").isEmpty() && field(r, "PARALEL") != QLatin1String("1"))
        text += line(QStringLiteral("Aynı anda grup:"), field(r, "PARALEL"));
    text += line(QStringLiteral("Sonuç:"),
                 CalismaGecmisi::sonucMetni(field(r, "SONUC"), field(r, "BITIS")));
    if (!field(r, "HATA").isEmpty())
        text += line(QStringLiteral("Hata:"), field(r, "HATA"));
    text += line(QStringLiteral("Başlama:"), field(r, "BASLAMA"));
    text += line(QStringLiteral("Bitiş:"), field(r, "BITIS"));
    text += line(QStringLiteral("Süre:"), CalismaGecmisi::sureMetni(field(r, "SURE_MS")));
    text += line(QStringLiteral("Kullanıcı:"), field(r, "KULLANICI"));
    text += line(QStringLiteral("Bilgisayar:"), field(r, "BILGISAYAR_ADI"));
    text += line(QStringLiteral("Program sürümü:"), field(r, "PROGRAM_SURUMU"));
    text += line(QStringLiteral("Sunucu:"), field(r, "SUNUCU"));
    text += line(QStringLiteral("Kaynak / hedef:"),
                 field(r, "KAYNAK_KATALOG") + QStringLiteral(" -> ") + field(r, "HEDEF_KATALOG"));
    // The start and end of the merge have a meaning only when the run was made with this setting
    // switched on.
    if (field(r, "DB_BIRLESTIR") == QLatin1String("1"))
        text += line(QStringLiteral("Db Birleştir:"), field(r, "BIRLESTIRME_BASLANGIC") +
                                                          QStringLiteral(" - ") +
                                                          field(r, "BIRLESTIRME_BITIS"));
    text += line(QStringLiteral("Katalog özeti:"), field(r, "KATALOG_OZETI"));
    if (!CalismaGecmisi::kontrolOzeti(r).isEmpty())
        text += line(QStringLiteral("Kontrol listesi:"), CalismaGecmisi::kontrolOzeti(r));
    QList<QStringList> rows;
    for (const QJsonValue &value : groups) {
        const QJsonObject g = value.toObject();
        // Gathers up to three remarks in one cell. A check error "A" and an error "B" give "A /
        // B", one of them alone stands without the slash, and a group run with edited SQL gets the
        // note in brackets at the end, or as the whole text when there was no error.
        QString message = field(g, "KONTROL_HATASI");
        if (!field(g, "HATA").isEmpty())
            message = message.isEmpty() ? field(g, "HATA")
                                        : message + QStringLiteral(" / ") + field(g, "HATA");
        if (!field(g, "CALISAN_SQL").isEmpty())
            message += (message.isEmpty() ? QString() : QStringLiteral(" ")) +
                       QStringLiteral("(pencerede düzenlenmiş)");
        // Database messages often span several lines, and a line break inside a cell would tear
        // the table row apart. The replace changes message itself, which is fine as this is its
        // last use.
        rows.append({field(g, "GRUP_ID"), field(g, "GRUP_ADI"),
                     CalismaGecmisi::durumMetni(field(g, "DURUM")), field(g, "KAYNAK_SAYISI"),
                     field(g, "ETKILENEN_SATIR"), CalismaGecmisi::dogrulamaMetni(g),
                     field(g, "SURE_MS"), message.replace(QLatin1Char('\n'), QLatin1Char(' '))});
    }
    text += QLatin1Char('\n');
    text += table({QStringLiteral("Grup"), QStringLiteral("Ad"), QStringLiteral("Durum"),
                   QStringLiteral("Kayıt"), QStringLiteral("Etkilenen"),
                   QStringLiteral("Doğrulama"), QStringLiteral("Ms"), QStringLiteral("İleti")},
                  rows);
    // A run without recorded checks gets no second table, not even an empty header.
    if (!checks.isEmpty()) {
        QList<QStringList> ticks;
        for (const QJsonValue &value : checks) {
            const QJsonObject k = value.toObject();
            // Everything other than "1" is shown as removed, so a missing value reads that way
            // too.
            ticks.append({field(k, "METIN"),
                          field(k, "ISARETLI") == QLatin1String("1") ? QStringLiteral("işaretli")
                                                                     : QStringLiteral("kaldırıldı"),
                          field(k, "KULLANICI"), CalismaGecmisi::zamanMetni(field(k, "ZAMAN"))});
        }
        text += QLatin1Char('\n');
        text += table({QStringLiteral("Kontrol"), QStringLiteral("İşaret"),
                       QStringLiteral("Kullanıcı"), QStringLiteral("Zaman")},
                      ticks);
    }
    return text;
}

QString json(const QJsonObject &document) {
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
}
} // namespace

// Lists the runs, or shows one run in detail, as text or as JSON. Wrong arguments leave as
// AppError, whereas failures while reading the history are caught below and become an exit code.
int gecmis(const QStringList &arguments) {
    Command command(QStringLiteral("gecmis"),
                    QStringLiteral("Merkez veritabanına kaydedilen aktarım çalışmalarını yazar: "
                                   "en yenisi önce, kim, hangi bilgisayardan, hangi kipte, nasıl "
                                   "bitti, kaç grubu başarısız ya da işaretli; --calisma ile tek "
                                   "bir çalışmayı gruplarıyla. Bitiş kaydı olmayan çalışma "
                                   "\"Bitmedi\" görünür (sürüyor ya da yarıda öldürüldü)."));
    const QCommandLineOption firm =
        valueOption(QStringLiteral("firma"),
                    QStringLiteral("Yalnız bu firmanın çalışmaları (varsayılan: hepsi)."),
                    QStringLiteral("no"));
    const QCommandLineOption run = valueOption(
        QStringLiteral("calisma"), QStringLiteral("Bu numaralı çalışmayı gruplarıyla yazar."),
        QStringLiteral("no"));
    const QCommandLineOption asJson(QStringLiteral("json"),
                                    QStringLiteral("Tablo yerine JSON yazar."));
    command.add(firm);
    command.add(run);
    command.add(asJson);
    if (!command.parse(arguments))
        return Ok;
    command.positional(0, 0);
    // A run number already identifies a single run, so a firm filter next to it could only
    // contradict it.
    if (command.isSet(firm) && command.isSet(run))
        throw AppError(QStringLiteral("--firma ile --calisma birlikte verilemez."));
    // 0 stands for "not given" in both numbers; calismalar receives it as the firm when no firm is
    // to be filtered.
    const qint64 firmId =
        command.isSet(firm) ? positiveNumber(command, firm, QStringLiteral("Firma numarası")) : 0;
    const qint64 runId =
        command.isSet(run) ? positiveNumber(command, run, QStringLiteral("Çalışma numarası")) : 0;
    try {
        if (runId > 0) {
            const QJsonArray found = CalismaGecmisi::calismalar(0, runId);
            // Thrown inside the try on purpose of the shared handling: an unknown run number takes
            // the same way out as a failed read, a message on stderr and ServiceFailed.
            if (found.isEmpty())
                throw AppError(QStringLiteral("Çalışma bulunamadı: %1").arg(runId));
            const QJsonArray groups = CalismaGecmisi::gruplar(runId);
            const QJsonArray checks = CalismaGecmisi::kontroller(runId);
            // The JSON form passes the stored rows on unchanged, with the raw codes and column
            // names, while the text form translates them. The run was looked up by its number, so
            // the first element is the one asked for.
            print(stdout, command.isSet(asJson)
                              ? json({{QStringLiteral("calisma"), found.first()},
                                      {QStringLiteral("gruplar"), groups},
                                      {QStringLiteral("kontroller"), checks}})
                              : runText(found.first().toObject(), groups, checks));
            return Ok;
        }
        const QJsonArray runs = CalismaGecmisi::calismalar(firmId);
        // The JSON case is tested before the empty one, so a program reading the output gets a
        // valid document with an empty "calismalar" list and not the sentence meant for people.
        if (command.isSet(asJson))
            print(stdout, json({{QStringLiteral("calismalar"), runs}}));
        else if (runs.isEmpty())
            print(stdout, QStringLiteral("Kayıtlı çalışma yok.\n"));
        else
            print(stdout, runsText(runs));
    } catch (const AppError &e) {
        // Written to stderr so that redirected output holds nothing but the history itself.
        print(stderr, e.message() + QLatin1Char('\n'));
        return ServiceFailed;
    }
    return Ok;
}
} // namespace Yonet
