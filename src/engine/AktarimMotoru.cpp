#include "AktarimMotoru.h"

#include "AppError.h"
#include "CentralConnectionPool.h"
#include "HekimIslemleri.h"
#include "KatalogVerisi.h"
#include "MemTable.h"
#include "SqlText.h"
#include "TJsonParsing.h"
#include "TabloKontrolSorgulari.h"
#include "UpdateVerisi.h"
#include "YetkiVerisi.h"

#include <QElapsedTimer>

namespace {
const QString SaatBicimi = QStringLiteral("HH:mm:ss");

QString saniyeMetni(qint64 aSaniye) { return QString::number(aSaniye) + QStringLiteral(" Sn."); }

bool bosMu(const QString &aSql) { return aSql.trimmed().isEmpty(); }

// The group's statements as the run sends them.
struct HazirGrup {
    QString firmaSql;
    QString insertSql;
    QString truncateSql;
};

HazirGrup grubuHazirla(const CalismaDegerleri &d, const GrupGoruntusu &g) {
    const SablonDegerleri degerler = d.sablon(&g);
    HazirGrup h;
    h.firmaSql = FirmaSqlHazirla(degerler);
    h.insertSql = InsertSqlHazirla(degerler, h.firmaSql);
    h.truncateSql = TruncateSqlHazirla(degerler);
    return h;
}

// Ends the open step of a pass on every path out.
class AcikAdim {
public:
    explicit AcikAdim(MotorGozlemcisi &g) : m_g(g) {}
    ~AcikAdim() {
        if (m_acik)
            m_g.adimBitti();
    }
    void baslat(AdimTuru tur, const QString &baslik, int enCok, int kayit) {
        m_g.adimBasladi(tur, baslik, enCok, kayit);
        m_acik = true;
    }

private:
    MotorGozlemcisi &m_g;
    bool m_acik = false;
};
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

AktarimMotoru::AktarimMotoru(MotorGozlemcisi &aGozlemci) : m_gozlemci(aGozlemci) {}

AktarimMotoru::~AktarimMotoru() {
    BaglantiNorvale.close();
    Baglanti.close();
}

void AktarimMotoru::durumYayinla() {
    m_hedefBagli = BaglantiNorvale.isConnected();
    m_kaynakBagli = Baglanti.isConnected();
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
    // Both names are checked before either connection is touched.
    KatalogAdlariniDenetle(aDegerler.sablon());

    const auto ac = [this](VeritabaniBaglantisi &baglanti, const BaglantiBilgisi &bilgi, bool hedef,
                           const QString &hataMetni) {
        QString neden;
        try {
            BaglantiyiAc(baglanti, bilgi);
        } catch (const std::exception &e) {
            neden = AppError::messageOf(e);
        }
        durumYayinla();
        m_gozlemci.baglantiDurumu(hedef, baglanti.isConnected());
        if (!baglanti.isConnected()) {
            m_gozlemci.hata(hataMetni, neden);
            return false;
        }
        return true;
    };
    if (!ac(BaglantiNorvale, aHedef, true, BaglantiIslemleri::HedefHataMetni))
        return false;
    if (!ac(Baglanti, aKaynak, false, BaglantiIslemleri::KaynakHataMetni))
        return false;

    auto gruplar = std::make_shared<MemTable>(QStringLiteral("mdSqlList"));
    MemTable mdUpdateSql(QStringLiteral("mdUpdateSql"));
    FirmaKatalogu::Tanimla(*gruplar, mdUpdateSql);
    FirmaKatalogu::GruplariYukle(*gruplar, aDegerler.dbBirlestir, aDegerler.firmaId());
    m_gozlemci.tabloYuklendi(YuklenenTablo::SqlList, std::move(gruplar));

    m_gozlemci.logBosaltildi(LogTuru::Aktarim);
    m_gozlemci.logBosaltildi(LogTuru::Update);
    UpdateleriCalistir(aDegerler, false);

    auto yetkiler = std::make_shared<MemTable>(QStringLiteral("mdKullaniciYetki"));
    Yetkiler::Tanimla(*yetkiler);
    Yetkiler::Yukle(*yetkiler, aKullaniciId);
    m_gozlemci.tabloYuklendi(YuklenenTablo::KullaniciYetki, std::move(yetkiler));
    return true;
}

void AktarimMotoru::UpdateleriCalistir(const CalismaDegerleri &aDegerler, bool aAktarimSonrasi) {
    const ZamanEtiketi bas = ZamanEtiketi::UpdateBaslangic;
    saatYaz(bas);
    QElapsedTimer sure;
    sure.start();

    auto md = std::make_shared<MemTable>(QStringLiteral("mdAktarimAyarlari"));
    UpdateCalistirma::Tanimla(*md);
    TJsonParsing::ApiVeriOku(UpdateCalistirma::Cagri(aDegerler.firmaId(), aAktarimSonrasi), *md);

    const QString baslik = aAktarimSonrasi
                               ? QStringLiteral("Aktarım İşlemi Tamamlanıyor...")
                               : QStringLiteral("Ayarlamalar Yapılıyor Lütfen Bekleyiniz");
    const QString aciklama =
        aAktarimSonrasi ? QStringLiteral("Aktarım İşlemi Tamamlanıyor Lütfen Bekleyiniz.")
                        : QStringLiteral("Tablo Ayarlamaları Yapılıyor Lütfen Bekleyiniz...");
    const SablonDegerleri degerler = aDegerler.sablon();
    md->first();
    while (!md->eof()) {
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
                BaglantiNorvale.execute(sql);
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
        satir.hata = hata;
        satir.sureMs = komutSuresi.elapsed();
        m_gozlemci.logSatiriEklendi(LogTuru::Update, satir);
        md->next();
    }

    saatYaz(ZamanEtiketi::UpdateBitis);
    m_gozlemci.zamanYazildi(ZamanEtiketi::UpdateGecen, saniyeMetni(sure.elapsed() / 1000));
    m_gozlemci.tabloYuklendi(YuklenenTablo::AktarimAyarlari, std::move(md));
}

void AktarimMotoru::aktarimLogEkle(const GrupGoruntusu &aGrup, qint64 aKayitSayisi, bool aBasarili,
                                   const QString &aAciklama, const QString &aHata, qint64 aSureMs,
                                   bool aSayilamadi) {
    LogSatiri satir;
    satir.id = MemTable::toInteger(aGrup.ID);
    satir.aktarilan = aGrup.GRUP_ADI;
    satir.kayitSayisi = aKayitSayisi;
    satir.basarili = aBasarili;
    satir.aciklama = aAciklama;
    satir.hata = aHata;
    satir.sureMs = aSureMs;
    satir.sayilamadi = aSayilamadi;
    m_gozlemci.logSatiriEklendi(LogTuru::Aktarim, satir);
}

void AktarimMotoru::IptalEt() { m_iptal = true; }

qint64 AktarimMotoru::KayitSayisiGetir(const QString &aSql) {
    if (aSql.isEmpty())
        return 0;
    return Baglanti.rowCount(aSql);
}

void AktarimMotoru::QryAktarCalistir(const QString &aSql) {
    if (aSql.isEmpty())
        throw AppError(AktarimCalistirma::BosKomutMetni);
    Baglanti.execute(aSql);
}

AktarimCalistirma::Sonuc AktarimMotoru::TekGrup(const CalismaDegerleri &aDegerler,
                                                const GrupGoruntusu &aGrup, bool aTruncate) {
    using AktarimCalistirma::Sonuc;
    if (!HekimIslemleri::HekimKontrol(BaglantiNorvale)) {
        m_gozlemci.mesaj(AktarimCalistirma::HekimYokMetni);
        return Sonuc::HekimYok;
    }
    const HazirGrup g = grubuHazirla(aDegerler, aGrup);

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
    // Shown once the step, whose window stays on top, has ended.
    if (!basarili)
        m_gozlemci.mesaj(hata);
    if (aTruncate)
        return basarili ? Sonuc::Temizlendi : Sonuc::TemizlemeBasarisiz;

    // The completion statements follow also a failed insert: what did arrive gets finished.
    UpdateleriCalistir(aDegerler, true);
    if (!basarili)
        return Sonuc::AktarimBasarisiz;
    m_gozlemci.mesaj(AktarimCalistirma::TamamlandiMetni);
    return Sonuc::Tamamlandi;
}

AktarimCalistirma::TumunuAktarSonucu AktarimMotoru::Tumu(const CalismaDegerleri &aDegerler,
                                                         const QList<GrupGoruntusu> &aGruplar,
                                                         bool aTruncate, qint64 aKullaniciId) {
    using namespace AktarimCalistirma;
    TumunuAktarSonucu sonuc;
    if (!HekimIslemleri::HekimKontrol(BaglantiNorvale)) {
        m_gozlemci.mesaj(HekimYokMetni);
        sonuc.sonuc = Sonuc::HekimYok;
        return sonuc;
    }
    // Every group asks the central database for its checks: the run keeps one connection to it.
    const CentralConnectionPool::Scope merkezBaglantisi;
    try {
        if (aTruncate)
            temizlemeGecisi(aDegerler, aGruplar, sonuc);
        else
            aktarimGecisi(aDegerler, aGruplar, aKullaniciId, sonuc);
    } catch (const std::exception &e) {
        sonuc.sonuc = Sonuc::Kesildi;
        sonuc.hata = AppError::messageOf(e);
        m_gozlemci.mesaj(BaglantiHatasiMetni + sonuc.hata);
    }
    return sonuc;
}

void AktarimMotoru::temizlemeGecisi(const CalismaDegerleri &d, const QList<GrupGoruntusu> &gruplar,
                                    AktarimCalistirma::TumunuAktarSonucu &sonuc) {
    AcikAdim adim(m_gozlemci);
    sonuc.baslangic = saatYaz(ZamanEtiketi::AktarimBaslangic);
    m_gozlemci.logBosaltildi(LogTuru::Aktarim);
    m_gozlemci.logBosaltildi(LogTuru::Update);
    const int grupSayisi = int(gruplar.size());
    for (int i = 0; i < grupSayisi; ++i) {
        const GrupGoruntusu &g = gruplar.at(i);
        m_gozlemci.grupBasladi(i);
        // No statement at all: nothing to clean; a text of blanks is sent as it is.
        if (g.TRUNCATE_SQL.isEmpty())
            continue;
        adim.baslat(AdimTuru::Aktar, g.GRUP_ADI + QStringLiteral(" Siliniyor.."), grupSayisi, 0);
        QElapsedTimer grupSuresi;
        grupSuresi.start();
        try {
            m_gozlemci.adimIlerledi(QStringLiteral("Tablolar Temizleniyor Lütfen Bekleyiniz"), 0);
            QryAktarCalistir(TruncateSqlHazirla(d.sablon(&g)));
            aktarimLogEkle(g, 0, true, QString(), QString(), grupSuresi.elapsed());
        } catch (const std::exception &e) {
            const QString hata = AppError::messageOf(e);
            aktarimLogEkle(g, 0, false, hata, hata, grupSuresi.elapsed());
        }
    }
    m_gozlemci.grupBasladi(grupSayisi);
    sonuc.sonuc = AktarimCalistirma::Sonuc::Temizlendi;
}

void AktarimMotoru::aktarimGecisi(const CalismaDegerleri &d, const QList<GrupGoruntusu> &gruplar,
                                  qint64 kullaniciId, AktarimCalistirma::TumunuAktarSonucu &sonuc) {
    sonuc.baslangic = saatYaz(ZamanEtiketi::AktarimBaslangic);
    // The elapsed time comes from a monotonic clock: a run across midnight or a clock change
    // still shows its true length.
    QElapsedTimer sure;
    sure.start();
    qint64 kayitSayisi = 0;
    m_gozlemci.logBosaltildi(LogTuru::Aktarim);

    MemTable kontroller(QStringLiteral("mdFirmaTabloKontrol"));
    TabloKontrolleri::Tanimla(kontroller);
    const int grupSayisi = int(gruplar.size());
    {
        AcikAdim adim(m_gozlemci);
        for (int i = 0; i < grupSayisi; ++i) {
            const GrupGoruntusu &g = gruplar.at(i);
            m_gozlemci.grupBasladi(i);
            const HazirGrup h = grubuHazirla(d, g);
            QString kontrolHatasi;
            if (TabloKontrolleri::FirmaTabloKontrol(d.firmaId(), MemTable::toInteger(g.ID),
                                                    kontroller, BaglantiNorvale, d.sablon(&g),
                                                    &m_gozlemci, &kontrolHatasi)) {
                // Already in the target: passed over without a row.
                m_gozlemci.grupAtlandi(i);
                continue;
            }
            adim.baslat(AdimTuru::Aktar, g.GRUP_ADI + QStringLiteral(" Aktarılıyor.."), grupSayisi,
                        int(kayitSayisi));
            QElapsedTimer grupSuresi;
            grupSuresi.start();
            bool aktarildi = false;
            try {
                m_gozlemci.adimIlerledi(QStringLiteral("Aktarım Yapılıyor Lütfen Bekleyiniz"), 0);
                QryAktarCalistir(h.insertSql);
                aktarildi = true;
                // Counted after the insert, on the server.
                kayitSayisi = g.IS_PLANI == QLatin1String("0") ? KayitSayisiGetir(h.firmaSql) : 0;
                aktarimLogEkle(g, kayitSayisi, true, QString(), kontrolHatasi,
                               grupSuresi.elapsed());
            } catch (const std::exception &e) {
                // No count of this group exists; the previous group's would mislead.
                kayitSayisi = 0;
                const QString hata = AppError::messageOf(e);
                // When only the count failed, the rows are in the target: the row says so.
                aktarimLogEkle(g, 0, false, hata,
                               kontrolHatasi.isEmpty() ? hata : kontrolHatasi + u'\n' + hata,
                               grupSuresi.elapsed(), aktarildi);
            }
        }
        m_gozlemci.grupBasladi(grupSayisi);
    }

    sonuc.bitis = saatYaz(ZamanEtiketi::AktarimBitis);
    sonuc.gecenSaniye = sure.elapsed() / 1000;
    m_gozlemci.zamanYazildi(ZamanEtiketi::AktarimGecen, saniyeMetni(sonuc.gecenSaniye));

    UpdateleriCalistir(d, true);
    HekimIslemleri::HekimBilgisiKaydet(BaglantiNorvale, d.firmaId(), kullaniciId, QDateTime(),
                                       &m_gozlemci);
    m_gozlemci.kontrolListesiOlustur();
    m_gozlemci.mesaj(AktarimCalistirma::TamamlandiMetni);
    sonuc.sonuc = AktarimCalistirma::Sonuc::Tamamlandi;
}
