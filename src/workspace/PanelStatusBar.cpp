/*
 * Builds one framed label per entry of the width list, so a panel's index is its place in that
 * list. The number of the image shown is kept as a property on the label, from which panelImage
 * reads it back.
 */
#include "PanelStatusBar.h"

#include "Images.h"

#include <QLabel>

namespace {
const char *const ImageProperty = "imageIndex";
}

PanelStatusBar::PanelStatusBar(const QList<int> &widths, QWidget *parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    for (int i = 0; i < widths.size(); ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        label->setProperty(ImageProperty, -1);
        label->setContentsMargins(4, 0, 4, 0);
        if (widths.at(i) > 0)
            label->setFixedWidth(widths.at(i));
        // With widths 120, 0 and 80 the middle panel gets stretch 1 and takes what the two fixed
        // ones leave.
        addWidget(label, widths.at(i) > 0 ? 0 : 1);
        m_panels.append(label);
    }
}

QString PanelStatusBar::panelText(int index) const { return m_panels.at(index)->text(); }

void PanelStatusBar::setPanelText(int index, const QString &text) {
    m_panels.at(index)->setText(text);
}

int PanelStatusBar::panelImage(int index) const {
    return m_panels.at(index)->property(ImageProperty).toInt();
}

// A label holds either a text or a pixmap, so setting an image replaces the panel's text.
void PanelStatusBar::setPanelImage(int index, int imageIndex) {
    QLabel *label = m_panels.at(index);
    label->setProperty(ImageProperty, imageIndex);
    if (imageIndex < 0)
        label->clear();
    else
        label->setPixmap(Images::statusImage(imageIndex).pixmap(16, 16));
    label->setAlignment(Qt::AlignCenter);
}
