// The window during a run: the run works on what it took when it started, the window takes no
// input that could change it, and the window's thread keeps serving events while a statement of
// the run waits. A statement is held by a lock that another connection keeps on the target file,
// so the run is certainly under way while the test clicks. Real window, real SQLite catalogues,
// real central database; only dialogs are scripted.
#include "AktarimMotoru.h"
#include "Animasyon.h"
#include "CalismaAlaniDurumu.h"
#include "CalismaAlaniOrtami.h"
#include "DosyaKilidi.h"
#include "ImageComboBox.h"
#include "LogTablosu.h"
#include "NesneBul.h"
#include "TFrmAktarimIslemleri.h"
#include "Tikla.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {
QStringList tumYetkiler() {
    return {QStringLiteral("actAyarlar"),          QStringLiteral("ActBaglantiAyarlari"),
            QStringLiteral("ActAktarimTumu"),      QStringLiteral("ActTruncateTumu"),
            QStringLiteral("ActSqlDuzenleme"),     QStringLiteral("ActInsertSql"),
            QStringLiteral("ActAktifFirmaDuzenle")};
}
} // namespace

class TestCalismaKilidi : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void calismaSirasindaGirdiDegistirmez();

private:
    std::unique_ptr<CalismaAlaniOrtami> m_ortam;
    std::unique_ptr<TFrmAktarimIslemleri> m_frm;
};

void TestCalismaKilidi::init() {
    m_ortam = std::make_unique<CalismaAlaniOrtami>();
    m_ortam->ayarlariYaz(QStringLiteral("12"));
}

void TestCalismaKilidi::cleanup() {
    m_frm.reset();
    m_ortam.reset();
}

void TestCalismaKilidi::calismaSirasindaGirdiDegistirmez() {
    const QList<qint64> g = m_ortam->aktarimDunyasi();
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(QStringLiteral("op"), tumYetkiler()));
    TFrmAktarimIslemleri &f = *m_frm;
    m_ortam->kutulariDoldur(f);
    m_ortam->baglan(f);
    QVERIFY2(f.Durum().kaynakBagli(), qPrintable(m_ortam->diyaloglar().texts().join(u'|')));
    m_ortam->diyaloglar().reset();
    m_ortam->cagrilar.clear();

    MemTable &gruplar = f.Durum().mdSqlList;
    gruplar.moveTo(1);
    const QVariant firma = bul<ImageComboBox>(f, "ImgFirmaBilgisi")->value();
    const QDate baslangic = bul<QDateEdit>(f, "dtBastarihi")->date();

    DosyaKilidi kilit(m_ortam->klasor() + QStringLiteral("/HEDEF.db"));
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    QVERIFY(f.calisiyor());

    // The window's thread serves its events while the run's first statement waits.
    bool zamanlayiciCalisti = false;
    QTimer::singleShot(0, &f, [&] { zamanlayiciCalisti = true; });
    QTRY_VERIFY(zamanlayiciCalisti);
    QVERIFY(f.calisiyor());

    // Everything the operator could do to the window in the meantime.
    for (QPushButton *b :
         {bul<QPushButton>(f, "btnTumunuAktar"), bul<QPushButton>(f, "btnAktar"),
          bul<QPushButton>(f, "btnBaglan"), bul<QPushButton>(f, "btnDegisikligiCek"),
          bul<QPushButton>(f, "btnUpdateCalistir")})
        tikla(b);
    // On their boxes, where a click ticks them (the middle of a wide one is beside its text).
    for (const char *ad : {"dbBirlestir", "chcTruncateIslemi"})
        tikla(bul<QCheckBox>(f, ad), QPoint(8, bul<QCheckBox>(f, ad)->height() / 2));
    QTest::keyClick(bul<QCheckBox>(f, "chcTruncateIslemi"), Qt::Key_Space);
    QTest::keyClick(bul<QDateEdit>(f, "dtBastarihi"), Qt::Key_Up);
    QTest::keyClick(bul<ImageComboBox>(f, "ImgFirmaBilgisi"), Qt::Key_Down);
    tikla(bul<QTableView>(f, "grdFirmaSql")->viewport(),
          bul<QTableView>(f, "grdFirmaSql")
              ->visualRect(bul<QTableView>(f, "grdFirmaSql")->model()->index(0, 0))
              .center());
    QTest::keyClick(bul<QTableView>(f, "grdFirmaSql"), Qt::Key_Up);
    QTest::keyClick(&f, Qt::Key_F5);
    // Closing is no input: it asks to cancel the run, and No leaves both.
    m_ortam->diyaloglar().answer(false);
    CalismaAlaniOrtami::kapatmaIstegi(f);
    QCoreApplication::processEvents();
    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{TFrmAnimationForm::IptalSorusu});
    m_ortam->diyaloglar().reset();

    // What a click would have changed in the list is not what the run sends: it took its groups
    // when it started.
    gruplar.setValueAt(1, gruplar.fieldIndex(QStringLiteral("INSERTSQL")),
                       QStringLiteral("INSERT INTO %nrvl.MUAYENE SELECT 99, 'yanlış'"));

    QVERIFY(f.calisiyor());
    QVERIFY(f.isVisible());
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("calisma-sirasinda"));
    QVERIFY(!bul<QCheckBox>(f, "dbBirlestir")->isChecked());
    QVERIFY(!bul<QCheckBox>(f, "chcTruncateIslemi")->isChecked());
    QCOMPARE(bul<ImageComboBox>(f, "ImgFirmaBilgisi")->value(), firma);
    QCOMPARE(bul<QDateEdit>(f, "dtBastarihi")->date(), baslangic);
    QCOMPARE(gruplar.currentRow(), 1);
    // No reload, connect or second run reached the central database.
    QVERIFY2(m_ortam->cagrilar.isEmpty(), qPrintable(m_ortam->cagrilar.join(u'\n')));
    QVERIFY(m_ortam->diyaloglar().shown.isEmpty());

    kilit.birak();
    CalismaAlaniOrtami::bekle(f);

    QCOMPARE(m_ortam->diyaloglar().texts(), QStringList{AktarimCalistirma::TamamlandiMetni});
    const MemTable &log = f.Durum().mdAktarimLogBilgisi;
    QCOMPARE(log.recordCount(), 3);
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(log.valueAt(r, log.fieldIndex(LogTablosu::Id)), QString::number(g.at(r)));
        QCOMPARE(log.valueAt(r, log.fieldIndex(LogTablosu::AktarimBilgisi)), QStringLiteral("0"));
    }
    // The target rows are exactly what the source queries return.
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Hedef,
                          QStringLiteral("SELECT ID, TARIH FROM MUAYENE ORDER BY ID")),
             m_ortam->sec(CalismaAlaniOrtami::Kaynak,
                          QStringLiteral("SELECT ID, TARIH FROM MUAYENELER ORDER BY ID")));
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Hedef,
                          QStringLiteral("SELECT ID, KOD FROM ASI ORDER BY ID")),
             m_ortam->sec(CalismaAlaniOrtami::Kaynak,
                          QStringLiteral("SELECT ID, KOD FROM ASILAR ORDER BY ID")));
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT * FROM HASTA")).size(),
             3);
    // The list is left past its last group, as after any all-groups run.
    QVERIFY(gruplar.eof());

    bul<QTabWidget>(f, "grbSol")->setCurrentWidget(bul<QWidget>(f, "tsAktarimLoglari"));
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("calisma-sonrasi"));

    // Once the run has ended the window takes input again: back on the connection page, the
    // switch is ticked.
    auto *sol = bul<QTabWidget>(f, "grbSol");
    tikla(sol->tabBar(),
          sol->tabBar()->tabRect(sol->indexOf(bul<QWidget>(f, "tsBaglantiBilgileri"))).center());
    QCOMPARE(sol->currentWidget(), bul<QWidget>(f, "tsBaglantiBilgileri"));
    tikla(bul<QCheckBox>(f, "chcTruncateIslemi"));
    QVERIFY(bul<QCheckBox>(f, "chcTruncateIslemi")->isChecked());
}

QTEST_MAIN(TestCalismaKilidi)
#include "tst_calismakilidi.moc"
