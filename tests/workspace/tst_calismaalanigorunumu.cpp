// The workspace as the operator sees it: the window's title, the log tables' cells readable
// without scrolling sideways, the current group in sight after a connect and after a reload, and
// the check page without its red bar until a transfer has built the list. Real windows over a real
// central database and real SQLite catalogues; only dialogs are scripted.
#include "CalismaAlaniDurumu.h"
#include "CalismaAlaniOrtami.h"
#include "CollapseSplitter.h"
#include "LogTablosu.h"
#include "LogTablosuModeli.h"
#include "MemTable.h"
#include "NesneBul.h"
#include "TFrmAktarimIslemleri.h"
#include "Tikla.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QWindow>
#include <QtTest>

namespace {
// The room a cell leaves its text: the style's margin on either side.
int metinAlani(const QTableView &grid, int sutun) {
    const int kenar = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return grid.columnWidth(sutun) - 2 * kenar;
}

QFont hucreYazisi(const QTableView &grid, const QModelIndex &hucre) {
    QFont yazi = grid.font();
    const QVariant v = hucre.data(Qt::FontRole);
    if (v.isValid())
        yazi = v.value<QFont>().resolve(yazi);
    return yazi;
}

// Whether the cell shows its whole text: on one line, or for the description wrapped within its
// row.
bool butunGorunur(const QTableView &grid, const QModelIndex &hucre, bool sarar) {
    const QFontMetrics fm(hucreYazisi(grid, hucre));
    const QString metin = hucre.data().toString();
    const int genislik = metinAlani(grid, hucre.column());
    if (!sarar)
        return fm.horizontalAdvance(metin) <= genislik;
    const QRect kutu = fm.boundingRect(QRect(0, 0, genislik, 100000),
                                       Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, metin);
    return kutu.width() <= genislik && kutu.height() <= grid.rowHeight(hucre.row());
}

bool gorunur(const QTableView &grid, const QModelIndex &hucre) {
    const QRect satir = grid.visualRect(hucre);
    return satir.isValid() && grid.viewport()->rect().contains(satir);
}
} // namespace

class TestCalismaAlaniGorunumu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pencereBasligi();
    void basarisizSatirOkunur_data();
    void basarisizSatirOkunur();
    void gecerliGrupGorunur_data();
    void gecerliGrupGorunur();
    void kontrolEtiketiListeyleGorunur();

private:
    TFrmAktarimIslemleri &bagliPencere();

    std::unique_ptr<CalismaAlaniOrtami> m_ortam;
    std::unique_ptr<TFrmAktarimIslemleri> m_frm;
};

void TestCalismaAlaniGorunumu::init() {
    m_ortam = std::make_unique<CalismaAlaniOrtami>();
    m_ortam->ayarlariYaz(QStringLiteral("12"));
}

void TestCalismaAlaniGorunumu::cleanup() {
    m_frm.reset();
    m_ortam.reset();
}

TFrmAktarimIslemleri &TestCalismaAlaniGorunumu::bagliPencere() {
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(
        QStringLiteral("op"), {QStringLiteral("ActAktarimTumu"), QStringLiteral("ActTruncateTumu"),
                               QStringLiteral("ActBaglantiAyarlari")}));
    m_ortam->kutulariDoldur(*m_frm);
    m_ortam->baglan(*m_frm);
    if (!m_frm->Durum().kaynakBagli())
        QTest::qFail(qPrintable(QStringLiteral("bağlanılamadı: ") +
                                m_ortam->diyaloglar().texts().join(QLatin1String(" | "))),
                     __FILE__, __LINE__);
    m_ortam->diyaloglar().reset();
    return *m_frm;
}

void TestCalismaAlaniGorunumu::pencereBasligi() {
    m_ortam->ornekKatalog();
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(QStringLiteral("op"), {}));
    QCOMPARE(m_frm->windowTitle(), QStringLiteral("Tembrix Yazılım - Veri Tabanı Aktarım"));
    // What the platform is handed: the title alone.
    QVERIFY(m_frm->windowHandle());
    QCOMPARE(m_frm->windowHandle()->title(),
             QStringLiteral("Tembrix Yazılım - Veri Tabanı Aktarım"));
}

void TestCalismaAlaniGorunumu::basarisizSatirOkunur_data() {
    QTest::addColumn<bool>("updateLogu");
    QTest::addColumn<QString>("hata");
    QTest::newRow("aktarım logu") << false << QStringLiteral("no such table: KAYNAK.YOK_TABLO");
    QTest::newRow("update logu") << true << QStringLiteral("no such table: HEDEF.YOK_TABLO");
}

void TestCalismaAlaniGorunumu::basarisizSatirOkunur() {
    QFETCH(bool, updateLogu);
    QFETCH(QString, hata);
    const QList<qint64> g = m_ortam->aktarimDunyasi();
    if (updateLogu) {
        // A set-up statement that fails on the connect.
        m_ortam->ifadeEkle(0, 2, QStringLiteral("Olmayan tablonun güncellenmesi"),
                           QStringLiteral("UPDATE %nrvl.YOK_TABLO SET A = 1"));
    } else {
        m_ortam->merkezdeCalistir(
            QStringLiteral("UPDATE AKTARIM_GRUPLARI SET FIRMASQL = ? WHERE ID = ?"),
            {QStringLiteral("SELECT * FROM %frm.YOK_TABLO"), g.at(1)});
    }
    TFrmAktarimIslemleri &f = bagliPencere();
    if (!updateLogu) {
        tikla(bul<QPushButton>(f, "btnTumunuAktar"));
        CalismaAlaniOrtami::bekle(f);
    }
    QTableView &grid =
        updateLogu ? *bul<QTableView>(f, "grdUpdateLogBilgisi") : *bul<QTableView>(f, "grdLogList");
    bul<QTabWidget>(f, "grbSol")
        ->setCurrentWidget(updateLogu ? bul<QWidget>(f, "pgUpdate")
                                      : bul<QWidget>(f, "tsAktarimLoglari"));
    const MemTable &log = updateLogu ? f.Durum().mdUpdateLogBilgisi : f.Durum().mdAktarimLogBilgisi;
    int basarisiz = -1;
    for (int r = 0; r < log.recordCount(); ++r)
        if (log.valueAt(r, log.fieldIndex(LogTablosu::AktarimBilgisi)) == QLatin1String("1"))
            basarisiz = r;
    QVERIFY(basarisiz >= 0);
    QAbstractItemModel *m = grid.model();
    const QModelIndex bilgi = m->index(basarisiz, LogTablosuModeli::SutunBilgi);
    QCOMPARE(bilgi.data().toString(), LogTablosu::BasarisizMetni);

    // "İşlem Başarısız !!!" in bold fits its column, and the description its cell, once the
    // grid has sized itself to the rows; nothing lies beyond the right edge.
    QTRY_VERIFY(butunGorunur(grid, bilgi, false));
    for (int r = 0; r < m->rowCount(); ++r) {
        QVERIFY2(butunGorunur(grid, m->index(r, LogTablosuModeli::SutunBilgi), false),
                 qPrintable(QString::number(r)));
        QTRY_VERIFY2(butunGorunur(grid, m->index(r, LogTablosuModeli::SutunAciklama), true),
                     qPrintable(m->index(r, LogTablosuModeli::SutunAciklama).data().toString()));
    }
    QCOMPARE(grid.horizontalScrollBar()->maximum(), 0);
    QVERIFY(grid.columnWidth(LogTablosuModeli::SutunAciklama) >
            grid.columnWidth(LogTablosuModeli::SutunBilgi));

    // Every cell of the failed row carries the server's whole message; a cell of another row its
    // own text.
    const QString mesaj = log.valueAt(basarisiz, log.fieldIndex(LogTablosu::Hata));
    QVERIFY2(mesaj.startsWith(hata), qPrintable(mesaj));
    for (int c = 0; c < m->columnCount(); ++c)
        QCOMPARE(m->index(basarisiz, c).data(Qt::ToolTipRole).toString(), mesaj);
    const int basarili = basarisiz == 0 ? 1 : 0;
    QVERIFY(basarili < m->rowCount());
    for (int c = 0; c < m->columnCount(); ++c) {
        const QModelIndex hucre = m->index(basarili, c);
        QCOMPARE(hucre.data(Qt::ToolTipRole).toString(), hucre.data().toString());
    }
    CalismaAlaniOrtami::ekranGoruntusu(f, updateLogu ? QStringLiteral("update-logu")
                                                     : QStringLiteral("aktarim-logu"));
}

void TestCalismaAlaniGorunumu::gecerliGrupGorunur_data() {
    QTest::addColumn<QString>("yeniden");
    QTest::newRow("bağlantı") << QString();
    QTest::newRow("Sql değişikliklerini al") << QStringLiteral("degisiklik");
    QTest::newRow("Db Birleştir") << QStringLiteral("birlestir");
}

void TestCalismaAlaniGorunumu::gecerliGrupGorunur() {
    QFETCH(QString, yeniden);
    m_ortam->ornekKatalog();
    // More groups than the list shows at once; a load leaves the last one current.
    for (int i = 4; i <= 60; ++i)
        m_ortam->grupEkle({QStringLiteral("Grup %1").arg(i),
                           i,
                           QStringLiteral("SELECT 1"),
                           QString(),
                           QStringLiteral("INSERT INTO %nrvl.LOG SELECT 'x'"),
                           QString(),
                           QString(),
                           {}});
    TFrmAktarimIslemleri &f = bagliPencere();
    QTableView &grid = *bul<QTableView>(f, "grdFirmaSql");
    QVERIFY(bul<QGroupBox>(f, "grbAktarimIslem")->isVisible());
    QCOMPARE(grid.model()->rowCount(), 60);
    QVERIFY(!gorunur(grid, grid.model()->index(0, 2)) ||
            !gorunur(grid, grid.model()->index(59, 2)));
    QTRY_VERIFY(gorunur(grid, grid.currentIndex()));
    QCOMPARE(grid.currentIndex().row(), 59);

    if (yeniden.isEmpty())
        return;
    // The operator looks at the top of the list, then loads it again.
    grid.scrollToTop();
    QVERIFY(!gorunur(grid, grid.currentIndex()));
    if (yeniden == QLatin1String("degisiklik")) {
        m_ortam->diyaloglar().answer(true);
        tikla(bul<QPushButton>(f, "btnDegisikligiCek"));
    } else {
        bul<QCheckBox>(f, "dbBirlestir")->setChecked(true);
    }
    QCOMPARE(grid.currentIndex().row(), 59);
    QTRY_VERIFY(gorunur(grid, grid.currentIndex()));
}

void TestCalismaAlaniGorunumu::kontrolEtiketiListeyleGorunur() {
    m_ortam->aktarimDunyasi();
    TFrmAktarimIslemleri &f = bagliPencere();
    // Before a transfer: the page holds no list and no red bar.
    bul<CollapseSplitter>(f, "sptSorguDetay")->openSplitter();
    bul<QTabWidget>(f, "PcDuzenleme")->setCurrentWidget(bul<QWidget>(f, "PgKontrol"));
    QCOMPARE(bul<QListWidget>(f, "chcKontrolGroup")->count(), 0);
    QVERIFY(bul<QWidget>(f, "PgKontrol")->isVisible());
    QVERIFY(!bul<QLabel>(f, "lblAktarimAciklama")->isVisible());
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("kontrol-oncesi"));
    bul<CollapseSplitter>(f, "sptSorguDetay")->closeSplitter();

    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);
    QCOMPARE(bul<QTabWidget>(f, "PcDuzenleme")->currentWidget(), bul<QWidget>(f, "PgKontrol"));
    QCOMPARE(bul<QListWidget>(f, "chcKontrolGroup")->count(), 3);
    QVERIFY(bul<QLabel>(f, "lblAktarimAciklama")->isVisible());
    QVERIFY(bul<QLabel>(f, "lblAktarimAciklama")
                ->text()
                .startsWith(QStringLiteral("Aktarım Sonrası En Az 2 ")));
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("kontrol-sonrasi"));
}

QTEST_MAIN(TestCalismaAlaniGorunumu)
#include "tst_calismaalanigorunumu.moc"
