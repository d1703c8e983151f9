// The demo practice for SQL Server without a SQL Server: its schemas and catalogue read as text
// (GO batches, dbo names, nvarchar and N'' literals, nothing of PostgreSQL's dialect left) and
// held against the PostgreSQL ones they translate, the T-SQL inserts of the generated rows, and
// the connections the demo opens for each form of server text.
#include "AppError.h"
#include "DemoAktarimi.h"
#include "DemoKatalogUretici.h"
#include "GoBatchSplitter.h"
#include "KatalogKlasoru.h"
#include "SqlServerKurulumu.h"
#include "TestDirs.h"
#include "TopluEkleyici.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {
QString oku(const QString &yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(yol + QStringLiteral(" okunamadı"));
    return QString::fromUtf8(f.readAll());
}

QString kaynakYolu(const QString &goreli) {
    return TestDirs::sourceDir() + QLatin1Char('/') + goreli;
}

KatalogKlasoru katalog(const QString &lehce) {
    return KatalogKlasoru::oku(kaynakYolu(QStringLiteral("demo/katalog/") + lehce));
}

// `sql` without its "--" comments and with every string literal's content emptied, so that the
// checks below look at code alone. Literals keep their N prefix (N'' or ''); one without it that
// holds a letter outside ASCII becomes !''.
QString koduAl(const QString &sql) {
    QString kod;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--")) {
            while (i < sql.size() && sql.at(i) != QLatin1Char('\n'))
                ++i;
            kod += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            while (j < sql.size() && !(sql.at(j) == QLatin1Char('\'') &&
                                       (j + 1 >= sql.size() || sql.at(j + 1) != QLatin1Char('\''))))
                j += sql.at(j) == QLatin1Char('\'') ? 2 : 1;
            // A literal that holds a letter outside ASCII and lacks the N is marked: it would lose
            // that letter in a database whose collation has no code for it.
            const QString icerik = sql.mid(i + 1, j - i - 1);
            const bool asciiDisi = std::any_of(icerik.begin(), icerik.end(),
                                               [](QChar h) { return h.unicode() > 127; });
            const bool n =
                i > 0 && (sql.at(i - 1) == QLatin1Char('N') || sql.at(i - 1) == QLatin1Char('n'));
            kod += !n && asciiDisi ? QStringLiteral("!''") : QStringLiteral("''");
            i = j;
            continue;
        }
        kod += c;
    }
    return kod;
}

// What a SQL Server text must not hold, with the reason; `kod` is koduAl's result. Our own texts
// write every literal as N'...'; generated ones (`hepsiN` false) need it where a letter outside
// ASCII is.
QString lehceSorunu(const QString &kod, bool hepsiN = true) {
    static const QList<QPair<QRegularExpression, QString>> yasaklar = {
        {QRegularExpression(QStringLiteral("!''")), QStringLiteral("N'' olmayan Türkçe metin")},
        {QRegularExpression(QStringLiteral("(?<![nN'])''")), QStringLiteral("N'' olmayan metin")},
        {QRegularExpression(QStringLiteral("(?<![nN\\w])(var)?char\\s*\\("),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("nvarchar/nchar olmayan metin sütunu")},
        {QRegularExpression(QStringLiteral("\\b(n?text|varchar\\s*\\(\\s*max)\\b"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("text sütunu")},
        {QRegularExpression(
             QStringLiteral("\\b(LIMIT|LATERAL|ILIKE|ANALYZE|setval|split_part|serial|timestamp|"
                            "GENERATED|CONFLICT|DISTINCT\\s+FROM|IF\\s+(NOT\\s+)?EXISTS\\s+%)\\b|"
                            "::|(?<![LR])TRIM\\s*\\(|\\bCURRENT_TIMESTAMP\\b|\\bnow\\s*\\("),
             QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("PostgreSQL'e özgü")},
    };
    for (const auto &[desen, neden] : yasaklar) {
        if (!hepsiN && neden == QLatin1String("N'' olmayan metin"))
            continue;
        const QRegularExpressionMatch m = desen.match(kod);
        if (m.hasMatch())
            return neden + QStringLiteral(": ") +
                   kod.mid(qMax<qsizetype>(0, m.capturedStart() - 30), 60);
    }
    return QString();
}

// A table of a schema script with its columns in order.
QMap<QString, QStringList> tablolar(const QString &sql) {
    static const QRegularExpression tablo(
        QStringLiteral("CREATE TABLE (?:dbo\\.)?(\\w+) \\((.*?)\\n\\)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression sutun(QStringLiteral("^\\s+(\\w+) "),
                                          QRegularExpression::MultilineOption);
    QMap<QString, QStringList> sonuc;
    for (const QRegularExpressionMatch &m : tablo.globalMatch(sql)) {
        QStringList sutunlar;
        for (const QRegularExpressionMatch &s : sutun.globalMatch(m.captured(2)))
            sutunlar.append(s.captured(1));
        sonuc.insert(m.captured(1), sutunlar);
    }
    return sonuc;
}

QStringList indeksler(const QString &sql) {
    static const QRegularExpression indeks(
        QStringLiteral("CREATE (?:UNIQUE )?INDEX (\\w+) ON (?:dbo\\.)?(\\w+)"));
    QStringList sonuc;
    for (const QRegularExpressionMatch &m : indeks.globalMatch(sql))
        sonuc.append(m.captured(1) + QLatin1Char('@') + m.captured(2));
    return sonuc;
}

// Every SQL text of a catalogue with a name for messages.
QList<QPair<QString, QString>> metinler(const KatalogKlasoru &k) {
    QList<QPair<QString, QString>> liste;
    for (const KatalogGrubu &g : k.gruplar) {
        const QString ad = g.klasor + QLatin1Char('/');
        liste << qMakePair(ad + QStringLiteral("FIRMASQL"), g.FIRMASQL)
              << qMakePair(ad + QStringLiteral("INSERTSQL"), g.INSERTSQL)
              << qMakePair(ad + QStringLiteral("TRUNCATE_SQL"), g.TRUNCATE_SQL)
              << qMakePair(ad + QStringLiteral("NORVALESQL"), g.NORVALESQL)
              << qMakePair(ad + QStringLiteral("UPDATESQL"), g.UPDATESQL)
              << qMakePair(ad + QStringLiteral("DOGRULAMASQL"), g.DOGRULAMASQL)
              << qMakePair(ad + QStringLiteral("ALAN_ISMI"), g.ALAN_ISMI);
        for (const KatalogKontrolu &c : g.kontroller)
            liste << qMakePair(c.dosya, c.SORGU);
        for (const KatalogCumlesi &c : g.updateler)
            liste << qMakePair(c.dosya, c.SQL);
    }
    for (const QList<KatalogCumlesi> *cumleler : {&k.kurulum, &k.tamamlama})
        for (const KatalogCumlesi &c : *cumleler)
            liste << qMakePair(c.dosya, c.SQL);
    return liste;
}

QString dosyaAdi(const QString &yol) { return yol.section(QLatin1Char('/'), -2); }

template <typename Govde> void hatasiz(Govde govde) {
    try {
        govde();
    } catch (const AppError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

// Rows of one INSERT ... VALUES batch: the "(" that open a row at the start of a line.
int satirSayisi(const QString &komut) {
    return int(komut.count(QRegularExpression(QStringLiteral("(^|\\n)\\("))));
}
} // namespace

class TestDemoSqlServer : public QObject {
    Q_OBJECT
private slots:
    // The schema scripts: batches at GO lines, every table of the PostgreSQL script with the
    // same columns in the same order and the same indexes, named dbo.TABLE, text in nvarchar.
    void semalar_data() {
        QTest::addColumn<QString>("dosya");
        QTest::newRow("kaynak") << QStringLiteral("kaynak.sql");
        QTest::newRow("hedef") << QStringLiteral("hedef.sql");
    }
    void semalar() {
        QFETCH(QString, dosya);
        hatasiz([&] {
            const QString pg = oku(kaynakYolu(QStringLiteral("demo/sema/postgresql/") + dosya));
            const QString ms = oku(kaynakYolu(QStringLiteral("demo/sema/sqlserver/") + dosya));
            // What the demo runs is the resource, the same text split at its GO lines.
            const QStringList batches = SqlServerKurulumu::betik(dosya);
            QCOMPARE(batches, GoBatchSplitter::texts(ms));
            const QMap<QString, QStringList> pgTablolar = tablolar(pg);
            QVERIFY(pgTablolar.size() >= 12);
            QCOMPARE(tablolar(ms), pgTablolar);
            QCOMPARE(indeksler(ms), indeksler(pg));
            // One table per batch, with its indexes: a failure names the table it stopped at.
            QCOMPARE(batches.size(), pgTablolar.size());
            static const QRegularExpression ad(
                QStringLiteral("\\b(?:TABLE|REFERENCES|ON)\\s+(?!dbo\\.)(\\w+)\\s*\\("));
            for (const QString &batch : batches) {
                QCOMPARE(batch.count(QStringLiteral("CREATE TABLE")), 1);
                const QString kod = koduAl(batch);
                const QRegularExpressionMatch m = ad.match(kod);
                QVERIFY2(!m.hasMatch(), qPrintable(m.captured(0)));
                const QString sorun = lehceSorunu(kod);
                QVERIFY2(sorun.isEmpty(), qPrintable(sorun));
                QVERIFY2(!batch.contains(QLatin1Char('%')), qPrintable(batch));
            }
            QVERIFY(ms.contains(QStringLiteral("nvarchar")));
            QCOMPARE(ms.count(QStringLiteral("IDENTITY(1, 1)")),
                     pg.count(QStringLiteral("GENERATED BY DEFAULT AS IDENTITY")));
        });
    }

    // Every group, set-up and completion statement and check query of the PostgreSQL catalogue
    // has its counterpart, in the same order with the same names and metadata.
    void katalogKarsiliklari() {
        hatasiz([&] {
            const KatalogKlasoru p = katalog(QStringLiteral("postgresql"));
            const KatalogKlasoru s = katalog(QStringLiteral("sqlserver"));
            QCOMPARE(s.gruplar.size(), p.gruplar.size());
            for (qsizetype i = 0; i < p.gruplar.size(); ++i) {
                const KatalogGrubu &a = p.gruplar.at(i);
                const KatalogGrubu &b = s.gruplar.at(i);
                QCOMPARE(b.klasor, a.klasor);
                for (const auto &[x, y] :
                     {qMakePair(b.GRUP_ADI, a.GRUP_ADI), qMakePair(b.AKTARIM_SIRA, a.AKTARIM_SIRA),
                      qMakePair(b.AKTIF, a.AKTIF), qMakePair(b.LISTEDE_GOSTER, a.LISTEDE_GOSTER),
                      qMakePair(b.IS_PLANI, a.IS_PLANI), qMakePair(b.DBBIRLESTIR, a.DBBIRLESTIR),
                      qMakePair(b.GRUP_ACIKLAMA, a.GRUP_ACIKLAMA),
                      qMakePair(b.BAGIMLILIK, a.BAGIMLILIK)})
                    QCOMPARE(x, y);
                // The validation query is written in the common part of both dialects: the same
                // text but for the dbo. of each table and the N of each literal.
                QVERIFY2(!a.DOGRULAMASQL.trimmed().isEmpty(), qPrintable(a.klasor));
                QCOMPARE(QString(b.DOGRULAMASQL)
                             .replace(QLatin1String(".dbo."), QLatin1String("."))
                             .replace(QLatin1String("N'"), QLatin1String("'")),
                         a.DOGRULAMASQL);
                QCOMPARE(hedefTablosu(b), hedefTablosu(a));
                for (const auto &[x, y] :
                     {qMakePair(b.FIRMASQL, a.FIRMASQL), qMakePair(b.INSERTSQL, a.INSERTSQL),
                      qMakePair(b.TRUNCATE_SQL, a.TRUNCATE_SQL),
                      qMakePair(b.NORVALESQL, a.NORVALESQL), qMakePair(b.UPDATESQL, a.UPDATESQL),
                      qMakePair(b.ALAN_ISMI, a.ALAN_ISMI)}) {
                    QCOMPARE(x.isEmpty(), y.isEmpty());
                    QCOMPARE(x.trimmed().isEmpty(), y.trimmed().isEmpty());
                }
                QCOMPARE(b.INSERTSQL.contains(QLatin1String("%S")),
                         a.INSERTSQL.contains(QLatin1String("%S")));
                QCOMPARE(b.kontroller.size(), a.kontroller.size());
                for (qsizetype j = 0; j < a.kontroller.size(); ++j) {
                    QCOMPARE(dosyaAdi(b.kontroller.at(j).dosya),
                             dosyaAdi(a.kontroller.at(j).dosya));
                    QCOMPARE(b.kontroller.at(j).TABLO_ISMI, a.kontroller.at(j).TABLO_ISMI);
                    QCOMPARE(b.kontroller.at(j).ACIKLAMA, a.kontroller.at(j).ACIKLAMA);
                }
                QCOMPARE(b.updateler.size(), a.updateler.size());
                for (qsizetype j = 0; j < a.updateler.size(); ++j) {
                    QCOMPARE(dosyaAdi(b.updateler.at(j).dosya), dosyaAdi(a.updateler.at(j).dosya));
                    QCOMPARE(b.updateler.at(j).UPDATEBILGISI, a.updateler.at(j).UPDATEBILGISI);
                }
            }
            for (const auto &[x, y] :
                 {qMakePair(&s.kurulum, &p.kurulum), qMakePair(&s.tamamlama, &p.tamamlama)}) {
                QCOMPARE(x->size(), y->size());
                for (qsizetype j = 0; j < y->size(); ++j) {
                    QCOMPARE(dosyaAdi(x->at(j).dosya), dosyaAdi(y->at(j).dosya));
                    QCOMPARE(x->at(j).UPDATEBILGISI, y->at(j).UPDATEBILGISI);
                }
            }
        });
    }

    // Every text of the SQL Server catalogue is one batch (the engine sends a text as it is, and
    // a server refuses GO) that names tables only as %nrvl.dbo.X, %frm.dbo.X or, in a clean-up
    // text, %s.dbo.X, and is T-SQL: N'' literals, nvarchar, nothing of PostgreSQL's dialect.
    void katalogMetinleri() {
        hatasiz([&] {
            const QList<QPair<QString, QString>> liste =
                metinler(katalog(QStringLiteral("sqlserver")));
            QVERIFY(liste.size() > 100);
            // The name after a keyword that takes a table.
            static const QRegularExpression tabloYeri(
                QStringLiteral("\\b(FROM|JOIN|INTO|UPDATE(?!\\s+STATISTICS\\b)|TABLE|STATISTICS|"
                               "APPLY)\\s+([^\\s(]+)"),
                QRegularExpression::CaseInsensitiveOption);
            static const QRegularExpression yerTutucu(
                QStringLiteral("%(nrvl|frm|s)\\.(dbo|sys)\\.\\w+"));
            static const QRegularExpression cikisYerTutucu(
                QStringLiteral("%(nrvl|frm)\\b(?!\\.dbo\\.|\\.sys\\.)"));
            static const QRegularExpression takma(QStringLiteral("\\bAS\\s+(\\w+)"));
            for (const auto &[ad, metin] : liste) {
                if (metin.trimmed().isEmpty())
                    continue;
                const QList<GoBatchSplitter::Batch> batches = GoBatchSplitter::split(metin);
                QVERIFY2(batches.size() == 1 && batches.first().repeat == 1, qPrintable(ad));
                const QString kod = koduAl(metin);
                QSet<QString> takmaAdlar;
                for (const QRegularExpressionMatch &m : takma.globalMatch(kod))
                    takmaAdlar.insert(m.captured(1));
                for (const QRegularExpressionMatch &m : tabloYeri.globalMatch(kod)) {
                    const QString yer = m.captured(2);
                    // UPDATE may name the alias that its FROM gives the table.
                    const bool gecerli =
                        yerTutucu.match(yer).capturedStart() == 0 ||
                        (m.captured(1).compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) == 0 &&
                         takmaAdlar.contains(yer));
                    QVERIFY2(gecerli, qPrintable(ad + QStringLiteral(": ") + m.captured(0)));
                }
                // %frm alone is the source's name as a value (the run history's literal).
                for (const QRegularExpressionMatch &m : cikisYerTutucu.globalMatch(metin))
                    QVERIFY2(
                        metin.mid(m.capturedStart() - 2, 7) == QLatin1String("N'%frm'"),
                        qPrintable(ad + QStringLiteral(": ") + metin.mid(m.capturedStart(), 20)));
                // The clean-up text gets the target's name for %s; elsewhere %s is the query.
                if (ad.endsWith(QLatin1String("TRUNCATE_SQL")))
                    QVERIFY2(!metin.contains(QLatin1String("%nrvl")) &&
                                 metin.count(QLatin1String("%s")) ==
                                     metin.count(QLatin1String("%s.dbo.")),
                             qPrintable(ad));
                const QString sorun = lehceSorunu(kod);
                QVERIFY2(sorun.isEmpty(), qPrintable(ad + QStringLiteral(": ") + sorun));
            }
        });
    }

    // The benchmark's larger catalogue is written from the SQL Server folder too: every check
    // query of a sliced group names its target table under a dbo. name.
    void buyukKatalog() {
        hatasiz([&] {
            QTemporaryDir klasor;
            QVERIFY(klasor.isValid());
            DemoKatalogUretici(kaynakYolu(QStringLiteral("demo/katalog/sqlserver")))
                .yaz(klasor.path(), 60);
            const KatalogKlasoru k = KatalogKlasoru::oku(klasor.path());
            QCOMPARE(k.gruplar.size(), 60);
            for (const auto &[ad, metin] : metinler(k))
                QVERIFY2(lehceSorunu(koduAl(metin), false).isEmpty(), qPrintable(ad));
        });
    }

    // The generated rows as T-SQL batches: at most 1000 rows per VALUES list, text as N'' with
    // apostrophes doubled, NULL for a missing value, and a parent's waiting rows sent before the
    // rows that refer to them.
    void topluEkleme() {
        hatasiz([&] {
            QStringList komutlar;
            const TopluEkleyici::Hedef hedef{{},
                                             TopluEkleyici::Lehce::SqlServer,
                                             [&](const QString &k) { komutlar.append(k); },
                                             QStringLiteral("dbo.")};
            TopluEkleyici ust(hedef, QStringLiteral("AILELER"),
                              {QStringLiteral("AILE_ID"), QStringLiteral("ADRES")});
            TopluEkleyici alt(hedef, QStringLiteral("HASTALAR"),
                              {QStringLiteral("HASTA_ID"), QStringLiteral("AILE_ID"),
                               QStringLiteral("AD"), QStringLiteral("KILO")});
            alt.ustEkle(&ust);
            ust.ekle({1, QStringLiteral("Gül Sk. No:3 'Ağaçlı'")});
            ust.ekle({2, QVariant()});
            for (int i = 1; i <= 2001; ++i)
                alt.ekle({i, i % 2 + 1, i == 1 ? QStringLiteral("Şükrü") : QString(), 72.5});
            alt.bitir();
            ust.bitir();
            QCOMPARE(komutlar.size(), 4);
            QVERIFY(komutlar.at(0).startsWith(
                QStringLiteral("INSERT INTO dbo.AILELER (AILE_ID, ADRES) VALUES\n")));
            QVERIFY2(komutlar.at(0).contains(QStringLiteral("(1, N'Gül Sk. No:3 ''Ağaçlı''')")),
                     qPrintable(komutlar.at(0)));
            QVERIFY(komutlar.at(0).contains(QStringLiteral("(2, NULL)")));
            for (int i = 1; i < 4; ++i)
                QVERIFY(komutlar.at(i).startsWith(QStringLiteral(
                    "INSERT INTO dbo.HASTALAR (HASTA_ID, AILE_ID, AD, KILO) VALUES\n")));
            QCOMPARE(satirSayisi(komutlar.at(1)), 1000);
            QCOMPARE(satirSayisi(komutlar.at(2)), 1000);
            QCOMPARE(satirSayisi(komutlar.at(3)), 1);
            QVERIFY(komutlar.at(1).contains(QStringLiteral("(1, 2, N'Şükrü', 72.5)")));
            QVERIFY(komutlar.at(1).contains(QStringLiteral("(2, 1, NULL, 72.5)")));
            QCOMPARE(alt.satirSayisi(), 2001);
            QCOMPARE(ust.satirSayisi(), 2);
        });
    }

    // The whole source as the demo sends it: the schema's batches, then inserts only, every
    // table's rows counted as the generator reports them, the physician's row in N'' literals.
    void kaynakVeHedef() {
        hatasiz([&] {
            const SqlServerKurulumu kurulum(QStringLiteral("sqlsrv01"),
                                            DemoUretici::VarsayilanTohum, 0.02);
            QStringList komutlar;
            const QMap<QString, qint64> sayilar =
                kurulum.kaynakKur([&](const QString &k) { komutlar.append(k); });
            const QStringList sema = SqlServerKurulumu::betik(QStringLiteral("kaynak.sql"));
            QCOMPARE(komutlar.mid(0, sema.size()), sema);
            QMap<QString, qint64> gonderilen;
            static const QRegularExpression insert(
                QStringLiteral("^INSERT INTO dbo\\.(\\w+) \\([^)]*\\) VALUES\\n"));
            for (const QString &k : komutlar.mid(sema.size())) {
                const QRegularExpressionMatch m = insert.match(k);
                QVERIFY2(m.hasMatch(), qPrintable(k.left(80)));
                const int n = satirSayisi(k);
                QVERIFY(n >= 1 && n <= TopluEkleyici::SqlServerPaketi);
                gonderilen[m.captured(1)] += n;
            }
            QCOMPARE(gonderilen, sayilar);
            QCOMPARE(sayilar.size(), 16);

            QStringList hedef;
            kurulum.hedefKur([&](const QString &k) { hedef.append(k); });
            const QStringList hedefSema = SqlServerKurulumu::betik(QStringLiteral("hedef.sql"));
            QCOMPARE(hedef.size(), hedefSema.size() + 1);
            const QString hekim = hedef.last();
            QVERIFY2(hekim.startsWith(QStringLiteral("INSERT INTO dbo.S_PERSONEL (TCKIMLIKNO, ")),
                     qPrintable(hekim));
            QVERIFY2(lehceSorunu(koduAl(hekim)).isEmpty(), qPrintable(hekim));
            QVERIFY(hekim.contains(QStringLiteral("N'DR'")));
        });
    }

    // The connections the demo opens for a server text: the server text as the settings will
    // hold it, the database each starts in and the other one; the login is always the target's.
    void baglantilar_data() {
        QTest::addColumn<QString>("veri");
        QTest::addColumn<QString>("sunucu");
        QTest::newRow("host") << "sqlsrv01"
                              << "sqlsrv01";
        QTest::newRow("host,port") << "sqlsrv01,1433"
                                   << "sqlsrv01,1433";
        QTest::newRow("host:port") << "sqlsrv01:14330"
                                   << "sqlsrv01:14330";
        QTest::newRow("named instance") << "sqlsrv01\\NORVALE"
                                        << "sqlsrv01\\NORVALE";
        QTest::newRow("blanks around") << "  10.0.0.5,1433 "
                                       << "10.0.0.5,1433";
        QTest::newRow("odbc connection string")
            << "odbc:DRIVER={FreeTDS};SERVER=sqlsrv01;PORT=1433;TDS_Version=7.4"
            << "odbc:DRIVER={FreeTDS};SERVER=sqlsrv01;PORT=1433;TDS_Version=7.4";
    }
    void baglantilar() {
        QFETCH(QString, veri);
        QFETCH(QString, sunucu);
        hatasiz([&] {
            const SqlServerKurulumu k(veri);
            QCOMPARE(k.sunucu(), sunucu);
            const auto metin = [](const SqlServerKurulumu::Baglanti &b) {
                return QStringList{b.sunucu, b.kendi, b.diger};
            };
            QCOMPARE(metin(k.yonetimBaglantisi()),
                     (QStringList{sunucu, QStringLiteral("master"), QString()}));
            QCOMPARE(metin(k.kaynakBaglantisi()), (QStringList{sunucu, QStringLiteral("ESKI_AHBS"),
                                                               QStringLiteral("NORVALE_AHBS")}));
            QCOMPARE(
                metin(k.hedefBaglantisi()),
                (QStringList{sunucu, QStringLiteral("NORVALE_AHBS"), QStringLiteral("ESKI_AHBS")}));
        });
    }

    void reddedilenSunucular_data() {
        QTest::addColumn<QString>("veri");
        QTest::addColumn<QString>("neden");
        QTest::newRow("empty") << "  "
                               << "boş";
        QTest::newRow("odbc with a database") << "odbc:DRIVER={FreeTDS};SERVER=h;Database=x"
                                              << "DATABASE olamaz";
        QTest::newRow("odbc with a user") << "odbc:DRIVER={FreeTDS};SERVER=h; uid = sa"
                                          << "UID olamaz";
        QTest::newRow("odbc with a password") << "odbc:DRIVER={FreeTDS};SERVER=h;PWD=x"
                                              << "PWD olamaz";
        QTest::newRow("odbc with Windows login")
            << "odbc:DRIVER={ODBC Driver 18 for SQL Server};SERVER=h;Trusted_Connection=yes"
            << "TRUSTED_CONNECTION olamaz";
    }
    void reddedilenSunucular() {
        QFETCH(QString, veri);
        QFETCH(QString, neden);
        try {
            SqlServerKurulumu k(veri);
            QFAIL("accepted");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(neden), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestDemoSqlServer)
#include "tst_demosqlserver.moc"
