/*
 * Loads a catalogue folder into plain structs and stops with AppError at the first departure from
 * the format. KatalogKlasoru::oku walks the group folders in name order, fills each group from its
 * ini file and SQL files, then reads the set-up and completion folders. Metadata lines are peeled
 * off the top of a text by ustBilgiAl, which hands back the remainder as the SQL. Missing SQL
 * files and statement folders are no error here and leave the field or list empty.
 */
#include "KatalogKlasoru.h"

#include "AppError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
QString dosyaOku(const QString &yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(yol + QStringLiteral(" okunamadı"));
    return QString::fromUtf8(f.readAll());
}

// Callers checking isEmpty cannot tell a missing file from an empty one.
QString varsaOku(const QDir &klasor, const QString &ad) {
    return klasor.exists(ad) ? dosyaOku(klasor.filePath(ad)) : QString();
}

// `metin` without its first line, which must begin with `onek`; the line's rest goes to `deger`.
QString ustBilgiAl(const QString &dosya, const QString &metin, const QString &onek,
                   QString &deger) {
    // With `onek` "-- TABLO_ISMI: ", the text "-- TABLO_ISMI: HASTA\nSELECT 1" sets `deger` to
    // "HASTA" and returns "SELECT 1". Without a line feed the whole text is the header and the
    // remainder is empty.
    const qsizetype son = metin.indexOf(QLatin1Char('\n'));
    const QString satir = son < 0 ? metin : metin.left(son);
    if (!satir.startsWith(onek))
        throw AppError(dosya + QStringLiteral(": ilk satır \"") + onek +
                       QStringLiteral("\" değil"));
    deger = satir.mid(onek.size());
    return son < 0 ? QString() : metin.mid(son + 1);
}

// Sorting by name fixes the order in which statements run, so a file's name decides its place.
QStringList sqlDosyalari(const QDir &klasor) {
    return klasor.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

QList<KatalogCumlesi> cumleler(const QDir &klasor) {
    QList<KatalogCumlesi> liste;
    if (!klasor.exists())
        return liste;
    for (const QString &ad : sqlDosyalari(klasor)) {
        KatalogCumlesi c;
        c.dosya = klasor.filePath(ad);
        c.SQL = ustBilgiAl(c.dosya, dosyaOku(c.dosya), QStringLiteral("-- UPDATEBILGISI: "),
                           c.UPDATEBILGISI);
        liste.append(c);
    }
    return liste;
}
} // namespace

KatalogKlasoru KatalogKlasoru::oku(const QString &yol) {
    KatalogKlasoru katalog;
    const QDir kok(yol);
    if (!kok.exists())
        throw AppError(yol + QStringLiteral(" yok"));
    const QDir gruplar(kok.filePath(QStringLiteral("gruplar")));
    // "004-hasta-bilgileri" passes; "4-hasta" and "004-Hasta" raise an error. The fixed three
    // digits make name order the same as number order.
    static const QRegularExpression klasorDeseni(QStringLiteral("^([0-9]{3})-[a-z0-9-]+$"));
    for (const QString &ad : gruplar.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!klasorDeseni.match(ad).hasMatch())
            throw AppError(ad + QStringLiteral(": grup klasörü adı NNN-slug değil"));
        const QDir klasor(gruplar.filePath(ad));
        KatalogGrubu g;
        g.klasor = ad;
        const QString iniYolu = klasor.filePath(QStringLiteral("grup.ini"));
        const QStringList satirlar = dosyaOku(iniYolu).split(QLatin1Char('\n'));
        if (satirlar.value(0) != QLatin1String("[Grup]"))
            throw AppError(iniYolu + QStringLiteral(": [Grup] bölümü yok"));
        for (qsizetype i = 1; i < satirlar.size(); ++i) {
            const QString &satir = satirlar.at(i);
            // Also covers the empty last element that split yields when the file ends with a line
            // feed.
            if (satir.isEmpty())
                continue;
            // Only the first equals sign separates, so "ALAN_ISMI=A >= B" keeps "A >= B" as its
            // value. Nothing is trimmed: a space before the sign makes the key unknown.
            const qsizetype esit = satir.indexOf(QLatin1Char('='));
            if (esit < 0)
                throw AppError(iniYolu + QStringLiteral(": anahtar=değer değil: ") + satir);
            const QString anahtar = satir.left(esit);
            const QString deger = satir.mid(esit + 1);
            // Points at the member of `g` to fill. A repeated key overwrites the earlier value,
            // and an absent key leaves the member empty.
            QString *alan = anahtar == QLatin1String("GRUP_ADI")         ? &g.GRUP_ADI
                            : anahtar == QLatin1String("AKTARIM_SIRA")   ? &g.AKTARIM_SIRA
                            : anahtar == QLatin1String("AKTIF")          ? &g.AKTIF
                            : anahtar == QLatin1String("LISTEDE_GOSTER") ? &g.LISTEDE_GOSTER
                            : anahtar == QLatin1String("IS_PLANI")       ? &g.IS_PLANI
                            : anahtar == QLatin1String("DBBIRLESTIR")    ? &g.DBBIRLESTIR
                            : anahtar == QLatin1String("ALAN_ISMI")      ? &g.ALAN_ISMI
                            : anahtar == QLatin1String("BAGIMLILIK")     ? &g.BAGIMLILIK
                                                                         : nullptr;
            if (!alan)
                throw AppError(iniYolu + QStringLiteral(": bilinmeyen anahtar ") + anahtar);
            *alan = deger;
        }
        g.GRUP_ACIKLAMA = varsaOku(klasor, QStringLiteral("aciklama.txt"));
        g.FIRMASQL = varsaOku(klasor, QStringLiteral("FIRMASQL.sql"));
        g.INSERTSQL = varsaOku(klasor, QStringLiteral("INSERTSQL.sql"));
        g.TRUNCATE_SQL = varsaOku(klasor, QStringLiteral("TRUNCATE_SQL.sql"));
        g.NORVALESQL = varsaOku(klasor, QStringLiteral("NORVALESQL.sql"));
        g.UPDATESQL = varsaOku(klasor, QStringLiteral("UPDATESQL.sql"));
        g.DOGRULAMASQL = varsaOku(klasor, QStringLiteral("DOGRULAMASQL.sql"));
        const QDir kontrol(klasor.filePath(QStringLiteral("kontrol")));
        if (kontrol.exists()) {
            for (const QString &dosya : sqlDosyalari(kontrol)) {
                KatalogKontrolu k;
                k.dosya = kontrol.filePath(dosya);
                // The two metadata lines have a fixed order: what remains after the table name
                // line is the input for the description line, and what remains after that is the
                // query.
                const QString geri = ustBilgiAl(k.dosya, dosyaOku(k.dosya),
                                                QStringLiteral("-- TABLO_ISMI: "), k.TABLO_ISMI);
                k.SORGU = ustBilgiAl(k.dosya, geri, QStringLiteral("-- ACIKLAMA: "), k.ACIKLAMA);
                g.kontroller.append(k);
            }
        }
        g.updateler = cumleler(QDir(klasor.filePath(QStringLiteral("update"))));
        katalog.gruplar.append(g);
    }
    katalog.kurulum = cumleler(QDir(kok.filePath(QStringLiteral("kurulum"))));
    katalog.tamamlama = cumleler(QDir(kok.filePath(QStringLiteral("tamamlama"))));
    return katalog;
}
