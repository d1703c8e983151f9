#include "TFrmAktarimIslemleri.h"

#include "CollapseSplitter.h"
#include "FirmaListesi.h"
#include "Guard.h"
#include "MemTable.h"
#include "PanelStatusBar.h"
#include "VersiyonBilgisi.h"
#include "WorkspaceActions.h"
#include "WorkspaceLayout.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEventLoop>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <utility>

TFrmAktarimIslemleri::TFrmAktarimIslemleri(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FrmAktarimIslemleri"));
    setWindowTitle(QStringLiteral("Tembrix Yazılım - Veri Tabanı Aktarım"));

    mdFirmaListesi = new MemTable(QStringLiteral("mdFirmaListesi"), this);
    FirmaListesiTanimla(*mdFirmaListesi);

    WorkspaceLayout::build(*this);
    WorkspaceActions::build(*this);
    WorkspaceActions::linkButtons(*this);

    connect(btnKapat, &QPushButton::clicked, this,
            [this] { guarded([this] { btnKapatClick(); }); });
    connect(sptSorguDetay, &CollapseSplitter::afterOpen, this,
            [this] { guarded([this] { sptSorguDetayAfterOpen(); }); });
    connect(sptSorguDetay, &CollapseSplitter::afterClose, this,
            [this] { guarded([this] { sptSorguDetayAfterClose(); }); });

    FormCreate();
}

TFrmAktarimIslemleri::~TFrmAktarimIslemleri() = default;

void TFrmAktarimIslemleri::FormCreate() {
    // One guard: a failing step skips the later ones and the window opens all the same.
    guarded([this] {
        const QString versiyon = VersiyonMetni(VersiyonBilgisiOku());
        setProgramVersiyonu(versiyon);
        StBar->setPanelText(PanelVersion, versiyon);

        FirmaListesiYukle();
    });
}

void TFrmAktarimIslemleri::FirmaListesiYukle() {
    ::FirmaListesiYukle(*mdFirmaListesi, *ImgFirmaBilgisi);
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
    dtBastarihi->setDate(bugun);
    dtBittarihi->setDate(bugun);
    PcDuzenleme->setCurrentIndex(0);
    sptSorguDetay->closeSplitter();
}

void TFrmAktarimIslemleri::closeEvent(QCloseEvent *event) {
    event->accept();
    guarded([this] { FormClose(); });
    emit kapatildi();
}

void TFrmAktarimIslemleri::FormClose() { QCoreApplication::quit(); }

void TFrmAktarimIslemleri::btnKapatClick() { close(); }

void TFrmAktarimIslemleri::sptSorguDetayAfterOpen() {
    grbSol->setFixedWidth(WorkspaceLayout::SolGenislik);
    grbOrtaPanel->setVisible(false);
    grbSqlDuzenleme->setVisible(true);
}

void TFrmAktarimIslemleri::sptSorguDetayAfterClose() {
    grbSol->setFixedWidth(WorkspaceLayout::SolGenislik);
    grbSqlDuzenleme->setVisible(false);
    grbOrtaPanel->setVisible(true);
}
