/*
 * Turns the groups' declared dependencies into row numbers once, at construction, and then answers
 * scheduling questions from per-row flags. The caller asks hazir for a row, marks it with al,
 * checks bekledigi to learn whether it may really run, and reports its end with bitti, which can
 * free further rows. Readiness needs only that the awaited rows have ended; whether they succeeded
 * is judged separately by bekledigi.
 */
#include "GrupCizelgesi.h"

#include "GrupBagimliligi.h"

namespace {
// An order number that does not parse becomes -1, so " 12 " gives 12 while an empty text gives -1,
// and such rows share that key.
qint64 siraNo(const GrupGoruntusu &g) {
    bool sayi = false;
    const qint64 s = g.AKTARIM_SIRA.trimmed().toLongLong(&sayi);
    return sayi ? s : -1;
}
} // namespace

// The group list and the rule are kept by reference, so both must outlive this object.
GrupCizelgesi::GrupCizelgesi(const QList<GrupGoruntusu> &aGruplar, const BagimlilikKurali &aKural)
    : m_gruplar(aGruplar), m_kural(aKural), m_durum(aGruplar.size()) {
    for (int i = 0; i < int(m_gruplar.size()); ++i)
        m_siradakiler[siraNo(m_gruplar.at(i))].append(i);
    if (!m_kural.uygula)
        return;
    for (int i = 0; i < int(m_gruplar.size()); ++i) {
        std::optional<QList<qint64>> siralar;
        try {
            siralar = GrupBagimliligi::Oku(m_gruplar.at(i).BAGIMLILIK);
        } catch (const std::exception &) {
            // Said when the group is taken (bekledigi); until then nothing is known of it.
            continue;
        }
        if (!siralar)
            continue;
        QList<int> bekler;
        for (qint64 s : *siralar) {
            if (m_kural.karsilanan.contains(s))
                continue;
            // Only earlier rows are waited for, which rules out cycles and a group waiting for
            // itself. With orders 5, 8, 12 in rows 0 to 2, a third group naming 5 and 8 gets {0,
            // 1}.
            for (int satir : m_siradakiler.value(s))
                if (satir < i && !bekler.contains(satir))
                    bekler.append(satir);
        }
        m_durum[i].bekler = bekler;
    }
}

bool GrupCizelgesi::baslayabilir(int aSira) const {
    const Grup &g = m_durum.at(aSira);
    // An unset list means list order: row 2 may start once the ended prefix has reached 2, that
    // is, rows 0 and 1 are done.
    if (!g.bekler)
        return m_bitenOnek >= aSira;
    for (int satir : *g.bekler)
        if (!m_durum.at(satir).bitti)
            return false;
    return true;
}

int GrupCizelgesi::hazir() const {
    for (int i = m_ilkAlinmamis; i < int(m_durum.size()); ++i)
        if (!m_durum.at(i).alindi && baslayabilir(i))
            return i;
    return -1;
}

void GrupCizelgesi::al(int aSira) {
    Grup &g = m_durum[aSira];
    // A repeated call must not raise m_alinan again, because hepsiAlindi compares it with the
    // group count.
    if (g.alindi)
        return;
    g.alindi = true;
    ++m_alinan;
    while (m_ilkAlinmamis < int(m_durum.size()) && m_durum.at(m_ilkAlinmamis).alindi)
        ++m_ilkAlinmamis;
}

std::optional<QPair<qint64, QString>> GrupCizelgesi::bekledigi(int aSira) const {
    if (!m_kural.uygula)
        return std::nullopt;
    const std::optional<QList<qint64>> siralar =
        GrupBagimliligi::Oku(m_gruplar.at(aSira).BAGIMLILIK);
    for (qint64 s : siralar.value_or(QList<qint64>())) {
        const QList<int> satirlar = m_siradakiler.value(s);
        // A group outside the run (not listed, or moved by the run this one resumes) is no
        // group to wait for.
        if (m_kural.karsilanan.contains(s) || satirlar.isEmpty())
            continue;
        // Every row sharing the order number must have ended and satisfied its dependants; the
        // group's own row or a later one counts as not moved.
        for (int satir : satirlar)
            if (satir >= aSira || !m_durum.at(satir).bitti || !m_durum.at(satir).karsilar)
                return QPair<qint64, QString>(s, m_gruplar.at(satirlar.last()).GRUP_ADI);
    }
    return std::nullopt;
}

void GrupCizelgesi::bitti(int aSira, bool aKarsilar) {
    Grup &g = m_durum[aSira];
    g.bitti = true;
    g.karsilar = aKarsilar;
    // Rows may end out of order: if 1 and 2 end before 0, the prefix stays at 0 and then jumps to
    // 3.
    while (m_bitenOnek < int(m_durum.size()) && m_durum.at(m_bitenOnek).bitti)
        ++m_bitenOnek;
}
