#pragma once
// The demo practice set up for one test: the source and target catalogues generated afresh
// (SQLite: ESKI_AHBS.db and NORVALE_AHBS.db in a temporary folder; PostgreSQL: two schemas of
// the test server's database with names of this process) and two connections like the tool's:
// the source connection sees its own catalogue first, then the target; the target connection
// the other way round. Statements name both catalogues as the catalogue's templates place them.
// Every failure raises AppError carrying the driver's text and the statement. Test thread only.
#include "DemoUretici.h"
#include "KatalogKlasoru.h"
#include "SablonYerlestirme.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

class DemoAktarimi {
public:
    // "sqlite" or "postgresql".
    explicit DemoAktarimi(const QString &lehce);
    ~DemoAktarimi();
    DemoAktarimi(const DemoAktarimi &) = delete;
    DemoAktarimi &operator=(const DemoAktarimi &) = delete;

    // PostgreSQL needs AKTARIM_TEST_PG (postgresql://host:port/database); the role is
    // AKTARIM_TEST_PG_USER, else the address's user, else postgres.
    static bool pgVar();

    // Creates both catalogues, fills the source and enters the target's physician.
    void kur(quint64 tohum, double olcek);

    QString katalogKlasoru() const; // demo/katalog/<dialect> of the source tree
    const QString &kaynakKatalog() const { return m_kaynakKatalog; }
    const QString &hedefKatalog() const { return m_hedefKatalog; }
    // Template values with both catalogue names, merge off.
    SablonDegerleri degerler() const;
    DemoUretici::Lehce lehce() const { return m_lehce; }

    // Every statement of `sql`, in order.
    void kaynaktaCalistir(const QString &sql);
    void hedefteCalistir(const QString &sql);
    // The number of rows `sorgu` returns, counted on the server.
    qint64 kaynaktaSay(const QString &sorgu);
    qint64 hedefteSay(const QString &sorgu);
    // True when `sorgu` returns at least one row on the target connection.
    bool hedefteSatirVar(const QString &sorgu);
    // The first value of the first row (null when there is none).
    QVariant hedefteDeger(const QString &sorgu);

private:
    QSqlDatabase baglantiAc(const QString &ad, const QString &kendi, const QString &diger);
    static void calistir(QSqlDatabase db, const QString &sql);
    static QVariant deger(QSqlDatabase db, const QString &sorgu, bool *satirVar = nullptr);

    DemoUretici::Lehce m_lehce;
    QString m_lehceAdi;
    std::unique_ptr<QTemporaryDir> m_klasor;
    QString m_kaynakKatalog, m_hedefKatalog;
    QString m_kaynakBaglantisi, m_hedefBaglantisi;
};

// Helpers over a catalogue group read by KatalogKlasoru, shared by the demo's tests.
// The target table a group's INSERTSQL fills ("INSERT INTO %nrvl.<table>").
QString hedefTablosu(const KatalogGrubu &g);
// The template values of `o` with the group's own texts.
SablonDegerleri grupDegerleri(const DemoAktarimi &o, const KatalogGrubu &g);
// True when one of the group's check queries returns a row on the target. Unlike the transfer
// run, a failing check query fails the test: the catalogue must not carry a broken one.
bool kontrolSatirVerir(DemoAktarimi &o, const KatalogGrubu &g);
// Runs set-up or completion statements on the target, catalogue names placed.
void cumleleriCalistir(DemoAktarimi &o, const QList<KatalogCumlesi> &cumleler);
// Rows of one target table.
qint64 tabloSayisi(DemoAktarimi &o, const QString &tablo);
