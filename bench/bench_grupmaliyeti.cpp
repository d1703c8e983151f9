// The tool's own cost per group: an all-groups transfer of a catalogue whose groups carry long
// statements (about 24 KB of source query each) that move no rows, against the same prepared
// insert statements executed back to back on a plain connection without the tool. What the tool
// adds per group is everything around the statement: the snapshot, the templates, the group's
// check-query call to the procedure service (a new service instance, the installation's
// credentials checked, the central database asked), the reports carried to the window's thread,
// the log row and the progress window. The floor leaves all of that out and sends only the inserts;
// both sides use the same SQLite folder server layout and the same page cache. The tool and the
// floor take turns and the medians are compared.
// Usage: bench_grupmaliyeti [groups] [runs] (defaults: 2000 groups, 5 runs)
#include "AktarimSabitleri.h"
#include "BenchMotor.h"
#include "CentralAdmin.h"
#include "InstallationSettings.h"
#include "MotorKoprusu.h"
#include "PasswordProtector.h"
#include "SablonYerlestirme.h"
#include "TAktarimSabitlerBilgi.h"
#include "TJsonParsing.h"

#include <QApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace {
void sqlCalistir(QSqlDatabase &db, const QString &sql, const QVariantList &degerler = {}) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &d : degerler)
        q.addBindValue(d);
    if (!q.exec())
        qFatal("%s: %s", qPrintable(sql.left(80)), qPrintable(q.lastError().text()));
}

// About 24 KB of conditions that never hold: the server parses and plans all of it and moves no
// row.
QString uzunKaynakSorgusu(int grup) {
    QString sql = QStringLiteral("SELECT H.NO, H.ADI FROM %frm.HASTA H WHERE 0 = 1 AND H.ADI IN (");
    for (int i = 0; sql.size() < 24 * 1024; ++i)
        sql += QStringLiteral("'g%1-a%2', ").arg(grup).arg(i);
    sql += QStringLiteral("'g%1')").arg(grup);
    return sql;
}

// The journal the central database's file keeps, as any connection finds it.
QString merkezGunlugu(const QString &merkez) {
    QString gunluk;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gunluk"));
        db.setDatabaseName(merkez);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery q(db);
        if (db.open() && q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next())
            gunluk = q.value(0).toString();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("gunluk"));
    return gunluk;
}

QSqlDatabase duzBaglanti(const QString &klasor) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("duz"));
    db.setDatabaseName(klasor + QStringLiteral("/duz-main.db"));
    if (!db.open())
        qFatal("%s", qPrintable(db.lastError().text()));
    for (const char *katalog : {"KAYNAK", "HEDEF"}) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + QLatin1String(katalog));
        q.addBindValue(klasor + QLatin1Char('/') + QLatin1String(katalog) + QStringLiteral(".db"));
        if (!q.exec())
            qFatal("%s", qPrintable(q.lastError().text()));
        // The tool's connections use this page cache too.
        QSqlQuery(db).exec(
            QStringLiteral("PRAGMA %1.cache_size = -16384").arg(QLatin1String(katalog)));
    }
    return db;
}
} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int grupSayisi = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int turSayisi = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;
    QuietDialogs dialogs;
    Dialogs::install(&dialogs);

    QTemporaryDir dir;
    const QString klasor = dir.path();
    InstallationSettings::setFilePath(klasor + QStringLiteral("/Ayarlar.INI"));
    PasswordProtector::setKeyFolder(klasor + QStringLiteral("/anahtar"));
    const QString merkez = klasor + QStringLiteral("/AKTARIM.db");
    CentralAdmin::createWithInstallation(merkez, QStringLiteral("01"));
    qint64 firma = 0, operatorId = 0;
    {
        CentralAdmin admin(merkez);
        FirmInfo info;
        info.firmaAdi = QStringLiteral("Ölçüm Muayenehanesi");
        firma = admin.addFirm(info);
        OperatorInfo op;
        op.adi = QStringLiteral("Ölçüm");
        op.soyadi = QStringLiteral("Yapan");
        op.girisAdi = QStringLiteral("olcum");
        operatorId = admin.addOperator(op, QStringLiteral("olcum-sifre"), PasswordCost::minimum());
    }
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kurulum"));
        db.setDatabaseName(merkez);
        if (!db.open())
            qFatal("%s", qPrintable(db.lastError().text()));
        sqlCalistir(db, QStringLiteral("BEGIN"));
        const QString simdi = QDateTime::currentDateTime().toString(Qt::ISODate);
        for (int g = 1; g <= grupSayisi; ++g)
            sqlCalistir(db,
                        QStringLiteral("INSERT INTO AKTARIM_GRUPLARI (FIRMA_ID, GRUP_ADI, "
                                       "AKTARIM_SIRA, EKLEME_TARIHI, FIRMASQL, INSERTSQL, "
                                       "IS_PLANI) VALUES (?, ?, ?, ?, ?, ?, 1)"),
                        {firma, QStringLiteral("Grup %1").arg(g), g, simdi, uzunKaynakSorgusu(g),
                         QStringLiteral("INSERT INTO %nrvl.HASTA (NO, ADI) %s")});
        sqlCalistir(db, QStringLiteral("COMMIT"));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("kurulum"));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kurulum"));
        for (const char *katalog : {"KAYNAK", "HEDEF"}) {
            db.setDatabaseName(klasor + QLatin1Char('/') + QLatin1String(katalog) +
                               QStringLiteral(".db"));
            if (!db.open())
                qFatal("%s", qPrintable(db.lastError().text()));
            sqlCalistir(db, QStringLiteral("CREATE TABLE HASTA (NO INTEGER, ADI TEXT)"));
            sqlCalistir(db, QStringLiteral("INSERT INTO HASTA VALUES (1, 'Ali')"));
            sqlCalistir(db, QStringLiteral("CREATE TABLE S_PERSONEL (PERSONELADI TEXT, "
                                           "PERSONELSOYADI TEXT, TCKIMLIKNO TEXT, "
                                           "AILEHEKIMIKODU TEXT, TELEFONCEP TEXT, GOREVI TEXT)"));
            sqlCalistir(db, QStringLiteral("INSERT INTO S_PERSONEL VALUES ('Ayşe', 'Kaya', "
                                           "'12345678901', 'AH1', '555', 'DR')"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kurulum"));

    auto kayit = std::make_shared<TAktarimSabitlerBilgi>();
    kayit->FAktCatolog = QStringLiteral("KAYNAK");
    kayit->FTembrixCatolog = QStringLiteral("HEDEF");
    SetAktarimSabitleri(kayit);

    CalismaAlaniDurumu d;
    PaintingObserver boyayan(d);
    MotorKoprusu kopru(boyayan);
    MotorIsParcacigi isci(kopru);
    d.firmaDegeri = QString::number(firma);
    const CalismaDegerleri degerler = d.calismaDegerleri();
    runJob(kopru, isci, [&](AktarimMotoru &m) {
        m.Baglan({klasor, {}, {}, QStringLiteral("HEDEF"), QStringLiteral("KAYNAK")},
                 {klasor, {}, {}, QStringLiteral("KAYNAK"), QStringLiteral("HEDEF")}, degerler,
                 operatorId);
    });
    const QList<GrupGoruntusu> gruplar = d.grupGoruntuleri();
    if (gruplar.size() != grupSayisi)
        qFatal("%lld groups loaded", qint64(gruplar.size()));
    QStringList ekler;
    for (const GrupGoruntusu &g : gruplar) {
        const SablonDegerleri v = degerler.sablon(&g);
        ekler << InsertSqlHazirla(v, FirmaSqlHazirla(v));
    }

    QList<double> arac, taban;
    for (int tur = 0; tur < turSayisi; ++tur) {
        QElapsedTimer t;
        t.start();
        AktarimCalistirma::TumunuAktarSonucu sonuc;
        runJob(kopru, isci,
               [&](AktarimMotoru &m) { sonuc = m.Tumu(degerler, gruplar, false, operatorId); });
        arac.append(seconds(t));
        if (sonuc.sonuc != AktarimCalistirma::Sonuc::Tamamlandi)
            std::printf("the tool's run did not complete: %s\n", qPrintable(sonuc.hata));

        {
            QSqlDatabase db = duzBaglanti(klasor);
            QSqlQuery q(db);
            t.restart();
            for (const QString &sql : ekler)
                if (!q.exec(sql))
                    qFatal("%s", qPrintable(q.lastError().text()));
            taban.append(seconds(t));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("duz"));
        std::printf("run %d: tool %.3f s, floor %.3f s, tool's own %.3f ms per group\n", tur + 1,
                    arac.last(), taban.last(), 1000 * (arac.last() - taban.last()) / grupSayisi);
    }
    // The parts of the per-group service call, each on its own on this thread.
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < grupSayisi; ++i)
        InstallationSettings::readService();
    const double ayarOkuma = seconds(t) / grupSayisi;
    t.restart();
    for (int i = 0; i < grupSayisi; ++i)
        TJsonParsing::ApiBaglantisiKur(
            QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMA_TABLO_KONTROL %1,%2").arg(firma).arg(i + 1));
    const double cagri = seconds(t) / grupSayisi;

    const double a = median(arac), b = median(taban);
    std::printf("groups: %d, source query %lld characters each; medians of %d runs:\n", grupSayisi,
                qint64(gruplar.first().FIRMASQL.size()), turSayisi);
    std::printf("tool, all-groups transfer : %8.3f s\n", a);
    std::printf("floor, the inserts alone  : %8.3f s\n", b);
    std::printf("tool's own cost per group : %8.3f ms (target at most 0.5 ms)\n",
                1000 * (a - b) / grupSayisi);
    std::printf("of which, measured alone  : the check-query call %.3f ms (opening its central "
                "connection each time), reading the service settings %.3f ms\n",
                1000 * cagri, 1000 * ayarOkuma);
    // The record's flushes are what a run pays per group: on tmpfs they cost nothing.
    std::printf("central database          : %s, journal %s, on %s\n", qPrintable(merkez),
                qPrintable(merkezGunlugu(merkez)),
                qPrintable(QString::fromUtf8(QStorageInfo(klasor).fileSystemType())));
    Dialogs::install(nullptr);
    return 0;
}
