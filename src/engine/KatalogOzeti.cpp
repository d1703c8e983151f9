/*
 * Computes SHA-256 fingerprints of a firm's catalogue texts, stores them as JSON and compares two
 * sets of them. hesapla reads the check queries and set-up statements through the gateway, joins
 * the checks to the groups already loaded and hashes each group through grupGirdisi and ozetle.
 * json and jsondan carry the result between runs, and degisenler then names what differs. Because
 * the hashes depend on order, the texts must be fed in the same sequence each time.
 */
#include "KatalogOzeti.h"

#include "AktarimMotoru.h"
#include "AppError.h"
#include "MemTable.h"
#include "SqlText.h"
#include "TJsonParsing.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>

QJsonObject KatalogOzeti::json() const {
    QJsonArray liste;
    for (const Grup &g : gruplar)
        liste.append(QJsonObject{{QStringLiteral("id"), g.id},
                                 {QStringLiteral("ad"), g.ad},
                                 {QStringLiteral("ozet"), g.ozet}});
    return {{QStringLiteral("gruplar"), liste}, {QStringLiteral("ayarlar"), ayarlar}};
}

KatalogOzeti KatalogOzeti::jsondan(const QJsonObject &aBelge) {
    const auto hatali = [] {
        return AppError(QStringLiteral("Sonuç dosyasındaki katalog özeti okunamadı."));
    };
    KatalogOzeti o;
    // Both keys are checked before anything is read, since a missing value would otherwise turn
    // silently into an empty list or text.
    if (!aBelge.value(QStringLiteral("gruplar")).isArray() ||
        !aBelge.value(QStringLiteral("ayarlar")).isString())
        throw hatali();
    o.ayarlar = aBelge.value(QStringLiteral("ayarlar")).toString();
    for (const QJsonValue &deger : aBelge.value(QStringLiteral("gruplar")).toArray()) {
        const QJsonObject g = deger.toObject();
        // Only the id and the fingerprint are required; a missing name is read as empty, as it
        // serves display alone. The id comes back through a double, which is exact for whole
        // numbers up to 2^53.
        if (!g.value(QStringLiteral("id")).isDouble() ||
            !g.value(QStringLiteral("ozet")).isString())
            throw hatali();
        o.gruplar.append({qint64(g.value(QStringLiteral("id")).toDouble()),
                          g.value(QStringLiteral("ad")).toString(),
                          g.value(QStringLiteral("ozet")).toString()});
    }
    return o;
}

// Group names are left out, so renaming a group keeps the total, while reordering the groups
// changes it.
QString KatalogOzeti::toplam() const {
    QList<QPair<QString, QString>> girdi;
    for (const Grup &g : gruplar)
        girdi.append({QString::number(g.id), g.ozet});
    girdi.append({QStringLiteral("AYARLAR"), ayarlar});
    return ozetle(girdi);
}

QString KatalogOzeti::grubun(qint64 aId) const {
    for (const Grup &g : gruplar)
        if (g.id == aId)
            return g.ozet;
    return {};
}

// Groups are matched by id, not by position, so a reordered list reports no change.
QStringList KatalogOzeti::degisenler(const KatalogOzeti &aSimdiki) const {
    QHash<qint64, QString> simdiki;
    for (const Grup &g : aSimdiki.gruplar)
        simdiki.insert(g.id, g.ozet);
    QStringList farkli;
    for (const Grup &g : gruplar)
        if (simdiki.value(g.id) != g.ozet)
            farkli.append(g.ad);
    if (ayarlar != aSimdiki.ayarlar)
        farkli.append(AyarlarMetni);
    return farkli;
}

// The names and their order are part of the hashed input, so renaming, moving or adding an entry
// changes the fingerprint of every group, and previously recorded ones no longer match.
QList<QPair<QString, QString>> KatalogOzeti::grupGirdisi(const GrupGoruntusu &aGrup,
                                                         const QStringList &aKontroller) {
    QList<QPair<QString, QString>> girdi{{QStringLiteral("FIRMASQL"), aGrup.FIRMASQL},
                                         {QStringLiteral("INSERTSQL"), aGrup.INSERTSQL},
                                         {QStringLiteral("TRUNCATE_SQL"), aGrup.TRUNCATE_SQL},
                                         {QStringLiteral("DOGRULAMASQL"), aGrup.DOGRULAMASQL},
                                         {QStringLiteral("BAGIMLILIK"), aGrup.BAGIMLILIK}};
    // The check queries share one name, so their order counts: the same two queries swapped give
    // another fingerprint.
    for (const QString &sorgu : aKontroller)
        girdi.append({QStringLiteral("KONTROL"), sorgu});
    return girdi;
}

QString KatalogOzeti::ozetle(const QList<QPair<QString, QString>> &aMetinler) {
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    for (const auto &[ad, metin] : aMetinler) {
        // The length is counted in UTF-8 bytes, not characters, to match what is hashed. The pair
        // KONTROL and "abc" is fed as KONTROL, a zero byte, 3, a zero byte, abc; the length fixes
        // where the text ends, so text cannot shift from one entry into the next.
        const QByteArray bayt = metin.toUtf8();
        ozet.addData(ad.toUtf8());
        ozet.addData(QByteArray(1, '\0'));
        ozet.addData(QByteArray::number(bayt.size()));
        ozet.addData(QByteArray(1, '\0'));
        ozet.addData(bayt);
    }
    return QString::fromLatin1(ozet.result().toHex());
}

// The result is never bos, even for an empty catalogue, because hashing an empty list still gives
// 64 hexadecimal digits.
KatalogOzeti KatalogOzeti::hesapla(qint64 aFirmaId, const QList<GrupGoruntusu> &aGruplar) {
    MemTable girdi(QStringLiteral("mdKatalogOzeti"));
    girdi.addTextField(QStringLiteral("TUR"), 20);
    girdi.addTextField(QStringLiteral("GRUP_ID"), 20);
    girdi.addTextField(QStringLiteral("SQL"), 500000);
    TJsonParsing::ApiVeriOku(SqlText::call(QStringLiteral("sp_AKTARIM_KATALOG_OZETI")) +
                                 QLatin1Char(' ') + QString::number(aFirmaId),
                             girdi);
    const int tur = girdi.fieldIndex(QStringLiteral("TUR"));
    const int grup = girdi.fieldIndex(QStringLiteral("GRUP_ID"));
    const int sql = girdi.fieldIndex(QStringLiteral("SQL"));
    QHash<qint64, QStringList> grubunKontrolleri;
    QList<QPair<QString, QString>> ayarlar;
    for (int satir = 0; satir < girdi.recordCount(); ++satir) {
        const QString t = girdi.valueAt(satir, tur);
        // KONTROL rows are collected under their group's id. Every other kind goes to the
        // firm-wide list with its TUR as the name, so a new kind is covered without a change here.
        // Both keep the reply's order.
        if (t == QLatin1String("KONTROL"))
            grubunKontrolleri[MemTable::toInteger(girdi.valueAt(satir, grup))].append(
                girdi.valueAt(satir, sql));
        else
            ayarlar.append({t, girdi.valueAt(satir, sql)});
    }

    KatalogOzeti o;
    o.gruplar.reserve(aGruplar.size());
    for (const GrupGoruntusu &g : aGruplar) {
        const qint64 id = MemTable::toInteger(g.ID);
        // A group without check queries gets an empty list and is hashed over its own texts alone.
        o.gruplar.append({id, g.GRUP_ADI, ozetle(grupGirdisi(g, grubunKontrolleri.value(id)))});
    }
    o.ayarlar = ozetle(ayarlar);
    return o;
}
