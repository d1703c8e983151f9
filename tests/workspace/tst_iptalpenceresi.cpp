// Cancelling a run from the window: while a statement of the run waits for a lock that the test
// keeps on the target file, the operator closes the progress window (the window system's close
// request, while the workspace is modal as the program shows it) and is asked
// "İşleminiz iptal edilecek devam etmek istiyor musunuz?". Yes stops the run there: the held
// statement's writes are gone, its row (where the run logs one) says it was cancelled and nothing
// else is shown. No leaves the window and the run, which completes once the lock is gone. Every
// kind of run the window starts: the connect's set-up statements, a single group, all groups and
// the completion statements on demand. Closing the workspace itself during a run asks the same;
// Yes cancels the run and the window closes once it has ended. Real window, real SQLite
// catalogues, real central database; only dialogs are scripted.
#include "AktarimMotoru.h"
#include "Animasyon.h"
#include "CalismaAlaniDurumu.h"
#include "CalismaAlaniOrtami.h"
#include "DosyaKilidi.h"
#include "LogTablosu.h"
#include "NesneBul.h"
#include "TFrmAktarimIslemleri.h"
#include "Tikla.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {
enum class Is { Baglanti, TekGrup, Tumu, Tamamlama };

const QString Soru = QStringLiteral("İşleminiz iptal edilecek devam etmek istiyor musunuz?");

QStringList satirlar(const MemTable &log) {
    QStringList out;
    for (int r = 0; r < log.recordCount(); ++r)
        out << log.valueAt(r, log.fieldIndex(LogTablosu::AktarimAciklama)) + u'|' +
                   log.valueAt(r, log.fieldIndex(LogTablosu::AktarimBilgisi));
    return out;
}

QStringList tumYetkiler() {
    return {QStringLiteral("ActBaglantiAyarlari"), QStringLiteral("ActAktarimTumu"),
            QStringLiteral("ActTruncateTumu")};
}
} // namespace

Q_DECLARE_METATYPE(Is)

class TestIptalPenceresi : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ilerlemePenceresiKapatilir_data();
    void ilerlemePenceresiKapatilir();
    void calisirkenPencereKapatilir_data();
    void calisirkenPencereKapatilir();

private:
    std::unique_ptr<CalismaAlaniOrtami> m_ortam;
    std::unique_ptr<TFrmAktarimIslemleri> m_frm;
};

void TestIptalPenceresi::init() {
    m_ortam = std::make_unique<CalismaAlaniOrtami>();
    m_ortam->ayarlariYaz(QStringLiteral("12"));
}

void TestIptalPenceresi::cleanup() {
    m_frm.reset();
    m_ortam.reset();
    QCOMPARE(FrmAnimationForm(), nullptr);
}

void TestIptalPenceresi::ilerlemePenceresiKapatilir_data() {
    QTest::addColumn<Is>("is");
    QTest::addColumn<bool>("evet");
    // What the window shows afterwards, besides the question.
    QTest::addColumn<QStringList>("mesajlar");
    // Transfer log (aciklama|bilgi) and the update log's last row.
    QTest::addColumn<QStringList>("aktarimLogu");
    QTest::addColumn<QString>("updateSonu");
    // HASTA rows and LOG texts on the target afterwards.
    QTest::addColumn<int>("hasta");
    QTest::addColumn<QStringList>("logTablosu");
    const QString iptal = AktarimCalistirma::IptalMetni + QStringLiteral("|1");
    const QString tamam = AktarimCalistirma::TamamlandiMetni;
    const QString kurulum = QStringLiteral("kurulum KAYNAK");
    QTest::newRow("connect, yes") << Is::Baglanti << true << QStringList{} << QStringList{} << iptal
                                  << 0 << QStringList{};
    QTest::newRow("single group, yes") << Is::TekGrup << true << QStringList{} << QStringList{}
                                       << "Kurulum kaydı|0" << 0 << QStringList{kurulum};
    QTest::newRow("all groups, yes") << Is::Tumu << true << QStringList{} << QStringList{iptal}
                                     << "Kurulum kaydı|0" << 0 << QStringList{kurulum};
    QTest::newRow("completion, yes") << Is::Tamamlama << true << QStringList{} << QStringList{}
                                     << iptal << 0 << QStringList{kurulum};
    QTest::newRow("all groups, no")
        << Is::Tumu << false << QStringList{tamam}
        << QStringList{QStringLiteral("|0"), QStringLiteral("|0"), QStringLiteral("|0")}
        << "Tamamlama kaydı|0" << 3 << QStringList{kurulum, QStringLiteral("tamam")};
    QTest::newRow("single group, no")
        << Is::TekGrup << false << QStringList{tamam} << QStringList{} << "Tamamlama kaydı|0" << 3
        << QStringList{kurulum, QStringLiteral("tamam")};
}

void TestIptalPenceresi::ilerlemePenceresiKapatilir() {
    QFETCH(Is, is);
    QFETCH(bool, evet);
    QFETCH(QStringList, mesajlar);
    QFETCH(QStringList, aktarimLogu);
    QFETCH(QString, updateSonu);
    QFETCH(int, hasta);
    QFETCH(QStringList, logTablosu);

    m_ortam->aktarimDunyasi();
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(QStringLiteral("op"), tumYetkiler()));
    TFrmAktarimIslemleri &f = *m_frm;
    m_ortam->kutulariDoldur(f);
    if (is != Is::Baglanti) {
        m_ortam->baglan(f);
        QVERIFY2(f.Durum().kaynakBagli(), qPrintable(m_ortam->diyaloglar().texts().join(u'|')));
        f.Durum().mdSqlList.moveTo(0);
    }
    ScriptedDialogs &d = m_ortam->diyaloglar();

    DosyaKilidi kilit(m_ortam->klasor() + QStringLiteral("/HEDEF.db"), DosyaKilidi::Tur::Yazma);
    const auto bitir = qScopeGuard([&] {
        kilit.birak();
        CalismaAlaniOrtami::bekle(f);
    });
    switch (is) {
    case Is::Baglanti:
        tikla(bul<QPushButton>(f, "btnBaglan"));
        break;
    case Is::TekGrup:
        tikla(bul<QPushButton>(f, "btnAktar"));
        break;
    case Is::Tumu:
        tikla(bul<QPushButton>(f, "btnTumunuAktar"));
        break;
    case Is::Tamamlama:
        tikla(bul<QPushButton>(f, "btnUpdateCalistir"));
        break;
    }
    QVERIFY(f.calisiyor());
    // The first statement that writes the target waits under its step's progress window.
    QTRY_VERIFY(FrmAnimationForm() && FrmAnimationForm()->isVisible());
    CalismaAlaniOrtami::ekranGoruntusu(*FrmAnimationForm(),
                                       QStringLiteral("iptal-%1").arg(QTest::currentDataTag()));
    d.reset();
    d.answer(evet);
    CalismaAlaniOrtami::kapatmaIstegi(*FrmAnimationForm());
    QCOMPARE(d.shown.size(), qsizetype(1));
    QCOMPARE(d.shown.at(0).kind, ScriptedDialogs::Kind::Question);
    QCOMPARE(d.shown.at(0).text, Soru);
    QCOMPARE(d.shown.at(0).title, QStringLiteral("İşlemi Durdur"));

    if (evet) {
        // The run ends while the lock is still held: its statement was stopped.
        CalismaAlaniOrtami::bekle(f);
        kilit.birak();
    } else {
        // The window stays, the run waits on; it completes once the lock is gone.
        QVERIFY(f.calisiyor());
        QVERIFY(FrmAnimationForm() && FrmAnimationForm()->isVisible());
        kilit.birak();
        CalismaAlaniOrtami::bekle(f);
    }
    QCOMPARE(d.texts(), QStringList{Soru} + mesajlar);
    QCOMPARE(satirlar(f.Durum().mdAktarimLogBilgisi), aktarimLogu);
    const QStringList update = satirlar(f.Durum().mdUpdateLogBilgisi);
    QCOMPARE(update.isEmpty() ? QString() : update.last(), updateSonu);
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT * FROM HASTA")).size(),
             qsizetype(hasta));
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT AD FROM LOG")),
             logTablosu);
    // A cancelled connect is a connect all the same: both connections stay open and the rights
    // were applied.
    QVERIFY(f.Durum().kaynakBagli());
    QVERIFY(bul<QAction>(f, "ActAktarimTumu")->isEnabled());

    // The cancel ended with its run: the window's next job (the query runner's, which is no run
    // of its own) sends its statements again.
    QVERIFY(f.MotoraIsVer([](AktarimMotoru &m) {
        m.BaglantiNorvale.execute(QStringLiteral("INSERT INTO LOG (AD) VALUES ('sonra')"));
    }));
    CalismaAlaniOrtami::bekle(f);
    QVERIFY(m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT AD FROM LOG"))
                .contains(QStringLiteral("sonra")));
}

void TestIptalPenceresi::calisirkenPencereKapatilir_data() {
    QTest::addColumn<bool>("kapatDugmesi");
    QTest::addColumn<bool>("evet");
    QTest::newRow("window manager, yes") << false << true;
    QTest::newRow("window manager, no") << false << false;
    QTest::newRow("Kapat, yes") << true << true;
}

void TestIptalPenceresi::calisirkenPencereKapatilir() {
    QFETCH(bool, kapatDugmesi);
    QFETCH(bool, evet);
    m_ortam->aktarimDunyasi();
    m_frm = m_ortam->pencereAc(m_ortam->operatorEkle(QStringLiteral("op"), tumYetkiler()));
    TFrmAktarimIslemleri &f = *m_frm;
    m_ortam->kutulariDoldur(f);
    m_ortam->baglan(f);
    QVERIFY(f.Durum().kaynakBagli());
    ScriptedDialogs &d = m_ortam->diyaloglar();

    DosyaKilidi kilit(m_ortam->klasor() + QStringLiteral("/HEDEF.db"), DosyaKilidi::Tur::Yazma);
    const auto bitir = qScopeGuard([&] {
        kilit.birak();
        CalismaAlaniOrtami::bekle(f);
    });
    tikla(bul<QPushButton>(f, "btnTumunuAktar"));
    QVERIFY(f.calisiyor());
    QTRY_VERIFY(FrmAnimationForm() && FrmAnimationForm()->isVisible());
    d.reset();
    d.answer(evet);
    if (kapatDugmesi)
        tikla(bul<QPushButton>(f, "btnKapat"));
    else
        CalismaAlaniOrtami::kapatmaIstegi(f);
    QCOMPARE(d.texts(), QStringList{Soru});
    QCOMPARE(d.shown.at(0).title, QStringLiteral("İşlemi Durdur"));
    if (!evet) {
        QVERIFY(f.calisiyor());
        kilit.birak();
        CalismaAlaniOrtami::bekle(f);
        QVERIFY(f.isVisible());
        return;
    }
    // The run ends while the lock is still held, and the window closes after it, showing nothing
    // more.
    CalismaAlaniOrtami::bekle(f);
    QTRY_VERIFY(!f.isVisible());
    QCOMPARE(d.texts(), QStringList{Soru});
    QCOMPARE(satirlar(f.Durum().mdAktarimLogBilgisi),
             QStringList{AktarimCalistirma::IptalMetni + QStringLiteral("|1")});
    kilit.birak();
    QCOMPARE(m_ortam->sec(CalismaAlaniOrtami::Hedef, QStringLiteral("SELECT * FROM HASTA")).size(),
             qsizetype(0));
}

QTEST_MAIN(TestIptalPenceresi)
#include "tst_iptalpenceresi.moc"
