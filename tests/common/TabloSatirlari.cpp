/*
 * Builds one string per record, matching left-out names without regard to case: leaving out b
 * turns A=1, B=2, C=3 into "1|3".
 */
#include "TabloSatirlari.h"

#include "MemTable.h"

QStringList tabloSatirlari(const MemTable &tablo, const QStringList &disarida) {
    QStringList out;
    for (int r = 0; r < tablo.recordCount(); ++r) {
        QStringList v;
        for (int c = 0; c < tablo.fieldCount(); ++c)
            if (!disarida.contains(tablo.field(c).name, Qt::CaseInsensitive))
                v << tablo.valueAt(r, c);
        out << v.join(QLatin1Char('|'));
    }
    return out;
}
