#include "CalismaRaporu.h"

#include "AppError.h"
#include "CalismaGecmisi.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace {
QString alan(const QJsonObject &aSatir, const char *aAd) {
    return aSatir.value(QLatin1String(aAd)).toString();
}

const QLocale &turkce() {
    static const QLocale yerel(QLocale::Turkish, QLocale::Turkey);
    return yerel;
}

// A count with the Turkish thousands separator; a dash for none.
QString sayi(const QString &aMetin) {
    bool tamam = false;
    const qint64 n = aMetin.toLongLong(&tamam);
    if (tamam)
        return turkce().toString(n);
    return aMetin.isEmpty() ? QStringLiteral("–") : aMetin;
}

qint64 satirSayisi(const QJsonObject &aGrup) { return alan(aGrup, "ETKILENEN_SATIR").toLongLong(); }

bool basarisiz(const QJsonObject &aGrup) {
    const QString d = alan(aGrup, "DURUM");
    return d == QLatin1String("Basarisiz") || d == QLatin1String("IptalEdildi");
}

// Groups mostly take well under a second: whole seconds would read 0 for most of them.
QString grupSuresi(const QString &aMilisaniye) {
    bool tamam = false;
    const qint64 ms = aMilisaniye.toLongLong(&tamam);
    if (!tamam)
        return QStringLiteral("–");
    if (ms < 1000)
        return QStringLiteral("%1 ms").arg(ms);
    return turkce().toString(double(ms) / 1000.0, 'f', 1) + QStringLiteral(" sn");
}

// What the validation proved, what the check query said and the server's message.
QString kontrolMetni(const QJsonObject &aGrup) {
    QStringList metinler;
    if (const QString d = CalismaGecmisi::dogrulamaMetni(aGrup); d != QStringLiteral("–"))
        metinler << d;
    for (const char *ad : {"KONTROL_HATASI", "HATA"})
        if (!alan(aGrup, ad).isEmpty())
            metinler << alan(aGrup, ad);
    return metinler.isEmpty() ? QStringLiteral("–")
                              : metinler.join(QStringLiteral(" / ")).replace(u'\n', u' ');
}

QString firmaMetni(const QJsonObject &aCalisma) {
    const QString ad = alan(aCalisma, "FIRMA_ADI");
    return ad.isEmpty() ? QStringLiteral("Firma %1").arg(alan(aCalisma, "FIRMA_ID")) : ad;
}

// DejaVu Sans has every Turkish letter and is embedded in the file; where it is not installed
// the platform's sans serif stands in.
QFont yazi(double aPunto, bool aKalin = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(aPunto);
    f.setBold(aKalin);
    return f;
}

const QColor koyu(40, 40, 40);
const QColor gri(110, 110, 110);
const QColor cubukRengi(52, 101, 164);
const QColor hataRengi(204, 0, 0);
const QColor baslikZemini(225, 230, 238);
const QColor satirZemini(244, 246, 250);

struct Sutun {
    const char *baslik;
    double genislik; // mm
    Qt::Alignment hiza;
};

const Sutun sutunlar[] = {
    {"Sıra", 10, Qt::AlignRight},      {"Grup", 41, Qt::AlignLeft},
    {"Durum", 30, Qt::AlignLeft},      {"Kaynak", 17, Qt::AlignRight},
    {"Etkilenen", 20, Qt::AlignRight}, {"Doğrulama / İleti", 46, Qt::AlignLeft},
    {"Süre", 16, Qt::AlignRight}};

class Cizim {
public:
    Cizim(QPdfWriter &aYazici, const QJsonObject &aCalisma, const QJsonArray &aGruplar)
        : m_yazici(aYazici), m_calisma(aCalisma), m_gruplar(aGruplar) {}

    int ciz() {
        if (!m_p.begin(&m_yazici))
            throw AppError(QStringLiteral("Rapor çizilemedi."));
        m_mm = m_yazici.resolution() / 25.4;
        m_genislik = m_yazici.width();
        m_yukseklik = m_yazici.height();
        sayfalariBol();
        m_sayfaSayisi = 1 + int(m_sayfalar.size());
        ilkSayfa();
        for (int s = 0; s < m_sayfalar.size(); ++s) {
            m_yazici.newPage();
            tabloSayfasiCiz(s);
        }
        m_p.end();
        return m_sayfaSayisi;
    }

private:
    double mm(double aMilimetre) const { return aMilimetre * m_mm; }

    double yaz(const QRectF &aYer, const QString &aMetin, const QFont &aYazi,
               Qt::Alignment aHiza = Qt::AlignLeft | Qt::AlignVCenter, const QColor &aRenk = koyu) {
        m_p.setFont(aYazi);
        m_p.setPen(aRenk);
        const QString kisa =
            QFontMetricsF(aYazi, &m_yazici).elidedText(aMetin, Qt::ElideRight, aYer.width());
        m_p.drawText(aYer, int(aHiza | Qt::AlignVCenter), kisa);
        return aYer.bottom();
    }

    double satirYuksekligi(const QFont &aYazi) const {
        return QFontMetricsF(aYazi, &m_yazici).height() * 1.35;
    }

    double altBilgiYuksekligi() const { return mm(8); }

    void altBilgi(int aSayfa) {
        const QFont f = yazi(8);
        const QRectF yer(0, m_yukseklik - satirYuksekligi(f), m_genislik, satirYuksekligi(f));
        m_p.setPen(QPen(gri, mm(0.2)));
        m_p.drawLine(QPointF(0, yer.top()), QPointF(m_genislik, yer.top()));
        yaz(yer,
            QStringLiteral("%1 · Çalışma %2").arg(firmaMetni(m_calisma), alan(m_calisma, "ID")), f,
            Qt::AlignLeft, gri);
        yaz(yer, QStringLiteral("Sayfa %1 / %2").arg(aSayfa).arg(m_sayfaSayisi), f, Qt::AlignRight,
            gri);
    }

    void ilkSayfa() {
        double y = 0;
        const QFont baslik = yazi(18, true);
        y = yaz(QRectF(0, y, m_genislik, satirYuksekligi(baslik)),
                QStringLiteral("Aktarım Çalışması Raporu"), baslik);
        const QFont firma = yazi(14);
        y = yaz(QRectF(0, y, m_genislik, satirYuksekligi(firma)), firmaMetni(m_calisma), firma);
        y += mm(2);
        m_p.setPen(QPen(cubukRengi, mm(0.6)));
        m_p.drawLine(QPointF(0, y), QPointF(m_genislik, y));
        y += mm(4);

        const QString bitis = alan(m_calisma, "BITIS");
        QString gruplar = sayi(alan(m_calisma, "GRUP_SAYISI"));
        const QString basarisizSayisi = alan(m_calisma, "BASARISIZ");
        const QString isaretli = alan(m_calisma, "ISARETLI");
        if (!basarisizSayisi.isEmpty())
            gruplar +=
                QStringLiteral(" (başarısız %1, işaretli %2)")
                    .arg(basarisizSayisi, isaretli.isEmpty() ? QStringLiteral("0") : isaretli);
        QList<QPair<QString, QString>> bilgiler{
            {QStringLiteral("Firma"),
             alan(m_calisma, "FIRMA_ID") + QStringLiteral(" - ") + firmaMetni(m_calisma)},
            {QStringLiteral("Çalışma No"), alan(m_calisma, "ID")},
            {QStringLiteral("Kip"), CalismaGecmisi::kipMetni(alan(m_calisma, "KIP"))},
            {QStringLiteral("Kullanıcı"), alan(m_calisma, "KULLANICI")},
            {QStringLiteral("Bilgisayar"), alan(m_calisma, "BILGISAYAR_ADI")},
            {QStringLiteral("Program sürümü"), alan(m_calisma, "PROGRAM_SURUMU")},
            {QStringLiteral("Başlama"), CalismaGecmisi::zamanMetni(alan(m_calisma, "BASLAMA"))},
            {QStringLiteral("Bitiş"),
             bitis.isEmpty() ? QStringLiteral("–") : CalismaGecmisi::zamanMetni(bitis)},
            {QStringLiteral("Süre"), CalismaGecmisi::sureMetni(alan(m_calisma, "SURE_MS"))},
            {QStringLiteral("Sonuç"), CalismaGecmisi::sonucMetni(alan(m_calisma, "SONUC"), bitis)},
            {QStringLiteral("Gruplar"), gruplar}};
        if (const QString k = CalismaGecmisi::kontrolOzeti(m_calisma); !k.isEmpty())
            bilgiler.append({QStringLiteral("Kontrol listesi"), k});
        const QFont etiket = yazi(10.5, true);
        const QFont deger = yazi(10.5);
        const double satir = satirYuksekligi(deger);
        for (const auto &[ad, metin] : bilgiler) {
            yaz(QRectF(0, y, mm(42), satir), ad + QLatin1Char(':'), etiket);
            y = yaz(QRectF(mm(42), y, m_genislik - mm(42), satir),
                    metin.isEmpty() ? QStringLiteral("–") : metin, deger);
        }
        const QString hata = alan(m_calisma, "HATA");
        if (!hata.isEmpty()) {
            yaz(QRectF(0, y, mm(42), satir), QStringLiteral("Hata:"), etiket, Qt::AlignLeft,
                hataRengi);
            m_p.setFont(deger);
            m_p.setPen(hataRengi);
            const QRectF yer(mm(42), y + mm(1), m_genislik - mm(42), satir * 3);
            m_p.drawText(yer, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, hata);
            y += satir * 3;
        }
        y += mm(6);
        grafik(y);
        altBilgi(1);
    }

    // Horizontal bars, largest first, as many as stay legible; the table lists them all.
    void grafik(double aUst) {
        const QFont baslik = yazi(12, true);
        double y = yaz(QRectF(0, aUst, m_genislik, satirYuksekligi(baslik)),
                       QStringLiteral("Gruplara Göre Aktarılan Satır"), baslik);
        const QFont not_ = yazi(8.5);
        const double notSatiri = satirYuksekligi(not_);
        QList<QJsonObject> gruplar;
        for (const QJsonValue &d : m_gruplar)
            gruplar.append(d.toObject());
        if (gruplar.isEmpty()) {
            yaz(QRectF(0, y, m_genislik, notSatiri), QStringLiteral("Kaydedilmiş grup yok."),
                yazi(10), Qt::AlignLeft, gri);
            return;
        }
        std::stable_sort(gruplar.begin(), gruplar.end(),
                         [](const QJsonObject &a, const QJsonObject &b) {
                             return satirSayisi(a) > satirSayisi(b);
                         });
        const double alt = m_yukseklik - altBilgiYuksekligi() - notSatiri * 2;
        const double enAz = mm(5.2);
        const qsizetype sigan = qMax<qsizetype>(1, qsizetype((alt - y) / enAz));
        const qsizetype gosterilen = qMin(sigan, gruplar.size());
        const double satir = qMin(mm(9), (alt - y) / double(gosterilen));

        const double etiketGenisligi = mm(55);
        const double degerGenisligi = mm(24);
        const double cubukBasi = etiketGenisligi + mm(2);
        const double cubukAlani = m_genislik - cubukBasi - degerGenisligi - mm(2);
        const qint64 enCok = qMax<qint64>(1, satirSayisi(gruplar.first()));
        const QFont ad = yazi(qBound(7.0, satir / mm(1) * 1.6, 9.5));
        bool hataVar = false;
        for (qsizetype i = 0; i < gosterilen; ++i) {
            const QJsonObject &g = gruplar.at(i);
            const double ust = y + satir * double(i);
            yaz(QRectF(0, ust, etiketGenisligi, satir), alan(g, "GRUP_ADI"), ad, Qt::AlignRight);
            const double boy = cubukAlani * double(satirSayisi(g)) / double(enCok);
            const bool kirmizi = basarisiz(g);
            hataVar = hataVar || kirmizi;
            m_p.fillRect(QRectF(cubukBasi, ust + satir * 0.18, qMax(boy, mm(0.4)), satir * 0.64),
                         kirmizi ? hataRengi : cubukRengi);
            yaz(QRectF(cubukBasi + boy + mm(1.5), ust, degerGenisligi, satir),
                turkce().toString(satirSayisi(g)), ad);
        }
        const double eksenAlti = y + satir * double(gosterilen);
        m_p.setPen(QPen(koyu, mm(0.3)));
        m_p.drawLine(QPointF(cubukBasi, y), QPointF(cubukBasi, eksenAlti));
        QStringList notlar;
        if (gosterilen < gruplar.size())
            notlar << QStringLiteral("En çok satır aktarılan %1 grup gösterildi (toplam %2); "
                                     "tümü sonraki sayfalardaki tabloda.")
                          .arg(gosterilen)
                          .arg(gruplar.size());
        if (hataVar)
            notlar << QStringLiteral("Kırmızı çubuk: başarısız ya da iptal edilen grup.");
        double notY = eksenAlti + mm(1);
        for (const QString &n : notlar)
            notY = yaz(QRectF(0, notY, m_genislik, notSatiri), n, not_, Qt::AlignLeft, gri);
    }

    double baslikYuksekligi() const { return satirYuksekligi(yazi(12, true)) + mm(3); }
    double tabloSatiri() const { return satirYuksekligi(yazi(9)) * 1.15; }

    // The messages column wraps, up to this many lines; the other cells are cut to one.
    static constexpr int enCokIletiSatiri = 4;
    static constexpr int iletiSutunu = 5;

    double iletiSatiri() const { return QFontMetricsF(yazi(9), &m_yazici).lineSpacing(); }
    double hucreBoslugu() const { return mm(1.2); }

    double satirBoyu(const QJsonObject &aGrup) const {
        const double genislik = mm(sutunlar[iletiSutunu].genislik) - 2 * hucreBoslugu();
        const QRectF kapsam =
            QFontMetricsF(yazi(9), &m_yazici)
                .boundingRect(QRectF(0, 0, genislik, 1e9), Qt::TextWordWrap | Qt::AlignLeft,
                              kontrolMetni(aGrup));
        const int satir =
            qBound(1, int(std::lround(kapsam.height() / iletiSatiri())), enCokIletiSatiri);
        return qMax(tabloSatiri(), satir * iletiSatiri() + (tabloSatiri() - iletiSatiri()));
    }

    // Rows fill each page from the top; each page starts with the header.
    void sayfalariBol() {
        const double alan =
            m_yukseklik - baslikYuksekligi() - tabloSatiri() - altBilgiYuksekligi() - mm(2);
        double dolu = 0;
        for (qsizetype i = 0; i < m_gruplar.size(); ++i) {
            const double boy = satirBoyu(m_gruplar.at(i).toObject());
            if (m_sayfalar.isEmpty() || dolu + boy > alan) {
                m_sayfalar.append({i, i});
                dolu = 0;
            }
            m_sayfalar.last().second = i + 1;
            dolu += boy;
        }
    }

    void hucreler(double aUst, double aBoy, const QStringList &aMetinler, const QFont &aYazi,
                  const QColor &aRenk = koyu) {
        double x = 0;
        for (qsizetype c = 0; c < aMetinler.size(); ++c) {
            const Sutun &s = sutunlar[c];
            const QRectF yer(x + hucreBoslugu(), aUst, mm(s.genislik) - 2 * hucreBoslugu(), aBoy);
            if (c == iletiSutunu && aBoy > tabloSatiri()) {
                m_p.setFont(aYazi);
                m_p.setPen(aRenk);
                const double pay = (tabloSatiri() - iletiSatiri()) / 2;
                m_p.drawText(yer.adjusted(0, pay, 0, -pay),
                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, aMetinler.at(c));
            } else {
                yaz(QRectF(yer.left(), aUst, yer.width(), tabloSatiri()), aMetinler.at(c), aYazi,
                    s.hiza, aRenk);
            }
            x += mm(s.genislik);
        }
    }

    void tabloSayfasiCiz(int aSira) {
        const QFont baslik = yazi(12, true);
        yaz(QRectF(0, 0, m_genislik, satirYuksekligi(baslik)), QStringLiteral("Grupların Tablosu"),
            baslik);
        double y = baslikYuksekligi();
        const double genislik = [] {
            double toplam = 0;
            for (const Sutun &s : sutunlar)
                toplam += s.genislik;
            return toplam;
        }();
        m_p.fillRect(QRectF(0, y, mm(genislik), tabloSatiri()), baslikZemini);
        QStringList basliklar;
        for (const Sutun &s : sutunlar)
            basliklar << QString::fromUtf8(s.baslik);
        hucreler(y, tabloSatiri(), basliklar, yazi(9, true));
        y += tabloSatiri();
        const auto [ilk, son] = m_sayfalar.at(aSira);
        const QFont f = yazi(9);
        for (qsizetype i = ilk; i < son; ++i) {
            const QJsonObject g = m_gruplar.at(i).toObject();
            const double boy = satirBoyu(g);
            if ((i - ilk) % 2 == 1)
                m_p.fillRect(QRectF(0, y, mm(genislik), boy), satirZemini);
            hucreler(y, boy,
                     {QString::number(i + 1), alan(g, "GRUP_ADI"),
                      CalismaGecmisi::durumMetni(alan(g, "DURUM")), sayi(alan(g, "KAYNAK_SAYISI")),
                      sayi(alan(g, "ETKILENEN_SATIR")), kontrolMetni(g),
                      grupSuresi(alan(g, "SURE_MS"))},
                     f, basarisiz(g) || CalismaGecmisi::dogrulanamadi(g) ? hataRengi : koyu);
            y += boy;
        }
        m_p.setPen(QPen(gri, mm(0.2)));
        m_p.drawLine(QPointF(0, y), QPointF(mm(genislik), y));
        altBilgi(aSira + 2);
    }

    QPdfWriter &m_yazici;
    const QJsonObject &m_calisma;
    const QJsonArray &m_gruplar;
    QPainter m_p;
    double m_mm = 1;
    double m_genislik = 0;
    double m_yukseklik = 0;
    int m_sayfaSayisi = 1;
    // Each table page's groups, [first, end).
    QList<QPair<qsizetype, qsizetype>> m_sayfalar;
};
} // namespace

namespace CalismaRaporu {
QByteArray pdf(const QJsonObject &aCalisma, const QJsonArray &aGruplar, int *aSayfaSayisi) {
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    int sayfa = 0;
    {
        QPdfWriter yazici(&tampon);
        yazici.setResolution(300);
        yazici.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter));
        yazici.setTitle(QStringLiteral("Aktarım Çalışması Raporu - %1 - Çalışma %2")
                            .arg(firmaMetni(aCalisma), alan(aCalisma, "ID")));
        yazici.setCreator(QStringLiteral("aktarim"));
        sayfa = Cizim(yazici, aCalisma, aGruplar).ciz();
    }
    if (aSayfaSayisi)
        *aSayfaSayisi = sayfa;
    return bayt;
}

int yaz(const QJsonObject &aCalisma, const QJsonArray &aGruplar, const QString &aDosya) {
    int sayfa = 0;
    const QByteArray bayt = pdf(aCalisma, aGruplar, &sayfa);
    QSaveFile dosya(aDosya);
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(bayt) != bayt.size() || !dosya.commit())
        throw AppError(
            QStringLiteral("Rapor dosyası yazılamadı: %1: %2").arg(aDosya, dosya.errorString()));
    return sayfa;
}

QString dosyaAdi(const QJsonObject &aCalisma) {
    return QStringLiteral("Aktarim-Raporu-%1.pdf").arg(alan(aCalisma, "ID"));
}
} // namespace CalismaRaporu
