/*
 * Presents the flat rights table as a tree of two levels, groups and their rights. yenidenKur
 * sorts the table's row numbers into m_gruplar and records in m_konumlar where each table row
 * ended up, so positions can be translated both ways. A model index carries its group in the
 * internal id. Marks and risks are not copied; data reads them from the table at each call, so a
 * changed mark needs only a repaint.
 */
#include "YetkiAgaciModeli.h"

#include "KullaniciTablolari.h"
#include "MemTable.h"

#include <QCollator>
#include <QColor>
#include <QFont>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace {
// The internal id of a group row; a right's row carries its group's number plus one.
constexpr quintptr GrupKimligi = 0;
} // namespace

// The platform's gradient colour of an active caption, the customary mark of a chosen row.
const QColor YetkiAgaciModeli::IsaretliRenk(185, 209, 234);

// The field numbers are looked up once here, so the table must be laid out beforehand. Resets and
// appended rows rebuild the whole tree, while a changed row goes through the cheaper satirDegisti.
YetkiAgaciModeli::YetkiAgaciModeli(MemTable &aTablo, QObject *parent)
    : QAbstractItemModel(parent), m_tablo(aTablo) {
    m_alanGrup = m_tablo.fieldIndex(QStringLiteral("GRUP_ADI"));
    m_alanYetki = m_tablo.fieldIndex(QStringLiteral("YETKI"));
    m_alanRisk = m_tablo.fieldIndex(QStringLiteral("RISK"));
    m_alanSecili = m_tablo.fieldIndex(QStringLiteral("SECILI"));
    connect(&m_tablo, &MemTable::rowsReset, this, &YetkiAgaciModeli::yenidenKur);
    connect(&m_tablo, &MemTable::rowAppended, this, &YetkiAgaciModeli::yenidenKur);
    connect(&m_tablo, &MemTable::rowChanged, this, &YetkiAgaciModeli::satirDegisti);
    yenidenKur();
}

QString YetkiAgaciModeli::deger(int aSatir, int aAlan) const {
    return m_tablo.valueAt(aSatir, aAlan);
}

void YetkiAgaciModeli::yenidenKur() {
    beginResetModel();
    m_gruplar.clear();
    m_konumlar.clear();
    // A closed table counts as empty and gives a tree without groups.
    const int sayi = m_tablo.isActive() ? m_tablo.recordCount() : 0;
    QCollator harmanlama(QLocale(QLocale::Turkish, QLocale::Turkey));
    const auto once = [&harmanlama](const QString &a, const QString &b) {
        return harmanlama.compare(a, b) < 0;
    };
    m_konumlar.resize(sayi);
    // Copied once per row for the sort, and kept so that satirDegisti can tell a new name from a
    // mere change of mark.
    for (int satir = 0; satir < sayi; ++satir) {
        m_konumlar[satir].grupAdi = deger(satir, m_alanGrup);
        m_konumlar[satir].yetki = deger(satir, m_alanYetki);
    }
    QList<int> satirlar(sayi);
    std::iota(satirlar.begin(), satirlar.end(), 0);
    // Stable, so rights with equal group and caption keep their table order.
    std::stable_sort(satirlar.begin(), satirlar.end(), [&](int a, int b) {
        const Konum &ka = m_konumlar.at(a);
        const Konum &kb = m_konumlar.at(b);
        if (const int g = harmanlama.compare(ka.grupAdi, kb.grupAdi))
            return g < 0;
        return once(ka.yetki, kb.yetki);
    });
    for (const int satir : satirlar) {
        Konum &k = m_konumlar[satir];
        // The sort's own collator decides where a group ends, so names it holds equal share one
        // group, captioned with the first.
        if (m_gruplar.isEmpty() || harmanlama.compare(m_gruplar.last().ad, k.grupAdi) != 0)
            m_gruplar.append({k.grupAdi, {}});
        // Table rows B/x, A/y, B/a sort to 1, 2, 0: group A holds row 1, group B rows 2 and 0, so
        // table row 0 gets grup 1 and sira 1.
        k.grup = int(m_gruplar.size()) - 1;
        k.sira = int(m_gruplar.last().satirlar.size());
        m_gruplar.last().satirlar.append(satir);
    }
    endResetModel();
}

void YetkiAgaciModeli::satirDegisti(int aSatir) {
    if (aSatir < 0 || aSatir >= m_konumlar.size())
        return;
    const Konum &k = m_konumlar.at(aSatir);
    // A new group or caption moves the row: order everything again.
    if (k.grupAdi != deger(aSatir, m_alanGrup) || k.yetki != deger(aSatir, m_alanYetki)) {
        // k refers into m_konumlar, which this call clears, so the method must return right after
        // it.
        yenidenKur();
        return;
    }
    const QModelIndex ust = index(k.grup, 0);
    // The whole row is announced, because the mark's colour covers more than its own column.
    emit dataChanged(index(k.sira, 0, ust), index(k.sira, SutunSayisi - 1, ust));
}

int YetkiAgaciModeli::tabloSatiri(const QModelIndex &aIndex) const {
    if (!aIndex.isValid() || aIndex.internalId() == GrupKimligi)
        return -1;
    // Id 3 stands for group 2; the index's row is the place within that group.
    return m_gruplar.at(int(aIndex.internalId() - 1)).satirlar.at(aIndex.row());
}

QModelIndex YetkiAgaciModeli::index(int row, int column, const QModelIndex &parent) const {
    if (row < 0 || column < 0 || column >= SutunSayisi)
        return {};
    if (!parent.isValid())
        return row < m_gruplar.size() ? createIndex(row, column, GrupKimligi) : QModelIndex();
    if (parent.internalId() != GrupKimligi || parent.row() >= m_gruplar.size())
        return {};
    if (row >= m_gruplar.at(parent.row()).satirlar.size())
        return {};
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex YetkiAgaciModeli::parent(const QModelIndex &child) const {
    if (!child.isValid() || child.internalId() == GrupKimligi)
        return {};
    // The parent is given in column 0, the one column for which rowCount reports children.
    return createIndex(int(child.internalId() - 1), 0, GrupKimligi);
}

int YetkiAgaciModeli::rowCount(const QModelIndex &parent) const {
    if (!parent.isValid())
        return int(m_gruplar.size());
    if (parent.internalId() == GrupKimligi && parent.column() == 0)
        return int(m_gruplar.at(parent.row()).satirlar.size());
    return 0;
}

int YetkiAgaciModeli::columnCount(const QModelIndex &) const { return SutunSayisi; }

QVariant YetkiAgaciModeli::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    // Tested first, because tabloSatiri gives -1 for a group row and there is no table row to
    // read.
    if (index.internalId() == GrupKimligi) {
        if (index.column() == 0 && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
            return m_gruplar.at(index.row()).ad;
        if (role == Qt::FontRole) {
            QFont kalin;
            kalin.setBold(true);
            return kalin;
        }
        return {};
    }
    const int satir = tabloSatiri(index);
    const QString secili = deger(satir, m_alanSecili);
    const QString risk = deger(satir, m_alanRisk);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        switch (index.column()) {
        case SutunIsaret:
            return KullaniciTablolari::IsaretMetni(secili);
        case SutunYetki:
            return deger(satir, m_alanYetki);
        default: {
            // A risk outside "1" to "5" shows as an empty cell without colour, not as an error.
            const auto derece = KullaniciTablolari::RiskDerecesiBul(risk);
            return derece ? derece->aciklama : QString();
        }
        }
    case Qt::BackgroundRole:
        if (index.column() == SutunRisk) {
            if (const auto derece = KullaniciTablolari::RiskDerecesiBul(risk))
                return derece->renk;
            return {};
        }
        // An unreadable mark counts as unmarked here; IsaretDegeri would throw while the view
        // paints.
        if (KullaniciTablolari::IsaretOku(secili).value_or(false))
            return IsaretliRenk;
        return {};
    default:
        return {};
    }
}

QVariant YetkiAgaciModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case SutunIsaret:
    case SutunYetki:
        return QStringLiteral("Yetki");
    case SutunRisk:
        return QStringLiteral("Risk Derecesi");
    default:
        return {};
    }
}

Qt::ItemFlags YetkiAgaciModeli::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Not editable: the mark is changed through the window's double click, which writes to the
    // table.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
