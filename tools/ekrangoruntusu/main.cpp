// Pictures of the program's windows as an operator meets them, for looking at them without
// clicking through by hand: the real windows on a real installation (scripts/screenshots makes the
// demo one), signed in through the sign-in window with the demo operator. Only the dialog seam
// answers by itself: it records each message and answers every question with Yes.
//
//   aktarim-ekran-goruntuleri --ayarlar AYARLAR.INI --kullanici AD --sifre ŞİFRE KLASÖR
//
// Writes numbered PNG files into KLASÖR and lists them, with the messages shown, on standard
// output. Exit status 0 when every picture was taken, 1 otherwise.
#include "Animasyon.h"
#include "AppStart.h"
#include "CalismaAlaniDurumu.h"
#include "CollapseSplitter.h"
#include "Dialogs.h"
#include "InstallationSettings.h"
#include "MemTable.h"
#include "TFrmAktarimIslemleri.h"
#include "TFrmAnimationForm.h"
#include "TfrmAktarimGiris.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <optional>

namespace {
// A widget or action of a window by its object name, as the window's header exposes none.
template <typename T> T *bul(const QObject &pencere, const char *ad) {
    T *bulunan = pencere.findChild<T *>(QString::fromLatin1(ad));
    if (!bulunan)
        qFatal("%s has no child %s", qPrintable(pencere.objectName()), ad);
    return bulunan;
}

// The seam: nothing waits for a person. A box whose text is in `resimli` is also shown as the
// real one would be, over what is on screen then, and pictured with the screen before it is
// answered (`resimCek` takes the picture).
class KendiCevaplayanDiyaloglar : public Dialogs {
public:
    QStringList gosterilenler;
    std::optional<QString> ilkSoru;
    QHash<QString, QString> resimli; // text -> picture name
    std::function<void(const QString &ad)> resimCek;

    void message(const QString &text) override {
        kaydet(QStringLiteral("ileti"), text);
        gercekKutu(QMessageBox::Information, applicationTitle(), text, {}, QMessageBox::Ok);
    }
    void error(const QString &text) override {
        kaydet(QStringLiteral("hata"), text);
        gercekKutu(QMessageBox::Critical, applicationTitle(), text, {}, QMessageBox::Ok);
    }
    void errorWithDetail(const QString &text, const QString &detail) override {
        kaydet(QStringLiteral("hata"), text + QStringLiteral(" [") + detail + QLatin1Char(']'));
        gercekKutu(QMessageBox::Critical, applicationTitle(), text, detail, QMessageBox::Ok);
    }
    bool question(const QString &text, const QString &title, Buttons, Icon) override {
        if (!ilkSoru)
            ilkSoru = title + QLatin1Char('\n') + text;
        kaydet(QStringLiteral("soru"), text);
        gercekKutu(QMessageBox::Question, title, text, {}, QMessageBox::Yes | QMessageBox::No);
        return true;
    }
    void generalError(const QString &text) override { kaydet(QStringLiteral("genel hata"), text); }

private:
    void gercekKutu(QMessageBox::Icon aSimge, const QString &aBaslik, const QString &aMetin,
                    const QString &aAyrinti, QMessageBox::StandardButtons aDugmeler) {
        const QString ad = resimli.take(aMetin);
        if (ad.isEmpty() || !resimCek)
            return;
        QMessageBox kutu(aSimge, aBaslik, aMetin, aDugmeler, QApplication::activeWindow());
        if (!aAyrinti.isEmpty())
            kutu.setDetailedText(aAyrinti);
        kutu.setWindowModality(Qt::NonModal);
        kutu.show();
        resimCek(ad);
        kutu.hide();
    }

    void kaydet(const QString &tur, const QString &text) {
        gosterilenler << tur + QStringLiteral(": ") + text;
        std::printf("  [%s] %s\n", qPrintable(tur), qPrintable(text));
    }
};

class Fotografci {
public:
    explicit Fotografci(QString klasor) : m_klasor(std::move(klasor)) {}

    // Lets the window settle (layouts, delayed sizing of grids), then saves what it shows.
    void cek(QWidget &w, const QString &ad) {
        bekle(300);
        sakla(w.grab(), ad);
    }
    // The screen as it is painted now, without waiting (for a window of work that goes on).
    void cekEkran(const QString &ad) {
        QScreen *ekran = QGuiApplication::primaryScreen();
        sakla(ekran ? ekran->grabWindow(0) : QPixmap(), ad);
    }
    void eksik(const QString &neden) {
        std::fprintf(stderr, "çekilemedi: %s\n", qPrintable(neden));
        m_eksik = true;
    }
    bool tamam() const { return !m_eksik; }

    static void bekle(int ms) {
        QDeadlineTimer sinir(ms);
        while (!sinir.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Until `kosul` holds or `ms` have passed; whether it holds.
    template <typename K> static bool bekle(K kosul, int ms) {
        QDeadlineTimer sinir(ms);
        while (!kosul()) {
            if (sinir.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

private:
    // Saves the next picture as DIR/NN-ad.png.
    void sakla(const QPixmap &resim, const QString &ad) {
        const QString dosya = QStringLiteral("%1/%2-%3.png")
                                  .arg(m_klasor)
                                  .arg(++m_sira, 2, 10, QLatin1Char('0'))
                                  .arg(ad);
        if (!resim.isNull() && resim.save(dosya)) {
            std::printf("%s\n", qPrintable(dosya));
        } else {
            std::fprintf(stderr, "kaydedilemedi: %s\n", qPrintable(dosya));
            m_eksik = true;
        }
    }

    QString m_klasor;
    int m_sira = 0;
    bool m_eksik = false;
};

QString dosyaAdi(QString metin) {
    static const QString tr = QStringLiteral("çÇğĞıİöÖşŞüÜ");
    static const QString en = QStringLiteral("cCgGiIoOsSuU");
    for (int i = 0; i < tr.size(); ++i)
        metin.replace(tr.at(i), en.at(i));
    QString out;
    for (QChar c : metin) {
        if (c.isLetterOrNumber())
            out += c.toLower();
        else if (!out.endsWith(QLatin1Char('-')))
            out += QLatin1Char('-');
    }
    while (out.endsWith(QLatin1Char('-')))
        out.chop(1);
    return out;
}

bool motorBekle(TFrmAktarimIslemleri &f) {
    return Fotografci::bekle([&f] { return !f.calisiyor(); }, 10 * 60 * 1000);
}

// The users window opens modally from the workspace; it is pictured while its own loop runs and
// then closed. Whether it opened.
bool kullaniciPenceresi(TFrmAktarimIslemleri &f, Fotografci &foto) {
    if (!bul<QAction>(f, "ActKullaniciIslemleri")->isEnabled()) {
        foto.eksik(QStringLiteral("kullanıcı tanımları: işlem kapalı (yetki)"));
        return false;
    }
    // Looked for at every tick: the window loads its lists under the progress window first,
    // which lets events through before the window is shown.
    bool acildi = false;
    bool cekiliyor = false;
    QTimer bakici;
    bakici.setInterval(200);
    QObject::connect(&bakici, &QTimer::timeout, &f, [&] {
        if (cekiliyor)
            return;
        QWidget *pencere = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("TfrmKullaniciTanimlari"))
                pencere = w;
        if (!pencere)
            return;
        cekiliyor = true;
        bakici.stop();
        acildi = true;
        Fotografci::bekle(300);
        // The first operator's row clicked, so that the rights page has rights to show: the
        // list that shows rows (the rights are empty until then).
        for (QAbstractItemView *liste : pencere->findChildren<QAbstractItemView *>()) {
            if (!liste->isVisible() || !liste->model() || liste->model()->rowCount() == 0)
                continue;
            const QModelIndex ilk = liste->model()->index(0, 0);
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                              liste->visualRect(ilk).center());
            break;
        }
        auto *sekmeler = pencere->findChild<QTabWidget *>();
        if (!sekmeler) {
            foto.cek(*pencere, QStringLiteral("kullanicilar"));
        } else {
            for (int i = 0; i < sekmeler->count(); ++i) {
                sekmeler->setCurrentIndex(i);
                foto.cek(*pencere,
                         QStringLiteral("kullanicilar-") + dosyaAdi(sekmeler->tabText(i)));
            }
        }
        pencere->close();
    });
    bakici.start();
    bul<QAction>(f, "ActKullaniciIslemleri")->trigger();
    bakici.stop();
    return acildi;
}
// An all-groups transfer that cannot end by itself (this program holds the write lock on the
// target file, so the first group's insert waits), cancelled as an operator does: the window
// manager's close request to its progress window (wmctrl), the question answered Yes. Pictures:
// the screen with the waiting run, the question over it, the log after it.
void iptalEdilenAktarim(TFrmAktarimIslemleri &f, Fotografci &foto,
                        KendiCevaplayanDiyaloglar &diyaloglar) {
    const QString hedef =
        QDir(bul<QPlainTextEdit>(f, "edtDataSource")->toPlainText().trimmed())
            .filePath(bul<QLineEdit>(f, "edtNorvaleCatolog")->text() + QStringLiteral(".db"));
    const QString wmctrl = QStandardPaths::findExecutable(QStringLiteral("wmctrl"));
    if (!QFileInfo(hedef).isFile() || wmctrl.isEmpty()) {
        foto.eksik(QStringLiteral("iptal edilen aktarım: hedef dosyası ya da wmctrl yok"));
        return;
    }
    {
        QSqlDatabase kilit =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kilit"));
        kilit.setDatabaseName(hedef);
        QSqlQuery q(kilit);
        if (!kilit.open() || !q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            foto.eksik(QStringLiteral("iptal edilen aktarım: hedef kilitlenemedi"));
        } else {
            QTest::mouseClick(bul<QPushButton>(f, "btnTumunuAktar"), Qt::LeftButton);
            if (!Fotografci::bekle(
                    [] { return FrmAnimationForm() && FrmAnimationForm()->isVisible(); }, 60000)) {
                foto.eksik(QStringLiteral("iptal edilen aktarım: ilerleme penceresi yok"));
            } else {
                Fotografci::bekle(500);
                foto.cekEkran(QStringLiteral("iptal-bekleyen-aktarim"));
                diyaloglar.resimli.insert(TFrmAnimationForm::IptalSorusu,
                                          QStringLiteral("iptal-sorusu"));
                QProcess::execute(wmctrl,
                                  {QStringLiteral("-i"), QStringLiteral("-c"),
                                   QStringLiteral("0x%1").arg(FrmAnimationForm()->winId(), 0, 16)});
                if (!motorBekle(f))
                    foto.eksik(QStringLiteral("iptal edilen aktarım bitmedi"));
                if (diyaloglar.resimli.contains(TFrmAnimationForm::IptalSorusu))
                    foto.eksik(QStringLiteral("iptal sorusu gelmedi"));
                diyaloglar.resimli.clear();
            }
            q.exec(QStringLiteral("ROLLBACK"));
        }
        kilit.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kilit"));
    bul<QTabWidget>(f, "grbSol")->setCurrentWidget(bul<QWidget>(f, "tsAktarimLoglari"));
    foto.cek(f, QStringLiteral("iptal-sonrasi-loglar"));
    bul<QTabWidget>(f, "grbSol")->setCurrentIndex(0);
}
} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    AppStart::pencereUygulamasiHazirla();

    QCommandLineParser p;
    p.addOption(
        {QStringLiteral("ayarlar"), QStringLiteral("Ayarlar dosyası."), QStringLiteral("DOSYA")});
    p.addOption({QStringLiteral("kullanici"), QStringLiteral("Giriş adı."), QStringLiteral("AD")});
    p.addOption({QStringLiteral("sifre"), QStringLiteral("Şifre."), QStringLiteral("ŞİFRE")});
    p.addPositionalArgument(QStringLiteral("klasor"), QStringLiteral("Resimlerin klasörü."));
    p.process(app);
    if (p.positionalArguments().size() != 1 || !p.isSet(QStringLiteral("ayarlar"))) {
        std::fprintf(stderr, "%s", qPrintable(p.helpText()));
        return 2;
    }
    const QString klasor = p.positionalArguments().first();
    QDir().mkpath(klasor);
    InstallationSettings::setFilePath(p.value(QStringLiteral("ayarlar")));

    KendiCevaplayanDiyaloglar diyaloglar;
    Dialogs::install(&diyaloglar);
    Fotografci foto(klasor);
    diyaloglar.resimCek = [&foto](const QString &ad) {
        Fotografci::bekle(300);
        foto.cekEkran(ad);
    };

    // The sign-in window, filled in and signed in through its own button.
    int kullaniciId = -1;
    {
        TfrmAktarimGiris giris([&](int id) { kullaniciId = id; });
        giris.show();
        Fotografci::bekle(500);
        foto.cek(giris, QStringLiteral("giris-bos"));
        giris.edtKullaniciAdi->setText(p.value(QStringLiteral("kullanici")));
        giris.edtSifre->setText(p.value(QStringLiteral("sifre")));
        foto.cek(giris, QStringLiteral("giris-dolu"));
        // Enter in the password box signs in, as the operator does (the button comes alive
        // only after a first try).
        giris.edtSifre->setFocus();
        QTest::keyClick(giris.edtSifre, Qt::Key_Return);
        Fotografci::bekle([&] { return kullaniciId >= 0; }, 30000);
    }
    if (kullaniciId < 0) {
        std::fprintf(stderr, "giriş olmadı: %s\n",
                     qPrintable(diyaloglar.gosterilenler.join(" | ")));
        Dialogs::install(nullptr);
        return 1;
    }

    auto *f = new TFrmAktarimIslemleri;
    f->lvKullaniciId = kullaniciId;
    // Modal, as the program shows it: what the window system lets through is judged against it.
    f->setWindowModality(Qt::ApplicationModal);
    f->resize(1600, 900);
    f->showMaximized();
    Fotografci::bekle(500);
    foto.cek(*f, QStringLiteral("calisma-alani-baglanmadan"));

    QTest::mouseClick(bul<QPushButton>(*f, "btnBaglan"), Qt::LeftButton);
    motorBekle(*f);
    foto.cek(*f, QStringLiteral("calisma-alani-bagli"));
    // Where the operator goes on after connecting: the screen shows the focus.
    std::printf("odak: %s\n", QApplication::focusWidget()
                                  ? qPrintable(QApplication::focusWidget()->objectName())
                                  : "(yok)");
    Fotografci::bekle(300);
    foto.cekEkran(QStringLiteral("odak-baglandiktan-sonra"));

    // A real confirmation box with the first question the seam answered: Qt's buttons in Turkish.
    if (diyaloglar.ilkSoru) {
        QMessageBox kutu(QMessageBox::Question,
                         diyaloglar.ilkSoru->section(QLatin1Char('\n'), 0, 0),
                         diyaloglar.ilkSoru->section(QLatin1Char('\n'), 1),
                         QMessageBox::Yes | QMessageBox::No, f);
        kutu.setWindowModality(Qt::NonModal);
        kutu.show();
        foto.cek(kutu, QStringLiteral("onay-kutusu"));
        kutu.hide();
    }

    // The left page control's pages.
    for (int i = 1; i < bul<QTabWidget>(*f, "grbSol")->count(); ++i) {
        bul<QTabWidget>(*f, "grbSol")->setCurrentIndex(i);
        foto.cek(*f, QStringLiteral("sol-") + dosyaAdi(bul<QTabWidget>(*f, "grbSol")->tabText(i)));
    }
    bul<QTabWidget>(*f, "grbSol")->setCurrentIndex(0);

    // The editing panel's pages that the operator can reach.
    bul<CollapseSplitter>(*f, "sptSorguDetay")->openSplitter();
    for (int i = 0; i < bul<QTabWidget>(*f, "PcDuzenleme")->count(); ++i) {
        if (!bul<QTabWidget>(*f, "PcDuzenleme")->isTabVisible(i))
            continue;
        bul<QTabWidget>(*f, "PcDuzenleme")->setCurrentIndex(i);
        foto.cek(*f, QStringLiteral("duzenleme-") +
                         dosyaAdi(bul<QTabWidget>(*f, "PcDuzenleme")->tabText(i)));
    }
    bul<CollapseSplitter>(*f, "sptSorguDetay")->closeSplitter();

    // The progress window's two faces: the compact wait, and the run with both bars.
    AnimasyonGoster(atBekle, QStringLiteral("Firma Listesi Oluşturuluyor."), 0, 0);
    if (FrmAnimationForm())
        foto.cek(*FrmAnimationForm(), QStringLiteral("ilerleme-bekle"));
    else
        foto.eksik(QStringLiteral("ilerleme penceresi (bekle)"));
    AnimasyonKapat();
    AnimasyonGoster(atAktar2, QStringLiteral("Aktarım İşlemi"), 12, 1200);
    for (int i = 0; i < 5; ++i)
        AnimasyonIlerlet(QStringLiteral("Muayeneler Aktarılıyor"), 100);
    if (FrmAnimationForm())
        foto.cek(*FrmAnimationForm(), QStringLiteral("ilerleme-aktar"));
    else
        foto.eksik(QStringLiteral("ilerleme penceresi (aktar)"));
    AnimasyonKapat();

    iptalEdilenAktarim(*f, foto, diyaloglar);

    // An all-groups transfer: the screen while it runs, once the progress window counts steps
    // (painted by the event loop between the engine's reports), then its log and the check list
    // it builds.
    QTest::mouseClick(bul<QPushButton>(*f, "btnTumunuAktar"), Qt::LeftButton);
    bool calisirken = false;
    Fotografci::bekle(
        [&] {
            if (!f->calisiyor())
                return true;
            TFrmAnimationForm *form = FrmAnimationForm();
            auto *sayac =
                form ? form->findChild<QLabel *>(QStringLiteral("lblComplated")) : nullptr;
            if (!form || !form->isVisible() || !sayac || sayac->text() == QLatin1String("0"))
                return false;
            Fotografci::bekle(50);
            foto.cekEkran(QStringLiteral("ilerleme-calisirken"));
            calisirken = true;
            return true;
        },
        10 * 60 * 1000);
    if (!calisirken)
        std::printf("the run ended before the progress window counted a step\n");
    motorBekle(*f);
    foto.cek(*f, QStringLiteral("kontrol-listesi"));
    bul<CollapseSplitter>(*f, "sptSorguDetay")->closeSplitter();
    bul<QTabWidget>(*f, "grbSol")->setCurrentWidget(bul<QWidget>(*f, "tsAktarimLoglari"));
    foto.cek(*f, QStringLiteral("aktarim-loglari-sonra"));
    bul<QTabWidget>(*f, "grbSol")->setCurrentWidget(bul<QWidget>(*f, "pgUpdate"));
    foto.cek(*f, QStringLiteral("aktarim-update-sonra"));
    bul<QTabWidget>(*f, "grbSol")->setCurrentIndex(0);

    // The query runner on the current group's source query.
    bul<QPlainTextEdit>(*f, "dbCalisacakSql")->setFocus();
    QTest::mouseClick(bul<QPushButton>(*f, "btnCalistir"), Qt::LeftButton);
    motorBekle(*f);
    Fotografci::bekle(500);
    foto.cek(*f, QStringLiteral("sorgu-sonucu"));

    // The query runner's error box, over the window once the run has ended.
    {
        MemTable &gruplar = f->Durum().mdSqlList;
        gruplar.edit();
        gruplar.setValue(QStringLiteral("FIRMASQL"), QStringLiteral("SELEC * FROM %frm.HASTA"));
        diyaloglar.resimli.insert(QStringLiteral("Sql Cümlesi Hatalı ! "),
                                  QStringLiteral("sorgu-hatasi"));
        QTest::mouseClick(bul<QPushButton>(*f, "btnCalistir"), Qt::LeftButton);
        motorBekle(*f);
        Fotografci::bekle(300);
        if (diyaloglar.resimli.contains(QStringLiteral("Sql Cümlesi Hatalı ! ")))
            foto.eksik(QStringLiteral("sorgu hatası kutusu gelmedi"));
        diyaloglar.resimli.clear();
        gruplar.cancel();
    }

    // The users window, where this build has it.
    if (!kullaniciPenceresi(*f, foto))
        foto.eksik(QStringLiteral("kullanıcı tanımları penceresi açılmadı"));

    bul<QTabWidget>(*f, "grbSol")->setCurrentIndex(0);
    Fotografci::bekle(100);
    // The window's own close ends the application's loop when it runs; none runs here.
    delete f;
    Dialogs::install(nullptr);
    return foto.tamam() ? 0 : 1;
}
