// The parts of the command "aktar" that need no database: reading its command line, the result
// line, the result document written and read back, the text tables, the elapsed-time text, and
// the observer that turns the engine's reports into group states, a dry run's statement list and
// a result file on disk.
#include "AktarCiktisi.h"
#include "AktarGozlemcisi.h"
#include "AktarSecenekleri.h"
#include "AktarSonucu.h"
#include "AppError.h"
#include "IlerlemeSatiri.h"
#include "LogAlanlari.h"
#include "SonucDosyasi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The parsed options in one line, for compact comparisons.
QString ozetle(const AktarSecenekleri &s) {
    // Help is reported alone, because the parser accepts it beside arguments that would otherwise
    // be refused and the other fields then have no meaning to compare.
    if (s.yardim)
        return QStringLiteral("yardım");
    QStringList gruplar;
    for (qint64 g : s.gruplar)
        gruplar << QString::number(g);
    // The flags are printed as 0 or 1 and the dates appear only when merging is on, as in
    // b=2024-01-01/2024-12-31. The first call fills %1 to %3 in one pass; each later call fills
    // the lowest markers still left, so the order of the calls must follow the numbers.
    return QStringLiteral("k=%1 f=%2 g=%3 t=%4 b=%5 j=%6 kuru=%7 sonuc=%8 devam=%9")
        .arg(s.kullanici, s.firma, gruplar.join(QLatin1Char(',')))
        .arg(int(s.temizle))
        .arg(s.dbBirlestir ? s.baslangic.toString(Qt::ISODate) + QLatin1Char('/') +
                                 s.bitis.toString(Qt::ISODate)
                           : QString())
        .arg(int(s.json))
        .arg(int(s.kuru))
        .arg(s.sonucDosyasi, s.devamDosyasi);
}

// One row of the update log. The description is stored as the error text too, and a time of -1
// stands for "not measured", which SureMetni prints as an empty text.
LogSatiri satir(qint64 id, bool basarili, qint64 sureMs = -1, const QString &aciklama = QString()) {
    LogSatiri s;
    s.id = id;
    s.aktarilan = QStringLiteral("Update");
    s.basarili = basarili;
    s.sureMs = sureMs;
    s.aciklama = aciklama;
    s.hata = aciklama;
    return s;
}

// The engine's record of group `id`, row `satir` of the engine's list.
GrupSonucu kayit(qint64 id, GrupSonucu::Durum durum, std::optional<qint64> sayi = std::nullopt,
                 qint64 sureMs = -1, const QString &hata = QString(), int satir = -1) {
    // The defaults describe a record without a count, a time, an error or a list row. Tests that
    // hand the record straight to GrupKaydi::sonucuAl mostly leave the row at -1; those that
    // report through the observer give the same row they passed to grupBasladi.
    GrupSonucu s;
    s.id = id;
    s.ad = QStringLiteral("Grup %1").arg(id);
    s.satir = satir;
    s.durum = durum;
    s.kaynakSayisi = sayi;
    s.sureMs = sureMs;
    s.hata = hata;
    return s;
}

// Groups from a code per group: B succeeded, F failed, S moved but not counted, A passed over,
// W waiting, C started; a lower-case letter is a group carried over from an earlier run.
AktarSonucu sonucKur(const QString &gruplar, const QString &komutlar, AktarSonucu::Sonuc sonuc) {
    // Ids start at 101 and the even ones are counted groups, so the position of a letter decides
    // whether its group has a count. In "BB" the first group is 101 without a count and the second
    // is 102 with the count 1020.
    AktarSonucu s;
    s.firmaId = 12;
    s.firmaAdi = QStringLiteral("Deneme Sağlık");
    s.kaynakKatalog = QStringLiteral("ESKI");
    s.hedefKatalog = QStringLiteral("YENI");
    s.sonuc = sonuc;
    qint64 id = 100;
    for (const QChar kod : gruplar) {
        GrupKaydi g;
        g.id = ++id;
        g.ad = QStringLiteral("Grup %1").arg(id);
        g.sayilir = id % 2 == 0;
        // Only the case of the letter sets this flag. The switch below works on the upper-case
        // letter, so "b" and "B" get the same state and the same record.
        g.onceki = kod.isLower();
        using D = GrupSonucu::Durum;
        // A letter without a case here leaves the group in its default state and reports nothing,
        // so a mistyped code shows up only as a failed comparison later.
        switch (kod.toUpper().unicode()) {
        case 'B':
            // The count is ten times the id, which makes a count that ended up in another group's
            // row easy to recognise. The 2449 ms lie just below the rounding limit and print as
            // "2,4 sn".
            g.sonucuAl(kayit(id, D::Aktarildi,
                             g.sayilir ? std::optional<qint64>(id * 10) : std::nullopt, 2449));
            break;
        case 'F':
            g.sonucuAl(
                kayit(id, D::Basarisiz, std::nullopt, 150, QStringLiteral("no such table: YOK")));
            break;
        case 'S':
            g.sonucuAl(kayit(id, D::AktarildiSayilamadi, std::nullopt, 90,
                             QStringLiteral("sayım hatası")));
            break;
        case 'A':
            g.sonucuAl(kayit(id, D::KontrolleAtlandi));
            break;
        case 'W':
            // Waiting and started groups have no engine record yet, so the state is set directly
            // instead of through sonucuAl.
            g.durum = GrupDurumu::Bekliyor;
            break;
        case 'C':
            g.durum = GrupDurumu::Calisiyor;
            break;
        }
        s.gruplar << g;
    }
    qint64 no = 0;
    for (const QChar kod : komutlar) {
        // Any letter other than B makes a failed command. The description is set after the row is
        // built, so hata stays empty and only aciklama carries "Komut 1", "Komut 2" and so on.
        LogSatiri u = satir(++no, kod == QLatin1Char('B'), 30);
        u.aciklama = QStringLiteral("Komut %1").arg(no);
        s.update << u;
    }
    return s;
}

// Returns an empty array when the key is missing, as in a dry run's document. An index past its
// end then gives an undefined value rather than a crash, and the comparison on it fails.
QJsonArray gruplarJson(const AktarSonucu &s) {
    return s.json().value(QStringLiteral("aktarim")).toArray();
}
} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot with a matching
// _data function once per row. There are no members and no init or cleanup slots, so a test can
// rely on nothing an earlier one left behind.
class TestAktarKomutu : public QObject {
    Q_OBJECT

private slots:
    // A row fills either beklenen or hata. An empty hata means the line must be accepted and
    // summarised as beklenen; otherwise parsing must throw an AppError whose message contains
    // hata.
    void secenekler_data() {
        QTest::addColumn<QStringList>("argumanlar");
        QTest::addColumn<QString>("beklenen");
        QTest::addColumn<QString>("hata");
        // The shortest accepted line. The program name is missing on purpose, since the test puts
        // it in front of each row's arguments.
        const QStringList v{QStringLiteral("aktar"), QStringLiteral("--kullanici"),
                            QStringLiteral("veli")};
        // What the options look like when nothing but the user is given: no firm, no groups, each
        // flag off and no files.
        const QString yalin = QStringLiteral("k=veli f= g= t=0 b= j=0 kuru=0 sonuc= devam=");
        QTest::newRow("yalın") << v << yalin << "";
        // One dash is worth two, a value may follow an equals sign, and the command need not come
        // first. The firm number is normalised, so "007" becomes 7.
        QTest::newRow("tek tire ve eşittir")
            << QStringList{QStringLiteral("-kullanici=veli"), QStringLiteral("aktar"),
                           QStringLiteral("-json"), QStringLiteral("--firma=007")}
            << "k=veli f=7 g= t=0 b= j=1 kuru=0 sonuc= devam="
            << "";
        // The lists of several --grup options are joined, blanks around a number are dropped and a
        // repeated number keeps its first place: 3,1 then 3 then 7 gives 3,1,7.
        QTest::newRow("gruplar katalog sırası değil verildiği gibi, tekrarsız")
            << v + QStringList{QStringLiteral("--grup"), QStringLiteral("3,1"),
                               QStringLiteral("--grup=3"), QStringLiteral("--grup"),
                               QStringLiteral(" 7 ")}
            << "k=veli f= g=3,1,7 t=0 b= j=0 kuru=0 sonuc= devam="
            << "";
        QTest::newRow("birleştirme")
            << v + QStringList{QStringLiteral("--db-birlestir"), QStringLiteral("--baslangic"),
                               QStringLiteral("2024-01-01"),     QStringLiteral("--bitis"),
                               QStringLiteral("2024-12-31"),     QStringLiteral("--temizle")}
            << "k=veli f= g= t=1 b=2024-01-01/2024-12-31 j=0 kuru=0 sonuc= devam="
            << "";
        // A resumed run without --sonuc goes on writing to the file it reads, so the same path
        // appears in both fields.
        QTest::newRow("devam aynı dosyaya yazar")
            << v + QStringList{QStringLiteral("--devam"), QStringLiteral("s.json")}
            << "k=veli f= g= t=0 b= j=0 kuru=0 sonuc=s.json devam=s.json"
            << "";
        QTest::newRow("devam başka dosyaya")
            << v + QStringList{QStringLiteral("--devam"), QStringLiteral("s.json"),
                               QStringLiteral("--sonuc"), QStringLiteral("t.json")}
            << "k=veli f= g= t=0 b= j=0 kuru=0 sonuc=t.json devam=s.json"
            << "";
        // A dry run may read an earlier result but must leave it as it is, so the path given to
        // --devam is not taken over as the result file here.
        QTest::newRow("kuru devam dosya yazmaz")
            << v + QStringList{QStringLiteral("--kuru"), QStringLiteral("--devam"),
                               QStringLiteral("s.json")}
            << "k=veli f= g= t=0 b= j=0 kuru=1 sonuc= devam=s.json"
            << "";
        // The unknown option stands before -h and the user is missing, yet neither is reported.
        // Help therefore has to be looked for before the other arguments are judged.
        QTest::newRow("yardım her şeyden önce")
            << QStringList{QStringLiteral("aktar"), QStringLiteral("--bilinmez"),
                           QStringLiteral("-h")}
            << "yardım"
            << "";
        // After "--" an argument is positional even when it looks like an option, so "--help" is
        // refused as a surplus argument instead of showing the help.
        QTest::newRow("-- sonrası yardım değil")
            << v + QStringList{QStringLiteral("--"), QStringLiteral("--help")} << ""
            << "Beklenmeyen bağımsız değişken: --help";

        QTest::newRow("bilinmeyen seçenek") << v + QStringList{QStringLiteral("--bogus")} << ""
                                            << "Bilinmeyen seçenek: --bogus";
        // The message names the option without its "=x" part and keeps the letters outside ASCII
        // intact.
        QTest::newRow("bilinmeyen seçenek değeriyle")
            << v + QStringList{QStringLiteral("--sonuçlar=x")} << ""
            << "Bilinmeyen seçenek: --sonuçlar";
        QTest::newRow("değer eksik")
            << QStringList{QStringLiteral("aktar"), QStringLiteral("--kullanici")} << ""
            << "--kullanici seçeneğinin değeri (AD) verilmedi.";
        QTest::newRow("bayrağa değer") << v + QStringList{QStringLiteral("--json=evet")} << ""
                                       << "--json seçeneği değer almaz.";
        // The list is checked piece by piece and the message quotes the offending piece, "x", not
        // the whole value "3,x".
        QTest::newRow("geçersiz grup")
            << v + QStringList{QStringLiteral("--grup"), QStringLiteral("3,x")} << ""
            << "Geçersiz grup numarası: \"x\"";
        // A trailing comma leaves an empty piece, which is refused rather than skipped.
        QTest::newRow("boş grup") << v + QStringList{QStringLiteral("--grup=3,")} << ""
                                  << "Geçersiz grup numarası: \"\"";
        // Zero reads as a number but is refused as a group id, with the same message as text that
        // is no number.
        QTest::newRow("grup sıfır") << v + QStringList{QStringLiteral("--grup=0")} << ""
                                    << "Geçersiz grup numarası: \"0\"";
        QTest::newRow("devam ile grup")
            << v + QStringList{QStringLiteral("--grup=1"), QStringLiteral("--devam=s.json")} << ""
            << "--grup ile --devam birlikte verilemez";
        // An explicit result file contradicts a dry run and is refused, while --kuru with --devam
        // above is accepted.
        QTest::newRow("kuru ile sonuç")
            << v + QStringList{QStringLiteral("--kuru"), QStringLiteral("--sonuc=s.json")} << ""
            << "--kuru ile --sonuc birlikte verilemez";
        // The command word is accepted once; the second one counts as a surplus argument.
        QTest::newRow("komut iki kez") << v + QStringList{QStringLiteral("aktar")} << ""
                                       << "Beklenmeyen bağımsız değişken";
    }

    void secenekler() {
        QFETCH(QStringList, argumanlar);
        QFETCH(QString, beklenen);
        QFETCH(QString, hata);
        try {
            // The parser expects the program name as the first element, the way
            // QCoreApplication::arguments() delivers it, and skips it.
            const AktarSecenekleri s =
                AktarKomutu::oku(QStringList{QStringLiteral("aktarim")} + argumanlar);
            // Reached only when nothing was thrown. A row that expects an error fails here and
            // shows what was understood instead.
            QVERIFY2(hata.isEmpty(), qPrintable(QStringLiteral("kabul edildi: ") + ozetle(s)));
            QCOMPARE(ozetle(s), beklenen);
        } catch (const AppError &e) {
            // This check has to come before the next one: every text contains the empty string, so
            // an unexpected error on an accepting row would otherwise pass.
            QVERIFY2(!hata.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(hata), qPrintable(e.message()));
        }
    }

    // istendi only answers whether the line asks for the command. For that it has to know which
    // options take the following argument as their value, or a value could be mistaken for the
    // command and the other way round.
    void istendi_data() {
        QTest::addColumn<QStringList>("argumanlar");
        QTest::addColumn<bool>("komut");
        QTest::newRow("komut") << QStringList{QStringLiteral("aktar")} << true;
        QTest::newRow("değerli seçenekten sonra")
            << QStringList{QStringLiteral("--ayarlar"), QStringLiteral("A.INI"),
                           QStringLiteral("aktar")}
            << true;
        // --grup takes the "3" but --json takes nothing. Were --json treated as an option with a
        // value, it would swallow "aktar" and the answer would be false.
        QTest::newRow("komutun seçeneği önce")
            << QStringList{QStringLiteral("--grup"), QStringLiteral("3"), QStringLiteral("--json"),
                           QStringLiteral("aktar")}
            << true;
        // The value is already inside the argument, so the next one is not consumed and still
        // counts as the command.
        QTest::newRow("eşittirli değer")
            << QStringList{QStringLiteral("--ayarlar=A.INI"), QStringLiteral("aktar")} << true;
        // Here "aktar" is the value of --ayarlar, a settings file of that name, and not the
        // command.
        QTest::newRow("seçeneğin değeri olarak")
            << QStringList{QStringLiteral("--ayarlar"), QStringLiteral("aktar")} << false;
        // "--" ends the options but not the search: a positional argument after it can still be
        // the command.
        QTest::newRow("-- sonrası")
            << QStringList{QStringLiteral("--"), QStringLiteral("aktar")} << true;
        QTest::newRow("başka komut") << QStringList{QStringLiteral("aktr")} << false;
        QTest::newRow("hiçbir şey") << QStringList{} << false;
    }

    void istendi() {
        QFETCH(QStringList, argumanlar);
        QFETCH(bool, komut);
        QCOMPARE(AktarKomutu::istendi(QStringList{QStringLiteral("aktarim")} + argumanlar), komut);
    }

    void yardimMetni() {
        const QString metin = AktarKomutu::yardimMetni();
        // Each option is looked up together with its value placeholder. The texts are decoded as
        // UTF-8 because TARİH has a letter outside ASCII, which a Latin-1 reading would garble.
        for (const char *secenek :
             {"--kullanici AD", "--sifre-dosyasi DOSYA", "--firma NO", "--grup NO[,NO...]",
              "--temizle", "--db-birlestir", "--baslangic TARİH", "--bitis TARİH", "--sonuc DOSYA",
              "--devam DOSYA", "--kuru", "--json", "--help"})
            QVERIFY2(metin.contains(QString::fromUtf8(secenek)), secenek);
        // The blanks around each exit code keep a short one from being found inside a longer one:
        // "  1 " does not occur in "  130 ".
        for (const char *durum : {"  0 ", "  1 ", "  2 ", "  130 ", "  143 "})
            QVERIFY2(metin.contains(QLatin1String(durum)), durum);
        // Fits a terminal of 80 columns.
        for (const QString &satir : metin.split(QLatin1Char('\n')))
            QVERIFY2(satir.size() <= 80, qPrintable(satir));
    }

    // Tenths of a second with a decimal comma. A time that was not measured has to stay
    // distinguishable from one of zero, hence the first two rows.
    void sureMetni_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("metin");
        QTest::newRow("ölçülmedi") << qint64(-1) << "";
        QTest::newRow("sıfır") << qint64(0) << "0,0 sn";
        QTest::newRow("aşağı yuvarlanır") << qint64(2449) << "2,4 sn";
        // Halves go up: 2450 ms is 2,45 s and gives 2,5, while 2449 ms above gives 2,4.
        QTest::newRow("yukarı yuvarlanır") << qint64(2450) << "2,5 sn";
        // Rounding carries into the whole seconds: 9,96 s becomes 10,0.
        QTest::newRow("tam saniyeye") << qint64(9960) << "10,0 sn";
        // There is no switch to minutes. 754321 ms stays 754,3 seconds, although it is more than
        // twelve minutes.
        QTest::newRow("dakikalar saniyeyle") << qint64(754321) << "754,3 sn";
    }

    void sureMetni() {
        QFETCH(qint64, ms);
        QFETCH(QString, metin);
        QCOMPARE(LogTablosu::SureMetni(ms), metin);
    }

    // The outcome travels as an int and is cast back in the test. The group and command columns
    // use the letter codes of sonucKur.
    void ozet_data() {
        QTest::addColumn<QString>("gruplar");
        QTest::addColumn<QString>("komutlar");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QString>("beklenen");
        using S = AktarSonucu::Sonuc;
        // A group passed over by its check query (A) is not a failure and is not mentioned.
        QTest::newRow("hepsi başarılı") << "BBAB"
                                        << "BB" << int(S::Tamamlandi) << ""
                                        << "Tamamlandı (12 Sn.)";
        // F stands at three places among the groups and at one among the commands, which gives "3
        // grup / 1 komut".
        QTest::newRow("gruplar ve komut başarısız") << "BFBFFB"
                                                    << "BFB" << int(S::Basarisiz) << ""
                                                    << "3 grup / 1 komut başarısız (12 Sn.)";
        QTest::newRow("aktarıldı sayılamadı da başarısız") << "BSB"
                                                           << "B" << int(S::Basarisiz) << ""
                                                           << "1 grup başarısız (12 Sn.)";
        // The part with nothing to report is left out together with its slash, instead of reading
        // "0 grup".
        QTest::newRow("yalnız komut") << "BB"
                                      << "FF" << int(S::Basarisiz) << ""
                                      << "2 komut başarısız (12 Sn.)";
        // The lower-case "s" would be a failure in its own run. As a group carried over it is left
        // out of this run's figures, so the run reads as completed.
        QTest::newRow("önceki çalışmanın grupları sayılmaz") << "sbB"
                                                             << "B" << int(S::Tamamlandi) << ""
                                                             << "Tamamlandı (12 Sn.)";
        // One group failed; the started one and the two waiting ones make three that did not run.
        // The error that broke the run follows the time after a colon.
        QTest::newRow("kesildi") << "BFCWW"
                                 << "" << int(S::Kesildi) << "no such column: X"
                                 << "Kesildi (1 grup başarısız, 3 grup çalışmadı) (12 Sn.): "
                                    "no such column: X";
        // A started group counts as not run here too: C and W make two. With no error text the
        // line ends at the time, without a colon.
        QTest::newRow("iptal") << "BCW"
                               << "" << int(S::IptalEdildi) << ""
                               << "İptal edildi (2 grup çalışmadı) (12 Sn.)";
        QTest::newRow("temizlendi") << "BA"
                                    << "" << int(S::Temizlendi) << ""
                                    << "Temizlendi (12 Sn.)";
        // While the run goes on only the time is given, although two groups are still open.
        QTest::newRow("sürüyor") << "BCW"
                                 << "" << int(S::Calisiyor) << ""
                                 << "Sürüyor (12 Sn.)";
    }

    void ozet() {
        QFETCH(QString, gruplar);
        QFETCH(QString, komutlar);
        QFETCH(int, sonuc);
        QFETCH(QString, hata);
        QFETCH(QString, beklenen);
        AktarSonucu s = sonucKur(gruplar, komutlar, AktarSonucu::Sonuc(sonuc));
        s.hata = hata;
        // The time is fixed so that the "(12 Sn.)" of the expected texts does not depend on how
        // long the test takes.
        s.gecenSaniye = 12;
        QCOMPARE(s.ozet(), beklenen);
        QCOMPARE(s.json().value(QStringLiteral("ozet")).toString(), beklenen);
    }

    // The nine codes give the ids 101 to 109, with the three carried-over groups first. They cover
    // each state that sonucKur can build, so the round trip meets each of them.
    void belgeGidisDonus() {
        AktarSonucu s = sonucKur(QStringLiteral("bsaBFSAWC"), QStringLiteral("BF"),
                                 AktarSonucu::Sonuc::Kesildi);
        s.hata = QStringLiteral("bağlantı koptu");
        s.dbBirlestir = true;
        s.baslangicTarihi = QDate(2024, 1, 1);
        s.bitisTarihi = QDate(2024, 6, 30);
        const QJsonObject belge = s.json();
        const AktarSonucu okunan = AktarSonucu::jsondan(belge);
        // Comparing the documents covers each field that is written. A field missing from json()
        // would go unnoticed here, so a new one needs a check of its own.
        QCOMPARE(okunan.json(), belge);
        QCOMPARE(okunan.gruplar.size(), 9);
        // bitti decides what a resumed run leaves alone. Succeeded, passed-over and
        // moved-but-uncounted groups are finished; failed, waiting and started ones are run again.
        QVERIFY(okunan.gruplar.at(0).onceki);
        QVERIFY(okunan.gruplar.at(0).bitti());
        QVERIFY(okunan.gruplar.at(2).bitti());
        // An uncounted group counts as a failure in the summary but as finished here: its rows
        // have been moved, and running it again would move them a second time.
        QVERIFY(okunan.gruplar.at(5).bitti());
        QVERIFY(!okunan.gruplar.at(4).bitti());
        QVERIFY(!okunan.gruplar.at(7).bitti());
        QVERIFY(!okunan.gruplar.at(8).bitti());

        // A count exists only for a counted group that succeeded: never a 0 that means "no
        // count".
        const QJsonArray gruplar = gruplarJson(s);
        for (int i = 0; i < gruplar.size(); ++i) {
            const QJsonObject g = gruplar.at(i).toObject();
            const GrupKaydi &k = s.gruplar.at(i);
            QCOMPARE(g.value(QStringLiteral("sayim")).toString(),
                     k.sayilir ? QStringLiteral("sayilir") : QStringLiteral("sayilmaz"));
            // In this data just one group meets both conditions: 104, the upper-case B, with the
            // count 1040. The groups 102 and 106 are counted ones too, but their count failed.
            const bool sayili = k.sayilir && k.durum == GrupDurumu::Basarili;
            // isNull() is false for a key that is missing, so this also demands that the key is
            // written with an explicit null when there is no count.
            QVERIFY2(g.value(QStringLiteral("kayitSayisi")).isNull() != sayili, qPrintable(k.ad));
            if (sayili)
                QCOMPARE(g.value(QStringLiteral("kayitSayisi")).toInteger(), k.id * 10);
        }
        QCOMPARE(gruplar.at(5).toObject().value(QStringLiteral("durum")).toString(),
                 QStringLiteral("aktarildiSayilamadi"));
        // Moved but not counted is reported as unsuccessful, while the group passed over in the
        // next check is reported as successful.
        QCOMPARE(gruplar.at(5).toObject().value(QStringLiteral("basarili")).toBool(), false);
        QCOMPARE(gruplar.at(6).toObject().value(QStringLiteral("basarili")).toBool(), true);
        // The document keeps the exact milliseconds; rounding to tenths belongs to the text table.
        QCOMPARE(gruplar.at(3).toObject().value(QStringLiteral("sureMs")).toInteger(), 2449);
    }

    // Each document breaks one rule of the result file, and neden is a word the message must
    // contain, so a refusal for some other reason does not pass.
    void belgeReddi_data() {
        QTest::addColumn<QByteArray>("belge");
        QTest::addColumn<QString>("neden");
        QTest::newRow("biçimsiz") << QByteArray(R"({"firma":1,"sonuc":"Kesildi","aktarim":[]})")
                                  << "biçim";
        QTest::newRow("firmasız") << QByteArray(R"({"bicim":1,"sonuc":"Kesildi","aktarim":[]})")
                                  << "firma";
        // A dry run's document records no finished groups to resume from. It has no "aktarim"
        // either, but the refusal must name the dry run.
        QTest::newRow("kuru") << QByteArray(R"({"bicim":1,"kuru":true,"firma":1,"sonuc":"Kuru"})")
                              << "kuru";
        QTest::newRow("bilinmeyen sonuç")
            << QByteArray(R"({"bicim":1,"firma":1,"sonuc":"Bitti","aktarim":[]})") << "Bitti";
        // A missing group list is refused, unlike the empty list that other rows carry.
        QTest::newRow("grupsuz") << QByteArray(R"({"bicim":1,"firma":1,"sonuc":"Kesildi"})")
                                 << "aktarim";
        // An unknown state is not read as "waiting" or skipped: the document is refused and the
        // unknown word is quoted in the message.
        QTest::newRow("bilinmeyen durum") << QByteArray(R"({"bicim":1,"firma":1,"sonuc":"Kesildi",)"
                                                        R"("aktarim":[{"Id":5,"durum":"yarim"}]})")
                                          << "yarim";
        // Merging works on a date range, so the flag without its dates makes the document unusable
        // for a resumed run.
        QTest::newRow("birleştirme tarihsiz")
            << QByteArray(R"({"bicim":1,"firma":1,"sonuc":"Kesildi","dbBirlestir":true,)"
                          R"("aktarim":[]})")
            << "tarih";
    }

    void belgeReddi() {
        QFETCH(QByteArray, belge);
        QFETCH(QString, neden);
        try {
            // The result is dropped because only the refusal matters. QFAIL on the next line
            // leaves the test function with a return, so the handler below does not catch it.
            AktarSonucu::jsondan(QJsonDocument::fromJson(belge).object());
            QFAIL("kabul edildi");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(neden), qPrintable(e.message()));
        }
    }

    // The ids run from 101 to 107. The run takes in two successes, a failure, an uncounted group,
    // one passed over and one waiting; the last group comes from an earlier run.
    void metinTablosu() {
        AktarSonucu s =
            sonucKur(QStringLiteral("BBFSAWb"), QStringLiteral("BF"), AktarSonucu::Sonuc::Kesildi);
        s.gecenSaniye = 3;
        // Dropping the empty lines keeps the positions used below independent of the blank lines
        // between the tables.
        const QStringList satirlar =
            AktarCiktisi::metin(s, false).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The blank after the id makes the match exact. An id that is not found gives an empty
        // text, which fails the check that asked for it.
        const auto satirBul = [&](qint64 id) {
            for (const QString &satir : satirlar)
                if (satir.startsWith(QString::number(id) + QLatin1Char(' ')))
                    return satir;
            return QString();
        };
        QVERIFY(satirlar.at(1).contains(QStringLiteral("Süre")));
        // 101 is not counted, 102 is: "–" and its count, each with its time.
        QVERIFY2(satirBul(101).contains(QStringLiteral("–  2,4 sn  İşlem Başarılı")),
                 qPrintable(satirBul(101)));
        QVERIFY2(satirBul(102).contains(QStringLiteral("1020  2,4 sn  İşlem Başarılı")),
                 qPrintable(satirBul(102)));
        // 150 ms round up to 0,2 s, and the error follows the result text on the same line.
        QVERIFY2(satirBul(103).contains(QStringLiteral("–  0,2 sn  İşlem Başarısız !!! no such "
                                                       "table: YOK")),
                 qPrintable(satirBul(103)));
        QVERIFY2(satirBul(104).contains(QStringLiteral("İşlem Başarılı (sayılamadı) sayım hatası")),
                 qPrintable(satirBul(104)));
        // No statement moved this group, so both the count and the time are shown as a dash.
        QVERIFY2(satirBul(105).contains(QStringLiteral("–       –  Atlandı: Kontrol sorgusu")),
                 qPrintable(satirBul(105)));
        QVERIFY2(satirBul(106).endsWith(QStringLiteral("Çalışmadı")), qPrintable(satirBul(106)));
        QVERIFY2(satirBul(107).endsWith(QStringLiteral("(önceki çalışma)")),
                 qPrintable(satirBul(107)));
        // F and S make the two failed groups, the second command the failed one and W the group
        // that did not run. Group 107 belongs to the earlier run and is in none of the figures.
        QCOMPARE(satirlar.last(),
                 QStringLiteral(
                     "Sonuç: Kesildi (2 grup / 1 komut başarısız, 1 grup çalışmadı) (3 Sn.)"));
        // The update table: the statement's description and time.
        QVERIFY(satirlar.contains(QStringLiteral("1   Komut 1   0,0 sn  İşlem Başarılı")));
    }

    // One group's record painted on the console's table and in the JSON, the same way, and read
    // back from the result file as it was written, also from a file written before the JSON had
    // the affected rows.
    void kayitBoyanir_data() {
        QTest::addColumn<int>("durum");
        // -1: none.
        QTest::addColumn<qint64>("kaynak");
        // Kept apart from the source count because the two are independent: a group without a
        // count can still know how many rows it affected.
        QTest::addColumn<qint64>("etkilenen");
        QTest::addColumn<bool>("kendiIslemi");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QString>("kontrolHatasi");
        QTest::addColumn<QString>("kayitSutunu");
        QTest::addColumn<QString>("sonucSutunu");
        QTest::addColumn<QString>("jsonDurum");
        QTest::addColumn<bool>("jsonBasarili");
        QTest::addColumn<QString>("jsonAciklama");
        QTest::addColumn<QString>("jsonHata");
        // Left alone by a resumed run.
        QTest::addColumn<bool>("bitti");
        using D = GrupSonucu::Durum;
        // What the user reads for a cancelled group. It replaces the database's own wording in the
        // description, while "hata" keeps that wording.
        const QString iptal = QStringLiteral("İşlem kullanıcı tarafından iptal edildi.");
        QTest::newRow("sayıldı") << int(D::Aktarildi) << qint64(12) << qint64(12) << false << ""
                                 << ""
                                 << "12"
                                 << "İşlem Başarılı"
                                 << "basarili" << true << ""
                                 << "" << true;
        // The five affected rows do not stand in for the missing count: the column shows a dash.
        // The failed check query is recorded in "hata" alone and does not make the group
        // unsuccessful.
        QTest::newRow("sayılmayan grup")
            << int(D::Aktarildi) << qint64(-1) << qint64(5) << false << ""
            << "kontrol: no such table"
            << "–"
            << "İşlem Başarılı"
            << "basarili" << true << ""
            << "kontrol: no such table" << true;
        // Neither number is known here. The note starts with a blank in the JSON because it is
        // appended directly to "İşlem Başarılı" in the table.
        QTest::newRow("kendi işlemini yönetiyor")
            << int(D::Aktarildi) << qint64(-1) << qint64(-1) << true << ""
            << ""
            << "–"
            << "İşlem Başarılı (kendi işlemini yönetiyor)"
            << "basarili" << true << " (kendi işlemini yönetiyor)"
            << "" << true;
        // The rows are moved but the count failed, so the group is reported as unsuccessful and
        // yet a resumed run leaves it alone.
        QTest::newRow("aktarıldı sayılamadı")
            << int(D::AktarildiSayilamadi) << qint64(-1) << qint64(7) << false << "sayım hatası"
            << ""
            << "–"
            << "İşlem Başarılı (sayılamadı) sayım hatası"
            << "aktarildiSayilamadi" << false << "sayım hatası"
            << "sayım hatası" << true;
        // With two errors "hata" holds both, the check query's first and on a line of its own,
        // while the description shows only the error that stopped the move.
        QTest::newRow("başarısız, kontrol sorgusu da")
            << int(D::Basarisiz) << qint64(-1) << qint64(-1) << false << "no such table: YOK"
            << "kontrol: bozuk"
            << "–"
            << "İşlem Başarısız !!! no such table: YOK"
            << "basarisiz" << false << "no such table: YOK"
            << "kontrol: bozuk\nno such table: YOK" << false;
        QTest::newRow("iptal edildi")
            << int(D::IptalEdildi) << qint64(-1) << qint64(-1) << false
            << "canceling statement due to user request"
            << ""
            << "–"
            << "İşlem Başarısız !!! " + iptal << "basarisiz" << false << iptal
            << "canceling statement due to user request" << false;
        // Not run: waits for a group it reads from; a resumed run runs it.
        QTest::newRow("bağımlılık bekliyor")
            << int(D::BagimlilikBekliyor) << qint64(-1) << qint64(-1) << false << ""
            << ""
            << "–"
            << "Bekliyor: 8 - Reçeteler aktarılamadı."
            << "bagimlilikBekliyor" << false << "Bekliyor: 8 - Reçeteler aktarılamadı."
            << "" << false;
        // Being passed over counts as success and as finished, so a resumed run does not ask the
        // check query again.
        QTest::newRow("kontrolle atlandı")
            << int(D::KontrolleAtlandi) << qint64(-1) << qint64(-1) << false << ""
            << ""
            << "–"
            << "Atlandı: " + GrupKaydi::KontrolAtlamaMetni << "atlandi" << true
            << GrupKaydi::KontrolAtlamaMetni << "" << true;
        // Shares the state "atlandi" with the row above; the description alone tells the two
        // reasons apart.
        QTest::newRow("temizleme komutu yok")
            << int(D::TemizlemeKomutuYok) << qint64(-1) << qint64(-1) << false << ""
            << ""
            << "–"
            << "Atlandı: " + GrupKaydi::BosTemizlemeMetni << "atlandi" << true
            << GrupKaydi::BosTemizlemeMetni << "" << true;
    }

    void kayitBoyanir() {
        QFETCH(int, durum);
        QFETCH(qint64, kaynak);
        QFETCH(qint64, etkilenen);
        QFETCH(bool, kendiIslemi);
        QFETCH(QString, hata);
        QFETCH(QString, kontrolHatasi);
        QFETCH(QString, kayitSutunu);
        QFETCH(QString, sonucSutunu);
        QFETCH(QString, jsonDurum);
        QFETCH(bool, jsonBasarili);
        QFETCH(QString, jsonAciklama);
        QFETCH(QString, jsonHata);
        QFETCH(bool, bitti);
        // Turns the -1 of the data rows into an empty optional, so that "no number" and a real 0
        // stay different.
        const auto sayi = [](qint64 n) {
            return n < 0 ? std::optional<qint64>() : std::optional<qint64>(n);
        };
        GrupSonucu r = kayit(101, GrupSonucu::Durum(durum), sayi(kaynak), 1500, hata, 0);
        r.etkilenenSatir = sayi(etkilenen);
        r.kendiIslemi = kendiIslemi;
        r.kontrolHatasi = kontrolHatasi;
        // Set for each row, though only the waiting group may show them as "8 - Reçeteler". The
        // other rows thereby check that the fields do not leak into their texts.
        r.bekledigiSira = 8;
        r.bekledigiAd = QStringLiteral("Reçeteler");
        r.temizleme = r.durum == GrupSonucu::Durum::TemizlemeKomutuYok;
        AktarSonucu s = sonucKur(QStringLiteral("W"), QString(), AktarSonucu::Sonuc::Basarisiz);
        s.temizle = r.temizleme;
        // A row with a source count makes the group a counted one. It is set before the record is
        // taken over, so that the group is complete when it receives its result.
        s.gruplar[0].sayilir = kaynak >= 0;
        s.gruplar[0].sonucuAl(r);

        QString satir;
        for (const QString &t : AktarCiktisi::metin(s, false).split(QLatin1Char('\n')))
            if (t.startsWith(QStringLiteral("101 ")))
                satir = t;
        // Columns are at least two blanks apart, so the single blank in "Grup 101" does not split
        // the name. The pieces are id, name, count, time and result, which makes index 2 the
        // count.
        const QStringList sutunlar = satir.split(QStringLiteral("  "), Qt::SkipEmptyParts);
        QVERIFY2(sutunlar.size() >= 5, qPrintable(satir));
        QCOMPARE(sutunlar.at(2).trimmed(), kayitSutunu);
        // Requiring the two blanks in front pins the whole result column; a longer text that
        // merely ends the same way would not match.
        QVERIFY2(satir.endsWith(QStringLiteral("  ") + sonucSutunu), qPrintable(satir));

        const QJsonObject g = gruplarJson(s).at(0).toObject();
        QCOMPARE(g.value(QStringLiteral("durum")).toString(), jsonDurum);
        QCOMPARE(g.value(QStringLiteral("basarili")).toBool(), jsonBasarili);
        QCOMPARE(g.value(QStringLiteral("aciklama")).toString(), jsonAciklama);
        QCOMPARE(g.value(QStringLiteral("hata")).toString(), jsonHata);
        // A null falls back to -1, the data rows' sign for "none".
        QCOMPARE(g.value(QStringLiteral("kayitSayisi")).toInteger(-1), kaynak);
        QCOMPARE(g.value(QStringLiteral("etkilenenSatir")).toInteger(-1), etkilenen);
        // Needed because a missing key would also have given -1 above: both keys must be present
        // even when they hold null.
        QVERIFY(g.contains(QStringLiteral("kayitSayisi")) &&
                g.contains(QStringLiteral("etkilenenSatir")));

        // Read back: the same document, the same decision of a resumed run.
        const AktarSonucu okunan = AktarSonucu::jsondan(s.json());
        QCOMPARE(okunan.json(), s.json());
        QCOMPARE(okunan.gruplar.at(0).bitti(), bitti);
        // The table is compared too, since it is painted from the record and would show a part of
        // it that was lost in reading.
        QCOMPARE(AktarCiktisi::metin(okunan, false), AktarCiktisi::metin(s, false));
        // A file written before the affected rows were kept reads as "not known".
        QJsonObject eski = s.json();
        // QJson values are copies, so the altered group has to be put back into the array and the
        // array back into the document.
        QJsonArray gruplar = eski.value(QStringLiteral("aktarim")).toArray();
        QJsonObject eskiGrup = gruplar.at(0).toObject();
        eskiGrup.remove(QStringLiteral("etkilenenSatir"));
        gruplar.replace(0, eskiGrup);
        eski.insert(QStringLiteral("aktarim"), gruplar);
        const AktarSonucu eskiOkunan = AktarSonucu::jsondan(eski);
        QCOMPARE(eskiOkunan.gruplar.at(0).bitti(), bitti);
        // The record itself must exist and only its affected rows be unset. Reading the missing
        // key as 0 would claim that the group touched nothing.
        QVERIFY(eskiOkunan.gruplar.at(0).sonuc && !eskiOkunan.gruplar.at(0).sonuc->etkilenenSatir);
        QCOMPARE(gruplarJson(eskiOkunan).at(0).toObject().value(QStringLiteral("durum")),
                 g.value(QStringLiteral("durum")));
    }

    // A validation query that failed flags its moved group: the flag, the message after the check
    // query's, a description saying so; read back the same, left alone by a resumed run.
    void dogrulamaHatasiGidisDonus() {
        // The engine reports the group as moved and without an error of its own; the two query
        // errors are set separately below.
        GrupSonucu r = kayit(101, GrupSonucu::Durum::Aktarildi, std::nullopt, 1500, QString(), 0);
        r.kontrolHatasi = QStringLiteral("kontrol: bozuk");
        r.dogrulamaHatasi = QStringLiteral("no such table: YOK");
        AktarSonucu s = sonucKur(QStringLiteral("W"), QString(), AktarSonucu::Sonuc::Basarisiz);
        s.gruplar[0].sonucuAl(r);
        const QJsonObject g = gruplarJson(s).at(0).toObject();
        QCOMPARE(g.value(QStringLiteral("dogrulanamadi")).toBool(), true);
        // The move succeeded, but an unconfirmed result is not reported as a success.
        QCOMPARE(g.value(QStringLiteral("basarili")).toBool(), false);
        QCOMPARE(g.value(QStringLiteral("hata")).toString(),
                 QStringLiteral("kontrol: bozuk\nno such table: YOK"));
        QCOMPARE(g.value(QStringLiteral("aciklama")).toString(),
                 QStringLiteral("Doğrulama sorgusu çalışmadı: no such table: YOK"));
        QCOMPARE(s.dogrulanamayanGrup(), 1);
        const AktarSonucu okunan = AktarSonucu::jsondan(s.json());
        QCOMPARE(okunan.json(), s.json());
        // Finished in spite of the flag: the rows are in the target, and a second run would move
        // them again.
        QVERIFY(okunan.gruplar.at(0).bitti());
        // "hata" joins the two messages, yet each comes back in its own field, so they must not be
        // rebuilt from the joined text.
        QCOMPARE(okunan.gruplar.at(0).sonuc->dogrulamaHatasi, r.dogrulamaHatasi);
        QCOMPARE(okunan.gruplar.at(0).sonuc->kontrolHatasi, r.kontrolHatasi);
    }

    void gozlemciDurumlari_data() {
        QTest::addColumn<bool>("temizle");
        QTest::newRow("aktarım") << false;
        QTest::newRow("temizlik") << true;
    }

    void gozlemciDurumlari() {
        QFETCH(bool, temizle);
        QTemporaryDir klasor;
        const QString dosya = klasor.filePath(QStringLiteral("sonuc.json"));
        // The observer writes its reports into this object, so it is declared first and outlives
        // the observer.
        AktarSonucu s = sonucKur(QStringLiteral("bWWWW"), QString(), AktarSonucu::Sonuc::Calisiyor);
        s.temizle = temizle;
        IlerlemeSatiri ilerleme(false, 4);
        // The engine runs groups 2 to 5 of the plan; the first was done before.
        AktarGozlemcisi g(s, {1, 2, 3, 4}, dosya, ilerleme);
        // Reads the file afresh on each call, so the checks prove that a report has reached the
        // disk by the time the observer returns.
        const auto dosyadakiDurumlar = [&] {
            QStringList durumlar;
            for (const QJsonValue &v :
                 SonucDosyasi::oku(dosya).value(QStringLiteral("aktarim")).toArray())
                durumlar << v.toObject().value(QStringLiteral("durum")).toString();
            return durumlar.join(QLatin1Char(' '));
        };

        using D = GrupSonucu::Durum;
        // The engine counts its own list from 0; the index list given to the observer translates
        // row 0 to the plan's second group, and the carried-over first one keeps its state.
        g.grupBasladi(0);
        QCOMPARE(dosyadakiDurumlar(),
                 QStringLiteral("basarili calisiyor bekliyor bekliyor bekliyor"));
        g.grupBitti(kayit(102, D::Aktarildi, 7, 40, QString(), 0));
        QCOMPARE(dosyadakiDurumlar(),
                 QStringLiteral("basarili basarili bekliyor bekliyor bekliyor"));
        g.grupBasladi(1);
        // Passed over without a statement, so the record has neither a count nor a time.
        g.grupBitti(kayit(103, D::KontrolleAtlandi, std::nullopt, -1, QString(), 1));
        g.grupBasladi(2);
        g.grupBitti(
            kayit(104, D::AktarildiSayilamadi, std::nullopt, 80, QStringLiteral("sayım"), 2));
        // A clean-up passes over the fourth group for want of a clean-up statement; a transfer
        // ends while on it.
        g.grupBasladi(3);
        if (temizle)
            g.grupBitti(kayit(105, D::TemizlemeKomutuYok, std::nullopt, -1, QString(), 3));
        // Row 4 lies past the four groups of the list. It marks the end of the groups: no state
        // changes, and what follows belongs to no group.
        g.grupBasladi(4);
        g.logBosaltildi(LogTuru::Update);
        g.logSatiriEklendi(LogTuru::Update, satir(1, false, 5, QStringLiteral("u")));
        // The fourth engine row is the one that differs: the clean-up has reported it as passed
        // over, the transfer has left it started.
        QCOMPARE(dosyadakiDurumlar(),
                 QStringLiteral("basarili basarili atlandi aktarildiSayilamadi %1")
                     .arg(temizle ? QStringLiteral("atlandi") : QStringLiteral("calisiyor")));
        const QJsonObject belge = SonucDosyasi::oku(dosya);
        QCOMPARE(belge.value(QStringLiteral("update")).toArray().size(), 1);
        // The observer does not end a run. The outcome stays "Calisiyor" until the caller sets
        // another, so a file left by a broken run shows that it did not finish.
        QCOMPARE(belge.value(QStringLiteral("sonuc")).toString(), QStringLiteral("Calisiyor"));
        const QJsonObject sonGrup =
            belge.value(QStringLiteral("aktarim")).toArray().at(4).toObject();
        if (temizle)
            QCOMPARE(sonGrup.value(QStringLiteral("aciklama")).toString(),
                     GrupKaydi::BosTemizlemeMetni);
        QCOMPARE(belge.value(QStringLiteral("aktarim"))
                     .toArray()
                     .at(2)
                     .toObject()
                     .value(QStringLiteral("aciklama"))
                     .toString(),
                 GrupKaydi::KontrolAtlamaMetni);
    }

    void kuruKomutlar() {
        AktarSonucu s = sonucKur(QStringLiteral("WW"), QString(), AktarSonucu::Sonuc::Calisiyor);
        s.kuru = true;
        IlerlemeSatiri ilerleme(false, 2);
        AktarGozlemcisi g(s, {0, 1}, QString(), ilerleme);
        // Sent before any group has started, so it is listed under its target without a group
        // name.
        g.komutGonderilecek(KomutHedefi::Hedef, QStringLiteral("CREATE INDEX X ON T (A)"));
        g.grupBasladi(0);
        // The line break at the end is there on purpose: the text output drops it to keep one
        // blank line between statements, and the JSON keeps it.
        g.komutGonderilecek(KomutHedefi::Kaynak, QStringLiteral("INSERT INTO H.T SELECT 1\n"));
        g.grupBasladi(1);
        g.komutGonderilecek(KomutHedefi::Kaynak, QStringLiteral("INSERT INTO H.U SELECT 2"));
        // Row 2 is past the two groups, which ends the second one. Without it the update
        // statements would be listed under group 102.
        g.grupBasladi(2);
        g.komutGonderilecek(KomutHedefi::Hedef, QStringLiteral("UPDATE H.T SET A = 1"));
        g.komutGonderilecek(KomutHedefi::Servis,
                            QStringLiteral("EXEC AKTARIM.dbo.sp_HEKIMLISTESI_Kaydet 12"));
        // Set before printing, because the closing line with the number of unsent statements
        // depends on the outcome.
        s.sonuc = AktarSonucu::Sonuc::Kuru;

        QCOMPARE(AktarCiktisi::metin(s, false),
                 QStringLiteral("-- hedef\nCREATE INDEX X ON T (A)\n\n"
                                "-- kaynak: 101 Grup 101\nINSERT INTO H.T SELECT 1\n\n"
                                "-- kaynak: 102 Grup 102\nINSERT INTO H.U SELECT 2\n\n"
                                "-- hedef\nUPDATE H.T SET A = 1\n\n"
                                "-- servis\nEXEC AKTARIM.dbo.sp_HEKIMLISTESI_Kaydet 12\n\n"
                                "Sonuç: Kuru çalışma: 5 komut gönderilmedi\n"));
        const QJsonObject belge =
            QJsonDocument::fromJson(AktarCiktisi::metin(s, true).toUtf8()).object();
        QCOMPARE(belge.value(QStringLiteral("sonuc")).toString(), QStringLiteral("Kuru"));
        // A dry run moved nothing, so it has statements in place of groups. This is the kind of
        // document that jsondan refuses.
        QVERIFY(!belge.contains(QStringLiteral("aktarim")));
        const QJsonArray komutlar = belge.value(QStringLiteral("komutlar")).toArray();
        QStringList nereye;
        // A statement outside a group adds an empty text here, one inside adds its id, which gives
        // "hedef" and "kaynak101".
        for (const QJsonValue &k : komutlar)
            nereye << k.toObject().value(QStringLiteral("nereye")).toString() +
                          k.toObject().value(QStringLiteral("grup")).toVariant().toString();
        QCOMPARE(nereye, (QStringList{QStringLiteral("hedef"), QStringLiteral("kaynak101"),
                                      QStringLiteral("kaynak102"), QStringLiteral("hedef"),
                                      QStringLiteral("servis")}));
        // The JSON hands on the statement exactly as it would have been sent, with its final line
        // break.
        QCOMPARE(komutlar.at(1).toObject().value(QStringLiteral("metin")).toString(),
                 QStringLiteral("INSERT INTO H.T SELECT 1\n"));
    }

    void sonucDosyasiHatalari() {
        QTemporaryDir klasor;
        try {
            // The folder "yok" does not exist and is not created; writing has to fail with a
            // message instead of losing the result silently.
            SonucDosyasi::yaz(klasor.filePath(QStringLiteral("yok/sonuc.json")), QJsonObject());
            QFAIL("yazıldı");
        } catch (const AppError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Sonuç dosyası yazılamadı: ")),
                     qPrintable(e.message()));
        }
        const QString bozuk = klasor.filePath(QStringLiteral("bozuk.json"));
        QFile f(bozuk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // JSON cut off in the middle, like a file whose writing was interrupted.
        f.write("{\"bicim\": 1, \"aktarim\": [");
        // QFile buffers what it writes, so the file is closed before it is read through its path.
        f.close();
        try {
            SonucDosyasi::oku(bozuk);
            QFAIL("okundu");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("JSON değil")), qPrintable(e.message()));
        }
        // A rewrite replaces the file whole and leaves nothing else beside it.
        const QString dosya = klasor.filePath(QStringLiteral("sonuc.json"));
        SonucDosyasi::yaz(dosya, QJsonObject{{QStringLiteral("a"), 1}});
        SonucDosyasi::yaz(dosya, QJsonObject{{QStringLiteral("b"), 2}});
        // Only the second object is left: the new content is not merged with the old.
        QCOMPARE(SonucDosyasi::oku(dosya), (QJsonObject{{QStringLiteral("b"), 2}}));
        // bozuk.json comes from the step above. Any further name would be a temporary file that
        // the writing left behind.
        QCOMPARE(QDir(klasor.path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("bozuk.json"), QStringLiteral("sonuc.json")}));
    }

    // Whole units, with the smaller one padded to two digits: 41,6 s round to 42, 185 s are 3
    // minutes and 05 seconds, and 3725 s are 1 hour and 02 minutes with the last 5 seconds
    // dropped.
    void ilerlemeSuresi_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("metin");
        QTest::newRow("saniye") << qint64(41600) << "42 sn";
        QTest::newRow("dakika") << qint64(185000) << "3 dk 05 sn";
        QTest::newRow("saat") << qint64(3725000) << "1 sa 02 dk";
    }

    void ilerlemeSuresi() {
        QFETCH(qint64, ms);
        QFETCH(QString, metin);
        QCOMPARE(IlerlemeSatiri::sureYazisi(ms), metin);
    }

    // The speed is over the counted groups finished so far and the run's time: an empty group
    // after a full one lowers it instead of showing 0, a group without a count leaves it, and
    // groups side by side count their common time once.
    void ilerlemeHizi() {
        IlerlemeSatiri ilerleme(false, 4);
        // Before the first group has finished there is nothing to divide, so the text stays empty
        // instead of showing a speed of 0.
        QVERIFY(ilerleme.hizMetni().isEmpty());
        ilerleme.grupBasladi(QStringLiteral("Hastalar"), 0);
        ilerleme.grupBitti(1, 3000, 0, 1000);
        // 3000 rows after 1000 ms give 3.000 rows a second. Only the beginning is compared, so the
        // estimate of the remaining time is left open.
        QVERIFY(ilerleme.hizMetni().startsWith(QStringLiteral("3.000 satır/sn, kalan ~")));
        // -1 stands for a group without a count: it adds no rows, and the speed stays as it was.
        ilerleme.grupBitti(2, -1, 1000, 1000);
        QVERIFY(ilerleme.hizMetni().startsWith(QStringLiteral("3.000 satır/sn, kalan ~")));
        // An empty group has a count, namely 0. The rows stay at 3000 while the run's time grows
        // to 3 s, which gives 1.000.
        ilerleme.grupBitti(3, 0, 1000, 3000);
        QVERIFY(ilerleme.hizMetni().startsWith(QStringLiteral("1.000 satır/sn, kalan ~")));
        ilerleme.grupBitti(4, 1000, 3000, 3000);
        // 4000 rows in 3 s are 1333,3, shown as 1.333. With the last of the four groups done no
        // remaining time follows, so the whole text can be compared.
        QCOMPARE(ilerleme.hizMetni(), QStringLiteral("1.333 satır/sn"));

        IlerlemeSatiri yanyana(false, 3);
        yanyana.grupBasladi(QStringLiteral("Hastalar, Aşılar"), 0);
        // Both groups span the same second, so 2000 rows are divided by 1 s. Adding up the two
        // durations would give 1.000 instead.
        yanyana.grupBitti(1, 1000, 0, 1000);
        yanyana.grupBitti(2, 1000, 0, 1000);
        QVERIFY2(yanyana.hizMetni().startsWith(QStringLiteral("2.000 satır/sn, kalan ~")),
                 qPrintable(yanyana.hizMetni()));
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAktarKomutu)
#include "tst_aktarkomutu.moc"
