#pragma once
// A chooser whose items carry a value and a tag beside their description. The chooser's value is
// the selected item's value, empty while no item is selected; adding items leaves the selection as
// it was, so a freshly filled chooser shows no item until a value is set. User-interface thread.
#include <QComboBox>
#include <QVariant>

class ImageComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ImageComboBox(QWidget *parent = nullptr);

    void addValueItem(const QString &description, const QVariant &value, const QVariant &tag = {});
    QVariant value() const;
    // Selects the first item holding `value`; no item holds it: no item is selected.
    void setValue(const QVariant &value);
    QVariant itemValue(int index) const;
    QVariant itemTag(int index) const;

signals:
    void valueChanged();
};
