#pragma once
// A progress bar with the rules the progress window counts on: it shows its completion as a
// percentage until it is given a non-empty text, and a position written to it is held within
// [minimum, maximum] only when maximum > minimum; otherwise it is taken as written, so a bar with
// an empty range keeps counting. User-interface thread only.
#include <QString>
#include <QWidget>

class ProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget *parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int position() const { return m_position; }
    // The text given with setText(), empty until then.
    const QString &text() const { return m_text; }

    // Changing the range leaves the position as it is; only written positions are held.
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    void setPosition(int position);
    void setText(const QString &text);

    // What the bar shows: its text once one was given, else the percentage ("40%"); nothing
    // while the range is empty, where a percentage has no meaning.
    QString displayText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool hasRange() const { return m_maximum > m_minimum; }

    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    QString m_text;
};
