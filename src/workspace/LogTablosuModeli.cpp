#include "LogTablosuModeli.h"

#include "LogTablosu.h"
#include "MemTable.h"

LogTablosuModeli::LogTablosuModeli(MemTable &aLog, QObject *parent)
    : MemTableModel(aLog,
                    {LogTablosu::Id, LogTablosu::AktarilanKayit, LogTablosu::KayitSayisi,
                     LogTablosu::AktarimBilgisi, LogTablosu::AktarimAciklama, LogTablosu::Sure},
                    {LogTablosu::Id, QStringLiteral("Aktarılan"), QStringLiteral("Kayıt S."),
                     QStringLiteral("Bilgi"), QStringLiteral("Açıklama"), QStringLiteral("Süre")},
                    parent) {
    setStyler(&LogTablosu::SatirStili);
}

QVariant LogTablosuModeli::data(const QModelIndex &index, int role) const {
    // The server's message of a failed statement, whole, wherever the pointer rests on its row;
    // on any other row the cell's own text, so a text cut by a narrow column can still be read.
    if (role == Qt::ToolTipRole && index.isValid()) {
        const int alan = table().findField(LogTablosu::Hata);
        const QString hata = alan < 0 ? QString() : table().valueAt(index.row(), alan);
        if (!hata.isEmpty())
            return hata;
        const QString metin = data(index, Qt::DisplayRole).toString();
        return metin.isEmpty() ? QVariant() : QVariant(metin);
    }
    if (index.isValid() && index.column() == SutunSure) {
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::DisplayRole) {
            const QString ms = MemTableModel::data(index, role).toString();
            return ms.isEmpty() ? QString() : LogTablosu::SureMetni(ms.toLongLong());
        }
    }
    const QVariant deger = MemTableModel::data(index, role);
    if (role != Qt::DisplayRole)
        return deger;
    if (index.column() == SutunBilgi)
        return LogTablosu::BilgiMetni(deger.toString());
    // A row without a count: "–", which is not "nothing moved".
    if (index.column() == SutunKayitSayisi && deger.toString().isEmpty())
        return LogTablosu::YokMetni;
    return deger;
}
