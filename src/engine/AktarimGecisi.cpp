// The transfer pass of an all-groups run: its groups in the order their declared dependencies
// allow (GrupCizelgesi), one at a time on the run's own pair of connections, or side by side on
// the workers the connect opened, each group on a worker's pair and thread. The pass itself, its
// reports and the run record stay on the engine's thread; a worker hands back what its group did.
#include "AktarimMotoru.h"

#include "AppError.h"
#include "GrupCizelgesi.h"
#include "GrupIscisi.h"
#include "HekimIslemleri.h"
#include "MemTable.h"
#include "MotorAdimi.h"
#include "TabloKontrolSorgulari.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>

#include <climits>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

using namespace MotorAdimi;

namespace {
const QString AktariliyorMetni = QStringLiteral(" Aktarılıyor..");
const QString AktarimAdimMetni = QStringLiteral("Aktarım Yapılıyor Lütfen Bekleyiniz");

// What the workers hand back to the pass: a group's count as soon as it is known, and its end.
struct IsciOlayi {
    int satir = -1;
    bool bitti = false;
    qint64 sayi = -1;
    std::optional<GrupSonucu> kayit;
    std::exception_ptr hata;
};

class OlayKuyrugu {
public:
    void koy(IsciOlayi aOlay) {
        {
            const std::lock_guard<std::mutex> kilit(m_kilit);
            m_olaylar.push_back(std::move(aOlay));
        }
        m_degisti.notify_all();
    }
    IsciOlayi al() {
        std::unique_lock<std::mutex> kilit(m_kilit);
        m_degisti.wait(kilit, [this] { return !m_olaylar.empty(); });
        IsciOlayi o = std::move(m_olaylar.front());
        m_olaylar.pop_front();
        return o;
    }

private:
    std::mutex m_kilit;
    std::condition_variable m_degisti;
    std::deque<IsciOlayi> m_olaylar;
};

// The progress window's title while groups run side by side: the first three in list order,
// then how many more.
QString calisanlarBasligi(const QList<GrupGoruntusu> &gruplar, const QMap<int, qint64> &calisan) {
    QStringList adlar;
    for (auto it = calisan.cbegin(); it != calisan.cend() && adlar.size() < 3; ++it)
        adlar.append(gruplar.at(it.key()).GRUP_ADI);
    QString baslik = adlar.join(QStringLiteral(", "));
    if (calisan.size() > 3)
        baslik += QStringLiteral(" +%1").arg(calisan.size() - 3);
    return baslik + AktariliyorMetni;
}
} // namespace

std::optional<GrupSonucu>
AktarimMotoru::grubuAktar(VeritabaniBaglantisi &aHedef, VeritabaniBaglantisi &aKaynak,
                          const CalismaDegerleri &d, const GrupGoruntusu &g, int aSatir,
                          MotorGozlemcisi *aGozlemci, const std::function<void(qint64)> &aSayildi,
                          bool aYinele) {
    GrupSonucu kayit = grupSonucuBaslat(g, aSatir, false);
    const HazirGrup h = grubuHazirla(d, g);
    MemTable kontroller(QStringLiteral("mdFirmaTabloKontrol"));
    TabloKontrolleri::Tanimla(kontroller);
    const bool atla = TabloKontrolleri::FirmaTabloKontrol(d.firmaId(), MemTable::toInteger(g.ID),
                                                          kontroller, aHedef, d.sablon(&g),
                                                          aGozlemci, &kayit.kontrolHatasi, m_kuru);
    if (IptalIstendi()) {
        // A check query that the cancel interrupted gives the group its record.
        if (kayit.kontrolHatasi.isEmpty())
            return std::nullopt;
        kayit.durum = GrupSonucu::Durum::IptalEdildi;
        return kayit;
    }
    if (atla) {
        // Already in the target: passed over.
        kayit.durum = GrupSonucu::Durum::KontrolleAtlandi;
        return kayit;
    }
    QElapsedTimer grupSuresi;
    grupSuresi.start();
    // A counted group's source rows are counted on the server inside the insert's transaction,
    // before it: as the insert reads them (afterwards a query that skips what the target holds
    // would read none).
    const bool sayilir = g.IS_PLANI == QLatin1String("0");
    for (int deneme = 0;; ++deneme) {
        try {
            const VeritabaniBaglantisi::BatchResult r =
                kaynaktaCalistir(aKaynak, h.insertSql, sayilir ? h.firmaSql : QString(), aSayildi);
            kayit.etkilenenSatir = r.insertedRows;
            kayit.kendiIslemi = r.ownTransaction;
            if (sayilir && !m_kuru)
                kayit.kaynakSayisi = r.countedRows;
            kayit.hata.clear();
            kayit.durum = GrupSonucu::Durum::Aktarildi;
        } catch (const DeadlockVictim &e) {
            kayit.hata = e.message();
            kayit.durum = GrupSonucu::Durum::Basarisiz;
            // Chosen to break a deadlock with a group beside it: undone whole, it runs once more.
            if (aYinele && deneme == 0 && !IptalIstendi())
                continue;
        } catch (const std::exception &e) {
            kayit.hata = AppError::messageOf(e);
            // The count and the insert are one unit: a failure or a cancel before its commit
            // left nothing of the group (a cancel after it does not raise: the group moved).
            kayit.durum =
                IptalIstendi() ? GrupSonucu::Durum::IptalEdildi : GrupSonucu::Durum::Basarisiz;
        }
        break;
    }
    if (kayit.durum == GrupSonucu::Durum::Basarisiz && IptalIstendi())
        kayit.durum = GrupSonucu::Durum::IptalEdildi;
    // After the commit, on the target: what arrived is looked at as it stands.
    if (kayit.aktarildi() && !IptalIstendi())
        dogrula(aHedef, d, g, kayit);
    kayit.sureMs = grupSuresi.elapsed();
    return kayit;
}

void AktarimMotoru::aktarimGecisi(const CalismaDegerleri &d, const QList<GrupGoruntusu> &gruplar,
                                  qint64 kullaniciId, const BagimlilikKurali &kural,
                                  AktarimCalistirma::TumunuAktarSonucu &sonuc) {
    sonuc.baslangic = saatYaz(ZamanEtiketi::AktarimBaslangic);
    // The elapsed time comes from a monotonic clock: a run across midnight or a clock change
    // still shows its true length, and with groups side by side it is the run's wall time.
    QElapsedTimer sure;
    sure.start();
    int basarisizGrup = 0;
    int dogrulanamayan = 0;
    int calismayan = 0;
    int atlanan = 0;
    m_gozlemci.logBosaltildi(LogTuru::Aktarim);

    const int paralel = m_kuru ? 1 : calisanParalel();
    if (m_paralel > 1 && paralel == 1 && !m_kuru) {
        LogSatiri satir;
        satir.aktarilan = QStringLiteral("Paralel");
        satir.aciklama = QStringLiteral("Paralel=%1 ayarlı; bu sunucuda gruplar tek tek "
                                        "aktarılır (bir dosyaya bir anda tek yazan).")
                             .arg(m_paralel);
        m_gozlemci.logSatiriEklendi(LogTuru::Update, satir);
    }
    const int grupSayisi = int(gruplar.size());
    GrupCizelgesi cizelge(gruplar, kural);
    {
        AcikAdim adim(m_gozlemci);
        // The groups running on workers with their counts as known (-1: not yet), in list order.
        QMap<int, qint64> calisan;
        QList<GrupIscisi *> bosIsciler;
        QHash<int, GrupIscisi *> isciler;
        for (const auto &isci : m_isciler)
            bosIsciler.append(isci.get());
        // Each worker keeps one central connection for the pass (its groups ask for their check
        // queries), let go however the pass ends.
        struct MerkezBaglantilari {
            const QList<GrupIscisi *> &isciler;
            explicit MerkezBaglantilari(const QList<GrupIscisi *> &a) : isciler(a) {
                for (GrupIscisi *i : isciler)
                    i->merkeziTut();
            }
            ~MerkezBaglantilari() {
                for (GrupIscisi *i : isciler)
                    i->merkeziBirak();
            }
        };
        const QList<GrupIscisi *> tumIsciler = bosIsciler;
        const MerkezBaglantilari merkezBaglantilari(tumIsciler);
        OlayKuyrugu olaylar;
        // Set once the pass must start nothing more: a cancel, or an error that ends the run.
        bool dur = false;
        std::exception_ptr hata;

        const auto basligiYaz = [&] {
            if (calisan.isEmpty())
                return;
            qint64 kayitlar = 0;
            bool bilinen = false;
            for (qint64 sayi : std::as_const(calisan))
                if (sayi >= 0) {
                    kayitlar += sayi;
                    bilinen = true;
                }
            adim.baslat(AdimTuru::Aktar, calisanlarBasligi(gruplar, calisan), grupSayisi,
                        bilinen ? int(qMin<qint64>(kayitlar, INT_MAX)) : -1);
        };
        // A group's end: its record reported, the counts kept; false when the pass ends here.
        const auto bitir = [&](int i, std::optional<GrupSonucu> &kayit) {
            if (!kayit)
                return false;
            cizelge.bitti(i, kayit->bagimliligiKarsilar());
            if (!m_kuru || kayit->durum != GrupSonucu::Durum::Aktarildi)
                grupSonucuBildir(*kayit);
            if (kayit->durum == GrupSonucu::Durum::KontrolleAtlandi) {
                ++atlanan;
                m_gozlemci.adimIlerledi(AktarimAdimMetni, 0);
                return true;
            }
            // A cancel ends the pass after the group it reached.
            if (IptalIstendi())
                return false;
            // The same rule as the command's result: a group not counted has failed a statement.
            if (kayit->durum == GrupSonucu::Durum::Basarisiz ||
                kayit->durum == GrupSonucu::Durum::AktarildiSayilamadi)
                ++basarisizGrup;
            if (kayit->dogrulanamadi())
                ++dogrulanamayan;
            // The group has ended: one step of the bar.
            m_gozlemci.adimIlerledi(AktarimAdimMetni, 0);
            return true;
        };

        for (;;) {
            // Every group that may start now and finds a place starts. An error on the way (a
            // record that cannot be written) starts nothing more and ends the run once the
            // groups under way have ended: they use what lives here.
            try {
                while (!dur && (paralel == 1 || !bosIsciler.isEmpty())) {
                    // A cancel between two groups: nothing after it starts.
                    if (IptalIstendi()) {
                        dur = true;
                        break;
                    }
                    const int i = cizelge.hazir();
                    if (i < 0)
                        break;
                    cizelge.al(i);
                    const GrupGoruntusu &g = gruplar.at(i);
                    m_gozlemci.grupBasladi(i);
                    // Waiting comes before the check queries: nothing of the group is sent.
                    std::optional<QPair<qint64, QString>> bekledigi;
                    try {
                        bekledigi = cizelge.bekledigi(i);
                    } catch (const std::exception &e) {
                        GrupSonucu kayit = grupSonucuBaslat(g, i, false);
                        kayit.durum = GrupSonucu::Durum::Basarisiz;
                        kayit.hata = AppError::messageOf(e);
                        cizelge.bitti(i, false);
                        grupSonucuBildir(kayit);
                        ++basarisizGrup;
                        // Done, as every group is once decided: one step of the bar.
                        m_gozlemci.adimIlerledi(AktarimAdimMetni, 0);
                        continue;
                    }
                    if (bekledigi) {
                        GrupSonucu kayit = grupSonucuBaslat(g, i, false);
                        kayit.durum = GrupSonucu::Durum::BagimlilikBekliyor;
                        kayit.bekledigiSira = bekledigi->first;
                        kayit.bekledigiAd = bekledigi->second;
                        cizelge.bitti(i, false);
                        grupSonucuBildir(kayit);
                        ++calismayan;
                        m_gozlemci.adimIlerledi(AktarimAdimMetni, 0);
                        continue;
                    }
                    if (paralel == 1) {
                        // One step per group, its check queries included; the group's count is not
                        // known before its insert (-1), and is shown once it is.
                        const QString baslik = g.GRUP_ADI + AktariliyorMetni;
                        adim.baslat(AdimTuru::Aktar, baslik, grupSayisi, -1);
                        std::optional<GrupSonucu> kayit = grubuAktar(
                            BaglantiNorvale, Baglanti, d, g, i, &m_gozlemci,
                            [&](qint64 sayi) {
                                adim.baslat(AdimTuru::Aktar, baslik, grupSayisi,
                                            int(qMin<qint64>(sayi, INT_MAX)));
                            },
                            false);
                        if (!bitir(i, kayit)) {
                            sonuc.sonuc = AktarimCalistirma::Sonuc::IptalEdildi;
                            return;
                        }
                        continue;
                    }
                    GrupIscisi *isci = bosIsciler.takeFirst();
                    calisan.insert(i, -1);
                    basligiYaz();
                    isci->ver([this, &d, &g, i, &olaylar](VeritabaniBaglantisi &hedef,
                                                          VeritabaniBaglantisi &kaynak) {
                        IsciOlayi son;
                        son.satir = i;
                        son.bitti = true;
                        try {
                            son.kayit = grubuAktar(
                                hedef, kaynak, d, g, i, nullptr,
                                [i, &olaylar](qint64 sayi) {
                                    IsciOlayi o;
                                    o.satir = i;
                                    o.sayi = sayi;
                                    olaylar.koy(std::move(o));
                                },
                                true);
                        } catch (...) {
                            son.hata = std::current_exception();
                        }
                        olaylar.koy(std::move(son));
                    });
                    isciler.insert(i, isci);
                }
            } catch (...) {
                if (!hata)
                    hata = std::current_exception();
                dur = true;
            }
            if (calisan.isEmpty())
                break;
            IsciOlayi o = olaylar.al();
            if (o.bitti) {
                calisan.remove(o.satir);
                bosIsciler.append(isciler.take(o.satir));
            } else if (calisan.contains(o.satir)) {
                calisan[o.satir] = o.sayi;
            }
            // Nothing here may leave the loop while groups are under way: they use what lives
            // here. What fails ends the run once they have ended.
            try {
                if (o.hata)
                    std::rethrow_exception(o.hata);
                // A record that could not be written: the groups under way end first, and are
                // told to the observer (no more is written to the record).
                if (o.bitti && !bitir(o.satir, o.kayit))
                    dur = true;
                basligiYaz();
            } catch (...) {
                if (!hata)
                    hata = std::current_exception();
                dur = true;
            }
        }
        if (hata)
            std::rethrow_exception(hata);
        // The last group's statements got through before a cancel came: the run ends here.
        if (IptalIstendi()) {
            sonuc.sonuc = AktarimCalistirma::Sonuc::IptalEdildi;
            return;
        }
        m_gozlemci.grupBasladi(grupSayisi);
    }

    sonuc.bitis = saatYaz(ZamanEtiketi::AktarimBitis);
    sonuc.gecenSaniye = sure.elapsed() / 1000;
    m_gozlemci.zamanYazildi(ZamanEtiketi::AktarimGecen, saniyeMetni(sonuc.gecenSaniye));

    // Nothing of the finish follows a cancel that comes on the way.
    const int basarisizKomut = UpdateleriCalistir(d, true);
    if (!IptalIstendi())
        HekimIslemleri::HekimBilgisiKaydet(BaglantiNorvale, d.firmaId(), kullaniciId, QDateTime(),
                                           &m_gozlemci, m_kuru);
    if (IptalIstendi()) {
        sonuc.sonuc = AktarimCalistirma::Sonuc::IptalEdildi;
        return;
    }
    m_gozlemci.kontrolListesiOlustur(m_kayit ? m_kayit->bilgi().id : 0);
    m_gozlemci.mesaj(
        KapanisMetni(basarisizGrup, basarisizKomut, atlanan, dogrulanamayan, calismayan));
    sonuc.sonuc = AktarimCalistirma::Sonuc::Tamamlandi;
}
