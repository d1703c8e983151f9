/*
 * Carries values both ways between one control and one field. goster runs on the table's signals
 * and copies the field to the control; yaz runs on the operator's input and copies the control to
 * the field. Two flags keep these paths apart: each is set while its own direction is at work and
 * makes the other return at once. A constructor sets just one of the two control pointers, and
 * both methods choose their branch by it.
 */
#include "DuzenlemeBaglantisi.h"

#include "Guard.h"
#include "MemTable.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <algorithm>

DuzenlemeBaglantisi::DuzenlemeBaglantisi(QLineEdit &aEdit, MemTable &aTablo, const QString &aAlan)
    : QObject(&aEdit), m_edit(&aEdit), m_tablo(aTablo), m_alan(aTablo.fieldIndex(aAlan)) {
    const MemTable::Field &alan = m_tablo.field(m_alan);
    // With a mask, the mask itself fixes the length, so the field's width is applied only to plain
    // edits.
    if (alan.type == MemTable::FieldType::Text && m_edit->inputMask().isEmpty())
        m_edit->setMaxLength(alan.width);
    // Masked input is whole only when the operator is done with it: it is taken when the edit
    // loses the focus.
    if (m_edit->inputMask().isEmpty())
        connect(m_edit, &QLineEdit::textEdited, this, [this] { guarded([this] { yaz(); }); });
    else
        m_edit->installEventFilter(this);
    baglaTablo();
}

DuzenlemeBaglantisi::DuzenlemeBaglantisi(QCheckBox &aKutu, MemTable &aTablo, const QString &aAlan)
    : QObject(&aKutu), m_kutu(&aKutu), m_tablo(aTablo), m_alan(aTablo.fieldIndex(aAlan)) {
    // setChecked does not emit clicked, so showing a value through goster stores nothing.
    connect(m_kutu, &QCheckBox::clicked, this, [this] { guarded([this] { yaz(); }); });
    baglaTablo();
}

void DuzenlemeBaglantisi::baglaTablo() {
    connect(&m_tablo, &MemTable::rowsReset, this, &DuzenlemeBaglantisi::goster);
    connect(&m_tablo, &MemTable::currentRowChanged, this, &DuzenlemeBaglantisi::goster);
    connect(&m_tablo, &MemTable::rowChanged, this, &DuzenlemeBaglantisi::goster);
    connect(&m_tablo, &MemTable::stateChanged, this, &DuzenlemeBaglantisi::goster);
    goster();
}

bool DuzenlemeBaglantisi::satirVar() const {
    // A row being inserted counts even while currentRow() is negative.
    return m_tablo.isActive() &&
           (m_tablo.currentRow() >= 0 || m_tablo.state() == MemTable::State::Insert);
}

bool DuzenlemeBaglantisi::eventFilter(QObject *aNesne, QEvent *aOlay) {
    if (aNesne == m_edit && aOlay->type() == QEvent::FocusOut && m_edit->isModified()) {
        guarded([this] {
            yaz();
            // Refused input gives way to the stored value.
            goster();
        });
        // Cleared even when goster found equal text and left the edit alone; otherwise the next
        // focus loss would store it again.
        m_edit->setModified(false);
    }
    return QObject::eventFilter(aNesne, aOlay);
}

void DuzenlemeBaglantisi::goster() {
    // The row's own buffer changes while the control writes into it; the control shows it.
    if (m_yaziliyor)
        return;
    const QString metin = satirVar() ? m_tablo.value(m_alan) : QString();
    m_gosteriliyor = true;
    if (m_edit) {
        // setText moves the text cursor to the end, so equal text is left untouched.
        if (m_edit->text() != metin)
            m_edit->setText(metin);
    } else {
        const bool isaretli = metin == QLatin1String("1") ||
                              metin.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0 ||
                              metin.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        m_kutu->setChecked(isaretli);
    }
    m_gosteriliyor = false;
}

void DuzenlemeBaglantisi::yaz() {
    if (m_gosteriliyor || !satirVar())
        return;
    QString metin;
    if (m_kutu) {
        metin = m_kutu->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    } else if (m_edit->inputMask().isEmpty()) {
        metin = m_edit->text();
    } else if (m_edit->hasAcceptableInput()) {
        metin = m_edit->text();
    } else {
        // Nothing but the mask's punctuation left: the value is empty. Anything else incomplete is
        // not stored.
        const QString girilen = m_edit->text();
        // An empty phone mask reads "()-" and goes on to store an empty value; "(212)555-" holds
        // digits and is dropped.
        if (std::any_of(girilen.begin(), girilen.end(),
                        [](QChar c) { return c.isLetterOrNumber(); }))
            return;
    }
    m_yaziliyor = true;
    try {
        m_tablo.edit();
        m_tablo.setValue(m_alan, metin);
    } catch (...) {
        // Without this a failed store would leave goster returning early for good.
        m_yaziliyor = false;
        throw;
    }
    m_yaziliyor = false;
}
