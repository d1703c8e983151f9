/*
 * Couples the memo and the table in both directions: the table's signals run goster, which copies
 * the field into the memo, and the memo's textChanged runs yaz, which copies the text into the
 * row's buffer. Each direction raises a flag that the other checks first, so a change is not sent
 * back to the side it came from.
 */
#include "AlanBaglantisi.h"

#include "Guard.h"
#include "MemTable.h"

#include <QPlainTextEdit>

AlanBaglantisi::AlanBaglantisi(QPlainTextEdit &aMemo, MemTable &aTablo, const QString &aAlan)
    : QObject(&aMemo), m_memo(aMemo), m_tablo(aTablo), m_alan(aAlan) {
    setObjectName(QStringLiteral("AlanBaglantisi"));
    connect(&m_tablo, &MemTable::rowsReset, this, &AlanBaglantisi::goster);
    connect(&m_tablo, &MemTable::currentRowChanged, this, &AlanBaglantisi::goster);
    connect(&m_tablo, &MemTable::rowChanged, this, &AlanBaglantisi::goster);
    connect(&m_tablo, &MemTable::stateChanged, this, &AlanBaglantisi::goster);
    connect(&m_memo, &QPlainTextEdit::textChanged, this, [this] { guarded([this] { yaz(); }); });
    goster();
}

void AlanBaglantisi::setAlan(const QString &aAlan) {
    m_alan = aAlan;
    goster();
}

AlanBaglantisi *AlanBaglantisi::of(const QPlainTextEdit &aMemo) {
    return aMemo.findChild<AlanBaglantisi *>(QStringLiteral("AlanBaglantisi"),
                                             Qt::FindDirectChildrenOnly);
}

void AlanBaglantisi::goster() {
    // The row's own buffer changes while the memo writes into it; the memo already shows it.
    if (m_yaziliyor)
        return;
    // A row being appended has a buffer to show even when the table has no current row, as on an
    // empty table.
    const bool satirVar = m_tablo.isActive() &&
                          (m_tablo.currentRow() >= 0 || m_tablo.state() == MemTable::State::Insert);
    const int alan = m_tablo.findField(m_alan);
    const QString metin = satirVar && alan >= 0 ? m_tablo.value(alan) : QString();
    if (m_memo.toPlainText() == metin)
        return;
    // setPlainText emits textChanged at once; without the flag yaz would put the table into edit
    // state merely because the cursor moved.
    m_gosteriliyor = true;
    m_memo.setPlainText(metin);
    m_gosteriliyor = false;
}

void AlanBaglantisi::yaz() {
    if (m_gosteriliyor || m_memo.isReadOnly() || !m_tablo.isActive())
        return;
    if (m_tablo.currentRow() < 0 && m_tablo.state() != MemTable::State::Insert)
        return;
    const int alan = m_tablo.findField(m_alan);
    if (alan < 0)
        return;
    // Must be lowered on the error path too, or goster would ignore the table from then on.
    m_yaziliyor = true;
    try {
        m_tablo.edit();
        m_tablo.setValue(alan, m_memo.toPlainText());
    } catch (...) {
        m_yaziliyor = false;
        throw;
    }
    m_yaziliyor = false;
}
