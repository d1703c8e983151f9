#pragma once
// A thin horizontal bar above a control that resizes it: dragging the bar up or down changes the
// height of the control below it. Hiding the bar keeps the control at its height. User-interface
// thread.
#include <QWidget>

class ResizeBar : public QWidget {
    Q_OBJECT
public:
    // `target`: the control below the bar, whose height the bar sets.
    explicit ResizeBar(QWidget *target, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QWidget *m_target;
    int m_pressY = 0;
    int m_startHeight = 0;
};
