#include "TFrmAnimationForm.h"

#include "Dialogs.h"
#include "Guard.h"
#include "ProgressBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The picture of both faces: rows moving from one database to another.
QPixmap animasyonResmi() {
    QPixmap pixmap(100, 100);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // The lid is drawn after the body and covers its open top edge. The cap is 22% of the height:
    // 50 high gives 11, so with the top at 10 the bands start at 23 and 36, evenly spaced above
    // the bottom curve at 49.
    const auto cylinder = [&p](const QRectF &r, const QColor &colour) {
        const qreal cap = r.height() * 0.22;
        QPainterPath body;
        body.moveTo(r.left(), r.top() + cap / 2);
        body.lineTo(r.left(), r.bottom() - cap / 2);
        body.arcTo(QRectF(r.left(), r.bottom() - cap, r.width(), cap), 180, 180);
        body.lineTo(r.right(), r.top() + cap / 2);
        body.closeSubpath();
        p.setPen(QPen(colour.darker(140), 1.5));
        p.setBrush(colour);
        p.drawPath(body);
        p.setBrush(colour.lighter(130));
        p.drawEllipse(QRectF(r.left(), r.top(), r.width(), cap));
        p.setBrush(Qt::NoBrush);
        for (int band = 1; band <= 2; ++band) {
            const qreal y = r.top() + band * (r.height() - cap) / 3;
            p.drawArc(QRectF(r.left(), y, r.width(), cap), 180 * 16, 180 * 16);
        }
    };
    cylinder(QRectF(4, 10, 34, 50), QColor(0x8c, 0x9e, 0xb5));
    cylinder(QRectF(62, 40, 34, 50), QColor(0x3a, 0x7b, 0xd5));

    // Arrow from the first database to the second.
    QPainterPath arrow;
    arrow.moveTo(26, 70);
    arrow.cubicTo(28, 92, 50, 94, 58, 80);
    p.setPen(QPen(QColor(0x2e, 0x9d, 0x4f), 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    QPolygonF head;
    head << QPointF(50, 74) << QPointF(64, 70) << QPointF(62, 86);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x9d, 0x4f));
    p.drawPolygon(head);
    return pixmap;
}

QLabel *newLabel(const QString &name, const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLabel *newPicture(const QString &name, const QPixmap &pixmap, QWidget *parent) {
    QLabel *label = newLabel(name, {}, parent);
    label->setPixmap(pixmap);
    label->setFixedSize(100, 100);
    return label;
}

void setBold(QLabel *label) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

// A one-line label that clips a long text instead of widening the fixed panel.
void makeOneLine(QLabel *label) {
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setTextFormat(Qt::PlainText);
}

QFrame *newPanel(const QString &name, const QSize &size, QWidget *parent) {
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Box);
    panel->setFrameShadow(QFrame::Plain);
    panel->setFixedSize(size);
    return panel;
}

} // namespace

TFrmAnimationForm::TFrmAnimationForm(QWidget *aSahip)
    : QWidget(aSahip, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FrmAnimationForm"));
    setWindowTitle(applicationTitle());
    buildPanels();
    setCursor(Qt::WaitCursor);
    // Still the waiting kind: the title lands on the waiting label.
    setBaslik(QStringLiteral("İşlem yapılıyor..."));
    setMax(0);
    setMin(0);
    pnlProgress->hide();
    fitToPanel(pnlLoading);
}

TFrmAnimationForm::~TFrmAnimationForm() {
    // The mirror is shared and may outlive the window, so the progress it shows is taken back
    // here.
    if (FTaskBar)
        FTaskBar->setState(TaskbarProgress::State::NoProgress);
    unsetCursor();
}

// Creates both faces as children of the window, which frees them with it. The window itself has no
// layout: the panels overlap, and fitToPanel places the one in use and sizes the window to it.
void TFrmAnimationForm::buildPanels() {
    const QPixmap picture = animasyonResmi();

    pnlProgress = newPanel(QStringLiteral("pnlProgress"), QSize(460, 176), this);
    lblTitle = newLabel(QStringLiteral("lblTitle"), {}, pnlProgress);
    setBold(lblTitle);
    makeOneLine(lblTitle);
    auto *counters = new QGridLayout;
    counters->setHorizontalSpacing(12);
    const auto addCounter = [&](int row, const QString &name, const QString &caption,
                                const QString &valueName) {
        counters->addWidget(newLabel(name, caption, pnlProgress), row, 0);
        QLabel *value = newLabel(valueName, QStringLiteral("0"), pnlProgress);
        setBold(value);
        counters->addWidget(value, row, 1);
        return value;
    };
    lblSum =
        addCounter(0, QStringLiteral("Label1"), QStringLiteral("Toplam"), QStringLiteral("lblSum"));
    lblComplated = addCounter(1, QStringLiteral("Label2"), QStringLiteral("İşlem Gören"),
                              QStringLiteral("lblComplated"));
    lblAktarilacakKayitSayisi =
        addCounter(2, QStringLiteral("Label3"), QStringLiteral("Aktarılacak Kayıt Sayısı"),
                   QStringLiteral("lblAktarilacakKayitSayisi"));
    counters->setColumnStretch(2, 1);
    lblProcessComment = newLabel(QStringLiteral("lblProcessComment"), {}, pnlProgress);
    makeOneLine(lblProcessComment);
    m_progressBar2 = new ProgressBar(pnlProgress);
    m_progressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    m_progressBar2->hide();
    m_progressBar = new ProgressBar(pnlProgress);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));

    auto *left = new QVBoxLayout;
    left->addWidget(lblTitle);
    left->addSpacing(6);
    left->addLayout(counters);
    left->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(newPicture(QStringLiteral("imgAnimation"), picture, pnlProgress), 0,
                   Qt::AlignTop);
    auto *progressLayout = new QVBoxLayout(pnlProgress);
    progressLayout->setContentsMargins(10, 8, 10, 8);
    progressLayout->setSpacing(4);
    progressLayout->addLayout(top, 1);
    progressLayout->addWidget(lblProcessComment);
    // The main bar stays the lowest control, under the second bar.
    progressLayout->addWidget(m_progressBar2);
    progressLayout->addWidget(m_progressBar);

    pnlLoading = newPanel(QStringLiteral("pnlLoading"), QSize(380, 120), this);
    lblBekleme = newLabel(QStringLiteral("lblBekleme"), {}, pnlLoading);
    setBold(lblBekleme);
    lblBekleme->setAlignment(Qt::AlignCenter);
    lblBekleme->setWordWrap(true);
    lblBekleme->setTextFormat(Qt::PlainText);
    lblBekleme->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *loadingLayout = new QHBoxLayout(pnlLoading);
    loadingLayout->setContentsMargins(10, 10, 10, 10);
    loadingLayout->addWidget(lblBekleme, 1);
    loadingLayout->addWidget(newPicture(QStringLiteral("Image1"), picture, pnlLoading), 0,
                             Qt::AlignVCenter);
}

// Writes only the label of the current kind, so a title set before a change of kind stays on the
// other face and has to be set again.
void TFrmAnimationForm::setBaslik(const QString &value) {
    FTitle = value;
    (FAnimasyonTuru == atBekle ? lblBekleme : lblTitle)->setText(value);
}

// Leaves the position alone, so a running count survives a new maximum. With 0 the bar has no
// range and takes positions as written: three steps of 1 count up to 3.
void TFrmAnimationForm::setMax(int value) {
    FMax = value;
    lblSum->setText(QString::number(value));
    m_progressBar->setMaximum(value);
}

void TFrmAnimationForm::setMin(int value) {
    FMin = value;
    m_progressBar->setMinimum(value);
    m_progressBar->setPosition(0);
}

void TFrmAnimationForm::setAktarilacakKayit(int value) {
    FAktarilacakKayitSayisi = value;
    // Negative: not known (yet).
    lblAktarilacakKayitSayisi->setText(value < 0 ? QStringLiteral("–") : QString::number(value));
}

// The kind is stored first because layOutProgress reads it to decide on the second bar. Both
// layouts may pump events, so a caller that goes on has to check that the window still exists.
void TFrmAnimationForm::setAnimasyonTuru(TAnimasyonTuru value) {
    FAnimasyonTuru = value;
    if (value == atBekle)
        layOutWaiting();
    else
        layOutProgress();
}

// Changes only what differs. The border depends on the cancel handler, so the handler has to be
// set before the kind, as AnimasyonGoster does.
bool TFrmAnimationForm::fitToPanel(QFrame *panel) {
    bool changed = false;
    // With a cancel handler the operator needs the close button: a fixed border with the system
    // menu only; otherwise no border at all.
    Qt::WindowFlags flags = Qt::Window | Qt::WindowStaysOnTopHint;
    if (FOnIslemIptalEdildi)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
    else
        flags |= Qt::FramelessWindowHint;
    if (flags != windowFlags()) {
        changed = true;
        // Changing the flags hides a shown window.
        const bool wasVisible = isVisible();
        setWindowFlags(flags);
        if (wasVisible)
            show();
    }
    if (size() != panel->size()) {
        changed = true;
        // Taken before the resize, which moves the centre. Without a frame, going from 380 x 120
        // to 460 x 176 shifts the corner 40 left and 28 up.
        const QPoint centre = geometry().center();
        setFixedSize(panel->size());
        // A shown window keeps its centre when it changes face.
        if (isVisible())
            move(centre - rect().center());
    }
    if (panel->pos() != QPoint(0, 0)) {
        changed = true;
        panel->move(0, 0);
    }
    return changed;
}

void TFrmAnimationForm::layOutWaiting() {
    // Shown on this face already: the new texts are painted at the next pump, and a repaint of
    // the whole window now would show the previous ones.
    const bool wasShown = isVisible() && pnlProgress->isHidden() && !pnlLoading->isHidden();
    // fitToPanel stands before the || so that it runs in either case; behind !wasShown it would be
    // skipped on a change of face.
    const bool changed = fitToPanel(pnlLoading) || !wasShown;
    pnlProgress->hide();
    pnlLoading->show();
    if (changed) {
        paintNow();
        // On false the window is gone, and FTaskBar with it.
        if (!pumpEvents())
            return;
    }
    if (FTaskBar)
        FTaskBar->setState(TaskbarProgress::State::Indeterminate);
}

void TFrmAnimationForm::layOutProgress() {
    // As on the waiting face: a re-show of the shown face is painted at the next pump.
    const bool secondBar = FAnimasyonTuru == atAktar2;
    const bool wasShown = isVisible() && pnlLoading->isHidden() && !pnlProgress->isHidden() &&
                          m_progressBar2->isHidden() != secondBar;
    const bool changed = fitToPanel(pnlProgress) || !wasShown;
    pnlLoading->hide();
    // The running count: a loop that shows the window once per item keeps its steps.
    lblComplated->setText(QString::number(m_progressBar->position()));
    lblProcessComment->clear();
    m_progressBar2->setVisible(secondBar);
    m_progressBar->show();
    pnlProgress->show();
    if (changed)
        paintNow();
    if (FTaskBar) {
        FTaskBar->setState(TaskbarProgress::State::Normal);
        FTaskBar->setValue(0, FMax);
    }
    if (changed)
        pumpEvents();
}

void TFrmAnimationForm::ProgressIlerlet(int aDeger, int aProgres2Degeri,
                                        const QString &aIslemAciklamasi) {
    if (FAnimasyonTuru == atBekle)
        return;
    m_progressBar->setPosition(m_progressBar->position() + aDeger);
    if (!m_progressBar2->isHidden()) {
        m_progressBar2->setPosition(0);
        m_progressBar2->setMaximum(aProgres2Degeri);
    }
    updateDisplay(aIslemAciklamasi);
}

void TFrmAnimationForm::ProgressAyarla(int aDeger, const QString &aIslemAciklamasi) {
    if (FAnimasyonTuru == atBekle)
        return;
    m_progressBar->setPosition(aDeger);
    updateDisplay(aIslemAciklamasi);
}

void TFrmAnimationForm::Progress2Ilerlet(int aProg2Max) {
    if (FAnimasyonTuru == atBekle)
        return;
    // Maximum before position, because the position is held within the range: a full bar at 5 of 5
    // given maximum 8 goes to 6, while the other order would leave it at 5.
    m_progressBar2->setMaximum(aProg2Max);
    m_progressBar2->setPosition(m_progressBar2->position() + 1);
    pumpEvents();
}

void TFrmAnimationForm::updateDisplay(const QString &aIslemAciklamasi) {
    // Read back from the bar, which may have limited the value: 12 written to a range of 0 to 10
    // counts as 10.
    const int position = m_progressBar->position();
    if (FTaskBar)
        FTaskBar->setValue(position, FMax);
    lblComplated->setText(QString::number(position));
    lblProcessComment->setText(aIslemAciklamasi);
    if (!pumpEvents())
        return;
    // Read anew, as the pumped events may have moved the bar. Ten steps of 1 from 0 with a maximum
    // of 10 get here.
    if (m_progressBar->position() == FMax) {
        // Stays for the rest of the window's life, also over later shows.
        m_progressBar->setText(QStringLiteral("Tamamlandı."));
        if (FTaskBar)
            FTaskBar->setState(TaskbarProgress::State::Indeterminate);
        pumpEvents();
    }
}

// repaint() paints before it returns, which a blocked thread needs; update() only marks the
// window, and several marks merge into one paint.
void TFrmAnimationForm::paintNow() {
    if (calledFromLoop())
        update();
    else
        repaint();
}

bool TFrmAnimationForm::pumpEvents() {
    // The event loop itself is the caller: it paints and handles what is queued once the caller
    // returns, and pumping here would only paint each change of a burst of reports.
    if (calledFromLoop())
        return true;
    // The events pumped here may close the window for good (a cancel handler calling
    // AnimasyonKapat); the caller must not touch the window when this returns false.
    QPointer<TFrmAnimationForm> self(this);
    // A counter because pumps nest: activating the window during a pump runs changeEvent, which
    // pumps again, and the inner end brings 2 back to 1.
    ++m_busy;
    QCoreApplication::processEvents();
    if (!self)
        return false;
    --m_busy;
    return true;
}

void TFrmAnimationForm::sahipOl(QWidget *aSahip) {
    // A top-level window of its own still: the flags go along.
    setParent(aSahip, windowFlags());
}

// Uses the current size, so the face has to be chosen first. Over an area of 1000 x 800 at the
// origin, the 460 x 176 face goes to (270, 312). Without a valid area the position stays.
void TFrmAnimationForm::centreOverMainWindow() {
    QWidget *main = QApplication::activeWindow();
    QRect area;
    if (main && main != this)
        area = main->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - rect().center());
}

void TFrmAnimationForm::closeEvent(QCloseEvent *event) {
    if (!FOnIslemIptalEdildi) {
        // Only hidden; the instance lives on until AnimasyonKapat.
        event->accept();
        return;
    }
    event->ignore();
    QPointer<TFrmAnimationForm> self(this);
    ++m_busy;
    guarded([&] {
        if (!Dialogs::current().question(IptalSorusu, IptalBasligi,
                                         Dialogs::Buttons::YesNoDefaultNo, Dialogs::Icon::Question))
            return;
        // A copy: the handler may replace the window's handler while it runs.
        const IslemIptalHandler handler = FOnIslemIptalEdildi;
        handler(this);
        event->accept();
    });
    if (self)
        --m_busy;
}

void TFrmAnimationForm::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // Activation may arrive while the caller blocks the thread; the pump handles the paint it
    // brings at once. It stands last, as the window may be gone afterwards.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        pumpEvents();
}
