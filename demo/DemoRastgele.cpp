/*
 * Produces pseudo-random numbers from four state words filled from the seed; the distributions all
 * draw through sonraki, so the same seed and call order repeat the same values.
 */
#include "DemoRastgele.h"

#include <cmath>

namespace {
quint64 splitmix64(quint64 &x) {
    quint64 z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must stay within 1 to 63, since a shift by 64 is undefined.
quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

DemoRastgele::DemoRastgele(quint64 tohum) {
    quint64 x = tohum;
    for (quint64 &s : m_s)
        s = splitmix64(x);
}

quint64 DemoRastgele::sonraki() {
    const quint64 sonuc = rotl(m_s[1] * 5, 7) * 9;
    const quint64 t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = rotl(m_s[3], 45);
    return sonuc;
}

int DemoRastgele::aralik(int enAz, int enCok) {
    if (enCok <= enAz)
        return enAz;
    // Both ends are included: 3 to 7 has width 5, so a draw of 12 gives 3 + 2 = 5.
    const quint64 genislik = quint64(qint64(enCok) - qint64(enAz)) + 1;
    return int(qint64(enAz) + qint64(sonraki() % genislik));
}

// Keeps the top 53 bits, a double's precision, so 0 can occur but 1 cannot.
double DemoRastgele::ondalik() { return double(sonraki() >> 11) * 0x1.0p-53; }

bool DemoRastgele::olasilik(double oran) { return ondalik() < oran; }

double DemoRastgele::normal(double ortalama, double sapma) {
    // Irwin-Hall with 12 terms: mean 6, variance 1.
    double toplam = 0;
    for (int i = 0; i < 12; ++i)
        toplam += ondalik();
    return ortalama + (toplam - 6.0) * sapma;
}

int DemoRastgele::poisson(double ortalama) {
    if (ortalama <= 0)
        return 0;
    if (ortalama > 30) // large means: the normal approximation is close enough for demo data
        return qMax(0, int(std::lround(normal(ortalama, std::sqrt(ortalama)))));
    // With mean 2 the limit is about 0.135: draws 0.5, 0.4, 0.6 give products 0.5, 0.2, 0.12, so k
    // ends at 2.
    const double sinir = std::exp(-ortalama);
    int k = 0;
    double p = ondalik();
    while (p > sinir) {
        ++k;
        p *= ondalik();
    }
    return k;
}
