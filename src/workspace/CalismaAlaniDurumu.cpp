/*
 * Keeps the workspace's tables in memory, hands a run copies of their values and takes in what the
 * engine reports. Loaded rows arrive through tabloAl, which for the group list also renews the two
 * copies of the catalogue, one for runs and one by ID for finding edited groups. Results go to the
 * logs, where grupSonucuEkle keeps the transfer log in list order with the help of m_logSatirlari,
 * which has to stay in step with that log's rows.
 */
#include "CalismaAlaniDurumu.h"

#include <algorithm>

#include "AktarimSabitleri.h"
#include "KatalogVerisi.h"
#include "LogAlanlari.h"
#include "SqlDuzenleme.h"
#include "UpdateVerisi.h"
#include "YetkiVerisi.h"

CalismaAlaniDurumu::CalismaAlaniDurumu()
    : mdSqlList(QStringLiteral("mdSqlList")), mdUpdateSql(QStringLiteral("mdUpdateSql")),
      mdAktarimAyarlari(QStringLiteral("mdAktarimAyarlari")),
      mdAktarimLogBilgisi(QStringLiteral("mdAktarimLogBilgisi")),
      mdUpdateLogBilgisi(QStringLiteral("mdUpdateLogBilgisi")),
      mdKullaniciYetki(QStringLiteral("mdKullaniciYetki")),
      mdSqlDegisiklik(QStringLiteral("mdSqlDegisiklik")),
      mdDegisklikIsteyen(QStringLiteral("mdDegisklikIsteyen")),
      mdGorusOneri(QStringLiteral("mdGorusOneri")),
      mdDoktorListesi(QStringLiteral("mdDoktorListesi")) {
    FirmaKatalogu::Tanimla(mdSqlList, mdUpdateSql);
    SqlDuzenleme::Tanimla(mdSqlDegisiklik, mdDegisklikIsteyen, mdGorusOneri, mdDoktorListesi);
    UpdateCalistirma::Tanimla(mdAktarimAyarlari);
    // Both logs get the same layout, so the LogTablosu field numbers serve either of them.
    LogTablosu::Tanimla(mdAktarimLogBilgisi);
    LogTablosu::Tanimla(mdUpdateLogBilgisi);
    Yetkiler::Tanimla(mdKullaniciYetki);
    // The logs take rows from the first run on; the other tables open with their first load.
    mdAktarimLogBilgisi.open();
    mdUpdateLogBilgisi.open();
}

qint64 CalismaAlaniDurumu::firmaId() const { return MemTable::toInteger(firmaDegeri); }

SablonDegerleri CalismaAlaniDurumu::sablonDegerleri() const {
    const GrupGoruntusu g = gecerliGrup();
    return calismaDegerleri().sablon(&g);
}

CalismaDegerleri CalismaAlaniDurumu::calismaDegerleri() const {
    CalismaDegerleri d;
    d.firmaDegeri = firmaDegeri;
    // Before the first settings read there is no record, and both catalogue names stay empty.
    if (const auto kayit = AktarimSabitleri()) {
        d.FAktCatolog = kayit->FAktCatolog;
        d.FTembrixCatolog = kayit->FTembrixCatolog;
    }
    d.dbBirlestir = dbBirlestir;
    d.dtBastarihi = dtBastarihi;
    d.dtBittarihi = dtBittarihi;
    // Shares the list instead of copying it. A later load puts a new list in yuklenenKatalog, so a
    // run keeps the one it started with.
    d.katalog = yuklenenKatalog;
    return d;
}

namespace {
// The stored values of row `aSatir` of a group table, whatever its current row's buffer holds.
GrupGoruntusu kayitliGrup(const MemTable &aGruplar, int aSatir) {
    // A one-row table with the same fields in the same order, so that GrupGoruntusuOku can read
    // the stored values as it reads the real table.
    MemTable kopya(aGruplar.name());
    for (int i = 0; i < aGruplar.fieldCount(); ++i)
        kopya.addTextField(aGruplar.field(i).name, aGruplar.field(i).width);
    kopya.open();
    kopya.append();
    for (int i = 0; i < aGruplar.fieldCount(); ++i)
        kopya.setValue(i, aGruplar.valueAt(aSatir, i));
    kopya.post();
    return GrupGoruntusuOku(kopya, 0);
}

// Something was put into the row being appended (an untouched one is dropped, not run).
bool doldurulmus(const MemTable &aGruplar) {
    // Only a completely empty buffer counts as untouched; a single space in one field already
    // makes the row a group.
    for (int i = 0; i < aGruplar.fieldCount(); ++i)
        if (!aGruplar.value(i).isEmpty())
            return true;
    return false;
}
} // namespace

QList<GrupGoruntusu> CalismaAlaniDurumu::grupGoruntuleri() const {
    // Outside an append this list is already the answer, with the current row's pending edit in
    // it.
    QList<GrupGoruntusu> gruplar = GrupGoruntuleri(mdSqlList);
    if (mdSqlList.state() != MemTable::State::Insert)
        return gruplar;
    // While a row is appended its buffer is no stored row's: the current row keeps its values and
    // the new row comes last, where posting it puts it.
    const int satir = mdSqlList.currentRow();
    // With three groups, row 1 current and a fourth being appended, entry 1 gets its stored values
    // back here and the buffer follows as entry 3. A negative row means there is no entry to
    // restore.
    if (satir >= 0)
        gruplar[satir] = kayitliGrup(mdSqlList, satir);
    if (doldurulmus(mdSqlList))
        gruplar.append(GrupGoruntusuOku(mdSqlList, satir));
    return gruplar;
}

GrupGoruntusu CalismaAlaniDurumu::gecerliGrup() const {
    if (!mdSqlList.isActive() || mdSqlList.currentRow() < 0)
        return {};
    return GrupGoruntusuOku(mdSqlList, mdSqlList.currentRow());
}

void CalismaAlaniDurumu::katalogYuklendi() {
    yuklenenKatalog = std::make_shared<const QList<GrupGoruntusu>>(GrupGoruntuleri(mdSqlList));
}

void CalismaAlaniDurumu::logBosalt(LogTuru aTur) {
    (aTur == LogTuru::Aktarim ? mdAktarimLogBilgisi : mdUpdateLogBilgisi).clear();
    // The positions must go together with the rows. Left behind, they would no longer match the
    // row count, and grupSonucuEkle would stop ordering until the next emptying.
    if (aTur == LogTuru::Aktarim)
        m_logSatirlari.clear();
}

void CalismaAlaniDurumu::katalogAlindi() {
    katalogYuklendi();
    // Emptied first, so that a group no longer in the catalogue does not pass for a known one. Of
    // two groups with the same ID the later one stays.
    m_katalog.clear();
    for (const GrupGoruntusu &g : GrupGoruntuleri(mdSqlList))
        m_katalog.insert(g.ID, g);
}

bool CalismaAlaniDurumu::katalogdanFarkli(int aSatir) const {
    if (!mdSqlList.isActive() || aSatir < 0 || aSatir >= mdSqlList.recordCount())
        return false;
    const GrupGoruntusu g = GrupGoruntusuOku(mdSqlList, aSatir);
    // An ID the catalogue lacks counts as different, which covers groups added in the window.
    const auto katalogdaki = m_katalog.constFind(g.ID);
    return katalogdaki == m_katalog.cend() || !AyniMetinler(g, *katalogdaki);
}

QStringList
CalismaAlaniDurumu::katalogdanFarkliGruplar(const QList<GrupGoruntusu> &aGruplar) const {
    QStringList adlar;
    for (const GrupGoruntusu &g : aGruplar) {
        const auto katalogdaki = m_katalog.constFind(g.ID);
        // A group with a blank name is listed by its ID, so that it can still be told apart.
        if (katalogdaki == m_katalog.cend() || !AyniMetinler(g, *katalogdaki))
            adlar.append(g.GRUP_ADI.trimmed().isEmpty() ? g.ID : g.GRUP_ADI);
    }
    return adlar;
}

void CalismaAlaniDurumu::tabloAl(YuklenenTablo aHangi, MemTable &aTablo) {
    switch (aHangi) {
    case YuklenenTablo::SqlList:
        // The rows must be in place before katalogAlindi, which reads them back from mdSqlList.
        mdSqlList.takeRows(aTablo);
        katalogAlindi();
        break;
    case YuklenenTablo::AktarimAyarlari:
        mdAktarimAyarlari.takeRows(aTablo);
        break;
    case YuklenenTablo::KullaniciYetki:
        mdKullaniciYetki.takeRows(aTablo);
        break;
    }
}

void CalismaAlaniDurumu::grupSonucuEkle(const GrupSonucu &aSonuc) {
    if (!aSonuc.logSatiriVar())
        return;
    MemTable &log = mdAktarimLogBilgisi;
    log.append();
    // If a field or the post raises, the half-filled row is cancelled before the error goes on, so
    // the log is not left in the middle of an append.
    try {
        log.setValue(LogTablosu::Id, QString::number(aSonuc.id));
        log.setValue(LogTablosu::AktarilanKayit, aSonuc.ad);
        // Left empty when there is no count: the grid shows "–" for it, never 0.
        if (aSonuc.kaynakSayisi)
            log.setValue(LogTablosu::KayitSayisi, QString::number(*aSonuc.kaynakSayisi));
        // The cut makes room for the mark: were the width 100 and the mark 20 characters, the
        // first 80 would stay and the mark would fill the rest.
        QString aciklama = aSonuc.aciklama();
        // Cut to the field's width, a description keeps the mark of a batch that ran on its own.
        if (aSonuc.kendiIslemi && aciklama.size() > LogTablosu::MetinGenisligi)
            aciklama =
                aciklama.left(LogTablosu::MetinGenisligi - LogTablosu::KendiIslemiMetni.size()) +
                LogTablosu::KendiIslemiMetni;
        log.setValue(LogTablosu::AktarimAciklama, aciklama);
        log.setValue(LogTablosu::AktarimBilgisi, QString::number(aSonuc.bilgiKodu()));
        log.setValue(LogTablosu::Hata, aSonuc.sunucuMesaji());
        if (aSonuc.sureMs >= 0)
            log.setValue(LogTablosu::Sure, QString::number(aSonuc.sureMs));
        log.post();
    } catch (...) {
        log.cancel();
        throw;
    }
    // Appended at the end; moved up to its place when a row below it in the list came first.
    const int son = log.recordCount() - 1;
    // Before this row there must be one position for each earlier row, so the count equals the new
    // row's index.
    if (m_logSatirlari.size() != son) {
        // Rows came from elsewhere too: the order is not known, the row stays at the end.
        m_logSatirlari.clear();
        return;
    }
    // The positions are kept ascending, as the search needs. With 0, 2, 5 stored and 3 arriving,
    // the place is 2 and the list becomes 0, 2, 3, 5. An equal position goes after those already
    // there.
    const int yer =
        int(std::upper_bound(m_logSatirlari.cbegin(), m_logSatirlari.cend(), aSonuc.satir) -
            m_logSatirlari.cbegin());
    m_logSatirlari.insert(yer, aSonuc.satir);
    // Shifts the values one field at a time, from the bottom up, so that each is copied down
    // before it is overwritten. In the example row 2 moves to row 3 and the new values go into row
    // 2. A row that belongs at the end skips the loop.
    for (int alan = 0; yer < son && alan < log.fieldCount(); ++alan) {
        const QString yeni = log.valueAt(son, alan);
        for (int satir = son; satir > yer; --satir)
            log.setValueAt(satir, alan, log.valueAt(satir - 1, alan));
        log.setValueAt(yer, alan, yeni);
    }
    // Sets the cursor on the new row's final place; the last position now holds another group.
    if (yer < son)
        log.moveTo(yer);
}

void CalismaAlaniDurumu::logSatiriEkle(LogTuru aTur, const LogSatiri &aSatir) {
    // A row added to the transfer log here gets no entry in m_logSatirlari, so group results that
    // follow it stay at the end in order of arrival.
    MemTable &log = aTur == LogTuru::Aktarim ? mdAktarimLogBilgisi : mdUpdateLogBilgisi;
    log.append();
    try {
        log.setValue(LogTablosu::Id, QString::number(aSatir.id));
        log.setValue(LogTablosu::AktarilanKayit, aSatir.aktarilan);
        log.setValue(LogTablosu::AktarimAciklama, aSatir.aciklama);
        log.setValue(LogTablosu::AktarimBilgisi,
                     aSatir.basarili ? QStringLiteral("0") : QStringLiteral("1"));
        log.setValue(LogTablosu::Hata, aSatir.hata);
        // A negative duration means none was measured, and the field stays empty.
        if (aSatir.sureMs >= 0)
            log.setValue(LogTablosu::Sure, QString::number(aSatir.sureMs));
        log.post();
    } catch (...) {
        log.cancel();
        throw;
    }
}
