#pragma once
// Reads the demo firm's catalogue folder (demo/katalog/<dialect>/) the way its format is written
// down in demo/katalog/README.md: one folder per group with grup.ini and the SQL files, check
// queries and update statements with their metadata lines, set-up and completion statements in
// file order. Raises AppError naming the file when something does not follow the format.
// Plain data after reading; any thread.
#include <QList>
#include <QString>

struct KatalogKontrolu {
    QString dosya;
    QString TABLO_ISMI;
    QString ACIKLAMA;
    QString SORGU;
};

struct KatalogCumlesi {
    QString dosya;
    QString UPDATEBILGISI;
    QString SQL;
};

struct KatalogGrubu {
    QString klasor; // e.g. 004-hasta-bilgileri
    QString GRUP_ADI, AKTARIM_SIRA, AKTIF, LISTEDE_GOSTER, IS_PLANI, DBBIRLESTIR, ALAN_ISMI;
    // Absent: the group declares no dependencies; "-": none.
    QString BAGIMLILIK;
    QString GRUP_ACIKLAMA;
    QString FIRMASQL, INSERTSQL, TRUNCATE_SQL, NORVALESQL, UPDATESQL, DOGRULAMASQL;
    QList<KatalogKontrolu> kontroller;
    QList<KatalogCumlesi> updateler;
};

class KatalogKlasoru {
public:
    static KatalogKlasoru oku(const QString &yol);

    QList<KatalogGrubu> gruplar;
    QList<KatalogCumlesi> kurulum;
    QList<KatalogCumlesi> tamamlama;
};
