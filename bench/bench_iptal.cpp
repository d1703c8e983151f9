// How long a cancel takes: the time from the operator's confirmed cancel (the progress window's
// cancel handler calling the engine) to the run's end on the window's thread, for an all-groups
// transfer whose one group's insert would run for a long time, and for one whose insert waits for
// a lock that this program holds on the target. On the SQLite folder server, and on PostgreSQL when
// AKTARIM_TEST_PG (and AKTARIM_TEST_PG_USER) name a server. The cancel comes a second into the
// statement; every run must end cancelled with the insert's rows gone. Target: at most 1 s.
// Usage: bench_iptal [runs] (default 5)
#include "AktarimSabitleri.h"
#include "BenchMotor.h"
#include "CentralAdmin.h"
#include "InstallationSettings.h"
#include "LogAlanlari.h"
#include "MemTable.h"
#include "MotorKoprusu.h"
#include "PasswordProtector.h"
#include "TAktarimSabitlerBilgi.h"

#include <QApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {
// The connection is taken by value: a QSqlDatabase is a shared handle, so the copy works on the
// same connection, and olc can pass the one inside its const Durum. A failing statement ends the
// program with the first 80 characters of its text and the driver's error.
void sqlCalistir(QSqlDatabase db, const QString &sql, const QVariantList &degerler = {}) {
    QSqlQuery q(db);
    // PostgreSQL prepares no statement that defines something: without values, sent as it is.
    bool ok = false;
    if (degerler.isEmpty()) {
        ok = q.exec(sql);
    } else {
        // Values are bound by position, so the list must follow the order of the question marks in
        // the statement.
        q.prepare(sql);
        for (const QVariant &d : degerler)
            q.addBindValue(d);
        ok = q.exec();
    }
    if (!ok)
        qFatal("%s: %s", qPrintable(sql.left(80)), qPrintable(q.lastError().text()));
}

// Returns the first column of the first row. A query that gives no row ends the program just as a
// failing one does, so callers need no check of their own.
QVariant deger(QSqlDatabase db, const QString &sql) {
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q.value(0);
}

// Tells when the run's insert is under way: its step's status line.
class IzleyenGozlemci : public PaintingObserver {
public:
    using PaintingObserver::PaintingObserver;
    // olc clears this before each run; left set from the run before, it would end the wait for the
    // insert at once.
    bool eklemede = false;
    void adimIlerledi(const QString &aciklama, int enCok2) override {
        PaintingObserver::adimIlerledi(aciklama, enCok2);
        // Matched by the start of the text, so this must stay in step with the engine's status
        // line. If the two differ, the flag stays false, olc waits until the run ends by itself
        // and then stops the program.
        if (aciklama.startsWith(QStringLiteral("Aktarım Yapılıyor")))
            eklemede = true;
    }
};

// Waits inside an event loop instead of sleeping, so that events queued for this thread, such as
// the run's reports, are still handled during the wait.
void bekle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One server to measure: main fills it in, olc reads it.
struct Durum {
    QString ad;
    BaglantiBilgisi hedef, kaynak;
    qint64 firma = 0;
    // The target, for the lock that the run waits for and the check that nothing stayed behind.
    QSqlDatabase hedefDb;
    // Run in this order on hedefDb before every second run. The statements must open a
    // transaction, because olc gives the lock back with ROLLBACK.
    QStringList kilit;
};

// Seconds from cancel to end, one entry per run: `uzun` for runs whose insert is simply long,
// `kilitli` for those waiting on the lock.
struct Olcum {
    QList<double> uzun, kilitli;
};

// Runs the firm's one group `turSayisi` times per case and cancels each a second into its insert.
Olcum olc(const Durum &d, qint64 operatorId, int turSayisi) {
    // Each of these four objects holds on to the one before it, so the order of declaration
    // matters: they are destroyed in reverse, the worker first and the state it reports into last.
    CalismaAlaniDurumu durum;
    IzleyenGozlemci boyayan(durum);
    MotorKoprusu kopru(boyayan);
    MotorIsParcacigi isci(kopru);
    durum.firmaDegeri = QString::number(d.firma);
    const CalismaDegerleri degerler = durum.calismaDegerleri();
    runJob(kopru, isci,
           [&](AktarimMotoru &m) { m.Baglan(d.hedef, d.kaynak, degerler, operatorId); });
    const QList<GrupGoruntusu> gruplar = durum.grupGoruntuleri();
    // main gave each firm exactly one group; any other count means that the connect step did not
    // load what is to be measured.
    if (gruplar.size() != 1)
        qFatal("%s: %lld groups loaded", qPrintable(d.ad), qint64(gruplar.size()));

    Olcum olcum;
    // The two cases take turns: with 5 runs there are 10 rounds, where 0, 2, 4, 6 and 8 are the
    // long insert and 1, 3, 5, 7 and 9 the locked one.
    for (int tur = 0; tur < 2 * turSayisi; ++tur) {
        const bool kilitli = tur % 2 == 1;
        // The lock is taken before the run starts, so that it is already held when the insert
        // reaches the table.
        if (kilitli)
            for (const QString &sql : d.kilit)
                sqlCalistir(d.hedefDb, sql);
        boyayan.eklemede = false;
        // Starts as something other than cancelled, so that a job which throws before assigning
        // its result is reported below and not taken for a good cancel.
        AktarimCalistirma::Sonuc sonuc = AktarimCalistirma::Sonuc::Kesildi;
        QElapsedTimer iptalden;
        double sure = -1;
        QEventLoop loop;
        QString hata;
        bool bitti = false;
        // Both functions capture this round's locals by reference, so the round must not be left
        // before the second one has run; the loop below waits for that.
        isci.baslat(
            [&](AktarimMotoru &m) {
                const AktarimCalistirma::TumunuAktarSonucu s =
                    m.Tumu(degerler, gruplar, false, operatorId);
                sonuc = s.sonuc;
                hata = s.hata;
            },
            [&](std::exception_ptr) {
                // Read inside the callback, so the rollback and the row count after the loop are
                // not part of the measured time.
                sure = iptalden.isValid() ? seconds(iptalden) : -1;
                bitti = true;
                loop.quit();
            });
        // `bitti` is checked too, because a run that fails before its insert never sets the flag
        // and would keep this loop going for ever.
        while (!boyayan.eklemede && !bitti)
            bekle(10);
        if (bitti) {
            kopru.bosalt();
            const MemTable &log = durum.mdAktarimLogBilgisi;
            qFatal("%s: the run ended before its insert: %s %s", qPrintable(d.ad), qPrintable(hata),
                   log.isEmpty() ? ""
                                 : qPrintable(log.valueAt(0, log.fieldIndex(LogTablosu::Hata))));
        }
        bekle(1000);
        // Started before the call, so the time that iptalEt itself takes counts as well.
        iptalden.start();
        isci.iptalEt();
        loop.exec();
        // Only after the run has ended: given back earlier, the lock would let the insert go on,
        // and the time would no longer be that of a cancel. It also has to be gone before the next
        // round.
        if (kilitli)
            sqlCalistir(d.hedefDb, QStringLiteral("ROLLBACK"));
        // HASTA starts empty and nothing here clears it between rounds, so rows left by one run
        // would show up in the later counts too. They are reported, but the time is still
        // recorded.
        const qint64 kalan =
            deger(d.hedefDb, QStringLiteral("SELECT COUNT(*) FROM HASTA")).toLongLong();
        if (sonuc != AktarimCalistirma::Sonuc::IptalEdildi || kalan != 0)
            std::printf("%s: the run did not end cancelled with nothing left (%lld rows)\n",
                        qPrintable(d.ad), kalan);
        (kilitli ? olcum.kilitli : olcum.uzun).append(sure);
        std::printf("%s, %s: %.3f s\n", qPrintable(d.ad),
                    kilitli ? "waiting for a lock" : "a long insert", sure);
    }
    return olcum;
}
} // namespace

// Prepares everything in order: the installation, the firms and their groups, then each server's
// tables and lock. The measuring comes after that, and last the clean-up of schemas and
// connections.
int main(int argc, char *argv[]) {
    // Has to be set before the QApplication is made, which picks its platform plugin then.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Zero, a negative number or text that is no number (toInt gives 0) becomes 1, so the medians
    // at the end have at least one value.
    const int turSayisi = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QuietDialogs dialogs;
    Dialogs::install(&dialogs);

    QTemporaryDir dir;
    const QString klasor = dir.path();
    // The settings file and key folder are pointed into the temporary folder before the
    // installation is created.
    InstallationSettings::setFilePath(klasor + QStringLiteral("/Ayarlar.INI"));
    PasswordProtector::setKeyFolder(klasor + QStringLiteral("/anahtar"));
    const QString merkez = klasor + QStringLiteral("/AKTARIM.db");
    CentralAdmin::createWithInstallation(merkez, QStringLiteral("01"));

    const QString pgAdres = qEnvironmentVariable("AKTARIM_TEST_PG");
    const QString pgKullanici = qEnvironmentVariable("AKTARIM_TEST_PG_USER");
    // Both variables are needed; with only one set, PostgreSQL is left out.
    const bool pgVar = !pgAdres.isEmpty() && !pgKullanici.isEmpty();

    // One firm per server, each with one group whose insert runs long: tens of millions of rows
    // made on the server and written into the target.
    qint64 operatorId = 0;
    // The order carries meaning: the first entry is SQLite, and with two entries the last is
    // PostgreSQL. The code below tells them apart by comparing an element's address with the first
    // one's.
    QList<Durum> durumlar(pgVar ? 2 : 1);
    {
        CentralAdmin admin(merkez);
        for (Durum &d : durumlar) {
            FirmInfo info;
            info.firmaAdi = QStringLiteral("Ölçüm %1").arg(&d == &durumlar.first() ? 1 : 2);
            d.firma = admin.addFirm(info);
        }
        OperatorInfo op;
        op.adi = QStringLiteral("Ölçüm");
        op.soyadi = QStringLiteral("Yapan");
        op.girisAdi = QStringLiteral("olcum");
        operatorId = admin.addOperator(op, QStringLiteral("olcum-sifre"), PasswordCost::minimum());
    }
    // The recursion adds a row while x is below 50000000, so it yields 1 to 50000000 without
    // reading a table.
    const QString sqliteKaynak =
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE "
                       "x < 50000000) SELECT x, 'satır' FROM n");
    // Both bounds are included, which makes 500000000 rows.
    const QString pgKaynak =
        QStringLiteral("SELECT g, 'satır' FROM generate_series(1, 500000000) AS g");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("m"));
        db.setDatabaseName(merkez);
        if (!db.open())
            qFatal("%s", qPrintable(db.lastError().text()));
        const QString simdi = QDateTime::currentDateTime().toString(Qt::ISODate);
        // `d` must stay a reference: a copy has an address of its own, would never equal the first
        // element, and SQLite's firm would get the PostgreSQL query.
        for (const Durum &d : durumlar)
            sqlCalistir(db,
                        QStringLiteral("INSERT INTO AKTARIM_GRUPLARI (FIRMA_ID, GRUP_ADI, "
                                       "AKTARIM_SIRA, EKLEME_TARIHI, FIRMASQL, INSERTSQL, "
                                       "IS_PLANI) VALUES (?, 'Uzun', 1, ?, ?, ?, 1)"),
                        {d.firma, simdi, &d == &durumlar.first() ? sqliteKaynak : pgKaynak,
                         QStringLiteral("INSERT INTO %nrvl.HASTA (NO, ADI) %s")});
        db.close();
    }
    // Outside the block, because Qt wants every handle to a connection gone before its name is
    // removed.
    QSqlDatabase::removeDatabase(QStringLiteral("m"));

    const QStringList hedefTablolari{
        QStringLiteral("CREATE TABLE HASTA (NO INTEGER, ADI TEXT)"),
        QStringLiteral("CREATE TABLE S_PERSONEL (PERSONELADI TEXT, PERSONELSOYADI TEXT, "
                       "TCKIMLIKNO TEXT, AILEHEKIMIKODU TEXT, TELEFONCEP TEXT, GOREVI TEXT)"),
        QStringLiteral("INSERT INTO S_PERSONEL VALUES ('Ayşe', 'Kaya', '12345678901', 'AH1', "
                       "'555', 'DR')")};
    Durum &sqlite = durumlar.first();
    sqlite.ad = QStringLiteral("SQLite");
    // The two sides mirror each other: each names its own catalogue first and the other side's
    // second.
    sqlite.hedef = {klasor, {}, {}, QStringLiteral("HEDEF"), QStringLiteral("KAYNAK")};
    sqlite.kaynak = {klasor, {}, {}, QStringLiteral("KAYNAK"), QStringLiteral("HEDEF")};
    {
        QSqlDatabase kaynak =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kaynak"));
        kaynak.setDatabaseName(klasor + QStringLiteral("/KAYNAK.db"));
        if (!kaynak.open())
            qFatal("%s", qPrintable(kaynak.lastError().text()));
        // The group's query makes its own rows, so no data is needed here. Creating a table makes
        // SQLite write a real database file instead of leaving an empty one.
        sqlCalistir(kaynak, QStringLiteral("CREATE TABLE BOS (X INTEGER)"));
        kaynak.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kaynak"));
    // Stays open through all the runs, since the lock must be held by a connection other than the
    // engine's.
    sqlite.hedefDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hedef"));
    sqlite.hedefDb.setDatabaseName(klasor + QStringLiteral("/HEDEF.db"));
    if (!sqlite.hedefDb.open())
        qFatal("%s", qPrintable(sqlite.hedefDb.lastError().text()));
    for (const QString &sql : hedefTablolari)
        sqlCalistir(sqlite.hedefDb, sql);
    // The target file's write lock, which the run's insert waits for (its reads go on).
    sqlite.kilit = {QStringLiteral("BEGIN IMMEDIATE")};

    // The process id keeps programs running at the same time apart: process 4242 works in
    // bench_iptal_4242_hedef and bench_iptal_4242_kaynak.
    const QString sema = QStringLiteral("bench_iptal_%1").arg(QCoreApplication::applicationPid());
    if (pgVar) {
        Durum &pg = durumlar.last();
        pg.ad = QStringLiteral("PostgreSQL");
        pg.hedef = {pgAdres,
                    pgKullanici,
                    {},
                    sema + QStringLiteral("_hedef"),
                    sema + QStringLiteral("_kaynak")};
        pg.kaynak = {pgAdres,
                     pgKullanici,
                     {},
                     sema + QStringLiteral("_kaynak"),
                     sema + QStringLiteral("_hedef")};
        // The address is read as a URL: its path "/veri" gives the database "veri", and a missing
        // port becomes 5432.
        const QUrl url(pgAdres);
        pg.hedefDb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("pg"));
        pg.hedefDb.setHostName(url.host());
        pg.hedefDb.setPort(url.port(5432));
        pg.hedefDb.setDatabaseName(url.path().mid(1));
        pg.hedefDb.setUserName(pgKullanici);
        if (!pg.hedefDb.open())
            qFatal("%s", qPrintable(pg.hedefDb.lastError().text()));
        for (const QString &s : {pg.hedef.katalog, pg.kaynak.katalog})
            sqlCalistir(pg.hedefDb, QStringLiteral("CREATE SCHEMA %1").arg(s));
        // Lets the unqualified HASTA in the table statements, the lock and olc's row count mean
        // the target schema's table. The setting belongs to this session, so it lasts as long as
        // the connection.
        sqlCalistir(pg.hedefDb, QStringLiteral("SET search_path TO %1").arg(pg.hedef.katalog));
        for (const QString &sql : hedefTablolari)
            sqlCalistir(pg.hedefDb, sql);
        // LOCK TABLE works only inside a transaction. ACCESS EXCLUSIVE conflicts with every other
        // lock mode, so the insert has to wait until the ROLLBACK.
        pg.kilit = {QStringLiteral("BEGIN"),
                    QStringLiteral("LOCK TABLE HASTA IN ACCESS EXCLUSIVE MODE")};
    }

    auto kayit = std::make_shared<TAktarimSabitlerBilgi>();
    QList<QPair<QString, Olcum>> sonuclar;
    for (const Durum &d : std::as_const(durumlar)) {
        // The same record is refilled for each server, so it must be set before olc connects with
        // that server's catalogues.
        kayit->FAktCatolog = d.kaynak.katalog;
        kayit->FTembrixCatolog = d.hedef.katalog;
        SetAktarimSabitleri(kayit);
        sonuclar.append({d.ad, olc(d, operatorId, turSayisi)});
    }

    std::printf("time from the confirmed cancel to the run's end, medians of %d runs (target at "
                "most 1 s):\n",
                turSayisi);
    for (const auto &[ad, o] : sonuclar)
        std::printf("%-10s a long insert: %.3f s, waiting for a lock: %.3f s\n", qPrintable(ad),
                    median(o.uzun), median(o.kilitli));

    if (pgVar) {
        // Keeps the server's notices about the objects that CASCADE drops out of the output.
        sqlCalistir(durumlar.last().hedefDb, QStringLiteral("SET client_min_messages TO warning"));
        // CASCADE is needed because the target schema still holds its tables. The one argument
        // fills both places marked %1.
        sqlCalistir(durumlar.last().hedefDb,
                    QStringLiteral("DROP SCHEMA %1_hedef, %1_kaynak CASCADE").arg(sema));
        durumlar.last().hedefDb.close();
    }
    sqlite.hedefDb.close();
    // Replaces the remaining handles with empty ones, so that the connections are no longer in use
    // when their names are removed.
    for (Durum &d : durumlar)
        d.hedefDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("hedef"));
    // Without PostgreSQL this name was never added, and removing an unknown name does nothing.
    QSqlDatabase::removeDatabase(QStringLiteral("pg"));
    // `dialogs` is a local of main, so its pointer is taken out before the object goes.
    Dialogs::install(nullptr);
    return 0;
}
