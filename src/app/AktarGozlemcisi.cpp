/*
 * Follows a transfer run through callbacks and carries each event into the result object, the
 * progress line and, if a path was given, the result file. A group starts in grupBasladi, which
 * makes it the current one, and ends in grupBitti, which stores its result. The callbacks change
 * the result first and write the file afterwards, so the file shows the state just reached. Update
 * statements take a similar path through tamamlamaKomutu and logSatiriEklendi.
 */
#include "AktarGozlemcisi.h"

#include "AktarSonucu.h"
#include "AktarimMotoru.h"
#include "AppError.h"
#include "Dialogs.h"
#include "IlerlemeSatiri.h"
#include "SonucDosyasi.h"

#include <cstdio>

// aSiralar translates the row numbers used by the callbacks into indexes of m_sonuc.gruplar. With
// {4, 7}, row 1 means the group at index 7, so its order must match the rows of the run.
AktarGozlemcisi::AktarGozlemcisi(AktarSonucu &aSonuc, QList<int> aSiralar, QString aDosya,
                                 IlerlemeSatiri &aIlerleme)
    : m_sonuc(aSonuc), m_siralar(std::move(aSiralar)), m_dosya(std::move(aDosya)),
      m_ilerleme(aIlerleme) {}

// The pointers are kept without taking ownership, and both are used again in grupBasladi, so they
// must stay valid as long as groups can start.
void AktarGozlemcisi::kesmeBagla(AktarimMotoru *aMotor, const std::atomic<int> *aIstek) {
    m_motor = aMotor;
    m_kesme = aIstek;
}

// Writes the whole result anew each time. With aZorunlu a failure reaches the caller; otherwise it
// becomes a warning and the run goes on. An empty path means that no file is wanted.
void AktarGozlemcisi::dosyayaYaz(bool aZorunlu) {
    if (m_dosya.isEmpty())
        return;
    try {
        SonucDosyasi::yaz(m_dosya, m_sonuc.json());
    } catch (const std::exception &e) {
        if (aZorunlu)
            throw;
        // One warning is enough: later events still try to write, and a lasting fault would
        // otherwise repeat the message at each of them.
        if (m_yazmaHatasiBildirildi)
            return;
        m_yazmaHatasiBildirildi = true;
        // The progress line is cleared first so that the warning does not land in the middle of
        // it.
        m_ilerleme.sil();
        const QByteArray metin =
            (QStringLiteral("Uyarı: ") + AppError::messageOf(e) + QLatin1Char('\n')).toUtf8();
        std::fwrite(metin.constData(), 1, size_t(metin.size()), stderr);
        std::fflush(stderr);
    }
}

// Counts only the groups chosen for this run. Skipped groups and those held back by a dependency
// count as finished too, since only waiting and running ones are left out.
int AktarGozlemcisi::biten() const {
    int n = 0;
    for (int sira : m_siralar) {
        const GrupDurumu d = m_sonuc.gruplar.at(sira).durum;
        if (d != GrupDurumu::Bekliyor && d != GrupDurumu::Calisiyor)
            ++n;
    }
    return n;
}

QString AktarGozlemcisi::calisanlar() const {
    QStringList adlar;
    int digerleri = 0;
    for (const GrupKaydi &g : m_sonuc.gruplar) {
        if (g.durum != GrupDurumu::Calisiyor)
            continue;
        // Keeps the line short: with five groups running, the first three are named and the text
        // ends in " +2".
        if (adlar.size() < 3)
            adlar.append(g.ad);
        else
            ++digerleri;
    }
    QString metin = adlar.join(QStringLiteral(", "));
    if (digerleri > 0)
        metin += QStringLiteral(" +%1").arg(digerleri);
    return metin;
}

void AktarGozlemcisi::adimBasladi(AdimTuru, const QString &aBaslik, int, int) {
    // Inside a group its name is on the line already.
    if (m_gecerli < 0)
        m_ilerleme.adim(aBaslik);
}

void AktarGozlemcisi::grupBasladi(int aSatir) {
    // The interrupt request is polled here, when a group starts. The method does not return after
    // asking the engine to cancel, so the group is still recorded.
    if (m_kesme && m_kesme->load() != 0 && m_motor)
        m_motor->IptalEt();
    // A row outside the list, such as -1, means that no group is current. Step titles are then
    // shown again, and statements are recorded without a group.
    m_gecerli = aSatir >= 0 && aSatir < m_siralar.size() ? m_siralar.at(aSatir) : -1;
    if (m_gecerli >= 0) {
        GrupKaydi &g = m_sonuc.gruplar[m_gecerli];
        g.durum = GrupDurumu::Calisiyor;
        m_ilerleme.grupBasladi(calisanlar(), biten());
    } else {
        m_ilerleme.grupBitti(biten());
    }
    dosyayaYaz();
}

void AktarGozlemcisi::grupBitti(const GrupSonucu &aSonuc) {
    if (aSonuc.satir < 0 || aSonuc.satir >= m_siralar.size())
        return;
    GrupKaydi &g = m_sonuc.gruplar[m_siralar.at(aSonuc.satir)];
    // Must come before the calls below, because biten and calisanlar read the state from these
    // records.
    g.sonucuAl(aSonuc);
    // Rows per second only from a count that exists.
    const qint64 baslangic =
        aSonuc.baslangic.isValid() ? aSonuc.baslangic.toMSecsSinceEpoch() : qint64(-1);
    // -1 marks a time that is not known, as it does for the row count below.
    const qint64 bitis = aSonuc.bitis.isValid() ? aSonuc.bitis.toMSecsSinceEpoch() : qint64(-1);
    if (aSonuc.kaynakSayisi && aSonuc.aktarildi())
        m_ilerleme.grupBitti(biten(), *aSonuc.kaynakSayisi, baslangic, bitis);
    else
        m_ilerleme.grupBitti(biten(), -1, baslangic, bitis);
    // Groups side by side: the line names those still running.
    if (const QString ad = calisanlar(); !ad.isEmpty())
        m_ilerleme.grupBasladi(ad, biten());
    dosyayaYaz();
}

void AktarGozlemcisi::calismaKaydedildi(const CalismaKaydiBilgisi &aBilgi) {
    m_sonuc.calismaId = aBilgi.id;
    m_sonuc.calismaBaslama = aBilgi.baslama;
    m_sonuc.calismaBitis = aBilgi.bitis;
    m_sonuc.bilgisayar = aBilgi.bilgisayar;
    m_sonuc.surum = aBilgi.surum;
    m_sonuc.paralel = aBilgi.paralel;
    m_sonuc.katalogOzeti = aBilgi.ozet;
    dosyayaYaz();
}

// The statement is credited to the group current at this moment; outside a group, grupId stays
// unset. The file is not written here, so the statement reaches it with the next callback that
// writes.
void AktarGozlemcisi::komutGonderilecek(KomutHedefi aHedef, const QString &aMetin) {
    KuruKomut k;
    k.hedef = aHedef;
    k.metin = aMetin;
    if (m_gecerli >= 0)
        k.grupId = m_sonuc.gruplar.at(m_gecerli).id;
    m_sonuc.komutlar.append(k);
}

void AktarGozlemcisi::logBosaltildi(LogTuru aTur) {
    // The transfer log's rows live with their groups, which a pass starts as they are.
    if (aTur == LogTuru::Update) {
        m_sonuc.update.clear();
        dosyayaYaz();
    }
}

// Transfer rows are ignored because grupBitti already brings each group's result.
void AktarGozlemcisi::logSatiriEklendi(LogTuru aTur, const LogSatiri &aSatir) {
    if (aTur != LogTuru::Update)
        return;
    m_sonuc.update.append(aSatir);
    // The row of a completion statement under way ends its stages.
    const auto t = m_sonuc.tamamlama.find(aSatir.id);
    // Only a statement still under way changes state. An id that is not in the map, or one that
    // has already ended, is left alone.
    if (t != m_sonuc.tamamlama.end() && (t.value() == AktarSonucu::Tamamlama::Gonderiliyor ||
                                         t.value() == AktarSonucu::Tamamlama::Isleniyor))
        t.value() =
            aSatir.basarili ? AktarSonucu::Tamamlama::Basarili : AktarSonucu::Tamamlama::Basarisiz;
    dosyayaYaz();
}

// insert replaces the value stored for the same id, so a statement moves from sending to
// processing in one entry, which logSatiriEklendi later closes.
void AktarGozlemcisi::tamamlamaKomutu(qint64 aId, TamamlamaAsamasi aAsama) {
    m_sonuc.tamamlama.insert(aId, aAsama == TamamlamaAsamasi::Basliyor
                                      ? AktarSonucu::Tamamlama::Gonderiliyor
                                      : AktarSonucu::Tamamlama::Isleniyor);
    dosyayaYaz();
}

void AktarGozlemcisi::mesaj(const QString &aMetin) {
    m_ilerleme.sil();
    Dialogs::current().message(aMetin);
}

// Only stores the text, joined without a separator; a later error replaces an earlier one.
void AktarGozlemcisi::hata(const QString &aMetin, const QString &aAyrinti) {
    baglantiHatasi = aMetin + aAyrinti;
}
