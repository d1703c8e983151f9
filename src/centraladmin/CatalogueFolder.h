#pragma once
// A firm's catalogue as a folder of plain files, so that it can be written and reviewed like
// source code:
//   gruplar/<NNN>-<slug>/   one folder per group, NNN its AKTARIM_SIRA (at least three digits)
//     grup.ini              [Grup] GRUP_ADI, AKTARIM_SIRA, AKTIF, LISTEDE_GOSTER, IS_PLANI,
//                           DBBIRLESTIR, ALAN_ISMI, BAGIMLILIK ("1,3", "-" none; absent: not
//                           declared; each number an earlier group's, no cycle)
//     aciklama.txt          GRUP_ACIKLAMA
//     FIRMASQL.sql INSERTSQL.sql TRUNCATE_SQL.sql NORVALESQL.sql UPDATESQL.sql DOGRULAMASQL.sql
//     kontrol/<NN>.sql      check queries: "-- TABLO_ISMI: ...", "-- ACIKLAMA: ...", then SQL
//     update/<NN>.sql       update statements: "-- UPDATEBILGISI: ...", then SQL
//   kurulum/<NN>.sql        set-up statements, same form as update/
//   tamamlama/<NN>.sql      completion statements, same form
// Everything but grup.ini is optional; text files are UTF-8 and their SQL is kept exactly as
// written. Statement files run in the order of their numbers. Any thread.
#include "FirmCatalogue.h"

#include <QString>

class CatalogueFolder {
public:
    // Reads and checks the whole folder. Every fault found is listed in one AppError, each with
    // the file it is in (relative to the folder); nothing is returned then.
    static FirmCatalogue read(const QString &folder);

    // Writes the catalogue into `folder`, which must be empty or missing (it is then made).
    // Empty texts get no file. On failure whatever was written is removed again.
    static void write(const FirmCatalogue &catalogue, const QString &folder);

    // "<NNN>-<slug>": the order number padded to three digits, then the group name in lower-case
    // ASCII letters and digits joined by "-".
    static QString groupFolderName(const CatalogueGroup &group);
};
