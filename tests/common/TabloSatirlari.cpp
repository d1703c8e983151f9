#include "TabloSatirlari.h"

#include "MemTable.h"

QStringList tabloSatirlari(const MemTable &tablo) {
    QStringList out;
    for (int r = 0; r < tablo.recordCount(); ++r) {
        QStringList v;
        for (int c = 0; c < tablo.fieldCount(); ++c)
            v << tablo.valueAt(r, c);
        out << v.join(QLatin1Char('|'));
    }
    return out;
}
