#pragma once
// The gateway: the program's only road to the central database. A call text goes to a new
// procedure service instance with the installation's code and credentials; the JSON reply comes
// back as text and is read into a memory table. The operations use no state of the object; the
// fields only mirror the installation's service settings. User-interface thread.
#include <QByteArray>
#include <QObject>
#include <QString>

class MemTable;

class TJsonParsing : public QObject {
    Q_OBJECT
public:
    explicit TJsonParsing(QObject *owner = nullptr);

    QString lvUserName;
    QString lvPassWord;
    QString lvAhKodu;

    // The reply of one call (UTF-8 JSON); service errors pass to the caller unchanged.
    static QByteArray ApiBaglantisiKur(const QString &aSpExecSql);
    // A write: true when the reply is not empty (its code is not looked at).
    static bool ApiVeriKaydet(const QString &aSpExecSql);
    static MemTable *ReadJsonMemData(const QString &aJsonText, const QString &aBaslik,
                                     const QString &aDetay, MemTable *aMemData);
    // The same for a reply as the service sends it.
    static MemTable *ReadJsonMemData(const QByteArray &aJson, const QString &aBaslik,
                                     const QString &aDetay, MemTable *aMemData);
    static QString StripNonJson(const QString &s);

    // A read: the call, then its reply into the table with "SonucKodu" and "Detay". The table is
    // emptied when the reply is read (ReplyReader::ReadJsonMemData); a call that raises leaves it
    // as it was.
    static MemTable *ApiVeriOku(const QString &aSpExecSql, MemTable &aMemData);
};
