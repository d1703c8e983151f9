#pragma once
// The sign-in window, the program's main form: checks the program's version against the central
// database, signs the operator in, records the sign-in with the computer's name and hands over to
// the workspace. Owns its two memory tables. User-interface thread.
#include <QWidget>
#include <functional>

class MemTable;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmAktarimGiris : public QWidget {
    Q_OBJECT
public:
    using AcilisFn = std::function<void(int kullaniciId)>;

    // `acilis`: the hand-over after a successful sign-in (the workspace by default).
    explicit TfrmAktarimGiris(AcilisFn acilis = {}, QWidget *parent = nullptr);

    QLineEdit *edtKullaniciAdi = nullptr;
    QLineEdit *edtSifre = nullptr;
    QPushButton *btnGiris = nullptr;
    QPushButton *btnKapat = nullptr;
    QLabel *lblVersion = nullptr;
    MemTable *mdKullanici = nullptr;
    MemTable *mdVersionTakip = nullptr;

    void GirisKaydet(const QString &bilgisayarAdi);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnGirisClick();
    void btnKapatClick();
    void Giris();

    AcilisFn m_acilis;
};
