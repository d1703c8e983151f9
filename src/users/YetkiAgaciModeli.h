#pragma once
// Shows an operator's rights table as a tree: one group row per `GRUP_ADI` (groups in ascending
// order), below it that group's rights in ascending order of `YETKI`, with the columns mark,
// caption and risk level. Both orders compare texts with the Turkish collation, so that "Ç" comes
// after "C" and "İ" after "I"; equal texts keep the table's order. The mark and caption cells of a
// right whose mark is set are highlighted; the risk cell takes the level's colour. The model
// follows the table's changes. User-interface thread.
#include <QAbstractItemModel>
#include <QList>
#include <QString>

class MemTable;

class YetkiAgaciModeli : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Sutun { SutunIsaret, SutunYetki, SutunRisk, SutunSayisi };
    // The background of the marked rights' mark and caption cells.
    static const QColor IsaretliRenk;

    explicit YetkiAgaciModeli(MemTable &aTablo, QObject *parent = nullptr);

    // The table row shown at `aIndex`; -1 for a group row or an invalid index.
    int tabloSatiri(const QModelIndex &aIndex) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Grup {
        QString ad;
        QList<int> satirlar; // table rows in the order shown
    };
    void yenidenKur();
    void satirDegisti(int aSatir);
    QString deger(int aSatir, int aAlan) const;

    MemTable &m_tablo;
    QList<Grup> m_gruplar;
    // Per table row: its group and its place in it, and the texts it was ordered by.
    struct Konum {
        int grup = -1;
        int sira = -1;
        QString grupAdi;
        QString yetki;
    };
    QList<Konum> m_konumlar;
    int m_alanGrup = -1;
    int m_alanYetki = -1;
    int m_alanRisk = -1;
    int m_alanSecili = -1;
};
