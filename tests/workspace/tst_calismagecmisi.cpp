// The page "Aktarım Geçmişi": a run made in the window is listed with its groups, the groups
// edited in the window carry the texts that ran in the central record, and the page's own right
// opens it. A real window over a real central database and real SQLite catalogues; only dialogs
// are scripted.
#include "CalismaAlaniDurumu.h"
#include "CalismaAlaniOrtami.h"
#include "MemTable.h"
#include "NesneBul.h"
#include "PdfOkuma.h"
#include "TFrmAktarimIslemleri.h"
#include "Tikla.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {
QStringList satirlar(const QTableView &aIzgara, const QList<int> &aSutunlar) {
    QStringList out;
    const QAbstractItemModel *m = aIzgara.model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList hucreler;
        for (int c : aSutunlar)
            hucreler << m->index(r, c).data().toString();
        out << hucreler.join(u'|');
    }
    return out;
}
} // namespace

class TestCalismaGecmisi : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_ortam = std::make_unique<CalismaAlaniOrtami>();
        m_ortam->ayarlariYaz(QStringLiteral("12"));
    }
    void cleanup() {
        m_frm.reset();
        m_ortam.reset();
    }

    void calismaGruplariylaListelenir();
    void kaydedilemeyenCalismaBaslamaz_data();
    void kaydedilemeyenCalismaBaslamaz();
    void sekmeYetkisiyleAcilir_data();
    void sekmeYetkisiyleAcilir();
    void raporDugmesi_data();
    void raporDugmesi();

private:
    TFrmAktarimIslemleri &bagliPencere(const QStringList &aYetkiler) {
        m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(QStringLiteral("op"), aYetkiler));
        m_ortam->kutulariDoldur(*m_frm);
        m_ortam->baglan(*m_frm);
        if (!m_frm->Durum().kaynakBagli())
            QTest::qFail("bağlanılamadı", __FILE__, __LINE__);
        m_ortam->diyaloglar().reset();
        return *m_frm;
    }
    // Selects a page of the left page control by a click on its tab, as the operator does.
    static void sekmeyeTikla(TFrmAktarimIslemleri &f, QWidget *aSayfa) {
        auto *sol = bul<QTabWidget>(f, "grbSol");
        QTabBar *cubuk = sol->tabBar();
        tikla(cubuk, cubuk->tabRect(sol->indexOf(aSayfa)).center());
    }

    std::unique_ptr<CalismaAlaniOrtami> m_ortam;
    std::unique_ptr<TFrmAktarimIslemleri> m_frm;
};

void TestCalismaGecmisi::calismaGruplariylaListelenir() {
    const QList<qint64> g = m_ortam->aktarimDunyasi();
    TFrmAktarimIslemleri &f =
        bagliPencere({QStringLiteral("ActAktarimTumu"), QStringLiteral("ActAktarimGecmisi")});
    // The second group's source query is edited in the window, not saved anywhere.
    MemTable &gruplar = f.Durum().mdSqlList;
    gruplar.first();
    gruplar.next();
    const QString duzenlenen = gruplar.value(QStringLiteral("FIRMASQL")) + QStringLiteral(" ");
    gruplar.edit();
    gruplar.setValue(QStringLiteral("FIRMASQL"), duzenlenen);
    gruplar.post();
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);
    // The run took the edited text only once the operator said so.
    QCOMPARE(m_ortam->diyaloglar().texts(),
             (QStringList{KatalogdanFarkliMetni + QStringLiteral("Muayeneler\nDevam edilsin mi?"),
                          QStringLiteral("Aktarım İşlemi Tamamlandı.")}));

    auto *sayfa = bul<QWidget>(f, "pgAktarimGecmisi");
    sekmeyeTikla(f, sayfa);
    QCOMPARE(bul<QTabWidget>(f, "grbSol")->currentWidget(), sayfa);
    const QTableView *calismalar = bul<QTableView>(f, "grdAktarimGecmisi");
    QCOMPARE(satirlar(*calismalar, {1, 3, 4, 5, 6}),
             QStringList{QStringLiteral("Deneme op|Aktarım|Tamamlandı|0|0")});
    QVERIFY(!calismalar->model()->index(0, 2).data().toString().isEmpty());
    QCOMPARE(
        satirlar(*bul<QTableView>(f, "grdGecmisGruplari"), {0, 1, 2}),
        (QStringList{QStringLiteral("Hastalar|Başarılı|3"), QStringLiteral("Muayeneler|Başarılı|2"),
                     QStringLiteral("Aşılar|Başarılı|4")}));

    // The record keeps what ran of the edited group alone.
    const QStringList kayit = m_ortam->merkez().select(
        QStringLiteral("SELECT GRUP_ID, CALISAN_SQL FROM AKTARIM_CALISMA_GRUPLARI ORDER BY ID"));
    QCOMPARE(kayit.size(), 3);
    QCOMPARE(kayit.at(0), QStringLiteral("%1|").arg(g.at(0)));
    QCOMPARE(kayit.at(2), QStringLiteral("%1|").arg(g.at(2)));
    const QJsonObject calisan =
        QJsonDocument::fromJson(kayit.at(1).section(u'|', 1).toUtf8()).object();
    QCOMPARE(calisan, (QJsonObject{{QStringLiteral("FIRMASQL"), duzenlenen}}));

    // A later run, started from the connection page (the run buttons are there only), is listed
    // when the page is shown again, newest first.
    sekmeyeTikla(f, bul<QWidget>(f, "tsBaglantiBilgileri"));
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);
    sekmeyeTikla(f, sayfa);
    QCOMPARE(calismalar->model()->rowCount(), 2);
    QVERIFY(calismalar->model()->index(0, 0).data(Qt::UserRole).toLongLong() >
            calismalar->model()->index(1, 0).data(Qt::UserRole).toLongLong());

    // At 1024×768 every tab of the left page control lies within its bar, on the narrow
    // connection page too (captions shortened there), whole on the history page; the page with
    // both grids lies inside the window.
    f.resize(1024, 768);
    auto *sol = bul<QTabWidget>(f, "grbSol");
    for (QWidget *gosterilen : {sol->widget(0), static_cast<QWidget *>(sayfa)}) {
        sol->setCurrentWidget(gosterilen);
        QApplication::processEvents();
        for (int i = 0; i < sol->count(); ++i) {
            const QRect r = sol->tabBar()->tabRect(i);
            QVERIFY2(r.right() < sol->tabBar()->width(), qPrintable(sol->tabText(i)));
            if (gosterilen == sayfa)
                QVERIFY2(r.width() >=
                             sol->tabBar()->fontMetrics().horizontalAdvance(sol->tabText(i)),
                         qPrintable(sol->tabText(i)));
        }
    }
    for (const char *ad : {"grdAktarimGecmisi", "grdGecmisGruplari"}) {
        const QWidget *izgara = bul<QWidget>(f, ad);
        const QRect yer(izgara->mapTo(&f, QPoint(0, 0)), izgara->size());
        QVERIFY2(f.rect().contains(yer) && izgara->height() > 60, ad);
    }
    CalismaAlaniOrtami::ekranGoruntusu(f, QStringLiteral("aktarim-gecmisi"));
}

// Every kind of run from the window is refused before it changes anything when its start cannot
// be recorded, and says why.
void TestCalismaGecmisi::kaydedilemeyenCalismaBaslamaz_data() {
    QTest::addColumn<QString>("dugme");
    QTest::newRow("Tümünü Aktar") << QStringLiteral("btnTumunuAktar");
    QTest::newRow("Aktar") << QStringLiteral("btnAktar");
    QTest::newRow("U") << QStringLiteral("btnUpdateCalistir");
}

void TestCalismaGecmisi::kaydedilemeyenCalismaBaslamaz() {
    QFETCH(QString, dugme);
    m_ortam->aktarimDunyasi();
    TFrmAktarimIslemleri &f = bagliPencere({QStringLiteral("ActAktarimTumu")});
    const QStringList logOncesi =
        m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT * FROM LOG"));
    m_ortam->merkezdeCalistir(QStringLiteral("CREATE TRIGGER KAYIT_RED BEFORE INSERT ON "
                                             "AKTARIM_CALISMALARI BEGIN SELECT RAISE(ABORT, "
                                             "'kayıt reddedildi'); END"));
    tikla(bul<QPushButton>(f, qPrintable(dugme)));
    CalismaAlaniOrtami::bekle(f);
    const QStringList metinler = m_ortam->diyaloglar().texts();
    QCOMPARE(metinler.size(), 1);
    QVERIFY2(metinler.at(0).startsWith(QStringLiteral("Çalışma merkez veritabanına "
                                                      "kaydedilemedi, çalışma başlatılmadı: ")) &&
                 metinler.at(0).contains(QStringLiteral("kayıt reddedildi")),
             qPrintable(metinler.at(0)));
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT * FROM HASTA")),
             QStringList());
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT * FROM LOG")),
             logOncesi);
    QCOMPARE(f.Durum().mdAktarimLogBilgisi.recordCount(), 0);
}

void TestCalismaGecmisi::sekmeYetkisiyleAcilir_data() {
    QTest::addColumn<QStringList>("yetkiler");
    QTest::addColumn<bool>("acik");
    QTest::newRow("yetkili") << QStringList{QStringLiteral("ActAktarimGecmisi")} << true;
    QTest::newRow("yetkisiz") << QStringList{QStringLiteral("ActAktarimTumu")} << false;
}

void TestCalismaGecmisi::sekmeYetkisiyleAcilir() {
    QFETCH(QStringList, yetkiler);
    QFETCH(bool, acik);
    m_ortam->aktarimDunyasi();
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(QStringLiteral("op"), yetkiler));
    auto *sol = bul<QTabWidget>(*m_frm, "grbSol");
    auto *sayfa = bul<QWidget>(*m_frm, "pgAktarimGecmisi");
    // Before the connect no right is known: the page stays shut.
    QVERIFY(!sol->isTabEnabled(sol->indexOf(sayfa)));
    m_ortam->kutulariDoldur(*m_frm);
    m_ortam->baglan(*m_frm);
    QCOMPARE(sol->isTabEnabled(sol->indexOf(sayfa)), acik);
    sekmeyeTikla(*m_frm, sayfa);
    QCOMPARE(sol->currentWidget() == sayfa, acik);
}

// "Rapor" asks for a file name offering the run's own, and writes the selected run's PDF there
// (".pdf" added when the name has none); cancelled, it writes nothing.
void TestCalismaGecmisi::raporDugmesi_data() {
    QTest::addColumn<QString>("ad");
    QTest::newRow("kaydedilir") << QStringLiteral("Örnek rapor");
    QTest::newRow("vazgeçilir") << QString();
}

void TestCalismaGecmisi::raporDugmesi() {
    QFETCH(QString, ad);
    m_ortam->aktarimDunyasi();
    TFrmAktarimIslemleri &f =
        bagliPencere({QStringLiteral("ActAktarimTumu"), QStringLiteral("ActAktarimGecmisi")});
    sekmeyeTikla(f, bul<QWidget>(f, "pgAktarimGecmisi"));
    auto *rapor = bul<QPushButton>(f, "btnGecmisRaporu");
    QVERIFY(!rapor->isEnabled());
    // A run from the connection page, then back to the history.
    sekmeyeTikla(f, bul<QWidget>(f, "tsBaglantiBilgileri"));
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    CalismaAlaniOrtami::bekle(f);
    sekmeyeTikla(f, bul<QWidget>(f, "pgAktarimGecmisi"));
    QVERIFY(rapor->isEnabled());
    const QString calisma =
        m_ortam->merkez().select(QStringLiteral("SELECT max(ID) FROM AKTARIM_CALISMALARI")).at(0);

    ScriptedDialogs &d = m_ortam->diyaloglar();
    d.reset();
    const QString klasor = m_ortam->klasor() + QStringLiteral("/raporlar");
    QVERIFY(QDir().mkpath(klasor));
    if (!ad.isEmpty())
        d.fileNames = {klasor + u'/' + ad};
    tikla(rapor);
    QVERIFY(!d.shown.isEmpty());
    QCOMPARE(d.shown.at(0).kind, ScriptedDialogs::Kind::FileName);
    QCOMPARE(d.shown.at(0).title, QStringLiteral("Raporu Kaydet"));
    QVERIFY2(d.shown.at(0).text.endsWith(QStringLiteral("/Aktarim-Raporu-%1.pdf").arg(calisma)),
             qPrintable(d.shown.at(0).text));
    const QString dosya = klasor + u'/' + ad + QStringLiteral(".pdf");
    if (ad.isEmpty()) {
        QCOMPARE(d.shown.size(), 1);
        QCOMPARE(QDir(klasor).entryList(QDir::Files), QStringList());
        return;
    }
    QCOMPARE(d.texts().mid(1),
             QStringList{QStringLiteral("Rapor kaydedildi: ") + QDir::toNativeSeparators(dosya)});
    QCOMPARE(pdfSayfaSayisi(dosya), 2);
    const QString ilk = pdfMetni(dosya, 1, 1);
    for (const QString &metin : {QStringLiteral("Örnek Yazılım"), QStringLiteral("Deneme op"),
                                 QStringLiteral("Tamamlandı"), QStringLiteral("Aşılar")})
        QVERIFY2(ilk.contains(metin), qPrintable(metin + QStringLiteral(" yok:\n") + ilk));
    // The table's row of a group: its name, state, source count and rows affected.
    const QString tablo = pdfMetni(dosya, 2, 2);
    QVERIFY2(tablo.contains(QRegularExpression(QStringLiteral("Aşılar\\s+Başarılı\\s+4\\s+4\\s"))),
             qPrintable(tablo));
}

QTEST_MAIN(TestCalismaGecmisi)
#include "tst_calismagecmisi.moc"
