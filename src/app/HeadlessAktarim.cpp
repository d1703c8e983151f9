#include "HeadlessAktarim.h"

#include "AktarCiktisi.h"
#include "AktarGozlemcisi.h"
#include "AktarSecenekleri.h"
#include "AktarSonucu.h"
#include "AktarimAyarlari.h"
#include "AktarimMotoru.h"
#include "AktarimSabitleri.h"
#include "AppError.h"
#include "ConsoleDialogs.h"
#include "FirmaListesiVerisi.h"
#include "GirisIslemi.h"
#include "IlerlemeSatiri.h"
#include "InstallationSettings.h"
#include "KatalogOzeti.h"
#include "KatalogVerisi.h"
#include "MemTable.h"
#include "Platform.h"
#include "SonucDosyasi.h"
#include "YetkiVerisi.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace {
using AktarCiktisi::yaz;

// A stop request and the engine it cancels. The listener's thread sets it; the command's thread
// registers its engine for as long as the engine lives.
struct Kesme {
    std::atomic<int> istek{0};
    std::mutex kilit;
    AktarimMotoru *motor = nullptr;

    void istendi(int aIstek) {
        int onceki = 0;
        if (!istek.compare_exchange_strong(onceki, aIstek)) {
            // The first request waits for the running statement to be cancelled; a second one
            // does not wait.
            yaz(stderr, QStringLiteral("\naktarim aktar: ikinci durdurma isteği, program hemen "
                                       "sonlandırılıyor.\n"));
            std::_Exit(128 + onceki);
        }
        yaz(stderr, QStringLiteral("\naktarim aktar: durdurma isteği alındı, çalışma iptal "
                                   "ediliyor (hemen çıkmak için yeniden basın).\n"));
        const std::lock_guard<std::mutex> k(kilit);
        if (motor)
            motor->IptalEt();
    }

    void bagla(AktarimMotoru *aMotor) {
        const std::lock_guard<std::mutex> k(kilit);
        motor = aMotor;
    }
};

// One line without its line end; the password is otherwise taken as typed.
QString satirOku(QFile &dosya) {
    QByteArray satir = dosya.readLine();
    while (satir.endsWith('\n') || satir.endsWith('\r'))
        satir.chop(1);
    return QString::fromUtf8(satir);
}

QString sifreOku(const QString &dosyaYolu) {
    QFile dosya;
    if (dosyaYolu.isEmpty()) {
        if (!dosya.open(stdin, QIODevice::ReadOnly))
            throw AppError(QStringLiteral("Şifre standart girdiden okunamadı."));
    } else {
        dosya.setFileName(dosyaYolu);
        if (!dosya.open(QIODevice::ReadOnly))
            throw AppError(QStringLiteral("Şifre dosyası okunamadı: %1").arg(dosyaYolu));
    }
    return satirOku(dosya);
}

// The run to resume, and the options it fixes. What the command line says about them must agree.
AktarSonucu devamOku(AktarSecenekleri &s) {
    AktarSonucu onceki;
    try {
        onceki = AktarSonucu::jsondan(SonucDosyasi::oku(s.devamDosyasi));
    } catch (const AppError &e) {
        if (e.message().contains(s.devamDosyasi))
            throw;
        throw AppError(e.message() + QStringLiteral(" (%1)").arg(s.devamDosyasi));
    }
    const auto uyusmaz = [&](const QString &ne) {
        return AppError(QStringLiteral("%1 sürdürülen çalışmanınkiyle aynı değil (%2).")
                            .arg(ne, s.devamDosyasi));
    };
    if (!s.firma.isEmpty() && s.firma != QString::number(onceki.firmaId))
        throw uyusmaz(QStringLiteral("--firma"));
    if (s.temizle && !onceki.temizle)
        throw uyusmaz(QStringLiteral("--temizle"));
    if (s.dbBirlestir && (!onceki.dbBirlestir || s.baslangic != onceki.baslangicTarihi ||
                          s.bitis != onceki.bitisTarihi))
        throw uyusmaz(QStringLiteral("--db-birlestir"));
    s.firma = QString::number(onceki.firmaId);
    s.temizle = onceki.temizle;
    s.dbBirlestir = onceki.dbBirlestir;
    s.baslangic = onceki.baslangicTarihi;
    s.bitis = onceki.bitisTarihi;
    return onceki;
}

// Whether the resumed run has anything left: a group not finished, or a run that ended before its
// completion statements.
bool surdurulecekVar(const AktarSonucu &onceki) {
    for (const GrupKaydi &g : onceki.gruplar)
        if (!g.bitti())
            return true;
    using S = AktarSonucu::Sonuc;
    return onceki.sonuc == S::Calisiyor || onceki.sonuc == S::Kesildi ||
           onceki.sonuc == S::IptalEdildi;
}

void oturumAc(const AktarSecenekleri &s, int &kullaniciId) {
    const QString sifre = sifreOku(s.sifreDosyasi);
    if (GirisIslemi::BosMetin(s.kullanici))
        throw AppError(GirisIslemi::BosKullaniciMetni);
    if (GirisIslemi::BosMetin(sifre))
        throw AppError(GirisIslemi::BosParolaMetni);
    MemTable mdKullanici(QStringLiteral("mdKullanici"));
    MemTable mdVersionTakip(QStringLiteral("mdVersionTakip"));
    GirisIslemi::KullaniciTanimla(mdKullanici);
    GirisIslemi::VersionTanimla(mdVersionTakip);
    switch (GirisIslemi::GirisYap(QStringLiteral(AKTARIM_VERSION), s.kullanici, sifre,
                                  mdVersionTakip, mdKullanici, kullaniciId)) {
    case GirisIslemi::Sonuc::SurumFarkli:
        throw AppError(GirisIslemi::SurumMetni);
    case GirisIslemi::Sonuc::HataliGiris:
        throw AppError(GirisIslemi::HataliGirisMetni);
    case GirisIslemi::Sonuc::Tamam:
        break;
    }

    // The right is checked before any database is touched: a refused operator changes nothing,
    // not even through the set-up statements.
    MemTable mdKullaniciYetki(QStringLiteral("mdKullaniciYetki"));
    Yetkiler::Tanimla(mdKullaniciYetki);
    Yetkiler::Yukle(mdKullaniciYetki, kullaniciId);
    const QString yetki =
        s.temizle ? QStringLiteral("ActTruncateTumu") : QStringLiteral("ActAktarimTumu");
    if (!Yetkiler::YetkiVar(mdKullaniciYetki, yetki))
        throw AppError(QStringLiteral("Bu işlem için yetkiniz yok (%1).").arg(yetki));
}

// The firm's name from the central firm list; a firm the list does not hold is refused.
QString firmaAdi(qint64 firmaId) {
    MemTable mdFirmaListesi(QStringLiteral("mdFirmaListesi"));
    FirmaListesiTanimla(mdFirmaListesi);
    FirmaListesiOku(mdFirmaListesi);
    const int id = mdFirmaListesi.fieldIndex(QStringLiteral("Id"));
    const int ad = mdFirmaListesi.fieldIndex(QStringLiteral("FIRMA_ADI"));
    for (int satir = 0; satir < mdFirmaListesi.recordCount(); ++satir)
        if (mdFirmaListesi.valueAt(satir, id).trimmed() == QString::number(firmaId))
            return mdFirmaListesi.valueAt(satir, ad);
    throw AppError(
        QStringLiteral("Firma bulunamadı: %1 (merkez veritabanının firma listesinde yok).")
            .arg(firmaId));
}

// The first firm of the central firm list, the one the window's chooser offers first.
qint64 ilkFirma() {
    MemTable mdFirmaListesi(QStringLiteral("mdFirmaListesi"));
    FirmaListesiTanimla(mdFirmaListesi);
    FirmaListesiOku(mdFirmaListesi);
    const int id = mdFirmaListesi.fieldIndex(QStringLiteral("Id"));
    for (int satir = 0; satir < mdFirmaListesi.recordCount(); ++satir) {
        bool ok = false;
        const qint64 firma = mdFirmaListesi.valueAt(satir, id).trimmed().toLongLong(&ok);
        if (ok && firma > 0)
            return firma;
    }
    throw AppError(QStringLiteral("Aktarılacak firma yok: merkez veritabanının firma listesi boş "
                                  "(--firma)."));
}

GrupKaydi grupKaydi(const GrupGoruntusu &g) {
    GrupKaydi k;
    k.id = MemTable::toInteger(g.ID);
    k.ad = g.GRUP_ADI;
    k.sayilir = g.IS_PLANI == QLatin1String("0");
    return k;
}

// The groups of the run, in catalogue order, into `sonuc.gruplar`; returns those the engine runs
// and fills `siralar` with their places in `sonuc.gruplar`, and `kural` with how dependencies
// hold: among the groups of an all-groups run and of a resumed one, whose finished groups
// satisfy them; --grup runs what it names.
QList<GrupGoruntusu> planla(const AktarSecenekleri &s, const QList<GrupGoruntusu> &katalog,
                            const AktarSonucu *onceki, AktarSonucu &sonuc, QList<int> &siralar,
                            BagimlilikKurali &kural) {
    kural.uygula = onceki || s.gruplar.isEmpty();
    QHash<qint64, const GrupGoruntusu *> numaralar;
    for (const GrupGoruntusu &g : katalog)
        numaralar.insert(MemTable::toInteger(g.ID), &g);

    // What the run was asked for, by id: every group, the groups of --grup, or the planned
    // groups of the run resumed (those it finished carried over as they ended).
    QHash<qint64, const GrupKaydi *> bitenler;
    QList<qint64> istenen;
    if (onceki) {
        for (const GrupKaydi &g : onceki->gruplar) {
            istenen.append(g.id);
            if (g.bitti())
                bitenler.insert(g.id, &g);
        }
    } else {
        istenen = s.gruplar;
    }
    QStringList yok;
    for (qint64 id : istenen)
        if (!numaralar.contains(id))
            yok.append(QString::number(id));
    if (!yok.isEmpty())
        throw AppError(QStringLiteral("Grup bulunamadı: %1 (firma %2 gruplarında yok).")
                           .arg(yok.join(QStringLiteral(", ")))
                           .arg(sonuc.firmaId));

    QList<GrupGoruntusu> calisacak;
    for (const GrupGoruntusu &g : katalog) {
        const qint64 id = MemTable::toInteger(g.ID);
        if (!istenen.isEmpty() && !istenen.contains(id))
            continue;
        if (const GrupKaydi *biten = bitenler.value(id)) {
            bool sayi = false;
            const qint64 sira = g.AKTARIM_SIRA.trimmed().toLongLong(&sayi);
            if (sayi)
                kural.karsilanan.append(sira);
            GrupKaydi k = *biten;
            k.onceki = true;
            sonuc.gruplar.append(k);
            continue;
        }
        siralar.append(int(sonuc.gruplar.size()));
        sonuc.gruplar.append(grupKaydi(g));
        calisacak.append(g);
    }
    return calisacak;
}

AktarSonucu::Sonuc sonucCevir(AktarimCalistirma::Sonuc aSonuc, const AktarSonucu &s) {
    using M = AktarimCalistirma::Sonuc;
    using S = AktarSonucu::Sonuc;
    switch (aSonuc) {
    case M::HekimYok:
        return S::HekimYok;
    case M::IptalEdildi:
        return S::IptalEdildi;
    case M::Tamamlandi:
    case M::Temizlendi:
        if (s.kuru)
            return S::Kuru;
        if (!s.hepsiBasarili())
            return S::Basarisiz;
        return aSonuc == M::Tamamlandi ? S::Tamamlandi : S::Temizlendi;
    case M::Kesildi:
    case M::AktarimBasarisiz:
    case M::TemizlemeBasarisiz:
    case M::ZatenCalisiyor:
    case M::HedefKullanimda:
    case M::KayitBaslatilamadi:
        break;
    }
    return S::Kesildi;
}

int calistirUygulamada(AktarSecenekleri s, Kesme &kesme) {
    ConsoleDialogs diyaloglar;
    Dialogs *oncekiDiyaloglar = Dialogs::install(&diyaloglar);
    struct Geri {
        Dialogs *onceki;
        ~Geri() { Dialogs::install(onceki); }
    } geri{oncekiDiyaloglar};

    if (!s.ayarlar.isEmpty())
        InstallationSettings::setFilePath(s.ayarlar);

    // The run to resume is read before anything else: a file that cannot be resumed asks for no
    // password.
    std::optional<AktarSonucu> onceki;
    if (!s.devamDosyasi.isEmpty()) {
        onceki = devamOku(s);
        if (!surdurulecekVar(*onceki)) {
            yaz(stderr, QStringLiteral("aktarim aktar: sürdürülecek bir şey yok, çalışma "
                                       "bitmiş (%1).\n")
                            .arg(s.devamDosyasi));
            yaz(stdout, AktarCiktisi::metin(*onceki, s.json));
            return HeadlessAktarim::Basarili;
        }
    }

    int kullaniciId = 0;
    oturumAc(s, kullaniciId);

    // The connection record; the firm and its groups are checked before any database is touched.
    const std::shared_ptr<TAktarimSabitlerBilgi> kayit = AktarimSabitleriniOku();
    CalismaDegerleri degerler;
    // --firma first; then the settings' firm; without one the firm list's first, as the window's
    // chooser takes it. A stored text that is no firm number is refused only when it is used.
    if (!s.firma.isEmpty())
        degerler.firmaDegeri = s.firma;
    else if (kayit->FAktFirma > 0)
        degerler.firmaDegeri = QString::number(kayit->FAktFirma);
    else if (kayit->FirmaOkunamadi())
        throw AppError(kayit->FirmaOkunamadiMetni() +
                       QStringLiteral(" Firmayı --firma ile seçin ya da ayarı düzeltin."));
    else
        degerler.firmaDegeri = QString::number(ilkFirma());
    degerler.FAktCatolog = kayit->FAktCatolog;
    degerler.FTembrixCatolog = kayit->FTembrixCatolog;
    // A resumed run goes on where the run it resumes went: not into another target.
    if (onceki && (onceki->hedefKatalog != degerler.FTembrixCatolog ||
                   onceki->kaynakKatalog != degerler.FAktCatolog))
        throw AppError(QStringLiteral("Sürdürülen çalışma %1 veritabanından %2 veritabanına "
                                      "aktarıyordu; ayarlar dosyası %3 ve %4 diyor (%5).")
                           .arg(onceki->kaynakKatalog, onceki->hedefKatalog, degerler.FAktCatolog,
                                degerler.FTembrixCatolog, s.devamDosyasi));
    degerler.dbBirlestir = s.dbBirlestir;
    degerler.dtBastarihi = s.baslangic;
    degerler.dtBittarihi = s.bitis;

    AktarSonucu sonuc;
    sonuc.firmaId = degerler.firmaId();
    sonuc.firmaAdi = firmaAdi(sonuc.firmaId);
    sonuc.kaynakKatalog = degerler.FAktCatolog;
    sonuc.hedefKatalog = degerler.FTembrixCatolog;
    sonuc.temizle = s.temizle;
    sonuc.dbBirlestir = s.dbBirlestir;
    sonuc.baslangicTarihi = s.baslangic;
    sonuc.bitisTarihi = s.bitis;
    sonuc.kuru = s.kuru;

    MemTable mdSqlList(QStringLiteral("mdSqlList"));
    MemTable mdUpdateSql(QStringLiteral("mdUpdateSql"));
    FirmaKatalogu::Tanimla(mdSqlList, mdUpdateSql);
    FirmaKatalogu::GruplariYukle(mdSqlList, s.dbBirlestir, sonuc.firmaId);
    const QList<GrupGoruntusu> katalog = GrupGoruntuleri(mdSqlList);
    if (katalog.isEmpty())
        throw AppError(QStringLiteral("Firmanın aktarım grubu yok: %1 - %2")
                           .arg(sonuc.firmaId)
                           .arg(sonuc.firmaAdi));
    sonuc.kullanici = s.kullanici;
    // What the catalogue is now, for the run record and the result document; a resumed run
    // goes on only over the catalogue it started with, unless told otherwise. A dry run writes
    // no record.
    if (!s.kuru) {
        const auto ozet =
            std::make_shared<const KatalogOzeti>(KatalogOzeti::hesapla(sonuc.firmaId, katalog));
        if (onceki && onceki->katalogOzeti && !s.katalogDegistiOlsaDa) {
            const QStringList degisen = onceki->katalogOzeti->degisenler(*ozet);
            if (!degisen.isEmpty())
                throw AppError(QStringLiteral("Katalog, sürdürülen çalışma başladığından beri "
                                              "değişti: %1. Yine de sürdürmek için "
                                              "--katalog-degisti-olsa-da verin (%2).")
                                   .arg(degisen.join(QStringLiteral(", ")), s.devamDosyasi));
        }
        sonuc.katalogOzeti = *ozet;
        degerler.katalogOzeti = ozet;
    }
    QList<int> siralar;
    BagimlilikKurali kural;
    const QList<GrupGoruntusu> calisacak =
        planla(s, katalog, onceki ? &*onceki : nullptr, sonuc, siralar, kural);
    // Resuming a run whose groups had all finished (it ended in its completion statements): a
    // completion statement that committed, or whose commit the end of that run may have let
    // through, is not sent again, and the second kind is named for the operator to check. A run
    // that moves groups again runs them all again, to finish what arrived now.
    if (onceki && calisacak.isEmpty()) {
        degerler.atlanacakTamamlama = onceki->tamamlamaAtlanacak();
        for (const qint64 id : onceki->tamamlamaBelirsiz())
            yaz(stderr, QStringLiteral("aktarim aktar: tamamlama komutu %1 önceki çalışmada "
                                       "işlenirken yarıda kaldı; hedefe yazılmış olabileceği için "
                                       "yeniden çalıştırılmadı.\n")
                            .arg(id));
        for (const qint64 id : std::as_const(degerler.atlanacakTamamlama))
            sonuc.tamamlama.insert(id, AktarSonucu::Tamamlama::Onceki);
    }

    IlerlemeSatiri ilerleme(Platform::stderrIsTerminal(), int(calisacak.size()));
    AktarGozlemcisi gozlemci(sonuc, siralar, s.sonucDosyasi, ilerleme);
    // A result file that cannot be written stops the run before it starts.
    gozlemci.dosyayaYaz(true);

    const BaglantiBilgisi hedef{kayit->FTembrixDataSource, kayit->FTembrixUserID,
                                kayit->FTembrixPassWord, kayit->FTembrixCatolog,
                                kayit->FAktCatolog};
    const BaglantiBilgisi kaynak{kayit->FAktDataSource, kayit->FAktUserId, kayit->FAktPassWord,
                                 kayit->FAktCatolog, kayit->FTembrixCatolog};

    AktarimMotoru motor(gozlemci);
    motor.setKuruCalisma(s.kuru);
    motor.setParalel(s.paralel > 0 ? s.paralel : ParalelSayisiOku());
    motor.setCalismaKimligi({kullaniciId, Platform::computerName(), QString()});
    kesme.bagla(&motor);
    struct Coz {
        Kesme &kesme;
        ~Coz() { kesme.bagla(nullptr); }
    } coz{kesme};
    gozlemci.kesmeBagla(&motor, &kesme.istek);

    try {
        if (!motor.Baglan(hedef, kaynak, degerler, kullaniciId))
            throw AppError(gozlemci.baglantiHatasi);
    } catch (const std::exception &e) {
        ilerleme.sil();
        if (!gozlemci.baglantiHatasi.isEmpty())
            throw;
        throw AppError(BaglantiIslemleri::AcilisHatasiMetni + AppError::messageOf(e));
    }

    bool baslamadi = false;
    if (kesme.istek.load() != 0) {
        // Stopped while connecting: the run does not start.
        sonuc.sonuc = AktarSonucu::Sonuc::IptalEdildi;
    } else {
        const AktarimCalistirma::TumunuAktarSonucu tumu =
            motor.Tumu(degerler, calisacak, s.temizle, kullaniciId, kural);
        baslamadi = tumu.sonuc == AktarimCalistirma::Sonuc::KayitBaslatilamadi;
        // Another run holds the target: this one did not start, changed nothing and has said why
        // on standard error; a result file to resume stays as it was.
        if (tumu.sonuc == AktarimCalistirma::Sonuc::HedefKullanimda) {
            ilerleme.sil();
            return HeadlessAktarim::Baslamadi;
        }
        sonuc.hata = tumu.hata;
        sonuc.baslangic = tumu.baslangic;
        sonuc.bitis = tumu.bitis;
        sonuc.gecenSaniye = tumu.gecenSaniye;
        sonuc.sonuc = sonucCevir(tumu.sonuc, sonuc);
    }
    ilerleme.sil();
    // A run whose start could not be recorded did not start (the engine has said why): the
    // result file stays as it was, a resumed one resumable.
    if (baslamadi)
        return HeadlessAktarim::Baslamadi;
    if (!s.kuru)
        gozlemci.dosyayaYaz();
    yaz(stdout, AktarCiktisi::metin(sonuc, s.json));

    if (const int istek = kesme.istek.load())
        return 128 + istek;
    using S = AktarSonucu::Sonuc;
    switch (sonuc.sonuc) {
    case S::Tamamlandi:
    case S::Temizlendi:
    case S::Kuru:
        return HeadlessAktarim::Basarili;
    case S::HekimYok:
        return HeadlessAktarim::Baslamadi;
    case S::Calisiyor:
    case S::Basarisiz:
    case S::Kesildi:
    case S::IptalEdildi:
        break;
    }
    return HeadlessAktarim::Basarisiz;
}
} // namespace

bool HeadlessAktarim::istendi(const QStringList &arguments) {
    return AktarKomutu::istendi(arguments);
}

int HeadlessAktarim::calistir(int argc, char *argv[]) {
    // Stop requests are taken by a thread of their own from the very start, before any other
    // thread exists: they cancel the run instead of ending the process in the middle of it.
    Kesme kesme;
    const Platform::StopRequestListener dinleyici([&kesme](int istek) { kesme.istendi(istek); });

    // A console application: no display, no platform plugin, no window drawn.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("aktarim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(AKTARIM_VERSION));

    AktarSecenekleri s;
    try {
        s = AktarKomutu::oku(QCoreApplication::arguments());
    } catch (const std::exception &e) {
        yaz(stderr, QStringLiteral("aktarim aktar: ") + AppError::messageOf(e) +
                        QStringLiteral("\nYardım için: aktarim aktar --help\n"));
        return Baslamadi;
    }
    if (s.yardim) {
        yaz(stdout, AktarKomutu::yardimMetni());
        return Basarili;
    }
    try {
        return calistirUygulamada(s, kesme);
    } catch (const std::exception &e) {
        yaz(stderr, QStringLiteral("aktarim aktar: ") + AppError::messageOf(e) + QLatin1Char('\n'));
        if (const int istek = kesme.istek.load())
            return 128 + istek;
        return Baslamadi;
    }
}
