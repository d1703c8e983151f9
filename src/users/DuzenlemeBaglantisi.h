#pragma once
// Binds a line edit or a check box to one field of a memory table's current row: the control
// follows the cursor, a load and a cancel; the operator's input puts the table into edit state and
// stores the value in the row's buffer, for the table's owner to post (moving the cursor posts)
// or cancel. Without a current row the control is empty and input stores nothing.
// A line edit takes at most the field's width. A line edit with an input mask stores its input when
// it loses the focus: complete input (its literals included), or an empty value when no letter or
// digit is left; incomplete input is refused and the edit shows the stored value again.
// A check box is checked for "1" (or "T"/"True" in any letter case) and stores "1" or "0".
// The link is a child of the control. User-interface thread.
#include <QObject>
#include <QString>

class MemTable;
class QCheckBox;
class QLineEdit;

class DuzenlemeBaglantisi : public QObject {
    Q_OBJECT
public:
    DuzenlemeBaglantisi(QLineEdit &aEdit, MemTable &aTablo, const QString &aAlan);
    DuzenlemeBaglantisi(QCheckBox &aKutu, MemTable &aTablo, const QString &aAlan);

protected:
    bool eventFilter(QObject *aNesne, QEvent *aOlay) override;

private:
    void baglaTablo();
    bool satirVar() const;
    void goster();
    void yaz();

    QLineEdit *m_edit = nullptr;
    QCheckBox *m_kutu = nullptr;
    MemTable &m_tablo;
    int m_alan = -1;
    bool m_gosteriliyor = false;
    bool m_yaziliyor = false;
};
