/*
 * Holds the logic behind the group editor and its tabs: it defines the in-memory tables, fills
 * them through TJsonParsing::ApiVeriOku when a tab or chooser needs them, and takes a group from
 * editing to a posted or cancelled row. The functions keep no state of their own; tables, choosers
 * and buttons are handed in. Tanimla gives the tables the fields that the other functions look up
 * by name. Saving goes from BtnKaydetClick through the check of the new row to post, and a failed
 * check leaves the row open for correction.
 */
#include "SqlDuzenleme.h"

#include "AnimasyonOturumu.h"
#include "CalismaAlaniDurumu.h"
#include "Dialogs.h"
#include "ImageComboBox.h"
#include "MemTable.h"
#include "SqlText.h"
#include "TJsonParsing.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {
// One text field of a table: its name, in plain Latin letters because it is converted with
// fromLatin1, and its width.
struct Alan {
    const char *ad;
    int genislik;
};

void alanlariEkle(MemTable &aTablo, std::initializer_list<Alan> aAlanlar) {
    for (const Alan &a : aAlanlar)
        aTablo.addTextField(QString::fromLatin1(a.ad), a.genislik);
}
} // namespace

namespace SqlDuzenleme {
// Builds the call that loads the changes of one group. The id is a number, so it needs no quoting.
QString DegisiklikCagrisi(qint64 aGrupId) {
    return SqlText::call(QStringLiteral("sp_AKTARIM_SQL_DEGISIKLIGI")) + QLatin1Char(' ') +
           QString::number(aGrupId);
}

namespace GorusOneri {
// Builds the call that stores one entry. The values are passed by position, so the order of the
// list is the order of the procedure's parameters and must not be changed on its own. Each one,
// the fixed "1" and "0" included, goes through SqlText::literal. A time of 5 March 2024, 14:07:09
// is sent as 2024-03-05 14:07:09.
QString KayitCagrisi(const QString &aBilgi, const QString &aAciklama, const QDateTime &aZaman,
                     const QString &aTip) {
    const QStringList degerler{aBilgi,
                               aAciklama,
                               aZaman.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                               QStringLiteral("1"),
                               QStringLiteral("0"),
                               aTip};
    QStringList literaller;
    for (const QString &d : degerler)
        literaller << SqlText::literal(d);
    return QStringLiteral("EXEC AKTARIM.DBO.sp_GORUSONERIKAYDET") +
           literaller.join(QLatin1Char(','));
}
} // namespace GorusOneri

// The numbers are the values the chooser holds and IsteyenTuruMetni turns back into text, so
// renumbering would change the meaning of values already stored.
QList<QPair<int, QString>> IsteyenTurleri() {
    return {{1, QStringLiteral("Firma Personeli")},
            {2, QStringLiteral("Firma Personeli Telefon")},
            {3, QStringLiteral("Aktarım Yapılan Doktor")},
            {4, QStringLiteral("Aktarım Yapılan Hemşire")},
            {5, QStringLiteral("Aktarım Yapılan Ebe")}};
}

QString IsteyenTuruMetni(const QString &aDeger) {
    // Compared as text after trimming: " 3 " gives "Aktarım Yapılan Doktor", while "03" or an
    // unknown number gives an empty string.
    for (const auto &[deger, metin] : IsteyenTurleri())
        if (aDeger.trimmed() == QString::number(deger))
            return metin;
    return QString();
}

void IsteyenTurleriniEkle(ImageComboBox &aSecici) {
    for (const auto &[deger, metin] : IsteyenTurleri())
        aSecici.addValueItem(metin, deger, deger);
}

// Selects the item whose value equals aDeger, or failing that the one whose caption does, so both
// a stored number and a stored name find their item. The first match wins, and a value match goes
// before a caption match. An empty or unknown aDeger clears the selection.
void DegerleSec(ImageComboBox &aSecici, const QString &aDeger) {
    int secilen = -1;
    // The test on secilen ends the loop at the first hit and also skips the second loop when this
    // one found something.
    for (int i = 0; i < aSecici.count() && secilen < 0; ++i)
        if (!aDeger.isEmpty() && aSecici.itemValue(i).toString() == aDeger)
            secilen = i;
    for (int i = 0; i < aSecici.count() && secilen < 0; ++i)
        if (!aDeger.isEmpty() && aSecici.itemText(i) == aDeger)
            secilen = i;
    aSecici.setCurrentIndex(secilen);
}

// Sets up the fields of four tables. The names are the keys used elsewhere, such as ID and ADSOYAD
// in SqlDegisiklikIsteyen, so a renamed field has to be changed there too.
void Tanimla(MemTable &mdSqlDegisiklik, MemTable &mdDegisklikIsteyen, MemTable &mdGorusOneri,
             MemTable &mdDoktorListesi) {
    alanlariEkle(mdSqlDegisiklik, {{"Id", 100},
                                   {"Grup_Id", 100},
                                   {"Duzenleme_Isteyen", 50},
                                   {"Duzenleme_Yapan", 100},
                                   {"Aciklama", 500},
                                   {"Islem_Tarihi", 25},
                                   {"Duzenleme_Tarihi", 25},
                                   {"Duzenleme_IsteyenImg", 25},
                                   {"DuzenlenenSQL", 5000}});
    alanlariEkle(mdDegisklikIsteyen, {{"ID", 5}, {"ADSOYAD", 100}});
    // As wide as the central database keeps them, so an entry reaches it whole.
    alanlariEkle(mdGorusOneri, {{"ID", 20},
                                {"KULLANICIADI", 100},
                                {"KULLANICISOYAD", 100},
                                {"BILGI", GorusOneri::BilgiGenisligi},
                                {"ACIKLAMA", GorusOneri::AciklamaGenisligi},
                                {"OLUSTURMA_TARIHI", 25},
                                {"OLUSTURAN_KULLANICI", 20},
                                {"TAMAMLANDI", 20},
                                {"TIP", 20}});
    alanlariEkle(mdDoktorListesi, {{"ID", 100},
                                   {"ADI", 50},
                                   {"SOYADI", 50},
                                   {"TCKIMLIKNO", 11},
                                   {"HEKIMKODU", 20},
                                   {"AKTARIM_TARIHI", 25},
                                   {"FIRMA_BILGISI", 25},
                                   {"ACIKLAMA", 5000},
                                   {"TELEFON_NO", 50},
                                   {"AKTARIM_YAPAN", 100},
                                   {"HEKIM_ISTEKLERI", 5000}});
}

// Reloads the people who can ask for a change and rebuilds the chooser: the fixed kinds first,
// then one item per person. The read comes before the chooser is touched, so if it throws, the old
// items are still there.
void SqlDegisiklikIsteyen(MemTable &mdDegisklikIsteyen, ImageComboBox &aAdSoyad) {
    const AnimasyonOturumu animasyon(atBekle, IsteyenlerBasligi, 0);
    TJsonParsing::ApiVeriOku(IsteyenlerCagrisi, mdDegisklikIsteyen);

    // One update of the item list: the chooser keeps what it showed when that is still offered.
    const QString secili = aAdSoyad.value().toString();
    {
        // Clearing and refilling would otherwise announce selections that exist only for a moment.
        // The block also covers the final DegerleSec, so listeners hear nothing of this rebuild.
        const QSignalBlocker engel(aAdSoyad);
        aAdSoyad.clear();
        IsteyenTurleriniEkle(aAdSoyad);
        const int id = mdDegisklikIsteyen.fieldIndex(QStringLiteral("ID"));
        const int adSoyad = mdDegisklikIsteyen.fieldIndex(QStringLiteral("ADSOYAD"));
        for (int satir = 0; satir < mdDegisklikIsteyen.recordCount(); ++satir) {
            const QString deger = mdDegisklikIsteyen.valueAt(satir, id);
            // The id is kept as text for the value; the number made from it is 0 when the text is
            // not numeric.
            aAdSoyad.addValueItem(mdDegisklikIsteyen.valueAt(satir, adSoyad), deger,
                                  deger.trimmed().toLongLong());
        }
        DegerleSec(aAdSoyad, secili);
    }
}

bool ButonluSayfa(int aSayfa) {
    return aSayfa == SayfaDuzenle || aSayfa == SayfaInsert || aSayfa == SayfaAciklamalar;
}

// Shows or hides the button strip for the page just opened and loads the table behind it. The
// three list pages are read again at each opening; the other pages need no read.
void PcDuzenlemeChange(int aSayfa, CalismaAlaniDurumu &aDurum, QWidget &grbButonListesi) {
    grbButonListesi.setVisible(ButonluSayfa(aSayfa));
    switch (aSayfa) {
    case SayfaDegisiklikler: {
        const MemTable &gruplar = aDurum.mdSqlList;
        // Without a group there is no id to ask for, so no call is made and the table of changes
        // is left as it is.
        if (!gruplar.isActive() || gruplar.isEmpty())
            return;
        // Lives until the end of the case, so it spans the whole read and ends on an exception as
        // well.
        const AnimasyonOturumu animasyon(atBekle, DegisikliklerBasligi, 0);
        TJsonParsing::ApiVeriOku(DegisiklikCagrisi(gruplar.integer(QStringLiteral("ID"))),
                                 aDurum.mdSqlDegisiklik);
        return;
    }
    case SayfaGorusOneri: {
        const AnimasyonOturumu animasyon(atBekle, GorusOneriBasligi, 0);
        TJsonParsing::ApiVeriOku(GorusOneriCagrisi, aDurum.mdGorusOneri);
        return;
    }
    case SayfaHekimListesi: {
        const AnimasyonOturumu animasyon(atBekle, HekimListesiBasligi, 0);
        TJsonParsing::ApiVeriOku(HekimListesiCagrisi, aDurum.mdDoktorListesi);
        return;
    }
    default:
        return;
    }
}

bool Duzenleniyor(const MemTable &mdSqlList) {
    return mdSqlList.state() == MemTable::State::Edit ||
           mdSqlList.state() == MemTable::State::Insert;
}

// Sets the buttons from the table's state: New is available only outside an edit, Save and Cancel
// only during one. Delete stays disabled in both.
void dsMdSqlListStateChange(const MemTable &mdSqlList, const DurumKontrolleri &k) {
    const bool duzenleniyor = Duzenleniyor(mdSqlList);
    k.BtnYeni->setEnabled(!duzenleniyor);
    k.BtnKaydet->setEnabled(duzenleniyor);
    k.BtnVazgec->setEnabled(duzenleniyor);
    k.BtnSil->setEnabled(false);
    k.grbYeniIslemler->setVisible(duzenleniyor);
    // The edit page is brought to the front only while the tabs are shown; outside an edit the
    // whole tab widget is hidden.
    if (duzenleniyor)
        k.grbYeniIslemler->setCurrentWidget(k.TsDuzenleme);
}

QString EksikAlanMetni(const QString &aBaslik) {
    return QStringLiteral("Yeni grup kaydedilmedi: \"%1\" boş.").arg(aBaslik);
}

QString TamSayiOlmaliMetni(const QString &aBaslik) {
    return QStringLiteral("Yeni grup kaydedilmedi: \"%1\" bir tam sayı olmalı.").arg(aBaslik);
}

namespace {
// An id no loaded group has: below every id given so far, and below 0.
QString yeniGrupKimligi(const MemTable &aGruplar) {
    // Starting at 0 keeps the result negative even when all ids are positive: 5 and 12 give -1,
    // while 5, -1 and -2 give -3.
    qint64 enKucuk = 0;
    const int alan = aGruplar.fieldIndex(QStringLiteral("ID"));
    for (int satir = 0; satir < aGruplar.recordCount(); ++satir) {
        bool sayi = false;
        const qint64 id = aGruplar.valueAt(satir, alan).trimmed().toLongLong(&sayi);
        // An empty or non-numeric id is passed over and does not take part in the minimum.
        if (sayi)
            enKucuk = qMin(enKucuk, id);
    }
    return QString::number(enKucuk - 1);
}

// The new row takes the boxes' values; false (and the operator told) when one it needs is
// missing or wrong.
bool yeniSatiriDoldur(MemTable &aGruplar, const QList<YeniGrupAlani> &aAlanlar) {
    // Works in two passes: the boxes are first written into the row, then the required fields are
    // checked in the row itself, so a value that is already there counts even if its box is empty.
    // When a check fails, values written before it stay in the row.
    for (const YeniGrupAlani &a : aAlanlar) {
        // A field without a reader function has no box to copy from, but the second pass still
        // checks it.
        if (!a.deger)
            continue;
        const QString deger = a.deger().trimmed();
        // An empty box passes here, since whether a value is needed is decided below. " 42 " is
        // trimmed and accepted, "4a" is refused.
        if (a.tamSayi && !deger.isEmpty()) {
            bool sayi = false;
            deger.toLongLong(&sayi);
            if (!sayi) {
                Dialogs::current().message(TamSayiOlmaliMetni(a.baslik));
                return false;
            }
        }
        // An empty box does not wipe a value the row already has.
        if (!deger.isEmpty())
            aGruplar.setValue(a.alan, deger);
    }
    for (const YeniGrupAlani &a : aAlanlar)
        if (a.zorunlu && aGruplar.value(a.alan).trimmed().isEmpty()) {
            Dialogs::current().message(EksikAlanMetni(a.baslik));
            return false;
        }
    // An id entered by the operator is kept; only a row without one gets a generated negative id.
    if (aGruplar.value(QStringLiteral("ID")).trimmed().isEmpty())
        aGruplar.setValue(QStringLiteral("ID"), yeniGrupKimligi(aGruplar));
    return true;
}
} // namespace

// Posts the group being edited and returns true, or returns false with nothing posted when no edit
// is open or the new row fails its check.
bool BtnKaydetClick(CalismaAlaniDurumu &aDurum, const QList<YeniGrupAlani> &aYeniAlanlar) {
    MemTable &gruplar = aDurum.mdSqlList;
    if (!Duzenleniyor(gruplar))
        return false;
    // Only an inserted row takes the boxes' values; for an edited group the check is skipped.
    if (gruplar.state() == MemTable::State::Insert && !yeniSatiriDoldur(gruplar, aYeniAlanlar))
        return false;
    // Has to be set before post, while the row is still open for editing. Edited groups get the
    // current firm's id as well as new ones.
    gruplar.setValue(QStringLiteral("FIRMA_ID"), QString::number(aDurum.firmaId()));
    gruplar.post();
    return true;
}

// Drops the open edit or insert; false tells the caller that there was nothing to cancel.
bool BtnVazgecClick(MemTable &mdSqlList) {
    if (!Duzenleniyor(mdSqlList))
        return false;
    mdSqlList.cancel();
    return true;
}
} // namespace SqlDuzenleme
