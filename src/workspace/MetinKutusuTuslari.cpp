/*
 * Two event filters change how a plain text box handles keys, each installing itself on the box it
 * is given. Returning true ends the event in the filter; false passes it on to the box.
 */
#include "MetinKutusuTuslari.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {
// The cast holds only for key events, so callers test the type first. Modifiers must equal Ctrl
// exactly: Ctrl+Shift+Tab does not match.
bool ctrlTab(const QEvent *aOlay) {
    const auto *tus = static_cast<const QKeyEvent *>(aOlay);
    return tus->key() == Qt::Key_Tab && tus->modifiers() == Qt::ControlModifier;
}

class SqlMemoKurali : public QObject {
public:
    explicit SqlMemoKurali(QPlainTextEdit &aMemo) : QObject(&aMemo), m_memo(aMemo) {
        aMemo.setTabChangesFocus(true);
        aMemo.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *aNesne, QEvent *aOlay) override {
        if (aNesne != &m_memo)
            return false;
        // Claimed first, so that no shortcut and no page control takes it.
        if (aOlay->type() == QEvent::ShortcutOverride && ctrlTab(aOlay)) {
            // Accepting the override makes Qt deliver the combination as an ordinary KeyPress,
            // handled below.
            aOlay->accept();
            return true;
        }
        if (aOlay->type() == QEvent::KeyPress && ctrlTab(aOlay)) {
            // insertPlainText would change a read-only memo too, hence the test; the key is
            // consumed either way.
            if (!m_memo.isReadOnly())
                m_memo.insertPlainText(QStringLiteral("\t"));
            return true;
        }
        return false;
    }

private:
    QPlainTextEdit &m_memo;
};

class TekSatirKurali : public QObject {
public:
    explicit TekSatirKurali(QPlainTextEdit &aKutu) : QObject(&aKutu), m_kutu(aKutu) {
        aKutu.setTabChangesFocus(true);
        aKutu.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        aKutu.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *aNesne, QEvent *aOlay) override {
        if (aNesne != &m_kutu || aOlay->type() != QEvent::KeyPress)
            return false;
        // Return is the main key, Enter the keypad's; modifiers are not looked at, so Shift+Enter
        // is consumed too.
        const int tus = static_cast<QKeyEvent *>(aOlay)->key();
        // A line break would be stored in the settings and end the server's name there.
        return tus == Qt::Key_Return || tus == Qt::Key_Enter;
    }

private:
    QPlainTextEdit &m_kutu;
};
} // namespace

namespace MetinKutusuTuslari {
void SqlMemosu(QPlainTextEdit &aMemo) { new SqlMemoKurali(aMemo); }

void TekSatir(QPlainTextEdit &aKutu) { new TekSatirKurali(aKutu); }
} // namespace MetinKutusuTuslari
