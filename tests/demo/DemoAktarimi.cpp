/*
 * Sets up a source and a target database catalogue for one test and runs SQL against them through
 * two named connections. The constructor only picks names; kur must run before the query methods,
 * since it creates the catalogues and registers the connections that those methods look up by
 * name. Statements go through calistir and single values through deger, and both turn a driver
 * error into AppError. The destructor drops the PostgreSQL schemas and removes the connections.
 * The free functions at the end join a catalogue group's templates to these catalogues and run
 * them on the target.
 */
#include "DemoAktarimi.h"

#include <QRegularExpression>

#include "AppError.h"
#include "SqlSplitter.h"
#include "TestDirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace {
// Together with the process id this keeps names apart: the counter separates objects within one
// process, the id separates processes that share a server.
int sayac = 0;

QString pgAdresi() { return qEnvironmentVariable("AKTARIM_TEST_PG"); }

QString pgKullanicisi() {
    const QString kullanici = qEnvironmentVariable("AKTARIM_TEST_PG_USER");
    if (!kullanici.isEmpty())
        return kullanici;
    const QString adrestekii = QUrl(pgAdresi()).userName();
    return adrestekii.isEmpty() ? QStringLiteral("postgres") : adrestekii;
}
} // namespace

DemoAktarimi::DemoAktarimi(const QString &lehce)
    : m_lehce(lehce == QLatin1String("postgresql") ? DemoUretici::Lehce::PostgreSql
                                                   : DemoUretici::Lehce::Sqlite),
      m_lehceAdi(lehce) {
    // In process 4321 the first object gets "4321_1", so its source connection is
    // demo_kaynak_4321_1 and its PostgreSQL source schema eski_ahbs_4321_1.
    const QString ek = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(++sayac);
    m_kaynakBaglantisi = QStringLiteral("demo_kaynak_") + ek;
    m_hedefBaglantisi = QStringLiteral("demo_hedef_") + ek;
    if (m_lehce == DemoUretici::Lehce::Sqlite) {
        // Fixed names do not collide here, because each object keeps its SQLite files in its own
        // temporary folder.
        m_kaynakKatalog = DemoUretici::kaynakKatalog();
        m_hedefKatalog = DemoUretici::hedefKatalog();
    } else {
        m_kaynakKatalog = QStringLiteral("eski_ahbs_") + ek;
        m_hedefKatalog = QStringLiteral("norvale_ahbs_") + ek;
    }
}

DemoAktarimi::~DemoAktarimi() {
    // The connection is missing when kur was not called or failed early, hence the contains check.
    // The results of the drops are not examined, so a failing one does not throw out of the
    // destructor.
    if (m_lehce == DemoUretici::Lehce::PostgreSql && QSqlDatabase::contains(m_kaynakBaglantisi)) {
        QSqlDatabase db = QSqlDatabase::database(m_kaynakBaglantisi, false);
        if (db.isOpen()) {
            QSqlQuery(db).exec(
                QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_kaynakKatalog));
            QSqlQuery(db).exec(
                QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_hedefKatalog));
        }
    }
    for (const QString &ad : {m_kaynakBaglantisi, m_hedefBaglantisi}) {
        if (!QSqlDatabase::contains(ad))
            continue;
        // The handle is a temporary that is gone before removeDatabase, which expects no handle in
        // use. Closing here also releases the SQLite files before m_klasor, destroyed after this
        // body, deletes their folder.
        QSqlDatabase::database(ad, false).close();
        QSqlDatabase::removeDatabase(ad);
    }
}

bool DemoAktarimi::pgVar() { return QUrl(pgAdresi()).isValid() && !pgAdresi().isEmpty(); }

QString DemoAktarimi::katalogKlasoru() const {
    return TestDirs::sourceDir() + QStringLiteral("/demo/katalog/") + m_lehceAdi;
}

SablonDegerleri DemoAktarimi::degerler() const {
    SablonDegerleri d;
    d.FAktCatolog = m_kaynakKatalog;
    d.FTembrixCatolog = m_hedefKatalog;
    return d;
}

QSqlDatabase DemoAktarimi::baglantiAc(const QString &ad, const QString &kendi,
                                      const QString &diger) {
    if (m_lehce == DemoUretici::Lehce::Sqlite) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
        // The main database is a separate file named after the connection. Unqualified table names
        // that main does not hold are then looked up in the attached catalogues in the order of
        // attaching, so `kendi` has to come first.
        db.setDatabaseName(m_klasor->filePath(ad + QStringLiteral(".db")));
        if (!db.open())
            throw AppError(db.lastError().text());
        for (const QString &katalog : {kendi, diger}) {
            QSqlQuery ekle(db);
            ekle.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + katalog);
            ekle.addBindValue(m_klasor->filePath(katalog + QStringLiteral(".db")));
            if (!ekle.exec())
                throw AppError(ekle.lastError().text());
        }
        return db;
    }
    const QUrl adres(pgAdresi());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
    db.setHostName(adres.host());
    db.setPort(adres.port(5432));
    // The path of the address starts with a slash: "/deneme" gives the database name "deneme".
    db.setDatabaseName(adres.path().mid(1));
    db.setUserName(pgKullanicisi());
    if (!db.open())
        throw AppError(db.lastError().text());
    // Keeps notices out of the output, such as the one for a schema that already exists, which the
    // second connection meets for both schemas.
    calistir(db, QStringLiteral("SET client_min_messages TO warning"));
    calistir(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + kendi);
    calistir(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + diger);
    calistir(db, QStringLiteral("SET search_path TO %1, %2").arg(kendi, diger));
    return db;
}

void DemoAktarimi::kur(quint64 tohum, double olcek) {
    const DemoUretici uretici(tohum, olcek);
    if (m_lehce == DemoUretici::Lehce::Sqlite) {
        m_klasor = std::make_unique<QTemporaryDir>();
        if (!m_klasor->isValid())
            throw AppError(QStringLiteral("Geçici klasör oluşturulamadı"));
        // The files have to be built before baglantiAc, because ATTACH would create an empty
        // database for a missing one.
        uretici.sqliteKlasoruKur(m_klasor->path());
        baglantiAc(m_kaynakBaglantisi, m_kaynakKatalog, m_hedefKatalog);
        baglantiAc(m_hedefBaglantisi, m_hedefKatalog, m_kaynakKatalog);
        return;
    }
    // The source connection builds both schemas. Tables come before rows, and the second
    // connection is opened only when the data is complete.
    QSqlDatabase kaynak = baglantiAc(m_kaynakBaglantisi, m_kaynakKatalog, m_hedefKatalog);
    uretici.kaynakSemaOlustur(kaynak, m_lehce, m_kaynakKatalog);
    uretici.kaynakDoldur(kaynak, m_lehce, m_kaynakKatalog);
    uretici.hedefSemaOlustur(kaynak, m_lehce, m_hedefKatalog);
    uretici.hedefHekimiEkle(kaynak, m_lehce, m_hedefKatalog);
    baglantiAc(m_hedefBaglantisi, m_hedefKatalog, m_kaynakKatalog);
}

void DemoAktarimi::calistir(QSqlDatabase db, const QString &sql) {
    // The SQLite driver runs the first statement of a text only; a catalogue text may hold more.
    for (const QString &komut : SqlSplitter::split(sql)) {
        QSqlQuery sorgu(db);
        if (!sorgu.exec(komut))
            throw AppError(sorgu.lastError().text() + QStringLiteral("\n") + komut);
    }
}

// A null result can mean no row or a NULL in the first column; `satirVar` tells the two apart.
QVariant DemoAktarimi::deger(QSqlDatabase db, const QString &sorgu, bool *satirVar) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sorgu))
        throw AppError(q.lastError().text() + QStringLiteral("\n") + sorgu);
    const bool var = q.next();
    if (satirVar)
        *satirVar = var;
    return var ? q.value(0) : QVariant();
}

void DemoAktarimi::kaynaktaCalistir(const QString &sql) {
    calistir(QSqlDatabase::database(m_kaynakBaglantisi), sql);
}

void DemoAktarimi::hedefteCalistir(const QString &sql) {
    calistir(QSqlDatabase::database(m_hedefBaglantisi), sql);
}

qint64 DemoAktarimi::kaynaktaSay(const QString &sorgu) {
    // `sorgu` becomes a derived table, so it has to be a single query without a closing semicolon
    // or a trailing line comment, which would swallow the bracket.
    return deger(QSqlDatabase::database(m_kaynakBaglantisi),
                 QStringLiteral("SELECT COUNT(*) FROM (%1) AS q").arg(sorgu))
        .toLongLong();
}

qint64 DemoAktarimi::hedefteSay(const QString &sorgu) {
    return deger(QSqlDatabase::database(m_hedefBaglantisi),
                 QStringLiteral("SELECT COUNT(*) FROM (%1) AS q").arg(sorgu))
        .toLongLong();
}

bool DemoAktarimi::hedefteSatirVar(const QString &sorgu) {
    bool var = false;
    deger(QSqlDatabase::database(m_hedefBaglantisi), sorgu, &var);
    return var;
}

QVariant DemoAktarimi::hedefteDeger(const QString &sorgu) {
    return deger(QSqlDatabase::database(m_hedefBaglantisi), sorgu);
}

QString hedefTablosu(const KatalogGrubu &g) {
    // Works on the template before placing: "INSERT INTO %nrvl.dbo.HASTA (ID)" gives "HASTA". Text
    // that does not match gives an empty string.
    static const QRegularExpression desen(
        QStringLiteral("INSERT\\s+INTO\\s+%nrvl\\.(?:dbo\\.)?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    return desen.match(g.INSERTSQL).captured(1);
}

SablonDegerleri grupDegerleri(const DemoAktarimi &o, const KatalogGrubu &g) {
    SablonDegerleri d = o.degerler();
    d.FIRMASQL = g.FIRMASQL;
    d.ALAN_ISMI = g.ALAN_ISMI;
    d.INSERTSQL = g.INSERTSQL;
    d.TRUNCATE_SQL = g.TRUNCATE_SQL;
    return d;
}

bool kontrolSatirVerir(DemoAktarimi &o, const KatalogGrubu &g) {
    bool var = false;
    // The query stands left of `||`, so every check runs even after one has returned a row, and a
    // broken later check still raises its error.
    for (const KatalogKontrolu &k : g.kontroller)
        var = o.hedefteSatirVar(KatalogYerlestir(o.degerler(), k.SORGU)) || var;
    return var;
}

void cumleleriCalistir(DemoAktarimi &o, const QList<KatalogCumlesi> &cumleler) {
    for (const KatalogCumlesi &c : cumleler)
        o.hedefteCalistir(KatalogYerlestir(o.degerler(), c.SQL));
}

qint64 tabloSayisi(DemoAktarimi &o, const QString &tablo) {
    return o.hedefteSay(QStringLiteral("SELECT * FROM %1.%2").arg(o.hedefKatalog(), tablo));
}
