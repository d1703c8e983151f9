#include "ProgressBar.h"

#include <QPainter>
#include <QStyleOptionProgressBar>
#include <algorithm>

ProgressBar::ProgressBar(QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A write of the value already held repaints nothing: the window sets its range on every show.
void ProgressBar::setMinimum(int minimum) {
    if (minimum == m_minimum)
        return;
    m_minimum = minimum;
    update();
}

void ProgressBar::setMaximum(int maximum) {
    if (maximum == m_maximum)
        return;
    m_maximum = maximum;
    update();
}

void ProgressBar::setPosition(int position) {
    const int held = hasRange() ? std::clamp(position, m_minimum, m_maximum) : position;
    if (held == m_position)
        return;
    m_position = held;
    update();
}

void ProgressBar::setText(const QString &text) {
    if (text == m_text)
        return;
    m_text = text;
    update();
}

QString ProgressBar::displayText() const {
    if (!m_text.isEmpty())
        return m_text;
    if (!hasRange())
        return {};
    // 64-bit: the span of two ints may not fit in one.
    const qint64 span = qint64(m_maximum) - m_minimum;
    const qint64 done = std::clamp<qint64>(qint64(m_position) - m_minimum, 0, span);
    return QStringLiteral("%1%").arg((done * 100 + span / 2) / span);
}

QSize ProgressBar::sizeHint() const { return {200, fontMetrics().height() + 8}; }

QSize ProgressBar::minimumSizeHint() const { return {40, fontMetrics().height() + 8}; }

void ProgressBar::paintEvent(QPaintEvent *) {
    QStyleOptionProgressBar option;
    option.initFrom(this);
    // The style draws a busy pattern for an empty range; an empty bar is drawn instead.
    if (hasRange()) {
        option.minimum = m_minimum;
        option.maximum = m_maximum;
        option.progress = std::clamp(m_position, m_minimum, m_maximum);
    } else {
        option.minimum = 0;
        option.maximum = 1;
        option.progress = 0;
    }
    option.text = displayText();
    option.textVisible = !option.text.isEmpty();
    option.textAlignment = Qt::AlignCenter;
    option.state |= QStyle::State_Horizontal;
    QPainter painter(this);
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
}
