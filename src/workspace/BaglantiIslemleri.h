#pragma once
// The connect of the workspace ("Bağlan"): takes the connection boxes (asking "Ayarlar
// Kaydedilsinmi ?"), asks before reconnecting, then has the engine open the target and the source
// connection, list the firm's groups, empty both logs, run the firm's set-up statements and load
// the operator's rights; the window paints what it reports and applies the rights. The settings
// file is written once both connections have opened. User-interface thread.
#include "AktarimMotoru.h"

#include <QString>

class CalismaAlaniDurumu;
class TFrmAktarimIslemleri;

namespace BaglantiIslemleri {
// The whole connect. Errors of the settings read (steps before the connections are touched) pass
// to the caller; every later error is shown as AcilisHatasiMetni with its text, except the two
// connection failures, which have boxes of their own.
void btnBaglanClick(TFrmAktarimIslemleri &aForm, CalismaAlaniDurumu &aDurum);

// The groups have been loaded by a connect: the window's own steps that follow (captions, the
// runner's memo, "Bağlan" off, the run buttons' box shown).
void GruplarYuklendi(TFrmAktarimIslemleri &aForm, const CalismaAlaniDurumu &aDurum);

// Applies the rights table to the action list ActKullaniciYetki, lets AcSqlCalistir (F5) follow
// ActSorguCalistir, and enables the right-governed controls: the editing splitter, the side
// chooser and the page "Düzenleme Kayıt İşlemleri" (ActSqlDuzenleme), the pages
// "İnsert / Update Sql " (ActInsertSql), "Değişiklikler" (ActDegiskenler) and
// "Tablo Açıklamaları" (ActTabloAciklamalari), and the option box (actAyarlar).
void YetkileriUygula(TFrmAktarimIslemleri &aForm, const CalismaAlaniDurumu &aDurum);
} // namespace BaglantiIslemleri
