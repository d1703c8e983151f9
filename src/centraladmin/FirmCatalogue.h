#pragma once
// A firm's transfer catalogue as plain values, the way the administration command moves it
// between the central database and a catalogue folder: the groups in transfer order with their
// SQL, check queries and update statements, and the firm-wide set-up and completion statements.
// Ids, dates and who added a row are not part of it. Values only; any thread.
#include <QList>
#include <QString>
#include <optional>

struct CatalogueStatement {
    QString updateBilgisi; // one line
    QString sql;
    bool operator==(const CatalogueStatement &) const = default;
};

struct CatalogueCheck {
    QString tabloIsmi; // one line
    QString aciklama;  // one line
    QString sorgu;
    bool operator==(const CatalogueCheck &) const = default;
};

struct CatalogueGroup {
    QString grupAdi; // one line, not empty
    QString grupAciklama;
    qint64 aktarimSira = 0;
    bool aktif = true;
    bool listedeGoster = true;
    bool isPlani = false; // false ("0"): the all-groups transfer counts the group's source rows
    bool dbBirlestir = false;
    QString alanIsmi; // one line
    QString firmaSql;
    QString insertSql;
    QString truncateSql;
    QString norvaleSql;
    QString updateSql;
    // Run on the target after the insert: the rows it returns are wrong.
    QString dogrulamaSql;
    // The order numbers of the groups it reads from; empty: none; nullopt: not declared.
    std::optional<QList<qint64>> bagimlilik;
    QList<CatalogueCheck> kontroller;
    QList<CatalogueStatement> updateler;
    bool operator==(const CatalogueGroup &) const = default;
};

struct FirmCatalogue {
    QList<CatalogueGroup> gruplar; // ascending AKTARIM_SIRA, each number once
    QList<CatalogueStatement> kurulum;
    QList<CatalogueStatement> tamamlama;
    bool operator==(const FirmCatalogue &) const = default;
};
