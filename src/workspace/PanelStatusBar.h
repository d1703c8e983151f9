#pragma once
// A status bar of fixed panels, each showing a text or one of the status images (Images.h).
// Panels are addressed by index from the left. User-interface thread.
#include <QList>
#include <QStatusBar>

class QLabel;

class PanelStatusBar : public QStatusBar {
    Q_OBJECT
public:
    // `widths`: one entry per panel; 0 lets the panel take the remaining width.
    explicit PanelStatusBar(const QList<int> &widths, QWidget *parent = nullptr);

    int panelCount() const { return int(m_panels.size()); }
    QLabel *panel(int index) const { return m_panels.at(index); }

    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);
    // Index of the status image shown, -1 for none.
    int panelImage(int index) const;
    void setPanelImage(int index, int imageIndex);

private:
    QList<QLabel *> m_panels;
};
