#pragma once
// A date box that takes a date typed whole: "31.03.2024" gives 31 March 2024 whatever date the box
// held before (a box that checks each part against the others as it is typed refuses day 31
// while it still holds February, and lets the parts land in the wrong places). Digits and the
// separators ". / -" typed one after the other are kept and shown as typed; once they make a
// whole date ("d.M.yyyy" or "ddMMyyyy") it becomes the box's date. Leaving the box, Enter or any
// other key ends the typing; what was not a whole date is dropped and the box shows its date
// again. Arrows, the calendar and the mouse work as in any date box. User-interface thread.
#include <QDateEdit>

class TarihKutusu : public QDateEdit {
    Q_OBJECT
public:
    explicit TarihKutusu(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The date the typed text makes, invalid while it makes none.
    static QDate yazilanTarih(const QString &aYazilan);
    void yazilaniGoster();
    void yazmayiBitir();

    QString m_yazilan;
};
