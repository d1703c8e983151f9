/*
 * Builds the demo databases by running SQL scripts from the program's resources and then the row
 * generator, inside transactions. The single-step operations share one pattern: open the
 * transaction (on PostgreSQL also choose the schema), arm a rollback guard, do the work, commit,
 * disarm the guard. The helpers betikUygula and hekimYaz leave the transaction to their caller,
 * which lets postgresqlKur build both schemas in one. The SQLite set-up chains the single-step
 * operations instead, so its steps are committed separately. Tables must exist before the
 * physician is added or the source is filled.
 */
#include "DemoUretici.h"

#include "AppError.h"
#include "KaynakVerisi.h"
#include "PrivateFile.h"
#include "TopluEkleyici.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void demoKaynaklariniYukle() { Q_INIT_RESOURCE(demo); }

namespace {
// The name is pasted into CREATE SCHEMA and SET search_path, which take no bound parameter, so it
// is held to ASCII letters, digits and underscores. An empty name fails, because one leading
// character is required.
bool semaAdiGecerli(const QString &ad) {
    static const QRegularExpression desen(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return desen.match(ad).hasMatch();
}

// Statements of a script: split at semicolons outside string literals and "--" comments.
QStringList komutlaraAyir(const QString &betik) {
    // Example: "a; -- x;y" followed by a line "b 'c;d';" gives two commands, "a" and "b 'c;d'";
    // the semicolons in the comment and in the literal do not split.
    QStringList komutlar;
    QString komut;
    bool tirnak = false;
    for (qsizetype i = 0; i < betik.size(); ++i) {
        const QChar c = betik.at(i);
        if (!tirnak && c == QLatin1Char('-') && i + 1 < betik.size() &&
            betik.at(i + 1) == QLatin1Char('-')) {
            // Leaves `i` on the newline, which the loop's own ++i then steps over; the newline
            // added below keeps the words before and after the comment apart.
            while (i < betik.size() && betik.at(i) != QLatin1Char('\n'))
                ++i;
            komut += QLatin1Char('\n');
            continue;
        }
        // A doubled apostrophe inside a literal flips the flag twice and so leaves it as it was.
        if (c == QLatin1Char('\''))
            tirnak = !tirnak;
        if (!tirnak && c == QLatin1Char(';')) {
            if (!komut.trimmed().isEmpty())
                komutlar.append(komut.trimmed());
            komut.clear();
            continue;
        }
        komut += c;
    }
    // The last command may lack its semicolon.
    if (!komut.trimmed().isEmpty())
        komutlar.append(komut.trimmed());
    return komutlar;
}

void acikOlmali(const QSqlDatabase &db) {
    if (!db.isOpen())
        throw AppError(QStringLiteral("Demo veritabanı bağlantısı açık değil."));
}

void calistir(QSqlDatabase &db, const QString &sql) {
    QSqlQuery sorgu(db);
    if (!sorgu.exec(sql))
        throw AppError(sorgu.lastError().text());
}

// Opens a transaction of `db`; on PostgreSQL the schema `sema` is created when absent and is the
// only one on the search path until the transaction ends.
void islemBaslat(QSqlDatabase &db, DemoUretici::Lehce lehce, const QString &sema) {
    acikOlmali(db);
    // Checked before the transaction opens, so a refused name leaves nothing to roll back. SQLite
    // ignores `sema`.
    if (lehce == DemoUretici::Lehce::PostgreSql && !semaAdiGecerli(sema))
        throw AppError(QStringLiteral("Şema adı geçersiz: \"%1\".").arg(sema));
    if (!db.transaction())
        throw AppError(db.lastError().text());
    if (lehce == DemoUretici::Lehce::PostgreSql) {
        // The caller arms its own guard after this function returns, so a failure in these three
        // statements has to be rolled back here.
        auto geriAl = qScopeGuard([&db] { db.rollback(); });
        // "already exists, skipping" is no news.
        calistir(db, QStringLiteral("SET LOCAL client_min_messages TO warning"));
        calistir(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + sema);
        // SET LOCAL lasts until commit or rollback; the connection then has its former search path
        // again.
        calistir(db, QStringLiteral("SET LOCAL search_path TO ") + sema);
        geriAl.dismiss();
    }
}

// On failure the caller's guard is still armed, since it is dismissed after this call, and rolls
// back.
void islemiOnayla(QSqlDatabase &db) {
    if (!db.commit())
        throw AppError(db.lastError().text());
}

QString lehceKlasoru(DemoUretici::Lehce lehce) {
    return lehce == DemoUretici::Lehce::Sqlite ? QStringLiteral("sqlite")
                                               : QStringLiteral("postgresql");
}

} // namespace

DemoUretici::DemoUretici(quint64 tohum, double olcek) : m_tohum(tohum), m_olcek(olcek) {
    // Written as a negation so that NaN, for which every comparison is false, is refused too.
    if (!(olcek > 0) || olcek > 10000)
        throw AppError(QStringLiteral("Demo ölçeği 0 ile 10000 arasında olmalı: %1").arg(olcek));
}

void DemoUretici::betikUygula(QSqlDatabase &db, Lehce lehce, const QString &dosya) const {
    // Resources linked in from a static library are not registered by themselves; without this
    // call the open below could fail there.
    demoKaynaklariniYukle();
    const QString yol = QStringLiteral(":/demo/sema/%1/%2").arg(lehceKlasoru(lehce), dosya);
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("%1 okunamadı.").arg(yol));
    const QString betik = QString::fromUtf8(f.readAll());
    for (const QString &komut : komutlaraAyir(betik))
        calistir(db, komut);
}

void DemoUretici::betikCalistir(QSqlDatabase &db, Lehce lehce, const QString &sema,
                                const QString &dosya) const {
    islemBaslat(db, lehce, sema);
    // Armed after islemBaslat, which on failure has either opened no transaction or rolled it back
    // already.
    auto geriAl = qScopeGuard([&db] { db.rollback(); });
    betikUygula(db, lehce, dosya);
    islemiOnayla(db);
    geriAl.dismiss();
}

void DemoUretici::kaynakSemaOlustur(QSqlDatabase &db, Lehce lehce, const QString &sema) const {
    betikCalistir(db, lehce, sema, QStringLiteral("kaynak.sql"));
}

void DemoUretici::hedefSemaOlustur(QSqlDatabase &db, Lehce lehce, const QString &sema) const {
    betikCalistir(db, lehce, sema, QStringLiteral("hedef.sql"));
}

void DemoUretici::hedefHekimiEkle(QSqlDatabase &db, Lehce lehce, const QString &sema) const {
    islemBaslat(db, lehce, sema);
    auto geriAl = qScopeGuard([&db] { db.rollback(); });
    hekimYaz(db);
    islemiOnayla(db);
    geriAl.dismiss();
}

QStringList DemoUretici::hekimSutunlari() {
    // hekimDegerleri lists its 13 values in this same order and they are bound by position, so a
    // change here needs the same change there.
    return {QStringLiteral("TCKIMLIKNO"),     QStringLiteral("PERSONELADI"),
            QStringLiteral("PERSONELSOYADI"), QStringLiteral("GOREVI"),
            QStringLiteral("UNVANI"),         QStringLiteral("AILEHEKIMIKODU"),
            QStringLiteral("DIPLOMANO"),      QStringLiteral("DIPLOMATARIHI"),
            QStringLiteral("SICILNO"),        QStringLiteral("TELEFONCEP"),
            QStringLiteral("EPOSTA"),         QStringLiteral("ISEBASLAMATARIHI"),
            QStringLiteral("AKTIF")};
}

QVariantList DemoUretici::hekimDegerleri() const {
    // The staff list depends on the seed alone, not on the scale, so this is the person the
    // source's PERSONEL row holds. The index relies on the list being ordered by id from 1.
    const DemoPersonel hekim = KaynakVerisi::personel(m_tohum).at(KaynakVerisi::HekimId - 1);
    QString cep = hekim.cep;
    return {hekim.tc,
            hekim.adi,
            hekim.soyadi,
            QStringLiteral("DR"),
            hekim.unvan,
            KaynakVerisi::birimKodu(),
            hekim.diplomaNo,
            hekim.diplomaTarihi,
            hekim.sicilNo,
            cep.remove(QLatin1Char(' ')),
            hekim.eposta,
            KaynakVerisi::tarihMetni(hekim.baslama),
            1};
}

void DemoUretici::hekimYaz(QSqlDatabase &db) const {
    const QStringList sutunlar = hekimSutunlari();
    QSqlQuery sorgu(db);
    // One "?" plus ", ?" repeated 12 times makes the 13 placeholders for the 13 columns.
    if (!sorgu.prepare(QStringLiteral("INSERT INTO S_PERSONEL (%1) VALUES (?%2)")
                           .arg(sutunlar.join(QStringLiteral(", ")),
                                QStringLiteral(", ?").repeated(sutunlar.size() - 1))))
        throw AppError(sorgu.lastError().text());
    for (const QVariant &deger : hekimDegerleri())
        sorgu.addBindValue(deger);
    if (!sorgu.exec())
        throw AppError(sorgu.lastError().text());
    sorgu.finish();
}

QMap<QString, qint64> DemoUretici::kaynakDoldur(QSqlDatabase &db, Lehce lehce,
                                                const QString &sema) const {
    // SQLite: the batches of a table go out when they are full, before the rows they refer to
    // may have gone, so the foreign-key check (when the connection has it on) waits until the
    // fill is over. Every multi-row INSERT inside the transaction keeps a statement journal of
    // the pages it changes, and the page cache spills when the transaction outgrows it: both in
    // memory, or SQLite writes the same pages to disk again and again (measured: 300,000 writes
    // for 45 MB). The settings are the connection's and are put back afterwards.
    acikOlmali(db);
    // The old values are stored in this order and matched to the names by index when they are put
    // back.
    const QStringList ayarlar = {QStringLiteral("foreign_keys"), QStringLiteral("cache_size"),
                                 QStringLiteral("temp_store")};
    QList<QVariant> eskiAyarlar;
    if (lehce == Lehce::Sqlite) {
        for (const QString &ayar : ayarlar) {
            QSqlQuery sorgu(db);
            // A setting that cannot be read is kept as an invalid value, which the restore skips.
            eskiAyarlar.append(sorgu.exec(QStringLiteral("PRAGMA ") + ayar) && sorgu.next()
                                   ? sorgu.value(0)
                                   : QVariant());
        }
        // Must come before the transaction: SQLite ignores a change of foreign_keys inside one.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        // A negative size counts KiB, so this allows 256 MiB.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size = -262144"));
        QSqlQuery(db).exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    }
    // Declared before the rollback guard and therefore run after it: the transaction has ended by
    // then, as restoring foreign_keys needs. On PostgreSQL the list is empty and nothing happens.
    auto ayarlariGeriAl = qScopeGuard([&] {
        for (qsizetype i = 0; i < eskiAyarlar.size(); ++i)
            if (eskiAyarlar.at(i).isValid())
                QSqlQuery(db).exec(QStringLiteral("PRAGMA %1 = %2")
                                       .arg(ayarlar.at(i))
                                       .arg(eskiAyarlar.at(i).toLongLong()));
    });
    islemBaslat(db, lehce, sema);
    auto geriAl = qScopeGuard([&db] { db.rollback(); });
    const QMap<QString, qint64> sayilar =
        KaynakVerisi(m_tohum, m_olcek)
            .yaz(db, lehce == Lehce::Sqlite ? TopluEkleyici::Lehce::Sqlite
                                            : TopluEkleyici::Lehce::PostgreSql);
    islemiOnayla(db);
    geriAl.dismiss();
    return sayilar;
}

QMap<QString, qint64> DemoUretici::sqliteKlasoruKur(const QString &klasor) const {
    // Atomic, so that calls from several threads get different connection names. Both catalogues
    // of one call share a name, since the connection is removed at the end of each pass.
    static std::atomic<int> sayac = 0;
    if (!QDir().mkpath(klasor))
        throw AppError(QStringLiteral("%1 klasörü oluşturulamadı.").arg(klasor));
    const QString baglantiAdi = QStringLiteral("demo_kurulum_%1").arg(++sayac);
    QMap<QString, qint64> sayilar;
    for (const QString &katalog : {kaynakKatalog(), hedefKatalog()}) {
        const QString dosya = QDir(klasor).filePath(katalog + QStringLiteral(".db"));
        if (QFile::exists(dosya) && !QFile::remove(dosya))
            throw AppError(QStringLiteral("%1 silinemedi.").arg(dosya));
        // Patients' data, even made up: readable by the owner alone from the start.
        QString neden;
        // SQLite opens the zero-length file as an empty database and keeps the permissions it was
        // created with.
        if (!PrivateFile::createEmpty(dosya, &neden))
            throw AppError(QStringLiteral("%1 oluşturulamadı: %2").arg(dosya, neden));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), baglantiAdi);
        // removeDatabase wants no handle left on the connection, so `db` is replaced by an empty
        // one first. This runs after an exception as well.
        auto kapat = qScopeGuard([&] {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(baglantiAdi);
        });
        db.setDatabaseName(dosya);
        if (!db.open())
            throw AppError(db.lastError().text());
        if (katalog == kaynakKatalog()) {
            kaynakSemaOlustur(db, Lehce::Sqlite);
            sayilar = kaynakDoldur(db, Lehce::Sqlite);
        } else {
            hedefSemaOlustur(db, Lehce::Sqlite);
            hedefHekimiEkle(db, Lehce::Sqlite);
        }
    }
    return sayilar;
}

QMap<QString, qint64> DemoUretici::postgresqlKur(QSqlDatabase &db, const QString &kaynakSema,
                                                 const QString &hedefSema) const {
    acikOlmali(db);
    for (const QString &sema : {kaynakSema, hedefSema})
        if (!semaAdiGecerli(sema))
            throw AppError(QStringLiteral("Şema adı geçersiz: \"%1\".").arg(sema));
    // PostgreSQL folds unquoted names to lower case: "Demo" and "demo" are one schema, and both
    // table sets would land in it.
    if (kaynakSema.compare(hedefSema, Qt::CaseInsensitive) == 0)
        throw AppError(
            QStringLiteral("Kaynak ve hedef şeması aynı olamaz: \"%1\".").arg(hedefSema));
    if (!db.transaction())
        throw AppError(db.lastError().text());
    auto geriAl = qScopeGuard([&db] { db.rollback(); });
    // "does not exist, skipping" and the objects a cascade drops are no news.
    calistir(db, QStringLiteral("SET LOCAL client_min_messages TO warning"));
    // Schema changes are transactional in PostgreSQL, so a later failure brings the dropped
    // schemas back.
    for (const QString &sema : {kaynakSema, hedefSema}) {
        calistir(db, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(sema));
        calistir(db, QStringLiteral("CREATE SCHEMA ") + sema);
    }
    calistir(db, QStringLiteral("SET LOCAL search_path TO ") + kaynakSema);
    betikUygula(db, Lehce::PostgreSql, QStringLiteral("kaynak.sql"));
    // yaz finishes every table before it returns, so no source rows wait when the search path
    // moves to the target.
    const QMap<QString, qint64> sayilar =
        KaynakVerisi(m_tohum, m_olcek).yaz(db, TopluEkleyici::Lehce::PostgreSql);
    calistir(db, QStringLiteral("SET LOCAL search_path TO ") + hedefSema);
    betikUygula(db, Lehce::PostgreSql, QStringLiteral("hedef.sql"));
    // hedefHekimiEkle would open a transaction of its own; the helper uses the one already open.
    hekimYaz(db);
    islemiOnayla(db);
    geriAl.dismiss();
    return sayilar;
}

QList<QPair<QString, QString>> DemoUretici::hedefKaynakTablolari() {
    // The source's reference tables (KURUM, ICD10, ILACLAR, ASILAR) have no counterpart here.
    return {
        {QStringLiteral("S_PERSONEL"), QStringLiteral("PERSONEL")},
        {QStringLiteral("S_AILE"), QStringLiteral("AILELER")},
        {QStringLiteral("HASTA"), QStringLiteral("HASTALAR")},
        {QStringLiteral("MUAYENE"), QStringLiteral("MUAYENELER")},
        {QStringLiteral("MUAYENE_TANI"), QStringLiteral("MUAYENE_TANILARI")},
        {QStringLiteral("RECETE"), QStringLiteral("RECETELER")},
        {QStringLiteral("RECETE_ILAC"), QStringLiteral("RECETE_ILACLARI")},
        {QStringLiteral("ASI"), QStringLiteral("ASI_UYGULAMALARI")},
        {QStringLiteral("GEBE_IZLEM"), QStringLiteral("GEBE_IZLEMLERI")},
        {QStringLiteral("COCUK_IZLEM"), QStringLiteral("COCUK_IZLEMLERI")},
        {QStringLiteral("LAB_SONUC"), QStringLiteral("LAB_SONUCLARI")},
        {QStringLiteral("RANDEVU"), QStringLiteral("RANDEVULAR")},
    };
}
