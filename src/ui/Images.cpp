/*
 * Draws small icons and a window backdrop with QPainter on pixmaps, holding no state between
 * calls. Both icon functions clear their pixmap to transparent first, because a new QPixmap has
 * undefined content; the backdrop covers every pixel with its gradient instead.
 */
#include "Images.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace Images {
QIcon statusImage(int index) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Only index 0 gives the green tick; any other value, negatives included, gives the red cross.
    QPen pen(index == 0 ? QColor(0x1e, 0x9e, 0x3a) : QColor(0xd0, 0x21, 0x21), 2.6);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    if (index == 0) {
        QPainterPath tick;
        tick.moveTo(3, 8.5);
        tick.lineTo(6.5, 12);
        tick.lineTo(13, 4);
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return QIcon(pm);
}

QPixmap background(const QSize &size) {
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0x0b, 0x3d, 0x6b));
    g.setColorAt(1, QColor(0x2a, 0x8f, 0xbd));
    p.fillRect(pm.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1.5));
    // Each line rises at 45 degrees, so starting at -height reaches the top left corner: at height
    // 300 the second line runs from (-264, 300) to (36, 0).
    for (int i = -size.height(); i < size.width(); i += 36)
        p.drawLine(i, size.height(), i + size.height(), 0);
    return pm;
}

QIcon badge(const QString &letter, const QColor &color) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    // The one pixel inset keeps the smoothed edge from being clipped.
    p.drawEllipse(pm.rect().adjusted(1, 1, -1, -1));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, letter);
    return QIcon(pm);
}
} // namespace Images
