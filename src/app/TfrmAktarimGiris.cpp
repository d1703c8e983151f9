/*
 * Builds a frameless sign-in window and runs the sign-in on a click of the button or on Enter in
 * the password box. Both routes meet in btnGirisClick, which runs Giris under guarded. Giris
 * checks the two boxes, passes their texts and the two memory tables to GirisIslemi::GirisYap and,
 * on success, calls m_acilis with the resulting id. The constructor prepares the tables and the
 * hand-over function first, so that Giris can use them unchecked.
 */
#include "TfrmAktarimGiris.h"

#include "Dialogs.h"
#include "GirisIslemi.h"
#include "Guard.h"
#include "Images.h"
#include "MemTable.h"
#include "Platform.h"
#include "UIslemler.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The parent owns the label, so callers need not delete it. The transparent background lets the
// picture drawn by paintEvent show through.
QLabel *whiteLabel(const QString &text, QWidget *parent, int pointSize = 10, bool bold = false) {
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}
} // namespace

TfrmAktarimGiris::TfrmAktarimGiris(AcilisFn acilis, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_acilis(std::move(acilis)) {
    setObjectName(QStringLiteral("TfrmAktarimGiris"));
    setWindowTitle(applicationTitle());
    // Settled before the window is centred further down, because that step reads rect().
    setFixedSize(560, 360);
    setFocusPolicy(Qt::StrongFocus);
    // Calling an empty std::function throws std::bad_function_call; filling in the default here
    // lets Giris call m_acilis without a test.
    if (!m_acilis)
        m_acilis = [](int id) { AktarimIslemleriAc(id); };

    mdKullanici = new MemTable(QStringLiteral("mdKullanici"), this);
    GirisIslemi::KullaniciTanimla(*mdKullanici);
    mdVersionTakip = new MemTable(QStringLiteral("mdVersionTakip"), this);
    GirisIslemi::VersionTanimla(*mdVersionTakip);

    auto *title = whiteLabel(QStringLiteral("Tembrix Yazılım"), this, 20, true);
    auto *subtitle = whiteLabel(QStringLiteral("Veri Tabanı Aktarım"), this, 12);

    edtKullaniciAdi = new QLineEdit(this);
    edtKullaniciAdi->setObjectName(QStringLiteral("edtKullaniciAdi"));
    // Both boxes hide what is typed, the identity number as much as the password.
    edtKullaniciAdi->setEchoMode(QLineEdit::Password);
    edtSifre = new QLineEdit(this);
    edtSifre->setObjectName(QStringLiteral("edtSifre"));
    edtSifre->setEchoMode(QLineEdit::Password);
    auto *lblKullanici = whiteLabel(QStringLiteral("Tc Kimlik No "), this);
    lblKullanici->setObjectName(QStringLiteral("lblKullaniciAdi"));
    auto *lblSifre = whiteLabel(QStringLiteral("Kullanıcı Şifre"), this);
    lblSifre->setObjectName(QStringLiteral("lblSifre"));

    btnGiris = new QPushButton(QStringLiteral("Giriş"), this);
    btnGiris->setObjectName(QStringLiteral("btnGiris"));
    // Within this class Giris alone enables the button, once it has seen text in the first box.
    // The first attempt therefore comes through Enter in the password box, not through a click.
    btnGiris->setEnabled(false);
    btnGiris->setAutoDefault(false);
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    btnKapat->setAutoDefault(false);

    // More than a display: Giris passes this label's text to GirisYap as the version, so a change
    // to its wording changes what is compared at sign-in.
    lblVersion = whiteLabel(QStringLiteral(AKTARIM_VERSION), this, 9);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    // Decoration only: the two captions with icons and the social-media row have no action.
    auto decoration = [this](const QString &text, const QString &letter) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setIcon(Images::badge(letter, QColor(0xf3, 0x9c, 0x12)));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        // Keeps these buttons out of the Tab order and stops a click on them from taking the focus
        // from a text box.
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("color: white;"));
        return b;
    };
    auto *sifreDegis = decoration(QStringLiteral("Şifre Değiş"), QStringLiteral("Ş"));
    auto *yeniKullanici = decoration(QStringLiteral("Yeni Kullanıcı"), QStringLiteral("+"));

    auto *social = new QHBoxLayout;
    // This stretch and the one after the icons share the spare width, which centres the row.
    social->addStretch();
    const QList<QPair<QString, QColor>> icons = {{"f", QColor(0x3b, 0x59, 0x98)},
                                                 {"x", QColor(0x22, 0x22, 0x22)},
                                                 {"in", QColor(0x00, 0x77, 0xb5)},
                                                 {"ig", QColor(0xc1, 0x35, 0x84)},
                                                 {"yt", QColor(0xcc, 0x18, 0x1e)}};
    for (const auto &[letter, color] : icons) {
        auto *b = new QToolButton(this);
        b->setIcon(Images::badge(letter, color));
        b->setAutoRaise(true);
        b->setEnabled(false);
        b->setFocusPolicy(Qt::NoFocus);
        social->addWidget(b);
    }
    social->addStretch();

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(12);
    form->addWidget(lblKullanici, 0, 0);
    form->addWidget(edtKullaniciAdi, 0, 1);
    form->addWidget(lblSifre, 1, 0);
    form->addWidget(edtSifre, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGiris);
    buttons->addWidget(btnKapat);
    // Column 1 puts the buttons under the text boxes, and the stretch in front of them pushes them
    // to the right.
    form->addLayout(buttons, 2, 1);
    auto *links = new QHBoxLayout;
    links->addWidget(sifreDegis);
    links->addWidget(yeniKullanici);
    links->addStretch();
    links->addWidget(lblVersion);

    // Installed on the window by its parent argument. The layouts added below become its children,
    // so they are freed with the window.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(36, 28, 36, 14);
    outer->addWidget(title);
    outer->addWidget(subtitle);
    outer->addStretch();
    outer->addLayout(form);
    outer->addStretch();
    outer->addLayout(links);
    outer->addLayout(social);

    connect(btnGiris, &QPushButton::clicked, this, [this] { btnGirisClick(); });
    connect(btnKapat, &QPushButton::clicked, this, [this] { btnKapatClick(); });
    // From here on eventFilter sees the key presses of both boxes before the boxes do.
    edtKullaniciAdi->installEventFilter(this);
    edtSifre->installEventFilter(this);

    // Subtracting the window's own centre turns a centre point into a top-left corner: an
    // available area of 1920 by 1040 at the origin has its centre at (959, 519), the window at
    // (279, 179), so it moves to (680, 340). Without a screen the position is left to the system.
    if (QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // At every start, without waiting and without looking at the result.
    Platform::startInstallScript(Platform::installScriptPath());
}

void TfrmAktarimGiris::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Runs at every show, so a window shown again also starts in the first box.
    edtKullaniciAdi->setFocus();
}

bool TfrmAktarimGiris::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == edtKullaniciAdi) {
            edtSifre->setFocus();
            // True ends the event here; the box itself never receives this Enter.
            return true;
        }
        if (enter && watched == edtSifre) {
            // Signs in even while the button is still disabled.
            btnGirisClick();
            return true;
        }
        if (key->key() == Qt::Key_Escape)
            return true; // Esc in a text box does nothing
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmAktarimGiris::keyPressEvent(QKeyEvent *event) {
    // The window sees only the keys its controls leave; Esc counts while the window itself has
    // the focus.
    if (event->key() == Qt::Key_Escape && (!focusWidget() || focusWidget() == this)) {
        // Goes through the button rather than close(), so that Esc also reaches the quit in
        // btnKapatClick.
        btnKapat->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmAktarimGiris::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // The picture is requested in the window's size and drawn from the corner, so it covers the
    // whole area behind the controls.
    p.drawPixmap(0, 0, Images::background(size()));
}

void TfrmAktarimGiris::btnKapatClick() {
    close();
    // Closing this window alone would leave the event loop running while another window is open.
    QCoreApplication::quit();
}

void TfrmAktarimGiris::btnGirisClick() {
    // Whatever Giris throws is shown and goes no further, so the window stays open for another
    // attempt.
    guarded([this] { Giris(); });
}

void TfrmAktarimGiris::GirisKaydet(const QString &bilgisayarAdi) {
    GirisIslemi::GirisKaydet(*mdKullanici, bilgisayarAdi);
}

void TfrmAktarimGiris::Giris() {
    Dialogs &dialogs = Dialogs::current();
    if (GirisIslemi::BosMetin(edtKullaniciAdi->text())) {
        dialogs.error(GirisIslemi::BosKullaniciMetni);
        edtKullaniciAdi->setFocus();
        return;
    }
    // Happens before the password is checked: an attempt that fails on an empty password still
    // leaves the button usable for the next one.
    btnGiris->setEnabled(true);
    if (GirisIslemi::BosMetin(edtSifre->text())) {
        dialogs.error(GirisIslemi::BosParolaMetni);
        edtSifre->setFocus();
        return;
    }

    int kullaniciId = 0;
    // A different version and wrong credentials come back as results with a fixed text each.
    // Exceptions are not caught here; they travel on to guarded. kullaniciId starts at 0 and is
    // used only after Tamam.
    switch (GirisIslemi::GirisYap(lblVersion->text(), edtKullaniciAdi->text(), edtSifre->text(),
                                  *mdVersionTakip, *mdKullanici, kullaniciId)) {
    case GirisIslemi::Sonuc::SurumFarkli:
        dialogs.error(GirisIslemi::SurumMetni);
        return;
    case GirisIslemi::Sonuc::HataliGiris:
        dialogs.error(GirisIslemi::HataliGirisMetni);
        return;
    case GirisIslemi::Sonuc::Tamam:
        break;
    }
    // Still runs under guarded, so an error while the next window opens is shown in the same way.
    m_acilis(kullaniciId);
}
