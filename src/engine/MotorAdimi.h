#pragma once
// What the engine's passes share inside the engine: a group's statements prepared for the run,
// and the open step of a pass on the progress window. The engine's thread.
#include "AktarimMotoru.h"
#include "MotorGozlemcisi.h"
#include "SablonYerlestirme.h"

#include <QString>
#include <utility>

namespace MotorAdimi {
// An elapsed time as the timing labels show it.
inline QString saniyeMetni(qint64 aSaniye) {
    return QString::number(aSaniye) + QStringLiteral(" Sn.");
}

// The group's statements as the run sends them.
struct HazirGrup {
    QString firmaSql;
    QString insertSql;
    QString truncateSql;
};

inline HazirGrup grubuHazirla(const CalismaDegerleri &d, const GrupGoruntusu &g) {
    const SablonDegerleri degerler = d.sablon(&g);
    HazirGrup h;
    h.firmaSql = FirmaSqlHazirla(degerler);
    h.insertSql = InsertSqlHazirla(degerler, h.firmaSql);
    h.truncateSql = TruncateSqlHazirla(degerler);
    return h;
}

// Ends the open step of a pass on every path out.
class AcikAdim {
public:
    explicit AcikAdim(MotorGozlemcisi &g) : m_g(g) {}
    ~AcikAdim() {
        if (m_acik)
            m_g.adimBitti();
    }
    void baslat(AdimTuru tur, const QString &baslik, int enCok, int kayit) {
        m_g.adimBasladi(tur, baslik, enCok, kayit);
        m_acik = true;
    }
    // Ends the step now: what follows (the closing message) comes after its window.
    void bitir() {
        if (std::exchange(m_acik, false))
            m_g.adimBitti();
    }

private:
    MotorGozlemcisi &m_g;
    bool m_acik = false;
};
} // namespace MotorAdimi
