#pragma once
// The editing panel's lists and rules: the layouts of the change requests, the persons who may
// ask for changes, the feedback list and the transferred physicians, their loads from the central
// database when a page of the panel is selected or the panel opens, the state rules of the
// group list's buttons, and saving and cancelling an edit of the group list, which stays in the
// window: nothing is sent to any database. User-interface thread.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class CalismaAlaniDurumu;
class ImageComboBox;
class MemTable;
class QPushButton;
class QTabWidget;
class QWidget;

namespace SqlDuzenleme {
// Pages of PcDuzenleme by index.
enum Sayfa {
    SayfaDuzenle = 0,
    SayfaInsert = 1,
    SayfaDegisiklikler = 2,
    SayfaAciklamalar = 3,
    SayfaGorusOneri = 4,
    SayfaHekimListesi = 5,
    SayfaKontrol = 6
};

// Progress titles of the loads.
inline const QString IsteyenlerBasligi =
    QStringLiteral("Sql değişiklik isteyen personel istesi oluşturuluyor.");
inline const QString DegisikliklerBasligi =
    QStringLiteral("Sorgu İçerisindeki Değişiklikler Kontrol Ediliyor");
inline const QString GorusOneriBasligi = QStringLiteral("Görüş Öneri Listesi Oluşturuluyor.");
inline const QString HekimListesiBasligi = QStringLiteral("Aktarım yapılmış Hekim Listesi");

// The calls: the change requests of one group (one blank before the id) and the three lists.
QString DegisiklikCagrisi(qint64 aGrupId);
inline const QString GorusOneriCagrisi = QStringLiteral("EXEC AKTARIM.dbo.sp_GORUSONERISORGULA");
inline const QString HekimListesiCagrisi = QStringLiteral("EXEC AKTARIM.dbo.sp_SQLHEKIMLISTESI");
inline const QString IsteyenlerCagrisi = QStringLiteral("EXEC AKTARIM.dbo.sp_DEGISIKLIKISTEYEN");

// The requester kinds, value and text, in order: the first items of the requester choosers.
QList<QPair<int, QString>> IsteyenTurleri();
// The text of a kind's value ("1" to "5"); empty for anything else.
QString IsteyenTuruMetni(const QString &aDeger);
// Puts the requester kinds into `aSecici` (value and tag the kind's number).
void IsteyenTurleriniEkle(ImageComboBox &aSecici);
// Selects the item whose value reads as `aDeger`, else the first whose text is `aDeger`; none
// when no item matches or `aDeger` is empty.
void DegerleSec(ImageComboBox &aSecici, const QString &aDeger);

// The feedback list: the entry panel's fields, the widths the central database keeps for them,
// and the save call.
namespace GorusOneri {
inline const QString Bilgi = QStringLiteral("BILGI");
inline const QString Aciklama = QStringLiteral("ACIKLAMA");
inline const QString Tip = QStringLiteral("TIP");
inline const QString Tamamlandi = QStringLiteral("TAMAMLANDI");
constexpr int BilgiGenisligi = 200;
constexpr int AciklamaGenisligi = 4000;
inline const QString AciklamaKesildi =
    QStringLiteral("Açıklama en fazla 4000 karakter olabilir; fazlası kesildi.");
// Before the service's own words when it refuses an entry.
inline const QString KayitReddedildi = QStringLiteral("Görüş öneri kaydedilemedi: ");
// "EXEC AKTARIM.DBO.sp_GORUSONERIKAYDET" and six literals with no blanks: information,
// description, the time ("yyyy-MM-dd HH:mm:ss", 24-hour clock), "1", "0" and the kind.
QString KayitCagrisi(const QString &aBilgi, const QString &aAciklama, const QDateTime &aZaman,
                     const QString &aTip);
} // namespace GorusOneri

// Declares the fields of the four tables (text fields of the widths their replies fill).
void Tanimla(MemTable &mdSqlDegisiklik, MemTable &mdDegisklikIsteyen, MemTable &mdGorusOneri,
             MemTable &mdDoktorListesi);

// Loads the persons who may ask for changes into mdDegisklikIsteyen under the progress window and
// rebuilds the items of `aAdSoyad`: the requester kinds, then one item per person (ADSOYAD as
// text, ID as value and tag), each once however often it runs. The progress window closes also on
// failure; an error of the gateway passes to the caller.
void SqlDegisiklikIsteyen(MemTable &mdDegisklikIsteyen, ImageComboBox &aAdSoyad);

// Page `aSayfa` of the panel was selected: shows the button row on the pages whose boxes edit the
// current group (ButonluSayfa) and hides it on the others, then loads what the page shows under
// the progress window (the change requests of the current group, the feedback list or the
// physician list); other pages load nothing. Every selection loads again. An error of the gateway
// passes to the caller, the progress window closed.
void PcDuzenlemeChange(int aSayfa, CalismaAlaniDurumu &aDurum, QWidget &grbButonListesi);
// Whether "Yeni", "Kaydet", "Vazgeç" act on what page `aSayfa` shows.
bool ButonluSayfa(int aSayfa);

// A table of the panel (the group list, the feedback list) is being edited: in edit or insert
// state.
bool Duzenleniyor(const MemTable &mdSqlList);

// What the state rules set.
struct DurumKontrolleri {
    QPushButton *BtnYeni = nullptr;
    QPushButton *BtnKaydet = nullptr;
    QPushButton *BtnSil = nullptr;
    QPushButton *BtnVazgec = nullptr;
    QTabWidget *grbYeniIslemler = nullptr;
    QWidget *TsDuzenleme = nullptr;
};
// "Yeni" while not being edited, "Kaydet" and "Vazgeç" while being edited, "Sil" never (deleting
// a group does nothing here); the sub-panel of new-group values shows while being edited, on
// its page "Düzenleme Kayıt İşlemleri". The buttons are set themselves: an action that the
// rights disabled still does not run.
void dsMdSqlListStateChange(const MemTable &mdSqlList, const DurumKontrolleri &aKontroller);

// A box of the new-group values and the field of the new row it fills. `deger` none: the row's
// own field, typed into a memo bound to it. `zorunlu`: a new group is refused while it is empty;
// `tamSayi`: while it holds anything but a whole number.
struct YeniGrupAlani {
    QString alan;
    QString baslik;
    std::function<QString()> deger;
    bool zorunlu = false;
    bool tamSayi = false;
};
// The refusals, naming the box by its caption.
QString EksikAlanMetni(const QString &aBaslik);
QString TamSayiOlmaliMetni(const QString &aBaslik);

// "Kaydet": while the list is being edited, the row takes the chosen firm's id (the conversion
// error without a firm) and is posted into the list, where it stays until the list is loaded
// again. A new row first takes the boxes' values (`aYeniAlanlar`) and an id of its own (below 0:
// the central database never gave it one); it is refused, with a message naming the box and the
// row left in insert state, while a box it needs is empty or wrong. Returns whether it posted.
bool BtnKaydetClick(CalismaAlaniDurumu &aDurum, const QList<YeniGrupAlani> &aYeniAlanlar = {});
// "Vazgeç": while the list is being edited, the edit is cancelled (an appended row goes, a changed
// row gets its values back). Returns whether it cancelled.
bool BtnVazgecClick(MemTable &mdSqlList);
} // namespace SqlDuzenleme
