#pragma once
// A thin bar beside a panel that opens and collapses it. The operator toggles it with a click
// while it is enabled; code opens and closes it at any time. It only reports the change: the owner
// shows, hides and sizes the panels on afterOpen / afterClose. User-interface thread.
#include <QWidget>

class CollapseSplitter : public QWidget {
    Q_OBJECT
public:
    explicit CollapseSplitter(QWidget *parent = nullptr);

    bool isOpen() const { return m_open; }
    // Both report only a change of state.
    void openSplitter();
    void closeSplitter();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void afterOpen();
    void afterClose();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_open = false;
};
