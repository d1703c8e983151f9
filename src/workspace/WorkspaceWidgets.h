/*
 * Holds, as plain pointers, what the workspace window is made of: its pages, the editing and
 * middle panels, the status bar, the two action lists and their actions. The struct has no methods
 * and frees nothing; it is a shared table that the builders fill and the wiring and painting
 * modules read. Each pointer is null until its builder has assigned it, so building has to come
 * before wiring, painting and applying the rights. Rights are matched by object name:
 * YetkileriUygula looks up each action by its objectName, so renaming a field means renaming the
 * object and the right that refers to it.
 */
#pragma once
// The widgets and actions of the transfer workspace, built by WorkspaceLayout and WorkspaceActions
// into the window's own instance. Only the window and the workspace's modules that build, wire and
// paint it read this; everything else reaches a widget by its object name, which is the name of
// its field here. User-interface thread.
class ActionList;
// Pointer members need no class definition, so forward declarations are enough here. A module that
// calls a method through one of these pointers has to include that class's own header.
class CalismaGecmisiSayfasi;
class CollapseSplitter;
class ImageComboBox;
class PanelStatusBar;
class ResizeBar;
class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

// Copying an instance copies the pointers alone, so both copies would name the same widgets, and a
// widget built later would show up in one of them only.
struct WorkspaceWidgets {
    // Left page control and the page "Bağlantı Bilgileri".
    QTabWidget *grbSol = nullptr;
    // QTabWidget puts its pages into an inner QStackedWidget. sayfaninSekmesi in Yetkiler.cpp
    // depends on that parent chain, page to stack to tab control, to find the tab it enables or
    // disables.
    QWidget *tsBaglantiBilgileri = nullptr;
    ImageComboBox *ImgFirmaBilgisi = nullptr;
    QPlainTextEdit *edtDataSource = nullptr;
    QLineEdit *EdtKullaniciAdi = nullptr;
    QLineEdit *EdtSifresi = nullptr;
    QLineEdit *edtNorvaleCatolog = nullptr;
    QLineEdit *edtHost = nullptr;
    QPushButton *btnBaglan = nullptr;
    QPushButton *btnKapat = nullptr;
    QPushButton *btnKullaniciTanimlari = nullptr;
    QPushButton *btnDegisikligiCek = nullptr;
    QPushButton *btnUpdateCalistir = nullptr;
    QPushButton *cxButton1 = nullptr;
    QTableView *grdFirmaSql = nullptr;
    QGroupBox *grbAktarimIslem = nullptr;
    QPushButton *btnAktar = nullptr;
    QPushButton *btnTumunuAktar = nullptr;
    QGroupBox *tsAyarlamalar = nullptr;
    QCheckBox *chcTruncateIslemi = nullptr;
    QCheckBox *chcListeDuzenlemeAktif = nullptr;
    QCheckBox *dbBirlestir = nullptr;
    QDateEdit *dtBastarihi = nullptr;
    QDateEdit *dtBittarihi = nullptr;

    // Page "Aktarım Logları".
    QWidget *tsAktarimLoglari = nullptr;
    QTableView *grdLogList = nullptr;
    QWidget *pnlAktarimBilgisi = nullptr;
    QLabel *lblBaslangicSuresi = nullptr;
    QLabel *lblBitisSuresi = nullptr;
    QLabel *lblGecenSure = nullptr;

    // Page "Aktarım Update".
    QWidget *pgUpdate = nullptr;
    QTableView *grdUpdateLogBilgisi = nullptr;
    QLabel *lblUpdateBaslamaZamani = nullptr;
    QLabel *lblUpdatebitisZamani = nullptr;
    QLabel *lblUpdateGecensure = nullptr;

    // Page "Aktarım Geçmişi" (governed by ActAktarimGecmisi).
    CalismaGecmisiSayfasi *pgAktarimGecmisi = nullptr;

    // Editing panel.
    QGroupBox *grbSqlDuzenleme = nullptr;
    CollapseSplitter *sptSorguDetay = nullptr;
    QTabWidget *PcDuzenleme = nullptr;
    QWidget *TsSqlDuzen = nullptr;
    QWidget *TsInsert = nullptr;
    QWidget *TsDegisiklikler = nullptr;
    QWidget *TsAciklamalar = nullptr;
    QWidget *tsGorusveOneri = nullptr;
    QWidget *TsAktarilanHekimListesi = nullptr;
    QWidget *PgKontrol = nullptr;
    QWidget *grbButonListesi = nullptr;
    QPushButton *BtnKaydet = nullptr;
    QPushButton *BtnSil = nullptr;
    QPushButton *BtnYeni = nullptr;
    QPushButton *BtnVazgec = nullptr;
    QPlainTextEdit *EdtFirmaSql = nullptr;
    QPlainTextEdit *EdtTembrixSql = nullptr;
    // A second tab control of the editing panel beside PcDuzenleme. Each keeps its own current
    // index, so a page has to be looked up in the control that holds it.
    QTabWidget *grbYeniIslemler = nullptr;
    QWidget *TsDuzenleme = nullptr;
    QLineEdit *cxDBTextEdit2 = nullptr;
    QPlainTextEdit *cxDBMemo2 = nullptr;
    QLineEdit *edtAktarimSira = nullptr;
    QLineEdit *edtAciklama = nullptr;
    ImageComboBox *ImgDuzenlemeIsteyen = nullptr;
    ImageComboBox *ImgDuzenlemeIsteyenAdSoyad = nullptr;
    QPlainTextEdit *dbIsertSql = nullptr;
    QPlainTextEdit *MemTruncate = nullptr;
    QPlainTextEdit *MemDogrulamaSql = nullptr;
    QPlainTextEdit *EdtBagimlilik = nullptr;
    QTableView *grdUpdateList = nullptr;
    QPlainTextEdit *memAciklamalar = nullptr;
    QPushButton *btnYeniOneri = nullptr;
    QPushButton *btnOneriKaydet = nullptr;
    QPushButton *btnOneriVazgec = nullptr;
    QPushButton *btnOneriSil = nullptr;
    QLineEdit *edtBilgi = nullptr;
    QPlainTextEdit *edtGorusOneriAciklama = nullptr;
    ImageComboBox *ImgTip = nullptr;
    QTableView *grdDegisiklikler = nullptr;
    QTableView *grdGorusOneri = nullptr;
    QTableView *grdDoktorListesi = nullptr;
    QListWidget *chcKontrolGroup = nullptr;
    QLabel *lblAktarimAciklama = nullptr;

    // Middle panel.
    QGroupBox *grbOrtaPanel = nullptr;
    QLabel *lblAktarilanFirmaBilgisi = nullptr;
    QTableView *grdCalisanSql = nullptr;
    ResizeBar *spltListeDuzen = nullptr;
    QPushButton *btnCalistir = nullptr;
    ImageComboBox *ImgCalistir = nullptr;
    QPlainTextEdit *dbCalisacakSql = nullptr;

    PanelStatusBar *StBar = nullptr;

    // Action lists, in the order the window offers keys to them: AcList first.
    ActionList *AcList = nullptr;
    // YetkileriUygula walks one list per call. Actions of a list that is not passed to it keep the
    // state they had.
    ActionList *ActKullaniciYetki = nullptr;
    QAction *AcSqlCalistir = nullptr;
    QAction *ActKullaniciIslemleri = nullptr;
    QAction *actAyarlar = nullptr;
    QAction *ActBaglantiAyarlari = nullptr;
    // This name is the beginning of ActAktarimTumu, so a right row for that action grants this one
    // too. The reverse fails: the row "ActAktarim" is too short to begin with "ActAktarimTumu".
    QAction *ActAktarim = nullptr;
    QAction *ActAktarimTumu = nullptr;
    QAction *ActSqlDuzenleme = nullptr;
    QAction *ActInsertSql = nullptr;
    QAction *ActDegiskenler = nullptr;
    QAction *ActTabloAciklamalari = nullptr;
    QAction *ActSorguCalistir = nullptr;
    QAction *ActAktifFirmaDuzenle = nullptr;
    // The prefix rule ties this action to ActTruncateTumu in the same way. A new action whose name
    // extends an existing one creates such a tie as well.
    QAction *ActTruncate = nullptr;
    QAction *ActYeniSql = nullptr;
    QAction *ActSqlKaydet = nullptr;
    QAction *ActSqlSil = nullptr;
    QAction *ActTruncateTumu = nullptr;
};
