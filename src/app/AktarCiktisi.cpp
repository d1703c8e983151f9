/*
 * Turns a finished or partial AktarSonucu into the text the command prints, and writes that text
 * to a stream. metin() picks the form: JSON first, then the statement list for a dry run,
 * otherwise the two tables. The table path builds rows of strings, with free text flattened to one
 * line, and tablo() aligns them in a second pass once the column widths are known. Both text forms
 * end with the same result line from ozet().
 */
#include "AktarCiktisi.h"

#include "AktarSonucu.h"
#include "LogAlanlari.h"

#include <QJsonDocument>
#include <QStringList>

namespace {
// What the table shows for a value that does not exist: a group that is not counted has no
// count, which is not 0.
const QString Yok = QStringLiteral("–");

// Takes its argument by value because replace() edits in place. A newline left in a cell would
// split its table row and spoil the column widths.
QString tekSatir(QString metin) { return metin.replace(QLatin1Char('\n'), QLatin1Char(' ')); }

// Gives the dash both when there is no row and when SureMetni returns an empty text, so the
// duration cell is never blank.
QString sure(const std::optional<LogSatiri> &satir) {
    const QString s = satir ? LogTablosu::SureMetni(satir->sureMs) : QString();
    return s.isEmpty() ? Yok : s;
}

// Columns left-aligned except those named in `sagda`; the last column is not padded.
QString tablo(const QString &baslik, const QList<QStringList> &hucreler, const QList<int> &sagda) {
    // The first row fixes the column count, so `hucreler` must not be empty and each row needs at
    // least that many cells. Both callers put the heading row first, which keeps this true for an
    // empty log.
    const int sutun = int(hucreler.first().size());
    // Widths include the heading. With cells "Id", "7" and "120" the width is 3, so a left-aligned
    // "7" gets two spaces of padding plus the two-space gap.
    QList<qsizetype> genislik(sutun, 0);
    for (const QStringList &satir : hucreler)
        for (int i = 0; i < sutun; ++i)
            genislik[i] = qMax(genislik[i], satir.at(i).size());
    QString metin = baslik + QLatin1Char('\n');
    for (const QStringList &satir : hucreler) {
        QString cizgi;
        for (int i = 0; i < sutun; ++i) {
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

// Builds the last cell of a transfer row: status text, then the error on one line, then the mark
// for a result from an earlier run. The colon after an uncounted transfer leads into the error
// text that follows it.
QString grupSonucu(const GrupKaydi &g) {
    QString metin;
    switch (g.durum) {
    case GrupDurumu::Bekliyor:
        metin = QStringLiteral("Çalışmadı");
        break;
    case GrupDurumu::Calisiyor:
        metin = QStringLiteral("Yarım kaldı");
        break;
    case GrupDurumu::Basarili:
        metin = LogTablosu::BasariliMetni;
        break;
    case GrupDurumu::Basarisiz:
        metin = LogTablosu::BasarisizMetni;
        break;
    case GrupDurumu::AktarildiSayilamadi:
        metin = LogTablosu::BasarisizMetni + QStringLiteral(" Aktarıldı, sayılamadı:");
        break;
    case GrupDurumu::Atlandi:
        metin = QStringLiteral("Atlandı: ") + g.atlamaNedeni;
        break;
    }
    // A transfer row's description is its error.
    if (g.satir && !g.satir->aciklama.isEmpty() && g.durum != GrupDurumu::Atlandi)
        metin += QLatin1Char(' ') + tekSatir(g.satir->aciklama);
    if (g.onceki)
        metin += QStringLiteral(" (önceki çalışma)");
    return metin;
}

QString tablolar(const AktarSonucu &s) {
    QList<QStringList> aktarim{{QStringLiteral("Id"), QStringLiteral("Grup"),
                                QStringLiteral("Kayıt S."), QStringLiteral("Süre"),
                                QStringLiteral("Sonuç")}};
    for (const GrupKaydi &g : s.gruplar) {
        // The tests for `satir` and `kayitSayisi` must hold before the count is dereferenced
        // below. A counted group with zero records prints 0, while a failed or uncounted one
        // prints the dash.
        const bool sayildi =
            g.sayilir && g.durum == GrupDurumu::Basarili && g.satir && g.satir->kayitSayisi;
        aktarim.append({QString::number(g.id), tekSatir(g.ad),
                        sayildi ? QString::number(*g.satir->kayitSayisi) : Yok, sure(g.satir),
                        grupSonucu(g)});
    }
    QList<QStringList> update{{QStringLiteral("Id"), QStringLiteral("Açıklama"),
                               QStringLiteral("Süre"), QStringLiteral("Sonuç")}};
    for (const LogSatiri &u : s.update) {
        QString sonuc = u.basarili ? LogTablosu::BasariliMetni : LogTablosu::BasarisizMetni;
        // An update row's description names the statement; its error follows the result.
        if (!u.hata.isEmpty())
            sonuc += QLatin1Char(' ') + tekSatir(u.hata);
        update.append({QString::number(u.id), tekSatir(u.aciklama), sure(u), sonuc});
    }
    // The lists are zero-based column indexes: count and duration are right-aligned in the first
    // table, duration alone in the second.
    return tablo(QStringLiteral("Aktarım"), aktarim, {2, 3}) + QLatin1Char('\n') +
           tablo(QStringLiteral("Update"), update, {2}) + QLatin1Char('\n') +
           QStringLiteral("Sonuç: ") + s.ozet() + QLatin1Char('\n');
}

QString kuruKomutlar(const AktarSonucu &s) {
    QString metin;
    for (const KuruKomut &k : s.komutlar) {
        QString baslik = QStringLiteral("-- ") + AktarSonucu::hedefAdi(k.hedef);
        // A statement without a group id, or with an id found in no group, keeps a heading that
        // names only its target.
        if (k.grupId) {
            for (const GrupKaydi &g : s.gruplar) {
                if (g.id == *k.grupId) {
                    // The name is inserted last, so a percent sequence inside it is not taken for
                    // a placeholder.
                    baslik += QStringLiteral(": %1 %2").arg(g.id).arg(tekSatir(g.ad));
                    break;
                }
            }
        }
        metin += baslik + QLatin1Char('\n') + k.metin;
        // Adds a line end only where the statement lacks one, so the blank line after it comes out
        // the same either way.
        if (!k.metin.endsWith(QLatin1Char('\n')))
            metin += QLatin1Char('\n');
        metin += QLatin1Char('\n');
    }
    return metin + QStringLiteral("Sonuç: ") + s.ozet() + QLatin1Char('\n');
}
} // namespace

namespace AktarCiktisi {
QString metin(const AktarSonucu &aSonuc, bool aJson) {
    // Tested before `kuru`, so a dry run can be printed as JSON too.
    if (aJson)
        return QString::fromUtf8(QJsonDocument(aSonuc.json()).toJson(QJsonDocument::Indented));
    return aSonuc.kuru ? kuruKomutlar(aSonuc) : tablolar(aSonuc);
}

void yaz(std::FILE *aAkis, const QString &aMetin) {
    // The length passed to fwrite is that of the encoded bytes, which exceeds the character count
    // once the text holds letters such as "ş".
    const QByteArray bytes = aMetin.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), aAkis);
    std::fflush(aAkis);
}
} // namespace AktarCiktisi
