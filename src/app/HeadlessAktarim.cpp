#include "HeadlessAktarim.h"

#include "AktarimMotoru.h"
#include "AktarimSabitleri.h"
#include "AppError.h"
#include "ConsoleDialogs.h"
#include "GirisIslemi.h"
#include "InstallationSettings.h"
#include "LogAlanlari.h"
#include "MemTable.h"
#include "YetkiVerisi.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {
const QString KomutAdi = QStringLiteral("aktar");
const QString TarihBicimi = QStringLiteral("yyyy-MM-dd");

// Options that take a value, so that the value is not taken for the command.
const QStringList DegerliSecenekler = {
    QStringLiteral("--ayarlar"),       QStringLiteral("--kullanici"), QStringLiteral("--firma"),
    QStringLiteral("--sifre-dosyasi"), QStringLiteral("--baslangic"), QStringLiteral("--bitis")};

void yaz(std::FILE *akis, const QString &metin) {
    const QByteArray bytes = metin.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), akis);
    std::fflush(akis);
}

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

struct Secenekler {
    QString ayarlar;
    QString kullanici;
    QString sifreDosyasi;
    QString firma;
    bool temizle = false;
    bool dbBirlestir = false;
    QDate baslangic;
    QDate bitis;
    bool json = false;
};

QDate tarihOku(const QString &metin, const QString &secenek) {
    const QDate tarih = QDate::fromString(metin, TarihBicimi);
    if (!tarih.isValid())
        throw AppError(QStringLiteral("%1 için geçersiz tarih: \"%2\" (yyyy-AA-gg bekleniyor)")
                           .arg(secenek, metin));
    return tarih;
}

Secenekler secenekleriOku(const QStringList &arguments) {
    // The password is read from standard input or a file only: a command line is seen by every
    // user of the machine and kept in shell histories.
    for (const QString &a : arguments.mid(1)) {
        if (a == QLatin1String("--sifre") || a.startsWith(QLatin1String("--sifre=")) ||
            a == QLatin1String("--password") || a.startsWith(QLatin1String("--password=")))
            throw AppError(QStringLiteral("Şifre komut satırında verilemez: standart girdiden "
                                          "bir satır olarak ya da --sifre-dosyasi ile verin."));
    }

    QCommandLineParser p;
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption ayarlar(QStringLiteral("ayarlar"), QString(), QStringLiteral("dosya"));
    const QCommandLineOption kullanici(QStringLiteral("kullanici"), QString(),
                                       QStringLiteral("ad"));
    const QCommandLineOption sifreDosyasi(QStringLiteral("sifre-dosyasi"), QString(),
                                          QStringLiteral("dosya"));
    const QCommandLineOption firma(QStringLiteral("firma"), QString(), QStringLiteral("no"));
    const QCommandLineOption temizle(QStringLiteral("temizle"));
    const QCommandLineOption dbBirlestir(QStringLiteral("db-birlestir"));
    const QCommandLineOption baslangic(QStringLiteral("baslangic"), QString(),
                                       QStringLiteral("tarih"));
    const QCommandLineOption bitis(QStringLiteral("bitis"), QString(), QStringLiteral("tarih"));
    const QCommandLineOption json(QStringLiteral("json"));
    p.addOptions(
        {ayarlar, kullanici, sifreDosyasi, firma, temizle, dbBirlestir, baslangic, bitis, json});
    if (!p.parse(arguments))
        throw AppError(p.errorText());
    if (p.positionalArguments() != QStringList{KomutAdi})
        throw AppError(QStringLiteral("Beklenmeyen bağımsız değişken: %1")
                           .arg(p.positionalArguments().mid(1).join(QLatin1Char(' '))));

    Secenekler s;
    s.ayarlar = p.value(ayarlar);
    s.kullanici = p.value(kullanici);
    s.sifreDosyasi = p.value(sifreDosyasi);
    s.temizle = p.isSet(temizle);
    s.json = p.isSet(json);
    if (!p.isSet(kullanici))
        throw AppError(QStringLiteral("--kullanici verilmedi."));
    if (p.isSet(firma)) {
        bool ok = false;
        const qint64 no = p.value(firma).toLongLong(&ok);
        if (!ok || no <= 0)
            throw AppError(QStringLiteral("Geçersiz firma numarası: \"%1\"").arg(p.value(firma)));
        s.firma = QString::number(no);
    }
    s.dbBirlestir = p.isSet(dbBirlestir);
    if (s.dbBirlestir) {
        if (!p.isSet(baslangic) || !p.isSet(bitis))
            throw AppError(QStringLiteral("--db-birlestir için --baslangic ve --bitis gerekli."));
        s.baslangic = tarihOku(p.value(baslangic), QStringLiteral("--baslangic"));
        s.bitis = tarihOku(p.value(bitis), QStringLiteral("--bitis"));
        if (s.bitis < s.baslangic)
            throw AppError(QStringLiteral("Bitiş tarihi başlangıç tarihinden önce."));
    } else if (p.isSet(baslangic) || p.isSet(bitis)) {
        throw AppError(QStringLiteral("--baslangic ve --bitis yalnız --db-birlestir ile verilir."));
    }
    return s;
}

QString sonucAdi(AktarimCalistirma::Sonuc s) {
    using S = AktarimCalistirma::Sonuc;
    switch (s) {
    case S::HekimYok:
        return QStringLiteral("HekimYok");
    case S::Tamamlandi:
        return QStringLiteral("Tamamlandi");
    case S::Temizlendi:
        return QStringLiteral("Temizlendi");
    case S::AktarimBasarisiz:
        return QStringLiteral("AktarimBasarisiz");
    case S::TemizlemeBasarisiz:
        return QStringLiteral("TemizlemeBasarisiz");
    case S::Kesildi:
        return QStringLiteral("Kesildi");
    case S::ZatenCalisiyor:
        return QStringLiteral("ZatenCalisiyor");
    }
    return QString();
}

// What the engine reports, kept for the output: the two logs, the groups and the connect's error.
class KomutGozlemcisi : public MotorGozlemcisi {
public:
    QList<LogSatiri> aktarim;
    QList<LogSatiri> update;
    QList<GrupGoruntusu> gruplar;
    QString baglantiHatasi;

    void logBosaltildi(LogTuru aTur) override {
        (aTur == LogTuru::Aktarim ? aktarim : update).clear();
    }
    void logSatiriEklendi(LogTuru aTur, const LogSatiri &aSatir) override {
        (aTur == LogTuru::Aktarim ? aktarim : update).append(aSatir);
    }
    void tabloYuklendi(YuklenenTablo aHangi, std::shared_ptr<MemTable> aTablo) override {
        if (aHangi == YuklenenTablo::SqlList)
            gruplar = GrupGoruntuleri(*aTablo);
    }
    void mesaj(const QString &aMetin) override { Dialogs::current().message(aMetin); }
    void hata(const QString &aMetin, const QString &aAyrinti) override {
        baglantiHatasi = aMetin + aAyrinti;
    }
};

QJsonArray jsonSatirlari(const QList<LogSatiri> &aSatirlar, bool aUpdate) {
    QJsonArray dizi;
    for (const LogSatiri &s : aSatirlar) {
        QJsonObject o{{QStringLiteral("Id"), s.id}, {QStringLiteral("basarili"), s.basarili}};
        if (aUpdate) {
            o.insert(QStringLiteral("aciklama"), s.aciklama);
        } else {
            o.insert(QStringLiteral("grup"), s.aktarilan);
            o.insert(QStringLiteral("kayitSayisi"), s.kayitSayisi.value_or(0));
            o.insert(QStringLiteral("aciklama"), s.aciklama);
        }
        // The server's message of a failed statement or check query.
        if (!s.hata.isEmpty())
            o.insert(QStringLiteral("hata"), s.hata);
        dizi.append(o);
    }
    return dizi;
}

QString tablo(const QString &aBaslik, const QList<LogSatiri> &aSatirlar, bool aUpdate) {
    QList<QStringList> hucreler{{QStringLiteral("Id"),
                                 aUpdate ? QStringLiteral("Açıklama") : QStringLiteral("Grup"),
                                 QStringLiteral("Kayıt S."), QStringLiteral("Sonuç")}};
    for (const LogSatiri &s : aSatirlar) {
        QString sonuc = s.basarili ? LogTablosu::BasariliMetni : LogTablosu::BasarisizMetni;
        // A transfer row's description is its error; an update row's error follows the result.
        const QString ayrinti = aUpdate ? s.hata : s.aciklama;
        if (!ayrinti.isEmpty())
            sonuc += QStringLiteral(" ") + QString(ayrinti).replace(QLatin1Char('\n'), ' ');
        const QString ad = aUpdate ? s.aciklama : s.aktarilan;
        hucreler.append({QString::number(s.id), QString(ad).replace(QLatin1Char('\n'), ' '),
                         aUpdate ? QString() : QString::number(s.kayitSayisi.value_or(0)), sonuc});
    }
    QList<qsizetype> genislik(4, 0);
    for (const QStringList &satir : hucreler)
        for (int i = 0; i < 4; ++i)
            genislik[i] = qMax(genislik[i], satir.at(i).size());
    QString metin = aBaslik + QLatin1Char('\n');
    for (const QStringList &satir : hucreler) {
        QString cizgi = satir.at(0).leftJustified(genislik[0]) + QStringLiteral("  ") +
                        satir.at(1).leftJustified(genislik[1]) + QStringLiteral("  ") +
                        satir.at(2).rightJustified(genislik[2]) + QStringLiteral("  ") +
                        satir.at(3);
        metin += cizgi + QLatin1Char('\n');
    }
    return metin;
}

bool hepsiBasarili(const QList<LogSatiri> &aSatirlar) {
    for (const LogSatiri &s : aSatirlar)
        if (!s.basarili)
            return false;
    return true;
}

int calistirUygulamada(const Secenekler &s) {
    ConsoleDialogs diyaloglar;
    Dialogs *onceki = Dialogs::install(&diyaloglar);
    struct Geri {
        Dialogs *onceki;
        ~Geri() { Dialogs::install(onceki); }
    } geri{onceki};

    if (!s.ayarlar.isEmpty())
        InstallationSettings::setFilePath(s.ayarlar);

    // Sign-in, as the sign-in window does it.
    const QString sifre = sifreOku(s.sifreDosyasi);
    if (GirisIslemi::BosMetin(s.kullanici))
        throw AppError(GirisIslemi::BosKullaniciMetni);
    if (GirisIslemi::BosMetin(sifre))
        throw AppError(GirisIslemi::BosParolaMetni);
    MemTable mdKullanici(QStringLiteral("mdKullanici"));
    MemTable mdVersionTakip(QStringLiteral("mdVersionTakip"));
    GirisIslemi::KullaniciTanimla(mdKullanici);
    GirisIslemi::VersionTanimla(mdVersionTakip);
    int kullaniciId = 0;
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

    // The connection record, then the connect the window makes, on this thread.
    const std::shared_ptr<TAktarimSabitlerBilgi> kayit = AktarimSabitleriniOku();
    CalismaDegerleri degerler;
    degerler.firmaDegeri = s.firma.isEmpty() ? QString::number(kayit->FAktFirma) : s.firma;
    if (degerler.firmaId() <= 0)
        throw AppError(QStringLiteral("Aktarılacak firma belirtilmedi (--firma)."));
    degerler.FAktCatolog = kayit->FAktCatolog;
    degerler.FTembrixCatolog = kayit->FTembrixCatolog;
    degerler.dbBirlestir = s.dbBirlestir;
    degerler.dtBastarihi = s.baslangic;
    degerler.dtBittarihi = s.bitis;
    const BaglantiBilgisi hedef{kayit->FTembrixDataSource, kayit->FTembrixUserID,
                                kayit->FTembrixPassWord, kayit->FTembrixCatolog,
                                kayit->FAktCatolog};
    const BaglantiBilgisi kaynak{kayit->FAktDataSource, kayit->FAktUserId, kayit->FAktPassWord,
                                 kayit->FAktCatolog, kayit->FTembrixCatolog};

    KomutGozlemcisi gozlemci;
    AktarimMotoru motor(gozlemci);
    try {
        if (!motor.Baglan(hedef, kaynak, degerler, kullaniciId))
            throw AppError(gozlemci.baglantiHatasi);
    } catch (const std::exception &e) {
        if (!gozlemci.baglantiHatasi.isEmpty())
            throw;
        throw AppError(BaglantiIslemleri::AcilisHatasiMetni + AppError::messageOf(e));
    }
    const AktarimCalistirma::TumunuAktarSonucu sonuc =
        motor.Tumu(degerler, gozlemci.gruplar, s.temizle, kullaniciId);

    const QList<LogSatiri> &aktarim = gozlemci.aktarim;
    const QList<LogSatiri> &update = gozlemci.update;
    if (s.json) {
        QJsonObject cikti{{QStringLiteral("aktarim"), jsonSatirlari(aktarim, false)},
                          {QStringLiteral("update"), jsonSatirlari(update, true)},
                          {QStringLiteral("sonuc"), sonucAdi(sonuc.sonuc)}};
        if (!sonuc.hata.isEmpty())
            cikti.insert(QStringLiteral("hata"), sonuc.hata);
        if (sonuc.baslangic.isValid())
            cikti.insert(QStringLiteral("baslangic"), sonuc.baslangic.toString(u"HH:mm:ss"));
        if (sonuc.bitis.isValid())
            cikti.insert(QStringLiteral("bitis"), sonuc.bitis.toString(u"HH:mm:ss"));
        if (sonuc.gecenSaniye >= 0)
            cikti.insert(QStringLiteral("gecenSaniye"), sonuc.gecenSaniye);
        yaz(stdout, QString::fromUtf8(QJsonDocument(cikti).toJson(QJsonDocument::Indented)));
    } else {
        QString metin = tablo(QStringLiteral("Aktarım"), aktarim, false) + QLatin1Char('\n') +
                        tablo(QStringLiteral("Update"), update, true) + QLatin1Char('\n') +
                        QStringLiteral("Sonuç: ") + sonucAdi(sonuc.sonuc);
        if (sonuc.gecenSaniye >= 0)
            metin += QStringLiteral(" (%1 Sn.)").arg(sonuc.gecenSaniye);
        if (!sonuc.hata.isEmpty())
            metin += QStringLiteral(": ") + sonuc.hata;
        yaz(stdout, metin + QLatin1Char('\n'));
    }

    using S = AktarimCalistirma::Sonuc;
    if (sonuc.sonuc == S::HekimYok || sonuc.sonuc == S::ZatenCalisiyor)
        return HeadlessAktarim::Baslamadi;
    const bool tamam = sonuc.sonuc == S::Tamamlandi || sonuc.sonuc == S::Temizlendi;
    return tamam && hepsiBasarili(aktarim) && hepsiBasarili(update) ? HeadlessAktarim::Basarili
                                                                    : HeadlessAktarim::Basarisiz;
}
} // namespace

bool HeadlessAktarim::istendi(const QStringList &arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--")) {
            return arguments.value(i + 1) == KomutAdi;
        }
        if (a.startsWith(QLatin1Char('-'))) {
            if (DegerliSecenekler.contains(a))
                ++i;
            continue;
        }
        return a == KomutAdi;
    }
    return false;
}

int HeadlessAktarim::calistir(int argc, char *argv[]) {
    // A console application: no display, no platform plugin, no window drawn.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("aktarim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(AKTARIM_VERSION));

    try {
        return calistirUygulamada(secenekleriOku(QCoreApplication::arguments()));
    } catch (const std::exception &e) {
        yaz(stderr, QStringLiteral("aktarim aktar: ") + AppError::messageOf(e) + QLatin1Char('\n'));
        return Baslamadi;
    }
}
