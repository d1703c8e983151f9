#pragma once
// An in-memory record set: named fields (text of a declared width, or integer), rows, a cursor
// and the states inactive / browse / edit / insert. Values are cut to a text field's width when
// assigned; integer fields take only whole numbers. Field lookup by name ignores letter case.
// Long texts that arrive as UTF-8 (replies of the procedure service) may be kept as those bytes
// and decoded when read: half the memory of UTF-16, and a load pays only for what is read.
// Owned by the window or module that declares it; user-interface thread only.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class MemTable : public QObject {
    Q_OBJECT
public:
    enum class FieldType { Text, Integer };
    enum class State { Inactive, Browse, Edit, Insert };
    struct Field {
        QString name;
        FieldType type = FieldType::Text;
        int width = 0; // characters, text fields only
    };

    explicit MemTable(QString name, QObject *parent = nullptr);

    const QString &name() const { return m_name; }

    // Layout; only while the table is closed.
    void addTextField(const QString &name, int width);
    void addIntegerField(const QString &name);
    int fieldCount() const { return int(m_fields.size()); }
    const Field &field(int index) const { return m_fields.at(index); }
    // Index of the field of that name regardless of case, -1 when none.
    int findField(const QString &name) const;
    // Like findField but raises "<table>: Field '<name>' not found".
    int fieldIndex(const QString &name) const;
    QStringList fieldNames() const;

    // Opening keeps the fields and starts with no rows; closing discards the rows.
    void open();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    // Discards every row, keeps the table open.
    void clear();
    // Takes over the rows of `source`, a table of the same layout filled elsewhere (another
    // thread may have filled it; it must be done with it), with its state and current row; the
    // source is left closed. Raises when the layouts differ.
    void takeRows(MemTable &source);

    void append(); // new row at the end, state insert
    void edit();   // the current row, state edit
    void post();
    void cancel();

    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int recordCount() const { return int(m_rows.size()); }
    // Zero-based index of the current row, -1 when there is none.
    int currentRow() const { return m_current; }
    void moveTo(int row);

    // Values of the current row (the edit buffer while editing or inserting).
    QString value(const QString &fieldName) const;
    QString value(int fieldIndex) const;
    // Whole-number value; raises "'%s' is not a valid integer value" for anything else.
    qint64 integer(const QString &fieldName) const;
    void setValue(const QString &fieldName, const QString &text);
    void setValue(int fieldIndex, const QString &text);
    // The same for a text given as UTF-8: a text field keeps the bytes as they are when they
    // cannot exceed its width (no more bytes than characters allowed), anything else is decoded
    // and assigned as text.
    void setValueUtf8(int fieldIndex, const QByteArray &utf8);

    // Any row, for grids and readers that walk without moving the cursor.
    QString valueAt(int row, int fieldIndex) const;
    void setValueAt(int row, int fieldIndex, const QString &text);

    // Converts a text to a whole number or raises the conversion error.
    static qint64 toInteger(const QString &text);

signals:
    void stateChanged();
    void rowsReset();
    void rowAboutToBeAppended(int row);
    void rowAppended(int row);
    void rowChanged(int row);
    void currentRowChanged(int row);

private:
    // One stored value: text, or UTF-8 bytes decoded when read.
    class Cell {
    public:
        Cell() = default;
        Cell(QString text) : m_text(std::move(text)) {}
        static Cell fromUtf8(QByteArray utf8) {
            Cell c;
            c.m_utf8 = std::move(utf8);
            return c;
        }
        QString text() const { return m_utf8.isNull() ? m_text : QString::fromUtf8(m_utf8); }

    private:
        QString m_text;
        QByteArray m_utf8;
    };
    using Row = QList<Cell>;

    void reset(State state);
    QString convert(int fieldIndex, const QString &text) const;
    void requireActive() const;
    void setCurrent(int row);
    Row &buffer();

    QString m_name;
    QList<Field> m_fields;
    QList<Row> m_rows;
    Row m_buffer; // edit or insert buffer
    State m_state = State::Inactive;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
};
