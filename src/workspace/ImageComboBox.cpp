/*
 * Stores each item's value in the combo box's default data role and its tag one role higher, so
 * value lookups go through Qt's own itemData and currentData.
 */
#include "ImageComboBox.h"

namespace {
constexpr int TagRole = Qt::UserRole + 1;
}

ImageComboBox::ImageComboBox(QWidget *parent) : QComboBox(parent) {
    // Follows the index, not the value: moving between two items with equal values still emits
    // valueChanged.
    connect(this, &QComboBox::currentIndexChanged, this, &ImageComboBox::valueChanged);
}

void ImageComboBox::addValueItem(const QString &description, const QVariant &value,
                                 const QVariant &tag) {
    const int selected = currentIndex();
    {
        // QComboBox selects the first item put into an empty list; the value stays unset here.
        const QSignalBlocker blocker(this);
        addItem(description, value);
        setItemData(count() - 1, tag, TagRole);
        setCurrentIndex(selected);
    }
}

QVariant ImageComboBox::value() const { return currentIndex() < 0 ? QVariant() : currentData(); }

void ImageComboBox::setValue(const QVariant &value) {
    for (int i = 0; i < count(); ++i) {
        if (itemData(i) == value) {
            setCurrentIndex(i);
            return;
        }
    }
    // Reached for an empty list too; value() then returns an invalid QVariant.
    setCurrentIndex(-1);
}

QVariant ImageComboBox::itemValue(int index) const { return itemData(index); }

QVariant ImageComboBox::itemTag(int index) const { return itemData(index, TagRole); }
