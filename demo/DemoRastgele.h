#pragma once
// The demo generator's random numbers: xoshiro256** seeded through splitmix64, with its own
// range and probability helpers, so that one seed gives the same sequence on every compiler and
// platform (the standard library's distributions are free to differ). Not thread-safe: one
// instance per generating thread.
#include <QtGlobal>

class DemoRastgele {
public:
    explicit DemoRastgele(quint64 tohum);

    quint64 sonraki();
    // A whole number in [enAz, enCok], both included.
    int aralik(int enAz, int enCok);
    // A number in [0, 1).
    double ondalik();
    // True with probability `oran` (0..1).
    bool olasilik(double oran);
    // Roughly normally distributed (sum of uniforms), mean `ortalama`, deviation `sapma`.
    double normal(double ortalama, double sapma);
    // A Poisson-distributed count with mean `ortalama` (Knuth's method; small means only).
    int poisson(double ortalama);
    // An index in [0, agirliklar.size()), chosen with the given relative weights.
    template <typename Dizi> int agirlikli(const Dizi &agirliklar) {
        double toplam = 0;
        for (double a : agirliklar)
            toplam += a;
        double r = ondalik() * toplam;
        int i = 0;
        for (double a : agirliklar) {
            if (r < a)
                return i;
            r -= a;
            ++i;
        }
        return i - 1;
    }
    // One element of a non-empty array.
    template <typename T, qsizetype N> const T &sec(const T (&dizi)[N]) {
        return dizi[aralik(0, int(N) - 1)];
    }

private:
    quint64 m_s[4];
};
