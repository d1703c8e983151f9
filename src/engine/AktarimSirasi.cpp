#include "AktarimSirasi.h"

#include "MemTable.h"
#include "VeritabaniBaglantisi.h"

namespace AktarimSirasi {
QString SiraSorgusu(const QString &aFirmaDegeri) {
    QString sorgu = QStringLiteral(
        "select max(AKTARIM_SIRA) AS SIRA_NO from AKTARIM_GRUPLARI WHERE FIRMA_ID=%s");
    return sorgu.replace(QStringLiteral("%s"), aFirmaDegeri, Qt::CaseInsensitive);
}

bool GruplarTablosuErisilebilir(VeritabaniBaglantisi &aBaglanti) {
    // Where the order-number query resolves its bare name: the connection's kind knows.
    return aBaglanti.tableVisible(QStringLiteral("AKTARIM_GRUPLARI"));
}

std::optional<qint64> HedeftenAl(VeritabaniBaglantisi &aBaglantiNorvale,
                                 const QString &aFirmaDegeri) {
    if (!aBaglantiNorvale.isConnected() || !GruplarTablosuErisilebilir(aBaglantiNorvale))
        return std::nullopt;
    const QVariant sira =
        aBaglantiNorvale.fieldByName(SiraSorgusu(aFirmaDegeri), QStringLiteral("SIRA_NO"));
    // A firm without groups has no largest number: it starts from 0.
    if (sira.isNull())
        return 0;
    return MemTable::toInteger(sira.toString());
}

qint64 ListedekiEnBuyuk(const MemTable &aGruplar) {
    qint64 enBuyuk = 0;
    const int alan = aGruplar.findField(QStringLiteral("AKTARIM_SIRA"));
    if (!aGruplar.isActive() || alan < 0)
        return enBuyuk;
    for (int satir = 0; satir < aGruplar.recordCount(); ++satir) {
        bool sayi = false;
        const qint64 sira = aGruplar.valueAt(satir, alan).trimmed().toLongLong(&sayi);
        if (sayi && sira > enBuyuk)
            enBuyuk = sira;
    }
    return enBuyuk;
}

qint64 SonAktarimSirasiAl(VeritabaniBaglantisi &aBaglantiNorvale, const QString &aFirmaDegeri,
                          qint64 aListedekiEnBuyuk) {
    return HedeftenAl(aBaglantiNorvale, aFirmaDegeri).value_or(aListedekiEnBuyuk);
}
} // namespace AktarimSirasi
