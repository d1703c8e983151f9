#include "TFrmAktarimIslemleri.h"

#include "AktarimCalistirma.h"
#include "AktarimSabitleri.h"
#include "AktarimSirasi.h"
#include "Animasyon.h"
#include "AyarlarPenceresi.h"
#include "BaglantiIslemleri.h"
#include "CalismaAlaniDurumu.h"
#include "CalismaAlaniGozlemcisi.h"
#include "CalismaGecmisiSayfasi.h"
#include "CalismaKaydi.h"
#include "CalismaKilidi.h"
#include "CollapseSplitter.h"
#include "Dialogs.h"
#include "FirmaKatalogu.h"
#include "FirmaListesi.h"
#include "FirmaListesiVerisi.h"
#include "Guard.h"
#include "ImageComboBox.h"
#include "MemTable.h"
#include "MotorKoprusu.h"
#include "PanelStatusBar.h"
#include "SorguCalistirma.h"
#include "SqlDuzenleme.h"
#include "TabloGorunumleri.h"
#include "TabloKontrolleri.h"
#include "VersiyonBilgisi.h"
#include "WorkspaceActions.h"
#include "WorkspaceLayout.h"
#include "WorkspaceWidgets.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEventLoop>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <utility>

namespace {
// Scrolls the grid's current row into sight. What changed is laid out first (a reload's rows, a
// list made shorter by the transfer box that appears after a connect): else the scroll would be
// measured against the old sizes and the row could end up out of sight.
AyarlarPenceresi::BaglantiKutulari baglantiKutulari(const WorkspaceWidgets &w) {
    return {w.ImgFirmaBilgisi, w.edtDataSource,     w.EdtKullaniciAdi,
            w.EdtSifresi,      w.edtNorvaleCatolog, w.edtHost};
}

void gecerliSatiriGoster(QTableView &aGrid) {
    if (QWidget *ust = aGrid.parentWidget(); ust && ust->layout())
        ust->layout()->activate();
    aGrid.doItemsLayout();
    const QModelIndex gecerli = aGrid.currentIndex();
    if (gecerli.isValid())
        aGrid.scrollTo(gecerli);
}
} // namespace

TFrmAktarimIslemleri::TFrmAktarimIslemleri(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FrmAktarimIslemleri"));
    setWindowTitle(QStringLiteral("Tembrix Yazılım - Veri Tabanı Aktarım"));

    m_w = std::make_unique<WorkspaceWidgets>();
    mdFirmaListesi = new MemTable(QStringLiteral("mdFirmaListesi"), this);
    FirmaListesiTanimla(*mdFirmaListesi);
    m_durum = std::make_unique<CalismaAlaniDurumu>();
    m_gozlemci = std::make_unique<CalismaAlaniGozlemcisi>(*this, *m_durum);
    m_kopru = std::make_unique<MotorKoprusu>(*m_gozlemci);
    m_is = std::make_unique<MotorIsParcacigi>(*m_kopru);
    m_durum->motor = &m_is->motor();
    m_kilit = new CalismaKilidi(this, this);

    WorkspaceLayout::build(*this);
    WorkspaceActions::build(*this);
    WorkspaceActions::linkButtons(*this);
    TabloGorunumleri::Kur(*this, *m_durum);
    baglaDurum();
    baglaAktarim();
    baglaDuzenleme();
    baglaGorusOneri();
    baglaKullaniciIslemleri();
    // The query runner of the middle panel: a child that wires its controls itself.
    new SorguCalistirma(*this, *m_durum);

    // The current group stays in sight when the list is loaded again and when a connect or a run
    // has ended (the list is then shorter by the transfer box).
    // (After a reload the cursor is placed once the rows are in: the scroll waits for it.)
    connect(m_w->grdFirmaSql->model(), &QAbstractItemModel::modelReset, this, [this] {
        QTimer::singleShot(0, m_w->grdFirmaSql, [this] { gecerliSatiriGoster(*m_w->grdFirmaSql); });
    });
    connect(this, &TFrmAktarimIslemleri::calismaBitti, this,
            [this] { gecerliSatiriGoster(*m_w->grdFirmaSql); });
    // A run that has ended is in the history at once when it is in sight.
    connect(this, &TFrmAktarimIslemleri::calismaBitti, this, [this] {
        if (m_w->grbSol->currentWidget() == m_w->pgAktarimGecmisi)
            guarded([this] { m_w->pgAktarimGecmisi->yukle(); });
    });

    m_kilit->serbestBirak(m_w->btnKapat);
    connect(m_w->btnKapat, &QPushButton::clicked, this,
            [this] { guarded([this] { btnKapatClick(); }); });
    connect(m_w->sptSorguDetay, &CollapseSplitter::afterOpen, this,
            [this] { guarded([this] { sptSorguDetayAfterOpen(); }); });
    connect(m_w->sptSorguDetay, &CollapseSplitter::afterClose, this,
            [this] { guarded([this] { sptSorguDetayAfterClose(); }); });

    FormCreate();
}

TFrmAktarimIslemleri::~TFrmAktarimIslemleri() {
    // Work still under way gets no more answers from this window; the worker ends it and closes
    // its connections before the tables it reports into go.
    m_kopru->kapat();
    m_is.reset();
    m_durum->motor = nullptr;
    m_kilit->ac();
    // The grids and memos go first: they watch the memory tables of the state.
    delete takeCentralWidget();
    m_durum.reset();
    SetAktarimSabitleri(nullptr);
}

void TFrmAktarimIslemleri::baglaDurum() {
    bagla(m_w->ActBaglantiAyarlari, &QAction::triggered, &TFrmAktarimIslemleri::btnBaglanClick);
    bagla(m_w->btnUpdateCalistir, &QPushButton::clicked,
          &TFrmAktarimIslemleri::btnUpdateCalistirClick);
    bagla(m_w->btnDegisikligiCek, &QPushButton::clicked,
          &TFrmAktarimIslemleri::btnDegisikligiCekClick);
    // A mouse click on a cell; moving with the keyboard loads no update statements.
    bagla(m_w->grdFirmaSql, &QTableView::clicked,
          &TFrmAktarimIslemleri::grdFirmaSqlDBTableView1CellClick);
    bagla(m_w->dbBirlestir, &QCheckBox::toggled,
          &TFrmAktarimIslemleri::dbBirlestirPropertiesEditValueChanged);

    // The values the operations read follow their controls.
    connect(m_w->ImgFirmaBilgisi, &ImageComboBox::valueChanged, this, [this] {
        const QVariant deger = m_w->ImgFirmaBilgisi->value();
        m_durum->firmaDegeri = deger.isValid() ? deger.toString() : QString();
    });
    connect(m_w->dtBastarihi, &QDateEdit::dateChanged, this,
            [this](QDate tarih) { m_durum->dtBastarihi = tarih; });
    connect(m_w->dtBittarihi, &QDateEdit::dateChanged, this,
            [this](QDate tarih) { m_durum->dtBittarihi = tarih; });
    m_durum->dtBastarihi = m_w->dtBastarihi->date();
    m_durum->dtBittarihi = m_w->dtBittarihi->date();
}

void TFrmAktarimIslemleri::FormCreate() {
    // One guard: a failing step skips the later ones and the window opens all the same.
    guarded([this] {
        const QString versiyon = VersiyonMetni(VersiyonBilgisiOku());
        setProgramVersiyonu(versiyon);
        m_w->StBar->setPanelText(PanelVersion, versiyon);

        FirmaListesiYukle();
        AyarlariOku();
    });
}

void TFrmAktarimIslemleri::FirmaListesiYukle() {
    ::FirmaListesiYukle(*mdFirmaListesi, *m_w->ImgFirmaBilgisi);
}

void TFrmAktarimIslemleri::ShowModal() {
    m_showError = nullptr;
    setWindowModality(Qt::ApplicationModal);
    // The normal geometry is centred on the screen; the window opens maximised over it.
    if (QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        resize(area.size() * 0.85);
        move(area.center() - rect().center());
    }
    QEventLoop loop;
    connect(this, &TFrmAktarimIslemleri::kapatildi, &loop, &QEventLoop::quit);
    m_showingModal = true;
    showMaximized();
    m_showingModal = false;
    if (m_showError)
        std::rethrow_exception(std::exchange(m_showError, nullptr));
    if (isVisible())
        loop.exec();
}

void TFrmAktarimIslemleri::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    // A log page's width follows the window's (WorkspaceLayout::solGenislik).
    if (m_w && m_w->grbSol)
        m_w->grbSol->setFixedWidth(WorkspaceLayout::solGenislik(*this));
}

void TFrmAktarimIslemleri::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    if (!m_showingModal) {
        guarded([this] { FormShow(); });
        return;
    }
    try {
        FormShow();
    } catch (...) {
        m_showError = std::current_exception();
    }
}

void TFrmAktarimIslemleri::FormShow() {
    const QDate bugun = QDate::currentDate();
    m_w->dtBastarihi->setDate(bugun);
    m_w->dtBittarihi->setDate(bugun);
    m_w->PcDuzenleme->setCurrentIndex(0);
    m_w->sptSorguDetay->closeSplitter();
}

void TFrmAktarimIslemleri::closeEvent(QCloseEvent *event) {
    // The window stays while a run works on its tables: the operator may cancel the run, and the
    // window closes once it has ended.
    if (calisiyor()) {
        event->ignore();
        guarded([this] { calisirkenKapat(); });
        return;
    }
    // A reload that holds the window (the catalogue, the rights) is still on the stack: the close
    // comes through once it has let the window go.
    if (m_kilit->kilitli()) {
        event->ignore();
        QTimer::singleShot(100, this, &QWidget::close);
        return;
    }
    event->accept();
    guarded([this] { FormClose(); });
    emit kapatildi();
}

void TFrmAktarimIslemleri::FormClose() {
    SetAktarimSabitleri(nullptr);
    QCoreApplication::quit();
}

void TFrmAktarimIslemleri::btnKapatClick() { close(); }

void TFrmAktarimIslemleri::calisirkenKapat() {
    if (m_kapanacak)
        return;
    if (!Dialogs::current().question(TFrmAnimationForm::IptalSorusu,
                                     TFrmAnimationForm::IptalBasligi,
                                     Dialogs::Buttons::YesNoDefaultNo, Dialogs::Icon::Question))
        return;
    // The run may have ended while the operator read the question.
    if (!calisiyor()) {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_kapanacak = true;
    IslemiIptalEt();
}

void TFrmAktarimIslemleri::sptSorguDetayAfterOpen() {
    m_w->grbOrtaPanel->setVisible(false);
    m_w->grbSqlDuzenleme->setVisible(true);
    // Measured against the panel now beside it.
    m_w->grbSol->setFixedWidth(WorkspaceLayout::solGenislik(*this));
    SqlDegisiklikIsteyen();
}

void TFrmAktarimIslemleri::sptSorguDetayAfterClose() {
    m_w->grbSqlDuzenleme->setVisible(false);
    m_w->grbOrtaPanel->setVisible(true);
    m_w->grbSol->setFixedWidth(WorkspaceLayout::solGenislik(*this));
}

void TFrmAktarimIslemleri::AyarlariOku() { AyarlarPenceresi::AyarlariOku(baglantiKutulari(*m_w)); }

std::optional<AktarimAyarlari> TFrmAktarimIslemleri::KaydedilecekAyarlar() {
    return AyarlarPenceresi::KaydedilecekAyarlar(baglantiKutulari(*m_w));
}

void TFrmAktarimIslemleri::FirmaGruplariYukle() { FirmaKatalogu::FirmaGruplariYukle(*m_durum); }

void TFrmAktarimIslemleri::GrupUpdateSqlYukle(qint64 aGrupId) {
    FirmaKatalogu::GrupUpdateSqlYukle(*m_durum, aGrupId);
}

bool TFrmAktarimIslemleri::calisiyor() const { return (m_is && m_is->calisiyor()) || m_bitiyor; }

void TFrmAktarimIslemleri::IslemiIptalEt() {
    if (m_is)
        m_is->iptalEt();
}

bool TFrmAktarimIslemleri::MotoraIsVer(MotorIsParcacigi::Is aIs,
                                       MotorIsParcacigi::Bitince aBitince) {
    if (calisiyor())
        return false;
    m_kilit->kilitle();
    // Who runs, for the run record, taken with the work.
    const CalismaKimligi kimlik{lvKullaniciId, QString(), QString()};
    aIs = [kimlik, is = std::move(aIs)](AktarimMotoru &m) {
        m.setCalismaKimligi(kimlik);
        is(m);
    };
    return m_is->baslat(std::move(aIs), [this, bitince = std::move(aBitince)](
                                            std::exception_ptr hata) { isBitti(bitince, hata); });
}

void TFrmAktarimIslemleri::isBitti(const MotorIsParcacigi::Bitince &aBitince,
                                   std::exception_ptr aHata) {
    m_kopru->bosalt();
    // The reports are being handled further up (one of them lets events through, as the
    // progress window does when it appears): the end waits for them, else its boxes would open
    // under a progress window that is still to close.
    // Until then the work counts as running: no new work starts and a close asks first.
    if (m_kopru->bosaltiyor()) {
        m_bitiyor = true;
        QTimer::singleShot(0, this, [this, aBitince, aHata] { isBitti(aBitince, aHata); });
        return;
    }
    m_bitiyor = false;
    m_gozlemci->baglaniyor = false;
    m_kilit->ac();
    // The operator closed the window and cancelled the run: its end shows nothing more, and the
    // window closes.
    if (std::exchange(m_kapanacak, false)) {
        emit calismaBitti();
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (aBitince)
        guarded([&] { aBitince(aHata); });
    else if (aHata)
        guarded([&] { std::rethrow_exception(aHata); });
    emit calismaBitti();
}

void TFrmAktarimIslemleri::btnBaglanClick() {
    if (calisiyor())
        return;
    m_gozlemci->baglaniyor = true;
    BaglantiIslemleri::btnBaglanClick(*this, *m_durum);
    if (!calisiyor())
        m_gozlemci->baglaniyor = false;
}

void TFrmAktarimIslemleri::btnUpdateCalistirClick() {
    const CalismaDegerleri degerler = m_durum->calismaDegerleri();
    MotoraIsVer([=](AktarimMotoru &m) { m.UCalistir(degerler); });
}

void TFrmAktarimIslemleri::btnDegisikligiCekClick() {
    const CalismaKilidi::Kapsam kilit(*m_kilit);
    FirmaKatalogu::DegisikligiCek(*m_durum);
}

void TFrmAktarimIslemleri::grdFirmaSqlDBTableView1CellClick() {
    const CalismaKilidi::Kapsam kilit(*m_kilit);
    FirmaKatalogu::GrupHucresiTiklandi(*m_durum);
}

void TFrmAktarimIslemleri::dbBirlestirPropertiesEditValueChanged() {
    const bool isaretli = m_w->dbBirlestir->isChecked();
    // The dates follow the box even when the reload fails.
    m_w->dtBastarihi->setEnabled(isaretli);
    m_w->dtBittarihi->setEnabled(isaretli);
    const CalismaKilidi::Kapsam kilit(*m_kilit);
    FirmaKatalogu::DbBirlestirDegisti(*m_durum, isaretli);
}

void TFrmAktarimIslemleri::baglaAktarim() {
    // Both actions of a button run the same handler: the switch decides the mode at the start.
    bagla(m_w->ActAktarim, &QAction::triggered, &TFrmAktarimIslemleri::btnAktarClick);
    bagla(m_w->ActTruncate, &QAction::triggered, &TFrmAktarimIslemleri::btnAktarClick);
    bagla(m_w->ActAktarimTumu, &QAction::triggered, &TFrmAktarimIslemleri::btnTumunuAktarClick);
    bagla(m_w->ActTruncateTumu, &QAction::triggered, &TFrmAktarimIslemleri::btnTumunuAktarClick);
    bagla(m_w->chcTruncateIslemi, &QCheckBox::toggled,
          &TFrmAktarimIslemleri::chcTruncateIslemiPropertiesChange);
    connect(m_w->chcKontrolGroup, &QListWidget::itemChanged, this, [this](QListWidgetItem *aItem) {
        guarded([this, aItem] {
            kontrolIsaretiKaydet(aItem);
            chcKontrolGroupClickCheck();
        });
    });
}

bool TFrmAktarimIslemleri::katalogdanFarkliOnay(const QList<GrupGoruntusu> &aGruplar) {
    // Statements edited in the window (the query runner's memo is the group's source query) are
    // never taken silently: the operator confirms the groups that would run them.
    const QStringList farkli = m_durum->katalogdanFarkliGruplar(aGruplar);
    if (farkli.isEmpty())
        return true;
    return Dialogs::current().question(KatalogdanFarkliMetni + farkli.join(QStringLiteral(", ")) +
                                           QStringLiteral("\nDevam edilsin mi?"),
                                       applicationTitle(), Dialogs::Buttons::YesNoDefaultNo,
                                       Dialogs::Icon::Question);
}

void TFrmAktarimIslemleri::btnAktarClick() {
    // What the run works on is taken now; nothing done in the window later changes it.
    const CalismaDegerleri degerler = m_durum->calismaDegerleri();
    const GrupGoruntusu grup = m_durum->gecerliGrup();
    const bool truncate = m_w->chcTruncateIslemi->isChecked();
    if (!katalogdanFarkliOnay({grup}))
        return;
    MotoraIsVer([=](AktarimMotoru &m) { m.TekGrup(degerler, grup, truncate); });
}

void TFrmAktarimIslemleri::btnTumunuAktarClick() {
    const CalismaDegerleri degerler = m_durum->calismaDegerleri();
    const QList<GrupGoruntusu> gruplar = m_durum->grupGoruntuleri();
    const bool truncate = m_w->chcTruncateIslemi->isChecked();
    // A clean-up empties the target's tables: the operator confirms it, with the target's name.
    if (truncate &&
        !Dialogs::current().question(
            QStringLiteral("%1 veritabanında %2 grubun tabloları temizlenecek. Devam "
                           "edilsin mi?")
                .arg(degerler.FTembrixCatolog)
                .arg(gruplar.size()),
            applicationTitle(), Dialogs::Buttons::YesNoDefaultNo, Dialogs::Icon::Question))
        return;
    if (!katalogdanFarkliOnay(gruplar))
        return;
    const qint64 kullaniciId = lvKullaniciId;
    MotoraIsVer([=](AktarimMotoru &m) { m.Tumu(degerler, gruplar, truncate, kullaniciId); });
}

void TFrmAktarimIslemleri::chcTruncateIslemiPropertiesChange() {
    AktarimCalistirma::chcTruncateIslemiPropertiesChange(m_w->chcTruncateIslemi->isChecked(),
                                                         {m_w->btnAktar, m_w->btnTumunuAktar,
                                                          m_w->ActAktarim, m_w->ActAktarimTumu,
                                                          m_w->ActTruncate, m_w->ActTruncateTumu});
}

void TFrmAktarimIslemleri::KontrolListesiOlustur(qint64 aCalismaId) {
    m_kontrolCalismaId = aCalismaId;
    TabloKontrolleri::KontrolListesiOlustur(
        m_durum->mdSqlList, *m_w->chcKontrolGroup, *m_w->lblAktarimAciklama, lvToplamSayi,
        {[this] { m_w->PcDuzenleme->setCurrentWidget(m_w->PgKontrol); },
         [this] { m_w->sptSorguDetay->openSplitter(); }});
}

void TFrmAktarimIslemleri::kontrolIsaretiKaydet(QListWidgetItem *aItem) {
    if (m_kontrolCalismaId <= 0 || !aItem)
        return;
    const bool isaretli = aItem->checkState() == Qt::Checked;
    try {
        CalismaKaydi::kontrolIsaretlendi(m_kontrolCalismaId, aItem->data(Qt::UserRole).toInt(),
                                         aItem->text(), isaretli, lvKullaniciId);
    } catch (...) {
        // The list shows what the record holds.
        const QSignalBlocker sessiz(m_w->chcKontrolGroup);
        aItem->setCheckState(isaretli ? Qt::Unchecked : Qt::Checked);
        throw;
    }
}

void TFrmAktarimIslemleri::chcKontrolGroupClickCheck() {
    TabloKontrolleri::chcKontrolGroupClickCheck(m_durum->mdSqlList, *m_w->chcKontrolGroup,
                                                *m_w->lblAktarimAciklama, lvToplamSayi);
}

void TFrmAktarimIslemleri::baglaDuzenleme() {
    bagla(m_w->PcDuzenleme, &QTabWidget::currentChanged, &TFrmAktarimIslemleri::PcDuzenlemeChange);
    bagla(m_w->ActYeniSql, &QAction::triggered, &TFrmAktarimIslemleri::BtnYeniClick);
    bagla(m_w->ActSqlKaydet, &QAction::triggered, &TFrmAktarimIslemleri::BtnKaydetClick);
    bagla(m_w->ActSqlSil, &QAction::triggered, &TFrmAktarimIslemleri::BtnSilClick);
    bagla(m_w->BtnVazgec, &QPushButton::clicked, &TFrmAktarimIslemleri::BtnVazgecClick);
    bagla(m_w->chcListeDuzenlemeAktif, &QCheckBox::toggled,
          &TFrmAktarimIslemleri::chcListeDuzenlemeAktifPropertiesChange);
    bagla(m_w->ActAktifFirmaDuzenle, &QAction::triggered,
          &TFrmAktarimIslemleri::chcListeDuzenlemeAktifPropertiesChange);

    // The rules take over from the buttons' actions at the list's first change of state, and
    // read the current row too: a load hands over its rows after the state has changed. The
    // person list shares the handler.
    MemTable &gruplar = m_durum->mdSqlList;
    bagla(&gruplar, &MemTable::stateChanged, &TFrmAktarimIslemleri::dsMdSqlListStateChange);
    bagla(&gruplar, &MemTable::currentRowChanged, &TFrmAktarimIslemleri::dsMdSqlListStateChange);
    bagla(&gruplar, &MemTable::rowsReset, &TFrmAktarimIslemleri::dsMdSqlListStateChange);
    bagla(&m_durum->mdDegisklikIsteyen, &MemTable::stateChanged,
          &TFrmAktarimIslemleri::dsMdSqlListStateChange);
}

void TFrmAktarimIslemleri::SqlDegisiklikIsteyen() {
    const CalismaKilidi::Kapsam kilit(*m_kilit);
    SqlDuzenleme::SqlDegisiklikIsteyen(m_durum->mdDegisklikIsteyen,
                                       *m_w->ImgDuzenlemeIsteyenAdSoyad);
}

void TFrmAktarimIslemleri::PcDuzenlemeChange() {
    const CalismaKilidi::Kapsam kilit(*m_kilit);
    SqlDuzenleme::PcDuzenlemeChange(m_w->PcDuzenleme->currentIndex(), *m_durum,
                                    *m_w->grbButonListesi);
}

void TFrmAktarimIslemleri::dsMdSqlListStateChange() {
    SqlDuzenleme::dsMdSqlListStateChange(m_durum->mdSqlList,
                                         {m_w->BtnYeni, m_w->BtnKaydet, m_w->BtnSil, m_w->BtnVazgec,
                                          m_w->grbYeniIslemler, m_w->TsDuzenleme});
}

bool TFrmAktarimIslemleri::SonAktarimSirasiAl(std::function<void(qint64)> aBitince) {
    // The target's connection lives on the engine's thread: the query runs there, with what it
    // needs taken now.
    const QString firma = m_durum->firmaDegeri;
    const qint64 listede = AktarimSirasi::ListedekiEnBuyuk(m_durum->mdSqlList);
    auto sira = std::make_shared<qint64>(0);
    return MotoraIsVer(
        [firma, listede, sira](AktarimMotoru &m) {
            *sira = AktarimSirasi::SonAktarimSirasiAl(m.BaglantiNorvale, firma, listede);
        },
        [sira, bitince = std::move(aBitince)](std::exception_ptr hata) {
            if (hata)
                std::rethrow_exception(hata);
            bitince(*sira);
        });
}

void TFrmAktarimIslemleri::BtnYeniClick() {
    MemTable &gruplar = m_durum->mdSqlList;
    if (SqlDuzenleme::Duzenleniyor(gruplar))
        return;
    gruplar.append();
    // A new group starts from empty boxes, not from the previous one's.
    m_w->cxDBTextEdit2->clear();
    m_w->cxDBMemo2->clear();
    m_w->grbYeniIslemler->setVisible(true);
    // The largest number there is, not the next one; it does not reach the new row.
    SonAktarimSirasiAl(
        [this](qint64 aSira) { m_w->edtAktarimSira->setText(QString::number(aSira)); });
}

void TFrmAktarimIslemleri::BtnKaydetClick() {
    // The boxes of "Yeni Sql Tanımı" and what a new group needs to run.
    const WorkspaceWidgets &w = *m_w;
    SqlDuzenleme::BtnKaydetClick(
        *m_durum, {{QStringLiteral("GRUP_ADI"), QStringLiteral("Grup Adı"),
                    [&w] { return w.cxDBTextEdit2->text(); }, true},
                   {QStringLiteral("GRUP_ACIKLAMA"), QStringLiteral("Grup Açıklama"),
                    [&w] { return w.cxDBMemo2->toPlainText(); }},
                   {QStringLiteral("AKTARIM_SIRA"), QStringLiteral("Aktarım Sıra"),
                    [&w] { return w.edtAktarimSira->text(); }, false, true},
                   {QStringLiteral("INSERTSQL"), QStringLiteral("Insert Sql"), {}, true}});
}

void TFrmAktarimIslemleri::BtnSilClick() {
    // What deleting a group should do is not settled: the list stays as it is.
}

void TFrmAktarimIslemleri::BtnVazgecClick() { SqlDuzenleme::BtnVazgecClick(m_durum->mdSqlList); }

void TFrmAktarimIslemleri::chcListeDuzenlemeAktifPropertiesChange() {
    // What editing a result cell does belongs to the query runner; this only allows it or not.
    m_w->grdCalisanSql->setEditTriggers(m_w->chcListeDuzenlemeAktif->isChecked()
                                            ? QAbstractItemView::DoubleClicked |
                                                  QAbstractItemView::EditKeyPressed |
                                                  QAbstractItemView::AnyKeyPressed
                                            : QAbstractItemView::NoEditTriggers);
}
