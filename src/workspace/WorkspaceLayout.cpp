/*
 * Builds the window's widget tree: left tab control, middle panel, splitter bar and editing group
 * side by side, with a status bar below. Small factories give grids, memos and buttons a common
 * look, the build functions store the widgets in the window's fields, and build() finally places
 * the columns. Most widgets are created without a parent and get one when they are added to a
 * layout, a tab control or the window, so a widget that is created must also be placed. Several
 * groups start hidden, and the only signal connected here adjusts the left column's width.
 */
#include "WorkspaceLayout.h"

#include "CollapseSplitter.h"
#include "ImageComboBox.h"
#include "Images.h"
#include "PanelStatusBar.h"
#include "ResizeBar.h"
#include "SqlDuzenleme.h"
#include "TFrmAktarimIslemleri.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Passes the extra arguments to the widget's constructor: named<QPushButton>("btnKapat", "Kapat")
// gives a button with that text. Without a parent among them, the caller owns the widget until it
// is placed. The name is read as Latin-1, so it must not hold other characters.
template <typename W, typename... Args> W *named(const char *name, Args &&...args) {
    auto *w = new W(std::forward<Args>(args)...);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A heading over a list or a group of controls.
QLabel *baslik(const QString &text) {
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("QLabel { background: #dde6f0; color: #1c3553; "
                                        "font-weight: bold; padding: 3px 6px; }"));
    return label;
}

// A table for display only: no cell editing, and a click selects one whole row. Stretch shares the
// width equally among the columns and also stops the user from resizing them. The model is left to
// be set by others, so the table starts empty.
QTableView *grid(const char *name) {
    auto *view = named<QTableView>(name);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setAlternatingRowColors(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->setDefaultSectionSize(22);
    return view;
}

// An editor for SQL text: a fixed-pitch font and no wrapping keep the statement's own lines and
// columns. It is editable, so a caller that only shows text must set it read-only, as buildMiddle
// does.
QPlainTextEdit *memo(const char *name) {
    auto *edit = named<QPlainTextEdit>(name);
    edit->setFont(QFont(QStringLiteral("Monospace"), 9));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    return edit;
}

// The button has no text, so the hint is the only wording it can show. An empty hint means no
// tooltip, as with btnKullaniciTanimlari.
QPushButton *iconButton(const char *name, const QString &letter, const QColor &colour,
                        const QString &hint) {
    auto *button = named<QPushButton>(name);
    button->setIcon(Images::badge(letter, colour));
    button->setToolTip(hint);
    button->setFixedWidth(36);
    return button;
}

// Starts disabled, and nothing in the layout enables it. No date is set either, so until one is,
// the field shows Qt's default, 01.01.2000.
QDateEdit *dateEdit(const char *name) {
    auto *edit = named<QDateEdit>(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setEnabled(false);
    return edit;
}

// Three caption/value label pairs for the start, end and elapsed times of a run.
QWidget *timingPanel(const char *name, const QStringList &captions, QLabel *&start, QLabel *&end,
                     QLabel *&elapsed, const char *startName, const char *endName,
                     const char *elapsedName) {
    // start, end and elapsed are references to the caller's pointers, so creating the labels here
    // fills the window's fields directly. The labels have no text until a run writes to them.
    auto *panel = named<QWidget>(name);
    auto *form = new QFormLayout(panel);
    form->setContentsMargins(4, 4, 4, 4);
    start = named<QLabel>(startName);
    end = named<QLabel>(endName);
    elapsed = named<QLabel>(elapsedName);
    // Reads exactly three captions, in the order start, end, elapsed. A shorter list would be read
    // past its end, since at() does not supply a default.
    form->addRow(captions.at(0), start);
    form->addRow(captions.at(1), end);
    form->addRow(captions.at(2), elapsed);
    return panel;
}

// Stacks the connection form, a row of buttons, the statement grid and the transfer group from top
// to bottom. The page is left without a parent; buildLeft adds it to the tab control.
void buildConnectionPage(TFrmAktarimIslemleri &f) {
    f.tsBaglantiBilgileri = named<QWidget>("tsBaglantiBilgileri");
    auto *page = new QVBoxLayout(f.tsBaglantiBilgileri);
    page->setContentsMargins(6, 6, 6, 6);

    auto *form = new QFormLayout;
    f.ImgFirmaBilgisi = named<ImageComboBox>("ImgFirmaBilgisi");
    f.edtDataSource = named<QPlainTextEdit>("edtDataSource");
    // A plain text edit would otherwise grow with the page; the fixed height leaves the spare room
    // to the grid below.
    f.edtDataSource->setFixedHeight(44);
    f.EdtKullaniciAdi = named<QLineEdit>("EdtKullaniciAdi");
    f.EdtSifresi = named<QLineEdit>("EdtSifresi");
    // Masks the display only; text() still returns the characters that were typed.
    f.EdtSifresi->setEchoMode(QLineEdit::Password);
    f.edtNorvaleCatolog = named<QLineEdit>("edtNorvaleCatolog");
    f.edtHost = named<QLineEdit>("edtHost");
    form->addRow(QStringLiteral("Firma Bilgisi"), f.ImgFirmaBilgisi);
    form->addRow(QStringLiteral("Bağlantı Yolu"), f.edtDataSource);
    form->addRow(QStringLiteral("Kullanıcı Adı"), f.EdtKullaniciAdi);
    form->addRow(QStringLiteral("Şifresi"), f.EdtSifresi);
    form->addRow(QStringLiteral("Norvale Data"), f.edtNorvaleCatolog);
    form->addRow(QStringLiteral("Firma Datası"), f.edtHost);
    page->addLayout(form);

    auto *buttons = new QHBoxLayout;
    f.btnBaglan = named<QPushButton>("btnBaglan");
    f.btnKapat = named<QPushButton>("btnKapat", QStringLiteral("Kapat"));
    f.btnKullaniciTanimlari = iconButton("btnKullaniciTanimlari", QStringLiteral("K"),
                                         QColor(0x3a, 0x7b, 0xd5), QString());
    f.btnDegisikligiCek =
        iconButton("btnDegisikligiCek", QStringLiteral("S"), QColor(0x2e, 0x9d, 0x4f),
                   QStringLiteral("Sql Değişikliklerini Al"));
    f.btnUpdateCalistir =
        iconButton("btnUpdateCalistir", QStringLiteral("U"), QColor(0xd9, 0x8a, 0x1c),
                   QStringLiteral("Tüm Updateleri Tekrar Çalıştır"));
    f.cxButton1 = named<QPushButton>("cxButton1");
    // Hidden explicitly, so it stays hidden when the window is shown. A hidden widget takes no
    // room in the row, though it keeps its place there.
    f.cxButton1->setVisible(false);
    buttons->addWidget(f.btnBaglan);
    buttons->addWidget(f.btnKapat);
    // The stretch pushes the icon buttons added after it to the right edge.
    buttons->addStretch();
    buttons->addWidget(f.btnKullaniciTanimlari);
    buttons->addWidget(f.btnDegisikligiCek);
    buttons->addWidget(f.btnUpdateCalistir);
    buttons->addWidget(f.cxButton1);
    page->addLayout(buttons);

    page->addWidget(baslik(QStringLiteral("Firma Sql Listesi")));
    f.grdFirmaSql = grid("grdFirmaSql");
    // The only widget on this page with a stretch factor, so the grid takes the height that is
    // left, including the room of the transfer group while that is hidden.
    page->addWidget(f.grdFirmaSql, 1);

    f.grbAktarimIslem = named<QGroupBox>("grbAktarimIslem");
    auto *islem = new QVBoxLayout(f.grbAktarimIslem);
    auto *run = new QHBoxLayout;
    f.btnAktar = named<QPushButton>("btnAktar");
    f.btnTumunuAktar = named<QPushButton>("btnTumunuAktar");
    run->addWidget(f.btnAktar);
    run->addWidget(f.btnTumunuAktar);
    islem->addLayout(run);

    f.tsAyarlamalar = named<QGroupBox>("tsAyarlamalar", QStringLiteral("Ayarlamalar"));
    auto *ayar = new QVBoxLayout(f.tsAyarlamalar);
    f.chcTruncateIslemi =
        named<QCheckBox>("chcTruncateIslemi", QStringLiteral("Truncate ( Tablo Temizleme )"));
    f.chcListeDuzenlemeAktif = named<QCheckBox>("chcListeDuzenlemeAktif");
    ayar->addWidget(f.chcTruncateIslemi);
    ayar->addWidget(f.chcListeDuzenlemeAktif);
    islem->addWidget(f.tsAyarlamalar);

    // No window field keeps this box; other code can reach it only through its object name or its
    // children.
    auto *tarih = named<QGroupBox>("grbTarihAraligi");
    auto *tarihLayout = new QGridLayout(tarih);
    f.dbBirlestir = named<QCheckBox>("dbBirlestir", QStringLiteral("Db Birleştir"));
    f.dtBastarihi = dateEdit("dtBastarihi");
    f.dtBittarihi = dateEdit("dtBittarihi");
    // The check box spans both columns of row 0, and the two dates sit side by side under it in
    // row 1.
    tarihLayout->addWidget(f.dbBirlestir, 0, 0, 1, 2);
    tarihLayout->addWidget(f.dtBastarihi, 1, 0);
    tarihLayout->addWidget(f.dtBittarihi, 1, 1);
    islem->addWidget(tarih);

    // Hides the run buttons, check boxes and dates in one step. They are not hidden themselves, so
    // showing the group brings them all back.
    f.grbAktarimIslem->setVisible(false);
    page->addWidget(f.grbAktarimIslem);
}

// Returns a page with a heading over a grid and hands the grid back through view, a reference to
// the window's field. The grid has the stretch, so a panel the caller appends to the page's layout
// sits below it at its natural height.
QWidget *logPage(const char *name, const QString &heading, QTableView *&view,
                 const char *gridName) {
    auto *page = named<QWidget>(name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(baslik(heading));
    view = grid(gridName);
    layout->addWidget(view, 1);
    return page;
}

// Adds three pages: connection, transfer log and update log. The first page added becomes the
// current one, which is why the control starts at SolGenislik.
void buildLeft(TFrmAktarimIslemleri &f) {
    f.grbSol = named<QTabWidget>("grbSol");
    f.grbSol->setFixedWidth(WorkspaceLayout::SolGenislik);
    // The three captions share the narrow column without scroll arrows.
    f.grbSol->setUsesScrollButtons(false);
    f.grbSol->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 4px 6px; margin-right: 1px; border: 1px solid #b4b4b4; "
        "border-bottom: none; border-top-left-radius: 3px; border-top-right-radius: 3px; "
        "background: #e6e6e6; }"
        "QTabBar::tab:selected { background: #fafafa; }"));
    // Must run before addTab, because it creates the page that f.tsBaglantiBilgileri points to.
    buildConnectionPage(f);
    f.grbSol->addTab(f.tsBaglantiBilgileri, QStringLiteral("Bağlantı Bilgileri"));

    f.tsAktarimLoglari =
        logPage("tsAktarimLoglari", QStringLiteral("Log Bilgisi"), f.grdLogList, "grdLogList");
    f.pnlAktarimBilgisi =
        timingPanel("pnlAktarimBilgisi",
                    {QStringLiteral("Aktarım Başlama Süresi"),
                     QStringLiteral("Aktarım Bitiş Süresi"), QStringLiteral("Geçen Süre")},
                    f.lblBaslangicSuresi, f.lblBitisSuresi, f.lblGecenSure, "lblBaslangicSuresi",
                    "lblBitisSuresi", "lblGecenSure");
    f.tsAktarimLoglari->layout()->addWidget(f.pnlAktarimBilgisi);
    f.grbSol->addTab(f.tsAktarimLoglari, QStringLiteral("Aktarım Logları"));

    f.pgUpdate = logPage("pgUpdate", QStringLiteral("Update Bilgisi"), f.grdUpdateLogBilgisi,
                         "grdUpdateLogBilgisi");
    // Only the three labels go into window fields; the panel itself is known by its object name
    // alone.
    f.pgUpdate->layout()->addWidget(
        timingPanel("pnlUpdateBilgisi",
                    {QStringLiteral("Update Başlama Süresi"), QStringLiteral("Update Bitiş Süresi"),
                     QStringLiteral("Geçen Süre")},
                    f.lblUpdateBaslamaZamani, f.lblUpdatebitisZamani, f.lblUpdateGecensure,
                    "lblUpdateBaslamaZamani", "lblUpdatebitisZamani", "lblUpdateGecensure"));
    f.grbSol->addTab(f.pgUpdate, QStringLiteral("Aktarım Update"));
    // Opening either log page sets the width to 620, and returning to the connection page sets it
    // back to 333. Naming grbSol as the context ends the connection when the tab control is
    // destroyed. The lambda keeps a reference to the window, not a copy.
    QObject::connect(f.grbSol, &QTabWidget::currentChanged, f.grbSol,
                     [&f] { f.grbSol->setFixedWidth(WorkspaceLayout::solGenislik(f)); });
}

// Stacks a heading, the result grid, the resize bar and the statement box. The grid alone has a
// stretch factor, so it gives up or takes the height when the box changes size.
void buildMiddle(TFrmAktarimIslemleri &f) {
    f.grbOrtaPanel = named<QGroupBox>("grbOrtaPanel");
    auto *layout = new QVBoxLayout(f.grbOrtaPanel);
    f.lblAktarilanFirmaBilgisi = baslik(QString());
    // baslik() sets no object name, so the one heading that is kept in a field gets its name here.
    f.lblAktarilanFirmaBilgisi->setObjectName(QStringLiteral("lblAktarilanFirmaBilgisi"));
    layout->addWidget(f.lblAktarilanFirmaBilgisi);

    f.grdCalisanSql = grid("grdCalisanSql");
    layout->addWidget(f.grdCalisanSql, 1);

    auto *sorgu = named<QWidget>("grbCalisacakSql");
    auto *sorguLayout = new QVBoxLayout(sorgu);
    sorguLayout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    f.ImgCalistir = named<ImageComboBox>("ImgCalistir");
    f.ImgCalistir->addValueItem(QStringLiteral("Firma"), 0, 0);
    f.ImgCalistir->addValueItem(QStringLiteral("Tembrix"), 1, 1);
    // Starts the choice on "Firma", the entry added with the value 0; "Tembrix" has the value 1.
    f.ImgCalistir->setValue(0);
    f.btnCalistir = named<QPushButton>("btnCalistir");
    bar->addWidget(f.ImgCalistir);
    bar->addWidget(f.btnCalistir);
    bar->addStretch();
    sorguLayout->addLayout(bar);
    f.dbCalisacakSql = memo("dbCalisacakSql");
    // The statement can be selected and copied here but not changed by typing.
    f.dbCalisacakSql->setReadOnly(true);
    sorguLayout->addWidget(f.dbCalisacakSql);
    // Fixed, so the layout does not share spare height with the box; 260 is the height it starts
    // with.
    sorgu->setFixedHeight(260);

    // The bar between the result grid and the statement box resizes the box; connecting shows
    // or hides it.
    f.spltListeDuzen = new ResizeBar(sorgu);
    f.spltListeDuzen->setObjectName(QStringLiteral("spltListeDuzen"));
    f.spltListeDuzen->setVisible(false);
    // Added before the statement box so that the bar lies between it and the grid.
    layout->addWidget(f.spltListeDuzen);
    layout->addWidget(sorgu);
}

// Puts each widget under its caption with the same stretch, so two parts get about half the height
// each and three about a third. It takes any widget, not just memos: TsInsert passes a table as
// its third part. An empty caption still adds an empty label.
QWidget *memoPage(const char *name, const QList<QPair<QString, QWidget *>> &parts) {
    auto *page = named<QWidget>(name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    for (const auto &[caption, widget] : parts) {
        layout->addWidget(new QLabel(caption));
        layout->addWidget(widget, 1);
    }
    return page;
}

// Builds a tab control with a page for a new group and a page for recording an edit. It is
// returned hidden, and the caller has to place it.
QWidget *newGroupPanel(TFrmAktarimIslemleri &f) {
    f.grbYeniIslemler = named<QTabWidget>("grbYeniIslemler");
    auto *yeni = named<QWidget>("TsYeniSql");
    auto *yeniForm = new QFormLayout(yeni);
    f.cxDBTextEdit2 = named<QLineEdit>("cxDBTextEdit2");
    f.cxDBMemo2 = named<QPlainTextEdit>("cxDBMemo2");
    f.cxDBMemo2->setFixedHeight(60);
    f.edtAktarimSira = named<QLineEdit>("edtAktarimSira");
    yeniForm->addRow(QStringLiteral("Grup Adı"), f.cxDBTextEdit2);
    yeniForm->addRow(QStringLiteral("Grup Açıklama"), f.cxDBMemo2);
    yeniForm->addRow(QStringLiteral("Aktarım Sıra"), f.edtAktarimSira);
    f.grbYeniIslemler->addTab(yeni, QStringLiteral("Yeni Sql Tanımı"));

    f.TsDuzenleme = named<QWidget>("TsDuzenleme");
    auto *duzenForm = new QFormLayout(f.TsDuzenleme);
    f.edtAciklama = named<QLineEdit>("edtAciklama");
    f.ImgDuzenlemeIsteyen = named<ImageComboBox>("ImgDuzenlemeIsteyen");
    f.ImgDuzenlemeIsteyenAdSoyad = named<ImageComboBox>("ImgDuzenlemeIsteyenAdSoyad");
    // Both boxes are filled by the same function, so a change to that function changes the choices
    // in both.
    SqlDuzenleme::IsteyenTurleriniEkle(*f.ImgDuzenlemeIsteyen);
    SqlDuzenleme::IsteyenTurleriniEkle(*f.ImgDuzenlemeIsteyenAdSoyad);
    duzenForm->addRow(QStringLiteral("Açıklama"), f.edtAciklama);
    duzenForm->addRow(QStringLiteral("Düzenleme İsteyen"), f.ImgDuzenlemeIsteyen);
    duzenForm->addRow(QStringLiteral("Ad Soyad"), f.ImgDuzenlemeIsteyenAdSoyad);
    f.grbYeniIslemler->addTab(f.TsDuzenleme, QStringLiteral("Düzenleme Kayıt İşlemleri"));
    f.grbYeniIslemler->setVisible(false);
    return f.grbYeniIslemler;
}

// Lays out the feedback page from top to bottom: buttons, entry form, the list of entries and a
// colour legend. Only the list has a stretch factor.
QWidget *feedbackPage(TFrmAktarimIslemleri &f) {
    f.tsGorusveOneri = named<QWidget>("tsGorusveOneri");
    auto *layout = new QVBoxLayout(f.tsGorusveOneri);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(baslik(QStringLiteral("Görüş Öneri Oluştur")));
    auto *buttons = new QHBoxLayout;
    f.btnYeniOneri = named<QPushButton>("btnYeniOneri", QStringLiteral("Yeni"));
    f.btnOneriKaydet = named<QPushButton>("btnOneriKaydet", QStringLiteral("Kaydet"));
    f.btnOneriVazgec = named<QPushButton>("btnOneriVazgec", QStringLiteral("Vazgeç"));
    f.btnOneriSil = named<QPushButton>("btnOneriSil", QStringLiteral("Sil"));
    // The order in this list is the order of the buttons on the screen.
    for (QPushButton *b : {f.btnYeniOneri, f.btnOneriKaydet, f.btnOneriVazgec, f.btnOneriSil})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto *form = new QFormLayout;
    f.edtBilgi = named<QLineEdit>("edtBilgi");
    f.edtGorusOneriAciklama = named<QPlainTextEdit>("edtGorusOneriAciklama");
    f.edtGorusOneriAciklama->setFixedHeight(70);
    f.ImgTip = named<ImageComboBox>("ImgTip");
    // The numbers 0 and 1 are the entries' values, and the text is only what the user sees. No
    // starting value is set here.
    f.ImgTip->addValueItem(QStringLiteral("Görüş / Öneri"), 0, 0);
    f.ImgTip->addValueItem(QStringLiteral("İstek"), 1, 1);
    form->addRow(QStringLiteral("Bilgi"), f.edtBilgi);
    form->addRow(QStringLiteral("Açıklama"), f.edtGorusOneriAciklama);
    form->addRow(QStringLiteral("Tip"), f.ImgTip);
    layout->addLayout(form);

    layout->addWidget(baslik(QStringLiteral("Oluşturduğunuz Görüş Öneri Listesi")));
    f.grdGorusOneri = grid("grdGorusOneri");
    layout->addWidget(f.grdGorusOneri, 1);

    auto *legend = new QHBoxLayout;
    // Puts the colour into the style sheet in place of %1, so it must be written in a form that
    // style sheets accept, such as "#f3c5d1".
    const auto legendLabel = [](const char *name, const QString &text, const char *colour) {
        auto *label = named<QLabel>(name, text);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("QLabel { background: %1; padding: 3px 10px; }")
                                 .arg(QLatin1String(colour)));
        return label;
    };
    legend->addWidget(legendLabel("lblBeklemede", QStringLiteral("Bekelemede"), "#f3c5d1"));
    legend->addWidget(legendLabel("lblTamamlandi", QStringLiteral("Tamamlandı"), "#d6efb4"));
    legend->addStretch();
    layout->addLayout(legend);
    return f.tsGorusveOneri;
}

// Builds the list of tables to check with a red notice line under it. The list is created empty.
QWidget *checkPage(TFrmAktarimIslemleri &f) {
    f.PgKontrol = named<QWidget>("PgKontrol");
    auto *layout = new QVBoxLayout(f.PgKontrol);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(baslik(QStringLiteral("Kontrol Edilecek Tablo Bilgileri")));
    f.chcKontrolGroup = named<QListWidget>("chcKontrolGroup");
    layout->addWidget(f.chcKontrolGroup, 1);
    f.lblAktarimAciklama = named<QLabel>("lblAktarimAciklama");
    f.lblAktarimAciklama->setAlignment(Qt::AlignCenter);
    // Lets a long notice grow downwards instead of forcing the page wider.
    f.lblAktarimAciklama->setWordWrap(true);
    f.lblAktarimAciklama->setStyleSheet(
        QStringLiteral("QLabel { background: #c62828; color: white; padding: 4px; }"));
    // Hidden until a transfer has built the list and written what is left to confirm.
    f.lblAktarimAciklama->setVisible(false);
    layout->addWidget(f.lblAktarimAciklama);
    return f.PgKontrol;
}

// Builds the editing group: a tab control with its tabs on the left side, and a row of buttons
// below. The pages are numbered by the order of the addTab calls, from 0 for "Düzenle" to 6 for
// "Kontrol", so moving a call renumbers the pages after it.
void buildEditing(TFrmAktarimIslemleri &f) {
    f.grbSqlDuzenleme = named<QGroupBox>("grbSqlDuzenleme");
    auto *layout = new QVBoxLayout(f.grbSqlDuzenleme);
    f.PcDuzenleme = named<QTabWidget>("PcDuzenleme");
    f.PcDuzenleme->setTabPosition(QTabWidget::West);

    f.EdtFirmaSql = memo("EdtFirmaSql");
    f.EdtTembrixSql = memo("EdtTembrixSql");
    f.TsSqlDuzen = memoPage("TsSqlDuzen", {{QStringLiteral("Firma Sql"), f.EdtFirmaSql},
                                           {QStringLiteral("Tembrix Sql"), f.EdtTembrixSql}});
    // Appended below the two memos without a stretch factor; while it is hidden, the memos have
    // the whole page.
    f.TsSqlDuzen->layout()->addWidget(newGroupPanel(f));
    f.PcDuzenleme->addTab(f.TsSqlDuzen, QStringLiteral("Düzenle"));

    f.dbIsertSql = memo("dbIsertSql");
    f.MemTruncate = memo("MemTruncate");
    f.grdUpdateList = grid("grdUpdateList");
    f.TsInsert = memoPage(
        "TsInsert", {{QStringLiteral("Insert Sql"), f.dbIsertSql},
                     {QStringLiteral("Truncate( Tablo Temizle)"), f.MemTruncate},
                     {QStringLiteral("Aktarım Sonrası Çalışacak Update Sql"), f.grdUpdateList}});
    f.PcDuzenleme->addTab(f.TsInsert, QStringLiteral("İnsert / Update Sql "));

    f.TsDegisiklikler = named<QWidget>("TsDegisiklikler");
    auto *degisiklik = new QVBoxLayout(f.TsDegisiklikler);
    degisiklik->setContentsMargins(4, 4, 4, 4);
    f.grdDegisiklikler = grid("grdDegisiklikler");
    degisiklik->addWidget(f.grdDegisiklikler);
    f.PcDuzenleme->addTab(f.TsDegisiklikler, QStringLiteral("Değişiklikler"));
    // Index 2 is the page just added, the third. Hiding a tab does not remove it, so the next page
    // still gets index 3. A page inserted earlier would make this call hide the wrong one.
    f.PcDuzenleme->setTabVisible(2, false);

    f.memAciklamalar = memo("memAciklamalar");
    // Undoes the NoWrap that memo() sets, because this box holds descriptions to read and not SQL.
    f.memAciklamalar->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    f.TsAciklamalar = memoPage("TsAciklamalar", {{QString(), f.memAciklamalar}});
    f.PcDuzenleme->addTab(f.TsAciklamalar, QStringLiteral("Tablo Açıklamaları"));
    f.PcDuzenleme->setTabVisible(3, false);

    f.PcDuzenleme->addTab(feedbackPage(f), QStringLiteral("Görüş Öneri / İstek"));

    f.TsAktarilanHekimListesi = named<QWidget>("TsAktarilanHekimListesi");
    auto *hekim = new QVBoxLayout(f.TsAktarilanHekimListesi);
    hekim->setContentsMargins(4, 4, 4, 4);
    f.grdDoktorListesi = grid("grdDoktorListesi");
    hekim->addWidget(f.grdDoktorListesi);
    f.PcDuzenleme->addTab(f.TsAktarilanHekimListesi, QStringLiteral("Hekim Listesi"));

    f.PcDuzenleme->addTab(checkPage(f), QStringLiteral("Kontrol"));
    layout->addWidget(f.PcDuzenleme, 1);

    f.grbButonListesi = named<QWidget>("grbButonListesi");
    auto *buttons = new QHBoxLayout(f.grbButonListesi);
    buttons->setContentsMargins(0, 0, 0, 0);
    f.BtnYeni = named<QPushButton>("BtnYeni");
    f.BtnKaydet = named<QPushButton>("BtnKaydet");
    f.BtnVazgec = named<QPushButton>("BtnVazgec", QStringLiteral("Vazgeç"));
    f.BtnSil = named<QPushButton>("BtnSil");
    // The stretch comes first, so the buttons stand at the right.
    buttons->addStretch();
    for (QPushButton *b : {f.BtnYeni, f.BtnKaydet, f.BtnVazgec, f.BtnSil})
        buttons->addWidget(b);
    layout->addWidget(f.grbButonListesi);

    // Created here but not put into the group's layout: build() places it between the middle panel
    // and this group, so it remains in the window while the group is hidden.
    f.sptSorguDetay = named<CollapseSplitter>("sptSorguDetay");
    f.grbSqlDuzenleme->setVisible(false);
}

void buildStatusBar(TFrmAktarimIslemleri &f) {
    // One number for each of the seven panels. The Panel constants of the window select the panels
    // in the calls below, so a panel added or removed here must be matched there.
    f.StBar = new PanelStatusBar({170, 30, 320, 30, 0, 70, 160});
    f.StBar->setObjectName(QStringLiteral("StBar"));
    f.StBar->setPanelText(TFrmAktarimIslemleri::PanelNorvaleBaslik,
                          QStringLiteral("Norvale Data Bağlantısı"));
    // Both connection state panels start with the same image, number 1.
    f.StBar->setPanelImage(TFrmAktarimIslemleri::PanelNorvaleDurum, 1);
    f.StBar->setPanelText(TFrmAktarimIslemleri::PanelDataBaslik, QStringLiteral("Data Bağlantısı"));
    f.StBar->setPanelImage(TFrmAktarimIslemleri::PanelDataDurum, 1);
    f.StBar->setPanelText(TFrmAktarimIslemleri::PanelVersionBaslik, QStringLiteral("Version"));
    // The window takes ownership of the bar and would delete a status bar set before.
    f.setStatusBar(f.StBar);
}

} // namespace

namespace WorkspaceLayout {
int solGenislik(const TFrmAktarimIslemleri &frm) {
    // Falls back to SolGenislik when the tab control has not been created yet or has no current
    // page. With pgUpdate in front the result is 620.
    const QWidget *sayfa = frm.grbSol ? frm.grbSol->currentWidget() : nullptr;
    return sayfa && (sayfa == frm.tsAktarimLoglari || sayfa == frm.pgUpdate) ? LogGenislik
                                                                             : SolGenislik;
}

void build(TFrmAktarimIslemleri &frm) {
    auto *central = named<QWidget>("pnlAna");
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    // These three calls fill the fields that the addWidget calls below read, so they must come
    // first.
    buildLeft(frm);
    buildMiddle(frm);
    buildEditing(frm);
    layout->addWidget(frm.grbSol);
    // The middle panel and the editing group have equal stretch and share the width that the left
    // column and the splitter leave. While the editing group is hidden, the middle panel takes all
    // of it.
    layout->addWidget(frm.grbOrtaPanel, 1);
    layout->addWidget(frm.sptSorguDetay);
    layout->addWidget(frm.grbSqlDuzenleme, 1);
    // Hands the central widget, and with it the columns placed in its layout, to the window, which
    // deletes them when it is destroyed.
    frm.setCentralWidget(central);
    buildStatusBar(frm);
}
} // namespace WorkspaceLayout
