/*
 * Runs a statement typed as text on one of the engine's two connections, hands its rows out in
 * pages and writes single cells back. Ac opens the cursor, reads the first page and works out
 * whether the result can be edited; Devam reads on from the same open cursor. HucreYaz needs the
 * Duzenleme that Ac produced, since it builds its UPDATE from the table, column and key positions
 * found there. The cursor lives in the connection, so a page can find it closed by a statement run
 * in between.
 */
#include "SorguCalistirici.h"

#include "AktarimMotoru.h"
#include "AppError.h"

#include <algorithm>

namespace SorguCalistirici {
namespace {

const QString SaltOkunur = QStringLiteral(": liste yalnızca okunur.");

// Reads one page and reports how the cursor stands afterwards: kapandi when it was already closed
// on entry, kesildi when the limit cut the result, bitti set to false when more can be fetched.
Sayfa oku(VeritabaniBaglantisi &aBaglanti, qsizetype aSayfa, qsizetype aKalan) {
    Sayfa sayfa;
    if (!aBaglanti.cursorOpen()) {
        sayfa.kapandi = true;
        return sayfa;
    }
    // The page shrinks to what the limit still allows: with aSayfa 200 and aKalan 50, 50 rows are
    // fetched and the limit branch below is taken. The probe row read there is not added to the
    // page.
    const qsizetype istenen = std::max<qsizetype>(0, std::min(aSayfa, aKalan));
    sayfa.satirlar = aBaglanti.fetchCursor(istenen);
    if (!aBaglanti.cursorOpen())
        return sayfa;
    if (istenen == aKalan) {
        // The limit is reached: one row more tells whether the result was cut.
        sayfa.kesildi = !aBaglanti.fetchCursor(1).isEmpty();
        aBaglanti.closeCursor();
        return sayfa;
    }
    sayfa.bitti = false;
    return sayfa;
}

// The result's table and key, from where its columns come from (the server must tell that) and
// the table's primary key in the server's catalogue.
Duzenleme duzenlemeBul(VeritabaniBaglantisi &aBaglanti, const VeritabaniBaglantisi::Cursor &c) {
    Duzenleme d;
    // Origins are matched to columns by position, so a differing count makes them unusable.
    if (c.origins.size() != c.columns.size()) {
        d.neden =
            QStringLiteral("Sonucun hangi tablodan geldiği bu sunucuda okunamıyor") + SaltOkunur;
        return d;
    }
    QList<VeritabaniBaglantisi::ColumnOrigin> tablolar;
    for (const auto &kaynak : c.origins) {
        const bool bilinen = std::any_of(tablolar.cbegin(), tablolar.cend(),
                                         [&](const auto &t) { return t.sameTable(kaynak); });
        // A column without a table, such as a computed one, does not count as a second table and
        // leaves the others editable.
        if (!kaynak.table.isEmpty() && !bilinen)
            tablolar.append(kaynak);
    }
    if (tablolar.isEmpty()) {
        d.neden = QStringLiteral("Sonuç bir tablonun alanlarını göstermiyor") + SaltOkunur;
        return d;
    }
    if (tablolar.size() > 1) {
        QStringList adlar;
        for (const auto &t : std::as_const(tablolar))
            adlar.append(t.tableName());
        adlar.sort();
        d.neden = QStringLiteral("Sonuç birden çok tablodan geliyor (%1)")
                      .arg(adlar.join(QStringLiteral(", "))) +
                  SaltOkunur;
        return d;
    }
    const VeritabaniBaglantisi::ColumnOrigin tablo = tablolar.first();
    const QString tabloAdi = tablo.tableName();
    const QStringList anahtarlar = aBaglanti.primaryKey(tablo);
    if (anahtarlar.isEmpty()) {
        d.neden = QStringLiteral("%1 tablosunun birincil anahtarı yok").arg(tabloAdi) + SaltOkunur;
        return d;
    }
    // Keeps one entry per result column so that indexes stay aligned; an empty name marks a column
    // that cannot be written.
    for (const auto &kaynak : c.origins)
        d.hedefSutunlar.append(kaynak.sameTable(tablo) ? kaynak.column : QString());
    QStringList eksik;
    for (const QString &anahtar : std::as_const(anahtarlar)) {
        int bulunan = -1;
        // The first match wins if a key column is selected twice. With columns Ad, ID and key Id,
        // the index stored is 1.
        for (qsizetype i = 0; i < d.hedefSutunlar.size() && bulunan < 0; ++i) {
            if (d.hedefSutunlar.at(i).compare(anahtar, Qt::CaseInsensitive) == 0)
                bulunan = int(i);
        }
        if (bulunan < 0)
            eksik.append(anahtar);
        else
            d.anahtarSutunlari.append(bulunan);
    }
    // With part of the key missing, the WHERE clause could match several rows, so editing is
    // refused as a whole.
    if (!eksik.isEmpty()) {
        d.neden = QStringLiteral("%1 tablosunun anahtar alanları (%2) sonuçta yok")
                      .arg(tabloAdi, eksik.join(QStringLiteral(", "))) +
                  SaltOkunur;
        d.hedefSutunlar.clear();
        d.anahtarSutunlari.clear();
        return d;
    }
    d.mumkun = true;
    d.tablo = aBaglanti.tableName(tablo);
    for (const QString &sutun : std::as_const(d.hedefSutunlar))
        d.tirnakliSutunlar.append(sutun.isEmpty() ? QString() : aBaglanti.quoteName(sutun));
    return d;
}
} // namespace

VeritabaniBaglantisi &Baglantisi(AktarimMotoru &aMotor, Taraf aTaraf) {
    return aTaraf == Taraf::Tembrix ? aMotor.BaglantiNorvale : aMotor.Baglanti;
}

Sonuc Ac(AktarimMotoru &aMotor, Taraf aTaraf, const QString &aSql, qsizetype aSayfa,
         qsizetype aEnCok) {
    // A statement on either connection closes a cursor held on the other.
    VeritabaniBaglantisi &hedef = aMotor.BaglantiNorvale;
    VeritabaniBaglantisi &kaynak = aMotor.Baglanti;
    // Both hooks must be in place before openCursor below. A Devam on the side whose cursor was
    // closed this way then gets kapandi.
    hedef.setBeforeStatement([&kaynak] { kaynak.closeCursor(); });
    kaynak.setBeforeStatement([&hedef] { hedef.closeCursor(); });

    VeritabaniBaglantisi &baglanti = Baglantisi(aMotor, aTaraf);
    const AdimOturumu adim(&aMotor.gozlemci(), AdimTuru::Bekle, BeklemeBasligi, 0, 0);
    const VeritabaniBaglantisi::Cursor imlec = baglanti.openCursor(aSql);
    Sonuc sonuc;
    sonuc.sutunlar = imlec.columns;
    sonuc.satirDonduruyor = imlec.returnsRows;
    sonuc.etkilenen = imlec.affectedRows;
    if (!imlec.returnsRows)
        return sonuc;
    sonuc.ilkSayfa = oku(baglanti, aSayfa, aEnCok);
    try {
        sonuc.duzenleme = duzenlemeBul(baglanti, imlec);
    } catch (const AppError &e) {
        // A failed key lookup costs the editing, not the result: the page already read is kept and
        // the error text becomes the reason shown.
        sonuc.duzenleme = {};
        sonuc.duzenleme.neden = e.message() + SaltOkunur;
    }
    return sonuc;
}

// The limit is not remembered between calls: aKalan must be what is left of it after the rows
// already delivered, for example 800 after 200 of 1000.
Sayfa Devam(AktarimMotoru &aMotor, Taraf aTaraf, qsizetype aSayfa, qsizetype aKalan) {
    return oku(Baglantisi(aMotor, aTaraf), aSayfa, aKalan);
}

// For table T with columns Id (the key) and Ad, aSutun 1 gives UPDATE T SET Ad = ? WHERE Id = ?,
// with the names quoted. The values must be bound in that order, the new one first, then the keys
// as listed in anahtarSutunlari.
QString GuncellemeMetni(const Duzenleme &aDuzenleme, int aSutun) {
    QStringList kosullar;
    for (const int k : aDuzenleme.anahtarSutunlari)
        kosullar.append(aDuzenleme.tirnakliSutunlar.at(k) + QStringLiteral(" = ?"));
    return QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
        .arg(aDuzenleme.tablo, aDuzenleme.tirnakliSutunlar.at(aSutun),
             kosullar.join(QStringLiteral(" AND ")));
}

void HucreYaz(AktarimMotoru &aMotor, Taraf aTaraf, const Duzenleme &aDuzenleme, int aSutun,
              const QVariant &aDeger, const QVariantList &aSatir) {
    if (!aDuzenleme.mumkun || aSutun < 0 || aSutun >= aDuzenleme.hedefSutunlar.size() ||
        aDuzenleme.hedefSutunlar.at(aSutun).isEmpty())
        throw AppError(QStringLiteral("Bu alan düzenlenemez."));
    QVariantList degerler{aDeger};
    // aSatir must hold the key values as stored in the table, also when a key column is the one
    // being changed. A null key is refused because "= ?" matches no row in SQL; a row too short to
    // hold the key fails the same check.
    for (const int k : aDuzenleme.anahtarSutunlari) {
        if (aSatir.value(k).isNull())
            throw AppError(QStringLiteral("Kaydın anahtar alanı (%1) boş: kayıt bulunamaz.")
                               .arg(aDuzenleme.hedefSutunlar.at(k)));
        degerler.append(aSatir.value(k));
    }
    Baglantisi(aMotor, aTaraf).executeBound(GuncellemeMetni(aDuzenleme, aSutun), degerler, 1);
}
} // namespace SorguCalistirici
