#pragma once
// The order of an all-groups transfer's groups as their declared dependencies allow it: which
// group may start now, and once it starts, whether the groups it reads from moved. A group that
// names the groups it reads from (BAGIMLILIK, by order number) starts when each of them that takes
// part in the run has ended; one that names none ("-") may start at once; one whose dependencies
// are unknown (nothing declared, or a text that is no dependency list) waits for every group
// before it in the list, so that a catalogue without declarations runs in list order. Of the
// groups that may start, the earliest in the list comes first: with one group at a time the list
// order. A group outside the run (not listed, or moved by the run this one resumes) is no group
// to wait for; one later in the list than the group naming it cannot have moved before it. With
// the rule off (BagimlilikKurali::uygula), every group waits for those before it and runs
// whatever became of them. The thread that runs the pass.
#include "AktarimMotoru.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <optional>

class GrupCizelgesi {
public:
    GrupCizelgesi(const QList<GrupGoruntusu> &aGruplar, const BagimlilikKurali &aKural);

    // The earliest group not yet taken whose dependencies have ended, -1 when none may start now.
    int hazir() const;
    // Whether every group has been taken.
    bool hepsiAlindi() const { return m_alinan == m_gruplar.size(); }
    // Group `aSira` starts (or is decided on).
    void al(int aSira);
    // For a group taken: the first group it reads from that did not move (order number and
    // name), or none when it may run. A text that is no dependency list raises.
    std::optional<QPair<qint64, QString>> bekledigi(int aSira) const;
    // Group `aSira` ended; `aKarsilar`: a group that reads from it may run.
    void bitti(int aSira, bool aKarsilar);

private:
    struct Grup {
        // The list rows of the groups it waits for; none: it waits for every group before it.
        std::optional<QList<int>> bekler;
        bool alindi = false;
        bool bitti = false;
        bool karsilar = false;
    };
    bool baslayabilir(int aSira) const;

    const QList<GrupGoruntusu> &m_gruplar;
    const BagimlilikKurali &m_kural;
    QList<Grup> m_durum;
    // Rows by order number.
    QHash<qint64, QList<int>> m_siradakiler;
    qsizetype m_alinan = 0;
    // The first row not yet taken, and how many rows from the top have all ended.
    int m_ilkAlinmamis = 0;
    int m_bitenOnek = 0;
};
