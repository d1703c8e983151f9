#pragma once
// Grid model of a transfer or update log: the table's fields with the log's captions, the
// "Bilgi" column in words instead of its code, a missing count as "–", the "Süre" column in seconds
// ("2,4 sn"), the rows coloured by LogTablosu::SatirStili, and as tooltip a failed row's server
// message on each of its cells, elsewhere the cell's own text. User-interface thread.
#include "MemTableModel.h"

class LogTablosuModeli : public MemTableModel {
    Q_OBJECT
public:
    explicit LogTablosuModeli(MemTable &aLog, QObject *parent = nullptr);

    // View columns, in this order.
    enum Sutun { SutunId, SutunAktarilan, SutunKayitSayisi, SutunBilgi, SutunAciklama, SutunSure };

    QVariant data(const QModelIndex &index, int role) const override;
};
