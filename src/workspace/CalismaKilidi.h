#pragma once
// Keeps the operator's input away from a window while a run works on it: mouse, keyboard, wheel,
// shortcut, drag and context-menu events addressed to the window or anything inside it (its
// widgets and its actions) are dropped, so nothing can change what the run reads or the tables
// it reports into. The window still paints, moves and resizes; other windows (the progress
// window) are not touched. User-interface thread.
#include <QObject>
#include <QPointer>

class QWidget;

class CalismaKilidi : public QObject {
    Q_OBJECT
public:
    explicit CalismaKilidi(QWidget *aPencere, QObject *parent = nullptr);
    ~CalismaKilidi() override;

    void kilitle();
    void ac();
    bool kilitli() const { return m_kilitli; }

protected:
    bool eventFilter(QObject *aHedef, QEvent *aOlay) override;

private:
    QPointer<QWidget> m_pencere;
    bool m_kilitli = false;
};
