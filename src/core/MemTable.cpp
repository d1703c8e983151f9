/*
 * Holds rows of cells in memory with a current row, flags for both ends and one edit buffer, all
 * governed by the state. append and edit fill the buffer, setValue changes it, post moves it into
 * the rows and cancel drops it. Moving the cursor posts first, so navigation can store a row.
 * Signals report each change to observers.
 */
#include "MemTable.h"

#include "AppError.h"

MemTable::MemTable(QString name, QObject *parent) : QObject(parent), m_name(std::move(name)) {
    setObjectName(m_name);
}

void MemTable::addTextField(const QString &name, int width) {
    // append sizes a row by the fields present at that moment, so a field added to an open table
    // would leave earlier rows short. The assertion is active only in builds that keep Q_ASSERT.
    Q_ASSERT(m_state == State::Inactive);
    m_fields.append({name, FieldType::Text, width});
}

void MemTable::addIntegerField(const QString &name) {
    Q_ASSERT(m_state == State::Inactive);
    m_fields.append({name, FieldType::Integer, 0});
}

// A linear search ignoring case; the first match wins. Loops over many rows do better to fetch the
// index once and use the overloads that take it.
int MemTable::findField(const QString &name) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int MemTable::fieldIndex(const QString &name) const {
    int i = findField(name);
    if (i < 0)
        throw AppError(QStringLiteral("%1: Field '%2' not found").arg(m_name, name));
    return i;
}

QStringList MemTable::fieldNames() const {
    QStringList names;
    for (const Field &f : m_fields)
        names << f.name;
    return names;
}

// Sets m_current directly, so no currentRowChanged is sent; observers must take rowsReset as the
// loss of the current row. An empty table stands at both ends at once, hence both flags.
void MemTable::reset(State state) {
    m_rows.clear();
    m_buffer.clear();
    m_state = state;
    m_current = -1;
    m_eof = m_bof = true;
    emit rowsReset();
    emit stateChanged();
}

void MemTable::open() { reset(State::Browse); }

void MemTable::close() { reset(State::Inactive); }

void MemTable::clear() {
    // Input still in the buffer is dropped, not posted; the fields stay.
    requireActive();
    reset(State::Browse);
}

void MemTable::takeRows(MemTable &source) {
    // Both layout checks run before anything is changed, so a refusal leaves the two tables as
    // they were. Names must agree in order, ignoring case.
    if (source.m_fields.size() != m_fields.size())
        throw AppError(QStringLiteral("%1: the layout of %2 differs").arg(m_name, source.m_name));
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (source.m_fields.at(i).name.compare(m_fields.at(i).name, Qt::CaseInsensitive) != 0)
            throw AppError(
                QStringLiteral("%1: the layout of %2 differs").arg(m_name, source.m_name));
    // Pending input of the source is part of what it hands over.
    if (source.m_state == State::Edit || source.m_state == State::Insert)
        source.post();
    // Saved first because the reset of the source overwrites all four.
    const State state = source.m_state;
    const int current = source.m_current;
    const bool eof = source.m_eof;
    const bool bof = source.m_bof;
    QList<Row> rows = std::move(source.m_rows);
    source.reset(State::Inactive);

    // This announces an empty table; the second rowsReset follows once the rows are in place. The
    // cursor is set last, so that a listener of currentRowChanged finds its row. A source without
    // a current row gives -1, which changes nothing and sends no signal.
    reset(state);
    m_rows = std::move(rows);
    m_eof = eof;
    m_bof = bof;
    if (!m_rows.isEmpty())
        emit rowsReset();
    setCurrent(current);
}

void MemTable::requireActive() const {
    if (m_state == State::Inactive)
        throw AppError(
            QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(m_name));
}

void MemTable::append() {
    requireActive();
    // A row under way is stored rather than lost: two calls to append followed by post give two
    // rows.
    if (m_state != State::Browse)
        post();
    // The new row lives only in the buffer until post, so cancel leaves no trace in m_rows.
    m_buffer = Row(m_fields.size());
    m_state = State::Insert;
    emit stateChanged();
}

void MemTable::edit() {
    requireActive();
    // A second edit must not reload the buffer, which would discard what was already entered.
    if (m_state != State::Browse)
        return;
    // With no current row there is nothing to copy, so editing turns into adding a row.
    if (m_current < 0) {
        append();
        return;
    }
    m_buffer = m_rows.at(m_current);
    m_state = State::Edit;
    emit stateChanged();
}

// Does nothing in Browse, which lets the navigation methods call it without a test.
void MemTable::post() {
    requireActive();
    if (m_state == State::Insert) {
        int row = int(m_rows.size());
        // Sent before the list grows, with the index the row will get: 3 when there are three
        // rows. rowAppended follows after the growth.
        emit rowAboutToBeAppended(row);
        m_rows.append(m_buffer);
        m_buffer.clear();
        m_state = State::Browse;
        emit rowAppended(row);
        setCurrent(row);
        m_eof = m_bof = false;
        emit stateChanged();
    } else if (m_state == State::Edit) {
        m_rows[m_current] = m_buffer;
        m_buffer.clear();
        // Back in Browse before the signals, so that a listener calling value() reads the stored
        // row and not the emptied buffer.
        m_state = State::Browse;
        emit rowChanged(m_current);
        emit stateChanged();
    }
}

void MemTable::cancel() {
    if (m_state == State::Insert || m_state == State::Edit) {
        m_buffer.clear();
        m_state = State::Browse;
        emit stateChanged();
    }
}

void MemTable::setCurrent(int row) {
    if (row != m_current) {
        // Updated before the signal, so listeners already see the new position.
        m_current = row;
        emit currentRowChanged(row);
    }
}

void MemTable::first() {
    requireActive();
    post();
    m_bof = true;
    m_eof = m_rows.isEmpty();
    setCurrent(m_rows.isEmpty() ? -1 : 0);
}

void MemTable::last() {
    requireActive();
    post();
    m_eof = true;
    m_bof = m_rows.isEmpty();
    setCurrent(m_rows.isEmpty() ? -1 : int(m_rows.size()) - 1);
}

void MemTable::next() {
    requireActive();
    post();
    m_bof = false;
    // At the last row the cursor stays and only m_eof changes: of three rows, next() from row 2
    // leaves row 2 current. A loop must therefore test the flag, not the row.
    if (m_current + 1 < m_rows.size())
        setCurrent(m_current + 1);
    else
        m_eof = true;
}

void MemTable::prior() {
    requireActive();
    post();
    m_eof = false;
    if (m_current > 0)
        setCurrent(m_current - 1);
    else
        m_bof = true;
}

void MemTable::moveTo(int row) {
    requireActive();
    post();
    // A row out of range leaves cursor and flags alone, though pending input has been posted by
    // then.
    if (row < 0 || row >= m_rows.size())
        return;
    m_bof = m_eof = false;
    setCurrent(row);
}

MemTable::Row &MemTable::buffer() {
    if (m_state != State::Insert && m_state != State::Edit)
        throw AppError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(m_name));
    return m_buffer;
}

QString MemTable::value(const QString &fieldName) const { return value(fieldIndex(fieldName)); }

QString MemTable::value(int index) const {
    // Pending input takes precedence over the stored row; with neither a buffer nor a current row
    // the result is an empty string.
    if (m_state == State::Insert || m_state == State::Edit)
        return m_buffer.value(index).text();
    if (m_current < 0)
        return QString();
    return m_rows.at(m_current).value(index).text();
}

qint64 MemTable::integer(const QString &fieldName) const { return toInteger(value(fieldName)); }

qint64 MemTable::toInteger(const QString &text) {
    bool ok = false;
    // Blanks around the digits are accepted, as the platform's conversion does.
    qint64 v = text.trimmed().toLongLong(&ok);
    // " 42 " gives 42; an empty text, "4a" or a number beyond 64 bits raises.
    if (!ok || text.trimmed().isEmpty())
        throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

namespace {
// A whole number written as QString::number writes it: an optional minus, then digits without a
// leading zero (a lone "0" aside).
bool isCanonicalInteger(const QString &text) {
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype digits = text.size() - i;
    // Refuses "", "-", "007" and "-0". The length is tested first, so at(i) never reads past the
    // end.
    if (digits == 0 || (text.at(i) == u'0' && (digits > 1 || i == 1)))
        return false;
    for (; i < text.size(); ++i)
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return false;
    return true;
}
} // namespace

QString MemTable::convert(int index, const QString &text) const {
    const Field &f = m_fields.at(index);
    if (f.type == FieldType::Integer) {
        if (text.isEmpty())
            return QString();
        // Runs even for text already in canonical form, because a run of digits can still exceed
        // 64 bits. "007" is stored as "7".
        const qint64 v = toInteger(text);
        // Shared rather than written anew when the text is already in that form.
        return isCanonicalInteger(text) ? text : QString::number(v);
    }
    // A longer text is cut without an error: width 5 turns "abcdefg" into "abcde".
    return text.size() > f.width ? text.left(f.width) : text;
}

void MemTable::setValue(const QString &fieldName, const QString &text) {
    setValue(fieldIndex(fieldName), text);
}

void MemTable::setValue(int index, const QString &text) {
    // Converted before the buffer is touched, so an invalid number leaves the old value.
    Cell v = convert(index, text);
    buffer()[index] = std::move(v);
}

void MemTable::setValueUtf8(int index, const QByteArray &utf8) {
    const Field &f = m_fields.at(index);
    // UTF-8 never takes fewer bytes than the text has UTF-16 units, so a byte count within the
    // width proves that nothing needs cutting. Five "Ş" are 10 bytes: at width 8 they take the
    // other branch and still fit whole.
    if (f.type == FieldType::Text && utf8.size() <= f.width && !utf8.isNull()) {
        Row &row = buffer();
        row[index] = Cell::fromUtf8(utf8);
    } else {
        setValue(index, QString::fromUtf8(utf8));
    }
}

QString MemTable::valueAt(int row, int index) const { return m_rows.at(row).value(index).text(); }

// Writes to the stored row in any state, past the buffer and without moving the cursor. Both
// indexes must be in range.
void MemTable::setValueAt(int row, int index, const QString &text) {
    m_rows[row][index] = convert(index, text);
    emit rowChanged(row);
}
