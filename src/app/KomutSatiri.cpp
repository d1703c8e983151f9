/*
 * Turns an argument list into values stored under each option's first name plus a list of
 * positional arguments, and formats the help from the same option table. oku resolves every option
 * through that table, so var, deger and degerler accept any name of an option and reach the same
 * entry. The queries answer from the latest oku; before it they find nothing.
 */
#include "KomutSatiri.h"

#include "AppError.h"

namespace {
// "--ad=deger" and "-ad" give "ad"; anything that is no option gives an empty name.
QString secenekAdi(const QString &aArguman, QString *aDeger = nullptr, bool *aDegerli = nullptr) {
    // A lone "-" is too short to be an option and counts as positional, while "-5" passes as an
    // option named "5".
    if (aArguman.size() < 2 || !aArguman.startsWith(QLatin1Char('-')) ||
        aArguman == QLatin1String("--"))
        return QString();
    QString ad = aArguman.mid(aArguman.startsWith(QLatin1String("--")) ? 2 : 1);
    // The first "=" alone splits: "--kosul=a=b" gives the name "kosul" and the value "a=b".
    const qsizetype esittir = ad.indexOf(QLatin1Char('='));
    // Tells "--ad=" (a value given, though empty) from "--ad" (none given); oku takes the next
    // argument in the second case only.
    if (aDegerli)
        *aDegerli = esittir >= 0;
    if (esittir >= 0) {
        if (aDeger)
            *aDeger = ad.mid(esittir + 1);
        ad.truncate(esittir);
    }
    return ad;
}

// `aMetin` cut into lines of at most `aGenislik` characters at blanks.
QStringList sar(const QString &aMetin, int aGenislik) {
    QStringList satirlar;
    QString satir;
    for (const QString &kelime : aMetin.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the joining blank: at width 10, "abcd" and "efghi" make exactly 10 and share a
        // line. A word longer than the width is not cut; it gets a line of its own.
        if (!satir.isEmpty() && satir.size() + 1 + kelime.size() > aGenislik) {
            satirlar.append(satir);
            satir.clear();
        }
        satir += (satir.isEmpty() ? QString() : QStringLiteral(" ")) + kelime;
    }
    // An empty text still yields one empty line, so secenekYardimi can call first() on the result.
    if (!satir.isEmpty() || satirlar.isEmpty())
        satirlar.append(satir);
    return satirlar;
}
} // namespace

KomutSatiri::KomutSatiri(QList<Secenek> aSecenekler) : m_secenekler(std::move(aSecenekler)) {}

// The pointer leads into m_secenekler and is valid only as long as this object lives.
const KomutSatiri::Secenek *KomutSatiri::bul(const QString &aArguman) const {
    const QString ad = secenekAdi(aArguman);
    if (ad.isEmpty())
        return nullptr;
    for (const Secenek &s : m_secenekler)
        if (s.adlar.contains(ad))
            return &s;
    return nullptr;
}

void KomutSatiri::oku(const QStringList &aArgumanlar) {
    m_degerler.clear();
    m_konumsal.clear();
    for (qsizetype i = 1; i < aArgumanlar.size(); ++i) {
        const QString &a = aArgumanlar.at(i);
        if (a == QLatin1String("--")) {
            m_konumsal += aArgumanlar.mid(i + 1);
            break;
        }
        QString deger;
        bool degerli = false;
        const QString ad = secenekAdi(a, &deger, &degerli);
        if (ad.isEmpty()) {
            m_konumsal.append(a);
            continue;
        }
        // As the operator wrote it, without a value.
        const QString yazilis = a.section(QLatin1Char('='), 0, 0);
        const Secenek *s = bul(a);
        if (!s)
            throw AppError(QStringLiteral("Bilinmeyen seçenek: %1").arg(yazilis));
        if (s->degerAdi.isEmpty()) {
            if (degerli)
                throw AppError(QStringLiteral("%1 seçeneği değer almaz.").arg(yazilis));
        } else if (!degerli) {
            if (i + 1 >= aArgumanlar.size())
                throw AppError(QStringLiteral("%1 seçeneğinin değeri (%2) verilmedi.")
                                   .arg(yazilis, s->degerAdi));
            // The next argument is taken whatever it looks like: "--ad --x" gives "ad" the value
            // "--x".
            deger = aArgumanlar.at(++i);
        }
        m_degerler[s->adlar.first()].append(deger);
    }
}

bool KomutSatiri::var(const QString &aAd) const {
    for (const Secenek &s : m_secenekler)
        if (s.adlar.contains(aAd))
            return m_degerler.contains(s.adlar.first());
    return false;
}

QString KomutSatiri::deger(const QString &aAd) const {
    const QStringList d = degerler(aAd);
    return d.isEmpty() ? QString() : d.last();
}

QStringList KomutSatiri::degerler(const QString &aAd) const {
    for (const Secenek &s : m_secenekler)
        if (s.adlar.contains(aAd))
            return m_degerler.value(s.adlar.first());
    return {};
}

QString KomutSatiri::secenekYardimi(int aGenislik) const {
    QStringList basliklar;
    qsizetype en = 0;
    for (const Secenek &s : m_secenekler) {
        QStringList adlar;
        for (const QString &ad : s.adlar)
            adlar.append((ad.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + ad);
        QString baslik = adlar.join(QStringLiteral(", "));
        if (!s.degerAdi.isEmpty())
            baslik += QLatin1Char(' ') + s.degerAdi;
        basliklar.append(baslik);
        en = qMax(en, baslik.size());
    }
    // Two blanks stand before a heading and at least two after it: with a longest heading of 12,
    // every description starts after 16 characters.
    const int girinti = int(en) + 4;
    QString metin;
    for (qsizetype i = 0; i < m_secenekler.size(); ++i) {
        // Descriptions keep at least 30 characters: 40 columns less an indent of 16 leave 24,
        // which is raised to 30, so such lines run past aGenislik.
        const QStringList satirlar =
            sar(m_secenekler.at(i).aciklama, qMax(30, aGenislik - girinti));
        metin += QStringLiteral("  ") + basliklar.at(i).leftJustified(girinti - 2) +
                 satirlar.first() + QLatin1Char('\n');
        for (const QString &satir : satirlar.mid(1))
            metin += QString(girinti, QLatin1Char(' ')) + satir + QLatin1Char('\n');
    }
    return metin;
}
