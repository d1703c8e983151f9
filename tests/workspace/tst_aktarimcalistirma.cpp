// The transfer run: one group or every group, as a transfer or as a clean-up, with the log rows
// and colours, the counts, the table checks, the physician test and record, the completion
// statements and the check list; the truncate switch. Real windows over a real central database
// and real SQLite catalogues, and the demo practice moved whole without a window; only dialogs
// are scripted.
#include "ActionList.h"
#include "AktarimCalistirma.h"
#include "AktarimSabitleri.h"
#include "Animasyon.h"
#include "CalismaAlaniDurumu.h"
#include "CalismaAlaniOrtami.h"
#include "DemoUretici.h"
#include "DurumGozlemcisi.h"
#include "FirmaKatalogu.h"
#include "LogTablosu.h"
#include "LogTablosuModeli.h"
#include "NesneBul.h"
#include "ProgressBar.h"
#include "SablonYerlestirme.h"
#include "TFrmAktarimIslemleri.h"
#include "TabloSatirlari.h"
#include "TestDirs.h"
#include "Tikla.h"

#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {
using Kind = ScriptedDialogs::Kind;
using AktarimCalistirma::HekimYokMetni;
using AktarimCalistirma::TamamlanamadiMetni;
using AktarimCalistirma::TamamlandiMetni;
using AktarimCalistirma::TemizlemeTamamlandiMetni;

// The row backgrounds expected in the log grid: orange for a group that failed, light green for
// one that succeeded.
const QColor Turuncu(255, 128, 64);
const QColor AcikYesil(192, 220, 192);

// Checks the shape only, two digits three times with colons between them; "99:99:99" would pass
// too.
bool saatMi(const QString &metin) {
    static const QRegularExpression saat(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$"));
    return saat.match(metin).hasMatch();
}

// Finds calls by their raw beginning, including those written with "DBO" in capitals, which
// cagrilari() does not match.
QStringList baslayanlar(const QStringList &cagrilar, const QString &bas) {
    QStringList out;
    for (const QString &c : cagrilar)
        if (c.startsWith(bas))
            out << c;
    return out;
}

// A connection that sees both demo catalogues of a folder, for counting without the run's code.
class KlasorSayaci {
public:
    // The main database is an empty one in memory, and both files are attached under their
    // catalogue names. A prepared query such as "SELECT * FROM ESKI_AHBS.X" therefore runs here
    // unchanged. The connection name is fixed, so only one counter may exist at a time.
    explicit KlasorSayaci(const QString &klasor) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad());
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open())
            qFatal("%s", qPrintable(db.lastError().text()));
        for (const QString &katalog : {DemoUretici::kaynakKatalog(), DemoUretici::hedefKatalog()}) {
            QSqlQuery q(db);
            // The path is bound as a value, but the catalogue name is spliced in, so it has to be
            // a plain identifier.
            q.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + katalog);
            q.addBindValue(klasor + QLatin1Char('/') + katalog + QStringLiteral(".db"));
            if (!q.exec())
                qFatal("%s", qPrintable(q.lastError().text()));
        }
    }
    ~KlasorSayaci() {
        // The connection is closed through a temporary handle that is gone by the next line;
        // removeDatabase() warns if a handle is still in use.
        QSqlDatabase::database(ad(), false).close();
        QSqlDatabase::removeDatabase(ad());
    }
    // Wraps the query as a subquery and counts its rows, duplicates included. The text must
    // therefore be a single SELECT without a closing semicolon. A failing query ends the program,
    // so a wrong count cannot pass unnoticed.
    qint64 say(const QString &sorgu) const {
        QSqlQuery q(QSqlDatabase::database(ad()));
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM (%1) AS q").arg(sorgu)) || !q.next())
            qFatal("%s: %s", qPrintable(sorgu), qPrintable(q.lastError().text()));
        return q.value(0).toLongLong();
    }

private:
    static QString ad() { return QStringLiteral("sayac"); }
};
} // namespace

class TestAktarimCalistirma : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tumunuAktar();
    void isPlani_data();
    void isPlani();
    void basarisizGrup_data();
    void basarisizGrup();
    void grupSonucuSatiri_data();
    void grupSonucuSatiri();
    void logSirasi_data();
    void logSirasi();
    void duzenlenmisSqlSorulur_data();
    void duzenlenmisSqlSorulur();
    void dogrulanamayanSatir_data();
    void dogrulanamayanSatir();
    void kontrolleAtlanir();
    void temizlemeGecisi();
    void bosGrupListesi();
    void korumaMesaji_data();
    void korumaMesaji();
    void hekimKontrolu_data();
    void hekimKontrolu();
    void truncateAnahtari();
    void anahtarKipiBelirler();
    void tekGrup_data();
    void tekGrup();
    void kontrolListesiSayar();
    void demoPencereSizAktarilir();

private:
    // KAYNAK: 3 patients, 2 examinations, 4 vaccinations; HEDEF: their tables, a physician and
    // LOG. Completion statement writes into HEDEF's LOG. Returns the group ids.
    QList<qint64> ornekDunya();
    TFrmAktarimIslemleri &bagliPencere();
    void hedefSay(const QString &tablo, int beklenen);

    // Declared before the window, so the window is destroyed first even where cleanup() has not
    // released it.
    std::unique_ptr<CalismaAlaniOrtami> m_ortam;
    std::unique_ptr<TFrmAktarimIslemleri> m_frm;
    QList<qint64> m_gruplar;
    // Set by ornekDunya(); the id of the completion statement, which comes back as the id of its
    // update-log row.
    qint64 m_tamamlamaId = 0;
};

// Runs before every test and every data row, so each starts with new databases, an empty folder
// and an empty call list.
void TestAktarimCalistirma::init() {
    m_ortam = std::make_unique<CalismaAlaniOrtami>();
    m_ortam->ayarlariYaz(QStringLiteral("12"));
}

// The window has to go before the environment, whose dialogs and service it uses. The last check
// fails a test that leaves the animation window behind.
void TestAktarimCalistirma::cleanup() {
    m_frm.reset();
    m_ortam.reset();
    QCOMPARE(FrmAnimationForm(), nullptr);
}

QList<qint64> TestAktarimCalistirma::ornekDunya() {
    m_gruplar = m_ortam->aktarimDunyasi(&m_tamamlamaId);
    return m_gruplar;
}

// Returns a window connected to firm 12, whose operator may transfer and truncate all groups. The
// world must be complete before this call, since the connect loads the groups and runs the set-up
// statement.
TFrmAktarimIslemleri &TestAktarimCalistirma::bagliPencere() {
    m_frm = m_ortam->pencereAc(
        m_ortam->operatorEkle(QStringLiteral("op"), {QStringLiteral("ActAktarimTumu"),
                                                     QStringLiteral("ActTruncateTumu")}));
    m_ortam->kutulariDoldur(*m_frm);
    m_ortam->baglan(*m_frm);
    // QFAIL contains a bare return, which a function returning a reference cannot have, so qFail()
    // is called directly. It records the failure with the dialog texts as the reason, and the
    // function still returns the window.
    if (!m_frm->Durum().kaynakBagli())
        QTest::qFail(qPrintable(QStringLiteral("bağlanılamadı: ") +
                                m_ortam->diyaloglar().texts().join(QLatin1String(" | "))),
                     __FILE__, __LINE__);
    // Drops what the connect itself caused, so a test sees only the dialogs and calls of its run.
    // The set-up row stays in the update log, which is why later checks expect one row there
    // before any completion.
    m_ortam->diyaloglar().reset();
    m_ortam->cagrilar.clear();
    return *m_frm;
}

// A failed QCOMPARE leaves only this helper: the test is marked as failed, but its next lines
// still run.
void TestAktarimCalistirma::hedefSay(const QString &tablo, int beklenen) {
    QCOMPARE(
        m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT * FROM ") + tablo).size(),
        beklenen);
}

void TestAktarimCalistirma::tumunuAktar() {
    const QList<qint64> g = ornekDunya();
    TFrmAktarimIslemleri &f = bagliPencere();
    QCOMPARE(bul<QPushButton>(f, "btnTumunuAktar")->text(), QStringLiteral("&Tümünü Aktar"));
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);

    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{TamamlandiMetni});
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::Message);
    QCOMPARE(FrmAnimationForm(), nullptr);

    // One row per group with the source rows counted after the insert (IS_PLANI "0").
    QCOMPARE(tabloSatirlari(f.Durum().mdAktarimLogBilgisi, {LogTablosu::Sure}),
             (QStringList{QStringLiteral("%1|Hastalar|3|0||").arg(g.at(0)),
                          QStringLiteral("%1|Muayeneler|2|0||").arg(g.at(1)),
                          QStringLiteral("%1|Aşılar|4|0||").arg(g.at(2))}));
    // Each row carries the time its statement and count took.
    for (int r = 0; r < 3; ++r) {
        const MemTable &log = f.Durum().mdAktarimLogBilgisi;
        bool sayi = false;
        QVERIFY(log.valueAt(r, log.fieldIndex(LogTablosu::Sure)).toLongLong(&sayi) >= 0 && sayi);
    }
    hedefSay(QStringLiteral("HASTA"), 3);
    hedefSay(QStringLiteral("MUAYENE"), 2);
    hedefSay(QStringLiteral("ASI"), 4);
    QCOMPARE(bul<QTableView>(f, "grdLogList")->model()->rowCount(), 3);
    QCOMPARE(bul<QTableView>(f, "grdLogList")
                 ->model()
                 ->index(1, 0)
                 .data(Qt::BackgroundRole)
                 .value<QColor>(),
             AcikYesil);

    // The checks per group, then the completion statements and the physician record.
    QStringList beklenen;
    for (qint64 id : g)
        beklenen << QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMA_TABLO_KONTROL 12,%1").arg(id);
    beklenen << QStringLiteral("EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL 12,0,2")
             << QStringLiteral("EXEC AKTARIM.DBO.sp_HEKIMSIL'12345678901','AH1'");
    QCOMPARE(m_ortam->cagrilar.mid(0, 5), beklenen);
    QCOMPARE(m_ortam->cagrilar.size(), 7);
    QVERIFY(m_ortam->cagrilar.at(5).startsWith(
        QStringLiteral("EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'Ayşe','O''Brien',")));
    QVERIFY(m_ortam->cagrilar.at(5).endsWith(QStringLiteral(",12,'555',%1").arg(f.lvKullaniciId)));
    // The check list opens the editing panel, which loads the persons who may ask for changes.
    QCOMPARE(m_ortam->cagrilar.at(6), QStringLiteral("EXEC AKTARIM.dbo.sp_DEGISIKLIKISTEYEN"));

    // The update log keeps the set-up row of the connect; the completion row follows.
    const MemTable &update = f.Durum().mdUpdateLogBilgisi;
    QCOMPARE(update.recordCount(), 2);
    QCOMPARE(update.valueAt(1, update.fieldIndex(LogTablosu::Id)), QString::number(m_tamamlamaId));
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT AD FROM LOG")),
             (QStringList{QStringLiteral("kurulum KAYNAK"), QStringLiteral("tamam")}));

    QVERIFY(saatMi(bul<QLabel>(f, "lblBaslangicSuresi")->text()));
    QVERIFY(saatMi(bul<QLabel>(f, "lblBitisSuresi")->text()));
    QVERIFY(bul<QLabel>(f, "lblGecenSure")->text().endsWith(QLatin1String(" Sn.")));
    QVERIFY(bul<QLabel>(f, "lblGecenSure")->text().chopped(4).toInt() >= 0);
    QVERIFY(saatMi(bul<QLabel>(f, "lblUpdateBaslamaZamani")->text()));

    // The check list, its tab forward and the side panel open.
    QCOMPARE(bul<QListWidget>(f, "chcKontrolGroup")->count(), 3);
    QCOMPARE(bul<QListWidget>(f, "chcKontrolGroup")->item(2)->text(),
             QStringLiteral("3 - Aşılar Tarafımca Kontrol Edildi"));
    QCOMPARE(bul<QTabWidget>(f, "PcDuzenleme")->currentWidget(), bul<QWidget>(f, "PgKontrol"));
    QVERIFY(bul<QLabel>(f, "lblAktarimAciklama")
                ->text()
                .startsWith(QStringLiteral("Aktarım Sonrası En Az 2 ")));

    // The list has been walked to its end.
    QVERIFY(f.Durum().mdSqlList.eof());
    QCOMPARE(f.Durum().mdSqlList.currentRow(), 2);
}

void TestAktarimCalistirma::isPlani_data() {
    QTest::addColumn<QString>("isPlani");
    QTest::addColumn<QString>("kayitSayisi");
    // A group that is not counted has no count: the grid shows "–", never 0.
    QTest::newRow("0: sayılır") << QStringLiteral("0") << QStringLiteral("3");
    QTest::newRow("1: sayılmaz") << QStringLiteral("1") << QStringLiteral("–");
    QTest::newRow("boş: sayılmaz") << QString() << QStringLiteral("–");
}

void TestAktarimCalistirma::isPlani() {
    QFETCH(QString, isPlani);
    QFETCH(QString, kayitSayisi);
    ornekDunya();
    TFrmAktarimIslemleri &f = bagliPencere();
    MemTable &gruplar = f.Durum().mdSqlList;
    gruplar.setValueAt(0, gruplar.fieldIndex(QStringLiteral("IS_PLANI")), isPlani);
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);
    const MemTable &log = f.Durum().mdAktarimLogBilgisi;
    QCOMPARE(log.recordCount(), 3);
    QCOMPARE(bul<QTableView>(f, "grdLogList")
                 ->model()
                 ->index(0, LogTablosuModeli::SutunKayitSayisi)
                 .data()
                 .toString(),
             kayitSayisi);
    QCOMPARE(log.valueAt(0, log.fieldIndex(LogTablosu::KayitSayisi)),
             kayitSayisi == LogTablosu::YokMetni ? QString() : kayitSayisi);
    QCOMPARE(log.valueAt(0, log.fieldIndex(LogTablosu::AktarimBilgisi)), QStringLiteral("0"));
    hedefSay(QStringLiteral("HASTA"), 3);
}

void TestAktarimCalistirma::basarisizGrup_data() {
    QTest::addColumn<QString>("firmaSql");
    QTest::addColumn<QString>("insertSql");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<int>("aktarilan");
    // The middle row's AktarimBilgisi.
    QTest::addColumn<QString>("bilgi");
    QTest::newRow("ekleme başarısız")
        << QStringLiteral("SELECT * FROM %frm.YOK_TABLO")
        << QStringLiteral("INSERT INTO %nrvl.MUAYENE %s")
        << QStringLiteral("no such table: KAYNAK.YOK_TABLO") << 0 << QStringLiteral("1");
    // The count comes first, in the insert's transaction: when it fails, the insert does not
    // run and nothing of the group is there.
    QTest::newRow("sayım başarısız")
        << QStringLiteral("SELECT * FROM %frm.YOK_TABLO")
        << QStringLiteral("INSERT INTO %nrvl.MUAYENE VALUES (9, 'x')")
        << QStringLiteral("no such table: KAYNAK.YOK_TABLO") << 0 << QStringLiteral("1");
    QTest::newRow("boş ekleme komutu")
        << QStringLiteral("SELECT * FROM %frm.MUAYENELER") << QString()
        << QStringLiteral("Çalıştırılacak komut metni boş.") << 0 << QStringLiteral("1");
}

void TestAktarimCalistirma::basarisizGrup() {
    QFETCH(QString, firmaSql);
    QFETCH(QString, insertSql);
    QFETCH(QString, hata);
    QFETCH(int, aktarilan);
    QFETCH(QString, bilgi);
    const QList<qint64> g = ornekDunya();
    m_ortam->merkezdeCalistir(
        QStringLiteral("UPDATE AKTARIM_GRUPLARI SET FIRMASQL = ?, INSERTSQL = ? WHERE ID = ?"),
        {firmaSql, insertSql.isNull() ? QStringLiteral("") : insertSql, g.at(1)});
    TFrmAktarimIslemleri &f = bagliPencere();
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);

    // The failing middle group has no count (not the 3 of the group before); the next group runs.
    const MemTable &log = f.Durum().mdAktarimLogBilgisi;
    QCOMPARE(log.recordCount(), 3);
    QCOMPARE(tabloSatirlari(log, {LogTablosu::Sure}).at(0),
             QStringLiteral("%1|Hastalar|3|0||").arg(g.at(0)));
    QCOMPARE(tabloSatirlari(log, {LogTablosu::Sure}).at(2),
             QStringLiteral("%1|Aşılar|4|0||").arg(g.at(2)));
    const QString orta = tabloSatirlari(log, {LogTablosu::Sure}).at(1);
    QVERIFY2(orta.startsWith(QStringLiteral("%1|Muayeneler||%2|").arg(g.at(1)).arg(bilgi)),
             qPrintable(orta));
    const QString aciklama = log.valueAt(1, log.fieldIndex(LogTablosu::AktarimAciklama));
    QVERIFY2(aciklama.contains(hata), qPrintable(aciklama));
    QVERIFY(aciklama.size() <= 100);
    hedefSay(QStringLiteral("MUAYENE"), aktarilan);
    hedefSay(QStringLiteral("ASI"), 4);
    // A group failed: the run says so, not that it completed.
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{TamamlanamadiMetni(1, 0)});

    // Orange, black bold text on a failure row only; rows that arrived uncounted stay green.
    const bool basarisiz = bilgi == QLatin1String("1");
    QAbstractItemModel *m = bul<QTableView>(f, "grdLogList")->model();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            QCOMPARE(i.data(Qt::BackgroundRole).value<QColor>(),
                     r == 1 && basarisiz ? Turuncu : AcikYesil);
            QCOMPARE(i.data(Qt::FontRole).value<QFont>().bold(), r == 1 && basarisiz);
        }
    }
    QCOMPARE(m->index(1, LogTablosuModeli::SutunBilgi).data().toString(),
             basarisiz ? QStringLiteral("İşlem Başarısız !!!")
                       : QStringLiteral("İşlem Başarılı (sayılamadı)"));
    QCOMPARE(m->index(1, LogTablosuModeli::SutunKayitSayisi).data().toString(),
             QStringLiteral("–"));
    if (basarisiz)
        QCOMPARE(m->index(1, LogTablosuModeli::SutunBilgi).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(Qt::black));
}

void TestAktarimCalistirma::grupSonucuSatiri_data() {
    QTest::addColumn<int>("durum");
    // -1: not counted.
    QTest::addColumn<qint64>("kaynak");
    QTest::addColumn<bool>("kendiIslemi");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QString>("kontrolHatasi");
    // Empty: no row.
    QTest::addColumn<QString>("kayitSutunu");
    QTest::addColumn<QString>("bilgiSutunu");
    QTest::addColumn<QString>("aciklama");
    QTest::addColumn<QString>("ipucu");
    using D = GrupSonucu::Durum;
    const QString kendi = LogTablosu::KendiIslemiMetni;
    const QString uzun = QString(150, u'x');
    QTest::newRow("sayıldı") << int(D::Aktarildi) << qint64(5) << false << ""
                             << ""
                             << "5"
                             << "İşlem Başarılı"
                             << ""
                             << "";
    QTest::newRow("sayılmadı") << int(D::Aktarildi) << qint64(-1) << false << ""
                               << "kontrol"
                               << "–"
                               << "İşlem Başarılı"
                               << ""
                               << "kontrol";
    QTest::newRow("kendi işlemini yönetiyor") << int(D::Aktarildi) << qint64(-1) << true << ""
                                              << ""
                                              << "–"
                                              << "İşlem Başarılı" << kendi << "";
    // A description cut to its width keeps the mark at its end; the tooltip has the whole text.
    QTest::newRow("sayılamadı, uzun hata, kendi işlemi")
        << int(D::AktarildiSayilamadi) << qint64(-1) << true << uzun << ""
        << "–"
        << "İşlem Başarılı (sayılamadı)"
        << uzun.left(LogTablosu::MetinGenisligi - kendi.size()) + kendi << uzun;
    QTest::newRow("başarısız") << int(D::Basarisiz) << qint64(-1) << false << "no such table"
                               << "kontrol"
                               << "–"
                               << "İşlem Başarısız !!!"
                               << "no such table"
                               << "kontrol\nno such table";
    QTest::newRow("iptal edildi") << int(D::IptalEdildi) << qint64(-1) << false << "canceling"
                                  << ""
                                  << "–"
                                  << "İşlem Başarısız !!!" << AktarimCalistirma::IptalMetni
                                  << "canceling";
    // Not run: the row says which group it waits for.
    QTest::newRow("bağımlılık bekliyor") << int(D::BagimlilikBekliyor) << qint64(-1) << false << ""
                                         << ""
                                         << "–"
                                         << "Bekliyor"
                                         << "Bekliyor: 8 - Reçeteler aktarılamadı."
                                         << "";
    QTest::newRow("kontrolle atlandı") << int(D::KontrolleAtlandi) << qint64(-1) << false << ""
                                       << ""
                                       << ""
                                       << ""
                                       << ""
                                       << "";
    QTest::newRow("temizleme komutu yok") << int(D::TemizlemeKomutuYok) << qint64(-1) << false << ""
                                          << ""
                                          << ""
                                          << ""
                                          << ""
                                          << "";
}

void TestAktarimCalistirma::logSirasi_data() {
    // The groups' rows (GrupSonucu::satir) in the order they ended; a passed-over group has no
    // row.
    QTest::addColumn<QList<int>>("bitis");
    QTest::addColumn<QList<int>>("atlanan");
    QTest::newRow("in order") << QList<int>{0, 1, 2, 3} << QList<int>{};
    QTest::newRow("side by side, out of order") << QList<int>{2, 0, 3, 1} << QList<int>{};
    QTest::newRow("last first") << QList<int>{3, 2, 1, 0} << QList<int>{};
    QTest::newRow("a passed-over group among them") << QList<int>{1, 3, 0, 2} << QList<int>{0};
}

void TestAktarimCalistirma::logSirasi() {
    // Groups side by side end out of list order: each row takes its place among the rows, with
    // all its fields, and the log reads in list order.
    QFETCH(QList<int>, bitis);
    QFETCH(QList<int>, atlanan);
    CalismaAlaniDurumu d;
    d.logBosalt(LogTuru::Aktarim);
    for (int satir : bitis) {
        GrupSonucu r;
        r.id = 100 + satir;
        r.ad = QStringLiteral("Grup %1").arg(satir);
        r.satir = satir;
        r.durum = atlanan.contains(satir) ? GrupSonucu::Durum::KontrolleAtlandi
                                          : GrupSonucu::Durum::Aktarildi;
        r.kaynakSayisi = satir * 10;
        r.sureMs = satir;
        d.grupSonucuEkle(r);
    }
    const MemTable &log = d.mdAktarimLogBilgisi;
    QStringList satirlar;
    for (int i = 0; i < log.recordCount(); ++i)
        satirlar << log.valueAt(i, log.fieldIndex(LogTablosu::Id)) + u'|' +
                        log.valueAt(i, log.fieldIndex(LogTablosu::AktarilanKayit)) + u'|' +
                        log.valueAt(i, log.fieldIndex(LogTablosu::KayitSayisi)) + u'|' +
                        log.valueAt(i, log.fieldIndex(LogTablosu::Sure));
    QStringList beklenen;
    for (int satir = 0; satir < 4; ++satir)
        if (!atlanan.contains(satir))
            beklenen
                << QStringLiteral("%1|Grup %2|%3|%2").arg(100 + satir).arg(satir).arg(satir * 10);
    QCOMPARE(satirlar, beklenen);
}

void TestAktarimCalistirma::grupSonucuSatiri() {
    // The window's transfer log painted from a group's record: its row, or none for a group
    // passed over, with the texts the console's table shows for it.
    QFETCH(int, durum);
    QFETCH(qint64, kaynak);
    QFETCH(bool, kendiIslemi);
    QFETCH(QString, hata);
    QFETCH(QString, kontrolHatasi);
    QFETCH(QString, kayitSutunu);
    QFETCH(QString, bilgiSutunu);
    QFETCH(QString, aciklama);
    QFETCH(QString, ipucu);
    GrupSonucu r;
    r.id = 7;
    r.ad = QStringLiteral("Aşılar");
    r.durum = GrupSonucu::Durum(durum);
    if (kaynak >= 0)
        r.kaynakSayisi = kaynak;
    r.kendiIslemi = kendiIslemi;
    r.hata = hata;
    r.kontrolHatasi = kontrolHatasi;
    r.bekledigiSira = 8;
    r.bekledigiAd = QStringLiteral("Reçeteler");
    r.sureMs = 2449;
    CalismaAlaniDurumu d;
    d.grupSonucuEkle(r);
    const MemTable &log = d.mdAktarimLogBilgisi;
    if (kayitSutunu.isEmpty()) {
        QCOMPARE(log.recordCount(), 0);
        return;
    }
    QCOMPARE(log.recordCount(), 1);
    const LogTablosuModeli model(d.mdAktarimLogBilgisi);
    const auto hucre = [&](int sutun, int rol = Qt::DisplayRole) {
        return model.index(0, sutun).data(rol).toString();
    };
    QCOMPARE(hucre(LogTablosuModeli::SutunId), QStringLiteral("7"));
    QCOMPARE(hucre(LogTablosuModeli::SutunAktarilan), QStringLiteral("Aşılar"));
    QCOMPARE(hucre(LogTablosuModeli::SutunKayitSayisi), kayitSutunu);
    QCOMPARE(hucre(LogTablosuModeli::SutunKayitSayisi), r.kayitSayisiMetni());
    QCOMPARE(hucre(LogTablosuModeli::SutunBilgi), bilgiSutunu);
    QCOMPARE(hucre(LogTablosuModeli::SutunBilgi), r.bilgiMetni());
    QCOMPARE(hucre(LogTablosuModeli::SutunAciklama), aciklama);
    QCOMPARE(hucre(LogTablosuModeli::SutunSure), QStringLiteral("2,4 sn"));
    QCOMPARE(log.valueAt(0, log.fieldIndex(LogTablosu::Hata)), ipucu);
}

// A group that moved but whose arrival is not proven gets an orange row with both numbers, or
// with what its validation query found; equal counts and a validation without rows stay green.
void TestAktarimCalistirma::dogrulanamayanSatir_data() {
    QTest::addColumn<qint64>("kaynak");
    QTest::addColumn<qint64>("etkilenen"); // -1: the server did not tell
    QTest::addColumn<qint64>("dogrulama"); // -1: no validation query
    QTest::addColumn<QString>("bilgiSutunu");
    QTest::addColumn<QString>("aciklama");
    QTest::newRow("counts differ") << qint64(3388) << qint64(5) << qint64(-1) << "Doğrulanamadı !!!"
                                   << "Kaynak sorgusu 3388 kayıt saydı, ekleme 5 kayıt yazdı.";
    QTest::newRow("validation found rows")
        << qint64(4) << qint64(4) << qint64(2) << "Doğrulanamadı !!!"
        << "Doğrulama sorgusu 2 hatalı kayıt buldu: 17; 18.";
    QTest::newRow("counts equal") << qint64(4) << qint64(4) << qint64(0) << "İşlem Başarılı"
                                  << "";
    QTest::newRow("affected rows unknown")
        << qint64(4) << qint64(-1) << qint64(-1) << "İşlem Başarılı"
        << "";
}

void TestAktarimCalistirma::dogrulanamayanSatir() {
    QFETCH(qint64, kaynak);
    QFETCH(qint64, etkilenen);
    QFETCH(qint64, dogrulama);
    QFETCH(QString, bilgiSutunu);
    QFETCH(QString, aciklama);
    GrupSonucu r;
    r.id = 3;
    r.ad = QStringLiteral("Hastalar");
    r.durum = GrupSonucu::Durum::Aktarildi;
    r.kaynakSayisi = kaynak;
    if (etkilenen >= 0)
        r.etkilenenSatir = etkilenen;
    if (dogrulama >= 0) {
        r.dogrulamaSatiri = dogrulama;
        if (dogrulama > 0)
            r.dogrulamaOrnekleri = QStringList{QStringLiteral("17"), QStringLiteral("18")};
    }
    CalismaAlaniDurumu d;
    d.grupSonucuEkle(r);
    const LogTablosuModeli model(d.mdAktarimLogBilgisi);
    QCOMPARE(model.index(0, LogTablosuModeli::SutunKayitSayisi).data().toString(),
             QString::number(kaynak));
    QCOMPARE(model.index(0, LogTablosuModeli::SutunBilgi).data().toString(), bilgiSutunu);
    QCOMPARE(model.index(0, LogTablosuModeli::SutunAciklama).data().toString(), aciklama);
    const bool isaretli = bilgiSutunu != QStringLiteral("İşlem Başarılı");
    QCOMPARE(r.dogrulanamadi(), isaretli);
    QCOMPARE(LogTablosu::SatirStili(d.mdAktarimLogBilgisi, 0).background,
             isaretli ? QColor(255, 128, 64) : QColor(192, 220, 192));
}

// Statements edited in the window are never taken silently: the group is marked in the group
// grid, and a run that would take it asks first, naming it; No runs nothing.
void TestAktarimCalistirma::duzenlenmisSqlSorulur_data() {
    QTest::addColumn<bool>("tumu");
    QTest::addColumn<bool>("evet");
    QTest::newRow("all groups, no") << true << false;
    QTest::newRow("all groups, yes") << true << true;
    QTest::newRow("single group, no") << false << false;
}

void TestAktarimCalistirma::duzenlenmisSqlSorulur() {
    QFETCH(bool, tumu);
    QFETCH(bool, evet);
    ornekDunya();
    TFrmAktarimIslemleri &f = bagliPencere();
    QAbstractItemModel *izgara = bul<QTableView>(f, "grdFirmaSql")->model();
    QCOMPARE(izgara->index(0, 2).data(Qt::BackgroundRole), QVariant());
    // A look at one row left in the first group's source query, as the query runner leaves it.
    MemTable &gruplar = f.Durum().mdSqlList;
    gruplar.moveTo(0);
    gruplar.edit();
    gruplar.setValue(QStringLiteral("FIRMASQL"),
                     gruplar.value(QStringLiteral("FIRMASQL")) + QStringLiteral(" LIMIT 1"));
    gruplar.post();
    QVERIFY(izgara->index(0, 2).data(Qt::BackgroundRole).isValid());
    QCOMPARE(izgara->index(1, 2).data(Qt::BackgroundRole), QVariant());

    m_ortam->diyaloglar().reset();
    m_ortam->diyaloglar().answer(evet);
    tikla(bul<QPushButton>(f, tumu ? "btnTumunuAktar" : "btnAktar"));
    CalismaAlaniOrtami::bekle(f);
    QVERIFY(!m_ortam->diyaloglar().shown.isEmpty());
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, ScriptedDialogs::Kind::Question);
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).text,
             KatalogdanFarkliMetni + QStringLiteral("Hastalar\nDevam edilsin mi?"));
    if (!evet) {
        QCOMPARE(m_ortam->diyaloglar().shown.size(), 1);
        QCOMPARE(f.Durum().mdAktarimLogBilgisi.recordCount(), 0);
        hedefSay(QStringLiteral("HASTA"), 0);
        return;
    }
    // The run took what the window holds.
    hedefSay(QStringLiteral("HASTA"), 1);
}

void TestAktarimCalistirma::kontrolleAtlanir() {
    const QList<qint64> g = ornekDunya();
    // Rows in HEDEF.HASTA (the first group's work) mean the examinations are there already; a
    // failing check counts as no row.
    m_ortam->merkezdeCalistir(
        QStringLiteral("INSERT INTO FIRMA_TABLO_KONTROL (FIRMA_ID, GRUP_ID, SIRA, SORGU, "
                       "EKLEME_TARIHI) VALUES (12, ?, 1, 'SELECT * FROM %nrvl.YOK', '2024'), "
                       "(12, ?, 2, 'SELECT * FROM %nrvl.HASTA', '2024'), "
                       "(12, ?, 1, 'SELECT * FROM %nrvl.YOK', '2024')"),
        {g.at(1), g.at(1), g.at(2)});
    TFrmAktarimIslemleri &f = bagliPencere();
    // What the progress window tells when each logged group has ended: the groups done before it
    // (the one passed over included; its check queries are no steps), the running group's count
    // as it was counted before its insert, "Tamamlandı." not before the last group.
    QStringList ilerleme;
    const auto olcum =
        connect(&f.Durum().mdAktarimLogBilgisi, &MemTable::rowAboutToBeAppended, &f, [&ilerleme] {
            TFrmAnimationForm *p = FrmAnimationForm();
            QVERIFY(p);
            ilerleme << bul<QLabel>(*p, "lblComplated")->text() + u'|' +
                            bul<QLabel>(*p, "lblSum")->text() + u'|' +
                            bul<QLabel>(*p, "lblAktarilacakKayitSayisi")->text() + u'|' +
                            bul<ProgressBar>(*p, "ProgressBar")->text();
        });
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);
    disconnect(olcum);
    QCOMPARE(ilerleme, (QStringList{QStringLiteral("0|3|3|"), QStringLiteral("2|3|4|")}));
    QCOMPARE(tabloSatirlari(f.Durum().mdAktarimLogBilgisi, {LogTablosu::Sure}),
             (QStringList{QStringLiteral("%1|Hastalar|3|0||").arg(g.at(0)),
                          QStringLiteral("%1|Aşılar|4|0||no such table: HEDEF.YOK").arg(g.at(2))}));
    // The failed check's reason is the row's tooltip.
    QCOMPARE(
        bul<QTableView>(f, "grdLogList")->model()->index(1, 0).data(Qt::ToolTipRole).toString(),
        QStringLiteral("no such table: HEDEF.YOK"));
    hedefSay(QStringLiteral("MUAYENE"), 0);
    hedefSay(QStringLiteral("ASI"), 4);
    // The closing message counts the groups passed over.
    QCOMPARE(
        m_ortam->diyaloglar().texts(),
        QStringList{TamamlandiMetni + QStringLiteral("\n1 grup atlandı: hedefte kayıtları var.")});
    // A group passed over still has its place in the check list.
    QCOMPARE(bul<QListWidget>(f, "chcKontrolGroup")->count(), 3);
}

void TestAktarimCalistirma::temizlemeGecisi() {
    const QList<qint64> g = ornekDunya();
    m_ortam->grupEkle({QStringLiteral("Olmayan"),
                       4,
                       QStringLiteral("SELECT 1"),
                       QString(),
                       QStringLiteral("INSERT INTO %nrvl.LOG SELECT 'x'"),
                       QStringLiteral("DELETE FROM %s.YOK_TABLO"),
                       QString(),
                       {}});
    // The examinations have no clean-up text at all; the vaccinations one of blanks.
    m_ortam->merkezdeCalistir(QStringLiteral("UPDATE AKTARIM_GRUPLARI SET TRUNCATE_SQL = '' "
                                             "WHERE ID = ?"),
                              {g.at(1)});
    m_ortam->merkezdeCalistir(QStringLiteral("UPDATE AKTARIM_GRUPLARI SET TRUNCATE_SQL = '  ' "
                                             "WHERE ID = ?"),
                              {g.at(2)});
    TFrmAktarimIslemleri &f = bagliPencere();
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);
    hedefSay(QStringLiteral("HASTA"), 3);
    const QString bitis = bul<QLabel>(f, "lblBitisSuresi")->text();
    const QString gecen = bul<QLabel>(f, "lblGecenSure")->text();
    m_ortam->diyaloglar().reset();
    m_ortam->cagrilar.clear();

    bul<QCheckBox>(f, "chcTruncateIslemi")->setChecked(true);
    QCOMPARE(bul<QPushButton>(f, "btnTumunuAktar")->text(), QStringLiteral("Truncate ( Tümü )"));
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);

    // No row for the empty text; the blank one ran; the failing one is logged; none carries a
    // count (a clean-up counts nothing).
    const MemTable &log = f.Durum().mdAktarimLogBilgisi;
    QCOMPARE(log.recordCount(), 3);
    QCOMPARE(tabloSatirlari(log, {LogTablosu::Sure}).at(0),
             QStringLiteral("%1|Hastalar||0||").arg(g.at(0)));
    QCOMPARE(tabloSatirlari(log, {LogTablosu::Sure}).at(1),
             QStringLiteral("%1|Aşılar||0||").arg(g.at(2)));
    QVERIFY(tabloSatirlari(log).at(2).contains(QStringLiteral("|Olmayan||1|no such table")));
    hedefSay(QStringLiteral("HASTA"), 0);
    hedefSay(QStringLiteral("MUAYENE"), 2);
    // Both logs were emptied; no completion, record or check list. The operator confirmed the
    // clean-up, naming the target, and is told that a group failed.
    QCOMPARE(f.Durum().mdUpdateLogBilgisi.recordCount(), 0);
    QVERIFY(m_ortam->cagrilar.isEmpty());
    QCOMPARE(m_ortam->diyaloglar().texts(),
             (QStringList{QStringLiteral("HEDEF veritabanında 4 grubun tabloları temizlenecek. "
                                         "Devam edilsin mi?"),
                          QStringLiteral("Temizleme tamamlanamadı: 1 grup başarısız.")}));
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, ScriptedDialogs::Kind::Question);
    // Timed like a transfer pass.
    QVERIFY(saatMi(bul<QLabel>(f, "lblBaslangicSuresi")->text()));
    QVERIFY(saatMi(bul<QLabel>(f, "lblBitisSuresi")->text()));
    QVERIFY(bul<QLabel>(f, "lblGecenSure")->text().endsWith(QStringLiteral(" Sn.")));
    Q_UNUSED(bitis);
    Q_UNUSED(gecen);
}

void TestAktarimCalistirma::bosGrupListesi() {
    ornekDunya();
    m_ortam->merkezdeCalistir(QStringLiteral("DELETE FROM AKTARIM_GRUPLARI"));
    TFrmAktarimIslemleri &f = bagliPencere();
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{TamamlandiMetni});
    QCOMPARE(f.Durum().mdAktarimLogBilgisi.recordCount(), 0);
    QCOMPARE(bul<QLabel>(f, "lblGecenSure")->text(), QStringLiteral("0 Sn."));
    QCOMPARE(bul<QListWidget>(f, "chcKontrolGroup")->count(), 0);
    QVERIFY(bul<QLabel>(f, "lblAktarimAciklama")
                ->text()
                .startsWith(QStringLiteral("Aktarım Sonrası En Az 0 ")));
    QCOMPARE(baslayanlar(m_ortam->cagrilar, QStringLiteral("EXEC AKTARIM.DBO.sp_HEKIM")).size(), 2);
}

// The last column is the number of log rows at the moment the run breaks off; zero also means that
// no completion statement was called.
void TestAktarimCalistirma::korumaMesaji_data() {
    QTest::addColumn<bool>("tarihYok");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<int>("satir");
    // Preparing the first group fails: nothing is transferred.
    QTest::newRow("birleştirme tarihi yok") << true << QString() << 0;
    // The physician record fails after every group and the completion statements ran.
    QTest::newRow("hekim kaydı") << false << QStringLiteral("FOREIGN KEY") << 3;
}

void TestAktarimCalistirma::korumaMesaji() {
    QFETCH(bool, tarihYok);
    QFETCH(QString, hata);
    QFETCH(int, satir);
    ornekDunya();
    TFrmAktarimIslemleri &f = bagliPencere();
    if (tarihYok) {
        f.Durum().dbBirlestir = true;
        f.Durum().dtBastarihi = QDate();
    } else {
        f.lvKullaniciId = 987654;
    }
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);

    const QStringList mesajlar = m_ortam->diyaloglar().texts();
    QCOMPARE(mesajlar.size(), 1);
    QVERIFY2(mesajlar.at(0).startsWith(AktarimCalistirma::BaglantiHatasiMetni) &&
                 mesajlar.at(0).size() > AktarimCalistirma::BaglantiHatasiMetni.size(),
             qPrintable(mesajlar.at(0)));
    QVERIFY2(mesajlar.at(0).contains(hata), qPrintable(mesajlar.at(0)));
    QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, Kind::Message);
    QCOMPARE(f.Durum().mdAktarimLogBilgisi.recordCount(), satir);
    hedefSay(QStringLiteral("HASTA"), satir == 0 ? 0 : 3);
    QCOMPARE(m_ortam->cagrilari(QStringLiteral("sp_AKTARIMFIRMASQL")).size(), satir == 0 ? 0 : 1);
    // No check list after a run that did not finish.
    QCOMPARE(bul<QListWidget>(f, "chcKontrolGroup")->count(), 0);
    QVERIFY(saatMi(bul<QLabel>(f, "lblBaslangicSuresi")->text()));
}

// Twelve rows: a single group or all of them, transfer or clean-up, each with three states of the
// staff table. A table without a physician and one holding only another role give the same
// message.
void TestAktarimCalistirma::hekimKontrolu_data() {
    QTest::addColumn<bool>("tumu");
    QTest::addColumn<bool>("truncate");
    QTest::addColumn<QString>("personel");
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("metin");
    const QString yok = QStringLiteral("DELETE FROM S_PERSONEL WHERE GOREVI = 'DR'");
    const QString baska = QStringLiteral("UPDATE S_PERSONEL SET GOREVI = 'HEMSIRE'");
    const QString tabloYok = QStringLiteral("DROP TABLE S_PERSONEL");
    for (bool tumu : {false, true}) {
        for (bool truncate : {false, true}) {
            const QString ad = QStringLiteral("%1, %2").arg(tumu ? "tümü" : "tek",
                                                            truncate ? "temizleme" : "aktarım");
            QTest::newRow(qPrintable(ad + QStringLiteral(", hekim yok")))
                << tumu << truncate << yok << int(Kind::Message) << HekimYokMetni;
            QTest::newRow(qPrintable(ad + QStringLiteral(", yalnız hemşire")))
                << tumu << truncate << baska << int(Kind::Message) << HekimYokMetni;
            // The check's own error is not the run's: the general error display shows it.
            QTest::newRow(qPrintable(ad + QStringLiteral(", tablo yok")))
                << tumu << truncate << tabloYok << int(Kind::GeneralError)
                << QStringLiteral("no such table: S_PERSONEL");
        }
    }
}

void TestAktarimCalistirma::hekimKontrolu() {
    QFETCH(bool, tumu);
    QFETCH(bool, truncate);
    QFETCH(QString, personel);
    QFETCH(int, tur);
    QFETCH(QString, metin);
    ornekDunya();
    m_ortam->katalogOlustur(CalismaAlaniOrtami::Hedef,
                            {QStringLiteral("INSERT INTO HASTA VALUES (7, 'Eski')"), personel});
    TFrmAktarimIslemleri &f = bagliPencere();
    bul<QCheckBox>(f, "chcTruncateIslemi")->setChecked(truncate);
    const QString baslangic = bul<QLabel>(f, "lblBaslangicSuresi")->text();
    tikla(tumu ? bul<QPushButton>(f, "btnTumunuAktar") : bul<QPushButton>(f, "btnAktar"));
    CalismaAlaniOrtami::bekle(f);

    // A clean-up of all groups is confirmed first.
    if (tumu && truncate) {
        QCOMPARE(m_ortam->diyaloglar().shown.at(0).kind, ScriptedDialogs::Kind::Question);
        m_ortam->diyaloglar().shown.removeFirst();
    }
    QCOMPARE(m_ortam->diyaloglar().shown.size(), 1);
    QCOMPARE(int(m_ortam->diyaloglar().shown.at(0).kind), tur);
    QVERIFY2(m_ortam->diyaloglar().shown.at(0).text.contains(metin),
             qPrintable(m_ortam->diyaloglar().shown.at(0).text));
    // Nothing ran: no call, no statement, no log row.
    QVERIFY(m_ortam->cagrilar.isEmpty());
    hedefSay(QStringLiteral("HASTA"), 1);
    QCOMPARE(f.Durum().mdAktarimLogBilgisi.recordCount(), 0);
    QCOMPARE(f.Durum().mdUpdateLogBilgisi.recordCount(), 1);
    QCOMPARE(bul<QLabel>(f, "lblBaslangicSuresi")->text(), baslangic);
}

void TestAktarimCalistirma::truncateAnahtari() {
    ornekDunya();
    const qint64 op = m_ortam->operatorEkle(QStringLiteral("op"), {QStringLiteral("ActAktarim"),
                                                                   QStringLiteral("ActAktarimTumu"),
                                                                   QStringLiteral("ActTruncate")});
    m_frm = m_ortam->pencereAc(op);
    TFrmAktarimIslemleri &f = *m_frm;
    QVERIFY(!bul<QCheckBox>(f, "chcTruncateIslemi")->isChecked());
    QCOMPARE(bul<QPushButton>(f, "btnAktar")->text(), QStringLiteral("&Aktar"));
    QCOMPARE(bul<QPushButton>(f, "btnTumunuAktar")->text(), QStringLiteral("&Tümünü Aktar"));
    m_ortam->kutulariDoldur(f);
    m_ortam->baglan(f);
    QVERIFY(f.Durum().kaynakBagli());
    QVERIFY(!bul<QAction>(f, "ActTruncateTumu")->isEnabled());

    bul<QCheckBox>(f, "chcTruncateIslemi")->setChecked(true);
    QCOMPARE(bul<QPushButton>(f, "btnAktar")->text(), QStringLiteral("Truncate ( Tek )"));
    QCOMPARE(bul<QPushButton>(f, "btnTumunuAktar")->text(), QStringLiteral("Truncate ( Tümü )"));
    QVERIFY(bul<QPushButton>(f, "btnAktar")->isEnabled());
    // Without the right, "Truncate ( Tümü )" is there but cannot be pressed.
    QVERIFY(!bul<QPushButton>(f, "btnTumunuAktar")->isEnabled());
    m_ortam->diyaloglar().reset();
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());

    bul<QCheckBox>(f, "chcTruncateIslemi")->setChecked(false);
    QCOMPARE(bul<QPushButton>(f, "btnAktar")->text(), QStringLiteral("&Aktar"));
    QCOMPARE(bul<QPushButton>(f, "btnTumunuAktar")->text(), QStringLiteral("&Tümünü Aktar"));
    QVERIFY(bul<QPushButton>(f, "btnTumunuAktar")->isEnabled());
    // The button follows its new action only: a change of the old one leaves it alone.
    bul<QAction>(f, "ActTruncateTumu")->setEnabled(true);
    bul<QAction>(f, "ActTruncateTumu")->setText(QStringLiteral("başka"));
    QCOMPARE(bul<QPushButton>(f, "btnTumunuAktar")->text(), QStringLiteral("&Tümünü Aktar"));
}

void TestAktarimCalistirma::anahtarKipiBelirler() {
    // The switch decides what the one button does: ticked, it runs the clean-up action and
    // cleans up; unticked again, the transfer action and transfers.
    const QList<qint64> g = ornekDunya();
    m_ortam->katalogOlustur(CalismaAlaniOrtami::Hedef,
                            {QStringLiteral("INSERT INTO HASTA VALUES (7, 'Eski')")});
    TFrmAktarimIslemleri &f = bagliPencere();
    QSignalSpy temizleme(bul<QAction>(f, "ActTruncateTumu"), &QAction::triggered);
    QSignalSpy aktarim(bul<QAction>(f, "ActAktarimTumu"), &QAction::triggered);
    bul<QCheckBox>(f, "chcTruncateIslemi")->setChecked(true);
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);
    QCOMPARE(temizleme.size(), 1);
    QCOMPARE(aktarim.size(), 0);
    hedefSay(QStringLiteral("HASTA"), 0);
    QCOMPARE(tabloSatirlari(f.Durum().mdAktarimLogBilgisi, {LogTablosu::Sure}).at(0),
             QStringLiteral("%1|Hastalar||0||").arg(g.at(0)));
    bul<QCheckBox>(f, "chcTruncateIslemi")->setChecked(false);
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);
    QCOMPARE(temizleme.size(), 1);
    QCOMPARE(aktarim.size(), 1);
    hedefSay(QStringLiteral("HASTA"), 3);
}

// The `hasta` column is the number of patients left, starting from 1: a transfer makes it 4, a
// clean-up 0, and a failure leaves it at 1. The `tamamlama` column tells whether the completion
// statements are called.
void TestAktarimCalistirma::tekGrup_data() {
    QTest::addColumn<bool>("truncate");
    QTest::addColumn<int>("grup");
    QTest::addColumn<QString>("insertSql");
    QTest::addColumn<QString>("truncateSql");
    QTest::addColumn<QStringList>("mesajlar");
    QTest::addColumn<int>("hasta");
    QTest::addColumn<bool>("tamamlama");
    const QString ekle = QStringLiteral("INSERT INTO %nrvl.HASTA (ID, ADI) %s");
    const QString sil = QStringLiteral("DELETE FROM %s.HASTA");
    // HEDEF.HASTA holds one row before each case.
    QTest::newRow("aktarım") << false << 0 << ekle << sil << QStringList{TamamlandiMetni} << 4
                             << true;
    // The completion statements still run, but a failure is not reported as complete.
    QTest::newRow("aktarım başarısız")
        << false << 0 << QStringLiteral("INSERT INTO %nrvl.YOK_TABLO %s") << sil
        << QStringList{QStringLiteral("no such table: HEDEF.YOK_TABLO")} << 1 << true;
    QTest::newRow("temizleme") << true << 0 << ekle << sil << QStringList{} << 0 << false;
    QTest::newRow("temizleme başarısız")
        << true << 0 << ekle << QStringLiteral("DELETE FROM %s.YOK_TABLO")
        << QStringList{QStringLiteral("no such table: HEDEF.YOK_TABLO")} << 1 << false;
    // For a single group an empty clean-up text is an error with its own message, whereas the run
    // over all groups skips such a group silently.
    QTest::newRow("boş temizleme komutu")
        << true << 0 << ekle << QString()
        << QStringList{QStringLiteral("Çalıştırılacak komut metni boş.")} << 1 << false;
}

void TestAktarimCalistirma::tekGrup() {
    QFETCH(bool, truncate);
    QFETCH(int, grup);
    QFETCH(QString, insertSql);
    QFETCH(QString, truncateSql);
    QFETCH(QStringList, mesajlar);
    QFETCH(int, hasta);
    QFETCH(bool, tamamlama);
    const QList<qint64> g = ornekDunya();
    m_ortam->katalogOlustur(CalismaAlaniOrtami::Hedef,
                            {QStringLiteral("INSERT INTO HASTA VALUES (7, 'Eski')")});
    m_ortam->merkezdeCalistir(
        QStringLiteral("UPDATE AKTARIM_GRUPLARI SET INSERTSQL = ?, TRUNCATE_SQL = ? WHERE ID = ?"),
        {insertSql, truncateSql.isNull() ? QStringLiteral("") : truncateSql, g.at(grup)});
    TFrmAktarimIslemleri &f = bagliPencere();
    f.Durum().mdSqlList.moveTo(grup);
    bul<QCheckBox>(f, "chcTruncateIslemi")->setChecked(truncate);
    const QString baslangic = bul<QLabel>(f, "lblBaslangicSuresi")->text();
    tikla(bul<QPushButton>(f, "btnAktar"));
    CalismaAlaniOrtami::bekle(f);

    QCOMPARE(m_ortam->diyaloglar().texts().size(), mesajlar.size());
    for (int i = 0; i < mesajlar.size(); ++i) {
        QVERIFY2(m_ortam->diyaloglar().texts().at(i).contains(mesajlar.at(i)),
                 qPrintable(m_ortam->diyaloglar().texts().at(i)));
        QCOMPARE(m_ortam->diyaloglar().shown.at(i).kind, Kind::Message);
    }
    hedefSay(QStringLiteral("HASTA"), hasta);
    // Completion only after a transfer; never a log row, a count, a check or a label.
    QCOMPARE(m_ortam->cagrilar,
             tamamlama ? QStringList{QStringLiteral("EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL 12,0,2")}
                       : QStringList{});
    QCOMPARE(f.Durum().mdUpdateLogBilgisi.recordCount(), tamamlama ? 2 : 1);
    QCOMPARE(f.Durum().mdAktarimLogBilgisi.recordCount(), 0);
    QCOMPARE(bul<QLabel>(f, "lblBaslangicSuresi")->text(), baslangic);
    QCOMPARE(f.Durum().mdSqlList.currentRow(), grup);
}

void TestAktarimCalistirma::kontrolListesiSayar() {
    // Ticks on the list built by the run count down through the window's wiring, each recorded
    // with the run in the central record before it counts; one that cannot be recorded is taken
    // back and said.
    ornekDunya();
    m_ortam->grupEkle({QStringLiteral("Dört"),
                       4,
                       QStringLiteral("SELECT 1"),
                       QString(),
                       QStringLiteral("INSERT INTO %nrvl.LOG (AD) %s"),
                       QString(),
                       QString(),
                       {}});
    TFrmAktarimIslemleri &f = bagliPencere();
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);
    QListWidget *liste = bul<QListWidget>(f, "chcKontrolGroup");
    QCOMPARE(liste->count(), 4);
    const QStringList calisma = m_ortam->merkez().select(
        QStringLiteral("SELECT ID FROM AKTARIM_CALISMALARI WHERE KIP = 'AKTARIM'"));
    QCOMPARE(calisma.size(), 1);
    const auto isaretler = [&] {
        return m_ortam->merkez().select(
            QStringLiteral("SELECT SIRA, METIN, ISARETLI, KULLANICIID FROM "
                           "AKTARIM_CALISMA_KONTROLLERI WHERE CALISMA_ID = %1 ORDER BY SIRA")
                .arg(calisma.first()));
    };
    // The operator's Space on the current item, as the list takes it.
    const auto bosluk = [&](int satir) {
        liste->setCurrentRow(satir);
        QTest::keyClick(liste, Qt::Key_Space);
    };
    const QString kullanici = QString::number(f.lvKullaniciId);
    m_ortam->diyaloglar().reset();
    bosluk(3);
    QCOMPARE(liste->item(3)->checkState(), Qt::Checked);
    QVERIFY(bul<QLabel>(f, "lblAktarimAciklama")
                ->text()
                .startsWith(QStringLiteral("Aktarım Sonrası En Az 1 ")));
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());
    QCOMPARE(isaretler(),
             QStringList{QStringLiteral("4|4 - Dört Tarafımca Kontrol Edildi|1|") + kullanici});
    bosluk(0);
    QCOMPARE(m_ortam->diyaloglar().texts(),
             QStringList{QStringLiteral("Tablo Kontrol İşlemleri Tamamlandı.")});
    QCOMPARE(f.lvToplamSayi, 0.0);
    // Unticked again: the record keeps the item's last state.
    bosluk(3);
    QCOMPARE(isaretler().size(), 2);
    QVERIFY2(isaretler().at(1).endsWith(QStringLiteral("|0|") + kullanici),
             qPrintable(isaretler().join(u'\n')));

    // The record refuses the next tick: the item stays unticked and the count as it was.
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kontrol-reddi"));
        db.setDatabaseName(m_ortam->merkez().databasePath());
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral(
            "CREATE TRIGGER KONTROL_REDDI BEFORE UPDATE ON AKTARIM_CALISMA_KONTROLLERI BEGIN "
            "SELECT RAISE(ABORT, 'kontrol reddedildi'); END")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kontrol-reddi"));
    const double once = f.lvToplamSayi;
    m_ortam->diyaloglar().reset();
    bosluk(3);
    QCOMPARE(liste->item(3)->checkState(), Qt::Unchecked);
    QCOMPARE(f.lvToplamSayi, once);
    QCOMPARE(m_ortam->diyaloglar().shown.size(), 1);
    QVERIFY2(m_ortam->diyaloglar().shown.at(0).text.contains(
                 QStringLiteral("Kontrol işareti merkez veritabanına kaydedilemedi: ")),
             qPrintable(m_ortam->diyaloglar().shown.at(0).text));
    QVERIFY2(isaretler().at(1).endsWith(QStringLiteral("|0|") + kullanici),
             qPrintable(isaretler().join(u'\n')));
}

void TestAktarimCalistirma::demoPencereSizAktarilir() {
    // The demo practice, moved whole without a window as a command would: every group's target
    // rows equal what its prepared source query returns, and a clean-up brings the target back.
    const QString klasor = m_ortam->klasor();
    DemoUretici(DemoUretici::VarsayilanTohum, 0.05).sqliteKlasoruKur(klasor);
    m_ortam->merkez().admin().importCatalogue(CalismaAlaniOrtami::FirmaId,
                                              TestDirs::sourceDir() +
                                                  QStringLiteral("/demo/katalog/sqlite"));

    auto kayit = std::make_shared<TAktarimSabitlerBilgi>();
    kayit->FAktCatolog = DemoUretici::kaynakKatalog();
    kayit->FTembrixCatolog = DemoUretici::hedefKatalog();
    SetAktarimSabitleri(kayit);
    CalismaAlaniDurumu d;
    DurumGozlemcisi gozlemci(d);
    AktarimMotoru motor(gozlemci);
    d.firmaDegeri = QString::number(CalismaAlaniOrtami::FirmaId);
    const qint64 kullaniciId = m_ortam->operatorEkle(QStringLiteral("op"), {});
    QVERIFY(
        motor.Baglan({klasor, {}, {}, DemoUretici::hedefKatalog(), DemoUretici::kaynakKatalog()},
                     {klasor, {}, {}, DemoUretici::kaynakKatalog(), DemoUretici::hedefKatalog()},
                     d.calismaDegerleri(), kullaniciId));
    QCOMPARE(d.mdSqlList.recordCount(), 14);

    // The target tables the groups fill, as they stand before the run.
    const KlasorSayaci sayac(klasor);
    static const QRegularExpression hedefDeseni(QStringLiteral("INSERT\\s+INTO\\s+%nrvl\\.(\\w+)"),
                                                QRegularExpression::CaseInsensitiveOption);
    const auto hedefte = [&](const QString &tablo) {
        return sayac.say(QStringLiteral("SELECT * FROM NORVALE_AHBS.") + tablo);
    };
    QMap<QString, qint64> tabloIlk;
    for (int r = 0; r < d.mdSqlList.recordCount(); ++r) {
        const QString tablo =
            hedefDeseni
                .match(d.mdSqlList.valueAt(r, d.mdSqlList.fieldIndex(QStringLiteral("INSERTSQL"))))
                .captured(1);
        QVERIFY(!tablo.isEmpty());
        tabloIlk.insert(tablo, hedefte(tablo));
    }

    const AktarimCalistirma::TumunuAktarSonucu sonuc =
        motor.Tumu(d.calismaDegerleri(), d.grupGoruntuleri(), false, kullaniciId);
    QVERIFY2(sonuc.sonuc == AktarimCalistirma::Sonuc::Tamamlandi, qPrintable(sonuc.hata));
    QVERIFY(sonuc.gecenSaniye >= 0);
    QVERIFY(sonuc.baslangic.isValid() && sonuc.bitis.isValid());
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{TamamlandiMetni});

    // Every group succeeded; a counted group's row holds what its prepared source query returns
    // now, counted here on a connection of the test's own; a group not counted holds nothing.
    const MemTable &log = d.mdAktarimLogBilgisi;
    QCOMPARE(log.recordCount(), 14);
    QCOMPARE(gozlemci.sonuclar.size(), 14);
    int sayilan = 0;
    // The rows the inserts of each target table affected, while the connection reports them.
    QMap<QString, qint64> etkilenen;
    QSet<QString> bilinmeyen;
    for (int r = 0; r < 14; ++r) {
        d.mdSqlList.moveTo(r);
        QCOMPARE(log.valueAt(r, log.fieldIndex(LogTablosu::AktarimBilgisi)), QStringLiteral("0"));
        const bool sayilir = d.mdSqlList.value(QStringLiteral("IS_PLANI")) == QLatin1String("0");
        const qint64 n = sayilir ? sayac.say(FirmaSqlHazirla(d.sablonDegerleri())) : 0;
        QVERIFY(!sayilir || n > 0);
        sayilan += sayilir;
        QCOMPARE(log.valueAt(r, log.fieldIndex(LogTablosu::KayitSayisi)),
                 sayilir ? QString::number(n) : QString());
        const GrupSonucu &s = gozlemci.sonuclar.at(r);
        QCOMPARE(s.satir, r);
        QVERIFY(s.durum == GrupSonucu::Durum::Aktarildi);
        QCOMPARE(s.kaynakSayisi, sayilir ? std::optional<qint64>(n) : std::nullopt);
        QVERIFY(s.baslangic.isValid() && s.bitis >= s.baslangic);
        const QString tablo =
            hedefDeseni.match(d.mdSqlList.value(QStringLiteral("INSERTSQL"))).captured(1);
        if (s.etkilenenSatir)
            etkilenen[tablo] += *s.etkilenenSatir;
        else
            bilinmeyen.insert(tablo);
    }
    QCOMPARE(sayilan, 8);
    for (auto it = etkilenen.cbegin(); it != etkilenen.cend(); ++it)
        if (!bilinmeyen.contains(it.key()))
            QCOMPARE(it.value(), hedefte(it.key()) - tabloIlk.value(it.key()));
    // Every source record came over exactly once (the physician entered with the target is the
    // source's current physician).
    const QList<QPair<QString, QString>> esler = DemoUretici::hedefKaynakTablolari();
    QCOMPARE(qsizetype(tabloIlk.size()), esler.size());
    for (const auto &[hedef, kaynak] : esler) {
        const qint64 kaynakta = sayac.say(QStringLiteral("SELECT * FROM ESKI_AHBS.") + kaynak);
        QVERIFY2(kaynakta > 0 && hedefte(hedef) == kaynakta, qPrintable(hedef));
    }
    // The completion statements ran: one update-log row each after the set-up rows, all green.
    const MemTable &update = d.mdUpdateLogBilgisi;
    QCOMPARE(update.recordCount(), 12);
    for (int r = 0; r < update.recordCount(); ++r)
        QCOMPARE(update.valueAt(r, update.fieldIndex(LogTablosu::AktarimBilgisi)),
                 QStringLiteral("0"));
    QCOMPARE(m_ortam->merkez()
                 .select(QStringLiteral("SELECT COUNT(*) FROM HEKIM_LISTESI"))
                 .value(0)
                 .toInt(),
             1);

    // The clean-up pass: the group without a text gets no row, the blank one is run; every
    // group has its record, none with a count.
    m_ortam->diyaloglar().reset();
    gozlemci.sonuclar.clear();
    const AktarimCalistirma::TumunuAktarSonucu temiz =
        motor.Tumu(d.calismaDegerleri(), d.grupGoruntuleri(), true, kullaniciId);
    QVERIFY2(temiz.sonuc == AktarimCalistirma::Sonuc::Temizlendi, qPrintable(temiz.hata));
    QCOMPARE(log.recordCount(), 13);
    for (int r = 0; r < 13; ++r)
        QCOMPARE(log.valueAt(r, log.fieldIndex(LogTablosu::AktarimBilgisi)), QStringLiteral("0"));
    QCOMPARE(gozlemci.sonuclar.size(), 14);
    int komutsuz = 0;
    for (const GrupSonucu &s : std::as_const(gozlemci.sonuclar)) {
        QVERIFY(s.temizleme && !s.kaynakSayisi);
        komutsuz += s.durum == GrupSonucu::Durum::TemizlemeKomutuYok;
    }
    QCOMPARE(komutsuz, 1);
    QVERIFY(
        !tabloSatirlari(log).join(QLatin1Char('\n')).contains(QStringLiteral("Ayrılmış Personel")));
    QVERIFY(tabloSatirlari(log).join(QLatin1Char('\n')).contains(QStringLiteral("(Ek Tanı)")));
    for (auto it = tabloIlk.cbegin(); it != tabloIlk.cend(); ++it)
        QCOMPARE(hedefte(it.key()), it.value());
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{TemizlemeTamamlandiMetni});
    SetAktarimSabitleri(nullptr);
}

// Creates the application object the windows need and runs the slots. The .moc file is included
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestAktarimCalistirma)
#include "tst_aktarimcalistirma.moc"
