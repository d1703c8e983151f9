#pragma once
// The query runner's result on the window's side: the columns of the last statement and the rows
// read so far, filled a page at a time. The grid's canFetchMore/fetchMore ask for the next page
// (sayfaIstendi), which the engine reads from the cursor it holds; at most `enCok` rows are kept.
// A changed cell is offered to the owner (hucreDegistirildi) and shown only once it was written.
// User-interface thread.
#include "SorguCalistirici.h"

#include <QAbstractTableModel>

class SonucModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SonucModeli(QObject *parent = nullptr);

    // A new result: its columns, its first page and whether its cells may be written back.
    void yeniSonuc(const QStringList &aSutunlar, const SorguCalistirici::Sayfa &aIlkSayfa,
                   qsizetype aEnCok, const SorguCalistirici::Duzenleme &aDuzenleme);
    // No rows (the columns stay), nothing more to read, nothing to write.
    void satirlariBosalt();
    // The page asked for with sayfaIstendi, or none when it could not be read.
    void sayfaEkle(const SorguCalistirici::Sayfa &aSayfa);
    void sayfaGelmedi();
    // A cell the database now holds.
    void hucreYazildi(int aSatir, int aSutun, const QVariant &aDeger);

    // The grid-editing switch: cells are editable only while it is on and the result allows it.
    void setDuzenlemeAcik(bool aAcik);
    bool duzenlemeAcik() const { return m_duzenlemeAcik; }
    const SorguCalistirici::Duzenleme &duzenleme() const { return m_duzenleme; }
    const QVariantList &satir(int aSatir) const { return m_satirlar.at(aSatir); }
    const QStringList &sutunlar() const { return m_sutunlar; }

    // The result has more rows than were kept; its rest was closed by another statement.
    bool kesildi() const { return m_kesildi; }
    bool kapandi() const { return m_kapandi; }
    bool bitti() const { return m_bitti; }
    qsizetype enCok() const { return m_enCok; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // The next page is wanted: at most `aKalan` more rows may be kept.
    void sayfaIstendi(qsizetype aKalan);
    void hucreDegistirildi(int aSatir, int aSutun, const QVariant &aDeger);
    // What the note above the grid says may have changed.
    void durumDegisti();

private:
    void satirEkle(const QList<QVariantList> &aSatirlar);

    QStringList m_sutunlar;
    QList<QVariantList> m_satirlar;
    SorguCalistirici::Duzenleme m_duzenleme;
    qsizetype m_enCok = 0;
    bool m_bitti = true;
    bool m_kesildi = false;
    bool m_kapandi = false;
    bool m_bekliyor = false;
    bool m_duzenlemeAcik = false;
};
