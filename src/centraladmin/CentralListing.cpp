/*
 * Runs fixed SELECT queries and returns each result as a plain table of column names and value
 * rows. The public methods supply titles, SQL and the positions of flag columns to one shared
 * helper, which reads the rows and evens out their values; the operator list then gets one more
 * column from a query per row. All of them use the one connection opened in the constructor.
 */
#include "CentralListing.h"

#include "CentralDatabase.h"

#include <QSqlQuery>

CentralListing::CentralListing(const QString &centralDatabase)
    : m_db(std::make_unique<CentralDatabase>(centralDatabase)) {
    m_db->open();
}

// Defined here because the unique_ptr needs the complete CentralDatabase to delete it, and the
// header only declares that class.
CentralListing::~CentralListing() = default;

// `columns` are titles matched to the SQL by position, not by name, so both must keep the same
// order and number. `flagColumns` holds positions counted from 0.
CentralList CentralListing::select(const QStringList &columns, const QString &sql,
                                   const QList<int> &flagColumns) {
    CentralList list;
    list.columns = columns;
    QSqlQuery query = m_db->run(sql);
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant value = query.value(i);
            // The flag test comes before the NULL test, so a NULL flag becomes false and any other
            // NULL an empty text. With flag column 2, the row (3, NULL, 1) becomes 3, "", true.
            if (flagColumns.contains(i))
                row.append(value.toInt() == 1);
            else if (value.isNull())
                row.append(QString());
            else
                row.append(value);
        }
        list.rows.append(row);
    }
    return list;
}

CentralList CentralListing::operators() {
    CentralList list = select(
        {QStringLiteral("ID"), QStringLiteral("GIRISADI"), QStringLiteral("TCKIMLIKNO"),
         QStringLiteral("ADI"), QStringLiteral("SOYADI"), QStringLiteral("GOREVI"),
         QStringLiteral("AKTIF")},
        QStringLiteral("SELECT ID, GIRISADI, TCKIMLIKNO, KULLANICIADI, KULLANICISOYAD, GOREVI, "
                       "AKTIF FROM KULLANICILAR ORDER BY ID"),
        {6});
    // The rights by a query of their own: the two dialects join texts differently.
    list.columns.append(QStringLiteral("YETKILER"));
    // Uses the ID in column 0 to add the names to the row in place. An operator without rights
    // gets an empty text, so each row still matches the titles.
    for (QVariantList &row : list.rows) {
        QStringList names;
        QSqlQuery query = m_db->run(
            QStringLiteral("SELECT Y.YETKIADI FROM KULLANICI_YETKILERI KY JOIN YETKILER Y ON "
                           "Y.ID = KY.YETKIID WHERE KY.KULLANICIID = :u ORDER BY Y.ID"),
            {{QStringLiteral(":u"), row.at(0)}});
        while (query.next())
            names.append(query.value(0).toString());
        row.append(names.join(QStringLiteral(", ")));
    }
    return list;
}

// The count is a subquery, so a firm without groups is still listed, with 0. Inactive groups count
// too.
CentralList CentralListing::firms() {
    return select({QStringLiteral("ID"), QStringLiteral("FIRMA_ADI"), QStringLiteral("AKTIF"),
                   QStringLiteral("GRUP_SAYISI")},
                  QStringLiteral("SELECT F.Id, F.FIRMA_ADI, F.AKTIF, (SELECT COUNT(*) FROM "
                                 "AKTARIM_GRUPLARI G WHERE G.FIRMA_ID = F.Id) FROM FIRMALAR F "
                                 "ORDER BY F.Id"),
                  {2});
}

// KULLANICI_SAYISI counts the grants of a right without looking at AKTIF, so inactive operators
// are included.
CentralList CentralListing::rights() {
    return select({QStringLiteral("YETKIADI"), QStringLiteral("BASLIK"), QStringLiteral("GRUP"),
                   QStringLiteral("RISK"), QStringLiteral("KULLANICI_SAYISI")},
                  QStringLiteral("SELECT Y.YETKIADI, Y.YETKI, Y.GRUP_ADI, Y.RISK, (SELECT "
                                 "COUNT(*) FROM KULLANICI_YETKILERI KY WHERE KY.YETKIID = Y.ID) "
                                 "FROM YETKILER Y ORDER BY Y.ID"),
                  {});
}

// Inactive installations are listed as well, with false in AKTIF.
CentralList CentralListing::installations() {
    return select(
        {QStringLiteral("AHKODU"), QStringLiteral("AKTIF"), QStringLiteral("EKLEME_TARIHI")},
        QStringLiteral("SELECT AHKODU, AKTIF, EKLEME_TARIHI FROM KURULUMLAR ORDER BY "
                       "AHKODU"),
        {1});
}
