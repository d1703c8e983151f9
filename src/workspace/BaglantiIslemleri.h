#pragma once
// The connect of the workspace ("Bağlan"): saves and re-reads the connection settings, opens the
// target and the source connection, lists the firm's groups, empties both logs, runs the firm's
// set-up statements on the target and applies the operator's rights to the window.
// User-interface thread.
#include <QString>

class CalismaAlaniDurumu;
class TFrmAktarimIslemleri;
class VeritabaniBaglantisi;

namespace BaglantiIslemleri {
// What the operator is told when the target or the source connection cannot be opened.
inline const QString HedefHataMetni = QStringLiteral("Bağlantı Kurulurken Hata ! ");
inline const QString KaynakHataMetni =
    QStringLiteral("Karşı veri tabanına Bağlantı Kurulurken Hata ! ");

// Closes the connection, gives it the server, login and its two catalogues (its own first) and
// opens it; raises the driver's error, or an error of its own when it did not come up.
void BaglantiyiAc(VeritabaniBaglantisi &aBaglanti, const QString &aSunucu,
                  const QString &aKullanici, const QString &aSifre, const QString &aKatalog,
                  const QString &aDigerKatalog);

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
