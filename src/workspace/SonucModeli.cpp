/*
 * Holds the rows read so far and asks for more by signal instead of reading them itself. fetchMore
 * raises m_bekliyor and emits sayfaIstendi; the owner answers with sayfaEkle or sayfaGelmedi, and
 * both lower it again. Edits take a similar detour: setData only emits hucreDegistirildi, and
 * hucreYazildi later puts the value into the row.
 */
#include "SonucModeli.h"

SonucModeli::SonucModeli(QObject *parent) : QAbstractTableModel(parent) {}

void SonucModeli::yeniSonuc(const QStringList &aSutunlar, const SorguCalistirici::Sayfa &aIlkSayfa,
                            qsizetype aEnCok, const SorguCalistirici::Duzenleme &aDuzenleme) {
    beginResetModel();
    m_sutunlar = aSutunlar;
    m_satirlar = aIlkSayfa.satirlar;
    m_duzenleme = aDuzenleme;
    m_enCok = aEnCok;
    m_bitti = aIlkSayfa.bitti;
    m_kesildi = aIlkSayfa.kesildi;
    m_kapandi = aIlkSayfa.kapandi;
    // A request left open by the previous result must not block fetching for this one.
    m_bekliyor = false;
    endResetModel();
    emit durumDegisti();
}

void SonucModeli::satirlariBosalt() {
    beginResetModel();
    m_satirlar.clear();
    m_duzenleme = {};
    // Stops canFetchMore and makes sayfaEkle drop a page that arrives after the rows were emptied.
    m_bitti = true;
    m_kesildi = false;
    m_kapandi = false;
    m_bekliyor = false;
    endResetModel();
    emit durumDegisti();
}

void SonucModeli::satirEkle(const QList<QVariantList> &aSatirlar) {
    if (aSatirlar.isEmpty())
        return;
    // The last row is inclusive: 100 rows held and 50 added announce 100 to 149. An empty page
    // would give a last row before the first, hence the return above.
    beginInsertRows({}, int(m_satirlar.size()), int(m_satirlar.size() + aSatirlar.size() - 1));
    m_satirlar.append(aSatirlar);
    endInsertRows();
}

void SonucModeli::sayfaEkle(const SorguCalistirici::Sayfa &aSayfa) {
    // Lowered before the check below, so a page that is dropped still ends the wait.
    m_bekliyor = false;
    if (m_bitti)
        return;
    satirEkle(aSayfa.satirlar);
    m_bitti = aSayfa.bitti;
    m_kesildi = aSayfa.kesildi;
    m_kapandi = aSayfa.kapandi;
    emit durumDegisti();
}

// m_bitti is untouched, so the view can ask for the same page again.
void SonucModeli::sayfaGelmedi() { m_bekliyor = false; }

void SonucModeli::hucreYazildi(int aSatir, int aSutun, const QVariant &aDeger) {
    // The rows may have been emptied since the edit was offered; aSutun is not checked and must
    // lie within the row.
    if (aSatir < 0 || aSatir >= m_satirlar.size())
        return;
    m_satirlar[aSatir][aSutun] = aDeger;
    const QModelIndex i = index(aSatir, aSutun);
    emit dataChanged(i, i);
}

void SonucModeli::setDuzenlemeAcik(bool aAcik) {
    if (m_duzenlemeAcik == aAcik)
        return;
    m_duzenlemeAcik = aAcik;
    // Each cell's flags depend on the switch, so the whole range is announced; without rows there
    // is no valid index to give.
    if (!m_satirlar.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit durumDegisti();
}

int SonucModeli::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int SonucModeli::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_sutunlar.size());
}

QVariant SonucModeli::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // A row shorter than the column list yields an invalid QVariant for the missing cells.
    return m_satirlar.at(index.row()).value(index.column());
}

QVariant SonucModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return m_sutunlar.value(section);
        case Qt::TextAlignmentRole:
            // A column made of an expression is titled with the expression: its beginning is
            // what tells the columns apart when the title is wider than the column.
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        default:
            return {};
        }
    }
    return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
}

Qt::ItemFlags SonucModeli::flags(const QModelIndex &index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The switch, the result and the column must all agree: a column without a target name stays
    // read-only.
    if (index.isValid() && m_duzenlemeAcik && m_duzenleme.mumkun &&
        !m_duzenleme.hedefSutunlar.value(index.column()).isEmpty())
        f |= Qt::ItemIsEditable;
    return f;
}

bool SonucModeli::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QVariant &eski = m_satirlar.at(index.row()).value(index.column());
    // Null and empty text read the same through toString, so isNull is compared too and replacing
    // one by the other counts as a change.
    if (eski.toString() == value.toString() && eski.isNull() == value.isNull())
        return false;
    // Shown once the database holds it (hucreYazildi).
    emit hucreDegistirildi(index.row(), index.column(), value);
    return false;
}

bool SonucModeli::canFetchMore(const QModelIndex &parent) const {
    return !parent.isValid() && !m_bitti && !m_bekliyor && m_satirlar.size() < m_enCok;
}

void SonucModeli::fetchMore(const QModelIndex &parent) {
    if (!canFetchMore(parent))
        return;
    // Raised before the signal: a directly connected owner may call sayfaEkle inside the emit, and
    // raising it afterwards would leave the model waiting forever.
    m_bekliyor = true;
    // With a limit of 1000 and 400 rows held, 600 is passed on; satirEkle does not cut a longer
    // page.
    emit sayfaIstendi(m_enCok - m_satirlar.size());
}
