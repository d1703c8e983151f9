#include "AktarimCalistirma.h"

#include "AnimasyonOturumu.h"
#include "AppError.h"
#include "ButtonActionLink.h"
#include "CalismaAlaniDurumu.h"
#include "CentralConnectionPool.h"
#include "Dialogs.h"
#include "HekimIslemleri.h"
#include "LogTablosu.h"
#include "SablonYerlestirme.h"
#include "TabloKontrolleri.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>

namespace {
const QString GrupAdi = QStringLiteral("GRUP_ADI");

QTime saatYaz(QLabel *aEtiket) {
    const QTime simdi = QTime::currentTime();
    if (aEtiket)
        aEtiket->setText(simdi.toString(QStringLiteral("HH:mm:ss")));
    return simdi;
}

// The group's statements as the run sends them.
struct HazirGrup {
    QString firmaSql;
    QString insertSql;
    QString truncateSql;
};

HazirGrup grubuHazirla(const CalismaAlaniDurumu &aDurum) {
    const SablonDegerleri degerler = aDurum.sablonDegerleri();
    HazirGrup g;
    g.firmaSql = FirmaSqlHazirla(degerler);
    g.insertSql = InsertSqlHazirla(degerler, g.firmaSql);
    g.truncateSql = TruncateSqlHazirla(degerler);
    return g;
}

// Closes the progress window when the run leaves, on every path.
struct AnimasyonKapatici {
    ~AnimasyonKapatici() { AnimasyonKapat(); }
};

// The window lets events through during a run; a second run must not start inside the first.
bool calisiyor = false;
struct CalismaBayragi {
    CalismaBayragi() { calisiyor = true; }
    ~CalismaBayragi() { calisiyor = false; }
};

void temizlemeGecisi(CalismaAlaniDurumu &d, AktarimCalistirma::TumunuAktarSonucu &sonuc,
                     const AktarimCalistirma::TumunuAktarOrtami &o) {
    using namespace AktarimCalistirma;
    MemTable &gruplar = d.mdSqlList;
    gruplar.first();
    sonuc.baslangic = saatYaz(o.aktarimEtiketleri.baslama);
    d.mdAktarimLogBilgisi.clear();
    d.mdUpdateLogBilgisi.clear();
    const int grupSayisi = gruplar.recordCount();
    for (int i = 0; i < grupSayisi; ++i) {
        const QString truncateSql = gruplar.value(QStringLiteral("TRUNCATE_SQL"));
        // No statement at all: nothing to clean; a text of blanks is sent as it is.
        if (truncateSql.isEmpty()) {
            gruplar.next();
            continue;
        }
        AnimasyonGoster(atAktar, gruplar.value(GrupAdi) + QStringLiteral(" Siliniyor.."),
                        grupSayisi, 0);
        try {
            AnimasyonIlerlet(QStringLiteral("Tablolar Temizleniyor Lütfen Bekleyiniz"), 0);
            QryAktarCalistir(d, TruncateSqlHazirla(d.sablonDegerleri()));
            AktarimLogEkle(d, 0, QString(), true);
        } catch (const std::exception &e) {
            AktarimLogEkle(d, 0, AppError::messageOf(e), false);
        }
        gruplar.next();
    }
    AnimasyonKapat();
    sonuc.sonuc = Sonuc::Temizlendi;
}

void aktarimGecisi(CalismaAlaniDurumu &d, AktarimCalistirma::TumunuAktarSonucu &sonuc,
                   const AktarimCalistirma::TumunuAktarOrtami &o) {
    using namespace AktarimCalistirma;
    MemTable &gruplar = d.mdSqlList;
    sonuc.baslangic = saatYaz(o.aktarimEtiketleri.baslama);
    // The elapsed time comes from a monotonic clock: a run across midnight or a clock change
    // still shows its true length.
    QElapsedTimer sure;
    sure.start();
    qint64 kayitSayisi = 0;
    gruplar.first();
    d.mdAktarimLogBilgisi.clear();

    const int grupSayisi = gruplar.recordCount();
    for (int i = 0; i < grupSayisi; ++i) {
        const HazirGrup g = grubuHazirla(d);
        if (TabloKontrolleri::FirmaTabloKontrol(d.firmaId(), gruplar.integer(QStringLiteral("ID")),
                                                d.mdFirmaTabloKontrol, d.BaglantiNorvale,
                                                d.sablonDegerleri())) {
            // Already in the target: passed over without a row.
            gruplar.next();
            continue;
        }
        QCoreApplication::processEvents();
        AnimasyonGoster(atAktar, gruplar.value(GrupAdi) + QStringLiteral(" Aktarılıyor.."),
                        grupSayisi, int(kayitSayisi));
        try {
            AnimasyonIlerlet(QStringLiteral("Aktarım Yapılıyor Lütfen Bekleyiniz"), 0);
            QryAktarCalistir(d, g.insertSql);
            // Counted after the insert, on the server.
            kayitSayisi = gruplar.value(QStringLiteral("IS_PLANI")) == QLatin1String("0")
                              ? KayitSayisiGetir(d, g.firmaSql)
                              : 0;
            AktarimLogEkle(d, kayitSayisi, QString(), true);
        } catch (const std::exception &e) {
            // No count of this group exists; the previous group's would mislead.
            kayitSayisi = 0;
            AktarimLogEkle(d, 0, AppError::messageOf(e), false);
        }
        gruplar.next();
    }
    AnimasyonKapat();

    sonuc.bitis = saatYaz(o.aktarimEtiketleri.bitis);
    sonuc.gecenSaniye = sure.elapsed() / 1000;
    if (o.aktarimEtiketleri.gecen)
        o.aktarimEtiketleri.gecen->setText(QString::number(sonuc.gecenSaniye) +
                                           QStringLiteral(" Sn."));

    UpdateCalistirma::UpdateleriCalistir(d, true, o.updateEtiketleri);
    HekimIslemleri::HekimBilgisiKaydet(d.BaglantiNorvale, d.firmaId(), o.kullaniciId);
    if (o.kontrolListesiOlustur)
        o.kontrolListesiOlustur();
    Dialogs::current().message(TamamlandiMetni);
    sonuc.sonuc = Sonuc::Tamamlandi;
}
} // namespace

namespace AktarimCalistirma {
void AktarimLogEkle(CalismaAlaniDurumu &aDurum, qint64 aKayitSayisi, const QString &aAciklama,
                    bool aBasarili) {
    const MemTable &gruplar = aDurum.mdSqlList;
    MemTable &log = aDurum.mdAktarimLogBilgisi;
    // Read before the row is started, so a bad id leaves no half-made row behind.
    const qint64 id = gruplar.integer(QStringLiteral("ID"));
    log.append();
    try {
        log.setValue(LogTablosu::Id, QString::number(id));
        log.setValue(LogTablosu::AktarilanKayit, gruplar.value(GrupAdi));
        log.setValue(LogTablosu::KayitSayisi, QString::number(aKayitSayisi));
        log.setValue(LogTablosu::AktarimAciklama, aAciklama);
        log.setValue(LogTablosu::AktarimBilgisi,
                     aBasarili ? QStringLiteral("0") : QStringLiteral("1"));
        log.post();
    } catch (...) {
        log.cancel();
        throw;
    }
}

qint64 KayitSayisiGetir(CalismaAlaniDurumu &aDurum, const QString &aSql) {
    if (aSql.isEmpty())
        return 0;
    return aDurum.Baglanti.rowCount(aSql);
}

void QryAktarCalistir(CalismaAlaniDurumu &aDurum, const QString &aSql) {
    if (aSql.isEmpty())
        throw AppError(QStringLiteral("Çalıştırılacak komut metni boş."));
    aDurum.Baglanti.execute(aSql);
}

Sonuc btnAktarClick(CalismaAlaniDurumu &aDurum, bool aTruncate,
                    const UpdateCalistirma::ZamanEtiketleri &aUpdateEtiketleri) {
    if (calisiyor)
        return Sonuc::ZatenCalisiyor;
    if (!HekimIslemleri::HekimKontrol(aDurum.BaglantiNorvale)) {
        Dialogs::current().message(HekimYokMetni);
        return Sonuc::HekimYok;
    }
    const CalismaBayragi bayrak;
    const HazirGrup g = grubuHazirla(aDurum);
    const QString grupAdi = aDurum.mdSqlList.value(GrupAdi);

    QString hata;
    bool basarili = true;
    {
        AnimasyonOturumu animasyon(atBekle,
                                   grupAdi + (aTruncate ? QStringLiteral(" Siliniyor..")
                                                        : QStringLiteral(" Aktarılıyor..")),
                                   0, 0);
        try {
            QryAktarCalistir(aDurum, aTruncate ? g.truncateSql : g.insertSql);
        } catch (const std::exception &e) {
            basarili = false;
            hata = AppError::messageOf(e);
        }
    }
    // Shown once the progress window, which stays on top, has gone.
    if (!basarili)
        Dialogs::current().message(hata);
    if (aTruncate)
        return basarili ? Sonuc::Temizlendi : Sonuc::TemizlemeBasarisiz;

    // The completion statements follow also a failed insert: what did arrive gets finished.
    UpdateCalistirma::UpdateleriCalistir(aDurum, true, aUpdateEtiketleri);
    if (!basarili)
        return Sonuc::AktarimBasarisiz;
    Dialogs::current().message(TamamlandiMetni);
    return Sonuc::Tamamlandi;
}

TumunuAktarSonucu btnTumunuAktarClick(CalismaAlaniDurumu &aDurum, bool aTruncate,
                                      const TumunuAktarOrtami &aOrtam) {
    TumunuAktarSonucu sonuc;
    if (calisiyor) {
        sonuc.sonuc = Sonuc::ZatenCalisiyor;
        return sonuc;
    }
    if (!HekimIslemleri::HekimKontrol(aDurum.BaglantiNorvale)) {
        Dialogs::current().message(HekimYokMetni);
        sonuc.sonuc = Sonuc::HekimYok;
        return sonuc;
    }
    const CalismaBayragi bayrak;
    // Every group asks the central database for its checks: the run keeps one connection to it.
    const CentralConnectionPool::Scope merkezBaglantisi;
    try {
        const AnimasyonKapatici kapatici;
        QCoreApplication::processEvents();
        if (aTruncate)
            temizlemeGecisi(aDurum, sonuc, aOrtam);
        else
            aktarimGecisi(aDurum, sonuc, aOrtam);
    } catch (const std::exception &e) {
        sonuc.sonuc = Sonuc::Kesildi;
        sonuc.hata = AppError::messageOf(e);
        Dialogs::current().message(BaglantiHatasiMetni + sonuc.hata);
    }
    return sonuc;
}

void chcTruncateIslemiPropertiesChange(bool aIsaretli, const CalistirmaDugmeleri &aDugmeler) {
    if (ButtonActionLink *link = ButtonActionLink::of(aDugmeler.btnAktar))
        link->setAction(aIsaretli ? aDugmeler.ActTruncate : aDugmeler.ActAktarim);
    if (ButtonActionLink *link = ButtonActionLink::of(aDugmeler.btnTumunuAktar))
        link->setAction(aIsaretli ? aDugmeler.ActTruncateTumu : aDugmeler.ActAktarimTumu);
}
} // namespace AktarimCalistirma
