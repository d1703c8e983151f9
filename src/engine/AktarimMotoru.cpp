#include "AktarimMotoru.h"

#include "AppError.h"
#include "CentralConnectionPool.h"
#include "GrupBagimliligi.h"
#include "GrupIscisi.h"
#include "HekimIslemleri.h"
#include "KatalogVerisi.h"
#include "MemTable.h"
#include "MotorAdimi.h"
#include "SqlText.h"
#include "TJsonParsing.h"
#include "TabloKontrolSorgulari.h"
#include "UpdateVerisi.h"
#include "YetkiVerisi.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <optional>

#include <climits>
#include <utility>

namespace {
using namespace MotorAdimi;
const QString SaatBicimi = QStringLiteral("HH:mm:ss");

bool bosMu(const QString &aSql) { return aSql.trimmed().isEmpty(); }

} // namespace

GrupGoruntusu GrupGoruntusuOku(const MemTable &t, int satir) {
    const bool tampon = satir == t.currentRow() && (t.state() == MemTable::State::Edit ||
                                                    t.state() == MemTable::State::Insert);
    const auto deger = [&](const char *alan) {
        const QString ad = QString::fromLatin1(alan);
        return tampon ? t.value(ad) : t.valueAt(satir, t.fieldIndex(ad));
    };
    GrupGoruntusu g;
    g.ID = deger("ID");
    g.GRUP_ADI = deger("GRUP_ADI");
    g.FIRMASQL = deger("FIRMASQL");
    g.ALAN_ISMI = deger("ALAN_ISMI");
    g.INSERTSQL = deger("INSERTSQL");
    g.TRUNCATE_SQL = deger("TRUNCATE_SQL");
    g.IS_PLANI = deger("IS_PLANI");
    g.AKTARIM_SIRA = deger("AKTARIM_SIRA");
    g.DOGRULAMASQL = deger("DOGRULAMASQL");
    g.BAGIMLILIK = deger("BAGIMLILIK");
    return g;
}

QList<GrupGoruntusu> GrupGoruntuleri(const MemTable &t) {
    QList<GrupGoruntusu> gruplar;
    if (!t.isActive())
        return gruplar;
    gruplar.reserve(t.recordCount());
    for (int satir = 0; satir < t.recordCount(); ++satir)
        gruplar.append(GrupGoruntusuOku(t, satir));
    return gruplar;
}

bool AyniMetinler(const GrupGoruntusu &a, const GrupGoruntusu &b) {
    return a.FIRMASQL == b.FIRMASQL && a.ALAN_ISMI == b.ALAN_ISMI && a.INSERTSQL == b.INSERTSQL &&
           a.TRUNCATE_SQL == b.TRUNCATE_SQL && a.IS_PLANI == b.IS_PLANI &&
           a.DOGRULAMASQL == b.DOGRULAMASQL && a.BAGIMLILIK == b.BAGIMLILIK;
}

qint64 CalismaDegerleri::firmaId() const { return MemTable::toInteger(firmaDegeri); }

SablonDegerleri CalismaDegerleri::sablon(const GrupGoruntusu *aGrup) const {
    SablonDegerleri s;
    s.FAktCatolog = FAktCatolog;
    s.FTembrixCatolog = FTembrixCatolog;
    s.dbBirlestir = dbBirlestir;
    s.dtBastarihi = dtBastarihi;
    s.dtBittarihi = dtBittarihi;
    if (aGrup) {
        s.FIRMASQL = aGrup->FIRMASQL;
        s.ALAN_ISMI = aGrup->ALAN_ISMI;
        s.INSERTSQL = aGrup->INSERTSQL;
        s.TRUNCATE_SQL = aGrup->TRUNCATE_SQL;
    }
    return s;
}

// The outermost run forgets a cancel that an earlier run left behind; one run called inside
// another (the completion statements of a transfer) keeps it.
class AktarimMotoru::CalismaKapsami {
public:
    explicit CalismaKapsami(AktarimMotoru &m) : m_m(m) {
        if (m_m.m_calismaDerinligi++ == 0)
            m_m.m_iptal = false;
    }
    ~CalismaKapsami() { --m_m.m_calismaDerinligi; }
    CalismaKapsami(const CalismaKapsami &) = delete;
    CalismaKapsami &operator=(const CalismaKapsami &) = delete;

private:
    AktarimMotoru &m_m;
};

QString AktarimCalistirma::HedefKullanimdaMetni(const QString &aHedef, const QString &aSahibi) {
    return QStringLiteral("%1 veritabanı şu anda %2 tarafından kullanılıyor; aynı hedefe aynı "
                          "anda yalnız bir işlem yapılabilir. İşlem başlatılmadı.")
        .arg(aHedef, aSahibi.isEmpty() ? BilinmeyenSahipMetni : aSahibi);
}

// Taken on the target connection, so that the lock lives as long as the run's own connection;
// released when the run ends (and by the server or the operating system if the process dies).
// Whoever takes it ends the runs the central record still shows going on on that target: none
// of them can, or it would hold the lock. Refused, it names the holder from the record.
class AktarimMotoru::HedefKilidi {
public:
    explicit HedefKilidi(AktarimMotoru &m) : m_m(m) {
        // Without a target connection nothing can be written, and nothing needs holding.
        if (m_m.m_hedefKilitli || m_m.m_kuru || !m_m.BaglantiNorvale.isConnected()) {
            m_alindi = true;
            return;
        }
        m_alindi = m_m.BaglantiNorvale.lockTarget();
        m_tutuyor = m_alindi;
        m_m.m_hedefKilitli = m_alindi;
        m_kimlik = kimlik();
        if (!m_alindi)
            return;
        m_m.m_hedefKimligi = m_kimlik;
        try {
            CalismaKaydi::hedefAlindi(m_kimlik);
        } catch (const std::exception &) {
            // The record's own housekeeping: a run's start that cannot be recorded is refused on
            // its own, and a connect's set-up statements do not wait for the record.
        }
    }
    ~HedefKilidi() {
        if (!m_tutuyor)
            return;
        m_m.m_hedefKilitli = false;
        m_m.m_hedefKimligi.clear();
        try {
            m_m.BaglantiNorvale.unlockTarget();
        } catch (...) {
            // A connection that went away took its lock along.
        }
    }
    HedefKilidi(const HedefKilidi &) = delete;
    HedefKilidi &operator=(const HedefKilidi &) = delete;
    bool alindi() const { return m_alindi; }
    QString metin() const {
        return AktarimCalistirma::HedefKullanimdaMetni(m_m.m_hedefKatalog,
                                                       CalismaKaydi::hedefSahibi(m_kimlik));
    }

private:
    QString kimlik() const {
        try {
            return m_m.BaglantiNorvale.targetIdentity();
        } catch (const std::exception &) {
            // Unnamed, the target is only held: no holder is named and no run is ended.
            return {};
        }
    }

    AktarimMotoru &m_m;
    bool m_alindi = false;
    bool m_tutuyor = false;
    QString m_kimlik;
};

AktarimMotoru::AktarimMotoru(MotorGozlemcisi &aGozlemci) : m_gozlemci(aGozlemci) {
    // A cancel refuses every later statement of the run on both connections, also one that is
    // just starting when it comes.
    BaglantiNorvale.setStopFlag(&m_iptal);
    Baglanti.setStopFlag(&m_iptal);
}

AktarimMotoru::~AktarimMotoru() {
    iscileriKapat();
    BaglantiNorvale.close();
    Baglanti.close();
}

void AktarimMotoru::iscileriKapat() {
    std::vector<std::unique_ptr<GrupIscisi>> isciler;
    {
        const std::lock_guard<std::mutex> kilit(m_iscilerKilidi);
        isciler.swap(m_isciler);
    }
    // Each closes its connections on its own thread as it goes.
    isciler.clear();
}

void AktarimMotoru::durumYayinla() {
    m_hedefBagli = BaglantiNorvale.isConnected();
    m_kaynakBagli = Baglanti.isConnected();
}

void AktarimMotoru::kuruBildir(KomutHedefi aHedef, const QString &aMetin) {
    if (m_kuru)
        m_gozlemci.komutGonderilecek(aHedef, aMetin);
}

void AktarimMotoru::hedefteCalistir(const QString &aSql) {
    if (m_kuru)
        m_gozlemci.komutGonderilecek(KomutHedefi::Hedef, aSql);
    else
        BaglantiNorvale.execute(aSql);
}

bool AktarimMotoru::hekimVar() {
    kuruBildir(KomutHedefi::Hedef, HekimIslemleri::KontrolSorgusu());
    return HekimIslemleri::HekimKontrol(BaglantiNorvale);
}

QTime AktarimMotoru::saatYaz(ZamanEtiketi aEtiket) {
    const QTime simdi = QTime::currentTime();
    m_gozlemci.zamanYazildi(aEtiket, simdi.toString(SaatBicimi));
    return simdi;
}

void AktarimMotoru::BaglantiyiAc(VeritabaniBaglantisi &aBaglanti, const BaglantiBilgisi &aBilgi) {
    aBaglanti.close();
    aBaglanti.setServer(aBilgi.sunucu);
    aBaglanti.setLogin(aBilgi.kullanici, aBilgi.sifre);
    aBaglanti.setCatalogues(aBilgi.katalog, aBilgi.digerKatalog);
    aBaglanti.open();
    if (!aBaglanti.isConnected())
        throw AppError(QStringLiteral("Bağlantı açılamadı."));
}

bool AktarimMotoru::Baglan(const BaglantiBilgisi &aHedef, const BaglantiBilgisi &aKaynak,
                           const CalismaDegerleri &aDegerler, qint64 aKullaniciId) {
    const CalismaKapsami calisma(*this);
    // Both names are checked before either connection is touched.
    KatalogAdlariniDenetle(aDegerler.sablon());
    m_sunucu = aKaynak.sunucu == aHedef.sunucu
                   ? aHedef.sunucu
                   : aHedef.sunucu + QStringLiteral(" / ") + aKaynak.sunucu;

    const auto ac = [this](VeritabaniBaglantisi &baglanti, const BaglantiBilgisi &bilgi) {
        QString neden;
        try {
            BaglantiyiAc(baglanti, bilgi);
        } catch (const std::exception &e) {
            neden = AppError::messageOf(e);
        }
        return neden;
    };
    const auto bildir = [this](VeritabaniBaglantisi &baglanti, bool hedef, const QString &hataMetni,
                               const QString &neden) {
        durumYayinla();
        m_gozlemci.baglantiDurumu(hedef, baglanti.isConnected());
        if (!baglanti.isConnected()) {
            m_gozlemci.hata(hataMetni, neden);
            return false;
        }
        return true;
    };
    m_hedefKatalog = aHedef.katalog;
    const QString hedefNedeni = ac(BaglantiNorvale, aHedef);
    if (!BaglantiNorvale.isConnected() && !aHedef.digerKatalog.isEmpty()) {
        // The target names the source catalogue beside its own. When it opens without it, the
        // fault is the source's ("Firma Datası"): told as the source's failure, with its text.
        BaglantiBilgisi yalniz = aHedef;
        yalniz.digerKatalog.clear();
        const bool yalnizAcilir = ac(BaglantiNorvale, yalniz).isEmpty();
        BaglantiNorvale.close();
        if (yalnizAcilir) {
            durumYayinla();
            m_gozlemci.baglantiDurumu(true, false);
            const QString kaynakNedeni = ac(Baglanti, aKaynak);
            if (!bildir(Baglanti, false, BaglantiIslemleri::KaynakHataMetni, kaynakNedeni))
                return false;
            Baglanti.close();
            durumYayinla();
            m_gozlemci.baglantiDurumu(false, false);
            m_gozlemci.hata(BaglantiIslemleri::HedefHataMetni, hedefNedeni);
            return false;
        }
    }
    if (!bildir(BaglantiNorvale, true, BaglantiIslemleri::HedefHataMetni, hedefNedeni))
        return false;
    if (!bildir(Baglanti, false, BaglantiIslemleri::KaynakHataMetni, ac(Baglanti, aKaynak)))
        return false;
    // Groups side by side: a pair of connections for each, where the server lets several write
    // the target at once (a dry run sends nothing and runs one at a time).
    iscileriKapat();
    if (m_paralel > 1 && !m_kuru && BaglantiNorvale.parallelWriters()) {
        for (int i = 0; i < m_paralel; ++i) {
            auto isci = std::make_unique<GrupIscisi>(&m_iptal);
            bool hedefMi = true;
            try {
                isci->ac(aHedef, aKaynak, &hedefMi);
            } catch (const std::exception &e) {
                isci.reset();
                iscileriKapat();
                m_gozlemci.hata(hedefMi ? BaglantiIslemleri::HedefHataMetni
                                        : BaglantiIslemleri::KaynakHataMetni,
                                AppError::messageOf(e));
                return false;
            }
            const std::lock_guard<std::mutex> kilit(m_iscilerKilidi);
            m_isciler.push_back(std::move(isci));
        }
    }

    auto gruplar = std::make_shared<MemTable>(QStringLiteral("mdSqlList"));
    MemTable mdUpdateSql(QStringLiteral("mdUpdateSql"));
    FirmaKatalogu::Tanimla(*gruplar, mdUpdateSql);
    kuruBildir(KomutHedefi::Servis,
               FirmaKatalogu::GruplarCagrisi(aDegerler.dbBirlestir, aDegerler.firmaId()));
    FirmaKatalogu::GruplariYukle(*gruplar, aDegerler.dbBirlestir, aDegerler.firmaId());
    m_gozlemci.tabloYuklendi(YuklenenTablo::SqlList, std::move(gruplar));

    m_gozlemci.logBosaltildi(LogTuru::Aktarim);
    m_gozlemci.logBosaltildi(LogTuru::Update);
    // A cancel ends the set-up statements only: the connect still loads the rights, so that the
    // window is left connected and usable. While another run holds the target they are left to
    // it: the connect goes on without them and says so.
    {
        const HedefKilidi kilit(*this);
        if (kilit.alindi()) {
            UpdateleriCalistir(aDegerler, false);
        } else {
            LogSatiri satir;
            satir.aktarilan = QStringLiteral("Update");
            satir.basarili = false;
            satir.aciklama = QStringLiteral("Ayarlama komutları çalıştırılmadı.");
            satir.hata = kilit.metin();
            m_gozlemci.logSatiriEklendi(LogTuru::Update, satir);
        }
    }

    auto yetkiler = std::make_shared<MemTable>(QStringLiteral("mdKullaniciYetki"));
    Yetkiler::Tanimla(*yetkiler);
    kuruBildir(KomutHedefi::Servis, Yetkiler::Cagri(aKullaniciId));
    Yetkiler::Yukle(*yetkiler, aKullaniciId);
    m_gozlemci.tabloYuklendi(YuklenenTablo::KullaniciYetki, std::move(yetkiler));
    return true;
}

QString AktarimMotoru::KapanisMetni(int aBasarisizGrup, int aBasarisizKomut, int aAtlanan,
                                    int aDogrulanamayan, int aCalismayan) {
    const bool tamam =
        aBasarisizGrup == 0 && aBasarisizKomut == 0 && aDogrulanamayan == 0 && aCalismayan == 0;
    QString metin = tamam ? AktarimCalistirma::TamamlandiMetni
                          : AktarimCalistirma::TamamlanamadiMetni(aBasarisizGrup, aBasarisizKomut);
    if (aDogrulanamayan > 0)
        metin += QStringLiteral("\n%1 grup doğrulanamadı.").arg(aDogrulanamayan);
    if (aCalismayan > 0)
        metin += QStringLiteral("\n%1 grup çalışmadı.").arg(aCalismayan);
    if (aAtlanan > 0)
        metin += QLatin1Char('\n') + AktarimCalistirma::AtlandiMetni(aAtlanan);
    return metin;
}

int AktarimMotoru::UpdateleriCalistir(const CalismaDegerleri &aDegerler, bool aAktarimSonrasi) {
    const CalismaKapsami calisma(*this);
    if (IptalIstendi())
        return 0;
    // Alone (the window's "U") it writes the target as a run does; inside a run the run holds it.
    const HedefKilidi kilit(*this);
    if (!kilit.alindi())
        throw AppError(kilit.metin());
    int basarisiz = 0;
    const ZamanEtiketi bas = ZamanEtiketi::UpdateBaslangic;
    saatYaz(bas);
    QElapsedTimer sure;
    sure.start();

    auto md = std::make_shared<MemTable>(QStringLiteral("mdAktarimAyarlari"));
    UpdateCalistirma::Tanimla(*md);
    const QString cagri = UpdateCalistirma::Cagri(aDegerler.firmaId(), aAktarimSonrasi);
    kuruBildir(KomutHedefi::Servis, cagri);
    TJsonParsing::ApiVeriOku(cagri, *md);

    const QString baslik = aAktarimSonrasi
                               ? QStringLiteral("Aktarım İşlemi Tamamlanıyor...")
                               : QStringLiteral("Ayarlamalar Yapılıyor Lütfen Bekleyiniz");
    const QString aciklama =
        aAktarimSonrasi ? QStringLiteral("Aktarım İşlemi Tamamlanıyor Lütfen Bekleyiniz.")
                        : QStringLiteral("Tablo Ayarlamaları Yapılıyor Lütfen Bekleyiniz...");
    const SablonDegerleri degerler = aDegerler.sablon();
    md->first();
    // A cancel between two statements: none after it starts.
    while (!md->eof() && !IptalIstendi()) {
        const qint64 komutId = md->integer(QStringLiteral("ID"));
        if (aAktarimSonrasi && aDegerler.atlanacakTamamlama.contains(komutId)) {
            md->next();
            continue;
        }
        QString hata;
        QElapsedTimer komutSuresi;
        komutSuresi.start();
        {
            const AdimOturumu adim(&m_gozlemci, AdimTuru::Aktar, baslik, 0, 0);
            try {
                m_gozlemci.adimIlerledi(aciklama, 0);
                const QString sql = KatalogYerlestir(degerler, md->value(QStringLiteral("SQL")));
                // A statement without any text is no statement: the row says so.
                if (bosMu(sql))
                    throw AppError(AktarimCalistirma::BosKomutMetni);
                if (aAktarimSonrasi && !m_kuru) {
                    // Told before it is sent and before its commit, so that a run that records
                    // it knows whether it may be in the target when the process dies.
                    m_gozlemci.tamamlamaKomutu(komutId, TamamlamaAsamasi::Basliyor);
                    BaglantiNorvale.execute(sql, QString(), {}, [&] {
                        m_gozlemci.tamamlamaKomutu(komutId, TamamlamaAsamasi::Isleniyor);
                    });
                } else {
                    hedefteCalistir(sql);
                }
            } catch (const std::exception &e) {
                hata = AppError::messageOf(e);
                if (hata.isEmpty())
                    hata = QStringLiteral("Bilinmeyen hata");
            }
        }
        LogSatiri satir;
        // Read before anything is reported, so a bad id leaves no half-made row behind.
        satir.id = md->integer(QStringLiteral("ID"));
        satir.aktarilan = QStringLiteral("Update");
        satir.aciklama = md->value(QStringLiteral("UPDATEBILGISI"));
        satir.basarili = hata.isEmpty();
        if (!satir.basarili)
            ++basarisiz;
        satir.hata = hata;
        satir.sureMs = komutSuresi.elapsed();
        // The statement that a cancel interrupted; the run ends after its row.
        const bool iptal = !hata.isEmpty() && IptalIstendi();
        if (iptal)
            satir.aciklama = AktarimCalistirma::IptalMetni;
        // A dry run logs what it did not send only when it failed before being sent.
        if (!m_kuru || !hata.isEmpty())
            m_gozlemci.logSatiriEklendi(LogTuru::Update, satir);
        if (iptal)
            break;
        md->next();
    }
    if (IptalIstendi()) {
        // Cancelled: the window shows only the rows; no end time, no elapsed time.
        m_gozlemci.tabloYuklendi(YuklenenTablo::AktarimAyarlari, std::move(md));
        return basarisiz;
    }

    saatYaz(ZamanEtiketi::UpdateBitis);
    m_gozlemci.zamanYazildi(ZamanEtiketi::UpdateGecen, saniyeMetni(sure.elapsed() / 1000));
    m_gozlemci.tabloYuklendi(YuklenenTablo::AktarimAyarlari, std::move(md));
    return basarisiz;
}

GrupSonucu AktarimMotoru::grupSonucuBaslat(const GrupGoruntusu &aGrup, int aSatir,
                                           bool aTemizleme) {
    GrupSonucu s;
    s.temizleme = aTemizleme;
    s.id = MemTable::toInteger(aGrup.ID);
    s.ad = aGrup.GRUP_ADI;
    s.satir = aSatir;
    s.baslangic = QDateTime::currentDateTime();
    return s;
}

void AktarimMotoru::grupSonucuBildir(GrupSonucu &aSonuc) {
    aSonuc.bitis = QDateTime::currentDateTime();
    m_gozlemci.grupBitti(aSonuc);
    // A record that cannot be written ends the run as a lost service does.
    if (m_kayit)
        m_kayit->grupBitti(aSonuc);
}

bool AktarimMotoru::calismaBaslat(CalismaKaydi &aKayit, const CalismaDegerleri &d,
                                  const QList<GrupGoruntusu> &aGruplar, CalismaKipi aKip) {
    // A dry run writes nothing, the record included.
    if (m_kuru)
        return true;
    try {
        CalismaBaslangici b;
        b.firmaId = d.firmaId();
        b.kaynakKatalog = d.FAktCatolog;
        b.hedefKatalog = d.FTembrixCatolog;
        b.sunucu = m_sunucu;
        b.kip = aKip;
        b.dbBirlestir = d.dbBirlestir;
        b.birlestirmeBaslangic = d.dtBastarihi;
        b.birlestirmeBitis = d.dtBittarihi;
        b.hedefKimligi = m_hedefKimligi;
        b.paralel = aKip == CalismaKipi::Aktarim && !m_kuru ? calisanParalel() : 1;
        const QList<GrupGoruntusu> &katalog = d.katalog ? *d.katalog : aGruplar;
        b.ozet = d.katalogOzeti ? *d.katalogOzeti : KatalogOzeti::hesapla(b.firmaId, katalog);
        if (d.katalog)
            b.duzenlenen = CalismaKaydi::duzenlenenGruplar(aGruplar, *d.katalog);
        aKayit.baslat(b, m_kimlik);
    } catch (const std::exception &e) {
        const QString neden = AppError::messageOf(e);
        m_gozlemci.mesaj(neden.startsWith(CalismaKaydi::BaslatilamadiMetni)
                             ? neden
                             : CalismaKaydi::BaslatilamadiMetni + neden);
        return false;
    }
    m_gozlemci.calismaKaydedildi(aKayit.bilgi());
    return true;
}

QString AktarimMotoru::calismaBitir(CalismaKaydi &aKayit, AktarimCalistirma::Sonuc aSonuc,
                                    const QString &aHata, qint64 aSureMs) {
    using S = AktarimCalistirma::Sonuc;
    if (!aKayit.basladi())
        return {};
    const char *ad = "Kesildi";
    switch (aSonuc) {
    case S::Tamamlandi:
        ad = "Tamamlandi";
        break;
    case S::Temizlendi:
        ad = "Temizlendi";
        break;
    case S::AktarimBasarisiz:
        ad = "AktarimBasarisiz";
        break;
    case S::TemizlemeBasarisiz:
        ad = "TemizlemeBasarisiz";
        break;
    case S::IptalEdildi:
        ad = "IptalEdildi";
        break;
    case S::HekimYok:
    case S::Kesildi:
    case S::ZatenCalisiyor:
    case S::HedefKullanimda:
    case S::KayitBaslatilamadi:
        break;
    }
    // A group's record that could not be written ends the run as cut short.
    QString hata;
    try {
        aKayit.bekle();
    } catch (const std::exception &e) {
        hata = AppError::messageOf(e);
    }
    try {
        aKayit.bitir(hata.isEmpty() ? QLatin1String(ad) : QStringLiteral("Kesildi"),
                     hata.isEmpty() ? aHata : hata, aSureMs);
    } catch (const std::exception &e) {
        return hata.isEmpty() ? AppError::messageOf(e) : hata;
    }
    m_gozlemci.calismaKaydedildi(aKayit.bilgi());
    return hata;
}

void AktarimMotoru::IptalEt() {
    // The flag first: a statement that starts from now on is refused, one that runs is stopped.
    m_iptal = true;
    BaglantiNorvale.cancel();
    Baglanti.cancel();
    const std::lock_guard<std::mutex> kilit(m_iscilerKilidi);
    for (const auto &isci : m_isciler)
        isci->iptalEt();
}

VeritabaniBaglantisi::BatchResult
AktarimMotoru::QryAktarCalistir(const QString &aSql, const QString &aSayilacak,
                                const std::function<void(qint64)> &aSayildi) {
    return kaynaktaCalistir(Baglanti, aSql, aSayilacak, aSayildi);
}

VeritabaniBaglantisi::BatchResult
AktarimMotoru::kaynaktaCalistir(VeritabaniBaglantisi &aKaynak, const QString &aSql,
                                const QString &aSayilacak,
                                const std::function<void(qint64)> &aSayildi) {
    if (aSql.isEmpty())
        throw AppError(AktarimCalistirma::BosKomutMetni);
    if (m_kuru) {
        if (!aSayilacak.isEmpty())
            m_gozlemci.komutGonderilecek(KomutHedefi::Kaynak,
                                         VeritabaniBaglantisi::countStatement(aSayilacak));
        m_gozlemci.komutGonderilecek(KomutHedefi::Kaynak, aSql);
        return {};
    }
    return aKaynak.execute(aSql, aSayilacak, aSayildi);
}

AktarimCalistirma::Sonuc AktarimMotoru::TekGrup(const CalismaDegerleri &aDegerler,
                                                const GrupGoruntusu &aGrup, bool aTruncate) {
    using AktarimCalistirma::Sonuc;
    const CalismaKapsami calisma(*this);
    // Refused before anything is read or written while another run holds the target.
    const HedefKilidi kilit(*this);
    if (!kilit.alindi()) {
        m_gozlemci.mesaj(kilit.metin());
        return Sonuc::HedefKullanimda;
    }
    bool hekim = false;
    try {
        hekim = hekimVar();
    } catch (const std::exception &) {
        if (IptalIstendi())
            return Sonuc::IptalEdildi;
        throw;
    }
    if (!hekim) {
        m_gozlemci.mesaj(AktarimCalistirma::HekimYokMetni);
        return Sonuc::HekimYok;
    }
    if (IptalIstendi())
        return Sonuc::IptalEdildi;
    const HazirGrup g = grubuHazirla(aDegerler, aGrup);

    CalismaKaydi kayit;
    if (!calismaBaslat(kayit, aDegerler, {aGrup},
                       aTruncate ? CalismaKipi::TekGrupTemizleme : CalismaKipi::TekGrup))
        return Sonuc::KayitBaslatilamadi;
    QElapsedTimer sure;
    sure.start();
    const auto bitir = [&](Sonuc aSonuc, const QString &aHata) {
        const QString kayitHatasi = calismaBitir(kayit, aSonuc, aHata, sure.elapsed());
        if (kayitHatasi.isEmpty())
            return aSonuc;
        m_gozlemci.mesaj(AktarimCalistirma::BaglantiHatasiMetni + kayitHatasi);
        return Sonuc::Kesildi;
    };
    GrupSonucu grupKaydi = grupSonucuBaslat(aGrup, 0, aTruncate);

    QString hata;
    bool basarili = true;
    {
        const AdimOturumu adim(&m_gozlemci, AdimTuru::Bekle,
                               aGrup.GRUP_ADI + (aTruncate ? QStringLiteral(" Siliniyor..")
                                                           : QStringLiteral(" Aktarılıyor..")),
                               0, 0);
        try {
            QryAktarCalistir(aTruncate ? g.truncateSql : g.insertSql);
        } catch (const std::exception &e) {
            basarili = false;
            hata = AppError::messageOf(e);
        }
    }
    grupKaydi.sureMs = sure.elapsed();
    grupKaydi.hata = hata;
    grupKaydi.durum = basarili         ? GrupSonucu::Durum::Aktarildi
                      : IptalIstendi() ? GrupSonucu::Durum::IptalEdildi
                                       : GrupSonucu::Durum::Basarisiz;
    grupKaydi.bitis = QDateTime::currentDateTime();
    try {
        kayit.grupBitti(grupKaydi);
    } catch (const std::exception &e) {
        const QString kayitHatasi = AppError::messageOf(e);
        calismaBitir(kayit, Sonuc::Kesildi, kayitHatasi, sure.elapsed());
        m_gozlemci.mesaj(AktarimCalistirma::BaglantiHatasiMetni + kayitHatasi);
        return Sonuc::Kesildi;
    }
    // The operator cancelled: no error dialog, nothing follows (a clean-up that got through
    // before the cancel came has done its work all the same).
    if (IptalIstendi() && !(aTruncate && basarili))
        return bitir(Sonuc::IptalEdildi, hata);
    // Shown once the step, whose window stays on top, has ended.
    if (!basarili)
        m_gozlemci.mesaj(
            aTruncate ? hata : AktarimCalistirma::GrupAktarilamadiMetni(aGrup.GRUP_ADI) + hata);
    if (aTruncate)
        return bitir(basarili ? Sonuc::Temizlendi : Sonuc::TemizlemeBasarisiz, hata);

    // The completion statements follow also a failed insert: what did arrive gets finished.
    int basarisizKomut = 0;
    try {
        basarisizKomut = UpdateleriCalistir(aDegerler, true);
    } catch (const std::exception &e) {
        // Passes to the caller as before; the record says how the run ended.
        calismaBitir(kayit, Sonuc::Kesildi, AppError::messageOf(e), sure.elapsed());
        throw;
    }
    if (IptalIstendi())
        return bitir(Sonuc::IptalEdildi, hata);
    if (!basarili)
        return bitir(Sonuc::AktarimBasarisiz, hata);
    const Sonuc son =
        bitir(basarisizKomut == 0 ? Sonuc::Tamamlandi : Sonuc::AktarimBasarisiz, QString());
    if (son == Sonuc::Tamamlandi || son == Sonuc::AktarimBasarisiz)
        m_gozlemci.mesaj(KapanisMetni(0, basarisizKomut, 0));
    return son;
}

AktarimCalistirma::Sonuc AktarimMotoru::UCalistir(const CalismaDegerleri &aDegerler) {
    using AktarimCalistirma::Sonuc;
    const CalismaKapsami calisma(*this);
    // Refused before anything is recorded, read or written while another run holds the target.
    const HedefKilidi kilit(*this);
    if (!kilit.alindi()) {
        m_gozlemci.mesaj(kilit.metin());
        return Sonuc::HedefKullanimda;
    }
    CalismaKaydi kayit;
    if (!calismaBaslat(kayit, aDegerler, {}, CalismaKipi::Update))
        return Sonuc::KayitBaslatilamadi;
    QElapsedTimer sure;
    sure.start();
    int basarisiz = 0;
    try {
        basarisiz = UpdateleriCalistir(aDegerler, true);
    } catch (const std::exception &e) {
        calismaBitir(kayit, Sonuc::Kesildi, AppError::messageOf(e), sure.elapsed());
        throw;
    }
    const Sonuc sonuc = IptalIstendi()   ? Sonuc::IptalEdildi
                        : basarisiz == 0 ? Sonuc::Tamamlandi
                                         : Sonuc::AktarimBasarisiz;
    const QString kayitHatasi = calismaBitir(kayit, sonuc, QString(), sure.elapsed());
    if (!kayitHatasi.isEmpty()) {
        m_gozlemci.mesaj(AktarimCalistirma::BaglantiHatasiMetni + kayitHatasi);
        return Sonuc::Kesildi;
    }
    // A cancelled run shows only its log rows.
    if (sonuc != Sonuc::IptalEdildi)
        m_gozlemci.mesaj(KapanisMetni(0, basarisiz, 0));
    return sonuc;
}

AktarimCalistirma::TumunuAktarSonucu AktarimMotoru::Tumu(const CalismaDegerleri &aDegerler,
                                                         const QList<GrupGoruntusu> &aGruplar,
                                                         bool aTruncate, qint64 aKullaniciId,
                                                         const BagimlilikKurali &aKural) {
    using namespace AktarimCalistirma;
    const CalismaKapsami calisma(*this);
    TumunuAktarSonucu sonuc;
    // Refused before anything is read or written while another run holds the target.
    const HedefKilidi kilit(*this);
    if (!kilit.alindi()) {
        sonuc.sonuc = Sonuc::HedefKullanimda;
        sonuc.hata = kilit.metin();
        m_gozlemci.mesaj(sonuc.hata);
        return sonuc;
    }
    bool hekim = false;
    try {
        hekim = hekimVar();
    } catch (const std::exception &) {
        if (!IptalIstendi())
            throw;
        sonuc.sonuc = Sonuc::IptalEdildi;
        return sonuc;
    }
    if (!hekim) {
        m_gozlemci.mesaj(HekimYokMetni);
        sonuc.sonuc = Sonuc::HekimYok;
        return sonuc;
    }
    // Every group asks the central database for its checks: the run keeps one connection to it.
    const CentralConnectionPool::Scope merkezBaglantisi;
    CalismaKaydi kayit;
    if (!calismaBaslat(kayit, aDegerler, aGruplar,
                       aTruncate ? CalismaKipi::Temizleme : CalismaKipi::Aktarim)) {
        sonuc.sonuc = Sonuc::KayitBaslatilamadi;
        return sonuc;
    }
    QElapsedTimer sure;
    sure.start();
    struct KayitBagi {
        CalismaKaydi *&yer;
        ~KayitBagi() { yer = nullptr; }
    } kayitBagi{m_kayit = kayit.basladi() ? &kayit : nullptr};
    try {
        if (aTruncate)
            temizlemeGecisi(aDegerler, aGruplar, sonuc);
        else
            aktarimGecisi(aDegerler, aGruplar, aKullaniciId, aKural, sonuc);
    } catch (const std::exception &e) {
        m_kayit = nullptr;
        // An error that a cancel caused (a read it interrupted) ends the run as cancelled.
        if (IptalIstendi()) {
            sonuc.sonuc = Sonuc::IptalEdildi;
            calismaBitir(kayit, sonuc.sonuc, AppError::messageOf(e), sure.elapsed());
            return sonuc;
        }
        sonuc.sonuc = Sonuc::Kesildi;
        sonuc.hata = AppError::messageOf(e);
        calismaBitir(kayit, sonuc.sonuc, sonuc.hata, sure.elapsed());
        m_gozlemci.mesaj(BaglantiHatasiMetni + sonuc.hata);
        return sonuc;
    }
    m_kayit = nullptr;
    const QString kayitHatasi = calismaBitir(kayit, sonuc.sonuc, sonuc.hata, sure.elapsed());
    if (!kayitHatasi.isEmpty() && sonuc.sonuc != Sonuc::IptalEdildi) {
        sonuc.sonuc = Sonuc::Kesildi;
        sonuc.hata = kayitHatasi;
        m_gozlemci.mesaj(BaglantiHatasiMetni + sonuc.hata);
    }
    return sonuc;
}

void AktarimMotoru::temizlemeGecisi(const CalismaDegerleri &d, const QList<GrupGoruntusu> &gruplar,
                                    AktarimCalistirma::TumunuAktarSonucu &sonuc) {
    AcikAdim adim(m_gozlemci);
    sonuc.baslangic = saatYaz(ZamanEtiketi::AktarimBaslangic);
    QElapsedTimer sure;
    sure.start();
    m_gozlemci.logBosaltildi(LogTuru::Aktarim);
    m_gozlemci.logBosaltildi(LogTuru::Update);
    const int grupSayisi = int(gruplar.size());
    int basarisiz = 0;
    for (int i = 0; i < grupSayisi; ++i) {
        // A cancel between two groups: nothing after it starts.
        if (IptalIstendi()) {
            sonuc.sonuc = AktarimCalistirma::Sonuc::IptalEdildi;
            return;
        }
        const GrupGoruntusu &g = gruplar.at(i);
        m_gozlemci.grupBasladi(i);
        GrupSonucu kayit = grupSonucuBaslat(g, i, true);
        // No statement at all: nothing to clean; a text of blanks is sent as it is.
        adim.baslat(AdimTuru::Aktar, g.GRUP_ADI + QStringLiteral(" Siliniyor.."), grupSayisi, -1);
        if (g.TRUNCATE_SQL.isEmpty()) {
            kayit.durum = GrupSonucu::Durum::TemizlemeKomutuYok;
            grupSonucuBildir(kayit);
            // A group counts as one step of the bar whatever became of it.
            m_gozlemci.adimIlerledi(QStringLiteral("Tablolar Temizleniyor Lütfen Bekleyiniz"), 0);
            continue;
        }
        QElapsedTimer grupSuresi;
        grupSuresi.start();
        try {
            const VeritabaniBaglantisi::BatchResult r =
                QryAktarCalistir(TruncateSqlHazirla(d.sablon(&g)));
            kayit.durum = GrupSonucu::Durum::Aktarildi;
            kayit.kendiIslemi = r.ownTransaction;
        } catch (const std::exception &e) {
            kayit.hata = AppError::messageOf(e);
            // The statement the cancel interrupted, rolled back; the pass ends with it.
            kayit.durum =
                IptalIstendi() ? GrupSonucu::Durum::IptalEdildi : GrupSonucu::Durum::Basarisiz;
        }
        kayit.sureMs = grupSuresi.elapsed();
        // Reported outside the statement's guard: an observer's own failure is no group's.
        if (!m_kuru || kayit.durum != GrupSonucu::Durum::Aktarildi)
            grupSonucuBildir(kayit);
        if (kayit.durum == GrupSonucu::Durum::IptalEdildi) {
            sonuc.sonuc = AktarimCalistirma::Sonuc::IptalEdildi;
            return;
        }
        if (kayit.durum == GrupSonucu::Durum::Basarisiz)
            ++basarisiz;
        m_gozlemci.adimIlerledi(QStringLiteral("Tablolar Temizleniyor Lütfen Bekleyiniz"), 0);
    }
    if (IptalIstendi()) {
        sonuc.sonuc = AktarimCalistirma::Sonuc::IptalEdildi;
        return;
    }
    m_gozlemci.grupBasladi(grupSayisi);
    adim.bitir();
    sonuc.bitis = saatYaz(ZamanEtiketi::AktarimBitis);
    sonuc.gecenSaniye = sure.elapsed() / 1000;
    m_gozlemci.zamanYazildi(ZamanEtiketi::AktarimGecen, saniyeMetni(sonuc.gecenSaniye));
    m_gozlemci.mesaj(basarisiz == 0 ? AktarimCalistirma::TemizlemeTamamlandiMetni
                                    : AktarimCalistirma::TemizlenemediMetni(basarisiz));
    sonuc.sonuc = AktarimCalistirma::Sonuc::Temizlendi;
}

void AktarimMotoru::dogrula(VeritabaniBaglantisi &aHedef, const CalismaDegerleri &d,
                            const GrupGoruntusu &g, GrupSonucu &kayit) {
    if (bosMu(g.DOGRULAMASQL))
        return;
    // A dry run moved nothing: the query would find every row missing.
    if (m_kuru) {
        kuruBildir(KomutHedefi::Hedef, DogrulamaSqlHazirla(d.sablon(&g), g.DOGRULAMASQL));
        return;
    }
    constexpr qsizetype OrnekSayisi = 5;
    try {
        const QString sql = DogrulamaSqlHazirla(d.sablon(&g), g.DOGRULAMASQL);
        const VeritabaniBaglantisi::Result r = aHedef.openQuery(sql, OrnekSayisi);
        // The rows are counted on the server only when there are more than the examples.
        kayit.dogrulamaSatiri = r.rowCount() < OrnekSayisi ? r.rowCount() : aHedef.rowCount(sql);
        for (const QVariantList &satir : r.rows) {
            QStringList degerler;
            for (const QVariant &v : satir)
                degerler.append(v.isNull() ? QStringLiteral("NULL") : v.toString());
            kayit.dogrulamaOrnekleri.append(degerler.join(QStringLiteral(", ")));
        }
    } catch (const std::exception &e) {
        kayit.dogrulamaSatiri.reset();
        kayit.dogrulamaOrnekleri.clear();
        kayit.dogrulamaHatasi = AppError::messageOf(e);
        if (kayit.dogrulamaHatasi.isEmpty())
            kayit.dogrulamaHatasi = QStringLiteral("Bilinmeyen hata");
    }
}
