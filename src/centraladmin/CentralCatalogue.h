#pragma once
// A firm's transfer catalogue in the central database (AKTARIM_GRUPLARI, AKTARIM_FIRMA_SQL,
// FIRMA_TABLO_KONTROL): read as a whole and replaced as a whole. The caller holds the
// transaction and has checked that the firm exists. The thread that owns the database.
#include "FirmCatalogue.h"

class CentralDatabase;

class CentralCatalogue {
public:
    // Every group of the firm, also inactive and unlisted ones, in transfer order.
    static FirmCatalogue load(CentralDatabase &db, qint64 firmId);
    // Deletes the firm's groups, check queries and statements and writes `catalogue` instead.
    static void replace(CentralDatabase &db, qint64 firmId, const FirmCatalogue &catalogue,
                        const QString &addedBy);
};
