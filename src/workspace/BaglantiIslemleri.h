#pragma once
// The connect of the workspace ("Bağlan"): saves and re-reads the connection settings, opens the
// target and the source connection, lists the firm's groups, empties both logs, runs the firm's
// set-up statements on the target and applies the operator's rights to the window.
// User-interface thread.
class CalismaAlaniDurumu;
class TFrmAktarimIslemleri;

namespace BaglantiIslemleri {
// The whole connect. Errors of the settings read (steps before the connections are touched) pass
// to the caller; every later error is shown as "Açılış Sırasında Hata Oluştu.. " with its text,
// except the two connection failures, which have boxes of their own.
void btnBaglanClick(TFrmAktarimIslemleri &aForm, CalismaAlaniDurumu &aDurum);

// Applies the rights table to the action list ActKullaniciYetki, lets AcSqlCalistir (F5) follow
// ActSorguCalistir, and enables the right-governed controls: the editing splitter, the side
// chooser and the page "Düzenleme Kayıt İşlemleri" (ActSqlDuzenleme), the pages
// "İnsert / Update Sql " (ActInsertSql), "Değişiklikler" (ActDegiskenler) and
// "Tablo Açıklamaları" (ActTabloAciklamalari), and the option box (actAyarlar).
void YetkileriUygula(TFrmAktarimIslemleri &aForm, const CalismaAlaniDurumu &aDurum);
} // namespace BaglantiIslemleri
