#pragma once
// The users and rights window: the operators registered in the central database on the left, the
// current operator's details (read-only: nothing typed there could be stored) and, once the
// operator's row is clicked, their rights grouped and coloured by risk on the right; a keyboard
// move to another operator empties the rights until that row is clicked. It only lists: flipped
// marks of the rights stay in the window's table and are gone when it closes. Owns its tables;
// created for one opening. User-interface thread.
#include <QDialog>

class AramaliAgac;
class AramaliTablo;
class MemTable;
class MemTableModel;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class YetkiAgaciModeli;

class TfrmKullaniciTanimlari : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKullaniciTanimlari(QWidget *parent = nullptr);
    ~TfrmKullaniciTanimlari() override;

    // The whole opening from the workspace: the window is created and its list loaded under the
    // progress window, then shown modally and freed when it closes. An error while creating or
    // loading is shown in a plain message box and the window is not shown.
    static void Ac();

    // Loads the operator list under the progress window; the first operator becomes current.
    void KullaniciListesiYukle();

    // A click on a cell of the operator list: that operator's rights, the earlier ones emptied
    // first.
    void grdKullaniciListesiDBTableView1CellClick(const QModelIndex &aHucre);
    // A double click on a right flips its mark in the window's table.
    void gtvUserAllPrivsCellDblClick(const QModelIndex &aHucre);
    // Every group of the rights grid is open whenever the rights are (re)loaded.
    void KullaniciYetkileriBeforeOpen();
    void cxButton4Click();

    MemTable *mdKullaniciListesi = nullptr;
    MemTable *KullaniciYetkileri = nullptr;

    AramaliTablo *grdKullaniciListesi = nullptr;
    AramaliAgac *grdkullaniciYetki = nullptr;
    YetkiAgaciModeli *gtvUserAllPrivs = nullptr;
    QTabWidget *pcKullanici = nullptr;
    QWidget *tsKullaniciTanimlari = nullptr;
    QWidget *tsKullaniciYetkileri = nullptr;

    QLineEdit *edtTcKimlikNo = nullptr;
    QLineEdit *edtAdi = nullptr;
    QLineEdit *edtSoyadi = nullptr;
    QLineEdit *edtGirisAdi = nullptr;
    QLineEdit *edtSifresi = nullptr;
    QLineEdit *edtGorevi = nullptr;
    QLineEdit *edtTelefonNo = nullptr;
    QLineEdit *edtEmail = nullptr;
    QCheckBox *chcAktif = nullptr;
    QPushButton *btnYeni = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnVazgec = nullptr;
    QPushButton *btnKapat = nullptr;

private:
    // True while a click loads the rights.
    bool m_yetkilerYukleniyor = false;
    // The operator row whose rights are shown; -1 for none.
    int m_yetkiSatiri = -1;
    void yetkileriBosalt();
    QWidget *kullaniciListesiKur();
    QWidget *tanimlarKur();
    QWidget *yetkilerKur();
    void baglaListe();

    MemTableModel *m_listeModeli = nullptr;
};
