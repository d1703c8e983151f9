/*
 * Holds the outcome of a run and carries it to and from a JSON document, from which a later run
 * can resume. The engine's record of a group enters through GrupKaydi::sonucuAl, which reduces it
 * to a state; the counts, the verdict and the summary line are worked out from the lists at each
 * call. json() writes the document and jsondan() reads it with the same name tables, so a key or
 * name changed on one side must change on the other. Where the document holds only text, sonucOku
 * works the record back out of it.
 */
#include "AktarSonucu.h"

#include "CalismaKaydi.h"

#include "AktarimMotoru.h"
#include "AppError.h"
#include "LogAlanlari.h"

#include <QJsonArray>
#include <QJsonValue>

namespace {
// The version of the document's layout; a reader refuses any other.
constexpr int Bicim = 1;
// Clock time without a day, for the keys "baslangic" and "bitis". jsondan does not read these
// back; the full times of the run travel in "calismaBaslama" and "calismaBitis".
const QString SaatBicimi = QStringLiteral("HH:mm:ss");
// Used for both writing and reading the merge dates, so the two directions cannot drift apart.
const QString TarihBicimi = QStringLiteral("yyyy-MM-dd");

// These names are part of the file layout: durumAdi writes them and jsondan looks them up, with
// case mattering. Renaming one makes existing result files unreadable, and a state without an
// entry would be written as an empty name that jsondan refuses.
const struct {
    GrupDurumu durum;
    const char *ad;
} DurumAdlari[] = {
    {GrupDurumu::Bekliyor, "bekliyor"},
    {GrupDurumu::Calisiyor, "calisiyor"},
    {GrupDurumu::Basarili, "basarili"},
    {GrupDurumu::Basarisiz, "basarisiz"},
    {GrupDurumu::Atlandi, "atlandi"},
    {GrupDurumu::AktarildiSayilamadi, "aktarildiSayilamadi"},
    {GrupDurumu::BagimlilikBekliyor, "bagimlilikBekliyor"},
};

// The same two-way use as the table above, for the outcome of the whole run; these names begin
// with a capital.
const struct {
    AktarSonucu::Sonuc sonuc;
    const char *ad;
} SonucAdlari[] = {
    {AktarSonucu::Sonuc::Calisiyor, "Calisiyor"},
    {AktarSonucu::Sonuc::Tamamlandi, "Tamamlandi"},
    {AktarSonucu::Sonuc::Temizlendi, "Temizlendi"},
    {AktarSonucu::Sonuc::Basarisiz, "Basarisiz"},
    {AktarSonucu::Sonuc::Kesildi, "Kesildi"},
    {AktarSonucu::Sonuc::IptalEdildi, "IptalEdildi"},
    {AktarSonucu::Sonuc::HekimYok, "HekimYok"},
    {AktarSonucu::Sonuc::Kuru, "Kuru"},
};

// Returns the error instead of throwing it, so the "throw" stays visible at the place that refuses
// the document.
AppError bozuk(const QString &neden) {
    return AppError(QStringLiteral("Sonuç dosyası okunamadı: %1").arg(neden));
}

// Unknown values are left out instead of being written as empty or -1, and satirOku puts exactly
// those defaults back. The row's `aktarilan` is not written; jsondan sets it again.
QJsonObject satirJson(const LogSatiri &s) {
    QJsonObject o{{QStringLiteral("Id"), s.id},
                  {QStringLiteral("basarili"), s.basarili},
                  {QStringLiteral("aciklama"), s.aciklama}};
    // The server's message of a failed statement or check query.
    if (!s.hata.isEmpty())
        o.insert(QStringLiteral("hata"), s.hata);
    if (s.sureMs >= 0)
        o.insert(QStringLiteral("sureMs"), s.sureMs);
    return o;
}

// Missing keys do not fail the read. A row without "basarili" is read as failed, and one without
// "sureMs" gets -1, the mark of a time that was not taken.
LogSatiri satirOku(const QJsonObject &o) {
    LogSatiri s;
    s.id = o.value(QStringLiteral("Id")).toInteger();
    s.basarili = o.value(QStringLiteral("basarili")).toBool();
    s.aciklama = o.value(QStringLiteral("aciklama")).toString();
    s.hata = o.value(QStringLiteral("hata")).toString();
    s.sureMs = o.value(QStringLiteral("sureMs")).toInteger(-1);
    return s;
}

// An unknown count becomes null, so it cannot be confused with a count of 0.
QJsonValue sayiJson(const std::optional<qint64> &sayi) {
    return sayi ? QJsonValue(*sayi) : QJsonValue();
}

// Null, a missing key and text all mean "unknown"; a number, 0 included, is a count.
std::optional<qint64> sayiOku(const QJsonValue &deger) {
    if (!deger.isDouble())
        return std::nullopt;
    return deger.toInteger();
}

// The record of a finished group as a document of an earlier run (or of this one) keeps it: the
// state, the description, the server's message, the time and the counts. The description is the
// statement's own error (or the cancel's text) with the mark of a batch that ran on its own; the
// message has a failed check query's before it.
GrupSonucu sonucOku(const QJsonObject &k, const GrupKaydi &g, bool temizleme) {
    GrupSonucu s;
    s.id = g.id;
    s.ad = g.ad;
    s.temizleme = temizleme;
    QString aciklama = k.value(QStringLiteral("aciklama")).toString();
    const QString mesaj = k.value(QStringLiteral("hata")).toString();
    // The mark has to come off before the switch, because the description is compared there as a
    // whole with fixed texts such as IptalMetni.
    s.kendiIslemi = aciklama.endsWith(LogTablosu::KendiIslemiMetni);
    if (s.kendiIslemi)
        aciklama.chop(LogTablosu::KendiIslemiMetni.size());
    // The document keeps the reduced state, so some cases need the description to tell which
    // engine outcome it was. jsondan does not call this for Bekliyor or Calisiyor; they are listed
    // so that the switch covers the enum.
    switch (g.durum) {
    case GrupDurumu::Basarili:
        // The statement itself succeeded, so a message is first taken as the check query's. The
        // validation step further down moves it if it belongs there.
        s.durum = GrupSonucu::Durum::Aktarildi;
        s.kontrolHatasi = mesaj;
        break;
    case GrupDurumu::Atlandi:
        // sonucuAl gives a skipped group one of two reasons. The one for an empty cleaning
        // statement is recognised by its exact text, and any other text counts as skipped by the
        // check.
        s.durum = aciklama == GrupKaydi::BosTemizlemeMetni ? GrupSonucu::Durum::TemizlemeKomutuYok
                                                           : GrupSonucu::Durum::KontrolleAtlandi;
        s.kontrolHatasi = mesaj;
        break;
    case GrupDurumu::BagimlilikBekliyor: {
        // If the "bekledigi" object is missing, the group is still read as waiting, with order
        // number -1 and an empty name.
        s.durum = GrupSonucu::Durum::BagimlilikBekliyor;
        const QJsonObject b = k.value(QStringLiteral("bekledigi")).toObject();
        s.bekledigiSira = b.value(QStringLiteral("sira")).toInteger(-1);
        s.bekledigiAd = b.value(QStringLiteral("grup")).toString();
        break;
    }
    case GrupDurumu::Basarisiz:
    case GrupDurumu::AktarildiSayilamadi:
    case GrupDurumu::Bekliyor:
    case GrupDurumu::Calisiyor:
        // sonucuAl stores a cancelled group as Basarisiz, so the cancel is recognised by its fixed
        // description alone.
        if (g.durum == GrupDurumu::AktarildiSayilamadi)
            s.durum = GrupSonucu::Durum::AktarildiSayilamadi;
        else if (aciklama == AktarimCalistirma::IptalMetni)
            s.durum = GrupSonucu::Durum::IptalEdildi;
        else
            s.durum = GrupSonucu::Durum::Basarisiz;
        // A cancelled group's description is that fixed text, so its error is the server's
        // message. For the others the description is the error and the message may hold more.
        if (s.durum == GrupSonucu::Durum::IptalEdildi) {
            s.hata = mesaj;
        } else {
            s.hata = aciklama;
            // Splits a check query's error off the front of the message. With description "B" and
            // message "A\nB" the first 3 - 1 - 1 = 1 characters, "A", are the check's error. A
            // message equal to the description adds nothing, and one that does not end with it is
            // taken whole as the check's.
            if (mesaj != aciklama && mesaj.endsWith(u'\n' + aciklama))
                s.kontrolHatasi = mesaj.left(mesaj.size() - aciklama.size() - 1);
            else if (mesaj != aciklama)
                s.kontrolHatasi = mesaj;
        }
        break;
    }
    s.sureMs = k.value(QStringLiteral("sureMs")).toInteger(-1);
    s.kaynakSayisi = sayiOku(k.value(QStringLiteral("kayitSayisi")));
    s.etkilenenSatir = sayiOku(k.value(QStringLiteral("etkilenenSatir")));
    s.dogrulamaSatiri = sayiOku(k.value(QStringLiteral("dogrulamaSatiri")));
    for (const QJsonValue &ornek : k.value(QStringLiteral("dogrulamaOrnekleri")).toArray())
        s.dogrulamaOrnekleri.append(ornek.toString());
    // A flagged group's description is made from its numbers; the one read is not its error.
    // Flagged without numbers: its validation query failed, with the message read.
    if (k.value(QStringLiteral("dogrulanamadi")).toBool() && s.aktarildi() && !s.sayimFarkli() &&
        !s.dogrulamaSatiri) {
        // The validation error is the last line and anything before it is the check's: "A\nV"
        // gives "V" here and leaves "A" in kontrolHatasi. With "V" alone kontrolHatasi is emptied,
        // or the same error would be kept twice.
        s.dogrulamaHatasi = mesaj.section(u'\n', -1);
        if (mesaj.contains(u'\n') && s.kontrolHatasi == mesaj)
            s.kontrolHatasi = mesaj.section(u'\n', 0, -2);
        else if (s.kontrolHatasi == mesaj)
            s.kontrolHatasi.clear();
    }
    // Asked at the end, once the counts, the validation rows and the validation error are in the
    // record the answer is drawn from.
    if (s.dogrulanamadi())
        s.hata.clear();
    return s;
}

// The texts passed in contain Turkish letters, hence fromUtf8; the name tables above are plain
// ASCII and use Latin-1.
QString sayiliMetin(int n, const char *ne) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(ne));
}
} // namespace

namespace {
// Written by json() and looked up by jsondan, like the tables above. The difference between
// "gonderiliyor" and "isleniyor" must survive the file, because it decides whether a statement is
// repeated.
const struct {
    AktarSonucu::Tamamlama durum;
    const char *ad;
} TamamlamaAdlari[] = {{AktarSonucu::Tamamlama::Gonderiliyor, "gonderiliyor"},
                       {AktarSonucu::Tamamlama::Isleniyor, "isleniyor"},
                       {AktarSonucu::Tamamlama::Basarili, "basarili"},
                       {AktarSonucu::Tamamlama::Basarisiz, "basarisiz"},
                       {AktarSonucu::Tamamlama::Onceki, "onceki"}};
} // namespace

// The completion statements a resumed run must not send again. Isleniyor is among them although it
// says neither success nor failure, since repeating such a statement could apply it twice.
// Gonderiliyor and Basarisiz are left out: from 4 Basarili, 5 Isleniyor and 6 Basarisiz the result
// is 4 and 5.
QSet<qint64> AktarSonucu::tamamlamaAtlanacak() const {
    QSet<qint64> idler;
    for (auto i = tamamlama.cbegin(); i != tamamlama.cend(); ++i)
        if (i.value() == Tamamlama::Basarili || i.value() == Tamamlama::Isleniyor ||
            i.value() == Tamamlama::Onceki)
            idler.insert(i.key());
    return idler;
}

// The part of tamamlamaAtlanacak whose outcome is unknown. These statements are skipped without
// proof that they took effect, so the caller can name them to the user.
QList<qint64> AktarSonucu::tamamlamaBelirsiz() const {
    QList<qint64> idler;
    for (auto i = tamamlama.cbegin(); i != tamamlama.cend(); ++i)
        if (i.value() == Tamamlama::Isleniyor)
            idler.append(i.key());
    return idler;
}

// AktarildiSayilamadi counts as finished here although basarisizGrup counts it as a failure; the
// two answer different questions. A group waiting for another one is not finished.
bool GrupKaydi::bitti() const {
    return durum == GrupDurumu::Basarili || durum == GrupDurumu::Atlandi ||
           durum == GrupDurumu::AktarildiSayilamadi;
}

// Keeps the engine's record whole and derives the coarser state from it. Failure and cancel both
// become Basarisiz, so code that must tell them apart has to look at `sonuc`. The skip reason is
// cleared first, so a group recorded a second time does not keep an old one. `onceki` is left
// untouched.
void GrupKaydi::sonucuAl(const GrupSonucu &aSonuc) {
    sonuc = aSonuc;
    atlamaNedeni.clear();
    switch (aSonuc.durum) {
    case GrupSonucu::Durum::Aktarildi:
        durum = GrupDurumu::Basarili;
        break;
    case GrupSonucu::Durum::AktarildiSayilamadi:
        durum = GrupDurumu::AktarildiSayilamadi;
        break;
    case GrupSonucu::Durum::Basarisiz:
    case GrupSonucu::Durum::IptalEdildi:
        durum = GrupDurumu::Basarisiz;
        break;
    case GrupSonucu::Durum::KontrolleAtlandi:
        durum = GrupDurumu::Atlandi;
        atlamaNedeni = KontrolAtlamaMetni;
        break;
    case GrupSonucu::Durum::TemizlemeKomutuYok:
        durum = GrupDurumu::Atlandi;
        atlamaNedeni = BosTemizlemeMetni;
        break;
    case GrupSonucu::Durum::BagimlilikBekliyor:
        durum = GrupDurumu::BagimlilikBekliyor;
        break;
    }
}

// A value without a table entry gives an empty string, not an error.
QString AktarSonucu::durumAdi(GrupDurumu aDurum) {
    for (const auto &d : DurumAdlari)
        if (d.durum == aDurum)
            return QString::fromLatin1(d.ad);
    return QString();
}

QString AktarSonucu::sonucAdi(Sonuc aSonuc) {
    for (const auto &s : SonucAdlari)
        if (s.sonuc == aSonuc)
            return QString::fromLatin1(s.ad);
    return QString();
}

// There is no default case, so a compiler can warn about a new enum value; the last return is
// reached only by a value outside the enum.
QString AktarSonucu::hedefAdi(KomutHedefi aHedef) {
    switch (aHedef) {
    case KomutHedefi::Hedef:
        return QStringLiteral("hedef");
    case KomutHedefi::Kaynak:
        return QStringLiteral("kaynak");
    case KomutHedefi::Servis:
        return QStringLiteral("servis");
    }
    return QString();
}

// Groups marked `onceki` are passed over, so failures carried in from an earlier run do not count
// against this one.
int AktarSonucu::basarisizGrup() const {
    int n = 0;
    for (const GrupKaydi &g : gruplar)
        if (!g.onceki &&
            (g.durum == GrupDurumu::Basarisiz || g.durum == GrupDurumu::AktarildiSayilamadi))
            ++n;
    return n;
}

// Log rows carry no mark of an earlier run as groups do, so whatever failed row stands in `update`
// is counted.
int AktarSonucu::basarisizKomut() const {
    int n = 0;
    for (const LogSatiri &s : update)
        if (!s.basarili)
            ++n;
    return n;
}

// Calisiyor is included: in a run that was cut off, the group under way has no outcome. Unlike the
// two counts of failures, this one ignores `onceki`.
int AktarSonucu::calismayanGrup() const {
    int n = 0;
    for (const GrupKaydi &g : gruplar)
        if (g.durum == GrupDurumu::Bekliyor || g.durum == GrupDurumu::Calisiyor ||
            g.durum == GrupDurumu::BagimlilikBekliyor)
            ++n;
    return n;
}

// Asks the engine's record, because the state alone does not show it: a group can be Basarili and
// still not be proven. Groups without a record are passed over.
int AktarSonucu::dogrulanamayanGrup() const {
    int n = 0;
    for (const GrupKaydi &g : gruplar)
        if (!g.onceki && g.sonuc && g.sonuc->dogrulanamadi())
            ++n;
    return n;
}

// Looks at the four counts alone and not at `sonuc` or `hata`. With empty lists it is true, so it
// says nothing about whether a run took place.
bool AktarSonucu::hepsiBasarili() const {
    return basarisizGrup() == 0 && basarisizKomut() == 0 && calismayanGrup() == 0 &&
           dogrulanamayanGrup() == 0;
}

// Builds one line from the outcome, the counts that are not zero, the time and the error. Two
// failed groups, one failed statement, three groups not run and 75 seconds give "2 grup / 1 komut
// başarısız, 3 grup çalışmadı (75 Sn.)".
QString AktarSonucu::ozet() const {
    QStringList sayilar;
    const int grup = basarisizGrup();
    const int komut = basarisizKomut();
    if (grup > 0 && komut > 0)
        sayilar.append(QStringLiteral("%1 grup / %2 komut başarısız").arg(grup).arg(komut));
    else if (grup > 0)
        sayilar.append(sayiliMetin(grup, "grup başarısız"));
    else if (komut > 0)
        sayilar.append(sayiliMetin(komut, "komut başarısız"));
    if (dogrulanamayanGrup() > 0)
        sayilar.append(sayiliMetin(dogrulanamayanGrup(), "grup doğrulanamadı"));
    // A dry run executes nothing, so its groups would all be reported here as not run.
    if (sonuc != Sonuc::Kuru && calismayanGrup() > 0)
        sayilar.append(sayiliMetin(calismayanGrup(), "grup çalışmadı"));

    QString metin;
    switch (sonuc) {
    case Sonuc::Calisiyor:
        metin = QStringLiteral("Sürüyor");
        break;
    // For a run that reached its end the counts replace the plain word; it appears only when there
    // is nothing to count.
    case Sonuc::Tamamlandi:
    case Sonuc::Temizlendi:
    case Sonuc::Basarisiz:
        if (sayilar.isEmpty())
            metin = sonuc == Sonuc::Temizlendi ? QStringLiteral("Temizlendi")
                                               : QStringLiteral("Tamamlandı");
        else
            metin = sayilar.join(QStringLiteral(", "));
        break;
    case Sonuc::Kesildi:
        metin = QStringLiteral("Kesildi");
        break;
    case Sonuc::IptalEdildi:
        metin = QStringLiteral("İptal edildi");
        break;
    case Sonuc::HekimYok:
        metin = QStringLiteral("Hekim bilgisi yok, aktarım yapılmadı");
        break;
    case Sonuc::Kuru:
        metin = QStringLiteral("Kuru çalışma: %1 komut gönderilmedi").arg(komutlar.size());
        break;
    }
    // A run that was cut off keeps its word first and gets the counts in brackets, as in "İptal
    // edildi (1 grup başarısız, 4 grup çalışmadı)".
    if ((sonuc == Sonuc::Kesildi || sonuc == Sonuc::IptalEdildi) && !sayilar.isEmpty())
        metin += QStringLiteral(" (") + sayilar.join(QStringLiteral(", ")) + QLatin1Char(')');
    // A negative value means no time was taken; 0 seconds is shown.
    if (gecenSaniye >= 0)
        metin += QStringLiteral(" (%1 Sn.)").arg(gecenSaniye);
    if (!hata.isEmpty())
        metin += QStringLiteral(": ") + hata;
    return metin;
}

// The document has two shapes: a dry run lists its statements, any other run its groups, log and
// completion statements. Values that are unset are mostly left out, and jsondan falls back to the
// matching default when it finds no key.
QJsonObject AktarSonucu::json() const {
    QJsonObject o{{QStringLiteral("bicim"), Bicim},
                  {QStringLiteral("firma"), firmaId},
                  {QStringLiteral("firmaAdi"), firmaAdi},
                  {QStringLiteral("kaynakKatalog"), kaynakKatalog},
                  {QStringLiteral("hedefKatalog"), hedefKatalog},
                  {QStringLiteral("temizle"), temizle},
                  {QStringLiteral("dbBirlestir"), dbBirlestir}};
    if (dbBirlestir) {
        o.insert(QStringLiteral("baslangicTarihi"), baslangicTarihi.toString(TarihBicimi));
        o.insert(QStringLiteral("bitisTarihi"), bitisTarihi.toString(TarihBicimi));
    }
    if (kuru) {
        o.insert(QStringLiteral("kuru"), true);
        QJsonArray dizi;
        for (const KuruKomut &k : komutlar) {
            QJsonObject komut{{QStringLiteral("nereye"), hedefAdi(k.hedef)},
                              {QStringLiteral("metin"), k.metin}};
            // The key is absent for a statement that belongs to no group.
            if (k.grupId)
                komut.insert(QStringLiteral("grup"), *k.grupId);
            dizi.append(komut);
        }
        o.insert(QStringLiteral("komutlar"), dizi);
    } else {
        QJsonArray aktarim;
        for (const GrupKaydi &g : gruplar) {
            // Null for a group without an outcome, hence the test before each use below. It points
            // into the list element and is valid for this pass of the loop.
            const GrupSonucu *r = g.sonuc ? &*g.sonuc : nullptr;
            QJsonObject k{{QStringLiteral("Id"), g.id}, {QStringLiteral("grup"), g.ad}};
            // Never read a group that is not counted as one that moved no rows.
            k.insert(QStringLiteral("sayim"),
                     g.sayilir ? QStringLiteral("sayilir") : QStringLiteral("sayilmaz"));
            k.insert(QStringLiteral("durum"), durumAdi(g.durum));
            // A skipped group counts as successful, one that was moved but not proven does not.
            // This is a convenience for other readers of the file; jsondan goes by "durum".
            k.insert(QStringLiteral("basarili"),
                     (g.durum == GrupDurumu::Basarili || g.durum == GrupDurumu::Atlandi) &&
                         !(r && r->dogrulanamadi()));
            // Moved, but not proven: the counts differ or the validation query found rows.
            if (r && r->dogrulanamadi())
                k.insert(QStringLiteral("dogrulanamadi"), true);
            // The group it waits for, by order number and name.
            if (r && r->durum == GrupSonucu::Durum::BagimlilikBekliyor)
                k.insert(QStringLiteral("bekledigi"),
                         QJsonObject{{QStringLiteral("sira"), r->bekledigiSira},
                                     {QStringLiteral("grup"), r->bekledigiAd}});
            // Written for 0 as well. sonucOku takes a flagged group without this key and without
            // differing counts as one whose validation query failed, so leaving out a 0 would blur
            // the two.
            if (r && r->dogrulamaSatiri) {
                k.insert(QStringLiteral("dogrulamaSatiri"), *r->dogrulamaSatiri);
                k.insert(QStringLiteral("dogrulamaOrnekleri"),
                         QJsonArray::fromStringList(r->dogrulamaOrnekleri));
            }
            k.insert(QStringLiteral("kayitSayisi"),
                     sayiJson(r ? r->kaynakSayisi : std::optional<qint64>()));
            // As the connection reported it; null when it could not tell.
            k.insert(QStringLiteral("etkilenenSatir"),
                     sayiJson(r ? r->etkilenenSatir : std::optional<qint64>()));
            // This text is more than a message to the user: sonucOku recovers the skip reason, the
            // cancel and the statement's error from it, so changing the wording changes how older
            // files are read.
            if (g.durum == GrupDurumu::Atlandi)
                k.insert(QStringLiteral("aciklama"), g.atlamaNedeni);
            else
                k.insert(QStringLiteral("aciklama"), r ? r->aciklama() : QString());
            // The server's message of a failed statement or check query.
            if (r && !r->sunucuMesaji().isEmpty())
                k.insert(QStringLiteral("hata"), r->sunucuMesaji());
            if (r && r->sureMs >= 0)
                k.insert(QStringLiteral("sureMs"), r->sureMs);
            // Each group's own start and end: side by side, groups overlap.
            if (r && r->baslangic.isValid())
                k.insert(QStringLiteral("baslama"), CalismaKaydi::zamanMetni(r->baslangic));
            if (r && r->bitis.isValid())
                k.insert(QStringLiteral("bitis"), CalismaKaydi::zamanMetni(r->bitis));
            if (g.onceki)
                k.insert(QStringLiteral("onceki"), true);
            aktarim.append(k);
        }
        o.insert(QStringLiteral("aktarim"), aktarim);
        QJsonArray updateDizisi;
        for (const LogSatiri &s : update)
            updateDizisi.append(satirJson(s));
        o.insert(QStringLiteral("update"), updateDizisi);
        QJsonArray tamamlamaDizisi;
        for (auto i = tamamlama.cbegin(); i != tamamlama.cend(); ++i) {
            // Stays empty for a state missing from the table, and jsondan would then refuse the
            // document.
            QString ad;
            for (const auto &t : TamamlamaAdlari)
                if (t.durum == i.value())
                    ad = QString::fromLatin1(t.ad);
            tamamlamaDizisi.append(
                QJsonObject{{QStringLiteral("Id"), i.key()}, {QStringLiteral("durum"), ad}});
        }
        o.insert(QStringLiteral("tamamlama"), tamamlamaDizisi);
        // These counts and the summary below are derived and serve readers of the file. jsondan
        // ignores them, so editing them by hand has no effect on a resumed run.
        o.insert(QStringLiteral("basarisizGrup"), basarisizGrup());
        o.insert(QStringLiteral("dogrulanamayanGrup"), dogrulanamayanGrup());
        o.insert(QStringLiteral("basarisizKomut"), basarisizKomut());
        o.insert(QStringLiteral("calismayanGrup"), calismayanGrup());
    }
    o.insert(QStringLiteral("sonuc"), sonucAdi(sonuc));
    o.insert(QStringLiteral("ozet"), ozet());
    if (!hata.isEmpty())
        o.insert(QStringLiteral("hata"), hata);
    if (baslangic.isValid())
        o.insert(QStringLiteral("baslangic"), baslangic.toString(SaatBicimi));
    if (bitis.isValid())
        o.insert(QStringLiteral("bitis"), bitis.toString(SaatBicimi));
    if (gecenSaniye >= 0)
        o.insert(QStringLiteral("gecenSaniye"), gecenSaniye);
    // 0 stands for no run id, the same value jsondan gets from a missing key.
    if (calismaId > 0)
        o.insert(QStringLiteral("calismaId"), calismaId);
    if (calismaBaslama.isValid())
        o.insert(QStringLiteral("calismaBaslama"), CalismaKaydi::zamanMetni(calismaBaslama));
    if (calismaBitis.isValid())
        o.insert(QStringLiteral("calismaBitis"), CalismaKaydi::zamanMetni(calismaBitis));
    if (!kullanici.isEmpty())
        o.insert(QStringLiteral("kullanici"), kullanici);
    if (!bilgisayar.isEmpty())
        o.insert(QStringLiteral("bilgisayar"), bilgisayar);
    if (!surum.isEmpty())
        o.insert(QStringLiteral("surum"), surum);
    if (paralel > 0)
        o.insert(QStringLiteral("paralel"), paralel);
    if (katalogOzeti)
        o.insert(QStringLiteral("katalogOzeti"), katalogOzeti->json());
    return o;
}

// Strict about what a resumed run is steered by (layout, firm, dates, outcome, group ids and
// states) and lenient about names and other descriptive values, which default to empty. It throws
// instead of returning a partly read result.
AktarSonucu AktarSonucu::jsondan(const QJsonObject &b) {
    // Checked first, because the meaning of the other keys depends on the layout. A missing key
    // reads as 0 and is refused as well.
    if (b.value(QStringLiteral("bicim")).toInt() != Bicim)
        throw bozuk(
            QStringLiteral("bilinen bir biçimde değil (\"bicim\": %1 bekleniyordu).").arg(Bicim));
    // json() writes no group list for a dry run; without this test the refusal would complain
    // about the missing list instead.
    if (b.value(QStringLiteral("kuru")).toBool())
        throw bozuk(QStringLiteral("kuru bir çalışmanın sonucu sürdürülemez."));
    AktarSonucu s;
    s.firmaId = b.value(QStringLiteral("firma")).toInteger();
    if (s.firmaId <= 0)
        throw bozuk(QStringLiteral("firma numarası yok."));
    s.firmaAdi = b.value(QStringLiteral("firmaAdi")).toString();
    s.kaynakKatalog = b.value(QStringLiteral("kaynakKatalog")).toString();
    s.hedefKatalog = b.value(QStringLiteral("hedefKatalog")).toString();
    s.temizle = b.value(QStringLiteral("temizle")).toBool();
    s.dbBirlestir = b.value(QStringLiteral("dbBirlestir")).toBool();
    if (s.dbBirlestir) {
        s.baslangicTarihi =
            QDate::fromString(b.value(QStringLiteral("baslangicTarihi")).toString(), TarihBicimi);
        s.bitisTarihi =
            QDate::fromString(b.value(QStringLiteral("bitisTarihi")).toString(), TarihBicimi);
        // A missing or malformed date comes out of fromString as invalid. Going on without the
        // range would transfer other records than the first run did.
        if (!s.baslangicTarihi.isValid() || !s.bitisTarihi.isValid())
            throw bozuk(QStringLiteral("birleştirme tarihleri okunamadı."));
    }
    const QString sonucMetni = b.value(QStringLiteral("sonuc")).toString();
    bool sonucBilinen = false;
    for (const auto &a : SonucAdlari) {
        if (sonucMetni == QLatin1String(a.ad)) {
            s.sonuc = a.sonuc;
            sonucBilinen = true;
        }
    }
    // Without this test an unknown name would silently leave `sonuc` at its initial value.
    if (!sonucBilinen)
        throw bozuk(QStringLiteral("bilinmeyen sonuç \"%1\".").arg(sonucMetni));
    s.hata = b.value(QStringLiteral("hata")).toString();

    const QJsonValue aktarim = b.value(QStringLiteral("aktarim"));
    // A missing list is refused, an empty one is accepted. The lists "update" and "tamamlama"
    // below may be missing and then count as empty.
    if (!aktarim.isArray())
        throw bozuk(QStringLiteral("grup listesi (\"aktarim\") yok."));
    for (const QJsonValue &deger : aktarim.toArray()) {
        const QJsonObject k = deger.toObject();
        GrupKaydi g;
        g.id = k.value(QStringLiteral("Id")).toInteger();
        if (g.id <= 0)
            throw bozuk(QStringLiteral("numarasız bir grup var."));
        g.ad = k.value(QStringLiteral("grup")).toString();
        g.sayilir = k.value(QStringLiteral("sayim")).toString() == QLatin1String("sayilir");
        const QString durum = k.value(QStringLiteral("durum")).toString();
        bool durumBilinen = false;
        for (const auto &d : DurumAdlari) {
            if (durum == QLatin1String(d.ad)) {
                g.durum = d.durum;
                durumBilinen = true;
            }
        }
        if (!durumBilinen)
            throw bozuk(QStringLiteral("%1 numaralı grubun durumu bilinmiyor (\"%2\").")
                            .arg(g.id)
                            .arg(durum));
        // The text is kept as read, so writing the file again gives the same reason.
        if (g.durum == GrupDurumu::Atlandi)
            g.atlamaNedeni = k.value(QStringLiteral("aciklama")).toString();
        // These two states have no outcome to rebuild. Calisiyor means the file was last written
        // while the group was under way; it is kept as read, and calismayanGrup counts it as not
        // run.
        if (g.durum != GrupDurumu::Bekliyor && g.durum != GrupDurumu::Calisiyor)
            g.sonuc = sonucOku(k, g, s.temizle);
        // Carried over from the file alone; a group that finished in the run being read is not
        // marked here.
        g.onceki = k.value(QStringLiteral("onceki")).toBool();
        s.gruplar.append(g);
    }
    for (const QJsonValue &deger : b.value(QStringLiteral("update")).toArray()) {
        LogSatiri satir = satirOku(deger.toObject());
        // satirJson leaves this field out, and all rows of this list belong to the update log.
        satir.aktarilan = QStringLiteral("Update");
        s.update.append(satir);
    }
    s.calismaId = b.value(QStringLiteral("calismaId")).toInteger();
    // A missing or unreadable time gives an invalid QDateTime, which json() then leaves out again.
    s.calismaBaslama =
        QDateTime::fromString(b.value(QStringLiteral("calismaBaslama")).toString(), Qt::ISODate);
    s.calismaBitis =
        QDateTime::fromString(b.value(QStringLiteral("calismaBitis")).toString(), Qt::ISODate);
    s.kullanici = b.value(QStringLiteral("kullanici")).toString();
    s.bilgisayar = b.value(QStringLiteral("bilgisayar")).toString();
    s.surum = b.value(QStringLiteral("surum")).toString();
    s.paralel = b.value(QStringLiteral("paralel")).toInt();
    // A file of an earlier version has none: it resumes without the catalogue being compared.
    if (b.contains(QStringLiteral("katalogOzeti")))
        s.katalogOzeti = KatalogOzeti::jsondan(b.value(QStringLiteral("katalogOzeti")).toObject());
    // A file of an earlier version has none: every completion statement runs again, as then.
    for (const QJsonValue &deger : b.value(QStringLiteral("tamamlama")).toArray()) {
        const QJsonObject t = deger.toObject();
        const QString ad = t.value(QStringLiteral("durum")).toString();
        bool bilinen = false;
        for (const auto &d : TamamlamaAdlari) {
            if (ad == QLatin1String(d.ad)) {
                // If an id appears twice, the later entry replaces the earlier one.
                s.tamamlama.insert(t.value(QStringLiteral("Id")).toInteger(), d.durum);
                bilinen = true;
            }
        }
        // An unknown state is refused because either guess could do harm: repeating a statement
        // that already took effect, or leaving out one that has not run.
        if (!bilinen)
            throw AppError(QStringLiteral("Tamamlama komutunun durumu tanınmıyor: \"%1\"").arg(ad));
    }
    return s;
}
