// The bridge that carries the engine's reports from its worker thread to the window's thread, with
// the real progress window on the offscreen platform: every report arrives once and in the order
// it was made, also when the reports come in bursts and a report the worker waits for stands
// between them; a burst of reports is handled as one batch that the window paints once, not once
// per report; a report handled by the event loop runs nothing else of the loop inside it; and
// every report of the engine's observer reaches the window with its values, the dialogs and the
// check list before the worker goes on.
#include "Animasyon.h"
#include "MemTable.h"
#include "MotorKoprusu.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {
// The progress window's counter of steps done, which changes with every step.
QLabel *sayac(TFrmAnimationForm *form) {
    return form->findChild<QLabel *>(QStringLiteral("lblComplated"));
}

// What the window's side receives: the progress window driven as the workspace drives it, every
// report written down, and the paint events of the progress window's step counter counted. It
// takes every report itself (no defaults), so a report the bridge gains is written down here too.
class Pencere : public QObject, public MotorGozlemcisi {
public:
    void adimBasladi(AdimTuru, const QString &aBaslik, int aEnCok, int aKayit) override {
        alinan << QStringLiteral("basladi ") + aBaslik;
        AnimasyonGoster(atAktar, aBaslik, aEnCok, aKayit);
        if (TFrmAnimationForm *form = FrmAnimationForm(); form && !izlenen) {
            izlenen = form;
            sayac(form)->installEventFilter(this);
        }
    }
    void adimIlerledi(const QString &aAciklama, int aEnCok2) override {
        alinan << QStringLiteral("ilerledi ") + aAciklama;
        if (yoklama) {
            // Queued before the step: it must wait until the report has been handled.
            std::shared_ptr<bool> calisti = std::make_shared<bool>(false);
            QMetaObject::invokeMethod(
                this, [calisti] { *calisti = true; }, Qt::QueuedConnection);
            AnimasyonIlerlet(aAciklama, aEnCok2);
            if (*calisti)
                icerideCalisan << aAciklama;
            return;
        }
        AnimasyonIlerlet(aAciklama, aEnCok2);
    }
    void adimBitti() override {
        alinan << QStringLiteral("bitti");
        AnimasyonKapat();
    }
    void grupBasladi(int aSatir) override { yaz(QStringLiteral("grupBasladi %1").arg(aSatir)); }
    void grupBitti(const GrupSonucu &aSonuc) override {
        yaz(QStringLiteral("grupBitti %1 %2 %3 %4 %5")
                .arg(aSonuc.id)
                .arg(aSonuc.ad)
                .arg(aSonuc.bilgiMetni())
                .arg(aSonuc.kayitSayisiMetni())
                .arg(aSonuc.satir));
    }
    void calismaKaydedildi(const CalismaKaydiBilgisi &aBilgi) override {
        yaz(QStringLiteral("calisma %1").arg(aBilgi.id));
    }
    void komutGonderilecek(KomutHedefi aHedef, const QString &aMetin) override {
        yaz(QStringLiteral("komut %1 %2").arg(int(aHedef)).arg(aMetin));
    }
    void logBosaltildi(LogTuru aTur) override {
        yaz(QStringLiteral("logBosaltildi %1").arg(int(aTur)));
    }
    void logSatiriEklendi(LogTuru aTur, const LogSatiri &aSatir) override {
        yaz(QStringLiteral("logSatiri %1 %2 %3")
                .arg(int(aTur))
                .arg(aSatir.id)
                .arg(aSatir.aciklama));
    }
    void tamamlamaKomutu(qint64 aId, TamamlamaAsamasi aAsama) override {
        yaz(QStringLiteral("tamamlama %1 %2").arg(aId).arg(int(aAsama)));
    }
    void zamanYazildi(ZamanEtiketi aEtiket, const QString &aMetin) override {
        yaz(QStringLiteral("zaman %1 %2").arg(int(aEtiket)).arg(aMetin));
    }
    void tabloYuklendi(YuklenenTablo aHangi, std::shared_ptr<MemTable> aTablo) override {
        yaz(QStringLiteral("tablo %1 %2")
                .arg(int(aHangi))
                .arg(aTablo ? aTablo->name() : QString()));
    }
    void baglantiDurumu(bool aHedef, bool aAcik) override {
        yaz(QStringLiteral("baglanti %1 %2").arg(int(aHedef)).arg(int(aAcik)));
    }
    void mesaj(const QString &aMetin) override { yaz(QStringLiteral("mesaj ") + aMetin); }
    void hata(const QString &aMetin, const QString &aAyrinti) override {
        yaz(QStringLiteral("hata ") + aMetin + (aAyrinti.isEmpty() ? QString() : u' ' + aAyrinti));
    }
    void kontrolListesiOlustur(qint64 aCalismaId) override {
        yaz(QStringLiteral("kontrolListesi %1").arg(aCalismaId));
    }

    void yaz(const QString &aRapor) {
        alinan << aRapor;
        ++islenen;
    }

    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            ++boyama;
        return false;
    }

    QStringList alinan;
    // How many of the reports written down with yaz() have been handled, for the worker to read.
    std::atomic<int> islenen{0};
    QStringList icerideCalisan;
    bool yoklama = false;
    QPointer<TFrmAnimationForm> izlenen;
    int boyama = 0;
};

void bekleHepsi(const Pencere &p, qsizetype adet) {
    QTRY_COMPARE_WITH_TIMEOUT(p.alinan.size(), adet, 30000);
}
} // namespace

class TestMotorKoprusu : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { AnimasyonKapat(); }
    void aBurstIsOneBatch();
    void burstsAndAWaitingReportKeepTheirOrder_data();
    void burstsAndAWaitingReportKeepTheirOrder();
    void aReportRunsNothingElseOfTheLoop();
    void everyReportReachesTheWindow_data();
    void everyReportReachesTheWindow();
};

void TestMotorKoprusu::aBurstIsOneBatch() {
    Pencere pencere;
    MotorKoprusu kopru(pencere);
    const int adim = 300;
    // The whole burst is queued before the window's thread looks at it.
    std::thread isci([&] {
        kopru.adimBasladi(AdimTuru::Aktar, QStringLiteral("Aktarılıyor"), adim, 0);
        for (int i = 1; i <= adim; ++i)
            kopru.adimIlerledi(QStringLiteral("Adım %1").arg(i), 0);
    });
    isci.join();
    bekleHepsi(pencere, adim + 1);
    QVERIFY(pencere.izlenen);
    QTRY_VERIFY(pencere.boyama > 0);
    QTest::qWait(100);
    // Painted for the window's appearance and for the batch; each step painting itself would
    // give hundreds.
    QVERIFY2(pencere.boyama <= 4, qPrintable(QString::number(pencere.boyama)));
    QCOMPARE(sayac(pencere.izlenen)->text(), QString::number(adim));
    QCOMPARE(pencere.alinan.last(), QStringLiteral("ilerledi Adım %1").arg(adim));
}

void TestMotorKoprusu::burstsAndAWaitingReportKeepTheirOrder_data() {
    QTest::addColumn<int>("patlama");
    QTest::addColumn<int>("araMs");
    // Bursts closer together than the bridge's interval, and farther apart.
    QTest::newRow("sık") << 20 << 2;
    QTest::newRow("seyrek") << 5 << 80;
}

void TestMotorKoprusu::burstsAndAWaitingReportKeepTheirOrder() {
    QFETCH(int, patlama);
    QFETCH(int, araMs);
    Pencere pencere;
    MotorKoprusu kopru(pencere);
    QStringList gonderilen;
    std::atomic<bool> bitti{false};
    for (int b = 0; b < 6; ++b) {
        for (int i = 0; i < patlama; ++i)
            gonderilen << QStringLiteral("ilerledi %1.%2").arg(b).arg(i);
        if (b == 2)
            gonderilen << QStringLiteral("mesaj ortada");
    }
    gonderilen.prepend(QStringLiteral("basladi İş"));
    gonderilen << QStringLiteral("bitti");
    std::thread isci([&] {
        kopru.adimBasladi(AdimTuru::Aktar, QStringLiteral("İş"), 1000, 0);
        for (int b = 0; b < 6; ++b) {
            for (int i = 0; i < patlama; ++i)
                kopru.adimIlerledi(QStringLiteral("%1.%2").arg(b).arg(i), 0);
            // The worker goes on only once the window's thread has handled this one.
            if (b == 2)
                kopru.mesaj(QStringLiteral("ortada"));
            std::this_thread::sleep_for(std::chrono::milliseconds(araMs));
        }
        kopru.adimBitti();
        bitti = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(bitti.load(), 30000);
    isci.join();
    bekleHepsi(pencere, gonderilen.size());
    QCOMPARE(pencere.alinan, gonderilen);
    QCOMPARE(FrmAnimationForm(), nullptr);
}

void TestMotorKoprusu::aReportRunsNothingElseOfTheLoop() {
    Pencere pencere;
    MotorKoprusu kopru(pencere);
    std::thread isci([&] {
        kopru.adimBasladi(AdimTuru::Aktar, QStringLiteral("İş"), 10, 0);
        for (int i = 0; i < 10; ++i)
            kopru.adimIlerledi(QString::number(i), 0);
    });
    isci.join();
    pencere.yoklama = true;
    bekleHepsi(pencere, 11);
    QCOMPARE(pencere.icerideCalisan, QStringList());
    QCOMPARE(sayac(FrmAnimationForm())->text(), QStringLiteral("10"));
}

void TestMotorKoprusu::everyReportReachesTheWindow_data() {
    QTest::addColumn<bool>("isciden");
    QTest::newRow("işçiden") << true;
    QTest::newRow("pencerenin kendi iş parçacığından") << false;
}

void TestMotorKoprusu::everyReportReachesTheWindow() {
    QFETCH(bool, isciden);
    Pencere pencere;
    MotorKoprusu kopru(pencere);
    GrupSonucu sonuc;
    sonuc.id = 42;
    sonuc.ad = QStringLiteral("Aşılar");
    sonuc.satir = 3;
    sonuc.durum = GrupSonucu::Durum::AktarildiSayilamadi;
    LogSatiri satir;
    satir.id = 7;
    satir.aciklama = QStringLiteral("Kurulum");
    auto tablo = std::make_shared<MemTable>(QStringLiteral("mdSqlList"));
    CalismaKaydiBilgisi calisma;
    calisma.id = 12;
    // After each report the worker waits for, how many reports the window had handled.
    QList<int> bekleyince;
    const auto raporla = [&] {
        MotorGozlemcisi &g = kopru;
        g.adimBasladi(AdimTuru::Aktar, QStringLiteral("İş"), 5, 0);
        g.adimIlerledi(QStringLiteral("Adım"), 0);
        g.grupBasladi(3);
        g.komutGonderilecek(KomutHedefi::Kaynak, QStringLiteral("INSERT"));
        g.grupBitti(sonuc);
        g.calismaKaydedildi(calisma);
        g.logBosaltildi(LogTuru::Update);
        g.logSatiriEklendi(LogTuru::Update, satir);
        g.tamamlamaKomutu(7, TamamlamaAsamasi::Isleniyor);
        g.zamanYazildi(ZamanEtiketi::AktarimGecen, QStringLiteral("3 Sn."));
        g.tabloYuklendi(YuklenenTablo::SqlList, tablo);
        g.baglantiDurumu(true, false);
        g.mesaj(QStringLiteral("Bilgi"));
        bekleyince << pencere.islenen.load();
        g.hata(QStringLiteral("Hata"), QStringLiteral("ayrıntı"));
        bekleyince << pencere.islenen.load();
        g.kontrolListesiOlustur(42);
        bekleyince << pencere.islenen.load();
        g.adimBitti();
    };
    if (isciden) {
        std::thread isci(raporla);
        // The reports the worker waits for are handled by this thread's event loop.
        QTRY_COMPARE_WITH_TIMEOUT(pencere.alinan.size(), 16, 30000);
        isci.join();
    } else {
        raporla();
    }
    bekleHepsi(pencere, 16);
    QCOMPARE(pencere.alinan,
             (QStringList{QStringLiteral("basladi İş"), QStringLiteral("ilerledi Adım"),
                          QStringLiteral("grupBasladi 3"), QStringLiteral("komut 0 INSERT"),
                          QStringLiteral("grupBitti 42 Aşılar İşlem Başarılı (sayılamadı) – 3"),
                          QStringLiteral("calisma 12"), QStringLiteral("logBosaltildi 1"),
                          QStringLiteral("logSatiri 1 7 Kurulum"), QStringLiteral("tamamlama 7 1"),
                          QStringLiteral("zaman 2 3 Sn."), QStringLiteral("tablo 0 mdSqlList"),
                          QStringLiteral("baglanti 1 0"), QStringLiteral("mesaj Bilgi"),
                          QStringLiteral("hata Hata ayrıntı"), QStringLiteral("kontrolListesi 42"),
                          QStringLiteral("bitti")}));
    // The dialogs and the check list were handled, with everything before them, before the
    // worker went on (the progress window's reports are not counted by yaz()).
    QCOMPARE(bekleyince, (QList<int>{11, 12, 13}));
}

QTEST_MAIN(TestMotorKoprusu)
#include "tst_motorkoprusu.moc"
