// The lists of the central database: operators, firms, rights and installations, as an aligned
// table or, with --json, as a JSON array of objects. No list shows a password or a credential.
#include "Komutlar.h"

#include "CentralListing.h"
#include "Command.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

namespace Yonet {
namespace {
// Booleans need their own branch because QVariant would turn them into "true" and "false". The
// width pass and the output pass of table both go through here, so a column is measured on exactly
// the text that is printed.
QString cell(const QVariant &value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("evet") : QStringLiteral("hayır");
    return value.toString();
}

// Works in two passes: the widths start from the headings and grow to the longest cell, then the
// lines are built with them. A heading of 4 characters over cells of 2 and 7 gives width 7, padded
// to 9 by the gap. A row may not hold more values than there are columns, since widths has one
// entry per column.
QString table(const CentralList &list) {
    QList<qsizetype> widths;
    for (const QString &column : list.columns)
        widths.append(column.size());
    for (const QVariantList &row : list.rows)
        for (int i = 0; i < row.size(); ++i)
            widths[i] = qMax(widths.at(i), cell(row.at(i)).size());
    // Shared by the heading and the data rows so that both align the same way. The last cell stays
    // unpadded, which keeps trailing spaces out of the output.
    const auto line = [&](const QStringList &cells) {
        QString text;
        for (int i = 0; i < cells.size(); ++i)
            text +=
                i + 1 < cells.size() ? cells.at(i).leftJustified(widths.at(i) + 2) : cells.at(i);
        return text + QLatin1Char('\n');
    };
    QString text = line(list.columns);
    for (const QVariantList &row : list.rows) {
        QStringList cells;
        for (const QVariant &value : row)
            cells.append(cell(value));
        text += line(cells);
    }
    return text;
}

// Values keep their JSON type here, so a boolean is written as true or false and not as "evet" or
// "hayır". An empty list still gives a valid document, "[]". QJsonObject sorts its keys, so
// readers must look values up by column name and not by position.
QString json(const CentralList &list) {
    QJsonArray rows;
    for (const QVariantList &row : list.rows) {
        QJsonObject object;
        for (int i = 0; i < row.size(); ++i)
            object.insert(list.columns.at(i), QJsonValue::fromVariant(row.at(i)));
        rows.append(object);
    }
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)) +
           QLatin1Char('\n');
}

// The common body of the list commands below, which differ in name, summary and the CentralListing
// call passed as read. The arguments are handled first, so a refused command line ends before the
// settings are consulted or a listing is created.
int listCommand(const QStringList &arguments, const QString &name, const QString &summary,
                const std::function<CentralList(CentralListing &)> &read) {
    Command command(name, summary);
    const QCommandLineOption asJson(
        QStringLiteral("json"),
        QStringLiteral("Tablo yerine JSON yazar: her satır bir nesne, sütun adları anahtar."));
    command.add(asJson);
    if (!command.parse(arguments))
        return Ok;
    // The command takes options only: both bounds on the number of positional arguments are zero.
    command.positional(0, 0);
    CentralListing listing(centralFromSettings());
    const CentralList list = read(listing);
    print(stdout, command.isSet(asJson) ? json(list) : table(list));
    return Ok;
}
} // namespace

int kullaniciListele(const QStringList &arguments) {
    return listCommand(arguments, QStringLiteral("kullanici-listele"),
                       QStringLiteral("Kullanıcıları giriş adı, T.C. kimlik numarası, adı, "
                                      "görevi, aktifliği ve yetkileriyle listeler."),
                       [](CentralListing &l) { return l.operators(); });
}

int firmaListele(const QStringList &arguments) {
    return listCommand(arguments, QStringLiteral("firma-listele"),
                       QStringLiteral("Firmaları numarası, adı, aktifliği ve katalogdaki grup "
                                      "sayısıyla listeler."),
                       [](CentralListing &l) { return l.firms(); });
}

int yetkiListele(const QStringList &arguments) {
    return listCommand(arguments, QStringLiteral("yetki-listele"),
                       QStringLiteral("Yetkileri adı, başlığı, grubu, risk seviyesi ve sahip "
                                      "kullanıcı sayısıyla listeler."),
                       [](CentralListing &l) { return l.rights(); });
}

int kurulumListele(const QStringList &arguments) {
    return listCommand(arguments, QStringLiteral("kurulum-listele"),
                       QStringLiteral("Kurulumları kodu, aktifliği (servis bilgileri geçerli mi) "
                                      "ve ekleme tarihiyle listeler; servis bilgileri "
                                      "gösterilmez."),
                       [](CentralListing &l) { return l.installations(); });
}
} // namespace Yonet
