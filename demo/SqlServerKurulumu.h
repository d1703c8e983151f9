#pragma once
// The demo practice on a SQL Server: the databases ESKI_AHBS and NORVALE_AHBS created anew
// (databases of these names are dropped first), their tables from demo/sema/sqlserver/ batch by
// batch (split at GO lines), the source's rows as T-SQL inserts and the target's physician. This
// class makes the texts and says on which connection each runs; the caller opens the connections
// as the target login, which then owns both databases, and runs the batches. Nothing here spans
// batches: a failure leaves what ran before it, and the next run replaces both databases again.
// Holds its server text, seed and scale; the thread of the caller's connections.
#include "DemoUretici.h"
#include "TopluEkleyici.h"

#include <QMap>
#include <QString>
#include <QStringList>

class SqlServerKurulumu {
public:
    using Komut = TopluEkleyici::Komut;
    // How one connection of the demo is opened: the server text as "Bağlantı Yolu" takes it, the
    // database the connection starts in (its own catalogue) and the other catalogue.
    struct Baglanti {
        QString sunucu;
        QString kendi;
        QString diger;
    };

    // Raises AppError when `sunucu` cannot name the demo's server: empty, or an "odbc:" text that
    // names a database or a login of its own (each connection of the demo starts in a database of
    // its own, as the target login).
    explicit SqlServerKurulumu(const QString &sunucu, quint64 tohum = DemoUretici::VarsayilanTohum,
                               double olcek = 1.0);

    const QString &sunucu() const { return m_sunucu; }
    // The server's own database "master", which every login may enter: the demo's databases are
    // dropped and created from there.
    Baglanti yonetimBaglantisi() const;
    // As the transfer opens them: the source in ESKI_AHBS, the target in NORVALE_AHBS, each
    // naming the other.
    Baglanti kaynakBaglantisi() const;
    Baglanti hedefBaglantisi() const;

    // The batches that replace both databases, for the management connection.
    static QStringList veritabaniKomutlari();
    // The batches of demo/sema/sqlserver/<dosya>. Raises AppError when it cannot be read.
    static QStringList betik(const QString &dosya);
    // The physician's insert into the target's S_PERSONEL.
    QString hekimKomutu() const;

    // On the source connection: the source's tables and rows. Returns the rows per table.
    QMap<QString, qint64> kaynakKur(const Komut &kaynak) const;
    // On the target connection: the target's tables and its physician.
    void hedefKur(const Komut &hedef) const;

private:
    QString m_sunucu;
    quint64 m_tohum;
    double m_olcek;
};
