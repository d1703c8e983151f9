/*
 * Turns a drag into a fixed height for the target, computed from the height and pointer position
 * stored at the press. Positions are global because the bar itself may move as the target grows.
 */
#include "ResizeBar.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int BarHeight = 6;
constexpr int MinimumTargetHeight = 40;
} // namespace

ResizeBar::ResizeBar(QWidget *target, QWidget *parent) : QWidget(parent), m_target(target) {
    setCursor(Qt::SplitVCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ResizeBar::sizeHint() const { return {100, BarHeight}; }

void ResizeBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Mid));
    const int cx = width() / 2, cy = height() / 2;
    for (int dx = -8; dx <= 8; dx += 4)
        p.drawPoint(cx + dx, cy);
}

void ResizeBar::mousePressEvent(QMouseEvent *event) {
    m_pressY = event->globalPosition().toPoint().y();
    m_startHeight = m_target->height();
}

void ResizeBar::mouseMoveEvent(QMouseEvent *event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Upward is positive: pressed at y 500 with height 200, a pointer at 450 gives 250.
    const int delta = m_pressY - event->globalPosition().toPoint().y();
    int limit = MinimumTargetHeight;
    // The outer qMax keeps the range valid: a parent 100 high gives 20, raised to 40.
    if (QWidget *area = parentWidget())
        limit = qMax(MinimumTargetHeight, area->height() - 2 * MinimumTargetHeight);
    m_target->setFixedHeight(qBound(MinimumTargetHeight, m_startHeight + delta, limit));
}
