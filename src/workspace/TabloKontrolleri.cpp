#include "TabloKontrolleri.h"

#include "Animasyon.h"
#include "Dialogs.h"
#include "MemTable.h"
#include "SablonYerlestirme.h"
#include "SqlText.h"
#include "TJsonParsing.h"
#include "VeritabaniBaglantisi.h"

#include <QLabel>
#include <QListWidget>
#include <QListWidgetItem>

namespace TabloKontrolleri {
void Tanimla(MemTable &mdFirmaTabloKontrol) {
    const struct {
        const char *ad;
        int genislik;
    } alanlar[] = {
        {"ID", 10},      {"FIRMA_ID", 10},          {"TABLO_ISMI", 100},    {"ACIKLAMA", 500},
        {"SORGU", 5000}, {"EKLEYEN_KULLANICI", 10}, {"EKLEME_TARIHI", 100}, {"GRUP_ID", 10}};
    for (const auto &a : alanlar)
        mdFirmaTabloKontrol.addTextField(QString::fromLatin1(a.ad), a.genislik);
}

QString Cagri(qint64 aFirmaId, qint64 aGrupId) {
    return SqlText::call(QStringLiteral("sp_FIRMA_TABLO_KONTROL")) + QLatin1Char(' ') +
           QString::number(aFirmaId) + QLatin1Char(',') + QString::number(aGrupId);
}

bool FirmaTabloKontrol(qint64 aFirmaId, qint64 aGrupId, MemTable &mdFirmaTabloKontrol,
                       VeritabaniBaglantisi &aBaglantiNorvale, const SablonDegerleri &aDegerler) {
    MemTable &md = mdFirmaTabloKontrol;
    TJsonParsing::ApiVeriOku(Cagri(aFirmaId, aGrupId), md);
    bool sonuc = false;
    md.first();
    while (!md.eof()) {
        AnimasyonIlerlet(QStringLiteral("Tablo Ayarlamaları Yapılıyor Lütfen Bekleyiniz..."), 0);
        try {
            const QString sql = KatalogYerlestir(aDegerler, md.value(QStringLiteral("SORGU")));
            if (!aBaglantiNorvale.isEmpty(sql))
                sonuc = true;
        } catch (const std::exception &) {
            // A check that cannot run says nothing about the table: as if it found no row.
        }
        md.next();
    }
    return sonuc;
}

int EnAzKontrolSayisi(int aGrupSayisi) { return aGrupSayisi / 2 + aGrupSayisi % 2; }

QString AciklamaMetni(double aToplamSayi) {
    // General format: a whole number shows no decimals.
    return QStringLiteral("Aktarım Sonrası En Az ") + QString::number(aToplamSayi, 'g', 15) +
           QStringLiteral(" Tablo Kontrolu Yapılması Gerekmektedir. Aksi Takdirte Aktarım "
                          "Sıfırlanacaktır.");
}

void KontrolListesiOlustur(const MemTable &mdSqlList, QListWidget &chcKontrolGroup,
                           QLabel &lblAktarimAciklama, double &lvToplamSayi,
                           const KontrolSekmesi &aSekme) {
    const int grupSayisi = mdSqlList.recordCount();
    lvToplamSayi = EnAzKontrolSayisi(grupSayisi);
    chcKontrolGroup.clear();
    const int grupAdi = mdSqlList.fieldIndex(QStringLiteral("GRUP_ADI"));
    for (int i = 1; i <= grupSayisi; ++i) {
        auto *item = new QListWidgetItem(QString::number(i) + QStringLiteral(" - ") +
                                         mdSqlList.valueAt(i - 1, grupAdi) +
                                         QStringLiteral(" Tarafımca Kontrol Edildi"));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, i);
        chcKontrolGroup.addItem(item);
    }
    lblAktarimAciklama.setText(AciklamaMetni(lvToplamSayi));
    if (aSekme.oneGetir)
        aSekme.oneGetir();
    if (aSekme.paneliAc)
        aSekme.paneliAc();
}

void chcKontrolGroupClickCheck(const MemTable &mdSqlList, const QListWidget &chcKontrolGroup,
                               QLabel &lblAktarimAciklama, double &lvToplamSayi) {
    lvToplamSayi = EnAzKontrolSayisi(mdSqlList.recordCount());
    for (int i = 0; i < chcKontrolGroup.count() && lvToplamSayi != 0; ++i)
        if (chcKontrolGroup.item(i)->checkState() == Qt::Checked)
            lvToplamSayi -= 1;
    lblAktarimAciklama.setText(AciklamaMetni(lvToplamSayi));
    if (lvToplamSayi == 0)
        Dialogs::current().message(QStringLiteral("Tablo Kontrol İşlemleri Tamamlandı."));
}
} // namespace TabloKontrolleri
