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

    // Input to `aGecen` (the window's close button) passes all the same: closing asks to cancel.
    void serbestBirak(QWidget *aGecen) { m_serbest = aGecen; }

    void kilitle();
    void ac();
    bool kilitli() const { return m_kilitli; }

    // Locked for one scope of work on the window's own thread (a catalogue reload): the progress
    // window pumps events while it is shown. Leaves a lock it did not take alone.
    class Kapsam {
    public:
        explicit Kapsam(CalismaKilidi &k) : m_k(k), m_aldi(!k.kilitli()) { m_k.kilitle(); }
        ~Kapsam() {
            if (m_aldi)
                m_k.ac();
        }
        Kapsam(const Kapsam &) = delete;
        Kapsam &operator=(const Kapsam &) = delete;

    private:
        CalismaKilidi &m_k;
        bool m_aldi;
    };

protected:
    bool eventFilter(QObject *aHedef, QEvent *aOlay) override;

private:
    QPointer<QWidget> m_pencere;
    QPointer<QWidget> m_serbest;
    bool m_kilitli = false;
};
