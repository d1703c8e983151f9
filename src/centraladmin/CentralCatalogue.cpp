/*
 * Moves one firm's whole catalogue between three tables and a FirmCatalogue value. Loading reads
 * the groups first, then each group's checks and update statements by its ID, and last the
 * statements that belong to the firm as a whole; replacing deletes everything and writes it back
 * in the same shape. Both directions share the Kind numbers and the SIRA positions, so a change to
 * one must be made in the other. Neither starts a transaction: replace deletes before it inserts,
 * so only the caller's rollback can bring the old rows back when a later step fails.
 */
#include "CentralCatalogue.h"

#include "CentralDatabase.h"
#include "GrupBagimliligi.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {
// These numbers are stored in AKTARIM_FIRMA_SQL.TIP. Renumbering them would make rows already
// stored load as another kind.
enum Kind { SetUp = 0, GroupUpdate = 1, Completion = 2 };

// A `groupId` of 0 means "no group": coalesce turns a NULL GRUP_ID into 0, so one query serves
// both cases. With 0 it finds the firm-wide rows, with 7 only the rows of group 7.
QList<CatalogueStatement> loadStatements(CentralDatabase &db, qint64 firmId, Kind kind,
                                         qint64 groupId) {
    QList<CatalogueStatement> statements;
    QSqlQuery query = db.run(QStringLiteral("SELECT UPDATEBILGISI, SQL FROM AKTARIM_FIRMA_SQL "
                                            "WHERE FIRMA_ID = :f AND TIP = :t AND "
                                            "coalesce(GRUP_ID, 0) = :g ORDER BY SIRA, ID"),
                             {{QStringLiteral(":f"), firmId},
                              {QStringLiteral(":t"), int(kind)},
                              {QStringLiteral(":g"), groupId}});
    while (query.next())
        statements.append({query.value(0).toString(), query.value(1).toString()});
    return statements;
}

// `groupId` is a QVariant so that an empty one can be bound as NULL, which loadStatements then
// finds as group 0. An empty list writes no rows and loads as an empty list again.
void storeStatements(CentralDatabase &db, qint64 firmId, Kind kind, const QVariant &groupId,
                     const QList<CatalogueStatement> &statements) {
    // SIRA is the position counted from 1: three statements get 1, 2 and 3, and loadStatements
    // sorts by it to restore the order.
    for (qsizetype i = 0; i < statements.size(); ++i)
        db.run(QStringLiteral("INSERT INTO AKTARIM_FIRMA_SQL (FIRMA_ID, GRUP_ID, TIP, SIRA, "
                              "UPDATEBILGISI, SQL) VALUES (:f, :g, :t, :s, :b, :q)"),
               {{QStringLiteral(":f"), firmId},
                {QStringLiteral(":g"), groupId},
                {QStringLiteral(":t"), int(kind)},
                {QStringLiteral(":s"), qint64(i + 1)},
                {QStringLiteral(":b"), statements.at(i).updateBilgisi},
                {QStringLiteral(":q"), statements.at(i).sql}});
}
} // namespace

// Makes no check of the firm itself: an ID without rows gives an empty catalogue, not an error.
FirmCatalogue CentralCatalogue::load(CentralDatabase &db, qint64 firmId) {
    FirmCatalogue catalogue;
    // Runs parallel to catalogue.gruplar: groupIds[i] is the database ID of gruplar[i]. Both grow
    // by one per row and must stay in step, as the second pass pairs them by index.
    QList<qint64> groupIds;
    {
        // The inner block ends this query before the queries for each group start. Values are read
        // by position below, so a column added in the middle of the SELECT shifts every index
        // after it.
        QSqlQuery query =
            db.run(QStringLiteral("SELECT ID, GRUP_ADI, GRUP_ACIKLAMA, AKTARIM_SIRA, AKTIF, "
                                  "LISTEDE_GOSTER, IS_PLANI, DBBIRLESTIR, ALAN_ISMI, FIRMASQL, "
                                  "INSERTSQL, TRUNCATE_SQL, NORVALESQL, UPDATESQL, DOGRULAMASQL, "
                                  "BAGIMLILIK FROM AKTARIM_GRUPLARI "
                                  "WHERE FIRMA_ID = :f ORDER BY AKTARIM_SIRA, ID"),
                   {{QStringLiteral(":f"), firmId}});
        while (query.next()) {
            CatalogueGroup group;
            groupIds.append(query.value(0).toLongLong());
            group.grupAdi = query.value(1).toString();
            group.grupAciklama = query.value(2).toString();
            group.aktarimSira = query.value(3).toLongLong();
            // Only a stored 1 counts as true; NULL or another number gives false.
            group.aktif = query.value(4).toInt() == 1;
            group.listedeGoster = query.value(5).toInt() == 1;
            group.isPlani = query.value(6).toInt() == 1;
            group.dbBirlestir = query.value(7).toInt() == 1;
            group.alanIsmi = query.value(8).toString();
            group.firmaSql = query.value(9).toString();
            group.insertSql = query.value(10).toString();
            group.truncateSql = query.value(11).toString();
            group.norvaleSql = query.value(12).toString();
            group.updateSql = query.value(13).toString();
            group.dogrulamaSql = query.value(14).toString();
            // Stored as the folder writes it; a text the import did not check is refused here.
            group.bagimlilik = GrupBagimliligi::Oku(query.value(15).toString());
            catalogue.gruplar.append(group);
        }
    }
    // Second pass, now that all groups are known: fills in each group's checks and update
    // statements.
    for (qsizetype i = 0; i < groupIds.size(); ++i) {
        CatalogueGroup &group = catalogue.gruplar[i];
        QSqlQuery query =
            db.run(QStringLiteral("SELECT TABLO_ISMI, ACIKLAMA, SORGU FROM "
                                  "FIRMA_TABLO_KONTROL WHERE FIRMA_ID = :f AND "
                                  "GRUP_ID = :g ORDER BY SIRA, ID"),
                   {{QStringLiteral(":f"), firmId}, {QStringLiteral(":g"), groupIds.at(i)}});
        while (query.next())
            group.kontroller.append(
                {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
        // Releases the result before loadStatements runs its own query on the same database.
        query.finish();
        group.updateler = loadStatements(db, firmId, GroupUpdate, groupIds.at(i));
    }
    catalogue.kurulum = loadStatements(db, firmId, SetUp, 0);
    catalogue.tamamlama = loadStatements(db, firmId, Completion, 0);
    return catalogue;
}

// Groups are inserted anew and take their IDs from the database, so a group ID read before this
// call must not be used after it.
void CentralCatalogue::replace(CentralDatabase &db, qint64 firmId, const FirmCatalogue &catalogue,
                               const QString &addedBy) {
    const QVariantMap firm{{QStringLiteral(":f"), firmId}};
    // Checks and statements go before the groups, so that no remaining row names a group already
    // deleted.
    db.run(QStringLiteral("DELETE FROM FIRMA_TABLO_KONTROL WHERE FIRMA_ID = :f"), firm);
    db.run(QStringLiteral("DELETE FROM AKTARIM_FIRMA_SQL WHERE FIRMA_ID = :f"), firm);
    db.run(QStringLiteral("DELETE FROM AKTARIM_GRUPLARI WHERE FIRMA_ID = :f"), firm);

    // Taken once, so all groups and checks of one replacement carry the same local time.
    const QString now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const CatalogueGroup &group : catalogue.gruplar) {
        // AKTARIM_SIRA takes the group's own number, not its place in the list, unlike the checks
        // and statements. AKTARILDI starts at 0 for every group, whatever the deleted row held.
        // Yaz writes the dependency text that load reads back with Oku.
        QSqlQuery insert = db.run(
            QStringLiteral("INSERT INTO AKTARIM_GRUPLARI (FIRMA_ID, GRUP_ADI, GRUP_ACIKLAMA, "
                           "AKTARIM_SIRA, AKTIF, AKTARILDI, EKLEME_TARIHI, EKLEYEN_KULLANICI, "
                           "LISTEDE_GOSTER, TRUNCATE_SQL, FIRMASQL, NORVALESQL, INSERTSQL, "
                           "UPDATESQL, DBBIRLESTIR, ALAN_ISMI, IS_PLANI, DOGRULAMASQL, BAGIMLILIK) "
                           "VALUES (:f, :ad, :aciklama, :sira, :aktif, 0, :t, :ekleyen, :liste, "
                           ":truncate, :firmasql, :norvale, :insert, :update, :birlestir, :alan, "
                           ":plan, :dogrulama, :bagimlilik)"),
            {{QStringLiteral(":f"), firmId},
             {QStringLiteral(":ad"), group.grupAdi},
             {QStringLiteral(":aciklama"), group.grupAciklama},
             {QStringLiteral(":sira"), group.aktarimSira},
             {QStringLiteral(":aktif"), group.aktif ? 1 : 0},
             {QStringLiteral(":t"), now},
             {QStringLiteral(":ekleyen"), addedBy},
             {QStringLiteral(":liste"), group.listedeGoster ? 1 : 0},
             {QStringLiteral(":truncate"), group.truncateSql},
             {QStringLiteral(":firmasql"), group.firmaSql},
             {QStringLiteral(":norvale"), group.norvaleSql},
             {QStringLiteral(":insert"), group.insertSql},
             {QStringLiteral(":update"), group.updateSql},
             {QStringLiteral(":birlestir"), group.dbBirlestir ? 1 : 0},
             {QStringLiteral(":alan"), group.alanIsmi},
             {QStringLiteral(":plan"), group.isPlani ? 1 : 0},
             {QStringLiteral(":dogrulama"), group.dogrulamaSql},
             {QStringLiteral(":bagimlilik"), GrupBagimliligi::Yaz(group.bagimlilik)}});
        // The new ID has to be taken from this query before it is finished; the group's checks and
        // update statements need it as their GRUP_ID.
        const qint64 groupId = insert.lastInsertId().toLongLong();
        insert.finish();
        // Numbered from 1 like the statements, because load sorts the checks by SIRA.
        for (qsizetype i = 0; i < group.kontroller.size(); ++i) {
            const CatalogueCheck &check = group.kontroller.at(i);
            db.run(QStringLiteral("INSERT INTO FIRMA_TABLO_KONTROL (FIRMA_ID, GRUP_ID, SIRA, "
                                  "TABLO_ISMI, ACIKLAMA, SORGU, EKLEYEN_KULLANICI, "
                                  "EKLEME_TARIHI) VALUES (:f, :g, :s, :tablo, :aciklama, "
                                  ":sorgu, :ekleyen, :t)"),
                   {{QStringLiteral(":f"), firmId},
                    {QStringLiteral(":g"), groupId},
                    {QStringLiteral(":s"), qint64(i + 1)},
                    {QStringLiteral(":tablo"), check.tabloIsmi},
                    {QStringLiteral(":aciklama"), check.aciklama},
                    {QStringLiteral(":sorgu"), check.sorgu},
                    {QStringLiteral(":ekleyen"), addedBy},
                    {QStringLiteral(":t"), now}});
        }
        storeStatements(db, firmId, GroupUpdate, groupId, group.updateler);
    }
    // The empty QVariant leaves GRUP_ID NULL, which marks these rows as the firm's own; load asks
    // for them with group 0.
    storeStatements(db, firmId, SetUp, QVariant(), catalogue.kurulum);
    storeStatements(db, firmId, Completion, QVariant(), catalogue.tamamlama);
}
