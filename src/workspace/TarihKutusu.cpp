/*
 * Keeps the typed characters in a buffer of its own, m_yazilan, and gives the box a date once they
 * parse to one within its range. An empty buffer means that no typing is under way. Key presses
 * extend or shorten the buffer, while Tab, a lost focus and other keys drop it before the base
 * class acts.
 */
#include "TarihKutusu.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

TarihKutusu::TarihKutusu(QWidget *parent) : QDateEdit(parent) {}

// "1.3.2024" matches the first pattern and "01032024" the second; both give QDate(2024, 3, 1).
// "31.02.2024" matches too but yields an invalid QDate, which the caller must test for.
QDate TarihKutusu::yazilanTarih(const QString &aYazilan) {
    static const QRegularExpression parcali(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    static const QRegularExpression bitisik(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    QRegularExpressionMatch m = parcali.match(aYazilan);
    if (!m.hasMatch())
        m = bitisik.match(aYazilan);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

void TarihKutusu::keyPressEvent(QKeyEvent *event) {
    const QString metin = event->text();
    // Shift and the keypad flag are let through because separators and digits may arrive with
    // them; Ctrl or Alt with a digit goes to the base class.
    const bool yazi =
        metin.size() == 1 && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    const QChar c = yazi ? metin.at(0) : QChar();
    const bool ayirici = c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-');
    if (yazi && (c.isDigit() || ayirici) && !isReadOnly()) {
        // Separators are stored as a dot, so "31/03-2024" is parsed as "31.03.2024".
        m_yazilan += ayirici ? QChar(QLatin1Char('.')) : c;
        const QDate tarih = yazilanTarih(m_yazilan);
        // A real date outside the box's range is treated like an unfinished one: the text stays
        // and the date does not change.
        if (tarih.isValid() && tarih >= minimumDate() && tarih <= maximumDate()) {
            m_yazilan.clear();
            setDate(tarih);
            selectAll();
        } else {
            yazilaniGoster();
        }
        event->accept();
        return;
    }
    if (!m_yazilan.isEmpty() && event->key() == Qt::Key_Backspace && event->modifiers() == 0) {
        m_yazilan.chop(1);
        if (m_yazilan.isEmpty())
            yazmayiBitir();
        else
            yazilaniGoster();
        event->accept();
        return;
    }
    // Ended first, so that an arrow key steps from the box's own date and not from half-typed
    // text.
    yazmayiBitir();
    QDateEdit::keyPressEvent(event);
}

void TarihKutusu::yazilaniGoster() {
    // Shown as typed, unread by the box: it keeps its date until the text makes a whole one
    // (read part by part, "31.0" would already move it).
    const QSignalBlocker engel(lineEdit());
    lineEdit()->setText(m_yazilan);
}

bool TarihKutusu::event(QEvent *event) {
    // Tab and Backtab move the focus before any key handler sees them.
    if (event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(event)->key();
        if (tus == Qt::Key_Tab || tus == Qt::Key_Backtab)
            yazmayiBitir();
    }
    return QDateEdit::event(event);
}

void TarihKutusu::focusOutEvent(QFocusEvent *event) {
    // Before the base class, which reads the box's text when the focus goes.
    yazmayiBitir();
    QDateEdit::focusOutEvent(event);
}

void TarihKutusu::yazmayiBitir() {
    if (m_yazilan.isEmpty())
        return;
    m_yazilan.clear();
    // Back to the box's own date, in its own format.
    setDate(date());
    lineEdit()->setText(textFromDateTime(dateTime()));
}
