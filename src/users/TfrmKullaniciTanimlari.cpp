#include "TfrmKullaniciTanimlari.h"

#include "AnimasyonOturumu.h"
#include "AppError.h"
#include "AramaliAgac.h"
#include "AramaliTablo.h"
#include "Dialogs.h"
#include "DuzenlemeBaglantisi.h"
#include "Guard.h"
#include "KullaniciTablolari.h"
#include "MemTable.h"
#include "MemTableModel.h"
#include "TJsonParsing.h"
#include "YetkiAgaciModeli.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

using namespace KullaniciTablolari;

namespace {
// Three optional digits of area code in parentheses, then seven required digits; the literals
// are part of the value and an empty position shows as an underscore.
const QString TelefonMaskesi = QStringLiteral("(000)999-9999;_");
} // namespace

TfrmKullaniciTanimlari::TfrmKullaniciTanimlari(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmKullaniciTanimlari"));
    setWindowTitle(QStringLiteral("Kullanıcı Tanımları"));

    // Both tables need their fields before any widget is built, because YetkiAgaciModeli and
    // DuzenlemeBaglantisi look fields up by name in their constructors.
    mdKullaniciListesi = new MemTable(QStringLiteral("mdKullaniciListesi"), this);
    KullaniciListesiTanimla(*mdKullaniciListesi);
    KullaniciYetkileri = new MemTable(QStringLiteral("KullaniciYetkileri"), this);
    KullaniciYetkileriTanimla(*KullaniciYetkileri);

    auto *bolucu = new QSplitter(Qt::Horizontal, this);
    bolucu->setChildrenCollapsible(false);
    bolucu->addWidget(kullaniciListesiKur());
    pcKullanici = new QTabWidget(bolucu);
    pcKullanici->setObjectName(QStringLiteral("pcKullanici"));
    pcKullanici->addTab(tanimlarKur(), QStringLiteral("Kullanıcı Tanımları"));
    pcKullanici->addTab(yetkilerKur(), QStringLiteral("Kullanıcı Yetki Tanımları"));
    pcKullanici->setCurrentWidget(tsKullaniciTanimlari);
    bolucu->addWidget(pcKullanici);
    bolucu->setStretchFactor(0, 2);
    bolucu->setStretchFactor(1, 3);

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(bolucu);
    resize(960, 600);
    // Comes last: it needs the list grid's selection model, which setModel creates in
    // kullaniciListesiKur.
    baglaListe();
}

TfrmKullaniciTanimlari::~TfrmKullaniciTanimlari() {
    // The widgets go first, while the tables they show and edit still exist: a focused edit that
    // is left on the way out still writes into its table.
    if (QWidget *odak = focusWidget())
        odak->clearFocus();
    // Direct children only, since each deletes its own descendants; a deeper search would list
    // widgets already gone when their turn comes. Without this step the tables would go first, as
    // Qt deletes children in the order they were added.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

QWidget *TfrmKullaniciTanimlari::kullaniciListesiKur() {
    auto *kutu = new QGroupBox(QStringLiteral("Kullanıcı Listesi"));
    grdKullaniciListesi = new AramaliTablo(kutu);
    grdKullaniciListesi->setObjectName(QStringLiteral("grdKullaniciListesi"));
    // The model's row numbers are used as table row numbers in baglaListe and on a click, so a
    // sorting or filtering layer between grid and model would select the wrong operator.
    m_listeModeli = new MemTableModel(
        *mdKullaniciListesi, {QStringLiteral("KULLANICIADI"), QStringLiteral("KULLANICISOYAD")},
        {QStringLiteral("Kullanıcı Adı"), QStringLiteral("Kullanıcı Soyadı")}, this);
    grdKullaniciListesi->setModel(m_listeModeli);
    grdKullaniciListesi->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdKullaniciListesi->setSelectionMode(QAbstractItemView::SingleSelection);
    grdKullaniciListesi->verticalHeader()->hide();
    grdKullaniciListesi->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto *duzen = new QVBoxLayout(kutu);
    duzen->addWidget(grdKullaniciListesi);
    return kutu;
}

QWidget *TfrmKullaniciTanimlari::tanimlarKur() {
    tsKullaniciTanimlari = new QWidget;
    tsKullaniciTanimlari->setObjectName(QStringLiteral("tsKullaniciTanimlari"));
    auto *kutu = new QGroupBox(QStringLiteral("Kullanıcı Tanım"), tsKullaniciTanimlari);
    // The details are shown only: their boxes look it.
    kutu->setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"] { background: #f2f2f2; }"));
    auto *form = new QFormLayout;
    const auto edit = [&](QLineEdit *&aEdit, const char *aAd, const QString &aEtiket,
                          const QString &aAlan, const QString &aMaske = {}) {
        aEdit = new QLineEdit(kutu);
        aEdit->setObjectName(QString::fromLatin1(aAd));
        if (!aMaske.isEmpty())
            aEdit->setInputMask(aMaske);
        // Nothing typed here could be stored: operators are kept by the central database's
        // administration. The edit shows, and can be selected and copied from.
        aEdit->setReadOnly(true);
        new DuzenlemeBaglantisi(*aEdit, *mdKullaniciListesi, aAlan);
        form->addRow(aEtiket, aEdit);
    };
    edit(edtTcKimlikNo, "edtTcKimlikNo", QStringLiteral("Tc Kimlik No"),
         QStringLiteral("TCKIMLIKNO"));
    edit(edtAdi, "edtAdi", QStringLiteral("Adı"), QStringLiteral("KULLANICIADI"));
    edit(edtSoyadi, "edtSoyadi", QStringLiteral("Soyadı"), QStringLiteral("KULLANICISOYAD"));
    edit(edtGirisAdi, "edtGirisAdi", QStringLiteral("Giriş Adı"), QStringLiteral("GIRISADI"));
    edit(edtSifresi, "edtSifresi", QStringLiteral("şifresi"), QStringLiteral("SIFRESI"));
    // Never readable, and never copied out of the edit.
    edtSifresi->setEchoMode(QLineEdit::Password);
    edit(edtGorevi, "edtGorevi", QStringLiteral("Görevi"), QStringLiteral("GOREVI"));
    edit(edtTelefonNo, "edtTelefonNo", QStringLiteral("Telefon No"), QStringLiteral("TELEFONNO"),
         TelefonMaskesi);
    edit(edtEmail, "edtEmail", QStringLiteral("E-Mail Adresi"), QStringLiteral("EMAIL"));
    chcAktif = new QCheckBox(QStringLiteral("Aktif"), kutu);
    chcAktif->setObjectName(QStringLiteral("chcAktif"));
    new DuzenlemeBaglantisi(*chcAktif, *mdKullaniciListesi, QStringLiteral("AKTIF"));
    // Shown, not changed: neither a click nor a key reaches it.
    chcAktif->setAttribute(Qt::WA_TransparentForMouseEvents);
    chcAktif->setFocusPolicy(Qt::NoFocus);
    form->addRow(QString(), chcAktif);

    // Operators and their rights are kept in the central database by its administration, not
    // here: the window has nothing to store, so these buttons are off.
    const auto dugme = [&](const char *aAd, const QString &aMetin) {
        auto *b = new QPushButton(aMetin, kutu);
        b->setObjectName(QString::fromLatin1(aAd));
        b->setAutoDefault(false);
        return b;
    };
    btnYeni = dugme("btnYeni", QStringLiteral("Yeni"));
    btnKaydet = dugme("btnKaydet", QStringLiteral("Kaydet"));
    btnVazgec = dugme("btnVazgec", QStringLiteral("Vazgeç"));
    for (QPushButton *b : {btnYeni, btnKaydet, btnVazgec})
        b->setEnabled(false);
    btnKapat = dugme("btnKapat", QStringLiteral("Kapat"));
    connect(btnKapat, &QPushButton::clicked, this,
            [this] { guarded([this] { cxButton4Click(); }); });

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    for (QPushButton *b : {btnYeni, btnKaydet, btnVazgec, btnKapat})
        dugmeler->addWidget(b);
    auto *kutuDuzeni = new QVBoxLayout(kutu);
    kutuDuzeni->addLayout(form);
    kutuDuzeni->addStretch();
    kutuDuzeni->addLayout(dugmeler);
    auto *sayfa = new QVBoxLayout(tsKullaniciTanimlari);
    sayfa->addWidget(kutu);
    return tsKullaniciTanimlari;
}

QWidget *TfrmKullaniciTanimlari::yetkilerKur() {
    tsKullaniciYetkileri = new QWidget;
    tsKullaniciYetkileri->setObjectName(QStringLiteral("tsKullaniciYetkileri"));
    auto *kutu = new QGroupBox(QStringLiteral("Kullanıcı Yetkileri"), tsKullaniciYetkileri);
    grdkullaniciYetki = new AramaliAgac(kutu);
    grdkullaniciYetki->setObjectName(QStringLiteral("grdkullaniciYetki"));
    gtvUserAllPrivs = new YetkiAgaciModeli(*KullaniciYetkileri, this);
    gtvUserAllPrivs->setObjectName(QStringLiteral("gtvUserAllPrivs"));
    grdkullaniciYetki->setModel(gtvUserAllPrivs);
    grdkullaniciYetki->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdkullaniciYetki->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdkullaniciYetki->setUniformRowHeights(true);
    grdkullaniciYetki->setAllColumnsShowFocus(true);
    QHeaderView *baslik = grdkullaniciYetki->header();
    baslik->setStretchLastSection(false);
    // Interactive lets KullaniciYetkileriBeforeOpen set this width; stretched and content-sized
    // columns cannot be resized from code.
    baslik->setSectionResizeMode(YetkiAgaciModeli::SutunIsaret, QHeaderView::Interactive);
    baslik->setSectionResizeMode(YetkiAgaciModeli::SutunYetki, QHeaderView::Stretch);
    baslik->setSectionResizeMode(YetkiAgaciModeli::SutunRisk, QHeaderView::ResizeToContents);
    baslik->setMinimumSectionSize(110);
    // Connected after setModel: slots run in connection order, so the view has dropped its old
    // state before the groups are spanned and expanded. Connected earlier, that work would be
    // undone by the view's own reset.
    connect(gtvUserAllPrivs, &QAbstractItemModel::modelReset, this,
            [this] { guarded([this] { KullaniciYetkileriBeforeOpen(); }); });
    connect(grdkullaniciYetki, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &aHucre) {
                guarded([&] { gtvUserAllPrivsCellDblClick(aHucre); });
            });
    auto *kutuDuzeni = new QVBoxLayout(kutu);
    kutuDuzeni->addWidget(grdkullaniciYetki);
    auto *sayfa = new QVBoxLayout(tsKullaniciYetkileri);
    sayfa->addWidget(kutu);
    return tsKullaniciYetkileri;
}

void TfrmKullaniciTanimlari::baglaListe() {
    // The grid's current row and the table's cursor move together; only a click loads rights.
    connect(grdKullaniciListesi->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &aSimdiki) {
                guarded([&] {
                    if (aSimdiki.isValid() && aSimdiki.row() != mdKullaniciListesi->currentRow())
                        mdKullaniciListesi->moveTo(aSimdiki.row());
                    // The rights shown are one operator's: moving to another without loading
                    // theirs empties them, so that no name stands over someone else's rights.
                    if (!m_yetkilerYukleniyor && mdKullaniciListesi->currentRow() != m_yetkiSatiri)
                        yetkileriBosalt();
                });
            });
    connect(mdKullaniciListesi, &MemTable::currentRowChanged, this, [this](int aSatir) {
        const QModelIndex simdiki = grdKullaniciListesi->currentIndex();
        if (aSatir >= 0 && (!simdiki.isValid() || simdiki.row() != aSatir))
            grdKullaniciListesi->setCurrentIndex(
                m_listeModeli->index(aSatir, simdiki.isValid() ? simdiki.column() : 0));
    });
    connect(grdKullaniciListesi, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &aHucre) {
                guarded([&] { grdKullaniciListesiDBTableView1CellClick(aHucre); });
            });
}

void TfrmKullaniciTanimlari::KullaniciListesiYukle() {
    {
        const AnimasyonOturumu animasyon(atBekle, BeklemeBasligi, 0);
        TJsonParsing::ApiVeriOku(ListeCagrisi, *mdKullaniciListesi);
    }
    // Moving the cursor fills the detail controls but not the rights, which wait for a click.
    mdKullaniciListesi->first();
}

void TfrmKullaniciTanimlari::grdKullaniciListesiDBTableView1CellClick(const QModelIndex &aHucre) {
    // The progress window lets events through: a second click while the rights load would load
    // into the same table under the first one.
    if (!aHucre.isValid() || m_yetkilerYukleniyor)
        return;
    const QScopedValueRollback yukleniyor(m_yetkilerYukleniyor, true);
    mdKullaniciListesi->moveTo(aHucre.row());
    // The earlier operator's rights and flipped marks go before anything can fail.
    yetkileriBosalt();
    const QString cagri = YetkiCagrisi(mdKullaniciListesi->value(QStringLiteral("ID")));
    const AnimasyonOturumu animasyon(atBekle, BeklemeBasligi, 0);
    TJsonParsing::ApiVeriOku(cagri, *KullaniciYetkileri);
    m_yetkiSatiri = mdKullaniciListesi->currentRow();
}

void TfrmKullaniciTanimlari::yetkileriBosalt() {
    m_yetkiSatiri = -1;
    if (!KullaniciYetkileri->isEmpty())
        KullaniciYetkileri->clear();
}

void TfrmKullaniciTanimlari::gtvUserAllPrivsCellDblClick(const QModelIndex &aHucre) {
    // Group rows and invalid cells give -1, so a double click on a caption changes nothing.
    const int satir = gtvUserAllPrivs->tabloSatiri(aHucre);
    if (satir < 0)
        return;
    const int alan = KullaniciYetkileri->fieldIndex(QStringLiteral("SECILI"));
    // An unreadable mark throws here, before anything is written. An empty mark or "0" reads as
    // false and becomes "True"; "1" becomes "False".
    const bool secili = IsaretDegeri(KullaniciYetkileri->valueAt(satir, alan));
    KullaniciYetkileri->setValueAt(satir, alan,
                                   secili ? QStringLiteral("False") : QStringLiteral("True"));
}

void TfrmKullaniciTanimlari::KullaniciYetkileriBeforeOpen() {
    const QModelIndex kok;
    // The view forgets spanned and expanded rows on a reset, so both are set anew each time. A
    // group's caption sits in column 0 alone and is therefore stretched over the whole row.
    for (int grup = 0; grup < gtvUserAllPrivs->rowCount(kok); ++grup)
        grdkullaniciYetki->setFirstColumnSpanned(grup, kok, true);
    grdkullaniciYetki->expandAll();
    // The mark column holds the longer mark below the group's indentation, with room to spare;
    // measured now, in the font the grid is shown with.
    const int genislik = grdkullaniciYetki->fontMetrics().horizontalAdvance(Secilmemis) +
                         2 * grdkullaniciYetki->indentation() + 16;
    // With a text 70 pixels wide and an indentation of 20, the width is 70 + 40 + 16 = 126.
    grdkullaniciYetki->header()->resizeSection(YetkiAgaciModeli::SutunIsaret, genislik);
}

void TfrmKullaniciTanimlari::cxButton4Click() { close(); }

// The pointer lives outside the try block so that exec() can run after it: errors raised while the
// window is open do not land in this catch.
void TfrmKullaniciTanimlari::Ac() {
    std::unique_ptr<TfrmKullaniciTanimlari> pencere;
    try {
        pencere = std::make_unique<TfrmKullaniciTanimlari>();
        pencere->KullaniciListesiYukle();
    } catch (const std::exception &e) {
        // The window is destroyed before the message appears; after a failed construction the
        // pointer is still null and this does nothing.
        pencere.reset();
        Dialogs::current().message(AppError::messageOf(e));
        return;
    }
    pencere->exec();
}
