/*
 * Draws a narrow vertical bar and turns a left click on it into an open or closed state. Clicks
 * and calling code both go through openSplitter and closeSplitter, so either route repaints and
 * signals the same way. The state starts closed, and no signal announces that.
 */
#include "CollapseSplitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

namespace {
constexpr int BarWidth = 10;
}

CollapseSplitter::CollapseSplitter(QWidget *parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setToolTip(QStringLiteral("Düzenleme Paneli"));
}

void CollapseSplitter::openSplitter() {
    if (m_open)
        return;
    // The state changes before the signal goes out, so a slot that reads isOpen() sees the new
    // value.
    m_open = true;
    update();
    emit afterOpen();
}

void CollapseSplitter::closeSplitter() {
    if (!m_open)
        return;
    m_open = false;
    update();
    emit afterClose();
}

QSize CollapseSplitter::sizeHint() const { return {BarWidth, 100}; }

QSize CollapseSplitter::minimumSizeHint() const { return {BarWidth, 40}; }

void CollapseSplitter::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QPalette pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(0, 0, 0, height());
    p.drawLine(width() - 1, 0, width() - 1, height());

    // An arrow in the middle points where the panel goes: left to open it, right to collapse it.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Mid));
    // At the hinted width of 10, cx is 5 and the arrow spans x 2 to 8, between the edge lines at 0
    // and 9.
    const qreal cx = width() / 2.0, cy = height() / 2.0, h = 6, w = 3;
    QPolygonF arrow;
    if (m_open)
        arrow << QPointF(cx - w, cy - h) << QPointF(cx + w, cy) << QPointF(cx - w, cy + h);
    else
        arrow << QPointF(cx + w, cy - h) << QPointF(cx - w, cy) << QPointF(cx + w, cy + h);
    p.drawPolygon(arrow);
}

void CollapseSplitter::mouseReleaseEvent(QMouseEvent *event) {
    // Qt sends the release here even when the pointer has left the bar, so dragging off before
    // letting go cancels the click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (m_open)
        closeSplitter();
    else
        openSplitter();
}
