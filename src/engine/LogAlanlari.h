#pragma once
// The layout shared by the transfer log (mdAktarimLogBilgisi) and the update log
// (mdUpdateLogBilgisi): Id, AktarilanKayit, KayitSayisi (empty when not counted), AktarimBilgisi
// (0 success, 1 failure, 2 moved but not counted, 3 moved but not proven, 4 waits for
// a group it reads from), AktarimAciklama, Hata,
// the server's message of a failed statement (not a column of the grid: its tooltip), and Sure, the
// milliseconds the row's statement took (empty when not measured). The thread that owns the table.
#include <QString>

class MemTable;

namespace LogTablosu {
// Field names and text widths.
inline const QString Id = QStringLiteral("Id");
inline const QString AktarilanKayit = QStringLiteral("AktarilanKayit");
inline const QString KayitSayisi = QStringLiteral("KayitSayisi");
inline const QString AktarimBilgisi = QStringLiteral("AktarimBilgisi");
inline const QString AktarimAciklama = QStringLiteral("AktarimAciklama");
inline const QString Hata = QStringLiteral("Hata");
inline const QString Sure = QStringLiteral("Sure");
constexpr int MetinGenisligi = 100;
constexpr int HataGenisligi = 4000;

// Texts the "Bilgi" column shows for AktarimBilgisi 0, 1 and 2 (a transfer group whose rows
// arrived but could not be counted).
inline const QString BasariliMetni = QStringLiteral("İşlem Başarılı");
inline const QString BasarisizMetni = QStringLiteral("İşlem Başarısız !!!");
inline const QString SayilamadiMetni = QStringLiteral("İşlem Başarılı (sayılamadı)");
// Code 3: the group's rows arrived, but the counts differ or its validation query found rows.
inline const QString DogrulanamadiMetni = QStringLiteral("Doğrulanamadı !!!");
// Code 4: the group did not run, a group it reads from did not move.
inline const QString BekliyorMetni = QStringLiteral("Bekliyor");
// The "Bilgi" text of an AktarimBilgisi code; the code itself when it is none of them.
QString BilgiMetni(const QString &aKod);
// What a count that does not exist shows: a group that is not counted has no count, which is
// not 0.
inline const QString YokMetni = QStringLiteral("–");
// The end of the description of a batch that ran outside a transaction of ours.
inline const QString KendiIslemiMetni = QStringLiteral(" (kendi işlemini yönetiyor)");

// A row's elapsed time as the logs show it, in seconds with one decimal: "2,4 sn"; empty when
// it was not measured (negative).
QString SureMetni(qint64 aSureMs);

// Declares the seven fields on a closed table.
void Tanimla(MemTable &aLog);

} // namespace LogTablosu
