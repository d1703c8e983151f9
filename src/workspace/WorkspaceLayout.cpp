/*
 * Creates the workspace's widgets, names them, stores them in WorkspaceWidgets and arranges them
 * in columns: the left tab pages, the middle result panel and the editing panel with its splitter.
 * build runs the builder of each column first and then places what they stored, because the layout
 * calls need those pointers. The buttons left without a caption here get it when WorkspaceActions
 * links them. solGenislik reads the finished layout back to size the left column, and runs again
 * whenever the left page changes.
 */
#include "WorkspaceLayout.h"

#include "CalismaAlaniDurumu.h"
#include "CalismaGecmisiSayfasi.h"

#include "CollapseSplitter.h"
#include "Guard.h"
#include "ImageComboBox.h"
#include "Images.h"
#include "MetinKutusuTuslari.h"
#include "PanelStatusBar.h"
#include "ResizeBar.h"
#include "SqlDuzenleme.h"
#include "TFrmAktarimIslemleri.h"
#include "TarihKutusu.h"
#include "WorkspaceWidgets.h"

#include <QCalendarWidget>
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
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The object name is how code outside finds a widget, so renaming one breaks those look-ups. The
// widget is made without a parent unless one is among the arguments; the caller must put it into a
// layout, a tab widget or the window, which then owns it. The remaining arguments go to the
// constructor, as in named<QPushButton>("btnKapat", text).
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

// Common ground for the tables: whole rows, one at a time, no editing in the cells, which suits
// grids that follow a table's cursor. The stretched columns and the row height of 22 are starting
// values; TabloGorunumleri replaces the column modes for the group and update grids and lets the
// update rows grow.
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

QPlainTextEdit *memo(const char *name) {
    auto *edit = named<QPlainTextEdit>(name);
    edit->setFont(QFont(QStringLiteral("Monospace"), 9));
    // Statements keep their own line breaks and scroll sideways. The description memo, which holds
    // prose, sets wrapping back on after calling this.
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    MetinKutusuTuslari::SqlMemosu(*edit);
    return edit;
}

// The button shows a badge and no caption, so the hint is the text that tells the operator what it
// does. The fixed width of 36 leaves room for the icon alone.
QPushButton *iconButton(const char *name, const QString &letter, const QColor &colour,
                        const QString &hint) {
    auto *button = named<QPushButton>(name);
    button->setIcon(Images::badge(letter, colour));
    button->setToolTip(hint);
    button->setFixedWidth(36);
    return button;
}

QDateEdit *dateEdit(const char *name) {
    auto *edit = named<TarihKutusu>(name);
    // Turkish whatever the system's language: the month names, the week from Monday.
    const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    edit->setLocale(turkce);
    // The popup has to be switched on first: calendarWidget() returns null while it is off, and
    // the next two lines use its result directly.
    edit->setCalendarPopup(true);
    edit->calendarWidget()->setLocale(turkce);
    edit->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    // Day, month, year, the same order in which TarihKutusu reads typed text, so what is shown can
    // be typed back as it stands.
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Both ends of the date range start disabled; no date can be entered until they are enabled
    // along with the merge option.
    edit->setEnabled(false);
    return edit;
}

// Three caption/value label pairs for the start, end and elapsed times of a run.
QWidget *timingPanel(const char *name, const QStringList &captions, QLabel *&start, QLabel *&end,
                     QLabel *&elapsed, const char *startName, const char *endName,
                     const char *elapsedName) {
    // Captions must hold three texts in the order start, end, elapsed, since they are taken by
    // position. The labels are handed back through the reference parameters, straight into the
    // fields of WorkspaceWidgets, and stay empty until a run writes its times.
    auto *panel = named<QWidget>(name);
    auto *form = new QFormLayout(panel);
    form->setContentsMargins(4, 4, 4, 4);
    start = named<QLabel>(startName);
    end = named<QLabel>(endName);
    elapsed = named<QLabel>(elapsedName);
    form->addRow(captions.at(0), start);
    form->addRow(captions.at(1), end);
    form->addRow(captions.at(2), elapsed);
    return panel;
}

// Fills the first left page from top to bottom: connection fields, buttons, group list, transfer
// box. The list has the stretch, so it takes the height that the others leave, and gives some up
// when the transfer box appears.
void buildConnectionPage(TFrmAktarimIslemleri &f) {
    WorkspaceWidgets &w = f.widgets();
    w.tsBaglantiBilgileri = named<QWidget>("tsBaglantiBilgileri");
    auto *page = new QVBoxLayout(w.tsBaglantiBilgileri);
    page->setContentsMargins(6, 6, 6, 6);

    auto *form = new QFormLayout;
    w.ImgFirmaBilgisi = named<ImageComboBox>("ImgFirmaBilgisi");
    w.edtDataSource = named<QPlainTextEdit>("edtDataSource");
    w.edtDataSource->setFixedHeight(44);
    // A connection path can be long, so the box is a text edit of 44 pixels, but its content is
    // one line: Enter must not add a break to it.
    MetinKutusuTuslari::TekSatir(*w.edtDataSource);
    w.EdtKullaniciAdi = named<QLineEdit>("EdtKullaniciAdi");
    w.EdtSifresi = named<QLineEdit>("EdtSifresi");
    w.EdtSifresi->setEchoMode(QLineEdit::Password);
    w.edtNorvaleCatolog = named<QLineEdit>("edtNorvaleCatolog");
    w.edtHost = named<QLineEdit>("edtHost");
    form->addRow(QStringLiteral("Firma Bilgisi"), w.ImgFirmaBilgisi);
    form->addRow(QStringLiteral("Bağlantı Yolu"), w.edtDataSource);
    form->addRow(QStringLiteral("Kullanıcı Adı"), w.EdtKullaniciAdi);
    form->addRow(QStringLiteral("Şifresi"), w.EdtSifresi);
    form->addRow(QStringLiteral("Norvale Data"), w.edtNorvaleCatolog);
    form->addRow(QStringLiteral("Firma Datası"), w.edtHost);
    page->addLayout(form);

    auto *buttons = new QHBoxLayout;
    // Without a caption here: it comes from ActBaglantiAyarlari in linkButtons. btnKapat is linked
    // to no action and so carries its own text.
    w.btnBaglan = named<QPushButton>("btnBaglan");
    w.btnKapat = named<QPushButton>("btnKapat", QStringLiteral("Kapat"));
    w.btnKullaniciTanimlari =
        iconButton("btnKullaniciTanimlari", QStringLiteral("K"), QColor(0x3a, 0x7b, 0xd5),
                   QStringLiteral("Kullanıcı Tanımları"));
    w.btnDegisikligiCek =
        iconButton("btnDegisikligiCek", QStringLiteral("S"), QColor(0x2e, 0x9d, 0x4f),
                   QStringLiteral("Sql Değişikliklerini Al"));
    w.btnUpdateCalistir =
        iconButton("btnUpdateCalistir", QStringLiteral("U"), QColor(0xd9, 0x8a, 0x1c),
                   QStringLiteral("Tüm Updateleri Tekrar Çalıştır"));
    w.cxButton1 = named<QPushButton>("cxButton1");
    w.cxButton1->setVisible(false);
    buttons->addWidget(w.btnBaglan);
    buttons->addWidget(w.btnKapat);
    buttons->addStretch();
    buttons->addWidget(w.btnKullaniciTanimlari);
    buttons->addWidget(w.btnDegisikligiCek);
    buttons->addWidget(w.btnUpdateCalistir);
    buttons->addWidget(w.cxButton1);
    page->addLayout(buttons);

    page->addWidget(baslik(QStringLiteral("Firma Sql Listesi")));
    w.grdFirmaSql = grid("grdFirmaSql");
    // The group grid is still without a model; TabloGorunumleri sets it, and until then it has no
    // columns.
    page->addWidget(w.grdFirmaSql, 1);

    w.grbAktarimIslem = named<QGroupBox>("grbAktarimIslem");
    auto *islem = new QVBoxLayout(w.grbAktarimIslem);
    auto *run = new QHBoxLayout;
    // These two are linked to ActAktarim and ActAktarimTumu, and the truncate switch moves them to
    // other actions. A caption set here would therefore not last.
    w.btnAktar = named<QPushButton>("btnAktar");
    w.btnTumunuAktar = named<QPushButton>("btnTumunuAktar");
    run->addWidget(w.btnAktar);
    run->addWidget(w.btnTumunuAktar);
    islem->addLayout(run);

    w.tsAyarlamalar = named<QGroupBox>("tsAyarlamalar", QStringLiteral("Ayarlamalar"));
    auto *ayar = new QVBoxLayout(w.tsAyarlamalar);
    w.chcTruncateIslemi =
        named<QCheckBox>("chcTruncateIslemi", QStringLiteral("Truncate ( Tablo Temizleme )"));
    // This box takes its caption from ActAktifFirmaDuzenle, whereas chcTruncateIslemi above is
    // linked to no action and is given its text directly.
    w.chcListeDuzenlemeAktif = named<QCheckBox>("chcListeDuzenlemeAktif");
    ayar->addWidget(w.chcTruncateIslemi);
    ayar->addWidget(w.chcListeDuzenlemeAktif);
    islem->addWidget(w.tsAyarlamalar);

    // The group box has no field in WorkspaceWidgets; code that needs it has to look it up by its
    // object name.
    auto *tarih = named<QGroupBox>("grbTarihAraligi");
    auto *tarihLayout = new QGridLayout(tarih);
    w.dbBirlestir = named<QCheckBox>("dbBirlestir", QStringLiteral("Db Birleştir"));
    w.dtBastarihi = dateEdit("dtBastarihi");
    w.dtBittarihi = dateEdit("dtBittarihi");
    // The merge option spans both columns of the grid, above the start and end dates it goes with.
    tarihLayout->addWidget(w.dbBirlestir, 0, 0, 1, 2);
    tarihLayout->addWidget(w.dtBastarihi, 1, 0);
    tarihLayout->addWidget(w.dtBittarihi, 1, 1);
    islem->addWidget(tarih);

    // Hidden explicitly, so showing the window does not bring the box up; it stays away until
    // something calls setVisible(true) on it.
    w.grbAktarimIslem->setVisible(false);
    page->addWidget(w.grbAktarimIslem);
}

QWidget *logPage(const char *name, const QString &heading, QTableView *&view,
                 const char *gridName) {
    // Returns the page and hands its grid back through view. The page keeps a vertical layout,
    // which callers use to append a timing panel below the grid; the grid's stretch keeps that
    // panel at its natural height.
    auto *page = named<QWidget>(name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(baslik(heading));
    view = grid(gridName);
    layout->addWidget(view, 1);
    return page;
}

void buildLeft(TFrmAktarimIslemleri &f) {
    WorkspaceWidgets &w = f.widgets();
    w.grbSol = named<QTabWidget>("grbSol");
    w.grbSol->setFixedWidth(WorkspaceLayout::SolGenislik);
    // The captions share the narrow column without scroll arrows; when more pages come than fit,
    // the captions are shortened rather than cut off.
    w.grbSol->setUsesScrollButtons(false);
    w.grbSol->tabBar()->setElideMode(Qt::ElideRight);
    w.grbSol->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 4px 6px; margin-right: 1px; border: 1px solid #b4b4b4; "
        "border-bottom: none; border-top-left-radius: 3px; border-top-right-radius: 3px; "
        "background: #e6e6e6; }"
        "QTabBar::tab:selected { background: #fafafa; }"));
    // Has to come before the addTab call, because it creates the page stored in
    // tsBaglantiBilgileri.
    buildConnectionPage(f);
    w.grbSol->addTab(w.tsBaglantiBilgileri, QStringLiteral("Bağlantı Bilgileri"));

    w.tsAktarimLoglari =
        logPage("tsAktarimLoglari", QStringLiteral("Log Bilgisi"), w.grdLogList, "grdLogList");
    w.pnlAktarimBilgisi =
        timingPanel("pnlAktarimBilgisi",
                    {QStringLiteral("Aktarım Başlama Süresi"),
                     QStringLiteral("Aktarım Bitiş Süresi"), QStringLiteral("Geçen Süre")},
                    w.lblBaslangicSuresi, w.lblBitisSuresi, w.lblGecenSure, "lblBaslangicSuresi",
                    "lblBitisSuresi", "lblGecenSure");
    w.tsAktarimLoglari->layout()->addWidget(w.pnlAktarimBilgisi);
    w.grbSol->addTab(w.tsAktarimLoglari, QStringLiteral("Aktarım Logları"));

    w.pgUpdate = logPage("pgUpdate", QStringLiteral("Update Bilgisi"), w.grdUpdateLogBilgisi,
                         "grdUpdateLogBilgisi");
    w.pgUpdate->layout()->addWidget(
        timingPanel("pnlUpdateBilgisi",
                    {QStringLiteral("Update Başlama Süresi"), QStringLiteral("Update Bitiş Süresi"),
                     QStringLiteral("Geçen Süre")},
                    w.lblUpdateBaslamaZamani, w.lblUpdatebitisZamani, w.lblUpdateGecensure,
                    "lblUpdateBaslamaZamani", "lblUpdatebitisZamani", "lblUpdateGecensure"));
    w.grbSol->addTab(w.pgUpdate, QStringLiteral("Aktarım Update"));
    // The page gets a function, not a value: firmaDegeri is read each time it asks, so it sees the
    // firm chosen at that moment and not the one from start-up. The function holds a reference to
    // the window and must not be called after it is gone.
    w.pgAktarimGecmisi = new CalismaGecmisiSayfasi([&f] { return f.Durum().firmaDegeri; });
    w.grbSol->addTab(w.pgAktarimGecmisi, QStringLiteral("Aktarım Geçmişi"));
    // Captions may be shortened with dots when space is short, so the full text is put in the tool
    // tip. The loop runs after the last addTab in order to reach each page.
    for (int i = 0; i < w.grbSol->count(); ++i)
        w.grbSol->setTabToolTip(i, w.grbSol->tabText(i));
    // Its right comes with the operator's rights at the connect.
    w.grbSol->setTabEnabled(w.grbSol->indexOf(w.pgAktarimGecmisi), false);
    // Connected after the pages are in: the first addTab makes its page current and would fire
    // this while the other columns are not yet built. The width is set before the history is
    // loaded. Loading runs through the guard, because an exception must not leave a slot into Qt's
    // event loop.
    QObject::connect(w.grbSol, &QTabWidget::currentChanged, w.grbSol, [&f] {
        WorkspaceWidgets &ws = f.widgets();
        ws.grbSol->setFixedWidth(WorkspaceLayout::solGenislik(f));
        if (ws.grbSol->currentWidget() == ws.pgAktarimGecmisi)
            guarded([&ws] { ws.pgAktarimGecmisi->yukle(); });
    });
}

// From top to bottom: the firm heading, the result grid with the stretch, the resize bar and the
// statement box. The bar works on the box below it, so their order in the layout matters.
void buildMiddle(TFrmAktarimIslemleri &f) {
    WorkspaceWidgets &w = f.widgets();
    w.grbOrtaPanel = named<QGroupBox>("grbOrtaPanel");
    auto *layout = new QVBoxLayout(w.grbOrtaPanel);
    w.lblAktarilanFirmaBilgisi = baslik(QString());
    // baslik() gives no object name, so this heading, which is looked up and rewritten later, is
    // named by hand. It starts empty.
    w.lblAktarilanFirmaBilgisi->setObjectName(QStringLiteral("lblAktarilanFirmaBilgisi"));
    layout->addWidget(w.lblAktarilanFirmaBilgisi);

    w.grdCalisanSql = grid("grdCalisanSql");
    layout->addWidget(w.grdCalisanSql, 1);

    auto *sorgu = named<QWidget>("grbCalisacakSql");
    auto *sorguLayout = new QVBoxLayout(sorgu);
    sorguLayout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    w.ImgCalistir = named<ImageComboBox>("ImgCalistir");
    // Value 0 stands for the firm's statement and 1 for Tembrix. The chooser starts at 0, in step
    // with TabloGorunumleri, which first binds the statement memo to FIRMASQL; changing one start
    // value without the other would show the wrong statement.
    w.ImgCalistir->addValueItem(QStringLiteral("Firma"), 0, 0);
    w.ImgCalistir->addValueItem(QStringLiteral("Tembrix"), 1, 1);
    w.ImgCalistir->setValue(0);
    w.btnCalistir = named<QPushButton>("btnCalistir");
    bar->addWidget(w.ImgCalistir);
    bar->addWidget(w.btnCalistir);
    bar->addStretch();
    sorguLayout->addLayout(bar);
    w.dbCalisacakSql = memo("dbCalisacakSql");
    // The memo is bound to the same field as the editing panel's memo, but is for reading and
    // running; the text is changed in the editing panel.
    w.dbCalisacakSql->setReadOnly(true);
    sorguLayout->addWidget(w.dbCalisacakSql);
    // The starting height; from here on the resize bar changes it.
    sorgu->setFixedHeight(260);

    // The bar between the result grid and the statement box resizes the box; connecting shows
    // or hides it.
    w.spltListeDuzen = new ResizeBar(sorgu);
    w.spltListeDuzen->setObjectName(QStringLiteral("spltListeDuzen"));
    w.spltListeDuzen->setVisible(false);
    layout->addWidget(w.spltListeDuzen);
    layout->addWidget(sorgu);
}

// Adds two layout items per part, the caption and then its widget, so part i sits at positions 2i
// and 2i + 1. buildEditing relies on this when it inserts a row by position. Equal stretch shares
// the height evenly between the widgets.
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

// Builds the small tab box below the statement memos: one page for defining a new group, one for
// recording who asked for a change. It is returned hidden, and buildEditing places it.
QWidget *newGroupPanel(TFrmAktarimIslemleri &f) {
    WorkspaceWidgets &w = f.widgets();
    w.grbYeniIslemler = named<QTabWidget>("grbYeniIslemler");
    auto *yeni = named<QWidget>("TsYeniSql");
    auto *yeniForm = new QFormLayout(yeni);
    w.cxDBTextEdit2 = named<QLineEdit>("cxDBTextEdit2");
    w.cxDBMemo2 = named<QPlainTextEdit>("cxDBMemo2");
    w.cxDBMemo2->setFixedHeight(60);
    w.edtAktarimSira = named<QLineEdit>("edtAktarimSira");
    yeniForm->addRow(QStringLiteral("Grup Adı"), w.cxDBTextEdit2);
    yeniForm->addRow(QStringLiteral("Grup Açıklama"), w.cxDBMemo2);
    yeniForm->addRow(QStringLiteral("Aktarım Sıra"), w.edtAktarimSira);
    w.grbYeniIslemler->addTab(yeni, QStringLiteral("Yeni Sql Tanımı"));

    w.TsDuzenleme = named<QWidget>("TsDuzenleme");
    auto *duzenForm = new QFormLayout(w.TsDuzenleme);
    w.edtAciklama = named<QLineEdit>("edtAciklama");
    w.ImgDuzenlemeIsteyen = named<ImageComboBox>("ImgDuzenlemeIsteyen");
    w.ImgDuzenlemeIsteyenAdSoyad = named<ImageComboBox>("ImgDuzenlemeIsteyenAdSoyad");
    // Both choosers start with the same requester kinds. SqlDegisiklikIsteyen later adds the
    // persons to the second one, after these entries, so the kinds have to be there first.
    SqlDuzenleme::IsteyenTurleriniEkle(*w.ImgDuzenlemeIsteyen);
    SqlDuzenleme::IsteyenTurleriniEkle(*w.ImgDuzenlemeIsteyenAdSoyad);
    duzenForm->addRow(QStringLiteral("Açıklama"), w.edtAciklama);
    duzenForm->addRow(QStringLiteral("Düzenleme İsteyen"), w.ImgDuzenlemeIsteyen);
    duzenForm->addRow(QStringLiteral("Ad Soyad"), w.ImgDuzenlemeIsteyenAdSoyad);
    w.grbYeniIslemler->addTab(w.TsDuzenleme, QStringLiteral("Düzenleme Kayıt İşlemleri"));
    w.grbYeniIslemler->setVisible(false);
    return w.grbYeniIslemler;
}

// Builds the feedback page: buttons, entry form, the operator's list and a colour legend. The list
// takes the spare height, and the page has no tab until buildEditing adds it.
QWidget *feedbackPage(TFrmAktarimIslemleri &f) {
    WorkspaceWidgets &w = f.widgets();
    w.tsGorusveOneri = named<QWidget>("tsGorusveOneri");
    auto *layout = new QVBoxLayout(w.tsGorusveOneri);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(baslik(QStringLiteral("Görüş Öneri Oluştur")));
    auto *buttons = new QHBoxLayout;
    // None of these four is linked to an action, so their captions are set here and linkButtons
    // leaves them alone.
    w.btnYeniOneri = named<QPushButton>("btnYeniOneri", QStringLiteral("Yeni"));
    w.btnOneriKaydet = named<QPushButton>("btnOneriKaydet", QStringLiteral("Kaydet"));
    w.btnOneriVazgec = named<QPushButton>("btnOneriVazgec", QStringLiteral("Vazgeç"));
    w.btnOneriSil = named<QPushButton>("btnOneriSil", QStringLiteral("Sil"));
    for (QPushButton *b : {w.btnYeniOneri, w.btnOneriKaydet, w.btnOneriVazgec, w.btnOneriSil})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto *form = new QFormLayout;
    w.edtBilgi = named<QLineEdit>("edtBilgi");
    w.edtGorusOneriAciklama = named<QPlainTextEdit>("edtGorusOneriAciklama");
    w.edtGorusOneriAciklama->setFixedHeight(70);
    w.ImgTip = named<ImageComboBox>("ImgTip");
    // The values 0 and 1 are what the chooser yields for the two kinds; the captions can be
    // reworded, but the values must stay as they are.
    w.ImgTip->addValueItem(QStringLiteral("Görüş / Öneri"), 0, 0);
    w.ImgTip->addValueItem(QStringLiteral("İstek"), 1, 1);
    form->addRow(QStringLiteral("Bilgi"), w.edtBilgi);
    form->addRow(QStringLiteral("Açıklama"), w.edtGorusOneriAciklama);
    form->addRow(QStringLiteral("Tip"), w.ImgTip);
    layout->addLayout(form);

    layout->addWidget(baslik(QStringLiteral("Oluşturduğunuz Görüş Öneri Listesi")));
    w.grdGorusOneri = grid("grdGorusOneri");
    layout->addWidget(w.grdGorusOneri, 1);

    auto *legend = new QHBoxLayout;
    // The colour replaces %1 in the style sheet: "#f3c5d1" gives "QLabel { background: #f3c5d1;
    // padding: 3px 10px; }". The labels are reachable by object name, having no field in
    // WorkspaceWidgets.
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
    return w.tsGorusveOneri;
}

// The list starts empty; TabloKontrolleri fills it after an all-groups transfer and writes the
// label below it. The label wraps because that message is a full sentence or two in a narrow
// panel.
QWidget *checkPage(TFrmAktarimIslemleri &f) {
    WorkspaceWidgets &w = f.widgets();
    w.PgKontrol = named<QWidget>("PgKontrol");
    auto *layout = new QVBoxLayout(w.PgKontrol);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(baslik(QStringLiteral("Kontrol Edilecek Tablo Bilgileri")));
    w.chcKontrolGroup = named<QListWidget>("chcKontrolGroup");
    layout->addWidget(w.chcKontrolGroup, 1);
    w.lblAktarimAciklama = named<QLabel>("lblAktarimAciklama");
    w.lblAktarimAciklama->setAlignment(Qt::AlignCenter);
    w.lblAktarimAciklama->setWordWrap(true);
    w.lblAktarimAciklama->setStyleSheet(
        QStringLiteral("QLabel { background: #c62828; color: white; padding: 4px; }"));
    // Hidden until a transfer has built the list and written what is left to confirm.
    w.lblAktarimAciklama->setVisible(false);
    layout->addWidget(w.lblAktarimAciklama);
    return w.PgKontrol;
}

// Builds the right-hand panel: tab pages with a row of buttons below them that stays in view on
// each page. Page order matters, since two pages are hidden by index: TsSqlDuzen is 0, TsInsert 1,
// TsDegisiklikler 2, TsAciklamalar 3. A page inserted before those two means changing the numbers.
void buildEditing(TFrmAktarimIslemleri &f) {
    WorkspaceWidgets &w = f.widgets();
    w.grbSqlDuzenleme = named<QGroupBox>("grbSqlDuzenleme");
    auto *layout = new QVBoxLayout(w.grbSqlDuzenleme);
    w.PcDuzenleme = named<QTabWidget>("PcDuzenleme");
    w.PcDuzenleme->setTabPosition(QTabWidget::West);

    w.EdtFirmaSql = memo("EdtFirmaSql");
    w.EdtTembrixSql = memo("EdtTembrixSql");
    w.TsSqlDuzen = memoPage("TsSqlDuzen", {{QStringLiteral("Firma Sql"), w.EdtFirmaSql},
                                           {QStringLiteral("Tembrix Sql"), w.EdtTembrixSql}});
    // Goes below both memos without stretch, so while it is hidden the memos use the whole page.
    w.TsSqlDuzen->layout()->addWidget(newGroupPanel(f));
    w.PcDuzenleme->addTab(w.TsSqlDuzen, QStringLiteral("Düzenle"));

    w.dbIsertSql = memo("dbIsertSql");
    w.MemTruncate = memo("MemTruncate");
    w.MemDogrulamaSql = memo("MemDogrulamaSql");
    w.grdUpdateList = grid("grdUpdateList");
    w.TsInsert = memoPage(
        "TsInsert",
        {{QStringLiteral("Insert Sql"), w.dbIsertSql},
         {QStringLiteral("Truncate( Tablo Temizle)"), w.MemTruncate},
         {QStringLiteral("Doğrulama Sql (hedefte hatalı kayıtları döndürür)"), w.MemDogrulamaSql},
         {QStringLiteral("Aktarım Sonrası Çalışacak Update Sql"), w.grdUpdateList}});
    // One line: the order numbers of the groups this one reads from (Tab leaves it, Enter adds
    // no line).
    w.EdtBagimlilik = named<QPlainTextEdit>("EdtBagimlilik");
    w.EdtBagimlilik->setFont(QFont(QStringLiteral("Monospace"), 9));
    w.EdtBagimlilik->setLineWrapMode(QPlainTextEdit::NoWrap);
    MetinKutusuTuslari::TekSatir(*w.EdtBagimlilik);
    w.EdtBagimlilik->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w.EdtBagimlilik->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured after setFont, because the height depends on the font: a line spacing of 15 gives a
    // box of 27 pixels. With both scroll bars off, nothing covers the single line.
    w.EdtBagimlilik->setFixedHeight(w.EdtBagimlilik->fontMetrics().lineSpacing() + 12);
    w.EdtBagimlilik->setToolTip(
        QStringLiteral("Bu gruptan önce aktarılmış olması gereken grupların sıra numaraları, "
                       "virgülle: 1,3. Hiçbiri yoksa -; boş: bilinmiyor."));
    auto *bagimlilik = new QHBoxLayout;
    bagimlilik->addWidget(new QLabel(QStringLiteral("Bağımlı Olduğu Gruplar (Sıra No)")));
    bagimlilik->addWidget(w.EdtBagimlilik, 1);
    // The page holds four parts, which makes eight items, 0 to 7. Position 6 is the caption of the
    // update list, so the row lands between the check statement's memo and that caption. Adding or
    // removing a part above shifts this number. The cast holds because memoPage creates a
    // QVBoxLayout.
    static_cast<QVBoxLayout *>(w.TsInsert->layout())->insertLayout(6, bagimlilik);
    w.PcDuzenleme->addTab(w.TsInsert, QStringLiteral("İnsert / Update Sql "));

    w.TsDegisiklikler = named<QWidget>("TsDegisiklikler");
    auto *degisiklik = new QVBoxLayout(w.TsDegisiklikler);
    degisiklik->setContentsMargins(4, 4, 4, 4);
    w.grdDegisiklikler = grid("grdDegisiklikler");
    degisiklik->addWidget(w.grdDegisiklikler);
    w.PcDuzenleme->addTab(w.TsDegisiklikler, QStringLiteral("Değişiklikler"));
    // Needs the page to have been added already. The tab is hidden but the page and its grid
    // exist, so they can be filled and shown later without building anything.
    w.PcDuzenleme->setTabVisible(2, false);

    w.memAciklamalar = memo("memAciklamalar");
    w.memAciklamalar->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    w.TsAciklamalar = memoPage("TsAciklamalar", {{QString(), w.memAciklamalar}});
    w.PcDuzenleme->addTab(w.TsAciklamalar, QStringLiteral("Tablo Açıklamaları"));
    w.PcDuzenleme->setTabVisible(3, false);

    w.PcDuzenleme->addTab(feedbackPage(f), QStringLiteral("Görüş Öneri / İstek"));

    w.TsAktarilanHekimListesi = named<QWidget>("TsAktarilanHekimListesi");
    auto *hekim = new QVBoxLayout(w.TsAktarilanHekimListesi);
    hekim->setContentsMargins(4, 4, 4, 4);
    w.grdDoktorListesi = grid("grdDoktorListesi");
    hekim->addWidget(w.grdDoktorListesi);
    w.PcDuzenleme->addTab(w.TsAktarilanHekimListesi, QStringLiteral("Hekim Listesi"));

    w.PcDuzenleme->addTab(checkPage(f), QStringLiteral("Kontrol"));
    layout->addWidget(w.PcDuzenleme, 1);

    w.grbButonListesi = named<QWidget>("grbButonListesi");
    auto *buttons = new QHBoxLayout(w.grbButonListesi);
    buttons->setContentsMargins(0, 0, 0, 0);
    // New, save and delete get their captions in linkButtons; BtnVazgec has no action and is given
    // its text here.
    w.BtnYeni = named<QPushButton>("BtnYeni");
    w.BtnKaydet = named<QPushButton>("BtnKaydet");
    w.BtnVazgec = named<QPushButton>("BtnVazgec", QStringLiteral("Vazgeç"));
    w.BtnSil = named<QPushButton>("BtnSil");
    buttons->addStretch();
    for (QPushButton *b : {w.BtnYeni, w.BtnKaydet, w.BtnVazgec, w.BtnSil})
        buttons->addWidget(b);
    layout->addWidget(w.grbButonListesi);

    // Created here but placed by build, beside the panel and not inside it: it has to remain on
    // screen while the panel is closed, in order to open it again.
    w.sptSorguDetay = named<CollapseSplitter>("sptSorguDetay");
    // Starts closed, which is why solGenislik first measures against the middle panel.
    w.grbSqlDuzenleme->setVisible(false);
}

void buildStatusBar(TFrmAktarimIslemleri &f) {
    WorkspaceWidgets &w = f.widgets();
    // One width per value of TFrmAktarimIslemleri::Panel, in the order of that enum: 170 belongs
    // to PanelNorvaleBaslik, 30 to PanelNorvaleDurum, 160 to PanelVersion. A new panel needs an
    // entry in both places. The version text itself is not set here.
    w.StBar = new PanelStatusBar({170, 30, 320, 30, 0, 70, 160});
    w.StBar->setObjectName(QStringLiteral("StBar"));
    w.StBar->setPanelText(TFrmAktarimIslemleri::PanelNorvaleBaslik,
                          QStringLiteral("Norvale Data Bağlantısı"));
    // Both connection panels start with the same image, number 1, before any connection has been
    // made.
    w.StBar->setPanelImage(TFrmAktarimIslemleri::PanelNorvaleDurum, 1);
    w.StBar->setPanelText(TFrmAktarimIslemleri::PanelDataBaslik, QStringLiteral("Data Bağlantısı"));
    w.StBar->setPanelImage(TFrmAktarimIslemleri::PanelDataDurum, 1);
    w.StBar->setPanelText(TFrmAktarimIslemleri::PanelVersionBaslik, QStringLiteral("Version"));
    f.setStatusBar(w.StBar);
}

} // namespace

namespace WorkspaceLayout {
// Works out how wide the left column may be: the width its current page would like, limited by
// what the window can spare. The panel beside it is the editing panel unless that is hidden,
// otherwise the middle one. isHidden() is used because it tells an explicit hide even before the
// window itself is shown, when isVisible() would be false for both.
int solGenislik(const TFrmAktarimIslemleri &frm) {
    WorkspaceWidgets &w = frm.widgets();
    // Before the left column exists there is nothing to measure, so the plain width is returned.
    if (!w.grbSol)
        return SolGenislik;
    const QWidget *sayfa = w.grbSol->currentWidget();
    // The two log pages and the history page hold tables and ask for the larger LogGenislik.
    const bool log = sayfa && (sayfa == w.tsAktarimLoglari || sayfa == w.pgUpdate ||
                               sayfa == w.pgAktarimGecmisi);
    // Every caption of the page control whole, where the window has the room for it.
    const int sekmeler =
        w.grbSol->tabBar()->sizeHint().width() +
        2 * w.grbSol->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w.grbSol);
    const int istenen = qMax(log ? LogGenislik : SolGenislik, sekmeler);
    // The page takes what the panel beside it leaves in the window, never more than it needs nor
    // less than the connection page: on a small screen the window must not grow past it.
    const QWidget *yan =
        w.grbSqlDuzenleme && !w.grbSqlDuzenleme->isHidden() ? w.grbSqlDuzenleme : w.grbOrtaPanel;
    const QWidget *ana = frm.centralWidget();
    // Until build has set the central widget and its layout, the wish is returned without a limit.
    if (!ana || !yan || !ana->layout())
        return istenen;
    const QMargins kenar = ana->layout()->contentsMargins();
    // Two gaps, for the three items counted here: this column, the panel beside it and the
    // splitter. spacing() can be -1 when the layout has no single value, which qMax turns into 0.
    const int aralik = 2 * qMax(0, ana->layout()->spacing());
    // With a window 1000 wide, margins of 4, spacing 4, a panel needing 400 and a splitter of 10,
    // this leaves 1000 - 8 - 8 - 400 - 10 = 574.
    const int bos = ana->width() - kenar.left() - kenar.right() - aralik -
                    yan->minimumSizeHint().width() - w.sptSorguDetay->sizeHint().width();
    // With limits of 300 and 600, a free width of 574 is used as it is, 800 becomes 600 and 200
    // becomes 300. The lower limit must not exceed the upper one, so LogGenislik should not be set
    // below SolGenislik.
    return qBound(SolGenislik, bos, istenen);
}

void build(TFrmAktarimIslemleri &frm) {
    WorkspaceWidgets &w = frm.widgets();
    auto *central = named<QWidget>("pnlAna");
    auto *layout = new QHBoxLayout(central);
    // These margins and the spacing are read back by solGenislik, so they can be changed here
    // without touching the calculation.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    buildLeft(frm);
    buildMiddle(frm);
    buildEditing(frm);
    // The order of these calls is the order on screen, left to right. The left column has a fixed
    // width and no stretch; the middle and editing panels share the remaining width equally while
    // both are shown.
    layout->addWidget(w.grbSol);
    layout->addWidget(w.grbOrtaPanel, 1);
    layout->addWidget(w.sptSorguDetay);
    layout->addWidget(w.grbSqlDuzenleme, 1);
    // Hands the whole tree to the window, which owns it from now on; frm.centralWidget() is null
    // before this.
    frm.setCentralWidget(central);
    buildStatusBar(frm);
}
} // namespace WorkspaceLayout
