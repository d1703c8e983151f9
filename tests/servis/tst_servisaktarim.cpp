// The all-groups transfer of the demo practice by the command "aktar" whose every call of the
// central database goes through a real aktarim-servis process, against the same transfer over
// the central database opened directly: the same result, group by group, and the same rows in
// the target. A service stopped in the middle of a run ends the run with the connection message
// and loses nothing: resumed through the service started again, the run reaches the same rows.
#include "AktarimAyarlari.h"
#include "CalisanServis.h"
#include "CentralFixture.h"
#include "DemoUretici.h"
#include "PasswordProtector.h"
#include "SqliteCalistir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {
const QString password = QStringLiteral("Veli'nin Şifresi");

// The run's document without what differs from run to run: durations and times of day.
QJsonValue steady(const QJsonValue &value) {
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(steady(item));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out;
    const QJsonObject in = value.toObject();
    for (auto it = in.begin(); it != in.end(); ++it) {
        const QString key = it.key().toLower();
        // The run record's id and moments differ from run to run.
        if (key.contains(QLatin1String("sure")) || key.contains(QLatin1String("tarih")) ||
            key == QLatin1String("baslangic") || key == QLatin1String("bitis") ||
            key == QLatin1String("baslama") || key.startsWith(QLatin1String("calisma")))
            continue;
        out.insert(it.key(), steady(it.value()));
    }
    return out;
}
} // namespace

class TestServisAktarim : public QObject {
    Q_OBJECT
    std::unique_ptr<Sertifikalar> m_certificates;
    std::unique_ptr<CentralFixture> m_central;

    QStringList m_directCounts;
    QJsonObject m_directDocument;

    struct Run {
        int exitCode = -1;
        QString err;
        QJsonObject document;
        QStringList counts;
    };

    // A fresh demo practice in `folder`, named by the settings file as the run's source and
    // target.
    void practice(const QString &folder) {
        DemoUretici(DemoUretici::VarsayilanTohum, 0.02).sqliteKlasoruKur(folder);
        AktarimAyarlari a;
        a.dataSource = folder;
        a.norvaleCatolog = DemoUretici::hedefKatalog();
        a.aktFirma = QString::number(CentralAdmin::demoFirmId);
        a.aktUserId = QStringLiteral("aktarim");
        a.aktCatolog = DemoUretici::kaynakKatalog();
        AyarlariYaz(a);
    }

    // Starts "aktar" as veli with `arguments` after the command's own.
    std::unique_ptr<QProcess> start(const QStringList &arguments) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_central->path(QStringLiteral("config")));
        env.insert(QStringLiteral("HOME"), m_central->path(QString()));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(AKTARIM_PATH),
                       QStringList{QStringLiteral("--ayarlar"),
                                   m_central->path(QStringLiteral("Ayarlar.INI")),
                                   QStringLiteral("aktar"), QStringLiteral("--kullanici"),
                                   QStringLiteral("veli"), QStringLiteral("--json")} +
                           arguments);
        process->write((password + QLatin1Char('\n')).toUtf8());
        process->closeWriteChannel();
        return process;
    }

    // Waits for `process` to end: its exit status, standard error, document and the target's
    // row count of every table of `folder`.
    Run finish(QProcess &process, const QString &folder) {
        Run run;
        if (process.waitForFinished(240000) && process.exitStatus() == QProcess::NormalExit)
            run.exitCode = process.exitCode();
        run.err = QString::fromUtf8(process.readAllStandardError());
        run.document = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
        for (const auto &table : DemoUretici::hedefKaynakTablolari())
            run.counts.append(
                table.first + QLatin1Char('=') +
                sqliteCalistir(folder + QStringLiteral("/NORVALE_AHBS.db"),
                               {QStringLiteral("SELECT COUNT(*) FROM ") + table.first})
                    .value(0));
        return run;
    }

    // Runs "aktar" on a fresh demo practice in `folder`.
    Run transfer(const QString &folder) {
        practice(folder);
        auto process = start({});
        return finish(*process, folder);
    }

    // The settings file names the service at `address` and a central database that is not
    // there: only the service reaches it.
    void throughService(const QString &address) {
        ServiceSettings settings = m_central->service();
        settings.address = address;
        settings.certificateAuthority = m_certificates->yetkili();
        settings.centralDatabase = m_central->path(QStringLiteral("yok.db"));
        InstallationSettings::writeService(settings);
    }

    static QJsonObject readDocument(const QString &file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    static QStringList states(const QJsonObject &document) {
        QStringList out;
        for (const QJsonValue &g : document.value(QStringLiteral("aktarim")).toArray())
            out.append(g.toObject().value(QStringLiteral("durum")).toString());
        return out;
    }

private slots:
    void initTestCase() {
        m_certificates = std::make_unique<Sertifikalar>();
        QVERIFY2(m_certificates->hazir(), "openssl ile test sertifikaları yapılamadı");
        m_central = std::make_unique<CentralFixture>();
        // The program finds the protection key where the user's key lives: this test's key.
        const QString key = PasswordProtector::keyFolder();
        const QString copy = m_central->path(QStringLiteral("config/aktarim"));
        QVERIFY(QDir().mkpath(copy));
        for (const QString &name : QDir(key).entryList(QDir::Files))
            QVERIFY(QFile::copy(key + QLatin1Char('/') + name, copy + QLatin1Char('/') + name));
        CentralAdmin &admin = m_central->admin();
        admin.setCurrentVersion(QStringLiteral(AKTARIM_VERSION), QStringLiteral("test"));
        OperatorInfo veli;
        veli.adi = QStringLiteral("Veli");
        veli.soyadi = QStringLiteral("Şahin");
        veli.girisAdi = QStringLiteral("veli");
        admin.addOperator(veli, password, PasswordCost::minimum());
        admin.grantRights(QStringLiteral("veli"), {QStringLiteral("ActAktarimTumu")});
        FirmInfo firm;
        firm.id = CentralAdmin::demoFirmId;
        firm.firmaAdi = QStringLiteral("Tanıtım Sağlık");
        admin.addFirm(firm);
        admin.importCatalogue(CentralAdmin::demoFirmId,
                              QStringLiteral(PROJECT_SOURCE_DIR "/demo/katalog/sqlite"));

        const Run direct = transfer(m_central->path(QStringLiteral("dogrudan")));
        QVERIFY2(direct.exitCode == 0, qPrintable(direct.err));
        m_directCounts = direct.counts;
        m_directDocument = direct.document;
    }

    void allGroupsThroughTheService() {
        CalisanServis service(*m_certificates, m_central->databasePath());
        throughService(service.adres());
        const Run remote = transfer(m_central->path(QStringLiteral("servis")));
        QVERIFY2(remote.exitCode == 0, qPrintable(remote.err));

        QVERIFY(!remote.document.value(QStringLiteral("aktarim")).toArray().isEmpty());
        QCOMPARE(steady(remote.document), steady(m_directDocument));
        QCOMPARE(remote.counts, m_directCounts);
        const QString log = service.gunluk(QStringLiteral("sp_FIRMAGRUPLARISQL 200"));
        for (const char *procedure :
             {"sp_KULLANICIGIRISI 200", "sp_FIRMAGRUPLARISQL 200", "sp_FIRMA_TABLO_KONTROL 200",
              "sp_AKTARIMFIRMASQL 200", "sp_AKTARIM_CALISMA_BASLAT 200",
              "sp_AKTARIM_CALISMA_GRUP 200", "sp_AKTARIM_CALISMA_BITIR 200"})
            QVERIFY2(log.contains(QLatin1String(procedure)), procedure);
        QCOMPARE(service.durdur(), 0);

        // The run was recorded through the service: its start, every group and its end.
        const qint64 id = remote.document.value(QStringLiteral("calismaId")).toInteger();
        QVERIFY(id > 0);
        const QJsonArray groups = remote.document.value(QStringLiteral("aktarim")).toArray();
        QCOMPARE(m_central->select(QStringLiteral("SELECT KIP, SONUC, KULLANICI, BITIS <> '' FROM "
                                                  "AKTARIM_CALISMALARI WHERE ID = %1")
                                       .arg(id)),
                 QStringList{QStringLiteral("AKTARIM|Tamamlandi|Veli Şahin|1")});
        QCOMPARE(m_central->select(QStringLiteral("SELECT count(*) FROM AKTARIM_CALISMA_GRUPLARI "
                                                  "WHERE CALISMA_ID = %1 AND DURUM = 'Aktarildi'")
                                       .arg(id)),
                 QStringList{QString::number(groups.size())});
    }

    // The service stops while the run is between its groups (held there by a write lock on the
    // target that this test takes once a group has finished): the next group's call of the
    // service fails, the run ends with the connection message, the groups that finished stay in
    // the target and the result file; resumed through the service started again, the run
    // finishes the rest and the target holds what one whole run moves.
    void serviceStoppedMidRun() {
        const QString folder = m_central->path(QStringLiteral("durdurulan"));
        const QString resultFile = m_central->path(QStringLiteral("durdurulan.json"));
        practice(folder);
        auto service = std::make_unique<CalisanServis>(*m_certificates, m_central->databasePath());
        throughService(service->adres());
        auto process = start({QStringLiteral("--sonuc"), resultFile});

        // Once a group has finished, the lock holds the run at its next write to the target.
        QStringList before;
        const QDeadlineTimer limit(120000);
        while (!before.contains(QStringLiteral("basarili")) && !limit.hasExpired() &&
               !process->waitForFinished(5))
            before = states(readDocument(resultFile));
        QVERIFY2(before.contains(QStringLiteral("basarili")), qPrintable(before.join(u',')));
        const QString lockName = QStringLiteral("durdurma-kilidi");
        {
            QSqlDatabase lock = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lockName);
            lock.setDatabaseName(folder + QStringLiteral("/NORVALE_AHBS.db"));
            lock.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=120000"));
            QVERIFY2(lock.open(), qPrintable(lock.lastError().text()));
            QSqlQuery begin(lock);
            QVERIFY2(begin.exec(QStringLiteral("BEGIN IMMEDIATE")),
                     qPrintable(begin.lastError().text()));
            // Groups are left for the run: at least one more call of the service comes.
            const QStringList held = states(readDocument(resultFile));
            QVERIFY2(held.contains(QStringLiteral("bekliyor")), qPrintable(held.join(u',')));
            QCOMPARE(service->durdur(), 0);
            QVERIFY(QSqlQuery(lock).exec(QStringLiteral("ROLLBACK")));
            lock.close();
        }
        QSqlDatabase::removeDatabase(lockName);

        const Run stopped = finish(*process, folder);
        QCOMPARE(stopped.exitCode, 1);
        QVERIFY2(stopped.err.contains(QStringLiteral("Lütfen Database Bağlantısını Kontrol "
                                                     "Ediniz.")),
                 qPrintable(stopped.err));
        QVERIFY2(stopped.err.contains(QStringLiteral("Aktarım servis")), qPrintable(stopped.err));
        QCOMPARE(stopped.document.value(QStringLiteral("sonuc")).toString(),
                 QStringLiteral("Kesildi"));
        // What finished is in the file as finished; nothing after the failed call ran.
        const QJsonObject left = readDocument(resultFile);
        QCOMPARE(left, stopped.document);
        const QStringList after = states(left);
        const qsizetype finished = after.count(QStringLiteral("basarili"));
        QVERIFY2(finished >= 1 && finished < after.size(), qPrintable(after.join(u',')));
        // The call that failed was the next group's check, or the record of the group that had
        // just finished (then no group was on the way).
        for (qsizetype i = 0; i < after.size(); ++i) {
            if (i == finished && after.at(i) == QLatin1String("calisiyor"))
                continue;
            QCOMPARE(after.at(i),
                     i < finished ? QStringLiteral("basarili") : QStringLiteral("bekliyor"));
        }

        service = std::make_unique<CalisanServis>(*m_certificates, m_central->databasePath());
        throughService(service->adres());
        auto resumed = start({QStringLiteral("--devam"), resultFile});
        const Run done = finish(*resumed, folder);
        QVERIFY2(done.exitCode == 0, qPrintable(done.err));
        QCOMPARE(done.document.value(QStringLiteral("sonuc")).toString(),
                 QStringLiteral("Tamamlandi"));
        const QJsonArray groups = done.document.value(QStringLiteral("aktarim")).toArray();
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const QJsonObject g = groups.at(i).toObject();
            QCOMPARE(g.value(QStringLiteral("durum")).toString(), QStringLiteral("basarili"));
            QCOMPARE(g.value(QStringLiteral("onceki")).toBool(), i < finished);
        }
        QCOMPARE(done.counts, m_directCounts);
        QCOMPARE(service->durdur(), 0);
    }

    void cleanupTestCase() { m_central.reset(); }
};

QTEST_MAIN(TestServisAktarim)
#include "tst_servisaktarim.moc"
