#include "CalismaKaydi.h"

#include "AktarimMotoru.h"
#include "AppError.h"
#include "CentralConnectionPool.h"
#include "MemTable.h"
#include "SecretFreeText.h"
#include "SqlText.h"
#include "TJsonParsing.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QSysInfo>

namespace {
QMutex bilgisayarKilidi;
QString atananBilgisayar;

QString metin(const QString &aDeger) { return SqlText::literal(aDeger); }
QString sayi(qint64 aDeger) { return QString::number(aDeger); }
QString bosYaDaSayi(const std::optional<qint64> &aDeger) {
    return metin(aDeger ? QString::number(*aDeger) : QString());
}
QString tarih(const QDate &aTarih) {
    return aTarih.isValid() ? aTarih.toString(Qt::ISODate) : QString();
}

QString cagri(const char *aYordam, const QStringList &aDegerler) {
    return SqlText::call(QLatin1String(aYordam)) + QLatin1Char(' ') +
           aDegerler.join(QStringLiteral(", "));
}

// One write: the service's reply must say the procedure ran.
QByteArray gonder(const QString &aCagri) {
    const QByteArray yanit = TJsonParsing::ApiBaglantisiKur(aCagri);
    const QJsonObject belge = QJsonDocument::fromJson(yanit).object();
    if (belge.value(QStringLiteral("SonucKodu")).toInt() != 1)
        throw AppError(QStringLiteral("servisin yanıtı başarılı değil: %1")
                           .arg(QString::fromUtf8(yanit.left(200))));
    return yanit;
}
} // namespace

void CalismaKimligi::bilgisayarAdiAta(const QString &aAd) {
    const QMutexLocker kilit(&bilgisayarKilidi);
    atananBilgisayar = aAd;
}

QString CalismaKimligi::bilgisayarAdi() {
    const QMutexLocker kilit(&bilgisayarKilidi);
    return atananBilgisayar.isEmpty() ? QSysInfo::machineHostName() : atananBilgisayar;
}

QString CalismaKaydi::sunucuMetni(const QString &aSunucu) {
    // An ODBC text may carry PWD=...; a braced value may hold ";".
    static const QRegularExpression sifre(
        QStringLiteral("\\b(PWD|PASSWORD)\\s*=\\s*(\\{(?:[^}]|\\}\\})*\\}|[^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString metin = SecretFreeText::of(aSunucu);
    metin.replace(sifre, QStringLiteral("\\1=***"));
    return metin;
}

QString CalismaKaydi::kipAdi(CalismaKipi aKip) {
    switch (aKip) {
    case CalismaKipi::Aktarim:
        return QStringLiteral("AKTARIM");
    case CalismaKipi::Temizleme:
        return QStringLiteral("TEMIZLEME");
    case CalismaKipi::TekGrup:
        return QStringLiteral("TEK_GRUP");
    case CalismaKipi::TekGrupTemizleme:
        return QStringLiteral("TEK_GRUP_TEMIZLEME");
    case CalismaKipi::Update:
        break;
    }
    return QStringLiteral("U");
}

QString CalismaKaydi::durumAdi(GrupSonucu::Durum aDurum) {
    using D = GrupSonucu::Durum;
    switch (aDurum) {
    case D::Aktarildi:
        return QStringLiteral("Aktarildi");
    case D::AktarildiSayilamadi:
        return QStringLiteral("AktarildiSayilamadi");
    case D::Basarisiz:
        return QStringLiteral("Basarisiz");
    case D::KontrolleAtlandi:
        return QStringLiteral("KontrolleAtlandi");
    case D::TemizlemeKomutuYok:
        return QStringLiteral("TemizlemeKomutuYok");
    case D::BagimlilikBekliyor:
        return QStringLiteral("BagimlilikBekliyor");
    case D::IptalEdildi:
        break;
    }
    return QStringLiteral("IptalEdildi");
}

QString CalismaKaydi::zamanMetni(const QDateTime &aZaman) {
    // To the millisecond: groups side by side start and end within one second.
    return aZaman.isValid()
               ? aZaman.toOffsetFromUtc(aZaman.offsetFromUtc()).toString(Qt::ISODateWithMs)
               : QString();
}

QHash<QString, QJsonObject> CalismaKaydi::duzenlenenGruplar(const QList<GrupGoruntusu> &aCalisan,
                                                            const QList<GrupGoruntusu> &aKatalog) {
    QHash<QString, const GrupGoruntusu *> katalog;
    for (const GrupGoruntusu &g : aKatalog)
        katalog.insert(g.ID.trimmed(), &g);
    QHash<QString, QJsonObject> farkli;
    for (const GrupGoruntusu &g : aCalisan) {
        const GrupGoruntusu *kayitli = katalog.value(g.ID.trimmed());
        const auto calisan = KatalogOzeti::grupGirdisi(g, {});
        const auto saklanan =
            kayitli ? KatalogOzeti::grupGirdisi(*kayitli, {}) : QList<QPair<QString, QString>>();
        QJsonObject metinler;
        for (qsizetype i = 0; i < calisan.size(); ++i)
            if (!kayitli || calisan.at(i) != saklanan.value(i))
                metinler.insert(calisan.at(i).first, calisan.at(i).second);
        if (kayitli && kayitli->ALAN_ISMI != g.ALAN_ISMI)
            metinler.insert(QStringLiteral("ALAN_ISMI"), g.ALAN_ISMI);
        if (kayitli && kayitli->IS_PLANI != g.IS_PLANI)
            metinler.insert(QStringLiteral("IS_PLANI"), g.IS_PLANI);
        if (metinler.isEmpty())
            continue;
        farkli.insert(g.ID.trimmed(), metinler);
    }
    return farkli;
}

void CalismaKaydi::baslat(const CalismaBaslangici &b, const CalismaKimligi &aKimlik) {
    CalismaKaydiBilgisi bilgi;
    bilgi.baslama = QDateTime::currentDateTime();
    bilgi.kullaniciId = aKimlik.kullaniciId;
    bilgi.bilgisayar =
        aKimlik.bilgisayar.isEmpty() ? CalismaKimligi::bilgisayarAdi() : aKimlik.bilgisayar;
    bilgi.surum = aKimlik.surum.isEmpty() ? QStringLiteral(AKTARIM_VERSION) : aKimlik.surum;
    bilgi.ozet = b.ozet;
    bilgi.paralel = qMax(1, b.paralel);
    // The whole in a few bytes: the groups' own fingerprints go with their records, so that a
    // catalogue of thousands of groups keeps the call small.
    const QString ozet =
        b.ozet.bos() ? QString()
                     : QString::fromUtf8(
                           QJsonDocument(QJsonObject{{QStringLiteral("katalog"), b.ozet.toplam()},
                                                     {QStringLiteral("ayarlar"), b.ozet.ayarlar},
                                                     {QStringLiteral("grupSayisi"),
                                                      qint64(b.ozet.gruplar.size())}})
                               .toJson(QJsonDocument::Compact));
    try {
        const QByteArray yanit = gonder(
            cagri("sp_AKTARIM_CALISMA_BASLAT",
                  {sayi(b.firmaId), metin(b.kaynakKatalog), metin(b.hedefKatalog),
                   metin(sunucuMetni(b.sunucu)), sayi(aKimlik.kullaniciId), metin(bilgi.bilgisayar),
                   metin(bilgi.surum), metin(kipAdi(b.kip)), sayi(b.dbBirlestir ? 1 : 0),
                   metin(b.dbBirlestir ? tarih(b.birlestirmeBaslangic) : QString()),
                   metin(b.dbBirlestir ? tarih(b.birlestirmeBitis) : QString()), metin(ozet),
                   metin(zamanMetni(bilgi.baslama)), metin(b.hedefKimligi), sayi(bilgi.paralel)}));
        const QJsonArray satirlar =
            QJsonDocument::fromJson(yanit).object().value(QStringLiteral("Detay")).toArray();
        bool tamam = false;
        bilgi.id = satirlar.isEmpty() ? 0
                                      : satirlar.first()
                                            .toObject()
                                            .value(QStringLiteral("ID"))
                                            .toVariant()
                                            .toString()
                                            .toLongLong(&tamam);
        if (!tamam || bilgi.id <= 0)
            throw AppError(QStringLiteral("servis çalışmanın numarasını vermedi."));
    } catch (const std::exception &e) {
        throw AppError(BaslatilamadiMetni + AppError::messageOf(e));
    }
    m_bilgi = bilgi;
    m_duzenlenen = b.duzenlenen;
}

void CalismaKaydi::hedefAlindi(const QString &aHedefKimligi) {
    if (aHedefKimligi.isEmpty())
        return;
    try {
        gonder(cagri("sp_AKTARIM_HEDEF_ALINDI",
                     {metin(aHedefKimligi), metin(zamanMetni(QDateTime::currentDateTime()))}));
    } catch (const std::exception &e) {
        throw AppError(YazilamadiMetni + AppError::messageOf(e));
    }
}

QString CalismaKaydi::hedefSahibi(const QString &aHedefKimligi) {
    if (aHedefKimligi.isEmpty())
        return {};
    QJsonObject sahip;
    try {
        const QJsonArray satirlar = QJsonDocument::fromJson(gonder(cagri("sp_AKTARIM_HEDEF_SAHIBI",
                                                                         {metin(aHedefKimligi)})))
                                        .object()
                                        .value(QStringLiteral("Detay"))
                                        .toArray();
        if (satirlar.isEmpty())
            return {};
        sahip = satirlar.first().toObject();
    } catch (const std::exception &) {
        // The refusal is said all the same, without the name.
        return {};
    }
    const auto alan = [&](const char *ad) {
        return sahip.value(QLatin1String(ad)).toVariant().toString().trimmed();
    };
    const QDateTime baslama = QDateTime::fromString(alan("BASLAMA"), Qt::ISODate);
    QString kim = alan("KULLANICI");
    if (kim.isEmpty())
        kim = QStringLiteral("bir kullanıcı");
    QStringList ayrinti;
    if (!alan("BILGISAYAR_ADI").isEmpty())
        ayrinti << QStringLiteral("bilgisayar: ") + alan("BILGISAYAR_ADI");
    if (baslama.isValid())
        ayrinti << QStringLiteral("başlama: ") +
                       baslama.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    ayrinti << QStringLiteral("çalışma ") + alan("ID");
    return kim + QStringLiteral(" (") + ayrinti.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void CalismaKaydi::kontrolIsaretlendi(qint64 aCalismaId, int aSira, const QString &aMetin,
                                      bool aIsaretli, qint64 aKullaniciId) {
    try {
        gonder(cagri("sp_AKTARIM_CALISMA_KONTROL",
                     {sayi(aCalismaId), sayi(aSira), metin(aMetin), sayi(aIsaretli ? 1 : 0),
                      sayi(aKullaniciId), metin(zamanMetni(QDateTime::currentDateTime()))}));
    } catch (const std::exception &e) {
        throw AppError(KontrolYazilamadiMetni + AppError::messageOf(e));
    }
}

CalismaKaydi::~CalismaKaydi() {
    if (!m_yazici.joinable())
        return;
    {
        const std::lock_guard<std::mutex> kilit(m_kilit);
        m_dur = true;
    }
    m_degisti.notify_all();
    m_yazici.join();
}

void CalismaKaydi::yazici() {
    // The run's calls keep their central connection for the run's length; so do these.
    const CentralConnectionPool::Scope merkezBaglantisi;
    std::unique_lock<std::mutex> kilit(m_kilit);
    for (;;) {
        m_degisti.wait(kilit, [this] { return m_dur || !m_kuyruk.empty(); });
        if (m_kuyruk.empty())
            return;
        const QString cagri = m_kuyruk.front();
        m_yaziyor = true;
        kilit.unlock();
        QString hata;
        try {
            gonder(cagri);
        } catch (const std::exception &e) {
            hata = AppError::messageOf(e);
            if (hata.isEmpty())
                hata = QStringLiteral("bilinmeyen hata");
        }
        kilit.lock();
        m_kuyruk.pop_front();
        m_yaziyor = false;
        // After a failure nothing later is written: the run stops at its next group.
        if (!hata.isEmpty()) {
            m_hata = hata;
            m_kuyruk.clear();
        }
        m_degisti.notify_all();
    }
}

void CalismaKaydi::yazicidanHata(std::unique_lock<std::mutex> &aKilit) {
    if (m_hata.isEmpty())
        return;
    const QString hata = m_hata;
    aKilit.unlock();
    throw AppError(YazilamadiMetni + hata);
}

void CalismaKaydi::grupBitti(const GrupSonucu &s) {
    if (!basladi())
        return;
    const auto duzenlenen = m_duzenlenen.constFind(QString::number(s.id));
    const QString calisan =
        duzenlenen == m_duzenlenen.cend()
            ? QString()
            : QString::fromUtf8(QJsonDocument(*duzenlenen).toJson(QJsonDocument::Compact));
    QString metni =
        cagri("sp_AKTARIM_CALISMA_GRUP",
              {sayi(m_bilgi.id), sayi(s.satir), sayi(s.id), metin(s.ad), metin(durumAdi(s.durum)),
               bosYaDaSayi(s.kaynakSayisi), bosYaDaSayi(s.etkilenenSatir),
               sayi(s.kendiIslemi ? 1 : 0), sayi(qMax<qint64>(s.sureMs, 0)), metin(s.hata),
               metin(s.kontrolHatasi), metin(zamanMetni(s.baslangic)), metin(zamanMetni(s.bitis)),
               metin(m_bilgi.ozet.grubun(s.id)), metin(calisan), bosYaDaSayi(s.dogrulamaSatiri),
               metin(s.dogrulamaHatasi)});
    std::unique_lock<std::mutex> kilit(m_kilit);
    if (!m_yazici.joinable())
        m_yazici = std::thread([this] { yazici(); });
    // At most the previous group's record may still be under way when this one comes.
    m_degisti.wait(kilit, [this] { return !m_hata.isEmpty() || m_kuyruk.empty(); });
    yazicidanHata(kilit);
    m_kuyruk.push_back(std::move(metni));
    kilit.unlock();
    m_degisti.notify_all();
}

void CalismaKaydi::bekle() {
    std::unique_lock<std::mutex> kilit(m_kilit);
    m_degisti.wait(kilit, [this] { return !m_hata.isEmpty() || m_kuyruk.empty(); });
    yazicidanHata(kilit);
}

void CalismaKaydi::bitir(const QString &aSonuc, const QString &aHata, qint64 aSureMs) {
    if (!basladi() || m_bilgi.bitis.isValid())
        return;
    // Every group's record comes before the end; one that failed is no reason to leave the run
    // without its end.
    try {
        bekle();
    } catch (const AppError &) {
    }
    const QDateTime bitis = QDateTime::currentDateTime();
    try {
        gonder(cagri("sp_AKTARIM_CALISMA_BITIR",
                     {sayi(m_bilgi.id), metin(zamanMetni(bitis)), sayi(qMax<qint64>(aSureMs, 0)),
                      metin(aSonuc), metin(aHata)}));
    } catch (const std::exception &e) {
        throw AppError(YazilamadiMetni + AppError::messageOf(e));
    }
    m_bilgi.bitis = bitis;
}
