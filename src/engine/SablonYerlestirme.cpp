#include "SablonYerlestirme.h"

#include "AppError.h"

#include <initializer_list>

namespace {
// One placeholder of a pass and what replaces it. `kutu` is set for a catalogue name: the caption
// of the box the name was typed into, for the error when the name is refused.
struct Yer {
    QStringView desen;
    Qt::CaseSensitivity kip;
    QString deger;
    QStringView kutu = {};
};

bool eslesir(QStringView metin, qsizetype konum, const Yer &yer) {
    if (metin.size() - konum < yer.desen.size())
        return false;
    for (qsizetype i = 0; i < yer.desen.size(); ++i) {
        const QChar a = metin[konum + i];
        const QChar b = yer.desen[i];
        // Any case means the other letter case of the same letter, nothing wider: a
        // case-folding comparison would also take e.g. U+017F for 's'.
        if (a != b && (yer.kip == Qt::CaseSensitive || a.toLower() != b.toLower()))
            return false;
    }
    return true;
}

void katalogAdiDogrula(const QString &ad, QStringView kutu) {
    const QString sorun = KatalogAdiSorunu(ad);
    if (!sorun.isEmpty())
        throw AppError(QStringLiteral("%1 geçersiz: \"%2\". %3").arg(kutu, ad, sorun));
}

// Replaces every placeholder of `yerler` in one scan from left to right; after a replacement the
// scan goes on behind the placeholder in the template, so inserted text is never searched and a
// placeholder cannot be formed from a value and the text around it. Every placeholder starts
// with '%', which the scan jumps to.
QString yerlestir(QStringView metin, std::initializer_list<Yer> yerler) {
    QString sonuc;
    sonuc.reserve(metin.size());
    qsizetype konum = 0;
    while (konum < metin.size()) {
        const qsizetype yuzde = metin.indexOf(QLatin1Char('%'), konum);
        if (yuzde < 0)
            break;
        sonuc += metin.mid(konum, yuzde - konum);
        konum = yuzde;
        const Yer *bulunan = nullptr;
        for (const Yer &yer : yerler) {
            if (eslesir(metin, konum, yer)) {
                bulunan = &yer;
                break;
            }
        }
        if (!bulunan) {
            sonuc += metin[konum++];
            continue;
        }
        if (!bulunan->kutu.isEmpty())
            katalogAdiDogrula(bulunan->deger, bulunan->kutu);
        sonuc += bulunan->deger;
        konum += bulunan->desen.size();
    }
    sonuc += metin.mid(konum);
    return sonuc;
}

constexpr QStringView kFrm = u"%frm";
constexpr QStringView kNrvl = u"%nrvl";
constexpr QStringView kDbBirlestir = u"%dbBirlestir";
constexpr QStringView kBasTar = u"%basTar";
constexpr QStringView kBitTar = u"%bitTar";
constexpr QStringView kS = u"%s";
// Captions of the boxes the two catalogue names come from.
constexpr QStringView kFirmaDatasi = u"Firma Datası";
constexpr QStringView kNorvaleData = u"Norvale Data";

Yer frm(const SablonDegerleri &d) { return {kFrm, Qt::CaseSensitive, d.FAktCatolog, kFirmaDatasi}; }

Yer nrvl(const SablonDegerleri &d) {
    return {kNrvl, Qt::CaseSensitive, d.FTembrixCatolog, kNorvaleData};
}

// The date as an SQL literal: year, month and day joined by points, whatever the locale.
QString tarihLiterali(const QDate &tarih) {
    if (!tarih.isValid())
        throw AppError(QStringLiteral("'' is not a valid date"));
    return QLatin1Char('\'') + tarih.toString(u"yyyy.MM.dd") + QLatin1Char('\'');
}
} // namespace

void KatalogAdlariniDenetle(const SablonDegerleri &aDegerler) {
    // An empty box names no catalogue: opening the connection reports that in its own words.
    if (!aDegerler.FAktCatolog.isEmpty())
        katalogAdiDogrula(aDegerler.FAktCatolog, kFirmaDatasi);
    if (!aDegerler.FTembrixCatolog.isEmpty())
        katalogAdiDogrula(aDegerler.FTembrixCatolog, kNorvaleData);
}

bool KatalogAdiGecerli(const QString &aAd) { return KatalogAdiSorunu(aAd).isEmpty(); }

QString KatalogAdiSorunu(const QString &aAd) {
    if (aAd.trimmed().isEmpty())
        return QStringLiteral("Veritabanı adı boş olamaz.");
    for (const QChar c : aAd) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("Veritabanı adında denetim karakteri bulunamaz.");
    }
    if (aAd.front().isSpace() || aAd.back().isSpace())
        return QStringLiteral("Veritabanı adı boşlukla başlayamaz ya da bitemez.");
    // Each piece, and what it could do in a statement or a file name. "/" also keeps out "/*",
    // the start of a comment.
    static const QStringView yasaklar[] = {
        u"/",  u"\\", u"..", u":", // leave the folder of a folder server
        u"\"", u"'",  u"]",  u"`", // end a quoted name or a literal
        u";",  u"--",              // a second statement, a comment
    };
    for (const QStringView parca : yasaklar) {
        if (aAd.contains(parca))
            return QStringLiteral("Veritabanı adında \"%1\" bulunamaz.").arg(parca);
    }
    return QString();
}

QString KatalogYerlestir(const SablonDegerleri &aDegerler, const QString &aSql) {
    return yerlestir(aSql, {frm(aDegerler), nrvl(aDegerler)});
}

QString FirmaSqlHazirla(const SablonDegerleri &aDegerler) {
    if (!aDegerler.dbBirlestir)
        return yerlestir(
            aDegerler.FIRMASQL,
            {frm(aDegerler), nrvl(aDegerler), {kDbBirlestir, Qt::CaseSensitive, QString()}});

    const QString bas = tarihLiterali(aDegerler.dtBastarihi);
    const QString bit = tarihLiterali(aDegerler.dtBittarihi);
    // The merge fragment is catalogue text too: its dates are filled before it goes in, its
    // catalogue placeholders are not.
    const QString alan = yerlestir(aDegerler.ALAN_ISMI, {{kBasTar, Qt::CaseSensitive, bas},
                                                         {kBitTar, Qt::CaseSensitive, bit}});
    return yerlestir(aDegerler.FIRMASQL, {frm(aDegerler),
                                          nrvl(aDegerler),
                                          {kDbBirlestir, Qt::CaseSensitive, alan},
                                          {kBasTar, Qt::CaseSensitive, bas},
                                          {kBitTar, Qt::CaseSensitive, bit}});
}

QString TarihleriYerlestir(const QString &aSql, const QDate &aBasTarih, const QDate &aBitTarih) {
    return yerlestir(aSql, {{kBasTar, Qt::CaseSensitive, tarihLiterali(aBasTarih)},
                            {kBitTar, Qt::CaseSensitive, tarihLiterali(aBitTarih)}});
}

QString InsertSqlHazirla(const SablonDegerleri &aDegerler, const QString &aHazirFirmaSql) {
    return yerlestir(aDegerler.INSERTSQL,
                     {frm(aDegerler), nrvl(aDegerler), {kS, Qt::CaseInsensitive, aHazirFirmaSql}});
}

QString TruncateSqlHazirla(const SablonDegerleri &aDegerler) {
    return yerlestir(aDegerler.TRUNCATE_SQL,
                     {{kS, Qt::CaseInsensitive, aDegerler.FTembrixCatolog, kNorvaleData}});
}

QString DogrulamaSqlHazirla(const SablonDegerleri &aDegerler, const QString &aDogrulamaSql) {
    SablonDegerleri d = aDegerler;
    d.FIRMASQL = aDogrulamaSql;
    return FirmaSqlHazirla(d);
}
