/*
 * Turns the dependency text into a list and back, keeping three cases apart: nothing declared,
 * declared as none, and a list of numbers. Order is kept, so " 3, 1 " read and written again gives
 * "3,1".
 */
#include "GrupBagimliligi.h"

#include "AppError.h"

#include <QRegularExpression>
#include <QStringList>

namespace GrupBagimliligi {
std::optional<QList<qint64>> Oku(const QString &aMetin) {
    const QString metin = aMetin.trimmed();
    if (metin.isEmpty())
        return std::nullopt;
    if (metin == HicbiriMetni)
        return QList<qint64>();
    // Nine digits always fit a qint64, so the conversion below cannot fail. Signs and the empty
    // item in "1,,3" do not match.
    static const QRegularExpression sayi(QStringLiteral("^[0-9]{1,9}$"));
    QList<qint64> siralar;
    for (const QString &parca : metin.split(QLatin1Char(','))) {
        const QString s = parca.trimmed();
        if (!sayi.match(s).hasMatch())
            throw AppError(QStringLiteral("Bağımlılık sıra numaralarının virgülle ayrılmış "
                                          "listesi (örneğin 1,3) ya da \"-\" olmalı: \"%1\"")
                               .arg(aMetin));
        const qint64 sira = s.toLongLong();
        // Compared as numbers, not as text, so "1,01" counts as a repeat.
        if (siralar.contains(sira))
            throw AppError(
                QStringLiteral("Bağımlılıkta %1 sıra numarası birden çok kez yazılmış: \"%2\"")
                    .arg(sira)
                    .arg(aMetin));
        siralar.append(sira);
    }
    return siralar;
}

QString Yaz(const std::optional<QList<qint64>> &aSiralar) {
    if (!aSiralar)
        return QString();
    if (aSiralar->isEmpty())
        return HicbiriMetni;
    QStringList parcalar;
    for (qint64 sira : *aSiralar)
        parcalar.append(QString::number(sira));
    return parcalar.join(QLatin1Char(','));
}
} // namespace GrupBagimliligi
