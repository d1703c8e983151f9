#pragma once
// The run history as the central record keeps it, read through the gateway: a firm's runs
// (sp_AKTARIM_CALISMA_LISTE) and one run's groups (sp_AKTARIM_CALISMA_GRUPLAR), with the Turkish
// texts the window and the administration command show for their codes. The replies' rows keep
// the record's field names and texts. Stateless; the thread of the gateway's calls.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace CalismaGecmisi {
// The runs of firm `aFirmaId` (0: of every firm), newest first, or run `aCalismaId` alone (0:
// every run). A failing call passes to the caller.
QJsonArray calismalar(qint64 aFirmaId, qint64 aCalismaId = 0);
// The groups recorded for run `aCalismaId`, in the order they ended.
QJsonArray gruplar(qint64 aCalismaId);
// The items of run `aCalismaId`'s check list that were ticked or unticked, in list order, as
// they stand (SIRA, METIN, ISARETLI "0" or "1", KULLANICI, ZAMAN).
QJsonArray kontroller(qint64 aCalismaId);

// The call texts.
QString listeCagrisi(qint64 aFirmaId, qint64 aCalismaId);
QString gruplarCagrisi(qint64 aCalismaId);
QString kontrollerCagrisi(qint64 aCalismaId);

// What the codes mean: the mode ("Aktarım", "Temizleme", "Tek grup", "Tek grup temizleme", "U"),
// the result ("Tamamlandı", ..., "Bitmedi" for a run without an end) and a group's state.
QString kipMetni(const QString &aKip);
QString sonucMetni(const QString &aSonuc, const QString &aBitis);
QString durumMetni(const QString &aDurum);
// Of a group's record: whether what arrived is unproven though the group moved (the counts it
// recorded differ, its validation query found rows or failed), and what it says of that:
// "Doğrulandı" when a count pair or a validation query proved it, the reasons when it is
// unproven, "–" when nothing was checked.
bool dogrulanamadi(const QJsonObject &aGrup);
QString dogrulamaMetni(const QJsonObject &aGrup);
// "3 / 6 işaretli" of a run's check list (KONTROL_ISARETLI of the run, out of its groups), or
// empty for a run without one.
QString kontrolOzeti(const QJsonObject &aCalisma);
// Milliseconds as "<n> Sn."; empty for none.
QString sureMetni(const QString &aMilisaniye);
// An ISO 8601 time as "yyyy-MM-dd HH:mm:ss" of its own zone; the text itself when unreadable.
QString zamanMetni(const QString &aIso);
} // namespace CalismaGecmisi
