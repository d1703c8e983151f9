#include "DemoKatalogUretici.h"

#include "AppError.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace {
// A group of the base catalogue that is split into date slices: its folder's slug, the source
// date column its query is sliced on and the target's copy of that date as the group's check
// queries name it (on the group's own rows, or on the parent they hang from). Listed in the order
// slices are handed out: the largest tables first.
struct Bolunen {
    const char *slug;
    const char *kaynakTarihi;
    const char *hedefTarihi;
};
const Bolunen BolunenGruplar[] = {
    {"muayene-bilgileri", "M.MUAYENE_TARIHI", "T.MUAYENETARIHI"},
    {"muayene-tanilari-ana-tani", "M.MUAYENE_TARIHI", "TM.MUAYENETARIHI"},
    {"receteler", "R.RECETE_TARIHI", "T.RECETETARIHI"},
    {"recete-ilaclari", "R.RECETE_TARIHI", "TR.RECETETARIHI"},
    {"asi-uygulamalari", "U.UYGULAMA_TARIHI", "T.UYGULAMATARIHI"},
    {"laboratuvar-sonuclari", "L.ISTEM_TARIHI", "T.ISTEMTARIHI"},
    {"muayene-tanilari-ek-tani", "M.MUAYENE_TARIHI", "TM.MUAYENETARIHI"},
};
constexpr int BolunenSayisi = int(std::size(BolunenGruplar));

const Bolunen *bolunen(const QString &slug) {
    for (const Bolunen &b : BolunenGruplar)
        if (slug == QLatin1String(b.slug))
            return &b;
    return nullptr;
}

// Months counted from IlkYil-01.
QDate ayBasi(int ay) { return QDate(DemoKatalogUretici::IlkYil + ay / 12, ay % 12 + 1, 1); }
QString ayAdi(int ay) { return ayBasi(ay).toString(QStringLiteral("yyyy-MM")); }
QString gunMetni(int ay) { return ayBasi(ay).toString(QStringLiteral("yyyy-MM-dd")); }

// Months [ilk, son] of one slice.
struct Dilim {
    int ilk, son;
    bool acikBas, acikSon;
    QString ad() const {
        if (ilk == son)
            return ayAdi(ilk);
        if (ilk % 12 == 0 && son == ilk + 11)
            return QString::number(ayBasi(ilk).year());
        return ayAdi(ilk) + QStringLiteral(" - ") + ayAdi(son);
    }
    QString slug() const { return ad().remove(QLatin1Char(' ')); }
    // The slice as a condition on `sutun`, to be placed after a WHERE clause.
    QString kosul(const QString &sutun) const {
        QString k;
        if (!acikBas)
            k += QStringLiteral(" AND %1 >= '%2'").arg(sutun, gunMetni(ilk));
        if (!acikSon)
            k += QStringLiteral(" AND %1 < '%2'").arg(sutun, gunMetni(son + 1));
        return k;
    }
};

QList<Dilim> dilimler(int adet) {
    QList<Dilim> liste;
    for (int i = 0; i < adet; ++i) {
        const int ilk = i * DemoKatalogUretici::AySayisi / adet;
        const int son = (i + 1) * DemoKatalogUretici::AySayisi / adet - 1;
        liste.append({ilk, son, i == 0, i == adet - 1});
    }
    return liste;
}

QByteArray oku(const QString &yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Dosya okunamadı: %1 (%2)").arg(yol, f.errorString()));
    return f.readAll();
}

QString metinOku(const QString &yol) {
    return QFileInfo::exists(yol) ? QString::fromUtf8(oku(yol)) : QString();
}

void yazDosya(const QString &yol, const QByteArray &icerik) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(icerik) != icerik.size() ||
        !f.flush())
        throw AppError(QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(yol, f.errorString()));
}

// Copies the files of `kaynak` (subfolders included) into `hedef` byte for byte, except the
// relative paths in `haric`.
void klasorKopyala(const QString &kaynak, const QString &hedef, const QStringList &haric = {}) {
    const QDir kok(kaynak);
    QDirIterator it(kaynak, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        const QString goreli = kok.relativeFilePath(yol);
        if (!haric.contains(goreli))
            yazDosya(QDir(hedef).filePath(goreli), oku(yol));
    }
}

// grup.ini with the given keys' values replaced; the other lines as they stand.
QByteArray iniDegistir(const QString &ini, const QList<QPair<QString, QString>> &degerler) {
    QStringList satirlar = ini.split(QLatin1Char('\n'));
    for (const auto &[anahtar, deger] : degerler) {
        const QString bas = anahtar + QLatin1Char('=');
        bool bulundu = false;
        for (QString &satir : satirlar)
            if (satir.startsWith(bas)) {
                satir = bas + deger;
                bulundu = true;
            }
        if (!bulundu)
            throw AppError(QStringLiteral("grup.ini içinde %1 yok").arg(anahtar));
    }
    return satirlar.join(QLatin1Char('\n')).toUtf8();
}

QString iniDegeri(const QString &ini, const QString &anahtar) {
    const QString bas = anahtar + QLatin1Char('=');
    for (const QString &satir : ini.split(QLatin1Char('\n')))
        if (satir.startsWith(bas))
            return satir.mid(bas.size()).remove(QLatin1Char('\r'));
    return QString();
}

// A check query file of a split group narrowed to one slice. The file is its two metadata lines
// and a query whose last condition, a WHERE clause, ends right before the closing parenthesis
// that ends the query (that of its EXISTS); the slice's range on the target's copy of the sliced
// date is added to that condition (the rows it finds are the group's own by their source keys,
// and carry the date they had in the source), and the description says which months are looked
// for. Raises AppError naming the file when it has another form.
QByteArray kontrolDilimi(const QString &yol, const QString &metin, const Bolunen &b,
                         const Dilim &d) {
    const auto bicimDisi = [&](const QString &neden) {
        return AppError(QStringLiteral("Kontrol sorgusu dilimlenemez: %1 (%2)").arg(yol, neden));
    };
    QStringList satirlar = metin.split(QLatin1Char('\n'));
    if (satirlar.size() < 3 || !satirlar.at(0).startsWith(QLatin1String("-- TABLO_ISMI: ")) ||
        !satirlar.at(1).startsWith(QLatin1String("-- ACIKLAMA: ")))
        throw bicimDisi(QStringLiteral("ilk iki satır TABLO_ISMI ve ACIKLAMA olmalı"));
    const QString sorgu = satirlar.mid(2).join(QLatin1Char('\n'));
    const qsizetype kapanis = sorgu.lastIndexOf(QLatin1Char(')'));
    if (kapanis < 0 || !sorgu.mid(kapanis + 1).trimmed().isEmpty())
        throw bicimDisi(QStringLiteral("sorgu bir kapanan parantezle bitmeli"));
    const qsizetype kosul = sorgu.lastIndexOf(QLatin1String("WHERE "), kapanis);
    if (kosul < 0 || sorgu.mid(kosul, kapanis - kosul).contains(QLatin1Char('(')) ||
        sorgu.mid(kosul, kapanis - kosul).contains(QLatin1Char(')')))
        throw bicimDisi(QStringLiteral("son parantezden önce bir WHERE koşulu olmalı"));
    const QString tarih = QLatin1String(b.hedefTarihi);
    const QString takma = tarih.section(QLatin1Char('.'), 0, 0);
    // The date's table is a target table of the query under that alias.
    if (!sorgu.contains(QRegularExpression(QStringLiteral("%nrvl\\.(?:dbo\\.)?\\w+\\s+%1\\b")
                                               .arg(QRegularExpression::escape(takma)))))
        throw bicimDisi(QStringLiteral("%1 takma adlı hedef tablosu sorguda yok").arg(takma));
    QString onceki = sorgu.left(kapanis);
    while (!onceki.isEmpty() && onceki.back().isSpace())
        onceki.chop(1);
    const QString dilimli = onceki + d.kosul(tarih) + QLatin1Char('\n') + sorgu.mid(kapanis);
    satirlar[1] += QStringLiteral(" Yalnız %1 dönemine%2 bakılır.")
                       .arg(d.ad(), d.acikBas   ? QStringLiteral(" (öncesiyle birlikte)")
                                    : d.acikSon ? QStringLiteral(" (sonrasıyla birlikte)")
                                                : QString());
    return (satirlar.mid(0, 2).join(QLatin1Char('\n')) + QLatin1Char('\n') + dilimli).toUtf8();
}

QStringList kontrolDosyalari(const QString &grupKlasoru) {
    return QDir(QDir(grupKlasoru).filePath(QStringLiteral("kontrol")))
        .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

struct OrnekGrup {
    QString yol;  // folder in the base catalogue
    QString slug; // folder name without its number
    const Bolunen *bolunen;
};

QList<OrnekGrup> ornekGruplar(const QString &ornekKlasor) {
    const QDir gruplar(QDir(ornekKlasor).filePath(QStringLiteral("gruplar")));
    if (!gruplar.exists())
        throw AppError(
            QStringLiteral("Katalog klasöründe gruplar klasörü yok: %1").arg(ornekKlasor));
    static const QRegularExpression ad(QStringLiteral("^\\d{3}-(.+)$"));
    QList<OrnekGrup> liste;
    int bulunan = 0;
    for (const QString &klasor : gruplar.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QRegularExpressionMatch m = ad.match(klasor);
        if (!m.hasMatch())
            throw AppError(QStringLiteral("Grup klasörünün adı NNN-ad biçiminde değil: %1")
                               .arg(gruplar.filePath(klasor)));
        const Bolunen *b = bolunen(m.captured(1));
        if (b) {
            ++bulunan;
            const QString firma =
                metinOku(gruplar.filePath(klasor + QStringLiteral("/FIRMASQL.sql")));
            if (!firma.contains(QLatin1String("%dbBirlestir")))
                throw AppError(
                    QStringLiteral("%1 grubunun kaynak sorgusunda %dbBirlestir yok").arg(klasor));
            // Every slice gets the group's check queries on its own months: a group without
            // one, or with one that cannot be narrowed, would leave its slices unguarded.
            const QString grupYolu = gruplar.filePath(klasor);
            const QStringList kontroller = kontrolDosyalari(grupYolu);
            if (kontroller.isEmpty())
                throw AppError(QStringLiteral("%1 grubunun kontrol sorgusu yok").arg(klasor));
            for (const QString &k : kontroller) {
                const QString yol = QDir(grupYolu).filePath(QStringLiteral("kontrol/") + k);
                kontrolDilimi(yol, metinOku(yol), *b, Dilim{0, 0, false, false});
            }
        }
        liste.append({gruplar.filePath(klasor), m.captured(1), b});
    }
    if (bulunan != BolunenSayisi)
        throw AppError(QStringLiteral("%1 tanıtım firmasının kataloğu değil: bölünecek grupların "
                                      "%2 tanesi var, %3 olmalı")
                           .arg(ornekKlasor)
                           .arg(bulunan)
                           .arg(BolunenSayisi));
    return liste;
}

// Slices per splittable group (by slug) for `grupSayisi` groups in all: whole months go to the
// largest tables first.
QMap<QString, int> dilimSayilari(int ornekSayisi, int grupSayisi) {
    QMap<QString, int> sayilar;
    int fazla = grupSayisi - ornekSayisi;
    for (const Bolunen &b : BolunenGruplar) {
        const int ek = qMin(fazla, DemoKatalogUretici::AySayisi - 1);
        sayilar.insert(QLatin1String(b.slug), 1 + ek);
        fazla -= ek;
    }
    return sayilar;
}

// The new order numbers of each group of the base catalogue: one per slice.
using SiraEslesmesi = QMap<qint64, QList<int>>;

// grup.ini's BAGIMLILIK in the new numbers: a group waits for every slice of each group it
// names, and a slice after the first for the slice before it (both write one table). A group that
// declares nothing keeps declaring nothing.
QString bagimlilikCevir(const QString &ini, const SiraEslesmesi &eslesme, int oncekiDilim) {
    const QStringList satirlar = ini.split(QLatin1Char('\n'));
    if (std::none_of(satirlar.begin(), satirlar.end(), [](const QString &satir) {
            return satir.startsWith(QLatin1String("BAGIMLILIK="));
        }))
        return QString();
    const QString deger = iniDegeri(ini, QStringLiteral("BAGIMLILIK")).trimmed();
    QStringList yeni;
    if (deger != QLatin1String("-")) {
        for (const QString &parca : deger.split(QLatin1Char(','), Qt::SkipEmptyParts))
            for (int s : eslesme.value(parca.trimmed().toLongLong()))
                yeni.append(QString::number(s));
    }
    if (oncekiDilim > 0)
        yeni.append(QString::number(oncekiDilim));
    return yeni.isEmpty() ? QStringLiteral("-") : yeni.join(QLatin1Char(','));
}

QByteArray iniYenile(const QString &ini, QList<QPair<QString, QString>> degerler,
                     const SiraEslesmesi &eslesme, int oncekiDilim) {
    const QString bagimlilik = bagimlilikCevir(ini, eslesme, oncekiDilim);
    if (!bagimlilik.isEmpty())
        degerler.append({QStringLiteral("BAGIMLILIK"), bagimlilik});
    return iniDegistir(ini, degerler);
}

void dilimYaz(const OrnekGrup &g, const Dilim &d, int sira, bool ilk, bool son,
              const QString &hedef, const SiraEslesmesi &eslesme) {
    const QString kaynak = g.yol;
    const auto dosya = [&](const char *ad) { return QDir(kaynak).filePath(QLatin1String(ad)); };
    // Clean-up, updates and group-level update statement go with one slice each (the clean-up
    // empties the whole table, the updates work on all of it), the rest to every slice.
    QStringList haric = {QStringLiteral("grup.ini"), QStringLiteral("FIRMASQL.sql"),
                         QStringLiteral("aciklama.txt")};
    if (!ilk)
        haric << QStringLiteral("TRUNCATE_SQL.sql");
    // Check queries are narrowed to the slice's months below.
    const QStringList kontroller = kontrolDosyalari(kaynak);
    for (const QString &k : kontroller)
        haric << QStringLiteral("kontrol/") + k;
    if (!son) {
        // The validation query compares the whole source with the target: after the last slice.
        haric << QStringLiteral("UPDATESQL.sql") << QStringLiteral("DOGRULAMASQL.sql");
        for (const QString &u : QDir(dosya("update")).entryList(QDir::Files))
            haric << QStringLiteral("update/") + u;
    }
    klasorKopyala(kaynak, hedef, haric);

    const QString ini = metinOku(dosya("grup.ini"));
    const QString grupAdi = iniDegeri(ini, QStringLiteral("GRUP_ADI")) + QLatin1Char(' ') + d.ad();
    yazDosya(
        QDir(hedef).filePath(QStringLiteral("grup.ini")),
        iniYenile(ini,
                  {{QStringLiteral("GRUP_ADI"), grupAdi},
                   {QStringLiteral("AKTARIM_SIRA"), QString::number(sira)},
                   {QStringLiteral("IS_PLANI"), ilk ? QStringLiteral("0") : QStringLiteral("1")}},
                  eslesme, ilk ? 0 : sira - 1));

    QString firma = metinOku(dosya("FIRMASQL.sql"));
    firma.replace(QLatin1String("%dbBirlestir"),
                  d.kosul(QLatin1String(g.bolunen->kaynakTarihi)).mid(1) +
                      QStringLiteral(" %dbBirlestir"));
    yazDosya(QDir(hedef).filePath(QStringLiteral("FIRMASQL.sql")), firma.toUtf8());

    QString aciklama = metinOku(dosya("aciklama.txt")).trimmed();
    if (!aciklama.isEmpty())
        aciklama += QLatin1Char(' ');
    aciklama += QStringLiteral("Bu grup yalnız %1 dönemini aktarır").arg(d.ad());
    if (d.acikBas)
        aciklama += QStringLiteral(" (öncesiyle birlikte)");
    else if (d.acikSon)
        aciklama += QStringLiteral(" (sonrasıyla birlikte)");
    aciklama += ilk ? QStringLiteral("; temizleme cümlesi bütün dönemlerin kayıtlarını siler.")
                    : QStringLiteral("; temizleme ilk dönemin grubundadır.");
    yazDosya(QDir(hedef).filePath(QStringLiteral("aciklama.txt")), aciklama.toUtf8() + '\n');

    for (const QString &k : kontroller) {
        const QString goreli = QStringLiteral("kontrol/") + k;
        const QString yol = QDir(kaynak).filePath(goreli);
        yazDosya(QDir(hedef).filePath(goreli), kontrolDilimi(yol, metinOku(yol), *g.bolunen, d));
    }
}
} // namespace

DemoKatalogUretici::DemoKatalogUretici(const QString &ornekKlasor) : m_ornekKlasor(ornekKlasor) {}

int DemoKatalogUretici::enAzGrup() const { return int(ornekGruplar(m_ornekKlasor).size()); }

int DemoKatalogUretici::enCokGrupSayisi() const {
    return qMin(EnCokGrup, enAzGrup() + BolunenSayisi * (AySayisi - 1));
}

void DemoKatalogUretici::yaz(const QString &klasor, int grupSayisi) const {
    const QList<OrnekGrup> ornek = ornekGruplar(m_ornekKlasor);
    const int enAz = int(ornek.size());
    const int enCok = qMin(EnCokGrup, enAz + BolunenSayisi * (AySayisi - 1));
    if (grupSayisi < enAz || grupSayisi > enCok)
        throw AppError(QStringLiteral("Grup sayısı %1 ile %2 arasında olmalı: %3")
                           .arg(enAz)
                           .arg(enCok)
                           .arg(grupSayisi));
    const QDir hedef(klasor);
    if (hedef.exists() && !hedef.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        throw AppError(QStringLiteral("Katalog klasörü boş değil: %1").arg(klasor));

    const QMap<QString, int> sayilar = dilimSayilari(enAz, grupSayisi);
    const QString gruplar = QDir(klasor).filePath(QStringLiteral("gruplar"));
    const auto grupKlasoru = [&](int sira, const QString &slug) {
        return QDir(gruplar).filePath(
            QStringLiteral("%1-%2").arg(sira, 3, 10, QLatin1Char('0')).arg(slug));
    };
    SiraEslesmesi eslesme;
    {
        int yeni = 0;
        for (const OrnekGrup &g : ornek) {
            const qint64 eski =
                iniDegeri(metinOku(QDir(g.yol).filePath(QStringLiteral("grup.ini"))),
                          QStringLiteral("AKTARIM_SIRA"))
                    .toLongLong();
            const int adet = g.bolunen ? sayilar.value(g.slug) : 1;
            for (int i = 0; i < adet; ++i)
                eslesme[eski].append(++yeni);
        }
    }
    int sira = 0;
    for (const OrnekGrup &g : ornek) {
        const int adet = g.bolunen ? sayilar.value(g.slug) : 1;
        if (adet == 1) {
            ++sira;
            const QString hedefGrup = grupKlasoru(sira, g.slug);
            klasorKopyala(g.yol, hedefGrup, {QStringLiteral("grup.ini")});
            yazDosya(QDir(hedefGrup).filePath(QStringLiteral("grup.ini")),
                     iniYenile(metinOku(QDir(g.yol).filePath(QStringLiteral("grup.ini"))),
                               {{QStringLiteral("AKTARIM_SIRA"), QString::number(sira)}}, eslesme,
                               0));
            continue;
        }
        const QList<Dilim> liste = dilimler(adet);
        for (qsizetype i = 0; i < liste.size(); ++i) {
            ++sira;
            const Dilim &d = liste.at(i);
            dilimYaz(g, d, sira, i == 0, i == liste.size() - 1,
                     grupKlasoru(sira, g.slug + QLatin1Char('-') + d.slug()), eslesme);
        }
    }
    for (const QString &alt : {QStringLiteral("kurulum"), QStringLiteral("tamamlama")}) {
        const QString yol = QDir(m_ornekKlasor).filePath(alt);
        if (QFileInfo(yol).isDir())
            klasorKopyala(yol, QDir(klasor).filePath(alt));
    }
}
