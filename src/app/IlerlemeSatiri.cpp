#include "IlerlemeSatiri.h"

#include <QLocale>
#include <cstdio>

namespace {
// Kept short of a narrow terminal's width: a wrapped line could not be rewritten in place.
constexpr int EnGenis = 79;

void stderrYaz(const QByteArray &bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}
} // namespace

IlerlemeSatiri::IlerlemeSatiri(bool aAcik, int aToplam) : m_acik(aAcik), m_toplam(aToplam) {}

IlerlemeSatiri::~IlerlemeSatiri() { sil(); }

QString IlerlemeSatiri::sureYazisi(qint64 aMs) {
    // Rounding comes before the unit is chosen, so 59500 ms becomes 60 s and reads "1 dk 00 sn",
    // not "60 sn".
    const qint64 saniye = (aMs + 500) / 1000;
    if (saniye >= 3600)
        return QStringLiteral("%1 sa %2 dk")
            .arg(saniye / 3600)
            .arg((saniye % 3600) / 60, 2, 10, QLatin1Char('0'));
    if (saniye >= 60)
        return QStringLiteral("%1 dk %2 sn")
            .arg(saniye / 60)
            .arg(saniye % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 sn").arg(saniye);
}

void IlerlemeSatiri::grupBasladi(const QString &aAd, int aBiten) {
    // The groups' own time: the set-up statements before the first one are not a group's.
    if (!m_sure.isValid())
        m_sure.start();
    m_ad = aAd;
    m_biten = aBiten;
    yaz();
}

void IlerlemeSatiri::grupBitti(int aBiten, qint64 aKayit, qint64 aBaslangicMs, qint64 aBitisMs) {
    m_biten = aBiten;
    if (aBaslangicMs >= 0 && aBitisMs >= aBaslangicMs) {
        if (m_ilkBaslangicMs < 0 || aBaslangicMs < m_ilkBaslangicMs)
            m_ilkBaslangicMs = aBaslangicMs;
        m_sonBitisMs = qMax(m_sonBitisMs, aBitisMs);
    }
    if (aKayit >= 0) {
        m_sayilanKayit += aKayit;
        m_sayildi = true;
    }
    if (m_sayildi && aKayit >= 0 && m_ilkBaslangicMs >= 0) {
        const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
        // Over the run's time, not the groups' own added up: groups side by side overlap. Within
        // the clock's resolution it counts as one millisecond.
        const qint64 hiz = m_sayilanKayit * 1000 / qMax<qint64>(m_sonBitisMs - m_ilkBaslangicMs, 1);
        m_hiz = turkce.toString(hiz) + QStringLiteral(" satır/sn");
        // The groups left take as long, on average, as those done so far.
        if (m_biten > 0 && m_biten < m_toplam && m_sure.isValid())
            m_hiz += QStringLiteral(", kalan ~") +
                     sureYazisi(m_sure.elapsed() * (m_toplam - m_biten) / m_biten);
    }
    yaz();
}

void IlerlemeSatiri::adim(const QString &aMetin) {
    m_ad = aMetin;
    yaz();
}

void IlerlemeSatiri::sil() {
    if (!m_acik || !m_gorunuyor)
        return;
    stderrYaz(QByteArrayLiteral("\r\x1b[K"));
    m_gorunuyor = false;
}

void IlerlemeSatiri::yaz() {
    if (!m_acik)
        return;
    const QString sayac = QStringLiteral("[%1/%2] ").arg(m_biten).arg(m_toplam);
    const QString hiz = m_hiz.isEmpty() ? QString() : QStringLiteral(" · ") + m_hiz;
    QString ad = m_ad;
    // The name takes what the counter and speed leave: "[3/12] " without a speed leaves 72, so a
    // longer name keeps 71 characters plus the ellipsis.
    const qsizetype yer = EnGenis - sayac.size() - hiz.size();
    if (ad.size() > yer)
        ad = ad.left(qMax<qsizetype>(0, yer - 1)) + QStringLiteral("…");
    stderrYaz("\r\x1b[K" + (sayac + ad + hiz).toUtf8());
    m_gorunuyor = true;
}
