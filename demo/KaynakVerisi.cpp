/*
 * Draws a practice from one random stream and hands its rows to one inserter per table. yaz sets
 * the order: reference rows and staff, then the households, whose patients are also kept in
 * memory, then the pregnancies derived from them, and last the visits, prescriptions,
 * vaccinations, follow-ups and appointments. Dates are Julian day numbers until they are written,
 * so intervals are plain subtraction. The generators share the stream and the running id counters,
 * so an added, removed or reordered draw changes what is drawn after it. An object can write once.
 */
#include "KaynakVerisi.h"

#include "AppError.h"
#include "DemoSozluk.h"

#include <QDate>
#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <bit>
#include <cmath>

namespace {
using namespace DemoSozluk;

// The demo's "today": every date is drawn relative to it, never to the clock, so the rows do not
// change from one day to the next.
const qint64 Bugun = QDate(2024, 12, 31).toJulianDay();
// The practice opened its files in 2012; examinations are kept from 2013 on.
const qint64 AcilisGunu = QDate(2012, 1, 2).toJulianDay();
// The event generators start at the later of this day and the patient's registration; appointments
// have a later start of their own.
const qint64 KayitBaslangici = QDate(2013, 1, 1).toJulianDay();
// Prescriptions have been electronic since then; earlier ones carry no e-prescription number.
const qint64 EReceteBaslangici = QDate(2013, 6, 1).toJulianDay();
// The scale multiplies this number: 1.7 gives 2,040 households.
constexpr int AileTabani = 1200; // households at scale 1

qint64 gun(int y, int m, int d) { return QDate(y, m, d).toJulianDay(); }

// "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS", written by hand: QDate::toString is a locale-aware
// formatter and costs several times as much in the hot loops.
void yaz(char16_t *&p, int deger, int hane) {
    // Fills the field from its last digit backwards, which pads with zeros: 7 in two places is
    // written "07". Digits beyond `hane` would be lost. `p` is moved past the field for the next
    // call.
    for (int i = hane - 1; i >= 0; --i) {
        p[i] = char16_t(u'0' + deger % 10);
        deger /= 10;
    }
    p += hane;
}

QString tarih(qint64 jd) {
    int y, m, d;
    QDate::fromJulianDay(jd).getDate(&y, &m, &d);
    // Four, two and two digits with two dashes make exactly 10 characters. There is no terminator,
    // so the length is passed on.
    char16_t tampon[10];
    char16_t *p = tampon;
    yaz(p, y, 4);
    *p++ = u'-';
    yaz(p, m, 2);
    *p++ = u'-';
    yaz(p, d, 2);
    return QString(reinterpret_cast<const QChar *>(tampon), 10);
}

// `dakika` counts from midnight and must stay below 1440: 1005 becomes 16:45, while 1440 would be
// printed as hour 24. Seconds are fixed at 00.
QString zaman(qint64 jd, int dakika) {
    int y, m, d;
    QDate::fromJulianDay(jd).getDate(&y, &m, &d);
    char16_t tampon[19];
    char16_t *p = tampon;
    yaz(p, y, 4);
    *p++ = u'-';
    yaz(p, m, 2);
    *p++ = u'-';
    yaz(p, d, 2);
    *p++ = u' ';
    yaz(p, dakika / 60, 2);
    *p++ = u':';
    yaz(p, dakika % 60, 2);
    *p++ = u':';
    yaz(p, 0, 2);
    return QString(reinterpret_cast<const QChar *>(tampon), 19);
}

// Julian day 0 was a Monday, so the remainder is the weekday: 31 December 2024 is day 2460676,
// remainder 1, hence 2, a Tuesday.
int haftaninGunu(qint64 jd) { return int(jd % 7) + 1; } // 1 Monday .. 7 Sunday

// A weekday: Saturday and Sunday move to the Monday after, or to the Friday before when the
// Monday lies past `sinir`.
qint64 isGunu(qint64 jd, qint64 sinir) {
    const int hg = haftaninGunu(jd);
    if (hg < 6)
        return jd;
    // Saturday (6) moves 2 days on or 1 back, Sunday (7) 1 on or 2 back. The step back can land
    // before the start of the caller's period, and a weekday past `sinir` is returned as it is, so
    // callers with strict bounds test the result again.
    const qint64 pazartesi = jd + (8 - hg);
    return pazartesi <= sinir ? pazartesi : jd - (hg - 5);
}

// A fractional age in mean years: 365 days give 0.9993, so on a birthday the value may still lie
// just under the whole number.
double yas(qint64 dogum, qint64 jd) { return double(jd - dogum) / 365.25; }

// A null string becomes SQL NULL; an empty string that is not null stays an empty text.
QVariant deger(const QString &metin) { return metin.isNull() ? QVariant() : QVariant(metin); }

// A number with `basamak` decimals and the Turkish decimal comma, as the vendor writes results.
QString sayiMetni(double sayi, int basamak) {
    return QString::number(sayi, 'f', basamak).replace(QLatin1Char('.'), QLatin1Char(','));
}

double yuvarla(double sayi, int basamak) {
    // Example: 37.68 with one decimal becomes 376.8, is rounded to 377 and gives 37.7. Halves go
    // away from zero.
    const double carpan = std::pow(10.0, basamak);
    return std::round(sayi * carpan) / carpan;
}

// A valid national identity number, different for every `sira` below 900 million: nine digits
// drawn by a permutation of the range, then the two check digits.
QString tcKimlikNo(quint64 tohum, quint64 sira) {
    // The multiplier shares no factor with 900,000,000 (it is not divisible by 2, 3 or 5), so
    // different `sira` values below that give different bodies; the seed only shifts them. Adding
    // 100,000,000 keeps the body at nine digits with a first digit other than 0.
    const quint64 govde = 100000000 + (sira * 123456791ULL + tohum % 900000000ULL) % 900000000ULL;
    int h[11];
    quint64 x = govde;
    for (int i = 8; i >= 0; --i) {
        h[i] = int(x % 10);
        x /= 10;
    }
    const int tek = h[0] + h[2] + h[4] + h[6] + h[8];
    const int cift = h[1] + h[3] + h[5] + h[7];
    // In C++ the remainder of a negative number is negative, hence the added 10: 7 - 36 = -29
    // leaves -9, which becomes 1. For the body 100000000 the check digits are 7 and 8.
    h[9] = ((tek * 7 - cift) % 10 + 10) % 10;
    int toplam = 0;
    for (int i = 0; i < 10; ++i)
        toplam += h[i];
    h[10] = toplam % 10;
    QString sonuc(11, Qt::Uninitialized);
    for (int i = 0; i < 11; ++i)
        sonuc[i] = QChar(u'0' + h[i]);
    return sonuc;
}

QString gsm(DemoRastgele &r) {
    // The last two groups are padded to two digits, so 5 appears as "05"; the first group starts
    // at 200 and needs no padding.
    return gsmOnekleri().at(r.aralik(0, int(gsmOnekleri().size()) - 1)) +
           QStringLiteral(" %1 %2 %3")
               .arg(r.aralik(200, 999))
               .arg(r.aralik(0, 99), 2, 10, QLatin1Char('0'))
               .arg(r.aralik(0, 99), 2, 10, QLatin1Char('0'));
}

QString rastgeleSec(DemoRastgele &r, const QStringList &liste) {
    // The list must not be empty, or the range would run from 0 to -1.
    return liste.at(r.aralik(0, int(liste.size()) - 1));
}

// --- Staff: the same six people at every scale, from a stream of their own. ---

constexpr int HekimId = KaynakVerisi::HekimId;
// These ids are written into the PERSONEL_ID column of the events, so they have to agree with the
// rows personel() makes.
constexpr int EskiHekimId = 2; // left on 29 February 2016
constexpr int AseId = 3;       // family health worker since 2 January 2020
constexpr int EbeId = 4;       // midwife since 15 June 2018
constexpr int EskiAseId = 6;   // left on 31 December 2019

QString epostaAdi(QString ad) {
    // The two strings are parallel: a letter's position in the first picks its replacement in the
    // second. Spaces and apostrophes are dropped afterwards, so "Ayşe Gül" becomes "aysegul" and
    // "Mes'ut" becomes "mesut".
    static const QString turkce = QStringLiteral("çğıöşüÇĞİÖŞÜ");
    static const QString ascii = QStringLiteral("cgiosuCGIOSU");
    for (qsizetype i = 0; i < ad.size(); ++i) {
        const qsizetype k = turkce.indexOf(ad.at(i));
        if (k >= 0)
            ad[i] = ascii.at(k);
    }
    return ad.toLower().remove(QLatin1Char(' ')).remove(QLatin1Char('\''));
}

// The physician who worked on a day.
QVariant hekim(qint64 jd) { return jd < gun(2016, 3, 1) ? EskiHekimId : HekimId; }

// The nurse of a day; on 1 January 2020 nobody held the post.
QVariant hemsire(qint64 jd) {
    if (jd <= gun(2019, 12, 31))
        return EskiAseId;
    if (jd < gun(2020, 1, 2))
        return QVariant();
    return AseId;
}

// Follow-ups of mothers and infants: the midwife once she came, the nurse before.
QVariant izlemPersoneli(DemoRastgele &r, qint64 jd) {
    // From her first day the midwife takes about 7 in 10 follow-ups and the nurse keeps the rest.
    // For earlier days the date test fails first and no number is drawn. The result can be NULL,
    // as hemsire's can.
    if (jd >= gun(2018, 6, 15) && r.olasilik(0.7))
        return EbeId;
    return hemsire(jd);
}

// --- Patients ---

// Reference growth of a child (WHO medians, roughly): age in months, weight kg, height cm,
// head circumference cm.
struct Buyume {
    double ay, kilo, boy, bas;
};
// Rows must stay in ascending order of age: buyume() takes the first one that reaches the age
// asked for.
const Buyume BuyumeTablosu[] = {
    {0, 3.3, 50, 34.5},    {3, 6.0, 61, 40.5},   {6, 7.8, 67, 43.3},    {12, 9.6, 76, 46},
    {24, 12.2, 87, 48.3},  {36, 14.3, 96, 49.5}, {48, 16.3, 103, 50.3}, {60, 18.3, 110, 50.8},
    {72, 20.5, 116, 51.2}, {96, 25.5, 128, 52},  {144, 40, 150, 54},    {216, 65, 170, 56},
};

Buyume buyume(double ay) {
    const qsizetype n = std::size(BuyumeTablosu);
    // Ages from 216 months on get the last row unchanged, so there is no growth after 18 years.
    if (ay >= BuyumeTablosu[n - 1].ay)
        return BuyumeTablosu[n - 1];
    for (qsizetype i = 1; i < n; ++i) {
        const Buyume &a = BuyumeTablosu[i - 1];
        const Buyume &b = BuyumeTablosu[i];
        if (ay <= b.ay) {
            // Linear between two rows: at 18 months `t` is 0.5 between the rows for 12 and 24,
            // which gives 10.9 kg, 81.5 cm and 47.15 cm.
            const double t = (ay - a.ay) / (b.ay - a.ay);
            return {ay, a.kilo + t * (b.kilo - a.kilo), a.boy + t * (b.boy - a.boy),
                    a.bas + t * (b.bas - a.bas)};
        }
    }
    return BuyumeTablosu[0];
}

// The national childhood schedule: vaccine code, dose, age in days.
struct AsiTakvimi {
    const char *kod;
    int doz;
    int gun;
};
// A code must also occur in asilar(), where its id comes from. Ages use years of 365 days: 1460 is
// four years, 4745 thirteen.
const AsiTakvimi CocukAsilari[] = {
    {"HEPB", 1, 0},     {"HEPB", 2, 30},    {"BCG", 1, 60},      {"KARMA5", 1, 60},
    {"KPA", 1, 60},     {"KARMA5", 2, 120}, {"KPA", 2, 120},     {"HEPB", 3, 180},
    {"KARMA5", 3, 180}, {"OPA", 1, 180},    {"KKK", 1, 365},     {"SUCICEGI", 1, 365},
    {"KPA", 3, 365},    {"KARMA5", 4, 540}, {"OPA", 2, 540},     {"HEPA", 1, 540},
    {"HEPA", 2, 730},   {"KKK", 2, 1460},   {"KARMA4", 1, 1460}, {"TD", 1, 4745},
};

// Child follow-ups, age in days.
const int CocukIzlemGunleri[] = {5,   15,  41,  60,  90,  120,  150,  180,  270,
                                 365, 455, 545, 730, 910, 1095, 1460, 1825, 2190};

} // namespace

// The part of a patient that later steps need; names, telephone and the like go straight into the
// row and are not kept. Days are Julian day numbers.
struct KaynakVerisi::Hasta {
    int id = 0;
    int aileId = 0;
    qint64 dogum = 0;
    qint64 kayit = 0;
    qint64 olum = 0; // 0: alive
    bool kadin = false;
    // False for the dead and for about 2 in 100 of the living; such patients get no appointments.
    bool aktif = true;
    bool evli = false;
    int anneId = 0;     // the mother, when she is a patient of the practice too
    // Bit i stands for the diagnosis m_kronik[i], not for position i of the dictionary, so at most
    // 32 chronic diagnoses fit.
    quint32 kronik = 0; // bits over m_kronik
};

struct KaynakVerisi::Gebelik {
    int anneId;
    qint64 sonAdet;
    qint64 bitis; // the birth, or today for an ongoing pregnancy
};

// The source's tables and the order of their columns.
struct KaynakVerisi::Tablolar {
    // Values are handed to an inserter by position, so a column added, removed or moved below
    // needs the same change in the ekle call that fills the table.
    TopluEkleyici kurum, personel, icd, ilac, asi, aile, hasta, muayene, tani, recete, receteIlac,
        uygulama, gebe, cocuk, lab, randevu;

    explicit Tablolar(const TopluEkleyici::Hedef &h)
        : kurum(h, QStringLiteral("KURUM"),
                {QStringLiteral("KURUM_ID"), QStringLiteral("KURUM_ADI"),
                 QStringLiteral("BIRIM_KODU"), QStringLiteral("IL"), QStringLiteral("ILCE"),
                 QStringLiteral("ADRES"), QStringLiteral("TELEFON")}),
          personel(h, QStringLiteral("PERSONEL"),
                   {QStringLiteral("PERSONEL_ID"), QStringLiteral("TC_NO"), QStringLiteral("ADI"),
                    QStringLiteral("SOYADI"), QStringLiteral("GOREV_KODU"), QStringLiteral("UNVAN"),
                    QStringLiteral("DIPLOMA_NO"), QStringLiteral("DIPLOMA_TARIHI"),
                    QStringLiteral("SICIL_NO"), QStringLiteral("CEP_TEL"), QStringLiteral("EPOSTA"),
                    QStringLiteral("BASLAMA_TARIHI"), QStringLiteral("AYRILIS_TARIHI"),
                    QStringLiteral("AKTIF")}),
          icd(h, QStringLiteral("ICD10"), {QStringLiteral("KOD"), QStringLiteral("TANI_ADI")}),
          ilac(h, QStringLiteral("ILACLAR"),
               {QStringLiteral("ILAC_ID"), QStringLiteral("BARKOD"), QStringLiteral("ILAC_ADI"),
                QStringLiteral("ETKIN_MADDE"), QStringLiteral("ATC_KODU")}),
          asi(h, QStringLiteral("ASILAR"),
              {QStringLiteral("ASI_ID"), QStringLiteral("ASI_KODU"), QStringLiteral("ASI_ADI")}),
          aile(h, QStringLiteral("AILELER"),
               {QStringLiteral("AILE_ID"), QStringLiteral("AILE_NO"), QStringLiteral("IL"),
                QStringLiteral("ILCE"), QStringLiteral("MAHALLE"), QStringLiteral("ADRES_ACIK"),
                QStringLiteral("EV_TEL"), QStringLiteral("KAYIT_TARIHI")}),
          hasta(h, QStringLiteral("HASTALAR"),
                {QStringLiteral("HASTA_ID"), QStringLiteral("TCKN"), QStringLiteral("AD"),
                 QStringLiteral("SOYAD"), QStringLiteral("BABA_ADI"), QStringLiteral("ANNE_ADI"),
                 QStringLiteral("DOGUM_TARIHI"), QStringLiteral("DOGUM_YERI"),
                 QStringLiteral("CINSIYET"), QStringLiteral("KAN_GRUBU"),
                 QStringLiteral("MEDENI_HAL"), QStringLiteral("CEP_TEL"), QStringLiteral("AILE_ID"),
                 QStringLiteral("YAKINLIK"), QStringLiteral("KAYIT_TARIHI"),
                 QStringLiteral("OLUM_TARIHI"), QStringLiteral("AKTIF")}),
          muayene(h, QStringLiteral("MUAYENELER"),
                  {QStringLiteral("MUAYENE_ID"), QStringLiteral("HASTA_ID"),
                   QStringLiteral("PERSONEL_ID"), QStringLiteral("MUAYENE_TARIHI"),
                   QStringLiteral("GELIS_SEKLI"), QStringLiteral("SIKAYET"),
                   QStringLiteral("BULGU"), QStringLiteral("TANSIYON_B"),
                   QStringLiteral("TANSIYON_K"), QStringLiteral("NABIZ"), QStringLiteral("ATES"),
                   QStringLiteral("BOY"), QStringLiteral("KILO")}),
          tani(h, QStringLiteral("MUAYENE_TANILARI"),
               {QStringLiteral("TANI_ID"), QStringLiteral("MUAYENE_ID"),
                QStringLiteral("ICD10_KODU"), QStringLiteral("TANI_TURU"),
                QStringLiteral("SIRA_NO")}),
          recete(h, QStringLiteral("RECETELER"),
                 {QStringLiteral("RECETE_ID"), QStringLiteral("MUAYENE_ID"),
                  QStringLiteral("HASTA_ID"), QStringLiteral("PERSONEL_ID"),
                  QStringLiteral("RECETE_TARIHI"), QStringLiteral("RECETE_TURU"),
                  QStringLiteral("E_RECETE_NO"), QStringLiteral("ACIKLAMA")}),
          receteIlac(h, QStringLiteral("RECETE_ILACLARI"),
                     {QStringLiteral("RECETE_ILAC_ID"), QStringLiteral("RECETE_ID"),
                      QStringLiteral("ILAC_ID"), QStringLiteral("DOZ"),
                      QStringLiteral("KUTU_ADEDI"), QStringLiteral("KULLANIM_SEKLI"),
                      QStringLiteral("KULLANIM_SURESI_GUN")}),
          uygulama(h, QStringLiteral("ASI_UYGULAMALARI"),
                   {QStringLiteral("UYGULAMA_ID"), QStringLiteral("HASTA_ID"),
                    QStringLiteral("ASI_ID"), QStringLiteral("DOZ_NO"),
                    QStringLiteral("UYGULAMA_TARIHI"), QStringLiteral("PERSONEL_ID"),
                    QStringLiteral("LOT_NO"), QStringLiteral("UYGULAMA_YERI"),
                    QStringLiteral("YAN_ETKI")}),
          gebe(h, QStringLiteral("GEBE_IZLEMLERI"),
               {QStringLiteral("IZLEM_ID"), QStringLiteral("HASTA_ID"),
                QStringLiteral("SON_ADET_TARIHI"), QStringLiteral("TAHMINI_DOGUM_TARIHI"),
                QStringLiteral("IZLEM_TARIHI"), QStringLiteral("GEBELIK_HAFTASI"),
                QStringLiteral("KILO"), QStringLiteral("TANSIYON"), QStringLiteral("HEMOGLOBIN"),
                QStringLiteral("RISK_DURUMU"), QStringLiteral("PERSONEL_ID")}),
          cocuk(h, QStringLiteral("COCUK_IZLEMLERI"),
                {QStringLiteral("IZLEM_ID"), QStringLiteral("HASTA_ID"),
                 QStringLiteral("IZLEM_TARIHI"), QStringLiteral("IZLEM_NO"),
                 QStringLiteral("BOY_CM"), QStringLiteral("KILO_GR"),
                 QStringLiteral("BAS_CEVRESI_CM"), QStringLiteral("BESLENME"),
                 QStringLiteral("PERSONEL_ID")}),
          lab(h, QStringLiteral("LAB_SONUCLARI"),
              {QStringLiteral("SONUC_ID"), QStringLiteral("HASTA_ID"), QStringLiteral("MUAYENE_ID"),
               QStringLiteral("TETKIK_KODU"), QStringLiteral("TETKIK_ADI"),
               QStringLiteral("SONUC_DEGERI"), QStringLiteral("BIRIM"),
               QStringLiteral("REFERANS_ARALIGI"), QStringLiteral("ISTEM_TARIHI"),
               QStringLiteral("SONUC_TARIHI")}),
          randevu(h, QStringLiteral("RANDEVULAR"),
                  {QStringLiteral("RANDEVU_ID"), QStringLiteral("HASTA_ID"),
                   QStringLiteral("PERSONEL_ID"), QStringLiteral("RANDEVU_ZAMANI"),
                   QStringLiteral("DURUM"), QStringLiteral("NOT_METNI")}) {
        // These calls name the tables a row depends on. MUAYENE_TANILARI gets no such link to
        // ICD10, because sabitleriYaz leaves some codes out of that table while examinations may
        // still use them.
        hasta.ustEkle(&aile);
        for (TopluEkleyici *e : {&muayene, &recete, &uygulama, &gebe, &cocuk, &lab, &randevu}) {
            e->ustEkle(&hasta);
            e->ustEkle(&personel);
        }
        tani.ustEkle(&muayene);
        recete.ustEkle(&muayene);
        lab.ustEkle(&muayene);
        receteIlac.ustEkle(&recete);
        receteIlac.ustEkle(&ilac);
        uygulama.ustEkle(&asi);
    }

    QList<TopluEkleyici *> hepsi() {
        // Referenced tables stand before those that refer to them; yaz finishes the inserters in
        // this order.
        return {&kurum, &personel, &icd,        &ilac,     &asi,  &aile,  &hasta, &muayene,
                &tani,  &recete,   &receteIlac, &uygulama, &gebe, &cocuk, &lab,   &randevu};
    }
};

KaynakVerisi::KaynakVerisi(quint64 tohum, double olcek) : m_tohum(tohum), m_olcek(olcek), r(tohum) {
    const QList<Tani> &liste = tanilar();
    // Sorts dictionary positions into two lists. The place in m_kronik is also the bit number in
    // Hasta::kronik. A diagnosis that is neither chronic nor weighted enters neither list, so
    // akutTaniSec cannot choose it.
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (liste.at(i).kronik)
            m_kronik.push_back(int(i));
        else if (liste.at(i).agirlik > 0)
            m_akut.push_back(int(i));
    }
    for (const Asi &a : asilar())
        m_asiId.insert(a.kod, a.id);
    // These three are used directly as positions in tanilar(), so the codes must exist there; -1
    // would not be a usable index.
    m_taniZ001 = taniSirasi(QStringLiteral("Z00.1"));
    m_taniZ000 = taniSirasi(QStringLiteral("Z00.0"));
    m_taniJ069 = taniSirasi(QStringLiteral("J06.9"));
}

// Placed here because Hasta and Gebelik are complete types at this point, which destroying the
// containers that hold them needs.
KaynakVerisi::~KaynakVerisi() = default;

// The last day an event may fall on: the day of death, or the fixed "today" for the living.
qint64 KaynakVerisi::kayitSonu(const Hasta &h) const { return h.olum ? h.olum : Bugun; }

QString KaynakVerisi::birimKodu() { return QStringLiteral("612045"); }

QString KaynakVerisi::tarihMetni(qint64 jd) { return tarih(jd); }

QMap<QString, qint64> KaynakVerisi::yaz(const QSqlDatabase &db, TopluEkleyici::Lehce lehce) {
    return yaz(TopluEkleyici::Hedef{db, lehce, {}, {}});
}

QMap<QString, qint64> KaynakVerisi::yaz(const TopluEkleyici::Hedef &hedef) {
    // Patient ids follow from the size of this list and the other ids from counters that keep
    // running, so a second pass would continue the first one's numbers.
    if (!m_hastalar.empty())
        throw AppError(QStringLiteral("Demo verisi bir kez yazılır."));
    Tablolar tablolar(hedef);
    t = &tablolar;
    // `t` points at a local object; the guard clears it on return and on an exception, so it does
    // not dangle.
    auto birak = qScopeGuard([this] { t = nullptr; });
    sabitleriYaz();
    // A very small scale would round to 0 households; at least one is written.
    const int aileSayisi = qMax(1, int(std::lround(AileTabani * m_olcek)));
    for (int a = 1; a <= aileSayisi; ++a)
        aileUret(a);
    // Needs the complete patient list, since mothers are looked up in it by id.
    gebelikleriBelirle();
    for (const Hasta &h : m_hastalar) {
        muayeneleriUret(h);
        tekrarReceteleriUret(h);
        asilariUret(h);
        cocukIzlemleriUret(h);
        randevulariUret(h);
    }
    for (const Gebelik &g : m_gebelikler)
        gebeIzlemleriUret(g);
    QMap<QString, qint64> sayilar;
    for (TopluEkleyici *e : tablolar.hepsi()) {
        // Finishes the table before its rows are counted, so the last batch is out when the totals
        // are returned.
        e->bitir();
        sayilar.insert(e->tablo(), e->satirSayisi());
    }
    return sayilar;
}

QList<DemoPersonel> KaynakVerisi::personel(quint64 tohum) {
    // A stream apart from the patients' one: the staff come out the same whether or not anything
    // else has been drawn, and the call needs just the seed.
    DemoRastgele r(tohum ^ 0x50455253'4f4e454cULL);
    struct Tanim {
        int id;
        bool kadin;
        const char *gorev, *unvan;
        qint64 baslama, ayrilis;
        bool diploma, cep;
    };
    // Order matters: a person with id n stands at position n - 1, which is how callers pick the
    // physician. An `ayrilis` of 0 means still employed.
    const Tanim tanimlar[] = {
        {HekimId, true, "HEKIM", "Aile Hekimi", gun(2016, 3, 1), 0, true, true},
        {EskiHekimId, false, "HEKIM", "Aile Hekimi", AcilisGunu, gun(2016, 2, 29), true, true},
        {AseId, true, "ASE", "Hemşire", gun(2020, 1, 2), 0, true, true},
        {EbeId, true, "EBE", "Ebe", gun(2018, 6, 15), 0, true, false},
        {5, true, "SEKRETER", "Sekreter", gun(2017, 1, 31), 0, false, true},
        {EskiAseId, false, "ASE", "Sağlık Memuru", AcilisGunu, gun(2019, 12, 31), true, true},
    };
    QList<DemoPersonel> liste;
    for (const Tanim &t : tanimlar) {
        DemoPersonel p;
        p.id = t.id;
        p.tc = tcKimlikNo(tohum, quint64(t.id));
        p.adi = rastgeleSec(r, t.kadin ? kadinAdlari() : erkekAdlari());
        p.soyadi = rastgeleSec(r, soyadlari());
        p.gorev = QString::fromLatin1(t.gorev);
        p.unvan = QString::fromUtf8(t.unvan);
        // Without a diploma both fields stay null strings and are later written as NULL; no
        // numbers are drawn for them.
        if (t.diploma) {
            p.diplomaNo =
                QStringLiteral("%1/%2").arg(r.aralik(1995, 2012)).arg(r.aralik(100, 9999));
            p.diplomaTarihi = tarih(t.baslama - r.aralik(400, 4000));
        }
        p.sicilNo = QString::number(r.aralik(100000, 999999));
        p.cep = t.cep ? gsm(r) : QString();
        p.eposta = epostaAdi(p.adi) + QLatin1Char('.') + epostaAdi(p.soyadi) +
                   QStringLiteral("@ornekasm.saglik.gov.tr");
        p.baslama = t.baslama;
        p.ayrilis = t.ayrilis;
        liste.append(p);
    }
    return liste;
}

void KaynakVerisi::sabitleriYaz() {
    t->kurum.ekle({1, QStringLiteral("Çankaya 45 Nolu Aile Sağlığı Merkezi"), birimKodu(),
                   QStringLiteral("Ankara"), QStringLiteral("Çankaya"),
                   QStringLiteral("Öveçler Mah. 1071. Sok. No:4"),
                   QStringLiteral("0312 472 10 45")});
    // Somebody with a leaving date is written as inactive ("H"), the others as active ("E").
    for (const DemoPersonel &p : personel(m_tohum))
        t->personel.ekle({p.id, p.tc, p.adi, p.soyadi, p.gorev, p.unvan, deger(p.diplomaNo),
                          deger(p.diplomaTarihi), p.sicilNo, deger(p.cep), p.eposta,
                          tarih(p.baslama), p.ayrilis ? QVariant(tarih(p.ayrilis)) : QVariant(),
                          p.ayrilis ? QStringLiteral("H") : QStringLiteral("E")});
    // Codes marked as absent from the vendor's dictionary are left out here, though examinations
    // may carry them.
    for (const Tani &tn : tanilar())
        if (tn.sozlukte)
            t->icd.ekle({tn.kod, tn.ad});
    // A drug's id is its position in the list plus one. receteYaz computes the same number, so the
    // two must change together.
    int ilacId = 0;
    for (const Ilac &i : ilaclar())
        t->ilac.ekle({++ilacId, i.barkod, i.ad, i.etkinMadde, i.atc});
    for (const Asi &a : asilar())
        t->asi.ekle({a.id, a.kod, a.ad});
}

// Draws one person's attributes, writes the row and appends the person to m_hastalar.
// Relationship, names and birth come from aileUret; registration, death, chronic conditions and
// contact data are decided here.
KaynakVerisi::Hasta KaynakVerisi::kisiUret(int aileId, qint64 aileKayit, qint64 dogum, bool kadin,
                                           const QString &ad, const QString &soyad,
                                           const QVariant &babaAdi, const QVariant &anneAdi,
                                           const QString &yakinlik, const QVariant &medeniHal,
                                           int anneId) {
    Hasta h;
    // Ids count from 1 without gaps, so patient n is found at m_hastalar[n - 1].
    h.id = int(m_hastalar.size()) + 1;
    h.aileId = aileId;
    h.dogum = dogum;
    h.kadin = kadin;
    h.anneId = anneId;
    h.evli = medeniHal.toString() == QLatin1String("EVLI");
    // A baby born after the household registered is registered a few days after birth.
    h.kayit = qMin(Bugun, qMax(aileKayit, dogum + r.aralik(3, 20)));
    // Age as of the fixed "today", even for somebody who turns out to have died earlier.
    const double yasi = yas(dogum, Bugun);
    if (yasi >= 70 && r.olasilik(yasi >= 85 ? 0.15 : 0.06)) {
        // A death falls at least 30 days after both the registration and the start of the records;
        // if that leaves no day before today, the person stays alive.
        const qint64 bas = qMax(h.kayit, KayitBaslangici) + 30;
        if (bas < Bugun)
            h.olum = r.aralik(int(bas), int(Bugun));
    }
    h.aktif = h.olum == 0 && !r.olasilik(0.02);
    for (size_t i = 0; i < m_kronik.size(); ++i) {
        const Tani &tn = tanilar().at(m_kronik[i]);
        // Somebody younger than the diagnosis's lowest age is passed over without a draw.
        if (yasi < tn.yasEnAz || (tn.cinsiyet == QLatin1Char('K') && !kadin))
            continue;
        // The chance stays 0 for a chronic code without a branch below, so a new chronic diagnosis
        // needs one to appear at all. Example for I10: at 60 the chance is 0.05 + 30 * 0.009 =
        // 0.32, and the cap of 0.6 is reached at about 91.
        double oran = 0;
        const QString &kod = tn.kod;
        if (kod == QLatin1String("I10"))
            oran = qMin(0.6, 0.05 + (yasi - 30) * 0.009);
        else if (kod == QLatin1String("E11.9"))
            oran = qMin(0.25, 0.02 + (yasi - 30) * 0.004);
        else if (kod == QLatin1String("E78.5"))
            oran = qMin(0.4, 0.08 + (yasi - 30) * 0.004);
        else if (kod == QLatin1String("J45.9"))
            oran = 0.05;
        else if (kod == QLatin1String("E03.9"))
            oran = 0.08;
        else if (kod == QLatin1String("I25.9"))
            oran = qMin(0.2, 0.02 + (yasi - 50) * 0.005);
        else if (kod == QLatin1String("E66.9"))
            oran = 0.12;
        if (r.olasilik(oran))
            h.kronik |= 1u << i;
    }

    // Babies younger than 10 days have no identity number yet, and 4 in 1,000 others lack one. The
    // offset of 1000 keeps patients apart from the staff, whose numbers are made from ids 1 to 6.
    const bool yeniDogan = Bugun - dogum < 10;
    QVariant tc =
        (yeniDogan || r.olasilik(0.004)) ? QVariant() : QVariant(tcKimlikNo(m_tohum, 1000 + h.id));
    QVariant dogumYeri;
    // For 7 in 100 the birthplace is NULL. Of the others, those born from 1990 on are given Ankara
    // in 85 of 100 cases; the rest draw from the list.
    if (!r.olasilik(0.07))
        dogumYeri = QDate::fromJulianDay(dogum).year() >= 1990 && r.olasilik(0.85)
                        ? QStringLiteral("Ankara")
                        : rastgeleSec(r, dogumYerleri());
    QVariant kanGrubu;
    // The weights are matched to the blood groups by position, so both lists must have the same
    // length and order.
    if (!r.olasilik(0.35))
        kanGrubu = kanGruplari().at(r.agirlikli(kanGrubuAgirliklari()));
    QVariant cep;
    // The wife of the first household gave no telephone.
    if (yasi >= 15 && r.olasilik(0.85) && h.id != 2)
        cep = gsm(r);
    t->hasta.ekle({h.id, tc, ad, soyad, babaAdi, anneAdi, tarih(dogum), dogumYeri,
                   kadin ? QStringLiteral("K") : QStringLiteral("E"), kanGrubu, medeniHal, cep,
                   aileId, yakinlik, tarih(h.kayit), h.olum ? QVariant(tarih(h.olum)) : QVariant(),
                   h.aktif ? QStringLiteral("E") : QStringLiteral("H")});
    m_hastalar.push_back(h);
    return h;
}

void KaynakVerisi::aileUret(int aileId) {
    // Most households registered when the practice opened; the rest came over the years.
    const qint64 aileKayit = r.olasilik(0.55) ? AcilisGunu + r.aralik(0, 500)
                                              : r.aralik(int(AcilisGunu), int(Bugun - 30));
    QString soyad = rastgeleSec(r, soyadlari());
    QString adres = rastgeleSec(r, sokaklar()) + QStringLiteral(" No:%1").arg(r.aralik(1, 120));
    if (r.olasilik(0.8))
        adres += QStringLiteral("/%1").arg(r.aralik(1, 24));
    const QString apartman = rastgeleSec(r, apartmanlar());
    if (!apartman.isEmpty())
        adres += QLatin1Char(' ') + apartman;
    QVariant evTel;
    if (r.olasilik(0.35))
        evTel = QStringLiteral("0312 %1 %2 %3")
                    .arg(r.aralik(200, 499))
                    .arg(r.aralik(0, 99), 2, 10, QLatin1Char('0'))
                    .arg(r.aralik(0, 99), 2, 10, QLatin1Char('0'));
    // One draw split in three: 94 in 100 households live in Çankaya, 3 in Yenimahalle and 3 in
    // Keçiören.
    const double ilceSecim = r.ondalik();
    const QString ilce = ilceSecim < 0.94   ? QStringLiteral("Çankaya")
                         : ilceSecim < 0.97 ? QStringLiteral("Yenimahalle")
                                            : QStringLiteral("Keçiören");
    QVariant mahalle = rastgeleSec(r, mahalleler());
    if (r.olasilik(0.03))
        mahalle = QVariant();

    // The first household carries the hard cases on purpose: apostrophes in names and in the
    // address, a leap-day birth, dates at month ends and a missing telephone.
    const bool ornek = aileId == 1;
    // The fixed values replace what was drawn above, instead of skipping the draws, so up to this
    // point the first household uses the stream as any other does.
    if (ornek) {
        soyad = QStringLiteral("Çağlayan");
        adres = QStringLiteral("Şehit Öğretmen Ali'nin Sok. No:7/2 Başkent'in Yıldızı Sitesi");
        mahalle = QStringLiteral("Öveçler Mah.");
    }
    t->aile.ekle({aileId, QStringLiteral("A%1").arg(aileId, 6, 10, QLatin1Char('0')),
                  QStringLiteral("Ankara"), ilce, mahalle, adres, evTel, tarih(aileKayit)});

    // Weights for one to six persons. They add up to 100 and so read as percentages; the index
    // drawn is one less than the size.
    static const QList<double> boyutlar = {15, 25, 22, 22, 11, 5};
    int kisi = r.agirlikli(boyutlar) + 1;
    if (ornek)
        kisi = 3;
    auto ad = [&](bool kadin) { return rastgeleSec(r, kadin ? kadinAdlari() : erkekAdlari()); };
    // A parent's name is unknown (NULL) in 4 of 100 cases.
    auto ebeveynAdi = [&](bool kadin) {
        return r.olasilik(0.04) ? QVariant() : QVariant(ad(kadin));
    };
    auto dogumGunu = [&](double enAz, double enCok) {
        // A birth evenly spread between `enAz` and `enCok` years before today; a draw of 0 gives
        // the youngest, 20 years being 7,305 days.
        return Bugun - qint64((enAz + r.ondalik() * (enCok - enAz)) * 365.25);
    };

    if (kisi == 1) {
        const bool kadin = r.olasilik(0.55);
        const qint64 dogum = dogumGunu(20, 92);
        const double yasi = yas(dogum, Bugun);
        const double m = r.ondalik();
        // The tests run in order on a single draw. Over 65: 90 in 100 widowed, 10 single. From 40
        // to 65: 15 divorced, 55 single, 30 widowed. Under 40: 15 divorced, 85 single.
        const QString medeni = yasi > 65 && m < 0.6   ? QStringLiteral("DUL")
                               : m < 0.15             ? QStringLiteral("BOSANMIS")
                               : yasi < 40 || m < 0.7 ? QStringLiteral("BEKAR")
                                                      : QStringLiteral("DUL");
        kisiUret(aileId, aileKayit, dogum, kadin, ad(kadin), soyad, ebeveynAdi(false),
                 ebeveynAdi(true), QStringLiteral("REIS"), medeni, 0);
        return;
    }

    // The exception for the first household stands last, so its draw is still made.
    const bool tekEbeveyn = (kisi == 2 ? r.olasilik(0.15) : r.olasilik(0.06)) && !ornek;
    qint64 reisDogum = dogumGunu(24, 86);
    bool reisKadin = tekEbeveyn && r.olasilik(0.75);
    QString reisAdi = ad(reisKadin);
    // The wife is between 3 years older and 8 years younger than the head; the next line keeps her
    // at 19 or more.
    qint64 esDogum = reisDogum + r.aralik(-3 * 365, 8 * 365);
    esDogum = qMin(esDogum, Bugun - 19 * 365);
    QString esAdi = ad(true);
    if (ornek) {
        reisKadin = false;
        reisAdi = QStringLiteral("Mes'ut");
        reisDogum = gun(1992, 2, 29);
        esAdi = QStringLiteral("Ayşe Gül");
        esDogum = gun(1994, 12, 31);
    }
    int cocukSayisi = tekEbeveyn ? kisi - 1 : kisi - 2;
    bool yasliVar = false;
    // The grandparent takes a child's place, so the planned size holds: a couple in a household of
    // four is left with one child.
    if (kisi >= 4 && r.olasilik(0.15)) {
        yasliVar = true;
        --cocukSayisi;
    }
    const QString medeni =
        tekEbeveyn ? (r.olasilik(0.5) ? QStringLiteral("BOSANMIS") : QStringLiteral("DUL"))
                   : QStringLiteral("EVLI");
    // The head is written first, then the wife, then the children. In the first household this
    // gives ids 1, 2 and 3, on which the special cases for patients 1 and 2 rest.
    const Hasta reis = kisiUret(aileId, aileKayit, reisDogum, reisKadin, reisAdi, soyad,
                                ornek ? QVariant(QStringLiteral("İsmail")) : ebeveynAdi(false),
                                ornek ? QVariant(QStringLiteral("Şükran")) : ebeveynAdi(true),
                                QStringLiteral("REIS"), medeni, 0);
    // Stays 0 while the mother is no patient of the practice. Children of a lone father keep 0 and
    // therefore lead to no pregnancy record.
    int anneId = reis.kadin ? reis.id : 0;
    qint64 anneDogum = reis.kadin ? reis.dogum : 0;
    QString babaAdi = reis.kadin ? ad(false) : reisAdi;
    QString anneAdi = reis.kadin ? reisAdi : esAdi;
    if (!tekEbeveyn) {
        // Now and then the wife keeps her maiden name before her husband's.
        const QString esSoyad =
            r.olasilik(0.05) ? rastgeleSec(r, soyadlari()) + QLatin1Char(' ') + soyad : soyad;
        const Hasta es =
            kisiUret(aileId, aileKayit, esDogum, true, esAdi, esSoyad, ebeveynAdi(false),
                     ebeveynAdi(true), QStringLiteral("ES"), QStringLiteral("EVLI"), 0);
        anneId = es.id;
        anneDogum = es.dogum;
    } else if (!reis.kadin) {
        // The absent mother of a lone father's children still needs a birth date, because theirs
        // are counted from it.
        anneDogum = reis.dogum + r.aralik(0, 5 * 365);
    }
    // Children: born while their mother was 19 to 42, eldest first.
    std::vector<qint64> dogumlar;
    // Births that would fall after today, or within the last day, are dropped, so a young couple
    // can end up with fewer children than planned.
    for (int i = 0; i < cocukSayisi; ++i) {
        const qint64 dogum = anneDogum + r.aralik(19 * 365, 42 * 365);
        if (dogum < Bugun - 1)
            dogumlar.push_back(dogum);
    }
    if (ornek)
        dogumlar = {gun(2024, 1, 31)};
    // Ids are handed out in writing order, so within a household an older child has the lower one.
    std::sort(dogumlar.begin(), dogumlar.end());
    for (qint64 dogum : dogumlar) {
        const bool kadin = r.olasilik(0.49);
        const double yasi = yas(dogum, Bugun);
        const QVariant medeniHal = yasi >= 18 ? QVariant(QStringLiteral("BEKAR")) : QVariant();
        kisiUret(aileId, aileKayit, dogum, kadin, ad(kadin), soyad, babaAdi, anneAdi,
                 QStringLiteral("COCUK"), medeniHal, anneId);
    }
    if (yasliVar) {
        const bool kadin = r.olasilik(0.7);
        // 20 to 34 years older than the head, but born in 1922 at the earliest.
        const qint64 dogum = qMax(reis.dogum - r.aralik(20 * 365, 34 * 365), gun(1922, 1, 1));
        kisiUret(aileId, aileKayit, dogum, kadin, ad(kadin),
                 reis.kadin ? rastgeleSec(r, soyadlari()) : soyad, ebeveynAdi(false),
                 ebeveynAdi(true), kadin ? QStringLiteral("ANNE") : QStringLiteral("BABA"),
                 QStringLiteral("DUL"), 0);
    }
}

void KaynakVerisi::gebelikleriBelirle() {
    // A pregnancy for every child of the practice's mothers born since follow-ups are kept,
    // and some pregnancies still going on today.
    for (const Hasta &h : m_hastalar) {
        // Children without a mother among the patients are passed over, as are those born before
        // about 8 October 2013, whose pregnancy began before examinations were kept.
        if (h.anneId == 0 || h.dogum < KayitBaslangici + 280)
            continue;
        const Hasta &anne = m_hastalar[size_t(h.anneId - 1)];
        // Counted back 280 days from the birth, give or take 10, so births come up to 10 days
        // early or late.
        const qint64 sonAdet = h.dogum - 280 + r.aralik(-10, 10);
        // The mother registered after this birth, so the practice did not follow the pregnancy.
        if (anne.kayit > h.dogum)
            continue;
        m_gebelikler.push_back({anne.id, sonAdet, h.dogum});
    }
    for (const Hasta &h : m_hastalar) {
        const double yasi = yas(h.dogum, Bugun);
        // Living married women of 20 to 40, 1 in 40 of them. The pregnancy began 50 to 250 days
        // ago, short of the 280-day term, and its end is set to today so that no follow-up is
        // written for the future.
        if (h.kadin && h.evli && h.olum == 0 && yasi >= 20 && yasi <= 40 && r.olasilik(0.025))
            m_gebelikler.push_back({h.id, Bugun - r.aralik(50, 250), Bugun});
    }
}

int KaynakVerisi::akutTaniSec(double yasi, bool kadin, int yil) {
    // Fixed arrays spare the heap an allocation for every visit; the loop stops at 64 candidates
    // to stay inside them.
    double agirliklar[64];
    int adaylar[64];
    int n = 0;
    double toplam = 0;
    for (int i : m_akut) {
        const Tani &tn = tanilar().at(i);
        if (yasi < tn.yasEnAz || yasi > tn.yasEnCok)
            continue;
        if ((tn.cinsiyet == QLatin1Char('K') && !kadin) ||
            (tn.cinsiyet == QLatin1Char('E') && kadin))
            continue;
        // A diagnosis with a first year is limited to its span; 0 means it occurs in any year.
        if (tn.yilBas && (yil < tn.yilBas || yil > tn.yilSon))
            continue;
        // COVID-19 crowded the surgeries in its years.
        double a = tn.agirlik * (tn.yilBas ? 3 : 1);
        adaylar[n] = i;
        agirliklar[n++] = a;
        toplam += a;
        if (n == 64)
            break;
    }
    // Walks the candidates until the draw falls inside a weight. With weights 2, 3 and 5 a draw of
    // 4 passes the first, leaves 2 and stops at the second.
    double x = r.ondalik() * toplam;
    for (int i = 0; i < n; ++i) {
        if (x < agirliklar[i])
            return adaylar[i];
        x -= agirliklar[i];
    }
    // Rounding can carry the draw past the last weight, in which case the last candidate is taken.
    // Without candidates it is J06.9.
    return n ? adaylar[n - 1] : m_taniJ069;
}

void KaynakVerisi::muayeneleriUret(const Hasta &h) {
    const qint64 bas = qMax(h.kayit, KayitBaslangici);
    const qint64 son = kayitSonu(h);
    if (bas > son)
        return;
    const double yillar = double(son - bas + 1) / 365.25;
    // One visit rate serves the whole period, chosen by the age in its middle.
    const double ortaYas = yas(h.dogum, (bas + son) / 2);
    double oran = ortaYas < 1    ? 8
                  : ortaYas < 6  ? 4
                  : ortaYas < 18 ? 1.8
                  : ortaYas < 40 ? (h.kadin ? 2.2 : 1.5)
                  : ortaYas < 65 ? 2.6
                                 : 4.5;
    // Each chronic condition adds 1.5 visits a year: at 70 with two of them the rate is 7.5, about
    // 90 visits in twelve years. The count is capped at 200.
    oran += 1.5 * std::popcount(h.kronik);
    const int adet = qMin(200, r.poisson(oran * yillar));
    struct Ziyaret {
        qint64 gunu;
        int dakika;
        // -1 leaves the diagnosis to be drawn; another value is kept as it is.
        int tani;
    };
    std::vector<Ziyaret> ziyaretler;
    ziyaretler.reserve(size_t(adet) + 2);
    for (int i = 0; i < adet; ++i) {
        const qint64 g = isGunu(r.aralik(int(bas), int(son)), son);
        // Start times run from 8:00 to 16:55 in steps of five minutes.
        ziyaretler.push_back({g, 8 * 60 + 5 * r.aralik(0, 107), -1});
    }
    if (h.id == 1) {
        // Visits at month ends, the last minutes of a day included.
        ziyaretler.push_back({gun(2023, 1, 31), 16 * 60 + 45, m_taniJ069});
        ziyaretler.push_back({gun(2024, 2, 29), 8 * 60, m_taniJ069});
    }
    // Examination ids are given in the order of this list, so sorting makes them rise with the
    // date within one patient.
    std::sort(ziyaretler.begin(), ziyaretler.end(), [](const Ziyaret &a, const Ziyaret &b) {
        return a.gunu != b.gunu ? a.gunu < b.gunu : a.dakika < b.dakika;
    });

    std::vector<int> kronikler;
    for (size_t i = 0; i < m_kronik.size(); ++i)
        if (h.kronik & (1u << i))
            kronikler.push_back(m_kronik[i]);
    // Drawn once per patient, so that an adult's height stays the same from visit to visit and the
    // weight moves around one body mass index.
    const double boyTabani = h.kadin ? r.normal(162, 6) : r.normal(175, 7);
    const double vkiTabani = r.normal(26.5, 4);
    const bool hipertansif = [&] {
        for (int k : kronikler)
            if (tanilar().at(k).kod == QLatin1String("I10"))
                return true;
        return false;
    }();

    for (const Ziyaret &z : ziyaretler) {
        const double yasi = yas(h.dogum, z.gunu);
        const int yil = QDate::fromJulianDay(z.gunu).year();
        int tani = z.tani;
        bool kronikZiyaret = false;
        if (tani < 0) {
            // Each test sees what the earlier ones let through. An adult with a chronic condition
            // has it as the reason in 45 of 100 visits, Z00.0 in about 3 (0.55 * 0.05) and an
            // acute diagnosis in the rest.
            if (yasi < 6 && r.olasilik(0.3)) {
                tani = m_taniZ001;
            } else if (!kronikler.empty() && r.olasilik(0.45)) {
                tani = kronikler[size_t(r.aralik(0, int(kronikler.size()) - 1))];
                kronikZiyaret = true;
            } else if (yasi >= 18 && r.olasilik(0.05)) {
                tani = m_taniZ000;
            } else {
                tani = akutTaniSec(yasi, h.kadin, yil);
            }
        }
        const Tani &tn = tanilar().at(tani);
        const int muayeneId = ++m_sonMuayene;

        QVariant sistolik, diastolik, nabiz, ates, boy, kilo;
        if (yasi >= 16 && r.olasilik(0.7)) {
            // Both pressures use the patient's I10 flag, whatever this visit's own diagnosis is,
            // so readings fit the chronic record.
            sistolik = qRound(hipertansif ? r.normal(146, 14) : r.normal(121, 11));
            diastolik = qRound(hipertansif ? r.normal(90, 8) : r.normal(77, 7));
        }
        if (r.olasilik(0.6))
            nabiz = qRound(r.normal(yasi < 6 ? 110 : 78, 10));
        // Decided by the first letter of the ICD-10 code; it makes a temperature more likely to be
        // taken and raises its mean from 36.5 to 37.7.
        const bool enfeksiyon =
            tn.kod.startsWith(QLatin1Char('J')) || tn.kod.startsWith(QLatin1Char('B')) ||
            tn.kod.startsWith(QLatin1Char('A')) || tn.kod.startsWith(QLatin1Char('U')) ||
            tn.kod.startsWith(QLatin1Char('H'));
        if (enfeksiyon ? r.olasilik(0.8) : r.olasilik(0.15))
            ates = yuvarla(enfeksiyon ? r.normal(37.7, 0.6) : r.normal(36.5, 0.25), 1);
        // The `||` binds before the `?`: children and Z00.1 visits are measured in 60 of 100
        // cases, other visits in 25.
        if (tani == m_taniZ001 || yasi < 18 ? r.olasilik(0.6) : r.olasilik(0.25)) {
            if (yasi < 18) {
                const Buyume b = buyume(yasi * 12);
                boy = yuvarla(b.boy * r.normal(1, 0.03), 1);
                kilo = yuvarla(b.kilo * r.normal(1, 0.08), 1);
            } else {
                const double b = yuvarla(boyTabani, 0);
                boy = b;
                // Body mass index times height in metres squared: 26.5 at 175 cm gives 81.2 kg.
                kilo = yuvarla(r.normal(vkiTabani, 1) * (b / 100) * (b / 100), 1);
            }
        }
        const double gs = r.ondalik();
        // Under 65 the shares are 78 walk-in, 19 by appointment and 3 urgent. From 65 on, 8 of the
        // 78 become home visits.
        const QString gelis = yasi >= 65 && gs < 0.08 ? QStringLiteral("EV ZIYARETI")
                              : gs < 0.78             ? QStringLiteral("AYAKTAN")
                              : gs < 0.97             ? QStringLiteral("RANDEVULU")
                                                      : QStringLiteral("ACIL");
        QVariant personel = r.olasilik(0.01) ? QVariant() : hekim(z.gunu);
        t->muayene.ekle({muayeneId, h.id, personel, zaman(z.gunu, z.dakika), gelis,
                         r.olasilik(0.1) ? QVariant() : deger(tn.sikayet), deger(tn.bulgu),
                         sistolik, diastolik, nabiz, ates, boy, kilo});

        // The main diagnosis is type "A" with number 1; secondary ones are "Y" and count on from
        // there.
        t->tani.ekle({++m_sonTani, muayeneId, tn.kod, QStringLiteral("A"), 1});
        int sira = 1;
        for (int k : kronikler) {
            // Skips the condition that is already the main diagnosis and stops at three chronic
            // additions. The extra code after the loop can then still take number 5.
            if (k == tani || sira > 3 || !r.olasilik(0.4))
                continue;
            t->tani.ekle(
                {++m_sonTani, muayeneId, tanilar().at(k).kod, QStringLiteral("Y"), ++sira});
        }
        if (r.olasilik(0.04))
            t->tani.ekle({++m_sonTani, muayeneId,
                          yasi < 18 ? QStringLiteral("E55.9") : QStringLiteral("Z71.3"),
                          QStringLiteral("Y"), ++sira});

        // The prescription is timed 3 to 15 minutes after the examination began.
        if (!tn.ilaclar.isEmpty() && r.olasilik(kronikZiyaret ? 0.75 : 0.62))
            receteYaz(h, muayeneId, z.gunu, z.dakika + r.aralik(3, 15), tn.ilaclar, kronikZiyaret);
        labYaz(h, muayeneId, z.gunu, z.dakika, tani);
    }
}

// Writes one prescription and its drugs. `adaylar` holds positions in ilaclar() and must not be
// empty. `muayeneId` is NULL for a repeat prescription, and `kronik` selects the longer supply.
void KaynakVerisi::receteYaz(const Hasta &h, const QVariant &muayeneId, qint64 gunu, int dakika,
                             const QList<int> &adaylar, bool kronik) {
    const double yasi = yas(h.dogum, gunu);
    const int adet = r.aralik(1, qMin(3, int(adaylar.size())));
    QList<int> secilen;
    // Walks the candidates as a ring from a random start: with three candidates, start 2 and two
    // drugs wanted, it takes the third and then the first.
    int baslangic = r.aralik(0, int(adaylar.size()) - 1);
    for (int i = 0; i < adaylar.size() && secilen.size() < adet; ++i) {
        int ilac = adaylar.at((baslangic + i) % adaylar.size());
        // Syrups for small children instead of tablets.
        if (yasi < 12) {
            // Fixed positions in ilaclar(): 0, 1 and 2 are exchanged for 32, 33 and 34. Reordering
            // the drug list breaks this exchange.
            if (ilac == 0)
                ilac = 32;
            else if (ilac == 1)
                ilac = 33;
            else if (ilac == 2)
                ilac = 34;
        }
        // The same drug can turn up twice when the lists of several conditions were joined; it is
        // prescribed once, and the walk goes on to the next candidate.
        if (!secilen.contains(ilac))
            secilen.append(ilac);
    }
    QString tur = QStringLiteral("NORMAL");
    // One special drug makes the whole prescription special; of several, the last decides.
    for (int ilac : secilen)
        if (ilaclar().at(ilac).receteTuru != QLatin1String("NORMAL"))
            tur = ilaclar().at(ilac).receteTuru;
    QVariant eRecete;
    if (gunu >= EReceteBaslangici && !r.olasilik(0.03)) {
        static const char16_t harfler[] = u"ABCDEFGHJKLMNPRSTUVYZ0123456789";
        QString no(7, Qt::Uninitialized);
        // std::size counts the closing null character as well, so the last usable index is the
        // size less 2.
        for (int i = 0; i < 7; ++i)
            no[i] = QChar(harfler[r.aralik(0, int(std::size(harfler)) - 2)]);
        eRecete = no;
    }
    QVariant aciklama;
    if (r.olasilik(0.06))
        aciklama = r.olasilik(0.5) ? QStringLiteral("Kontrole gelmesi önerildi.")
                                   : QStringLiteral("İlaçların aç karnına alınmaması söylendi.");
    // Keeps the time on the same day, at 23:59 at the latest, because zaman() does not carry over
    // into the next.
    if (dakika >= 24 * 60)
        dakika = 24 * 60 - 1;
    const int receteId = ++m_sonRecete;
    t->recete.ekle(
        {receteId, muayeneId, h.id, hekim(gunu), zaman(gunu, dakika), tur, eRecete, aciklama});
    for (int ilac : secilen) {
        const Ilac &i = ilaclar().at(ilac);
        // A chronic supply lasts 30, 60 or 90 days, an acute one 5 to 10; one in ten has no
        // duration.
        const QVariant sure =
            r.olasilik(0.1) ? QVariant() : QVariant(kronik ? 30 * r.aralik(1, 3) : r.aralik(5, 10));
        // The drug's id is its position plus one, as sabitleriYaz numbered them.
        t->receteIlac.ekle({++m_sonReceteIlac, receteId, ilac + 1, i.doz,
                            kronik ? r.aralik(1, 3) : 1, i.kullanimSekli, sure});
    }
}

void KaynakVerisi::labYaz(const Hasta &h, int muayeneId, qint64 gunu, int dakika, int tani) {
    const QString &kod = tanilar().at(tani).kod;
    QStringList panel;
    // The main diagnosis alone decides which panel is ordered, and a draw is made just when its
    // code matches. Most diagnoses match no branch and write no result.
    if (kod == QLatin1String("Z00.0") && r.olasilik(0.9))
        panel = {QStringLiteral("HGB"), QStringLiteral("GLU"), QStringLiteral("TKOL"),
                 QStringLiteral("LDL"), QStringLiteral("HDL"), QStringLiteral("TG"),
                 QStringLiteral("KRE"), QStringLiteral("ALT")};
    else if (kod == QLatin1String("E11.9") && r.olasilik(0.4))
        panel = {QStringLiteral("GLU"), QStringLiteral("HBA1C"), QStringLiteral("KRE")};
    else if ((kod == QLatin1String("I10") || kod == QLatin1String("E78.5")) && r.olasilik(0.3))
        panel = {QStringLiteral("TKOL"), QStringLiteral("LDL"), QStringLiteral("HDL"),
                 QStringLiteral("TG"), QStringLiteral("KRE")};
    else if (kod == QLatin1String("E03.9") && r.olasilik(0.4))
        panel = {QStringLiteral("TSH")};
    else if (kod == QLatin1String("D50.9") && r.olasilik(0.7))
        panel = {QStringLiteral("HGB"), QStringLiteral("FERR"), QStringLiteral("B12")};
    else if (kod == QLatin1String("E55.9") && r.olasilik(0.7))
        panel = {QStringLiteral("VITD")};
    else if (kod == QLatin1String("N39.0") && r.olasilik(0.6))
        panel = {QStringLiteral("TIT")};
    else if ((kod == QLatin1String("J18.9") || kod == QLatin1String("U07.1")) && r.olasilik(0.5))
        panel = {QStringLiteral("CRP"), QStringLiteral("HGB")};
    if (panel.isEmpty())
        return;
    const bool diyabetik = kod == QLatin1String("E11.9");
    const bool anemik = kod == QLatin1String("D50.9");
    const qint64 sonucGunu = gunu + r.aralik(1, 3);
    const int sonucDakikasi = 9 * 60 + r.aralik(0, 480);
    // A result due after today is still pending, and so is 1 in 100 of the others. The whole panel
    // shares this state: value and result date are then NULL.
    const bool bekliyor = sonucGunu > Bugun || r.olasilik(0.01);
    for (const QString &tk : panel) {
        // The codes in the panels above must exist in tetkikler(), since the position found is
        // used as an index.
        const Tetkik &tt = tetkikler().at(tetkikSirasi(tk));
        QVariant sonuc;
        if (!bekliyor) {
            if (tt.basamak < 0) {
                // Text result: for N39.0 a draw below 0.7 gives the strong finding, up to 0.8 the
                // normal one and above that the weak one.
                const double x = r.ondalik();
                sonuc = kod == QLatin1String("N39.0") && x < 0.7
                            ? QStringLiteral("Lökosit (++), nitrit (+)")
                        : x < 0.8 ? QStringLiteral("Normal")
                                  : QStringLiteral("Lökosit (+), nitrit (-)");
            } else {
                double ort = tt.ortalama, sap = tt.sapma;
                // Moves mean and spread for the tests the disease itself changes; the other tests
                // keep the dictionary's values.
                if (diyabetik && tk == QLatin1String("GLU"))
                    ort = 152, sap = 38;
                else if (diyabetik && tk == QLatin1String("HBA1C"))
                    ort = 7.6, sap = 1.1;
                else if (anemik && tk == QLatin1String("HGB"))
                    ort = 10.3, sap = 0.9;
                // A draw from the low tail could be zero or negative, so a result is at least a
                // tenth of its mean: 15.2 for a diabetic's GLU.
                sonuc = sayiMetni(qMax(ort * 0.1, r.normal(ort, sap)), tt.basamak);
            }
        }
        t->lab.ekle({++m_sonLab, h.id, muayeneId, tt.kod, tt.ad, sonuc, deger(tt.birim),
                     deger(tt.referans), zaman(gunu, dakika),
                     bekliyor ? QVariant() : QVariant(zaman(sonucGunu, sonucDakikasi))});
    }
}

void KaynakVerisi::tekrarReceteleriUret(const Hasta &h) {
    // Chronic patients come for their monthly drugs without an examination.
    if (h.kronik == 0)
        return;
    const qint64 bas = qMax(h.kayit, KayitBaslangici);
    const qint64 son = kayitSonu(h);
    if (bas > son)
        return;
    // On average 1.5 a year, so about 18 over twelve years.
    const int adet = r.poisson(1.5 * double(son - bas + 1) / 365.25);
    for (int i = 0; i < adet; ++i) {
        QList<int> adaylar;
        // Joins the drugs of all the patient's conditions, so one prescription may serve several
        // of them.
        for (size_t k = 0; k < m_kronik.size(); ++k)
            if (h.kronik & (1u << k))
                adaylar += tanilar().at(m_kronik[k]).ilaclar;
        // The candidates are the same in every round, so an empty list ends the whole loop.
        if (adaylar.isEmpty())
            return;
        const qint64 g = isGunu(r.aralik(int(bas), int(son)), son);
        receteYaz(h, QVariant(), g, 8 * 60 + 5 * r.aralik(0, 107), adaylar, true);
    }
}

void KaynakVerisi::asiYaz(const Hasta &h, const QString &kod, int doz, qint64 gunu) {
    const double yasi = yas(h.dogum, gunu);
    QString yer;
    // The site follows the vaccine first (by mouth, left shoulder) and then the age: the thigh
    // before 18 months, the upper arm later.
    if (kod == QLatin1String("OPA"))
        yer = QStringLiteral("Ağızdan");
    else if (kod == QLatin1String("BCG"))
        yer = QStringLiteral("Sol omuz");
    else if (yasi < 1.5)
        yer = r.olasilik(0.5) ? QStringLiteral("Sol uyluk") : QStringLiteral("Sağ uyluk");
    else
        yer = r.olasilik(0.7) ? QStringLiteral("Sol deltoid") : QStringLiteral("Sağ deltoid");
    const double ye = r.ondalik();
    const QVariant yanEtki = ye < 0.03 ? QVariant(QStringLiteral("Hafif ateş"))
                             : ye < 0.05 ? QVariant(QStringLiteral("Enjeksiyon yerinde kızarıklık"))
                                         : QVariant();
    // "L", the year's last two digits and four drawn ones: a 2024 dose starts with "L24". 4 in 100
    // have none.
    const QVariant lot =
        r.olasilik(0.04)
            ? QVariant()
            : QVariant(QStringLiteral("L%1%2")
                           .arg(QDate::fromJulianDay(gunu).year() % 100, 2, 10, QLatin1Char('0'))
                           .arg(r.aralik(1000, 9999)));
    t->uygulama.ekle({++m_sonUygulama, h.id, m_asiId.value(kod), doz,
                      zaman(gunu, 8 * 60 + 10 * r.aralik(0, 50)), izlemPersoneli(r, gunu), lot, yer,
                      yanEtki});
}

void KaynakVerisi::asilariUret(const Hasta &h) {
    const qint64 bas = qMax(h.kayit, KayitBaslangici);
    const qint64 son = kayitSonu(h);
    if (bas > son)
        return;
    for (const AsiTakvimi &a : CocukAsilari) {
        const qint64 vade = h.dogum + a.gun;
        // Doses due before the patient's records begin or after they end are left out, and 3 in
        // 100 of the rest are missed.
        if (vade < bas || vade > son || r.olasilik(0.03))
            continue;
        const qint64 g = isGunu(vade + r.aralik(0, 21), son);
        // Up to 21 days of delay and the move off the weekend can push the day across either end
        // of the period; such a dose is dropped, not moved back in.
        if (g > son || g < bas)
            continue;
        asiYaz(h, QString::fromLatin1(a.kod), a.doz, g);
    }
    if (yas(h.dogum, Bugun) >= 65) {
        for (int yil = 2013; yil <= 2024; ++yil) {
            // A day from 1 October to 30 November, before any weekend shift. The age is tested
            // again on that day, so the shots begin once the patient has turned 65.
            const qint64 g = isGunu(gun(yil, 10, 1) + r.aralik(0, 60), son);
            if (g >= bas && g <= son && yas(h.dogum, g) >= 65 && r.olasilik(0.3))
                asiYaz(h, QStringLiteral("GRIP"), 1, g);
        }
    }
    if (r.olasilik(0.003)) {
        // Rabies after an animal bite: days 0, 3, 7 and 14.
        const qint64 g = r.aralik(int(bas), int(son));
        const int gunler[] = {0, 3, 7, 14};
        // The intervals are fixed, so these days are not moved off weekends; doses after the end
        // of the records are left out.
        for (int i = 0; i < 4; ++i)
            if (g + gunler[i] <= son)
                asiYaz(h, QStringLiteral("KUDUZ"), i + 1, g + gunler[i]);
    }
}

void KaynakVerisi::cocukIzlemleriUret(const Hasta &h) {
    const qint64 bas = qMax(h.kayit, KayitBaslangici);
    const qint64 son = kayitSonu(h);
    // 2190 days is the last age in the schedule; whoever was older when the records began returns
    // before anything is drawn.
    if (bas > son || h.dogum + 2190 < bas)
        return;
    // One factor per child for all its measurements, so a heavy baby stays heavy; small draws are
    // added at each visit.
    const double carpan = r.normal(1, 0.08);
    // Counts the follow-ups that took place, so a missed one leaves no gap in the numbers.
    int no = 0;
    for (int yasGun : CocukIzlemGunleri) {
        const qint64 vade = h.dogum + yasGun;
        if (vade < bas || vade > son || r.olasilik(0.08))
            continue;
        const qint64 g = isGunu(vade + r.aralik(0, 7), son);
        if (g > son || g < bas)
            continue;
        const double ay = double(g - h.dogum) / 30.44;
        const Buyume b = buyume(ay);
        // Under six months: 70 in 100 breast-fed, and of the remaining 30, 18 mixed and 12
        // formula.
        const QString beslenme = ay < 6    ? (r.olasilik(0.7)   ? QStringLiteral("ANNE SUTU")
                                              : r.olasilik(0.6) ? QStringLiteral("KARMA")
                                                                : QStringLiteral("MAMA"))
                                 : ay < 24 ? QStringLiteral("EK GIDA")
                                           : QStringLiteral("AILE SOFRASI");
        // Height follows the child's factor by a third: 1.12 means 12 percent more weight but 4
        // percent more height. Weight is written in grams, and head circumference is NULL after 36
        // months.
        t->cocuk.ekle({++m_sonCocuk, h.id, tarih(g), ++no,
                       yuvarla(b.boy * (1 + (carpan - 1) / 3) * r.normal(1, 0.01), 1),
                       qRound(b.kilo * carpan * r.normal(1, 0.02) * 1000),
                       ay <= 36 ? QVariant(yuvarla(b.bas * r.normal(1, 0.02), 1)) : QVariant(),
                       beslenme, izlemPersoneli(r, g)});
    }
}

void KaynakVerisi::gebeIzlemleriUret(const Gebelik &g) {
    const Hasta &anne = m_hastalar[size_t(g.anneId - 1)];
    // Follow-ups stop at the birth, or at the mother's death if that came first.
    const qint64 son = qMin(g.bitis, kayitSonu(anne));
    const double anneYasi = yas(anne.dogum, g.sonAdet);
    const double kiloTabani = r.normal(63, 9);
    const int sisTabani = qRound(r.normal(112, 9));
    const bool riskli = anneYasi >= 35 || sisTabani >= 130 || r.olasilik(0.08);
    // First and last week of the five follow-up windows; one week is drawn from each.
    const int haftalar[][2] = {{8, 12}, {16, 20}, {24, 28}, {32, 34}, {36, 38}};
    bool tdYapildi = false;
    for (const auto &aralik : haftalar) {
        if (r.olasilik(0.1))
            continue;
        const qint64 gunu =
            isGunu(g.sonAdet + 7 * r.aralik(aralik[0], aralik[1]) + r.aralik(0, 3), son);
        if (gunu > son || gunu < anne.kayit || gunu < KayitBaslangici)
            continue;
        // Taken from the final date, because a weekend shift can change the week: day 84 moved
        // back to Friday, day 82, counts as week 11.
        const int hafta = int((gunu - g.sonAdet) / 7);
        QVariant tansiyon;
        if (!r.olasilik(0.05))
            tansiyon = QStringLiteral("%1/%2")
                           .arg(sisTabani + r.aralik(-6, 8))
                           .arg(qRound(sisTabani * 0.64) + r.aralik(-5, 6));
        const QVariant hemoglobin =
            r.olasilik(0.4) ? QVariant() : QVariant(yuvarla(r.normal(11.8, 1), 1));
        // Term is put 280 days after the last period. Weight grows by 0.4 kg a week, so a base of
        // 63 kg reads 71.0 in week 20.
        t->gebe.ekle({++m_sonGebe, anne.id, tarih(g.sonAdet), tarih(g.sonAdet + 280), tarih(gunu),
                      hafta, yuvarla(kiloTabani + 0.4 * hafta, 1), tansiyon, hemoglobin,
                      riskli ? QStringLiteral("RISKLI") : QStringLiteral("RISKSIZ"),
                      izlemPersoneli(r, gunu)});
        // Offered from week 16 on until it is given, so a mother gets this dose at most once per
        // pregnancy.
        if (!tdYapildi && hafta >= 16 && r.olasilik(0.8)) {
            asiYaz(anne, QStringLiteral("TD"), 2, gunu);
            tdYapildi = true;
        }
    }
}

void KaynakVerisi::randevulariUret(const Hasta &h) {
    // The dead count as inactive as well, so no end of records has to be checked below.
    if (!h.aktif)
        return;
    static const QStringList notlar = {
        QStringLiteral("Kontrol muayenesi"), QStringLiteral("Tahlil sonuçları"),
        QStringLiteral("Reçete yazdırma"),   QStringLiteral("Aşı randevusu"),
        QStringLiteral("Rapor yenileme"),    QStringLiteral("Hasta'nın yakını arayacak"),
    };
    // Appointments start on 2 January 2023, much later than the examinations, and reach up to 45
    // days past today.
    const qint64 bas = qMax(h.kayit, gun(2023, 1, 2));
    const qint64 son = Bugun + 45;
    auto ekle = [&](qint64 gunu, bool gecmis) {
        const double d = r.ondalik();
        // A future appointment is still waiting. Of the past ones 72 in 100 were kept, 16 missed
        // and 12 cancelled.
        const QString durum = !gecmis    ? QStringLiteral("BEKLIYOR")
                              : d < 0.72 ? QStringLiteral("GELDI")
                              : d < 0.88 ? QStringLiteral("GELMEDI")
                                         : QStringLiteral("IPTAL");
        t->randevu.ekle({++m_sonRandevu, h.id, r.olasilik(0.85) ? hekim(gunu) : hemsire(gunu),
                         zaman(gunu, 8 * 60 + 30 + 10 * r.aralik(0, 47)), durum,
                         r.olasilik(0.6) ? QVariant() : QVariant(rastgeleSec(r, notlar))});
    };
    if (bas <= Bugun) {
        // 0.8 appointments a year on average, so between one and two for a patient registered over
        // the whole two years.
        const int adet = r.poisson(0.8 * double(Bugun - bas + 1) / 365.25);
        for (int i = 0; i < adet; ++i)
            ekle(isGunu(r.aralik(int(bas), int(Bugun)), Bugun), true);
    }
    // 6 in 100 active patients have one appointment ahead, from tomorrow on.
    if (r.olasilik(0.06))
        ekle(isGunu(r.aralik(int(Bugun + 1), int(son)), son), false);
}
