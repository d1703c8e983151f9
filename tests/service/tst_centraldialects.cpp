// The central database in its two dialects, an SQLite file and a database of its own on the test
// run's PostgreSQL server, made by the same code from the same rows: every procedure the service
// knows answers the same call with the same reply, byte for byte, refuses the same calls, and a
// refused call changes neither database. Both are called through the embedded service, as the
// program calls them. The demo, made in both by the administration's own code, answers alike too.
#include "AppError.h"
#include "CentralAdmin.h"
#include "CentralDatabase.h"
#include "CentralDialect.h"
#include "CentralReplies.h"
#include "EmbeddedProcedureService.h"
#include "InstallationCredentials.h"
#include "InstallationSettings.h"
#include "PasswordProtector.h"
#include "PgTestServer.h"
#include "ProcedureCatalog.h"
#include "TestDirs.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <sodium.h>

#include <optional>

namespace {
// The quote and the letter outside ASCII are there to be carried through: the hash is taken over
// the UTF-8 bytes of this text, while the calls write it as a literal with the quote doubled,
// 'Gizli''Şifre 1'. A change here must also be made in the literal that procedureCalls_data
// builds.
const QString operatorPassword = QStringLiteral("Gizli'Şifre 1");

// The rows both central databases are given, in plain SQL that both dialects accept. Ids are left
// out wherever the program leaves them out, so that both number the rows themselves; a group is
// added and deleted before the last one, which must then not take its id. :hash is an operator's
// password hash, :user and :password the installation's credential hashes.
const QStringList seed{
    "INSERT INTO KURULUMLAR (AHKODU, KULLANICI_OZETI, SIFRE_OZETI, AKTIF, EKLEME_TARIHI) "
    "VALUES ('01', :user, :password, 1, '2026-01-05 09:00:00')",
    "INSERT INTO VERSIYONLAR (VERSION, AKTIF, EKLEYEN_KULLANICI, EKLEME_TARIHI) "
    "VALUES ('1.0.0', 0, 'kurulum', '2026-01-05 09:00:00')",
    "INSERT INTO VERSIYONLAR (VERSION, AKTIF, EKLEYEN_KULLANICI, EKLEME_TARIHI) "
    "VALUES ('1.2.0', 1, 'Ayşe Öztürk', '2026-02-01 10:30:00')",
    // Two operators named alike but for the case of a letter, one whose name begins with a
    // letter outside A to Z, an inactive one.
    "INSERT INTO KULLANICILAR (TCKIMLIKNO, KULLANICIADI, KULLANICISOYAD, GIRISADI, SIFRE_OZETI, "
    "GOREVI, TELEFONNO, EMAIL, AKTIF, EKLEME_TARIHI) VALUES "
    "('12345678901', 'Ayşe', 'Öztürk', 'ayse', :hash, 'Aktarım Uzmanı', '(312)555-0101', "
    "'ayse@ornek.com.tr', 1, '2026-01-05 09:00:00'), "
    "(NULL, 'ayşe', 'Kaya', 'ayse.k', :hash, '', '', '', 1, '2026-01-05 09:00:00'), "
    "('98765432109', 'Zeynep', 'Ak', 'pasif', :hash, 'Eski', '', '', 0, '2026-01-05 09:00:00'), "
    "('11111111111', 'Çağrı', 'Demir', 'cagri', :hash, '', '', 'c@ornek.com.tr', 1, "
    "'2026-01-05 09:00:00'), "
    "(NULL, 'bora', 'Ünal', 'bora', :hash, '', '0555 000 00 00', '', 1, '2026-01-05 09:00:00')",
    "INSERT INTO KULLANICI_YETKILERI (KULLANICIID, YETKIID) SELECT k.ID, y.ID FROM KULLANICILAR k, "
    "YETKILER y WHERE k.GIRISADI = 'ayse' AND y.YETKIADI IN ('ActAktarim', 'actAyarlar', "
    "'ActSorguCalistir', 'ActSqlSil', 'ActAktifFirmaDuzenle', 'ActInsertSql')",
    "INSERT INTO KULLANICI_YETKILERI (KULLANICIID, YETKIID) SELECT k.ID, y.ID FROM KULLANICILAR k, "
    "YETKILER y WHERE k.GIRISADI = 'pasif' AND y.YETKIADI = 'ActAktarim'",
    "INSERT INTO KULLANICI_YETKILERI (KULLANICIID, YETKIID) SELECT k.ID, y.ID FROM KULLANICILAR k, "
    "YETKILER y WHERE k.GIRISADI = 'cagri' AND y.YETKIADI IN ('ActKullaniciIslemleri', "
    "'ActTruncateTumu')",
    "INSERT INTO FIRMALAR (Id, FIRMA_ADI, KULLANICI_ADI, DATABASE_YOLU, ANA_FIRMA, "
    "CONNECTIONSTRING, AKTIF, ALAN_ISMI) VALUES "
    "(1, 'Örnek Yazılım', 'sa', 'ORNEKDB', 1, 'Provider=SQLOLEDB.1;Data Source=x', 1, "
    "'KURUM_KODU'), (5, 'Başka Firma', '', '', 0, '', 0, '')",
    "INSERT INTO FIRMALAR (FIRMA_ADI) VALUES ('Üçüncü Firma')",
    // Groups 1 to 5; the sixth is deleted, the next is 7.
    "INSERT INTO AKTARIM_GRUPLARI (FIRMA_ID, GRUP_ADI, GRUP_ACIKLAMA, AKTARIM_SIRA, AKTIF, "
    "AKTARILDI, EKLEME_TARIHI, EKLEYEN_KULLANICI, LISTEDE_GOSTER, TRUNCATE_SQL, FIRMASQL, "
    "NORVALESQL, INSERTSQL, UPDATESQL, DBBIRLESTIR, ALAN_ISMI, IS_PLANI) VALUES "
    "(1, 'Hastalar', 'Hasta kartları', 2, 1, 0, '2026-01-05 09:00:00', 'ayse', 1, "
    "'DELETE FROM HASTA', "
    "'SELECT *\n  FROM KART\n WHERE AD = ''O''''Brien''', 'SELECT 1', "
    "'INSERT INTO HASTA %dbBirlestir', 'UPDATE HASTA SET A = 1', 1, ', KURUM_KODU', 0), "
    "(1, 'Muayeneler', '', 1, 1, 1, '2026-01-06 10:00:00', '', 1, '', 'SELECT 2', '', '', "
    "'', 0, '', 1), "
    "(1, 'Aşılar', 'pasif grup', 3, 0, 0, '2026-01-05 09:00:00', '', 1, "
    "'', '', '', '', '', 0, '', 0), "
    "(1, 'Gizli Grup', 'listede yok', 4, 1, 0, '2026-01-05 09:00:00', '', 0, "
    "'', '', '', '', '', 0, '', 0), "
    "(5, 'Personel', 'ş ğ ü ı İ', 1, 1, 0, '2026-01-05 09:00:00', 'bora', 1, "
    "'', 'SELECT \"Ad\" FROM [P]', '', '', '', 0, '', 0)",
    "INSERT INTO AKTARIM_GRUPLARI (FIRMA_ID, GRUP_ADI, AKTARIM_SIRA, EKLEME_TARIHI) "
    "VALUES (1, 'Silinecek', 9, '2026-01-05 09:00:00')",
    "DELETE FROM AKTARIM_GRUPLARI WHERE GRUP_ADI = 'Silinecek'",
    "INSERT INTO AKTARIM_GRUPLARI (FIRMA_ID, GRUP_ADI, AKTARIM_SIRA, EKLEME_TARIHI) "
    "VALUES (1, 'Sonradan', 5, '2026-03-03 03:03:03')",
    "INSERT INTO AKTARIM_FIRMA_SQL (FIRMA_ID, GRUP_ID, TIP, SIRA, UPDATEBILGISI, SQL) VALUES "
    "(1, NULL, 0, 2, 'kurulum 2', 'UPDATE A SET B = 1'), "
    "(1, NULL, 0, 1, 'kurulum 1', 'CREATE TABLE T (X INT)'), "
    "(1, NULL, 2, 1, 'tamamlama', 'EXEC SP_BITIR'), "
    "(1, 1, 1, 1, 'hasta güncelle', 'UPDATE HASTA SET X = ''ş'''), "
    "(1, 1, 1, 0, '', 'UPDATE HASTA SET Y = 2'), "
    "(5, 5, 1, 1, '', 'UPDATE P SET Z = 3')",
    "INSERT INTO FIRMA_TABLO_KONTROL (FIRMA_ID, GRUP_ID, SIRA, TABLO_ISMI, ACIKLAMA, SORGU, "
    "EKLEYEN_KULLANICI, EKLEME_TARIHI) VALUES "
    "(1, 1, 2, 'HASTA', 'Hasta var mı', 'SELECT TOP 1 1 FROM HASTA', 'ayse', "
    "'2026-01-05 09:00:00'), "
    "(1, 1, 1, 'KART', '', 'SELECT 1 FROM KART', '', '2026-01-06 09:00:00'), "
    "(1, 2, 1, 'MUAYENE', '', 'SELECT 1 FROM MUAYENE', '', '2026-01-05 09:00:00')",
    "INSERT INTO DEGISIKLIK_ISTEYENLER (ADSOYAD, AKTIF, EKLEME_TARIHI) VALUES "
    "('Dr. Elif Şahin', 1, '2026-01-05 09:00:00'), ('Hemşire Can', 0, '2026-01-05 09:00:00'), "
    "('Firma Destek', 1, '2026-01-05 09:00:00')",
    "INSERT INTO SQL_DEGISIKLIK_ISTEKLERI (FIRMA_ID, GRUP_ADI, ISTEYEN_TURU, ISTEYEN, ACIKLAMA, "
    "ISLEM_TARIHI, DUZENLEME_YAPAN, DUZENLEME_TARIHI, DUZENLENEN_SQL) VALUES "
    "(1, 'Hastalar', 3, 'Dr. Elif Şahin', 'Telefon alanı eksik', '2026-03-01 11:00:00', "
    "'', '', ''), "
    "(1, 'Hastalar', 1, 'Firma Destek', 'Tarih biçimi', '2026-02-01 11:00:00', 'ayse', "
    "'2026-02-02 08:00:00', 'SELECT 2'), "
    "(5, 'Hastalar', 2, 'Başka', 'Başka firmanın grubu', '2026-02-01 11:00:00', '', '', '')",
    "INSERT INTO GORUS_ONERILERI (BILGI, ACIKLAMA, OLUSTURMA_TARIHI, OLUSTURAN_KULLANICI, "
    "TAMAMLANDI, TIP) VALUES "
    "('Öneri', 'Renkler', '2026-01-10 10:00:00', 1, 1, 0), "
    "('İstek', 'Bilinmeyen kullanıcı', '2026-01-11 10:00:00', 999, 0, NULL), "
    "('', '', '2026-01-12 10:00:00', NULL, 0, 1)",
    // The third was transferred at the same time as the first.
    "INSERT INTO HEKIM_LISTESI (ADI, SOYADI, TCKIMLIKNO, HEKIMKODU, AKTARIM_TARIHI, FIRMA_ID, "
    "TELEFON_NO, KULLANICIID, ACIKLAMA, HEKIM_ISTEKLERI) VALUES "
    "('Elif', 'Şahin', '22222222222', 'H001', '2026-01-20 10:00:00', 1, '05551112233', 1, '', ''), "
    "('Can', 'Ak', '33333333333', 'H002', '2026-01-21 10:00:00', 5, '', 4, 'Not', 'İstek'), "
    "('Deniz', 'Yıldız', '44444444444', 'H003', '2026-01-20 10:00:00', 1, '', 1, '', '')",
};

using CentralReplies::contents;

// The reply of a call, or nothing when the service refused it (the refusal's text in `refusal`).
std::optional<QByteArray> reply(const QString &location, const QString &call,
                                const QStringList &credentials, QString *refusal) {
    // A new service is made for each call, so nothing held by one service object can help the
    // next. Only an AppError counts as a refusal; another exception leaves the function. `refusal`
    // is written only when the call is refused, and `credentials` must hold three entries in the
    // order code, user name, password.
    try {
        EmbeddedProcedureService service(location);
        return service.ExecProc(call, credentials.at(0), credentials.at(1), credentials.at(2),
                                QString());
    } catch (const AppError &e) {
        *refusal = e.message();
        return std::nullopt;
    }
}

// The labels go with the order of the arguments, SQLite first. The demo's replies come here in
// that order too, since initTestCase makes the SQLite demo before the other.
QString difference(const QByteArray &sqlite, const QByteArray &postgresql) {
    return CentralReplies::difference(sqlite, postgresql, QStringLiteral("sqlite"),
                                      QStringLiteral("postgresql"));
}

// Takes the word after ".dbo." as the name, so a text holding ".dbo.sp_HEKIMSIL '1'" gives
// sp_HEKIMSIL, in the case it was written in. Without such a part the result is empty.
QString procedureOf(const QString &call) {
    static const QRegularExpression name(QStringLiteral("\\.dbo\\.(\\w+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return name.match(call).captured(1);
}

using CentralReplies::exec;
// Handed over unescaped, both to the code that makes the demo and to demoCalls.
const QString demoPassword = QStringLiteral("Demo'Şifre 9");

// The demo stamps its rows with the moment it made them, which differs between the two.
QByteArray withoutMoments(const QByteArray &reply) {
    // Unanchored, so that it finds each moment inside the reply: "2026-04-05 12:00:00" becomes
    // "<an>", wherever it stands. A date alone, or one joined to its time by a T, is left as it is
    // and still has to agree between the two.
    static const QRegularExpression moment(
        QStringLiteral("\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}"));
    return QString::fromUtf8(reply).replace(moment, QStringLiteral("<an>")).toUtf8();
}
} // namespace

// The slots depend on the order they are declared in, which is the order Qt Test runs them.
// initTestCase makes the databases, sameRowsMade needs them as seeded, procedureCalls changes them
// row by row, and the two slots after it check what those calls left behind. Running a slot or a
// row of data by itself can therefore fail where the whole run passes.
class TestCentralDialects : public QObject {
    Q_OBJECT

    PgTestServer m_server;
    // Holds the SQLite files, the key folder and the settings files, and removes them when the
    // test object goes.
    QTemporaryDir m_dir;
    // A file path, where m_postgresql is a URL. Both are passed on as a plain location string, and
    // CentralDatabase and the service take either.
    QString m_sqlite;
    QString m_postgresql;
    // The bare name, kept beside the URL because CREATE DATABASE and DROP DATABASE need it.
    QString m_pgDatabase;
    QStringList m_credentials; // installation code, service user name, service password
    // Procedure names in lower case, gathered by procedureCalls and read by everyProcedureCalled.
    QSet<QString> m_called;
    // Databases made by olderDatabaseUpgradedOnOpen.
    QStringList m_older;
    // The demo in both dialects, with the credentials each registration wrote; empty when the
    // demo's catalogue is not at hand.
    QString m_demoPgDatabase;
    // The SQLite demo is at 0 and the PostgreSQL one at 1. The size also numbers the settings
    // files while the demos are being made.
    QList<ServiceSettings> m_demo;

    // Makes one central database from the schema and the seed, through the same code for both.
    void make(const QString &location, bool create, const QVariantMap &params) {
        // `create` is true for the SQLite file, which does not exist yet, and false for
        // PostgreSQL, where CREATE DATABASE has already run.
        CentralDatabase db(location);
        db.open(create);
        db.createSchema();
        // The seed goes in as one transaction, committed only after its last statement. The
        // statements must keep their order, as later ones look up or refer to rows of earlier
        // ones: the granted rights, for one, find their operator by GIRISADI.
        CentralDatabase::Transaction transaction(db);
        // The same three values are offered to each statement, though many of them name none of
        // the placeholders.
        for (const QString &statement : seed)
            db.run(statement, params);
        transaction.commit();
    }

private slots:
    // A skip or a failure here keeps the test slots from running, but cleanupTestCase still runs,
    // so it has to cope with a set-up that stopped half way.
    void initTestCase() {
        if (!m_server.available())
            QSKIP(qPrintable(PgTestServer::skipReason()));
        QVERIFY(m_dir.isValid());
        // libsodium must be initialised before the hash below is made. It returns 0 the first
        // time, 1 when that was done already and a negative number on failure, hence the test for
        // 0 or more.
        QVERIFY(sodium_init() >= 0);
        // A name of its own for each run keeps runs on the same server apart. It is stored before
        // the database is made, so the clean-up knows it even if the creation fails.
        m_pgDatabase = PgTestServer::uniqueName(QStringLiteral("merkez"));
        QVERIFY(m_server.run({QStringLiteral("CREATE DATABASE %1").arg(m_pgDatabase)}));
        QUrl address;
        address.setScheme(QStringLiteral("postgresql"));
        address.setUserName(m_server.user());
        address.setHost(m_server.host());
        address.setPort(m_server.port());
        // A URL with a host needs a path that begins with a slash; without it QUrl would not give
        // a valid address.
        address.setPath(QLatin1Char('/') + m_pgDatabase);
        m_postgresql = address.toString();
        m_sqlite = m_dir.filePath(QStringLiteral("AKTARIM.db"));

        const QByteArray password = operatorPassword.toUtf8();
        // crypto_pwhash_STRBYTES counts the closing zero byte, so the text can be read from the
        // buffer as an ordinary C string.
        char hash[crypto_pwhash_STRBYTES];
        // Hashed once, for all the operators and both databases. The salt is random, so a second
        // hash of the same password would be a different text and the rows of the two databases
        // would no longer agree. The lowest cost is enough here and keeps the many sign-in calls
        // quick.
        QVERIFY(crypto_pwhash_str(hash, password.constData(), quint64(password.size()),
                                  crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) == 0);
        // The code must be the '01' of the seed's KURULUMLAR row. The user name and password are
        // kept as they are for the calls, while the databases get only their hashes.
        m_credentials = {QStringLiteral("01"), InstallationCredentials::newUserName(),
                         InstallationCredentials::newPassword()};
        // Worked out once and given to both databases, for the same reason as the operators' hash.
        const QVariantMap params{
            {QStringLiteral(":hash"), QString::fromLatin1(hash)},
            {QStringLiteral(":user"), InstallationCredentials::hash(m_credentials.at(1))},
            {QStringLiteral(":password"), InstallationCredentials::hash(m_credentials.at(2))}};
        try {
            // An AppError must be caught here: let out of a test slot it would end the whole
            // program instead of failing the test with its message.
            make(m_sqlite, true, params);
            make(m_postgresql, false, params);
        } catch (const AppError &e) {
            QFAIL(qPrintable(e.message()));
        }

        // Without the catalogue the set-up ends early but counts as passed. m_demo then stays
        // empty, only the demo's slot skips itself, and the rest of the tests run as usual.
        const QString catalogue = TestDirs::sourceDir() + QStringLiteral("/demo/katalog/sqlite");
        if (TestDirs::sourceDir().isEmpty() || !QFileInfo(catalogue).isDir())
            return;
        m_demoPgDatabase = PgTestServer::uniqueName(QStringLiteral("demo"));
        QVERIFY(m_server.run({QStringLiteral("CREATE DATABASE %1").arg(m_demoPgDatabase)}));
        // The address is used again with another path. m_postgresql was already written out as
        // text, so it keeps pointing at the first database.
        address.setPath(QLatin1Char('/') + m_demoPgDatabase);
        // Key folder and settings file are set for the whole process, so they are moved into the
        // temporary folder before the demo is made, and cleanupTestCase sets them again
        // afterwards.
        PasswordProtector::setKeyFolder(m_dir.filePath(QStringLiteral("anahtar")));
        for (const QString &location :
             {m_dir.filePath(QStringLiteral("DEMO.db")), address.toString()}) {
            // m_demo grows by one at the end of each pass, so the first demo gets Ayarlar0.INI and
            // the second Ayarlar1.INI. Sharing one file would let the second registration
            // overwrite the credentials of the first.
            InstallationSettings::setFilePath(
                m_dir.filePath(QStringLiteral("Ayarlar%1.INI").arg(m_demo.size())));
            try {
                // The demo makes a missing SQLite file itself, but no database on a server.
                CentralAdmin::createDatabase(location);
                // The same code, password and catalogue go to both, so a difference in the replies
                // comes from the dialect or from the moment of making. The minimum cost is again
                // there for speed.
                CentralAdmin::seedDemo(location, QStringLiteral("01"), demoPassword,
                                       PasswordCost::minimum(), catalogue);
                CentralAdmin(location).seedDemoLists();
                // Has to be read in the same pass, while the settings path still points at the
                // file of this demo.
                m_demo.append(InstallationSettings::readService());
            } catch (const AppError &e) {
                // The location is put before the message because both dialects go through this one
                // handler.
                QFAIL(qPrintable(location + QStringLiteral(": ") + e.message()));
            }
        }
    }

    // Runs after a skipped or failed set-up as well. The names are then empty or may belong to
    // databases that were never made, which the check for an empty name and IF EXISTS take care
    // of.
    void cleanupTestCase() {
        InstallationSettings::setFilePath(QString());
        PasswordProtector::setKeyFolder(QString());
        for (const QString &database : QStringList{m_pgDatabase, m_demoPgDatabase} + m_older) {
            // FORCE ends the sessions still connected to the database; PostgreSQL would otherwise
            // refuse to drop it.
            if (!database.isEmpty())
                m_server.run(
                    {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database)});
        }
    }

    // A central database made before the run record gets its tables and its right when it is
    // opened, once; a connection that only reads leaves it as it is.
    void olderDatabaseUpgradedOnOpen_data() {
        QTest::addColumn<bool>("postgresql");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgresql") << true;
    }
    void olderDatabaseUpgradedOnOpen() {
        QFETCH(bool, postgresql);
        // One file name will do, since only the SQLite row uses it.
        QString location = m_dir.filePath(QStringLiteral("ESKI.db"));
        if (postgresql) {
            const QString name = PgTestServer::uniqueName(QStringLiteral("eski"));
            QVERIFY(m_server.run({QStringLiteral("CREATE DATABASE %1").arg(name)}));
            // Noted as soon as the database exists, so that it is dropped even if a later step of
            // this slot fails.
            m_older.append(name);
            QUrl address;
            address.setScheme(QStringLiteral("postgresql"));
            address.setUserName(m_server.user());
            address.setHost(m_server.host());
            address.setPort(m_server.port());
            address.setPath(QLatin1Char('/') + name);
            location = address.toString();
        }
        // Opens a connection of its own on each call, as it is the opening that upgrades the
        // database, and returns the names of the run record's tables followed by the number of
        // rows for the new right.
        const auto tables = [&](bool readOnly) {
            CentralDatabase db(location);
            // Read-only has to be set before open, because the upgrade would happen during it.
            if (readOnly)
                db.setReadOnly();
            db.open();
            QStringList found;
            // PostgreSQL folds unquoted names to lower case and SQLite keeps them as written, so
            // the prefix is compared without case and the names are raised to capitals.
            for (const QString &t : db.database().tables())
                if (t.startsWith(QLatin1String("aktarim_calisma"), Qt::CaseInsensitive))
                    found.append(t.toUpper());
            // Sorted after the names are in capitals, which fixes the expected order: L comes
            // before the underscore, so AKTARIM_CALISMALARI stands before
            // AKTARIM_CALISMA_GRUPLARI. In lower case the underscore would come first.
            found.sort();
            QSqlQuery q = db.run(QStringLiteral(
                "SELECT count(*) FROM YETKILER WHERE YETKIADI = 'ActAktarimGecmisi'"));
            q.next();
            // Added after the sort, so the count stays last in the list. It is "0" before the
            // upgrade and "1" after it; a right inserted twice would show as "2".
            found.append(q.value(0).toString());
            return found;
        };
        try {
            // The schema of the version before, as it was made then.
            {
                // The script is run statement by statement instead of through createSchema, which
                // leaves the database without the run record. The block closes this connection
                // before the checks open theirs.
                CentralDatabase db(location);
                db.open(!postgresql);
                CentralDatabase::Transaction transaction(db);
                for (const QString &statement :
                     CentralDatabase::splitStatements(db.script(QStringLiteral("schema"))))
                    db.run(statement);
                transaction.commit();
            }
            // Must come before the first writable open. One entry, "0", means that none of the
            // tables and no such right was found, so the read-only open added nothing.
            QCOMPARE(tables(true), QStringList{QStringLiteral("0")});
            const QStringList upgraded{
                QStringLiteral("AKTARIM_CALISMALARI"), QStringLiteral("AKTARIM_CALISMA_GRUPLARI"),
                QStringLiteral("AKTARIM_CALISMA_KONTROLLERI"), QStringLiteral("1")};
            // The first writable open makes the three tables and the right. The second finds them
            // there and must neither fail nor add the right again.
            QCOMPARE(tables(false), upgraded);
            QCOMPARE(tables(false), upgraded);
        } catch (const AppError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // Both databases hold the same rows after the seed: the ids each numbered itself agree.
    void sameRowsMade() { QCOMPARE(contents(m_postgresql), contents(m_sqlite)); }

    // A database that holds tables already is not made again.
    void schemaRefusedOnAFullDatabase_data() {
        QTest::addColumn<bool>("postgresql");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgresql") << true;
    }
    void schemaRefusedOnAFullDatabase() {
        QFETCH(bool, postgresql);
        const QString location = postgresql ? m_postgresql : m_sqlite;
        // The rows are compared as well as the exception, so a refusal that had already changed
        // some of them would fail too.
        const QStringList before = contents(location);
        CentralDatabase db(location);
        QVERIFY_THROWS_EXCEPTION(AppError, db.createSchema());
        QCOMPARE(contents(location), before);
    }

    // The calls in the order they run: later rows see what earlier ones wrote. `rows` is the
    // number of rows both replies carry, -1 for a call both must refuse.
    void procedureCalls_data() {
        // `rows` is 0 both for a query that finds nothing and for a call that only writes. What
        // such a write did is seen in a later row that lists the data, and in
        // sameRowsAfterTheCalls.
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("rows");
        const QString signIn = exec + QStringLiteral("sp_KULLANICIGIRISI ");
        // operatorPassword as a literal of the call, with its quote doubled.
        const QString password = QStringLiteral("'Gizli''Şifre 1'");
        const QString save = exec + QStringLiteral("sp_GORUSONERIKAYDET ");
        const QString physician = exec + QStringLiteral("sp_HEKIMLISTESI_Kaydet ");
        const auto row = [](const char *name, const QString &call, int rows) {
            QTest::newRow(name) << call << rows;
        };
        // The seed has two versions, of which only 1.2.0 is active; one row comes back.
        row("version", exec + "sp_VERSION", 1);
        row("sign-in by name", signIn + "'ayse', " + password, 1);
        // This is the TCKIMLIKNO of the operator 'ayse'. The next row gives it without quotes,
        // which must find the same operator.
        row("sign-in by id number", signIn + "'12345678901', " + password, 1);
        row("sign-in by a number", signIn + "12345678901, " + password, 1);
        // Differs from the right password only in the case of G and Ş. A wrong password is
        // answered with no rows; it is not a refusal.
        row("sign-in, wrong password", signIn + "'ayse', 'gizli''şifre 1'", 0);
        row("sign-in, inactive operator", signIn + "'pasif', " + password, 0);
        // This row and the next are the only two sign-ins that get recorded, and
        // sameRowsAfterTheCalls counts on exactly two. A further accepted sp_Login_Kaydet row
        // changes that number.
        row("sign-in recorded", exec + "sp_Login_Kaydet '1', 'AKTARIM-PC'", 0);
        row("sign-in recorded, id as a number", exec + "sp_Login_Kaydet 4, 'PC''2'", 0);
        row("sign-in of an unknown operator", exec + "sp_Login_Kaydet '999', 'PC'", -1);
        row("sign-in of no number", exec + "sp_Login_Kaydet 'abc', 'PC'", -1);
        // Firm 5 is inactive but still listed. The third firm was added without an id, so each
        // database had to number it after the ids 1 and 5 given by hand.
        row("firms", exec + "sp_FIRMALISTESI", 3);
        // The six rights the seed grants to 'ayse', who is operator 1.
        row("rights", exec + "sp_KULLANICIYETKI 1", 6);
        row("rights, id as text", exec + "sp_KULLANICIYETKI '1'", 6);
        // An id given as text is read as a number, blanks and decimal point included, so ' 1.0 '
        // finds operator 1. In this procedure a text that is no number finds nobody and is not
        // refused.
        row("rights, id as a number's text", exec + "sp_KULLANICIYETKI ' 1.0 '", 6);
        row("rights, id as no number", exec + "sp_KULLANICIYETKI 'abc'", 0);
        // Operator 3 is 'pasif', who does hold a right in the seed; being inactive is what empties
        // the reply.
        row("rights of an inactive operator", exec + "sp_KULLANICIYETKI 3", 0);
        row("rights, extra value", exec + "sp_KULLANICIYETKI 1, 2", -1);
        // Firm 1 has five groups left after the deletion. 'Aşılar' is inactive and 'Gizli Grup' is
        // kept off the list, which leaves three. 'Sonradan' is one of them although the seed gives
        // it neither flag, so the defaults of both schemas have to let it in.
        row("groups", exec + "sp_FIRMAGRUPLARISQL 0, 1", 3);
        row("groups, merged", exec + "sp_FIRMAGRUPLARISQL 1, 1", 3);
        row("groups of another firm", exec + "sp_FIRMAGRUPLARISQL 0, '5'", 1);
        row("groups, bad merge flag", exec + "sp_FIRMAGRUPLARISQL 2, 1", -1);
        row("group updates", exec + "sp_AKTARIMFIRMAUPDATESQL 1, 1", 2);
        row("group updates of another firm", exec + "sp_AKTARIMFIRMAUPDATESQL 5, 5", 1);
        // Group 1 belongs to firm 1. Firm and group must both match, so the pair 5, 1 finds
        // nothing.
        row("group updates, wrong firm", exec + "sp_AKTARIMFIRMAUPDATESQL 5, 1", 0);
        // The values are firm, group and kind. The seed stores these statements with no group at
        // all, NULL, and a call asks for them with group 0.
        row("set-up statements", exec + "sp_AKTARIMFIRMASQL 1, 0, 0", 2);
        row("completion statements", exec + "sp_AKTARIMFIRMASQL 1, 0, 2", 1);
        row("update statements of a group", exec + "sp_AKTARIMFIRMASQL 1, 1, 1", 2);
        row("statements of no kind", exec + "sp_AKTARIMFIRMASQL 1, 0, 'x'", -1);
        row("checks", exec + "sp_FIRMA_TABLO_KONTROL 1, 1", 2);
        // The largest signed 64-bit number must be taken as an id that exists nowhere, not refused
        // as too large.
        row("checks of the largest id", exec + "sp_FIRMA_TABLO_KONTROL 1, 9223372036854775807", 0);
        // Requests are stored with the name of the group, not its id. Firm 5 has one for
        // 'Hastalar' too, so the firm must also be compared to arrive at two.
        row("change requests", exec + "sp_AKTARIM_SQL_DEGISIKLIGI 1", 2);
        // Group 6 is the one the seed added and deleted. An id that no longer exists is answered
        // with an empty list.
        row("change requests of a deleted group", exec + "sp_AKTARIM_SQL_DEGISIKLIGI 6", 0);
        row("requesters", exec + "sp_DEGISIKLIKISTEYEN", 2);
        // All three come back, also those whose operator is 999, who does not exist, or NULL.
        row("feedback", exec + "sp_GORUSONERISORGULA", 3);
        row("physicians", exec + "sp_SQLHEKIMLISTESI", 3);
        row("operators", exec + "sp_KULLANICILISTESIGETIR", 5);
        // The same number as for operator 3 below, though one holds six rights and the other one:
        // the reply lists the rights there are, not those held. A right added to the schema will
        // change both expected numbers.
        row("every right of an operator", exec + "sp_KULLANICIYETKILERINIGETIR 1", 17);
        row("every right of an inactive operator", exec + "sp_KULLANICIYETKILERINIGETIR 3", 17);
        row("every right of an unknown operator", exec + "sp_KULLANICIYETKILERINIGETIR 999", 0);
        // Refused here, while sp_KULLANICIYETKI answers a text that is no number with an empty
        // list. The difference between the procedures is expected; a difference between the
        // dialects is not.
        row("every right, id as no number", exec + "sp_KULLANICIYETKILERINIGETIR 'x'", -1);
        row("feedback saved",
            save + "'Konu', 'Açıklama ''tırnaklı''', '2026-04-01 08:15:00', '1', '0', '1'", 0);
        row("feedback with a backslash, a tab and a line break",
            save + "'C:\\yol\\', 'bir\tiki\nüç', '2026-04-01 08:16:00', '1', '0', '0'", 0);
        row("feedback without a kind", save + "'', '', '2026-04-02 00:00:00', 4, '1', ''", 0);
        row("feedback, kind as a number's text",
            save + "'a', 'b', '2028-02-29 00:00:00', '1', '0', ' 1.0'", 0);
        // The limits count characters, not bytes: 200 times ş is 400 bytes in UTF-8 and is still
        // accepted. One character more in either text is refused, in the rows for 201 and 4001.
        row("feedback, longest texts",
            save + QStringLiteral("'%1', '%2', '2024-02-29 23:59:59', '2', '0', '0'")
                       .arg(QString(200, QChar(u'ş')), QString(4000, QLatin1Char('a'))),
            0);
        row("feedback, 30 February", save + "'a', 'b', '2024-02-30 10:00:00', '1', '0', '0'", -1);
        // 2100 can be divided by 100 but not by 400, so it is no leap year. The rows for 2024 and
        // 2028 show the same day accepted.
        row("feedback, 29 February of 2100",
            save + "'a', 'b', '2100-02-29 10:00:00', '1', '0', '0'", -1);
        row("feedback, time with T", save + "'a', 'b', '2024-05-17T14:03:09', '1', '0', '0'", -1);
        row("feedback, 24 o'clock", save + "'a', 'b', '2024-05-17 24:00:00', '1', '0', '0'", -1);
        row("feedback, time without seconds", save + "'a', 'b', '2024-05-17 14:03', '1', '0', '0'",
            -1);
        row("feedback, kind 2", save + "'a', 'b', '2024-05-17 14:03:09', '1', '0', '2'", -1);
        row("feedback, kind x", save + "'a', 'b', '2024-05-17 14:03:09', '1', '0', 'x'", -1);
        row("feedback, subject too long",
            save + QStringLiteral("'%1', 'b', '2024-05-17 14:03:09', '1', '0', '0'")
                       .arg(QString(201, QChar(u'ş'))),
            -1);
        row("feedback, description too long",
            save + QStringLiteral("'a', '%1', '2024-05-17 14:03:09', '1', '0', '0'")
                       .arg(QString(4001, QLatin1Char('a'))),
            -1);
        row("feedback, done flag 2", save + "'a', 'b', '2024-05-17 14:03:09', '1', '2', '0'", -1);
        // The three of the seed and the five saved above. A refused row that had been stored would
        // show up here.
        row("feedback listed", exec + "sp_GORUSONERISORGULA", 8);
        // Takes away the third physician of the seed, so that the next row can record the same
        // person anew with another time.
        row("physician deleted", exec + "sp_HEKIMSIL '44444444444', 'H003'", 0);
        row("physician recorded",
            physician +
                "'Deniz', 'Yıldız', '44444444444', 'H003', '2026-04-05 12:00:00', 1, '0555', 5",
            0);
        // Shares its time with the row before, so a list ordered by time has a tie here that both
        // dialects must settle alike.
        row("physician recorded again, same time",
            physician + "'Ece', 'Su', '55555555555', 'H004', '2026-04-05 12:00:00', '5', '', '2'",
            0);
        row("physician of an unknown firm",
            physician + "'X', 'Y', '1', 'H9', '2026-04-05 12:00:00', 77, '', 1", -1);
        row("physician by an unknown operator",
            physician + "'X', 'Y', '1', 'H9', '2026-04-05 12:00:00', 1, '', 999", -1);
        row("physician, 29 February of 2026",
            physician + "'X', 'Y', '1', 'H9', '2026-02-29 12:00:00', 1, '', 1", -1);
        row("physician, firm as no number",
            physician + "'X', 'Y', '1', 'H9', '2026-04-05 12:00:00', 'bir', '', 1", -1);
        // Three from the seed, less the one deleted, plus the two recorded.
        row("physicians listed", exec + "sp_SQLHEKIMLISTESI", 4);
        // The run record: a run's start, its groups as they end, its end; a run that has ended
        // takes no more groups.
        const QString start = exec + QStringLiteral("sp_AKTARIM_CALISMA_BASLAT ");
        const QString group = exec + QStringLiteral("sp_AKTARIM_CALISMA_GRUP ");
        const QString moment = QStringLiteral("'2026-04-06T10:00:00+03:00'");
        row("catalogue fingerprint's texts", exec + "sp_AKTARIM_KATALOG_OZETI 1", 6);
        row("catalogue fingerprint's texts, none", exec + "sp_AKTARIM_KATALOG_OZETI 77", 0);
        // This becomes run 1 and the next accepted start run 2. The rows below write these ids as
        // plain numbers, so a start accepted ahead of them would shift them all.
        row("run started",
            start +
                "1, 'KAYNAK', 'HEDEF', '/veri/ahbs', 1, 'PC-1', '1.0.1.0', 'AKTARIM', 0, '', "
                "'', '{\"katalog\":\"ab\"}', " +
                moment + ", 'sqlite:/veri/ahbs/HEDEF.db@PC-1', 1",
            1);
        // The operator 999 does not exist, yet the run is recorded; a physician with the same
        // operator is refused.
        row("run started, merged, by an unknown operator",
            start +
                "5, 'K', 'H', 'postgresql://db/a', 999, 'PC-2', '1.0.1.0', 'U', 1, "
                "'2026-01-01', '2026-03-31', '', " +
                moment + ", 'postgresql://db/a#h', 4",
            1);
        row("run with no groups at once",
            start + "1, 'K', 'H', '', 1, 'PC', '1', 'AKTARIM', 0, '', '', '', " + moment +
                ", '', 0",
            -1);
        row("run of no known mode",
            start + "1, 'K', 'H', '', 1, 'PC', '1', 'YOK', 0, '', '', '', " + moment + ", '', 1",
            -1);
        row("run without a start",
            start + "1, 'K', 'H', '', 1, 'PC', '1', 'U', 0, '', '', '', '', '', 1", -1);
        // Four group rows are accepted for run 1 in all: this one, the next two and the one whose
        // validation query failed. The list of its groups below expects that number.
        row("group recorded",
            group + "1, 0, 1, 'Hastalar', 'Aktarildi', '3', '3', 0, 12, '', '', " + moment + ", " +
                moment + ", 'ab12', '', '0', ''",
            0);
        // An empty count is accepted and means that there is none, while a text such as 'üç' in
        // its place is refused further down.
        row("group recorded, moved but not counted, edited",
            group +
                "1, 1, 2, 'Muayeneler', 'AktarildiSayilamadi', '', 2, 1, 40, "
                "'sayım ''hatası''', 'kontrol hatası', " +
                moment + ", " + moment + ", 'cd34', '{\"FIRMASQL\":\"SELECT 3\"}', '2', ''",
            0);
        row("group failed",
            group + "1, 2, 3, 'Aşılar', 'Basarisiz', '', '', 0, 7, 'no such table: X', '', '', '', "
                    "'', '', '', ''",
            0);
        row("group of no known state",
            group + "1, 3, 4, 'X', 'Bilinmiyor', '', '', 0, 1, '', '', '', '', '', '', '', ''", -1);
        row("group with a count of no number",
            group + "1, 3, 4, 'X', 'Aktarildi', 'üç', '', 0, 1, '', '', '', '', '', '', '', ''",
            -1);
        row("group with a validation count of no number",
            group + "1, 3, 4, 'X', 'Aktarildi', '', '', 0, 1, '', '', '', '', '', '', 'iki', ''",
            -1);
        row("group whose validation query failed",
            group + "1, 3, 4, 'Reçeteler', 'Aktarildi', '5', '5', 0, 1, '', '', '', '', '', '', "
                    "'', 'no such column: X'",
            0);
        row("runs of a firm", exec + "sp_AKTARIM_CALISMA_LISTE 1, 0", 1);
        row("groups of a run", exec + "sp_AKTARIM_CALISMA_GRUPLAR 1", 4);
        // Run 1 was started with this target and has not ended, so it holds it. The same call
        // after the end of the run finds nobody.
        row("the holder of a target",
            exec + "sp_AKTARIM_HEDEF_SAHIBI 'sqlite:/veri/ahbs/HEDEF.db@PC-1'", 1);
        row("the holder of a target no run holds", exec + "sp_AKTARIM_HEDEF_SAHIBI 'yok'", 0);
        row("the holder of no named target", exec + "sp_AKTARIM_HEDEF_SAHIBI ''", 0);
        row("a check list item ticked",
            exec +
                "sp_AKTARIM_CALISMA_KONTROL 1, 2, '2 - Muayeneler Tarafımca Kontrol Edildi', 1, "
                "1, " +
                moment,
            0);
        // The same run, item number and text with the flag turned to 0. The item is updated, not
        // added again, which is why the check list of run 1 has one row.
        row("a check list item ticked again and unticked",
            exec +
                "sp_AKTARIM_CALISMA_KONTROL 1, 2, '2 - Muayeneler Tarafımca Kontrol Edildi', 0, "
                "1, " +
                moment,
            0);
        // Accepted, but nothing is stored: the check list of run 2 is still empty when it is read
        // below.
        row("a check list item of a run that has none",
            exec + "sp_AKTARIM_CALISMA_KONTROL 2, 1, '1 - X', 1, 1, " + moment, 0);
        row("a check list item ticked with no flag",
            exec + "sp_AKTARIM_CALISMA_KONTROL 1, 3, '3 - X', 'evet', 1, " + moment, -1);
        row("the check list of a run", exec + "sp_AKTARIM_CALISMA_KONTROLLERI 1", 1);
        row("the check list of a run without one", exec + "sp_AKTARIM_CALISMA_KONTROLLERI 2", 0);
        row("run ended",
            exec + "sp_AKTARIM_CALISMA_BITIR 1, '2026-04-06T10:05:00+03:00', 300000, "
                   "'Tamamlandi', ''",
            0);
        row("run ended again", exec + "sp_AKTARIM_CALISMA_BITIR 1, 'sonra', 1, 'Kesildi', 'x'", 0);
        // A group that comes too late is not refused, it is dropped: the list after it still has
        // four groups.
        row("group of an ended run",
            group + "1, 4, 5, 'Geç', 'Aktarildi', '', '', 0, 1, '', '', '', '', '', '', '', ''", 0);
        row("groups of the ended run", exec + "sp_AKTARIM_CALISMA_GRUPLAR 1", 4);
        // The target run 2 was started with. Locking it anew means that its earlier holder is
        // gone, so run 2 is ended and the next row finds no holder.
        row("a target locked again ends the runs left on it",
            exec + "sp_AKTARIM_HEDEF_ALINDI 'postgresql://db/a#h', " + moment, 0);
        row("the holder of a target whose run was left",
            exec + "sp_AKTARIM_HEDEF_SAHIBI 'postgresql://db/a#h'", 0);
        row("a target locked of no name", exec + "sp_AKTARIM_HEDEF_ALINDI '', " + moment, 0);
        row("the holder of the target whose run ended",
            exec + "sp_AKTARIM_HEDEF_SAHIBI 'sqlite:/veri/ahbs/HEDEF.db@PC-1'", 0);
        // Firm 0 stands for every firm. The second value picks a run, 0 for all, as in the next
        // row where 2 gives only that run.
        row("runs of every firm", exec + "sp_AKTARIM_CALISMA_LISTE 0, 0", 2);
        row("one run", exec + "sp_AKTARIM_CALISMA_LISTE 0, 2", 1);
        row("runs of a firm without any", exec + "sp_AKTARIM_CALISMA_LISTE 3, 0", 0);
        row("unknown procedure", exec + "sp_YOK", -1);
        row("missing value", exec + "sp_HEKIMSIL '1'", -1);
    }
    void procedureCalls() {
        QFETCH(QString, call);
        QFETCH(int, rows);
        // Noted before the call is made, so a refused call counts as well. The lower case lets the
        // names be compared whatever the case of the catalogue or the call.
        m_called.insert(procedureOf(call).toLower());
        // Both are read before either call, so that a refused call can be measured against the
        // state just before it.
        const QStringList sqliteBefore = contents(m_sqlite);
        const QStringList postgresqlBefore = contents(m_postgresql);
        QString sqliteRefusal;
        QString postgresqlRefusal;
        // Both calls are made even when the first is refused, so that the two databases stay in
        // step for the rows that follow.
        const auto sqlite = reply(m_sqlite, call, m_credentials, &sqliteRefusal);
        const auto postgresql = reply(m_postgresql, call, m_credentials, &postgresqlRefusal);
        // Only the fact of the refusal is compared, not its text, so the two dialects may word it
        // differently.
        if (rows < 0) {
            QVERIFY2(!sqlite, sqlite ? sqlite->constData() : "");
            QVERIFY2(!postgresql, postgresql ? postgresql->constData() : "");
            // A refused call changes nothing in either database.
            QCOMPARE(contents(m_sqlite), sqliteBefore);
            QCOMPARE(contents(m_postgresql), postgresqlBefore);
            return;
        }
        QVERIFY2(sqlite, qPrintable(QStringLiteral("sqlite refused: ") + sqliteRefusal));
        QVERIFY2(postgresql,
                 qPrintable(QStringLiteral("postgresql refused: ") + postgresqlRefusal));
        // Compared as bytes, so the order of rows and fields and the way numbers and times are
        // written have to agree as well.
        QVERIFY2(*sqlite == *postgresql, qPrintable(difference(*sqlite, *postgresql)));
        const QJsonDocument document = QJsonDocument::fromJson(*sqlite);
        // The replies are equal by now, so counting the rows of one is enough. A reply without a
        // Detay array counts as 0 rows.
        QCOMPARE(document.object().value(QStringLiteral("Detay")).toArray().size(), rows);
    }

    // Every procedure the service knows was called above.
    void everyProcedureCalled() {
        // Goes from the catalogue to the calls, so a procedure added to the service fails here
        // until procedureCalls_data has a row for it. Names that were called but do not exist,
        // such as sp_YOK, do no harm.
        for (const ProcedureInfo &info : ProcedureCatalog::all())
            QVERIFY2(m_called.contains(QString::fromLatin1(info.name).toLower()), info.name);
    }

    // After every call both databases hold the same rows; the sign-in times, the moment of each
    // call, are written alike.
    void sameRowsAfterTheCalls() {
        QCOMPARE(contents(m_postgresql), contents(m_sqlite));
        // Anchored at both ends, so a fraction of a second or a time zone behind the time, which
        // one dialect might add, fails the match.
        static const QRegularExpression moment(
            QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
        for (const QString &location : {m_sqlite, m_postgresql}) {
            CentralDatabase db(location);
            db.open();
            QSqlQuery query = db.run(QStringLiteral("SELECT GIRIS_TARIHI FROM GIRIS_KAYITLARI"));
            int count = 0;
            while (query.next()) {
                ++count;
                const QString time = query.value(0).toString();
                QVERIFY2(moment.match(time).hasMatch(), qPrintable(time));
            }
            // The two accepted sign-ins, of operators 1 and 4. The refused ones, '999' and 'abc',
            // must have left no row, and the count also keeps the loop from passing on an empty
            // table.
            QCOMPARE(count, 2);
        }
    }

    // Every list the demo fills, and its sign-in, read from both. `rows`: whether the reply
    // carries rows.
    void demoGivesTheSameReplies_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("rows");
        // The prefix that the calls share is cut off, so that the rows are named by procedure and
        // values.
        for (const auto &[call, rows] : CentralReplies::demoCalls(demoPassword))
            QTest::newRow(qPrintable(call.mid(exec.size()))) << call << rows;
    }
    void demoGivesTheSameReplies() {
        QFETCH(QString, call);
        QFETCH(bool, rows);
        // The rows are made even without a demo, so each of them is skipped here. A size of 2
        // means that both demos were made.
        if (m_demo.size() != 2)
            QSKIP("The demo's catalogue is not at hand (AKTARIM_SOURCE_DIR).");
        QList<QByteArray> replies;
        for (const ServiceSettings &demo : std::as_const(m_demo)) {
            QString refusal;
            // Each demo is called with the credentials its own registration wrote, since the two
            // were registered separately.
            const auto answer = reply(demo.centralDatabase, call,
                                      {demo.ahKodu, demo.userNameEnc, demo.passwordEnc}, &refusal);
            QVERIFY2(answer, qPrintable(demo.centralDatabase + QStringLiteral(": ") + refusal));
            replies.append(withoutMoments(*answer));
        }
        // The moments are already replaced in both replies, so what is left has to agree byte for
        // byte.
        QVERIFY2(replies.at(0) == replies.at(1),
                 qPrintable(difference(replies.at(0), replies.at(1))));
        const QJsonDocument document = QJsonDocument::fromJson(replies.at(0));
        // Only whether there are rows is checked, so the demo's lists may grow without a change
        // here.
        QCOMPARE(document.object().value(QStringLiteral("Detay")).toArray().isEmpty(), !rows);
    }
};

// The SQL drivers are plugins and need an application object, but no display, so the test also
// runs on a machine without a screen.
QTEST_GUILESS_MAIN(TestCentralDialects)
#include "tst_centraldialects.moc"
