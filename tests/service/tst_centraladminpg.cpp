// The administration against a central database on the test run's PostgreSQL server. Every
// subcommand of aktarim-yonet, run as a separate process on an SQLite file and on a PostgreSQL
// database side by side, answers alike and leaves both answering every procedure alike. The
// database password comes from PostgreSQL's password file and never reaches a settings file or a
// message. An SQLite central database moved to PostgreSQL answers every call byte for byte as the
// file does and numbers new rows as the file would; a move into a database that holds tables, or
// one that fails half-way, leaves the target as it was, and the file is never changed.
#include "AppError.h"
#include "CatalogueFiles.h"
#include "CentralAdmin.h"
#include "CentralDatabase.h"
#include "CentralMove.h"
#include "CentralReplies.h"
#include "EmbeddedProcedureService.h"
#include "InstallationSettings.h"
#include "KomutCalistir.h"
#include "PasswordProtector.h"
#include "PgTestServer.h"
#include "SecretFreeText.h"
#include "TestDirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <optional>

namespace {
using Result = KomutSonucu;

// The apostrophe, the non-ASCII letters and the blank make this password a test of quoting in SQL
// text and of UTF-8 on standard input.
const QString demoPassword = QStringLiteral("Demo'Şifre 9");
const QString operatorPassword = QStringLiteral("Zeynep'in şifresi");

// A file that can't be opened reads as empty, so callers that expect content also check for some
// of it.
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rows stamped with the moment the command ran differ between two databases made one after the
// other.
QString withoutMoments(QString text) {
    // Only the form with a blank between date and time matches: "2026-05-04 09:01:00" becomes
    // "<an>", while "2026-05-04T09:01:00+03:00" stays. The moments the tests pass in themselves
    // use the T form and are therefore still compared.
    static const QRegularExpression moment(
        QStringLiteral("\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}"));
    return text.replace(moment, QStringLiteral("<an>"));
}

// One installation the subcommands run on: its settings file, central database and a folder of
// its own (the home folder of its processes, which keeps the protection key).
struct Side {
    QString name;
    QString folder;
    // Passed with --ayarlar on each run. A first olustur or demo creates the file, and later
    // subcommands find the central database through it.
    QString settings;
    // A file path on the SQLite side, an address on the PostgreSQL side. It is empty when
    // newDatabase failed, which the tests check before they use the side.
    QString central;
};
} // namespace

// Qt Test runs the slots in the order they are declared, and they build on each other.
// subcommandsAnswerAlike fills the two sides that sidesAnswerAlike, exportedCataloguesAlike and
// moveCommand read; moveKeepsEveryRow fills the target that the later move tests read. A slot
// moved up, or run alone, finds its data missing.
class TestCentralAdminPg : public QObject {
    Q_OBJECT

    PgTestServer m_server;
    // Holds the settings files, SQLite files, key folder and exported catalogues of the run;
    // QTemporaryDir removes them when the test object goes.
    QTemporaryDir m_dir;
    QString m_catalogue; // the demo's catalogue folder; empty when not at hand
    // Names, not addresses, of the databases newDatabase created, so that cleanupTestCase can drop
    // them even after a failed test.
    QStringList m_databases;
    QStringList m_roles;
    // The order counts: comparisons take index 0 as the expected SQLite answer and index 1 as the
    // PostgreSQL one.
    QList<Side> m_sides; // sqlite, postgresql

    // The move's SQLite file, the credentials written when it was seeded and its target.
    QString m_moveFile;
    // ExecProc needs the installation code and the encrypted user name and password. The same set
    // serves the file and the moved database, since the move carries over the rows they are
    // checked against.
    ServiceSettings m_moveService;
    // Empty of tables until moveKeepsEveryRow. From then on it is the counterpart of m_moveFile,
    // and a change made to one must be made to the other.
    QString m_moveTarget;

    // A new empty database on the test server, dropped at the end; its address names the role.
    QString newDatabase(const QString &prefix, const QString &owner = QString()) {
        // Returns an empty string when the server refuses, so callers verify the address before
        // using it. The name is noted for dropping only once the database exists.
        const QString name = PgTestServer::uniqueName(prefix);
        // PostgreSQL refuses CREATE DATABASE inside a transaction block, so this statement must
        // not share one with others.
        if (!m_server.run({owner.isEmpty()
                               ? QStringLiteral("CREATE DATABASE %1").arg(name)
                               : QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(name, owner)}))
            return QString();
        m_databases.append(name);
        QUrl address;
        address.setScheme(QStringLiteral("postgresql"));
        // No password is set, here or later, so the address can be compared with output and
        // settings as it stands. Without an owner the test server's own user connects.
        address.setUserName(owner.isEmpty() ? m_server.user() : owner);
        address.setHost(m_server.host());
        address.setPort(m_server.port());
        // The slash is required: a QUrl with a host and a relative path is invalid, and toString
        // would then return an empty string.
        address.setPath(QLatin1Char('/') + name);
        return address.toString();
    }

    // Opens its own connection and looks at what is really in the database, independently of what
    // a command reported. Views and system tables don't count, so a new database gives false.
    static bool hasTables(const QString &address) {
        CentralDatabase db(address);
        db.open();
        return !db.database().tables().isEmpty();
    }

    Result run(const Side &side, const QStringList &arguments,
               const QByteArray &input = QByteArray(),
               const QProcessEnvironment &extra = QProcessEnvironment()) const {
        // The settings option goes before the subcommand's own arguments, so the table rows never
        // need to name it. PGPASSFILE and PGPASSWORD are variables from which libpq takes a
        // password; passwordComesFromThePasswordFile supplies the first through `extra`.
        return komutCalistir(QStringLiteral(AKTARIM_YONET_PATH), side.folder,
                             QStringList{QStringLiteral("--ayarlar"), side.settings} + arguments,
                             input, extra,
                             {QStringLiteral("PGPASSFILE"), QStringLiteral("PGPASSWORD")});
    }

    // The reply of `call` by "cagir" on each of `sides`, its moments taken out, into `replies`; a
    // side whose command fails fails the test.
    void callEachSide(const QList<Side> &sides, const QString &call, QStringList &replies) const {
        for (const Side &side : sides) {
            const Result result = run(side, {QStringLiteral("cagir"), call});
            // QVERIFY2 returns from this helper only, not from the test that called it. Callers
            // must look at QTest::currentTestFailed() before they index `replies`, which is
            // shorter than `sides` after a failure.
            QVERIFY2(result.exitCode == 0,
                     qPrintable(side.name + QStringLiteral(": ") + result.err));
            replies.append(withoutMoments(result.out));
        }
    }

    // What a side printed, with its own places written as the table's placeholders.
    static QString normalised(const Side &side, QString text) {
        // The longer places go first because the SQLite file and the settings file lie inside the
        // folder. With the folder replaced first, the file's path would turn into
        // "{klasor}/AKTARIM.db" and no longer match the "{merkez}" of the other side.
        text.replace(side.central, QStringLiteral("{merkez}"));
        // Commands print the central place in the form SecretFreeText gives it, which can differ
        // from the address as written, so both forms become the same placeholder.
        text.replace(SecretFreeText::of(side.central), QStringLiteral("{merkez}"));
        text.replace(side.settings, QStringLiteral("{ayarlar}"));
        text.replace(side.folder, QStringLiteral("{klasor}"));
        return withoutMoments(text);
    }

    // The opposite of normalised: one table row serves both sides because the places are filled in
    // here. The list is taken by value, so the row's own data keeps its placeholders.
    QStringList arguments(const Side &side, QStringList list) const {
        for (QString &argument : list) {
            argument.replace(QStringLiteral("{merkez}"), side.central);
            argument.replace(QStringLiteral("{klasor}"), side.folder);
            argument.replace(QStringLiteral("{katalog}"), m_catalogue);
        }
        return list;
    }

    static std::optional<QByteArray> reply(const QString &location, const ServiceSettings &service,
                                           const QString &call, QString *refusal) {
        // Calls the procedures inside the test process with a service made for this one call. A
        // refusal comes back as nullopt with its message in `refusal`, so it can't be confused
        // with an empty reply; on success `refusal` is left alone.
        try {
            EmbeddedProcedureService procedures(location);
            return procedures.ExecProc(call, service.ahKodu, service.userNameEnc,
                                       service.passwordEnc, QString());
        } catch (const AppError &e) {
            *refusal = e.message();
            return std::nullopt;
        }
    }

    // The calls every side is compared with: every list of the demo and those the subcommands
    // fill.
    static QStringList calls() {
        using CentralReplies::exec;
        QStringList list;
        // The second value of each pair, whether the reply holds rows, is not needed here;
        // demoMakesAMissingDatabase checks it.
        for (const auto &[call, rows] : CentralReplies::demoCalls(demoPassword))
            list.append(call);
        // The quote is doubled for the SQL literal: Zeynep'in şifresi goes out as 'Zeynep''in
        // şifresi'. A copy is edited because replace works in place and the constant must stay as
        // it is for standard input.
        const QString signIn = QStringLiteral("sp_KULLANICIGIRISI 'zeynep', '%1'")
                                   .arg(QString(operatorPassword).replace(QLatin1Char('\''), "''"));
        // The ids must match what the subcommand table creates: 4 is the id given to firma-ekle,
        // and the catalogue is imported for that firm. Changing the table's ids means changing
        // them here as well.
        for (const QString &call : {signIn, QStringLiteral("sp_KULLANICIYETKI 1"),
                                    QStringLiteral("sp_KULLANICIYETKILERINIGETIR 1"),
                                    QStringLiteral("sp_FIRMAGRUPLARISQL 0, 4"),
                                    QStringLiteral("sp_FIRMAGRUPLARISQL 1, 4"),
                                    QStringLiteral("sp_AKTARIMFIRMASQL 4, 0, 0"),
                                    QStringLiteral("sp_FIRMA_TABLO_KONTROL 4, 20"),
                                    QStringLiteral("sp_AKTARIM_SQL_DEGISIKLIGI 4")})
            list.append(exec + call);
        return list;
    }

private slots:
    // When this function skips or fails, Qt Test runs none of the tests, so they can rely on
    // everything prepared here.
    void initTestCase() {
        if (!m_server.available())
            QSKIP(qPrintable(PgTestServer::skipReason()));
        QVERIFY(m_dir.isValid());
        const QString catalogue = TestDirs::sourceDir() + QStringLiteral("/demo/katalog/sqlite");
        // An empty source folder is tested separately, since the path would then start at the root
        // and might name an unrelated folder.
        if (!TestDirs::sourceDir().isEmpty() && QFileInfo(catalogue).isDir())
            m_catalogue = catalogue;
        else
            QSKIP("The demo's catalogue is not at hand (AKTARIM_SOURCE_DIR).");
        // The SQLite side must be made first, as the tests address the sides by index.
        for (const QString &name : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            const QString folder = m_dir.filePath(name);
            QVERIFY(QDir().mkpath(folder));
            // Only the folder is created here. The SQLite file itself must not exist yet, because
            // the first row of the subcommand table has olustur make it, while the PostgreSQL
            // database has to exist, empty.
            m_sides.append({name, folder, folder + QStringLiteral("/Ayarlar.INI"),
                            name == QLatin1String("sqlite")
                                ? folder + QStringLiteral("/AKTARIM.db")
                                : newDatabase(QStringLiteral("yonet"))});
        }
        // An empty address means that the database couldn't be created; going on would give every
        // subcommand an empty place.
        QVERIFY(!m_sides.constLast().central.isEmpty());

        // The move's file: the demo, a catalogue imported again (the first import's ids are
        // used up), a sign-in and one more firm.
        PasswordProtector::setKeyFolder(m_dir.filePath(QStringLiteral("anahtar")));
        // The key folder and the settings path hold for this whole process. They must be set
        // before seedDemo, so that the credentials it writes are the ones readService reads back
        // below.
        InstallationSettings::setFilePath(m_dir.filePath(QStringLiteral("Tasinan.INI")));
        m_moveFile = m_dir.filePath(QStringLiteral("TASINAN.db"));
        try {
            CentralAdmin::seedDemo(m_moveFile, QStringLiteral("01"), demoPassword,
                                   PasswordCost::minimum(), m_catalogue);
            // The object lives only inside the try block, so it is gone before the calls below
            // open the same file.
            CentralAdmin admin(m_moveFile);
            admin.seedDemoLists();
            // Ids used up by the first import are not given again, so the rows kept here don't
            // start at 1. Numbering them afresh in the target would therefore give different ids
            // from the file's.
            admin.importCatalogue(CentralAdmin::demoFirmId, m_catalogue, QStringLiteral("test"));
            FirmInfo firm;
            firm.firmaAdi = QStringLiteral("Marmara Bilgi İşlem");
            admin.addFirm(firm);
            // Reads the credentials while the settings path still points at the move's own file;
            // reply passes them with each call.
            m_moveService = InstallationSettings::readService();
        } catch (const AppError &e) {
            QFAIL(qPrintable(e.message()));
        }
        QString refusal;
        QVERIFY2(reply(m_moveFile, m_moveService,
                       CentralReplies::exec + QStringLiteral("sp_Login_Kaydet 2, 'PC-1'"),
                       &refusal),
                 qPrintable(refusal));
        // A run in the record, with its groups and end: the move carries them.
        for (const QString &call :
             {QStringLiteral("sp_AKTARIM_CALISMA_BASLAT 1, 'ESKI_AHBS', 'NORVALE_AHBS', '/veri', "
                             "1, 'PC-1', '1.0.1.0', 'AKTARIM', 0, '', '', '{}', "
                             "'2026-05-04T09:00:00+03:00', '', 1"),
              QStringLiteral("sp_AKTARIM_CALISMA_GRUP 1, 0, 1, 'Personel', 'Aktarildi', '3', '3', "
                             "0, 10, '', '', '', '', 'ab', '', '', ''"),
              QStringLiteral("sp_AKTARIM_CALISMA_BITIR 1, '2026-05-04T09:01:00+03:00', 60000, "
                             "'Tamamlandi', ''")})
            QVERIFY2(reply(m_moveFile, m_moveService, CentralReplies::exec + call, &refusal),
                     qPrintable(refusal));
        // Only created here. It has to stay without tables until moveKeepsEveryRow, since a move
        // into a filled database is refused.
        m_moveTarget = newDatabase(QStringLiteral("tasinan"));
        QVERIFY(!m_moveTarget.isEmpty());
    }

    // The key folder and settings path are put back to empty, so nothing in this process points
    // into the temporary folder any more.
    void cleanupTestCase() {
        InstallationSettings::setFilePath(QString());
        PasswordProtector::setKeyFolder(QString());
        // FORCE ends sessions still connected to a database, which would otherwise make the server
        // refuse the drop.
        for (const QString &database : std::as_const(m_databases))
            m_server.run({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database)});
        // Roles go after the databases because PostgreSQL doesn't drop a role that still owns one.
        for (const QString &role : std::as_const(m_roles))
            m_server.run({QStringLiteral("DROP ROLE IF EXISTS %1").arg(role)});
    }

    // The subcommands in the order they run, each on both sides: the same exit status and the
    // same output, the sides' own places aside. `sameError`: whether the refusal reads alike.
    void subcommandsAnswerAlike_data() {
        // The rows are one long script rather than independent cases: each works on the state left
        // by those before it. Running a single row by its tag, or changing the order, changes ids
        // and outcomes.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        // In this table 0 is success, 2 a refusal by the subcommand and 1 the procedure call that
        // the database refused.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("sameError");
        // Passwords are given on standard input as one line, so they end with a newline and never
        // appear among the arguments.
        const QByteArray password = operatorPassword.toUtf8() + '\n';
        // Most rows need no input and expect the same error text. A row that passes only the last
        // value writes {} for the input before it.
        const auto row = [](const char *name, const QStringList &arguments, int exitCode,
                            const QByteArray &input = QByteArray(), bool sameError = true) {
            QTest::newRow(name) << arguments << input << exitCode << sameError;
        };
        // The only row that creates the central database, and so it must come first. Later rows
        // don't name the place, as the side's settings file now does.
        row("olustur", {"olustur", "--merkez", "{merkez}", "--ahkodu", "K1"}, 0);
        // SQLite finds the file there, PostgreSQL its tables.
        row("olustur over a database", {"olustur", "--merkez", "{merkez}"}, 2, {}, false);
        row("surum", {"surum", "2.1.0", "--ekleyen", "test"}, 0);
        row("surum with a blank", {"surum", "2 1"}, 2);
        row("kullanici-ekle",
            {"kullanici-ekle", "--giris-adi", "zeynep", "--tc", "22233344455", "--ad", "Zeynep",
             "--soyad", "Çelik", "--gorev", "Uzman", "--eposta", "z@ornek.com.tr"},
            0, password);
        // Added as passive; the kullanici-aktif and kullanici-pasif rows further down switch this
        // operator on and off again.
        row("kullanici-ekle, passive",
            {"kullanici-ekle", "--giris-adi", "ali", "--ad", "Ali", "--soyad", "Can", "--pasif"}, 0,
            password);
        row("kullanici-ekle, name taken",
            {"kullanici-ekle", "--giris-adi", "zeynep", "--ad", "Z", "--soyad", "Ç"}, 2, password);
        // The operator is named here by the identity number given with --tc instead of the sign-in
        // name, and the second right is written in lower case; both are accepted.
        row("yetki-ver",
            {"yetki-ver", "--kullanici", "22233344455", "ActAktarim", "actsorgucalistir"}, 0);
        row("yetki-ver, every right", {"yetki-ver", "--kullanici", "ali", "--tumu"}, 0);
        row("yetki-ver, unknown right", {"yetki-ver", "--kullanici", "zeynep", "ActYok"}, 2);
        // With --yeni an unknown name becomes a new right. Without it the same subcommand changes
        // an existing right or refuses, as the next two rows show.
        row("yetki-tanimla, new right",
            {"yetki-tanimla", "--yetki", "ActRapor", "--grup", "Rapor", "--baslik", "Rapor Al",
             "--risk", "2", "--yeni"},
            0);
        row("yetki-tanimla, risk changed",
            {"yetki-tanimla", "--yetki", "actaktarim", "--risk", "3"}, 0);
        row("yetki-tanimla, unknown right", {"yetki-tanimla", "--yetki", "ActYok", "--risk", "3"},
            2);
        // Has to follow the row that defines ActRapor, since granting a right that isn't defined
        // is refused.
        row("yetki-ver, the new right", {"yetki-ver", "--kullanici", "zeynep", "ActRapor"}, 0);
        row("firma-ekle with an id",
            {"firma-ekle", "--ad", "Trakya Sağlık", "--id", "4", "--ana-firma"}, 0);
        // No id is given, so each side must choose the same one after the explicit 4. SQLite goes
        // on from the highest id, whereas a PostgreSQL sequence doesn't advance by itself when a
        // row brings its own id.
        row("firma-ekle, next id",
            {"firma-ekle", "--ad", "Ege Bilişim", "--baglanti", "Provider=X;", "--pasif"}, 0);
        row("firma-ekle, name taken", {"firma-ekle", "--ad", "Trakya Sağlık"}, 2);
        row("katalog-al", {"katalog-al", "--firma", "4", "{katalog}"}, 0);
        // The groups of the second import take new ids, after the first import's.
        row("katalog-al again", {"katalog-al", "--firma", "4", "{katalog}"}, 0);
        row("katalog-al, unknown firm", {"katalog-al", "--firma", "9", "{katalog}"}, 2);
        // Written after the second import. exportedCataloguesAlike reads these folders later, so
        // the path and this row must stay.
        row("katalog-ver", {"katalog-ver", "--firma", "4", "{klasor}/katalog"}, 0);
        // Registers the name that the next row gives with --isteyen.
        row("isteyen-ekle", {"isteyen-ekle", "--ad-soyad", "Dr. Elif Şahin"}, 0);
        row("istek-kaydet",
            {"istek-kaydet", "--firma", "4", "--sira", "1", "--tur", "3", "--isteyen",
             "Dr. Elif Şahin", "--aciklama", "Telefon alanı da gelsin"},
            0);
        row("istek-kaydet, unknown group",
            {"istek-kaydet", "--firma", "4", "--sira", "99", "--isteyen", "X", "--aciklama", "Y"},
            2);
        row("cagir, feedback saved",
            {"cagir", "EXEC AKTARIM.dbo.sp_GORUSONERIKAYDET 'Konu', 'Açıklama', "
                      "'2026-04-01 08:15:00', '1', '0', '1'"},
            0);
        row("cagir, sign-in recorded", {"cagir", "EXEC AKTARIM.dbo.sp_Login_Kaydet '1', 'PC'"}, 0);
        // The servers word their refusals each in its own way.
        row("cagir, refused", {"cagir", "EXEC AKTARIM.dbo.sp_Login_Kaydet '77', 'PC'"}, 1, {},
            false);
        // Entry 1 is the feedback saved through cagir above, the first in a database that was made
        // by this table.
        row("gorus-tamamla", {"gorus-tamamla", "--id", "1"}, 0);
        row("gorus-tamamla, back", {"gorus-tamamla", "--id", "1", "--geri"}, 0);
        row("gorus-tamamla, unknown entry", {"gorus-tamamla", "--id", "99"}, 2);
        row("hedef-sifre", {"hedef-sifre"}, 0, QByteArray("Hedef şifre\n"));
        // Run on a database that is already in use: the demo is added to the operators, firms and
        // rights made above, and the lists below show them together.
        row("demo on the database", {"demo", "--katalog", "{katalog}"}, 0,
            demoPassword.toUtf8() + '\n');
        row("cagir, version", {"cagir", "EXEC AKTARIM.dbo.sp_VERSION"}, 0);
        row("kullanici-listele", {"kullanici-listele"}, 0);
        row("firma-listele", {"firma-listele", "--json"}, 0);
        row("yetki-listele", {"yetki-listele", "--json"}, 0);
        row("kullanici-aktif", {"kullanici-aktif", "--kullanici", "ali"}, 0);
        // Activating an operator who is already active succeeds, and with the same output on both
        // sides.
        row("kullanici-aktif again", {"kullanici-aktif", "--kullanici", "ali"}, 0);
        row("kullanici-pasif", {"kullanici-pasif", "--kullanici", "ali"}, 0);
        row("kullanici-pasif, unknown", {"kullanici-pasif", "--kullanici", "kimse"}, 2);
        // The new password contains an apostrophe, so the reset is also tested for quoting.
        row("sifre-sifirla", {"sifre-sifirla", "--kullanici", "ali"}, 0,
            QByteArray("Ali'nin yeni şifresi\n"));
        row("kullanici-listele --json", {"kullanici-listele", "--json"}, 0);
        // The installation code added here is the one the next row cancels; 09 was never added and
        // is refused.
        row("kurulum-ekle to a file", {"kurulum-ekle", "--ahkodu", "02", "--dosya", "{klasor}/is"},
            0);
        row("kurulum-iptal", {"kurulum-iptal", "--ahkodu", "02"}, 0);
        row("kurulum-iptal, unknown", {"kurulum-iptal", "--ahkodu", "09"}, 2);
        row("kurulum-listele", {"kurulum-listele", "--json"}, 0);
        // Each side names the wrong kind of place first.
        row("tasi into itself", {"tasi", "--hedef", "{merkez}"}, 2, {}, false);
    }
    void subcommandsAnswerAlike() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(bool, sameError);
        QList<Result> results;
        // Both sides run the row even though only one answer is expected, so their states stay in
        // step for the rows that follow.
        for (const Side &side : std::as_const(m_sides)) {
            // `this->` is needed because the fetched variable `arguments` hides the method of that
            // name.
            const Result result = run(side, this->arguments(side, arguments), input);
            // The exit status is checked on each side before any text is compared, so a failure
            // shows that side's own messages instead of a difference.
            QVERIFY2(result.exitCode == exitCode,
                     qPrintable(side.name + QStringLiteral(": ") + result.err + result.out));
            results.append(
                {result.exitCode, normalised(side, result.out), normalised(side, result.err)});
        }
        QCOMPARE(results.at(1).out, results.at(0).out);
        // Where the wording may differ, a refusal must still say something on the PostgreSQL side.
        if (exitCode != 0)
            QVERIFY(!results.at(1).err.isEmpty());
        if (sameError)
            QCOMPARE(results.at(1).err, results.at(0).err);
    }

    // Afterwards both answer every call alike; the moments of the commands aside.
    void sidesAnswerAlike_data() {
        QTest::addColumn<QString>("call");
        // The common prefix is cut from the tag to keep the test names short; the call itself is
        // kept whole.
        for (const QString &call : calls())
            QTest::newRow(qPrintable(call.mid(CentralReplies::exec.size()))) << call;
    }
    void sidesAnswerAlike() {
        QFETCH(QString, call);
        QStringList replies;
        callEachSide(m_sides, call, replies);
        // callEachSide can only leave its own body on a failure. Without this check replies.at(1)
        // could reach past the end of the list.
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(replies.at(0) == replies.at(1), qPrintable(CentralReplies::difference(
                                                     replies.at(0).toUtf8(), replies.at(1).toUtf8(),
                                                     m_sides.at(0).name, m_sides.at(1).name)));
        // Two equal refusals would pass the comparison above, so the shared reply must also report
        // success.
        QVERIFY2(replies.at(0).startsWith(QStringLiteral("{\"SonucKodu\":1,")),
                 qPrintable(replies.at(0)));
    }

    // The catalogue written out of each is the same, file for file.
    void exportedCataloguesAlike() {
        const CatalogueFiles::Files sqlite =
            CatalogueFiles::read(m_sides.at(0).folder + QStringLiteral("/katalog"));
        // Two missing folders would read as equal, so the first must hold files before the second
        // is compared with it.
        QVERIFY(!sqlite.isEmpty());
        QCOMPARE(CatalogueFiles::read(m_sides.at(1).folder + QStringLiteral("/katalog")), sqlite);
    }

    // The demo makes what is missing: an SQLite file, or the schema of an empty PostgreSQL
    // database; both then answer the demo's calls alike.
    void demoMakesAMissingDatabase() {
        QList<Side> sides;
        // These sides are separate from m_sides, whose databases already exist. Here demo runs
        // without an olustur before it.
        for (const QString &name : {QStringLiteral("demo-sqlite"), QStringLiteral("demo-pg")}) {
            const QString folder = m_dir.filePath(name);
            QVERIFY(QDir().mkpath(folder));
            // The list is empty only in the first round, which gives the SQLite side a file path;
            // the second round creates the PostgreSQL database.
            sides.append({name, folder, folder + QStringLiteral("/Ayarlar.INI"),
                          sides.isEmpty() ? folder + QStringLiteral("/MERKEZ.db")
                                          : newDatabase(QStringLiteral("demo"))});
        }
        QVERIFY(!sides.constLast().central.isEmpty());
        for (const Side &side : std::as_const(sides)) {
            const Result made = run(side,
                                    {QStringLiteral("demo"), QStringLiteral("--merkez"),
                                     side.central, QStringLiteral("--katalog"), m_catalogue},
                                    demoPassword.toUtf8() + '\n');
            QVERIFY2(made.exitCode == 0, qPrintable(side.name + QStringLiteral(": ") + made.err));
            // The whole output is compared, so an additional line, such as one only one kind of
            // database prints, fails the test.
            QCOMPARE(normalised(side, made.out),
                     QStringLiteral("Demo hazır: {merkez}\nGiriş adı: demo\n"));
        }
        for (const auto &[call, rows] : CentralReplies::demoCalls(demoPassword)) {
            QStringList replies;
            callEachSide(sides, call, replies);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(replies.at(0) == replies.at(1),
                     qPrintable(call + QStringLiteral(": ") +
                                CentralReplies::difference(replies.at(0).toUtf8(),
                                                           replies.at(1).toUtf8(), sides.at(0).name,
                                                           sides.at(1).name)));
            // A successful reply without rows starts with an empty Detay list. For a pair with
            // rows = true the start must be different, and for false it must be exactly this one.
            QCOMPARE(!replies.at(0).startsWith(QStringLiteral("{\"SonucKodu\":1,\"Detay\":[]}")),
                     rows);
        }
    }

    // The database's password is read from PostgreSQL's password file: it is never asked for,
    // never written into the settings and never shown, also when an address carries one.
    void passwordComesFromThePasswordFile() {
        const QString role = PgTestServer::uniqueName(QStringLiteral("merkez_rol"));
        // @, : and / have a meaning in an address and the colon also separates fields in a
        // password file, so this password shows whether escaping works.
        const QString password = QStringLiteral("p@ss:wörd/1");
        // A user who isn't a superuser may create a database for another owner only as a member of
        // that role, hence the GRANT. The password holds no apostrophe and can stand in the
        // literal as it is.
        QVERIFY(
            m_server.run({QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, password),
                          QStringLiteral("GRANT %1 TO %2").arg(role, m_server.user())}));
        m_roles.append(role);
        const QString address = newDatabase(QStringLiteral("sifreli"), role);
        QVERIFY(!address.isEmpty());
        const QString folder = m_dir.filePath(QStringLiteral("sifreli"));
        QVERIFY(QDir().mkpath(folder));
        const Side side{QStringLiteral("sifreli"), folder, folder + QStringLiteral("/Ayarlar.INI"),
                        address};

        // Without the password file the server refuses, and nothing is made.
        const Result refused =
            run(side, {QStringLiteral("olustur"), QStringLiteral("--merkez"), address});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("bağlanılamadı")), qPrintable(refused.err));
        // The settings file is written only after the connection works, so a refused olustur
        // leaves no installation behind.
        QVERIFY(!QFile::exists(side.settings));

        // A password written into the address is refused and shown nowhere.
        QUrl withPassword(address);
        // QUrl::toString keeps the password unless told to remove it, so the command really does
        // receive it in the address.
        withPassword.setPassword(password);
        const Result inAddress = run(
            side, {QStringLiteral("olustur"), QStringLiteral("--merkez"), withPassword.toString()});
        QCOMPARE(inAddress.exitCode, 2);
        // The message has to point to the password file, which tells the user where the password
        // belongs.
        QVERIFY2(inAddress.err.contains(QStringLiteral(".pgpass")), qPrintable(inAddress.err));
        QVERIFY(!inAddress.err.contains(QStringLiteral("p@ss")));
        QVERIFY(!inAddress.out.contains(QStringLiteral("p@ss")));
        // The role itself can't connect without its password, so the check goes in as the test
        // server's user. It covers both refused runs.
        QUrl asTestRole(address);
        asTestRole.setUserName(m_server.user());
        QVERIFY(!hasTables(asTestRole.toString()));

        // libpq's password file: host:port:database:user:password, readable by its owner alone.
        const QString passFile = folder + QStringLiteral("/pgpass");
        {
            // The inner block closes the file, and so writes it out, before another process reads
            // it.
            QFile file(passFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Backslashes are doubled before colons are escaped; the other way round, the
            // backslash added for a colon would be doubled too. Here ss:w becomes ss\:w.
            QString escaped = password;
            escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                .replace(QLatin1Char(':'), QStringLiteral("\\:"));
            // The * matches any database. Role and password are filled in by one arg call, so a
            // percent sign and digit in either would not be taken for a placeholder.
            file.write(QStringLiteral("%1:%2:*:%3:%4\n")
                           .arg(m_server.host())
                           .arg(m_server.port())
                           .arg(role, escaped)
                           .toUtf8());
            // On Unix libpq ignores a password file that the group or others may read, and the
            // connection would then fail for want of a password.
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        // Only the runs given this environment find the password file; the two refused runs above
        // did not have it.
        QProcessEnvironment env;
        env.insert(QStringLiteral("PGPASSFILE"), passFile);
        const Result created =
            run(side, {QStringLiteral("olustur"), QStringLiteral("--merkez"), address}, {}, env);
        QVERIFY2(created.exitCode == 0, qPrintable(created.err));
        // No --merkez is given: the address comes from the settings that olustur wrote, and the
        // password again from the password file.
        const Result version =
            run(side, {QStringLiteral("surum"), QStringLiteral("3.0.0")}, {}, env);
        QVERIFY2(version.exitCode == 0, qPrintable(version.err));
        const Result called =
            run(side, {QStringLiteral("cagir"), QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION")}, {},
                env);
        QVERIFY2(called.exitCode == 0, qPrintable(called.err));
        QVERIFY(called.out.contains(QStringLiteral("\"VERSION\":\"3.0.0\"")));
        const QByteArray settings = fileBytes(side.settings);
        // The address must be there in full, or the check for a missing password would also pass
        // on an empty file.
        QVERIFY(settings.contains(address.toUtf8()));
        QVERIFY(!settings.contains("p@ss"));
        for (const Result &result : {created, version, called})
            QVERIFY(!(result.out + result.err).contains(QStringLiteral("p@ss")));
    }

    // The move copies every row of every table and leaves the file as it was.
    void moveKeepsEveryRow() {
        // The bytes are taken before the move opens the file, so even a change that leaves the
        // rows alike would be noticed.
        const QByteArray before = fileBytes(m_moveFile);
        try {
            const QList<QPair<QString, qint64>> moved =
                CentralMove::toPostgreSql(m_moveFile, m_moveTarget);
            // The move reports one entry for each table it copied; a table left out would lower
            // the count.
            QCOMPARE(moved.size(), CentralReplies::tables.size());
        } catch (const AppError &e) {
            QFAIL(qPrintable(e.message()));
        }
        QVERIFY(fileBytes(m_moveFile) == before);
        // Compares the contents themselves, because the reported counts alone would not show a
        // changed value.
        QCOMPARE(CentralReplies::contents(m_moveTarget), CentralReplies::contents(m_moveFile));
    }

    // The move answers every call as the file does, byte for byte.
    void moveAnswersAlike_data() {
        QTest::addColumn<QString>("call");
        QList<QPair<QString, bool>> list = CentralReplies::demoCalls(demoPassword);
        // Adds to the demo's calls some that read what initTestCase put into the file: the second
        // firm's surroundings and the run recorded with its groups and end.
        list += {{CentralReplies::exec + "sp_FIRMAGRUPLARISQL 1, 1", true},
                 {CentralReplies::exec + "sp_AKTARIMFIRMAUPDATESQL 1, 20", true},
                 {CentralReplies::exec + "sp_KULLANICIYETKI 2", true},
                 {CentralReplies::exec + "sp_AKTARIM_CALISMA_LISTE 0, 0", true},
                 {CentralReplies::exec + "sp_AKTARIM_CALISMA_GRUPLAR 1", true}};
        for (const auto &[call, rows] : list)
            QTest::newRow(qPrintable(call.mid(CentralReplies::exec.size()))) << call;
    }
    void moveAnswersAlike() {
        QFETCH(QString, call);
        QString refusal;
        const auto file = reply(m_moveFile, m_moveService, call, &refusal);
        QVERIFY2(file, qPrintable(refusal));
        const auto moved = reply(m_moveTarget, m_moveService, call, &refusal);
        QVERIFY2(moved, qPrintable(refusal));
        // Moments are not taken out here, unlike between two sides filled separately: the move
        // copies the stored moments, so even those must agree to the byte.
        QVERIFY2(*file == *moved,
                 qPrintable(CentralReplies::difference(*file, *moved, QStringLiteral("file"),
                                                       QStringLiteral("moved"))));
    }

    // Rows added after the move take the ids the file gives them, also where the file's earlier
    // rows were deleted.
    void newRowsNumberedAlike() {
        // One list of ids for each place, the file's first. Both places get the same additions in
        // the same order, which keeps them comparable for the tests after this one.
        QList<QList<qint64>> ids;
        for (const QString &location : {m_moveFile, m_moveTarget}) {
            try {
                CentralAdmin admin(location);
                // A further import replaces the catalogue, so the new rows are numbered after ids
                // whose rows are gone. Numbering that started from 1, or met an existing id, would
                // show here.
                const FirmCatalogue catalogue = admin.importCatalogue(
                    CentralAdmin::demoFirmId, m_catalogue, QStringLiteral("test"));
                QVERIFY(!catalogue.gruplar.isEmpty());
                OperatorInfo info;
                info.girisAdi = QStringLiteral("yeni");
                info.adi = QStringLiteral("Yeni");
                info.soyadi = QStringLiteral("Kişi");
                FirmInfo firm;
                firm.firmaAdi = QStringLiteral("Yeni Firma");
                // The elements of a braced list are evaluated from left to right, so the rows are
                // added in this order in both places.
                ids.append({admin.addOperator(info, operatorPassword, PasswordCost::minimum()),
                            admin.addFirm(firm),
                            admin.addChangeRequester(QStringLiteral("Yeni İsteyen"))});
            } catch (const AppError &e) {
                QFAIL(qPrintable(location + QStringLiteral(": ") + e.message()));
            }
        }
        QCOMPARE(ids.at(1), ids.at(0));
        // Keeps the lines that name an AKTARIM_ table. The two imports ran one after the other, so
        // their moments are taken out before the comparison.
        const auto catalogueRows = [](const QString &location) {
            return withoutMoments(
                CentralReplies::contents(location).filter(QStringLiteral("AKTARIM_")).join('\n'));
        };
        QCOMPARE(catalogueRows(m_moveTarget), catalogueRows(m_moveFile));
        for (const QString &call :
             {QStringLiteral("sp_FIRMAGRUPLARISQL 0, 1"), QStringLiteral("sp_FIRMALISTESI"),
              QStringLiteral("sp_DEGISIKLIKISTEYEN"), QStringLiteral("sp_AKTARIMFIRMASQL 1, 0, 2"),
              // A new run takes the id the file would give it.
              QStringLiteral("sp_AKTARIM_CALISMA_BASLAT 1, 'K', 'H', '', 1, 'PC-2', '1', 'U', 0, "
                             "'', '', '', '2026-05-05T09:00:00+03:00', '', 1")}) {
            // The last call writes: it starts a run in each place, so both must be called exactly
            // once to stay in step.
            QString refusal;
            const auto file =
                reply(m_moveFile, m_moveService, CentralReplies::exec + call, &refusal);
            QVERIFY2(file, qPrintable(refusal));
            const auto moved =
                reply(m_moveTarget, m_moveService, CentralReplies::exec + call, &refusal);
            QVERIFY2(moved, qPrintable(refusal));
            // These replies can hold rows stamped separately in each place, so they are compared
            // without moments, unlike in moveAnswersAlike.
            QVERIFY2(withoutMoments(QString::fromUtf8(*file)) ==
                         withoutMoments(QString::fromUtf8(*moved)),
                     qPrintable(call + QStringLiteral(": ") +
                                CentralReplies::difference(*file, *moved, QStringLiteral("file"),
                                                           QStringLiteral("moved"))));
        }
    }

    // A second move into the database, which now holds tables, is refused and changes nothing.
    void secondMoveRefused() {
        // Taken now and not from the file, since newRowsNumberedAlike has added rows to the target
        // after the move.
        const QStringList before = CentralReplies::contents(m_moveTarget);
        try {
            CentralMove::toPostgreSql(m_moveFile, m_moveTarget);
            QFAIL("moved into a database that holds tables");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("boş değil")), qPrintable(e.message()));
        }
        QCOMPARE(CentralReplies::contents(m_moveTarget), before);
    }

    // A move that fails on the way leaves the target without a table and the file as it was.
    // `change`: statements that make a copy of the file unfit; `named`: what the refusal names.
    void failedMoveLeavesTheTargetEmpty_data() {
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<QString>("named");
        const QString ignoreChecks = QStringLiteral("PRAGMA ignore_check_constraints = ON");
        // An UPDATE that matches no row succeeds and leaves the copy fit to move. The ids named in
        // these rows must therefore exist in the file that initTestCase seeds.
        QTest::newRow("a row the target refuses")
            << QStringList{ignoreChecks, "UPDATE FIRMALAR SET AKTIF = 7 WHERE Id = 2"}
            << "FIRMALAR";
        // By the time the last table is refused the others have been copied, so the target ends up
        // empty only if the whole move is undone.
        QTest::newRow("a row of the last table refused")
            << QStringList{ignoreChecks, "UPDATE GORUS_ONERILERI SET TIP = 5 WHERE ID = 3"}
            << "GORUS_ONERILERI";
        QTest::newRow("a text where a number belongs")
            << QStringList{"UPDATE HEKIM_LISTESI SET KULLANICIID = 'bir' WHERE ID = 1"}
            << "HEKIM_LISTESI";
        // SQLite can store a NUL character inside a text, but PostgreSQL's text type can't hold
        // one.
        QTest::newRow("a text holding a NUL character")
            << QStringList{"UPDATE GORUS_ONERILERI SET ACIKLAMA = 'a' || char(0) || 'b' WHERE ID = "
                           "2"}
            << "NUL";
        // The table has no rows and is refused all the same: the schema has to match, not just the
        // data.
        QTest::newRow("a table the schema lacks")
            << QStringList{"CREATE TABLE EK_TABLO (A INTEGER)"} << "EK_TABLO";
        // The new column is NULL in every row, yet the move names it instead of dropping it
        // silently.
        QTest::newRow("a column the schema lacks")
            << QStringList{"ALTER TABLE FIRMALAR ADD COLUMN EK_ALAN TEXT"} << "EK_ALAN";
    }
    void failedMoveLeavesTheTargetEmpty() {
        QFETCH(QStringList, change);
        QFETCH(QString, named);
        // Each row works on its own copy, as m_moveFile must stay fit for other tests. The blanks
        // of the tag become dashes: "a row the target refuses" gives
        // bozuk-a-row-the-target-refuses.db.
        const QString copy = m_dir.filePath(
            QStringLiteral("bozuk-%1.db").arg(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY(QFile::copy(m_moveFile, copy));
        {
            // The copy's path doubles as the connection name, which keeps it apart from other
            // connections. The inner block ends the handle and its queries before removeDatabase,
            // which otherwise warns that the connection is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), copy);
            db.setDatabaseName(copy);
            QVERIFY(db.open());
            // Foreign keys stay off in this connection: the change may break them on purpose.
            for (const QString &statement : std::as_const(change)) {
                QSqlQuery query(db);
                QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(copy);
        // Read after the change was made and the connection closed, so the comparison below covers
        // only what the move does.
        const QByteArray before = fileBytes(copy);
        const QString target = newDatabase(QStringLiteral("bozuk"));
        QVERIFY(!target.isEmpty());
        try {
            CentralMove::toPostgreSql(copy, target);
            QFAIL("the move went through");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
        // Checks for tables, not rows: the schema the move creates must be gone as well.
        QVERIFY(!hasTables(target));
        QVERIFY(fileBytes(copy) == before);
    }

    // Only an SQLite file moves, and only to a PostgreSQL address.
    void moveRefusesOtherPlaces_data() {
        QTest::addColumn<bool>("fromServer");
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<QString>("message");
        // Each row spoils one end and keeps the other valid, so the message can only be about the
        // spoilt end.
        QTest::newRow("from a server") << true << false << "SQLite dosyası olmalıdır";
        QTest::newRow("to a file") << false << true << "PostgreSQL adresi olmalıdır";
    }
    void moveRefusesOtherPlaces() {
        QFETCH(bool, fromServer);
        QFETCH(bool, toFile);
        QFETCH(QString, message);
        const QString target = newDatabase(QStringLiteral("yanlis"));
        const QString file = m_dir.filePath(QStringLiteral("yanlis.db"));
        try {
            // m_moveTarget serves as the server source because it holds a complete central
            // database by now; it would be refused for its kind, not for lacking tables.
            CentralMove::toPostgreSql(fromServer ? m_moveTarget : m_moveFile,
                                      toFile ? file : target);
            QFAIL("the move went through");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        // Opening an SQLite database creates its file, so a file here would mean that the target
        // was opened before its kind was checked.
        QVERIFY(!QFile::exists(file));
        QVERIFY(!hasTables(target));
    }

    // The command moves the installation's file, names the new place in the settings when asked
    // and the installation answers as before; a second run is refused.
    void moveCommand() {
        // This uses the SQLite side that the subcommands filled and leaves its settings pointing
        // at PostgreSQL. Tests that need m_sides as one SQLite and one PostgreSQL side must run
        // before it.
        const Side &side = m_sides.at(0);
        QStringList before;
        for (const QString &call : calls()) {
            const Result result = run(side, {QStringLiteral("cagir"), call});
            QVERIFY2(result.exitCode == 0, qPrintable(result.err));
            // Replies are kept with their moments, since both rounds read the same stored rows.
            before.append(result.out);
        }
        // Read after the calls, so that only the move lies between this and the comparison below.
        const QByteArray file = fileBytes(side.central);
        // The anchor and the escaped bar pick the rows of this one table. Without them, names that
        // merely contain KULLANICILAR, or values in other rows, could be counted too.
        const qsizetype operators = CentralReplies::contents(side.central)
                                        .filter(QRegularExpression("^KULLANICILAR\\|"))
                                        .size();
        const QString target = newDatabase(QStringLiteral("komut"));
        QVERIFY(!target.isEmpty());
        // The source is not named and comes from the settings, which --ayarlari-guncelle then
        // changes to the target.
        const Result moved = run(side, {QStringLiteral("tasi"), QStringLiteral("--hedef"), target,
                                        QStringLiteral("--ayarlari-guncelle")});
        QVERIFY2(moved.exitCode == 0, qPrintable(moved.err));
        // The expected count comes from the file itself; with 3 operators the line would read "
        // KULLANICILAR: 3 satır".
        QVERIFY2(moved.out.contains(QStringLiteral("  KULLANICILAR: %1 satır\n").arg(operators)),
                 qPrintable(moved.out));
        QVERIFY(moved.out.contains(SecretFreeText::of(target)));
        QVERIFY(fileBytes(side.central) == file);
        QVERIFY(fileBytes(side.settings).contains(target.toUtf8()));

        // The same commands with the same settings file, which now leads to PostgreSQL.
        QStringList after;
        for (const QString &call : calls()) {
            const Result result = run(side, {QStringLiteral("cagir"), call});
            QVERIFY2(result.exitCode == 0, qPrintable(result.err));
            after.append(result.out);
        }
        QCOMPARE(after, before);

        const QStringList contents = CentralReplies::contents(target);
        // The old file has to be named with --merkez this time, because the settings already name
        // the target and the move would otherwise start from there.
        const Result again = run(side, {QStringLiteral("tasi"), QStringLiteral("--merkez"),
                                        side.central, QStringLiteral("--hedef"), target});
        QCOMPARE(again.exitCode, 2);
        QVERIFY2(again.err.contains(QStringLiteral("boş değil")), qPrintable(again.err));
        QCOMPARE(CentralReplies::contents(target), contents);
    }
};

// Runs with a QCoreApplication and so needs no display. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCentralAdminPg)
#include "tst_centraladminpg.moc"
