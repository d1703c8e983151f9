/*
 * Turns the state of a run into text for the console and writes it there. metin chooses between
 * JSON, the statements of a dry run and the two log tables; both plain text forms close with the
 * same summary line. For the tables, tablolar first reduces each record to strings and tablo then
 * measures and aligns them. Free text such as names and errors passes through tekSatir on the way,
 * because a line break inside a cell would split its row.
 */
#include "AktarCiktisi.h"

#include "AktarSonucu.h"
#include "LogAlanlari.h"

#include <QJsonDocument>
#include <QStringList>

namespace {
// What the table shows for a value that does not exist.
const QString &Yok = LogTablosu::YokMetni;

// Taken by value because replace edits the string in place; the caller's text stays unchanged.
QString tekSatir(QString metin) { return metin.replace(QLatin1Char('\n'), QLatin1Char(' ')); }

// A duration without text is shown with the same mark as other absent values. tablolar passes -1
// for a group that has no result.
QString sure(qint64 sureMs) {
    const QString s = LogTablosu::SureMetni(sureMs);
    return s.isEmpty() ? Yok : s;
}

// Columns left-aligned except those named in `sagda`; the last column is not padded.
QString tablo(const QString &baslik, const QList<QStringList> &hucreler, const QList<int> &sagda) {
    // The first row is the heading and fixes the number of columns, so hucreler may not be empty
    // and no row may be shorter than the first. With the heading alone, the table is just its
    // title and that line.
    const int sutun = int(hucreler.first().size());
    QList<qsizetype> genislik(sutun, 0);
    for (const QStringList &satir : hucreler)
        for (int i = 0; i < sutun; ++i)
            genislik[i] = qMax(genislik[i], satir.at(i).size());
    QString metin = baslik + QLatin1Char('\n');
    for (const QStringList &satir : hucreler) {
        QString cizgi;
        for (int i = 0; i < sutun; ++i) {
            // The last column is tested first, so it stays unpadded even if listed in sagda. For a
            // right-aligned column of width 8, "120" gets five spaces in front and the two-space
            // gap behind.
            if (i == sutun - 1)
                cizgi += satir.at(i);
            else if (sagda.contains(i))
                cizgi += satir.at(i).rightJustified(genislik[i]) + QStringLiteral("  ");
            else
                cizgi += satir.at(i).leftJustified(genislik[i]) + QStringLiteral("  ");
        }
        metin += cizgi + QLatin1Char('\n');
    }
    return metin;
}

// The group's state; a group that ended, as its record says, with the record's description.
QString grupSonucu(const GrupKaydi &g) {
    // Stays empty when a state that takes its text from the record has no record.
    QString metin;
    switch (g.durum) {
    case GrupDurumu::Bekliyor:
        metin = QStringLiteral("Çalışmadı");
        break;
    case GrupDurumu::Calisiyor:
        metin = QStringLiteral("Yarım kaldı");
        break;
    case GrupDurumu::Atlandi:
        metin = QStringLiteral("Atlandı: ") + g.atlamaNedeni;
        break;
    case GrupDurumu::BagimlilikBekliyor:
        // "Bekliyor: 8 - Reçeteler aktarılamadı." says it whole.
        if (g.sonuc)
            metin = tekSatir(g.sonuc->aciklama());
        break;
    case GrupDurumu::Basarili:
    case GrupDurumu::Basarisiz:
    case GrupDurumu::AktarildiSayilamadi:
        // The short result comes first and the description follows on the same line, unless it is
        // blank after trimming.
        if (g.sonuc) {
            metin = g.sonuc->bilgiMetni();
            const QString aciklama = g.sonuc->aciklama().trimmed();
            if (!aciklama.isEmpty())
                metin += QLatin1Char(' ') + tekSatir(aciklama);
        }
        break;
    }
    // Added after whatever the state produced, so it marks a carried-over group in any state.
    if (g.onceki)
        metin += QStringLiteral(" (önceki çalışma)");
    return metin;
}

QString tablolar(const AktarSonucu &s) {
    QList<QStringList> aktarim{{QStringLiteral("Id"), QStringLiteral("Grup"),
                                QStringLiteral("Kayıt S."), QStringLiteral("Süre"),
                                QStringLiteral("Sonuç")}};
    // Lists groups that did not run as well; without a result they show the absent mark for count
    // and duration.
    for (const GrupKaydi &g : s.gruplar) {
        aktarim.append({QString::number(g.id), tekSatir(g.ad),
                        g.sonuc ? g.sonuc->kayitSayisiMetni() : Yok,
                        sure(g.sonuc ? g.sonuc->sureMs : -1), grupSonucu(g)});
    }
    QList<QStringList> update{{QStringLiteral("Id"), QStringLiteral("Açıklama"),
                               QStringLiteral("Süre"), QStringLiteral("Sonuç")}};
    for (const LogSatiri &u : s.update) {
        QString sonuc = u.basarili ? LogTablosu::BasariliMetni : LogTablosu::BasarisizMetni;
        // An update row's description names the statement; its error follows the result.
        if (!u.hata.isEmpty())
            sonuc += QLatin1Char(' ') + tekSatir(u.hata);
        update.append({QString::number(u.id), tekSatir(u.aciklama), sure(u.sureMs), sonuc});
    }
    // The numbers are zero-based columns aligned to the right: count and duration in the first
    // table, duration in the second. Inserting a column before them means changing these lists
    // too.
    return tablo(QStringLiteral("Aktarım"), aktarim, {2, 3}) + QLatin1Char('\n') +
           tablo(QStringLiteral("Update"), update, {2}) + QLatin1Char('\n') +
           QStringLiteral("Sonuç: ") + s.ozet() + QLatin1Char('\n');
}

// Each statement is printed under a "--" line, which SQL reads as a comment, so the headings do
// not disturb the statements when the output is run as a script. The heading names the target and,
// if the statement belongs to a listed group, its number and name, as in ": 8 Reçeteler".
QString kuruKomutlar(const AktarSonucu &s) {
    QString metin;
    for (const KuruKomut &k : s.komutlar) {
        QString baslik = QStringLiteral("-- ") + AktarSonucu::hedefAdi(k.hedef);
        if (k.grupId) {
            for (const GrupKaydi &g : s.gruplar) {
                if (g.id == *k.grupId) {
                    baslik += QStringLiteral(": %1 %2").arg(g.id).arg(tekSatir(g.ad));
                    break;
                }
            }
        }
        metin += baslik + QLatin1Char('\n') + k.metin;
        // Guarantees that the statement ends its line, so the newline after it always yields one
        // blank line before the next heading.
        if (!k.metin.endsWith(QLatin1Char('\n')))
            metin += QLatin1Char('\n');
        metin += QLatin1Char('\n');
    }
    return metin + QStringLiteral("Sonuç: ") + s.ozet() + QLatin1Char('\n');
}
} // namespace

namespace AktarCiktisi {
// JSON takes precedence over the dry-run form. The indented JSON already ends with a newline, so
// none is added.
QString metin(const AktarSonucu &aSonuc, bool aJson) {
    if (aJson)
        return QString::fromUtf8(QJsonDocument(aSonuc.json()).toJson(QJsonDocument::Indented));
    return aSonuc.kuru ? kuruKomutlar(aSonuc) : tablolar(aSonuc);
}

void yaz(std::FILE *aAkis, const QString &aMetin) {
    // The length must be that of the encoded bytes, not of the QString: "ç" is one character but
    // two bytes in UTF-8.
    const QByteArray bytes = aMetin.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), aAkis);
    std::fflush(aAkis);
}
} // namespace AktarCiktisi
