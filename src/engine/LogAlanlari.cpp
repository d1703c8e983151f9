/*
 * Turns the codes and durations of the log rows into the text shown for them, and declares the
 * fields those rows are stored in.
 */
#include "LogAlanlari.h"

#include "MemTable.h"

namespace LogTablosu {
QString SureMetni(qint64 aSureMs) {
    if (aSureMs < 0)
        return QString();
    // Rounded to the nearest tenth, with the decimal comma.
    const qint64 onda = (aSureMs + 50) / 100;
    // Integer tenths keep the carry right: 2449 ms gives 24 and "2,4 sn", 2960 ms gives 30 and
    // "3,0 sn".
    return QStringLiteral("%1,%2 sn").arg(onda / 10).arg(onda % 10);
}

QString BilgiMetni(const QString &aKod) {
    if (aKod == QLatin1String("0"))
        return BasariliMetni;
    if (aKod == QLatin1String("1"))
        return BasarisizMetni;
    if (aKod == QLatin1String("2"))
        return SayilamadiMetni;
    if (aKod == QLatin1String("3"))
        return DogrulanamadiMetni;
    if (aKod == QLatin1String("4"))
        return BekliyorMetni;
    // The comparison is on exact text, so an empty code comes back empty.
    return aKod;
}

void Tanimla(MemTable &aLog) {
    aLog.addIntegerField(Id);
    aLog.addTextField(AktarilanKayit, MetinGenisligi);
    aLog.addIntegerField(KayitSayisi);
    aLog.addIntegerField(AktarimBilgisi);
    aLog.addTextField(AktarimAciklama, MetinGenisligi);
    aLog.addTextField(Hata, HataGenisligi);
    aLog.addIntegerField(Sure);
}

} // namespace LogTablosu
