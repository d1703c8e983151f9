#pragma once
// A memo that shows one field of a memory table's current row and edits it: the memo follows the
// cursor, a load and a cancel; typing puts the table into edit state and stores the text in the
// row's buffer (cut to the field's width), for the table's owner to post or cancel. Without a
// current row the memo is empty and typing stores nothing. The field can be switched at any
// time. The link is a child of the memo. User-interface thread.
#include <QObject>
#include <QString>

class MemTable;
class QPlainTextEdit;

class AlanBaglantisi : public QObject {
    Q_OBJECT
public:
    AlanBaglantisi(QPlainTextEdit &aMemo, MemTable &aTablo, const QString &aAlan);

    const QString &alan() const { return m_alan; }
    void setAlan(const QString &aAlan);

    // The link of `aMemo`, nullptr when it has none.
    static AlanBaglantisi *of(const QPlainTextEdit &aMemo);

private:
    void goster();
    void yaz();

    QPlainTextEdit &m_memo;
    MemTable &m_tablo;
    QString m_alan;
    bool m_gosteriliyor = false;
    bool m_yaziliyor = false;
};
