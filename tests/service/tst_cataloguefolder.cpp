// A firm's catalogue moved between a catalogue folder and the central database: what an import
// stores, broken folders refused with the database left byte for byte as it was, export and
// import giving the same catalogue back, and the demo seed taking the demo firm's catalogue.
#include "AppError.h"
#include "CatalogueFiles.h"
#include "CatalogueFolder.h"
#include "CentralFixture.h"
#include "EmbeddedProcedureService.h"
#include "HataMetni.h"
#include "PasswordProtector.h"
#include "TestDirs.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <functional>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using CatalogueFiles::Files;

namespace {
// The procedure call shared by two tests that look at the catalogue through the service. Both
// expect it to return groups that are active and also shown in the list, in the catalogue's order.
const QString groupListCall = QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 0,1");

// A catalogue with what tends to break on the way: Turkish letters, apostrophes and quotes,
// SQL over many lines with either line ending, blanks at the ends of a text, empty optional
// files, a group without statement files.
Files awkward() {
    // Paths are relative to the catalogue folder. Group 8 depends on group 7, which has the lower
    // number, so the set passes the rule that a dependency must be transferred earlier. The odd
    // parts are all valid input: tests built on this data expect the import to accept it.
    return {
        {"gruplar/007-ozel/grup.ini",
         CatalogueFiles::groupIni({"GRUP_ADI=Şahıs Çocuk İzlemleri ve Öğrenci'nin Ğ ı ü",
                                   "AKTARIM_SIRA=7", "AKTIF=1", "LISTEDE_GOSTER=1", "IS_PLANI=0",
                                   "DBBIRLESTIR=1", "ALAN_ISMI=AND K.KURUM = 'Ş'"})},
        {"gruplar/007-ozel/aciklama.txt", "Açıklama: \"tırnak\" ve 'kesme'\nikinci satır  "},
        {"gruplar/007-ozel/FIRMASQL.sql",
         "-- baştaki açıklama satırı kalır\nSELECT 'O''Brien' AS AD,\r\n       \"Ş\" AS B\n"
         "FROM [İZLEM]\tWHERE X <> ''\n\n"},
        {"gruplar/007-ozel/INSERTSQL.sql", "INSERT INTO %nrvl.IZLEM\n%s\n"},
        {"gruplar/007-ozel/TRUNCATE_SQL.sql", "  DELETE FROM %s.IZLEM  "},
        {"gruplar/007-ozel/NORVALESQL.sql", ""},
        {"gruplar/007-ozel/UPDATESQL.sql", ""},
        {"gruplar/007-ozel/DOGRULAMASQL.sql",
         "SELECT K.ID, 'Öğrenci''nin' AS AD\r\nFROM %frm.[İZLEM] K WHERE 1 = 1 %dbBirlestir\n"},
        {"gruplar/007-ozel/kontrol/01.sql", "-- TABLO_ISMI: İZLEM\r\n-- ACIKLAMA: Öğrenci'nin "
                                            "\"izlemi\"\r\nSELECT 1\r\nFROM İZLEM\r\n"},
        {"gruplar/007-ozel/update/01.sql",
         "-- UPDATEBILGISI: Çocuk yaşı\n\nUPDATE %nrvl.IZLEM\nSET A = 'ğ';\nUPDATE X SET B = 1"},
        {"gruplar/008-bos/grup.ini",
         CatalogueFiles::groupIni({"GRUP_ADI=\"  Tırnaklı ve boşluklu  \"", "AKTARIM_SIRA=8",
                                   "AKTIF=0", "LISTEDE_GOSTER=0", "IS_PLANI=1", "BAGIMLILIK=7"})},
        {"gruplar/008-bos/aciklama.txt", ""},
        {"kurulum/01.sql", "-- UPDATEBILGISI:\nCREATE TABLE IF NOT EXISTS T (A)"},
        {"tamamlama/01.sql", "-- UPDATEBILGISI: Şu an'ki\nUPDATE T SET A = 'İ'\n"},
    };
}

// Everything one firm's catalogue holds in the central database but ids and dates: groups, their
// checks and update statements (with their group's order number), set-up and completion
// statements.
QStringList firmRows(const CentralFixture &f, qint64 firm) {
    // The id is a number turned into text, so it can be put into the queries below without
    // quoting.
    const QString id = QString::number(firm);
    // Groups are told apart by AKTARIM_SIRA rather than by ID. Two firms holding the same
    // catalogue have different ids, and a row with an id in it could never match its counterpart
    // in the other firm.
    QStringList rows = f.select(
        QStringLiteral("SELECT 'G', AKTARIM_SIRA, GRUP_ADI, GRUP_ACIKLAMA, AKTIF, LISTEDE_GOSTER, "
                       "TRUNCATE_SQL, FIRMASQL, NORVALESQL, INSERTSQL, UPDATESQL, DBBIRLESTIR, "
                       "ALAN_ISMI, IS_PLANI FROM AKTARIM_GRUPLARI WHERE FIRMA_ID = %1 ORDER BY "
                       "AKTARIM_SIRA")
            .arg(id));
    // The LEFT JOIN keeps the set-up and completion statements, whose GRUP_ID is NULL; an inner
    // join would drop them from the comparison. ORDER BY counts columns: 2 is TIP, 3 the group's
    // AKTARIM_SIRA, 4 the statement's SIRA.
    rows += f.select(QStringLiteral("SELECT 'S', s.TIP, g.AKTARIM_SIRA, s.SIRA, s.UPDATEBILGISI, "
                                    "s.SQL FROM AKTARIM_FIRMA_SQL s LEFT JOIN AKTARIM_GRUPLARI g "
                                    "ON g.ID = s.GRUP_ID WHERE s.FIRMA_ID = %1 ORDER BY 2, 3, 4")
                         .arg(id));
    // A check is read through its group, so it appears with the group's order number instead of
    // its id. The sort is by that number and then by the check's own SIRA.
    rows += f.select(QStringLiteral("SELECT 'K', g.AKTARIM_SIRA, k.SIRA, k.TABLO_ISMI, "
                                    "k.ACIKLAMA, k.SORGU FROM FIRMA_TABLO_KONTROL k JOIN "
                                    "AKTARIM_GRUPLARI g ON g.ID = k.GRUP_ID WHERE k.FIRMA_ID = %1 "
                                    "ORDER BY 2, 3")
                         .arg(id));
    // The leading letter of each row, G, S or K, says which query it came from, so two lists
    // differing in one row show at once which table is concerned.
    return rows;
}

// Runs `call` with the working folder set to `folder`, then sets the previous one back.
void inFolder(const QString &folder, const std::function<void()> &call) {
    // The working folder belongs to the whole process, so a test that left it changed would alter
    // how relative paths resolve in the tests after it.
    const QString previous = QDir::currentPath();
    // A failure here returns from this helper alone, before `call` has run. The calling test goes
    // on, so it must check a result that `call` sets.
    QVERIFY2(QDir::setCurrent(folder), qPrintable(folder));
    // The folder is set back on the way out of an exception too, and the exception then goes on
    // unchanged to the caller.
    try {
        call();
    } catch (...) {
        QDir::setCurrent(previous);
        throw;
    }
    QDir::setCurrent(previous);
}

// A short fingerprint of the three catalogue tables over both firms, for comparing before and
// after a refused import. UNION ALL keeps equal rows, so a doubled row would show, and sorting by
// all four columns makes the result independent of the order of storage.
QStringList catalogueRows(const CentralFixture &f) {
    return f.select(QStringLiteral("SELECT 'G', FIRMA_ID, AKTARIM_SIRA, GRUP_ADI FROM "
                                   "AKTARIM_GRUPLARI UNION ALL SELECT 'S', FIRMA_ID, TIP, "
                                   "UPDATEBILGISI FROM AKTARIM_FIRMA_SQL UNION ALL SELECT 'K', "
                                   "FIRMA_ID, SIRA, TABLO_ISMI FROM FIRMA_TABLO_KONTROL ORDER BY "
                                   "1, 2, 3, 4"));
}
} // namespace

using Change = std::function<void(Files &)>;
// Qt Test keeps the values of a data table as meta-types, so a std::function can be a column, and
// be fetched by QFETCH, only after this declaration.
Q_DECLARE_METATYPE(Change)

class TestCatalogueFolder : public QObject {
    Q_OBJECT
private:
    // Gives the database firms 1 and 2 without a catalogue. Tests import into one and use the
    // other as a bystander or for comparison; 99 stays free as the id of a firm that does not
    // exist.
    static void addFirms(CentralFixture &f) {
        for (const qint64 id : {1, 2}) {
            FirmInfo firm;
            firm.id = id;
            firm.firmaAdi = QStringLiteral("Firma %1").arg(id);
            f.admin().addFirm(firm);
        }
    }

private slots:
    // Checks an import twice over: by the catalogue object it returns and by the rows it leaves in
    // the three tables. The rows come back as text, with the columns joined by a vertical bar.
    void importStoresEveryPart() {
        CentralFixture f;
        addFirms(f);
        const QString folder = f.path(QStringLiteral("katalog"));
        QVERIFY(CatalogueFiles::write(folder, CatalogueFiles::sample()));
        const FirmCatalogue catalogue = f.admin().importCatalogue(1, folder);
        QCOMPARE(catalogue.gruplar.size(), 5);
        QCOMPARE(catalogue.kurulum.size(), 3);
        QCOMPARE(catalogue.tamamlama.size(), 2);
        // Ordering by ID shows the order of insertion. Groups go in by number and not by folder
        // name: as text, 1000-son would sort before 200-hasta, yet group 200 is expected first. An
        // optional key left out of grup.ini arrives as an empty text or 0.
        QCOMPARE(f.select(QStringLiteral("SELECT AKTARIM_SIRA, GRUP_ADI, AKTIF, LISTEDE_GOSTER, "
                                         "IS_PLANI, DBBIRLESTIR, ALAN_ISMI, BAGIMLILIK, "
                                         "length(DOGRULAMASQL) FROM AKTARIM_GRUPLARI ORDER BY ID")),
                 (QStringList{"1|Personel Bilgileri|1|1|1|0|||0", "2|Pasif Grup|0|1|0|0|||0",
                              "3|Gizli Grup|1|0|0|0|||0",
                              "200|Hasta Bilgileri (Şahıs)|1|1|0|1|H.KURUM_ID|1,3|115",
                              "1000|Son Grup|1|1|0|0||-|0"}));
        // Statement files in the order of their numbers, their first line the description.
        QCOMPARE(
            f.select(QStringLiteral("SELECT TIP, SIRA, UPDATEBILGISI, SQL FROM "
                                    "AKTARIM_FIRMA_SQL WHERE GRUP_ID IS NULL ORDER BY ID")),
            (QStringList{"0|1|Birinci|CREATE INDEX A ON T (X)",
                         "0|2|İkinci|CREATE INDEX B ON T (Y)", "0|3|Üçüncü|CREATE INDEX C ON T (Z)",
                         "2|1|Vefat|UPDATE %nrvl.HASTA SET D = 'V'",
                         "2|2|Aile|UPDATE %nrvl.S_AILE SET N = 0"}));
        // Joining over GRUP_ID proves that each check hangs on its own group. SIRA comes from the
        // number in the file name, so both files of kontrol give 1 and 2, and the two heading
        // lines are no longer part of SORGU.
        QCOMPARE(
            f.select(QStringLiteral("SELECT g.GRUP_ADI, k.SIRA, k.TABLO_ISMI, k.ACIKLAMA, "
                                    "k.SORGU FROM FIRMA_TABLO_KONTROL k JOIN "
                                    "AKTARIM_GRUPLARI g ON g.ID = k.GRUP_ID ORDER BY k.ID")),
            (QStringList{"Personel Bilgileri|1|S_PERSONEL|Personel var mı?|SELECT 1 FROM "
                         "%nrvl.S_PERSONEL",
                         "Personel Bilgileri|2|S_GOREV|Görevler|SELECT 1 FROM %nrvl.S_GOREV"}));
        // The inner join leaves just the statements that belong to a group. They carry TIP 1,
        // while set-up statements have 0 and completion statements 2.
        QCOMPARE(f.select(QStringLiteral("SELECT g.GRUP_ADI, s.TIP, s.UPDATEBILGISI FROM "
                                         "AKTARIM_FIRMA_SQL s JOIN AKTARIM_GRUPLARI g ON g.ID = "
                                         "s.GRUP_ID ORDER BY s.ID")),
                 (QStringList{"Personel Bilgileri|1|Görev kodları", "Personel Bilgileri|1|Adlar",
                              "Hasta Bilgileri (Şahıs)|1|Yaş"}));
    }

    // An import is a replacement and not a merge: what the new folder lacks must vanish from the
    // firm. Both firms start with the same catalogue, so a delete that forgot its FIRMA_ID
    // condition would show in the counts for firm 2.
    void importReplacesTheWholeCatalogueOfOneFirm() {
        CentralFixture f;
        addFirms(f);
        const QString first = f.path(QStringLiteral("ilk"));
        QVERIFY(CatalogueFiles::write(first, CatalogueFiles::sample()));
        f.admin().importCatalogue(1, first);
        f.admin().importCatalogue(2, first);
        // The second folder has one group and one completion statement, and no set-up statements
        // or checks. That makes leftovers of the first import easy to see in each table.
        const QString second = f.path(QStringLiteral("ikinci"));
        QVERIFY(CatalogueFiles::write(
            second, {{"gruplar/005-yeni/grup.ini",
                      CatalogueFiles::groupIni({"GRUP_ADI=Yeni", "AKTARIM_SIRA=5"})},
                     {"tamamlama/01.sql", "-- UPDATEBILGISI: Son\nSELECT 1"}}));
        // The two imports before took ten group ids. This one removes the five of firm 1 and adds
        // one group, so the last check, five rows with ID up to 10, holds only if the new group
        // got a higher id.
        f.admin().importCatalogue(1, second);
        QCOMPARE(
            f.select(QStringLiteral("SELECT GRUP_ADI FROM AKTARIM_GRUPLARI WHERE FIRMA_ID = 1")),
            QStringList{"Yeni"});
        // Eight statements of the first import are gone, and the single one left is the completion
        // statement, with TIP 2.
        QCOMPARE(f.select(QStringLiteral("SELECT TIP, UPDATEBILGISI FROM AKTARIM_FIRMA_SQL WHERE "
                                         "FIRMA_ID = 1")),
                 QStringList{"2|Son"});
        // The new catalogue has no checks at all, so the old ones must be removed even though
        // nothing takes their place.
        QCOMPARE(f.select(QStringLiteral("SELECT COUNT(*) FROM FIRMA_TABLO_KONTROL WHERE "
                                         "FIRMA_ID = 1")),
                 QStringList{"0"});
        // The other firm keeps its catalogue.
        QCOMPARE(
            f.select(QStringLiteral("SELECT COUNT(*) FROM AKTARIM_GRUPLARI WHERE FIRMA_ID = 2")),
            QStringList{"5"});
        // Eight is the sum of three set-up statements, two completion statements and three update
        // statements belonging to groups.
        QCOMPARE(
            f.select(QStringLiteral("SELECT COUNT(*) FROM AKTARIM_FIRMA_SQL WHERE FIRMA_ID = 2")),
            QStringList{"8"});
        // Ids are not given again: an old group id names no new group.
        QCOMPARE(f.select(QStringLiteral("SELECT COUNT(*) FROM AKTARIM_GRUPLARI WHERE ID <= 10")),
                 QStringList{"5"});
    }

    // Each row turns the good sample into a folder with a fault and lists pieces of the error text
    // that must all appear. The pieces are searched for, not compared whole, so some give the full
    // path and others only its end.
    void brokenFolderChangesNothing_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("messages");
        // The Change runs later, in the test function, when the locals here are gone. The capture
        // by value therefore matters: it copies path and bytes out of the references, while a
        // capture by reference would dangle.
        const auto set = [](const QString &path, const QByteArray &bytes) {
            return Change([=](Files &files) { CatalogueFiles::set(files, path, bytes); });
        };
        const auto ini = [](const QStringList &lines) { return CatalogueFiles::groupIni(lines); };
        const QString personel = QStringLiteral("gruplar/001-personel/");

        // Setting a file replaces its whole content, so the required keys are written again.
        // Otherwise the missing keys would be faults as well and the row would not show the
        // unknown key alone.
        QTest::newRow("unknown key")
            << set(personel + "grup.ini",
                   ini({"GRUP_ADI=Personel", "AKTARIM_SIRA=1", "GRUP_ADII=x"}))
            << QStringList{"gruplar/001-personel/grup.ini: tanınmayan anahtar \"GRUP_ADII\""};
        QTest::newRow("unknown section")
            << set(personel + "grup.ini",
                   ini({"GRUP_ADI=Personel", "AKTARIM_SIRA=1", "[Diger]", "A=1"}))
            << QStringList{"001-personel/grup.ini: tanınmayan bölüm [Diger]"};
        // Keys are matched without regard to case, so grup_adi counts as a second GRUP_ADI. The
        // message names the key in its standard spelling.
        QTest::newRow("key written twice")
            << set(personel + "grup.ini",
                   ini({"GRUP_ADI=Personel", "AKTARIM_SIRA=1", "grup_adi=Başka"}))
            << QStringList{"001-personel/grup.ini: GRUP_ADI birden çok kez"};
        QTest::newRow("missing GRUP_ADI")
            << set(personel + "grup.ini", ini({"AKTARIM_SIRA=1"}))
            << QStringList{"001-personel/grup.ini: GRUP_ADI yazılmamış"};
        // Blanks around an unquoted value do not count, so three spaces are the same as no name. A
        // name that needs its outer blanks has to stand in quotes, as group 8 in awkward() does.
        QTest::newRow("blank GRUP_ADI")
            << set(personel + "grup.ini", ini({"GRUP_ADI=   ", "AKTARIM_SIRA=1"}))
            << QStringList{"GRUP_ADI yazılmamış"};
        QTest::newRow("non-numeric AKTARIM_SIRA")
            << set(personel + "grup.ini", ini({"GRUP_ADI=Personel", "AKTARIM_SIRA=bir"}))
            << QStringList{"001-personel/grup.ini: AKTARIM_SIRA bir tam sayı olmalı: \"bir\""};
        // A minus sign gets the same answer as a word: the number has to be whole and may not be
        // negative.
        QTest::newRow("negative AKTARIM_SIRA")
            << set(personel + "grup.ini", ini({"GRUP_ADI=Personel", "AKTARIM_SIRA=-1"}))
            << QStringList{"AKTARIM_SIRA bir tam sayı olmalı"};
        QTest::newRow("missing AKTARIM_SIRA")
            << set(personel + "grup.ini", ini({"GRUP_ADI=Personel"}))
            << QStringList{"AKTARIM_SIRA yazılmamış"};
        // The folder's name agrees with its number, so the only fault is that two groups share
        // number 1. The message stands at 001-personel and points to 001-kopya, which comes first
        // by name.
        QTest::newRow("duplicate order numbers")
            << set("gruplar/001-kopya/grup.ini", ini({"GRUP_ADI=Kopya", "AKTARIM_SIRA=1"}))
            << QStringList{"gruplar/001-personel/grup.ini: AKTARIM_SIRA 1 gruplar/001-kopya "
                           "grubunda da var"};
        // The folder name must begin with the group's number filled up to three digits: 4 asks for
        // 004, but the folder says 001.
        QTest::newRow("folder number differs from AKTARIM_SIRA")
            << set(personel + "grup.ini", ini({"GRUP_ADI=Personel", "AKTARIM_SIRA=4"}))
            << QStringList{"AKTARIM_SIRA 4, klasör adı 004 ile başlamalı"};
        const QString hasta = QStringLiteral("gruplar/200-hasta/grup.ini");
        // This lambda is called only while the function is running, so capturing by reference is
        // enough here; the Change it returns gets its own copies from set().
        const auto hastaIni = [&](const char *bagimlilik) {
            return set(hasta, ini({"GRUP_ADI=Hasta Bilgileri (Şahıs)", "AKTARIM_SIRA=200",
                                   QStringLiteral("BAGIMLILIK=") + QLatin1String(bagimlilik)}));
        };
        // The sample has groups 1, 2, 3, 200 and 1000. In the list 1,7 the first number is found
        // and the second is not, and the message names just the one that is missing.
        QTest::newRow("dependency on an unknown group")
            << hastaIni("1,7")
            << QStringList{"gruplar/200-hasta/grup.ini: BAGIMLILIK: 7 sıra numaralı bir grup yok"};
        // The repeated number is not next to its first occurrence, so comparing neighbours would
        // not find it.
        QTest::newRow("dependency written twice")
            << hastaIni("1,3,1")
            << QStringList{"gruplar/200-hasta/grup.ini: BAGIMLILIK: Bağımlılıkta 1 sıra numarası "
                           "birden çok kez yazılmış"};
        // The list takes commas only. With a semicolon the whole value is refused as malformed
        // instead of being read as far as the 1.
        QTest::newRow("dependency not a list")
            << hastaIni("1;3") << QStringList{"200-hasta/grup.ini: BAGIMLILIK: Bağımlılık sıra"};
        // A group that depends on itself is the shortest cycle, reported in the same form as a
        // longer one: 200 → 200.
        QTest::newRow("dependency on itself")
            << hastaIni("200")
            << QStringList{"gruplar/200-hasta/grup.ini: BAGIMLILIK döngü oluşturuyor: 200 (Hasta "
                           "Bilgileri (Şahıs)) → 200"};
        // The loop runs 3 → 200 → 1000 → 3. The message starts at the group with the lowest
        // number, although the files are changed in another order here, and ends by repeating that
        // group so that the chain reads as closed.
        QTest::newRow("dependencies in a cycle")
            << Change([hasta, ini](Files &files) {
                   CatalogueFiles::set(files, hasta,
                                       ini({"GRUP_ADI=Hasta Bilgileri (Şahıs)", "AKTARIM_SIRA=200",
                                            "BAGIMLILIK=1000"}));
                   CatalogueFiles::set(
                       files, "gruplar/1000-son/grup.ini",
                       ini({"GRUP_ADI=Son Grup", "AKTARIM_SIRA=1000", "BAGIMLILIK=3"}));
                   CatalogueFiles::set(
                       files, "gruplar/003-gizli/grup.ini",
                       ini({"GRUP_ADI=Gizli Grup", "AKTARIM_SIRA=3", "BAGIMLILIK=200"}));
               })
            << QStringList{"gruplar/003-gizli/grup.ini: BAGIMLILIK döngü oluşturuyor: 3 (Gizli "
                           "Grup) → 200 (Hasta Bilgileri (Şahıs)) → 1000 (Son Grup) → 3"};
        // No cycle here, since group 1000 does not depend on 200. The fault is the order: groups
        // are transferred by rising number, so group 200 would run before the group it waits for.
        QTest::newRow("dependency on a later group")
            << hastaIni("1000")
            << QStringList{"gruplar/200-hasta/grup.ini: BAGIMLILIK: 1000 (Son Grup) bu gruptan "
                           "sonra aktarılıyor"};
        QTest::newRow("flag neither 0 nor 1")
            << set(personel + "grup.ini",
                   ini({"GRUP_ADI=Personel", "AKTARIM_SIRA=1", "AKTIF=evet"}))
            << QStringList{"001-personel/grup.ini: AKTIF 0 ya da 1 olmalı: \"evet\""};
        // Other files of the group stay in place, so the folder is still there and must be
        // reported for lacking its grup.ini rather than be overlooked.
        QTest::newRow("group folder without grup.ini") << Change([](Files &files) {
            CatalogueFiles::remove(files, "gruplar/001-personel/grup.ini");
        }) << QStringList{"gruplar/001-personel/grup.ini: dosya yok"};
        QTest::newRow("group folder not numbered")
            << set("gruplar/personel/grup.ini", ini({"GRUP_ADI=P", "AKTARIM_SIRA=9"}))
            << QStringList{"gruplar/personel: grup klasörü <sıra no>-<ad> biçiminde"};
        // The number in the folder name needs at least three digits, so 09 is refused although it
        // equals AKTARIM_SIRA. More digits are allowed where the number needs them, as in
        // 1000-son.
        QTest::newRow("order number of two digits")
            << set("gruplar/09-x/grup.ini", ini({"GRUP_ADI=P", "AKTARIM_SIRA=9"}))
            << QStringList{"gruplar/09-x: grup klasörü"};
        // An unexpected name inside a group is an error. If it were passed over, a misspelt
        // FIRMASQL.sql would import as a group with an empty query and nobody would be told.
        QTest::newRow("misspelt statement file")
            << set(personel + "FIRMA_SQL.sql", "SELECT 1")
            << QStringList{"gruplar/001-personel/FIRMA_SQL.sql: beklenmeyen dosya"};
        // The message names the folder itself and not the file in it, since nothing below an
        // unknown folder can have a meaning.
        QTest::newRow("misspelt folder in a group")
            << set(personel + "kontroller/01.sql", "-- TABLO_ISMI: A\n-- ACIKLAMA: B\nSELECT 1")
            << QStringList{"gruplar/001-personel/kontroller: beklenmeyen"};
        // At the top level only folders are held to this rule; a loose file or a hidden folder
        // there is accepted, as looseFilesBesideTheFoldersAreLeftAlone shows.
        QTest::newRow("misspelt folder at the top")
            << set("kurulm/01.sql", "-- UPDATEBILGISI: A\nSELECT 1")
            << QStringList{"kurulm: tanınmayan klasör"};
        // A missing gruplar folder is a fault, but an existing one without groups is a valid,
        // empty catalogue, which the export test uses. The difference guards against importing
        // from a wrong folder and wiping the firm's catalogue.
        QTest::newRow("no group folder")
            << Change([](Files &files) { CatalogueFiles::remove(files, "gruplar"); })
            << QStringList{"gruplar: klasör yok"};
        QTest::newRow("statement file not numbered")
            << set("kurulum/ilk.sql", "-- UPDATEBILGISI: A\nSELECT 1")
            << QStringList{"kurulum/ilk.sql: beklenmeyen dosya"};
        // Names are compared by their number: 1.sql and 01.sql both mean 1, which would leave the
        // order of the two statements open.
        QTest::newRow("one number twice")
            << set("kurulum/1.sql", "-- UPDATEBILGISI: A\nSELECT 1")
            << QStringList{"kurulum/1.sql: sıra numarası 01.sql dosyasında da var"};
        // Spaces, tabs and either kind of line ending after the description line still count as no
        // statement.
        QTest::newRow("empty set-up statement")
            << set("kurulum/01.sql", "-- UPDATEBILGISI: Boş\n  \r\n\t\n")
            << QStringList{"kurulum/01.sql: SQL komutu boş"};
        // With nothing in the file, the missing description line is the fault to report, because
        // that line is looked for before the SQL.
        QTest::newRow("empty file") << set("tamamlama/02.sql", "")
                                    << QStringList{"tamamlama/02.sql: \"-- UPDATEBILGISI: "
                                                   "<açıklama>\" satırı eksik"};
        QTest::newRow("completion without its description line")
            << set("tamamlama/01.sql", "UPDATE T SET A = 1")
            << QStringList{"tamamlama/01.sql: \"-- UPDATEBILGISI: <açıklama>\" satırı eksik"};
        // The marker must be spelt exactly; one blank inside UPDATEBILGISI makes the line an
        // ordinary SQL comment, and the description then counts as missing.
        QTest::newRow("group update without its description line")
            << set(personel + "update/02.sql", "-- UPDATE BILGISI: x\nUPDATE T SET A = 1")
            << QStringList{"gruplar/001-personel/update/02.sql: \"-- UPDATEBILGISI"};
        QTest::newRow("empty group update")
            << set(personel + "update/01.sql", "-- UPDATEBILGISI: x")
            << QStringList{"gruplar/001-personel/update/01.sql: SQL komutu boş"};
        QTest::newRow("check without ACIKLAMA line")
            << set(personel + "kontrol/02.sql", "-- TABLO_ISMI: S_GOREV\nSELECT 1")
            << QStringList{"gruplar/001-personel/kontrol/02.sql: \"-- ACIKLAMA: <açıklama>\""};
        // The two heading lines have a fixed order. The first line has to be TABLO_ISMI, so with
        // the lines swapped that one is reported, although both are present.
        QTest::newRow("check lines swapped")
            << set(personel + "kontrol/01.sql", "-- ACIKLAMA: a\n-- TABLO_ISMI: b\nSELECT 1")
            << QStringList{"kontrol/01.sql: \"-- TABLO_ISMI: <açıklama>\" satırı eksik"};
        QTest::newRow("empty check query")
            << set(personel + "kontrol/01.sql", "-- TABLO_ISMI: a\n-- ACIKLAMA: b\n")
            << QStringList{"gruplar/001-personel/kontrol/01.sql: SQL komutu boş"};
        // 0xDE opens a character of two bytes in UTF-8, but 0xFD cannot be its second byte.
        // Decoding leniently would put replacement characters into the stored SQL without a word.
        QTest::newRow("not UTF-8")
            << set(personel + "FIRMASQL.sql", QByteArray("SELECT '\xDE\xFD' FROM T"))
            << QStringList{"gruplar/001-personel/FIRMASQL.sql: UTF-8 olarak yazılmamış"};
        // "KOÇ" in windows-1254: the last byte alone would start a character of two bytes.
        QTest::newRow("not UTF-8 in its last byte only")
            << set(personel + "FIRMASQL.sql", QByteArray("SELECT 1 AS KO\xC7"))
            << QStringList{"gruplar/001-personel/FIRMASQL.sql: UTF-8 olarak yazılmamış"};
        // Statement files with a heading are held to the same encoding rule as the plain SQL
        // files; 0xFE occurs nowhere in UTF-8.
        QTest::newRow("update statement not UTF-8")
            << set(personel + "update/01.sql",
                   QByteArray("-- UPDATEBILGISI: x\nUPDATE T SET A = '\xFE'"))
            << QStringList{"gruplar/001-personel/update/01.sql: UTF-8 olarak yazılmamış"};
        // The length is given because a text literal taken as a C string would end at the NUL and
        // leave the array empty.
        const QByteArray nul("\0", 1);
        // The NUL is valid UTF-8, so the encoding check alone would let it through. Whatever reads
        // the text as a C string would stop there and lose the second SELECT.
        QTest::newRow("NUL in a set-up statement")
            << set("kurulum/01.sql", "-- UPDATEBILGISI: A\nSELECT 1" + nul + "; SELECT 2")
            << QStringList{"kurulum/01.sql: NUL baytı içeriyor"};
        QTest::newRow("NUL in an update statement")
            << set(personel + "update/01.sql", "-- UPDATEBILGISI: x\nUPDATE T" + nul)
            << QStringList{"gruplar/001-personel/update/01.sql: NUL baytı içeriyor"};
        QTest::newRow("NUL in a group's query")
            << set(personel + "INSERTSQL.sql", "INSERT INTO T " + nul + "%s")
            << QStringList{"gruplar/001-personel/INSERTSQL.sql: NUL baytı içeriyor"};
        QTest::newRow("NUL in a check query")
            << set(personel + "kontrol/01.sql", "-- TABLO_ISMI: a\n-- ACIKLAMA: b\nSELECT " + nul)
            << QStringList{"gruplar/001-personel/kontrol/01.sql: NUL baytı içeriyor"};
        QTest::newRow("NUL in grup.ini")
            << set(personel + "grup.ini", ini({"GRUP_ADI=Personel" + nul, "AKTARIM_SIRA=1"}))
            << QStringList{"gruplar/001-personel/grup.ini: NUL baytı içeriyor"};
        // One character above the limit of 100000. The text is plain ASCII, so characters and
        // bytes are the same number here.
        QTest::newRow("source query longer than the workspace holds")
            << set(personel + "FIRMASQL.sql", QByteArray(100001, 'x'))
            << QStringList{"FIRMASQL.sql: FIRMASQL en çok 100000 karakter olabilir"};
        // Again one above the limit: 101 characters where 100 are allowed.
        QTest::newRow("merge fragment too long")
            << set(personel + "grup.ini",
                   ini({"GRUP_ADI=P", "AKTARIM_SIRA=1", "ALAN_ISMI=" + QString(101, 'a')}))
            << QStringList{"ALAN_ISMI en çok 100 karakter"};
        // Two faults in two different files, and both must be in the one error text. The reader
        // has to collect what it finds instead of stopping at the first fault.
        QTest::newRow("every fault listed")
            << Change([=](Files &files) {
                   CatalogueFiles::set(files, personel + "grup.ini", ini({"AKTARIM_SIRA=1"}));
                   CatalogueFiles::set(files, "kurulum/01.sql", "SELECT 1");
               })
            << QStringList{"001-personel/grup.ini: GRUP_ADI yazılmamış",
                           "kurulum/01.sql: \"-- UPDATEBILGISI"};
    }
    // Firm 1 gets a good catalogue first, so that a refused import has something it could damage.
    // An import that deleted the old rows before checking the folder would be caught by the
    // comparisons at the end.
    void brokenFolderChangesNothing() {
        QFETCH(Change, change);
        QFETCH(QStringList, messages);
        CentralFixture f;
        addFirms(f);
        const QString good = f.path(QStringLiteral("iyi"));
        QVERIFY(CatalogueFiles::write(good, CatalogueFiles::sample()));
        f.admin().importCatalogue(1, good);
        const QStringList rowsBefore = catalogueRows(f);

        // A fresh copy of the sample is changed and written beside the good folder, so the good
        // one stays as it was.
        Files files = CatalogueFiles::sample();
        change(files);
        const QString broken = f.path(QStringLiteral("bozuk"));
        QVERIFY(CatalogueFiles::write(broken, files));
        // Taken after the good import and after writing the broken folder, so the only thing that
        // can change it from here on is the refused import.
        const QByteArray before = f.databaseBytes();
        // The folder as an absolute path and as one relative to the working folder.
        for (const QString &folder : {broken, QStringLiteral("bozuk")}) {
            QString error;
            // The working folder is set for the absolute path as well, where it makes no
            // difference; for the bare name it is what makes the folder resolvable. The error is
            // caught inside the inner lambda, so inFolder returns normally.
            inFolder(f.path(QString()),
                     [&] { error = messageOf([&] { f.admin().importCatalogue(1, folder); }); });
            // An empty text means that no error was thrown, that is, the broken folder was
            // imported.
            QVERIFY2(!error.isEmpty(), qPrintable(folder));
            for (const QString &message : messages)
                QVERIFY2(error.contains(message), qPrintable(error));
            // The error must name the folder in the form the caller gave, so the relative round
            // expects the bare name; separators are those of the platform.
            QVERIFY2(error.contains(QDir::toNativeSeparators(folder)), qPrintable(error));
            QCOMPARE(f.databaseBytes(), before);
            QCOMPARE(catalogueRows(f), rowsBefore);
        }
    }

    // Here the catalogue itself is good, or not a folder at all, and the fault lies in the
    // arguments. Each row has just one wrong argument, so its message cannot come from the other.
    void refusedImportTarget_data() {
        QTest::addColumn<qint64>("firm");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown firm") << qint64(99) << "iyi"
                                      << "Firma bulunamadı: 99";
        QTest::newRow("missing folder") << qint64(1) << "yok"
                                        << "Katalog klasörü bulunamadı";
        // The path exists but is a file, which gets the same message as a path that does not
        // exist.
        QTest::newRow("a file, not a folder") << qint64(1) << "iyi/kurulum/01.sql"
                                              << "Katalog klasörü bulunamadı";
    }
    // The catalogue is imported for firm 2, which none of the rows names as target. A refused
    // import must leave that firm's data alone too.
    void refusedImportTarget() {
        QFETCH(qint64, firm);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        CentralFixture f;
        addFirms(f);
        QVERIFY(CatalogueFiles::write(f.path(QStringLiteral("iyi")), CatalogueFiles::sample()));
        f.admin().importCatalogue(2, f.path(QStringLiteral("iyi")));
        const QByteArray before = f.databaseBytes();
        // QFAIL leaves the test at once by returning, so the handler below sees only what
        // importCatalogue throws, and the comparison after it runs only for a refused import.
        try {
            f.admin().importCatalogue(firm, f.path(folder));
            QFAIL("hata bekleniyordu");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QCOMPARE(f.databaseBytes(), before);
    }

    // A group's section written with blanks inside its brackets is the section [Grup].
    void groupSectionWithBlanksInsideItsBrackets() {
        CentralFixture f;
        addFirms(f);
        Files files = CatalogueFiles::sample();
        // The bytes are written out by hand, because the blanks inside the brackets are the very
        // thing under test. The name differs from the sample's Personel Bilgileri, so finding it
        // in the result proves that the section was read.
        CatalogueFiles::set(files, "gruplar/001-personel/grup.ini",
                            "[ Grup ]\nGRUP_ADI=Personel\nAKTARIM_SIRA=1\nIS_PLANI=1\n");
        QVERIFY(CatalogueFiles::write(f.path(QStringLiteral("k")), files));
        const FirmCatalogue catalogue = f.admin().importCatalogue(1, f.path(QStringLiteral("k")));
        QCOMPARE(catalogue.gruplar.first().grupAdi, QStringLiteral("Personel"));
        QVERIFY(catalogue.gruplar.first().isPlani);
    }

    // Neither entry belongs to the format: a file at the top level and a hidden folder. The import
    // must succeed and still count five groups, whereas a visible unknown folder such as kurulm is
    // refused.
    void looseFilesBesideTheFoldersAreLeftAlone() {
        CentralFixture f;
        addFirms(f);
        Files files = CatalogueFiles::sample();
        CatalogueFiles::set(files, "BENIOKU.md", "# Katalog");
        CatalogueFiles::set(files, ".gizli/x", "y");
        QVERIFY(CatalogueFiles::write(f.path(QStringLiteral("k")), files));
        QCOMPARE(f.admin().importCatalogue(1, f.path(QStringLiteral("k"))).gruplar.size(), 5);
    }

#ifdef Q_OS_UNIX
    // What stands in place of a file or folder of the catalogue but cannot be read as one is
    // refused with its path, never opened (a FIFO would wait for ever), never passed over.
    void specialEntriesAreRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // The common end of the messages for entries that are neither a regular file nor a folder.
        // The last two rows expect a different text, since there the entry is of the right kind
        // but its content cannot be read.
        const QString special = QStringLiteral(": düzenli bir dosya ya da klasör değil");
        const QString personel = QStringLiteral("gruplar/001-personel/");
        QTest::newRow("FIFO for a set-up statement") << "kurulum/01.sql"
                                                     << "fifo"
                                                     << "kurulum/01.sql" + special;
        QTest::newRow("FIFO for a group's query") << personel + "FIRMASQL.sql"
                                                  << "fifo" << personel + "FIRMASQL.sql" + special;
        QTest::newRow("FIFO for grup.ini") << personel + "grup.ini"
                                           << "fifo" << personel + "grup.ini" + special;
        QTest::newRow("dangling link for an update statement")
            << personel + "update/01.sql"
            << "dangling" << personel + "update/01.sql" + special;
        QTest::newRow("dangling link for a check query")
            << personel + "kontrol/02.sql"
            << "dangling" << personel + "kontrol/02.sql" + special;
        // Following the link finds nothing, so a plain existence test would take the completion
        // folder for absent and import the catalogue without its statements.
        QTest::newRow("dangling link for the completion folder") << "tamamlama"
                                                                 << "dangling"
                                                                 << "tamamlama" + special;
        QTest::newRow("dangling link for a group's update folder")
            << personel + "update"
            << "dangling" << personel + "update" + special;
        QTest::newRow("device for a completion statement") << "tamamlama/01.sql"
                                                           << "device"
                                                           << "tamamlama/01.sql" + special;
        // The device reads as an empty file, and an empty description is allowed. Without a look
        // at the kind of entry this one would import quietly as a group without a description.
        QTest::newRow("device for a group's description")
            << personel + "aciklama.txt"
            << "device" << personel + "aciklama.txt" + special;
        QTest::newRow("a read that fails") << "kurulum/02.sql"
                                           << "read error"
                                           << "kurulum/02.sql: okunamadı";
        QTest::newRow("no read permission") << "kurulum/02.sql"
                                            << "unreadable"
                                            << "kurulum/02.sql: okunamadı";
    }
    // Builds one good import as the state to protect, then a second copy of the sample in which a
    // single entry is replaced by the kind the row asks for.
    void specialEntriesAreRefused() {
        QFETCH(QString, path);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        CentralFixture f;
        addFirms(f);
        const QString good = f.path(QStringLiteral("iyi"));
        QVERIFY(CatalogueFiles::write(good, CatalogueFiles::sample()));
        f.admin().importCatalogue(1, good);
        const QByteArray before = f.databaseBytes();

        const QString folder = f.path(QStringLiteral("ozel"));
        QVERIFY(CatalogueFiles::write(folder, CatalogueFiles::sample()));
        const QString target = QDir(folder).filePath(path);
        // The place has to be free before something else can be put there. A folder goes with its
        // content, a file is removed, and a path the sample does not have needs nothing.
        QVERIFY(QFileInfo(target).isDir() ? QDir(target).removeRecursively()
                                          : (!QFileInfo::exists(target) || QFile::remove(target)));
        if (kind == QLatin1String("fifo")) {
            // mkfifo answers 0 when the FIFO was made. Nothing ever writes to it, so an import
            // that opened it for reading would hang instead of failing.
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else if (kind == QLatin1String("dangling")) {
            // The link points to a name that is never created in this folder, which is what makes
            // it dangle.
            QVERIFY(QFile::link(QDir(folder).filePath(QStringLiteral("yok")), target));
        } else if (kind == QLatin1String("device")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), target));
        } else if (kind == QLatin1String("read error")) {
            // The process's own memory reads with an error from its first byte.
            if (!QFileInfo::exists(QStringLiteral("/proc/self/mem")))
                QSKIP("No /proc/self/mem here.");
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), target));
        } else {
            // The file is written again with a valid statement, so its permissions are the only
            // reason left for a refusal.
            QVERIFY(CatalogueFiles::write(folder, {{path, "-- UPDATEBILGISI: A\nSELECT 2"}}));
            QVERIFY(QFile::setPermissions(target, QFileDevice::WriteOwner));
            // A user such as root can read the file whatever its permission bits say. The import
            // would then rightly succeed, so the row is skipped rather than failed.
            QFile probe(target);
            if (probe.open(QIODevice::ReadOnly))
                QSKIP("Permission bits do not stop this user's reads.");
        }
        // If the import went through there would be no error text to search, and the check on the
        // next line would fail.
        const QString error = messageOf([&] { f.admin().importCatalogue(1, folder); });
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(f.databaseBytes(), before);
    }
#endif

    // The demo's catalogue imported from its folder written as an absolute path and in relative
    // forms gives the same central rows, every group's update statements included.
    void relativeFolderImportsTheSame_data() {
        // Each row pairs a working folder with a path that leads from there to the same catalogue,
        // as in demo/sema with ../katalog/sqlite.
        QTest::addColumn<QString>("workingFolder"); // inside the source tree
        QTest::addColumn<QString>("folder");
        QTest::newRow("relative") << "."
                                  << "demo/katalog/sqlite";
        QTest::newRow("relative with ./") << "demo"
                                          << "./katalog/sqlite";
        QTest::newRow("relative through ..") << "demo/sema"
                                             << "../katalog/sqlite";
    }
    // Firm 2 gets the catalogue by its absolute path and serves as the reference; firm 1 gets it
    // by the relative one. The firms share a database, so the two sets of rows can be compared
    // directly.
    void relativeFolderImportsTheSame() {
        QFETCH(QString, workingFolder);
        QFETCH(QString, folder);
        const QDir source(TestDirs::sourceDir());
        const QString absolute = source.filePath(QStringLiteral("demo/katalog/sqlite"));
        // The empty source folder is tested separately, because QDir takes an empty path for the
        // current folder and might then find something unrelated.
        if (TestDirs::sourceDir().isEmpty() || !QFileInfo(absolute).isDir())
            QSKIP("The demo's catalogue is not at hand (AKTARIM_SOURCE_DIR).");
        CentralFixture f;
        addFirms(f);
        f.admin().importCatalogue(2, absolute);
        inFolder(source.filePath(workingFolder), [&] { f.admin().importCatalogue(1, folder); });
        const QStringList expected = firmRows(f, 2);
        // Guards the comparison below: if the reference held no update statements of groups, equal
        // rows would say nothing about them.
        QVERIFY(!f.select(QStringLiteral("SELECT 1 FROM AKTARIM_FIRMA_SQL WHERE FIRMA_ID = 2 "
                                         "AND GRUP_ID IS NOT NULL"))
                     .isEmpty());
        QCOMPARE(firmRows(f, 1), expected);
    }

    void exportThenImportGivesTheSameCatalogue_data() {
        // Rows range from awkward texts to a catalogue with nothing in it. The hidden .keep file
        // is there only to make the gruplar folder exist, and it is not taken for a group.
        QTest::addColumn<Files>("files");
        // Folders named relative to the working folder (the fixture's folder) or absolute.
        QTest::addColumn<bool>("relative");
        QTest::newRow("awkward texts") << awkward() << false;
        QTest::newRow("sample") << CatalogueFiles::sample() << false;
        QTest::newRow("sample, relative folders") << CatalogueFiles::sample() << true;
        QTest::newRow("empty catalogue") << Files{{"gruplar/.keep", ""}} << false;
        const QString demo =
            QDir(TestDirs::sourceDir()).filePath(QStringLiteral("demo/katalog/sqlite"));
        // The demo's rows are added only where the source tree is at hand; elsewhere the test
        // simply runs with the rows above.
        if (!TestDirs::sourceDir().isEmpty() && QFileInfo(demo).isDir()) {
            QTest::newRow("demo catalogue") << CatalogueFiles::read(demo) << false;
            QTest::newRow("demo catalogue, relative folders") << CatalogueFiles::read(demo) << true;
        }
    }
    // The catalogue goes round twice: folder to firm 1, export, that export to firm 2, export
    // again. A text changed by either direction would differ in one of the comparisons on the way.
    void exportThenImportGivesTheSameCatalogue() {
        QFETCH(Files, files);
        QFETCH(bool, relative);
        CentralFixture f;
        addFirms(f);
        // For a relative row this returns the bare name, which inFolder resolves against the
        // fixture's folder. Both forms therefore mean the same place, and the absolute paths below
        // can be used to read the results.
        const auto where = [&](const QString &name) { return relative ? name : f.path(name); };
        const QString source = f.path(QStringLiteral("kaynak"));
        QVERIFY(CatalogueFiles::write(source, files));
        const QString first = f.path(QStringLiteral("ilk"));
        // The parent folder ikinci does not exist yet, so the export has to create more than one
        // level.
        const QString second = f.path(QStringLiteral("ikinci/alt"));
        FirmCatalogue imported;
        // A QVERIFY that fails in here returns from the lambda only; the test is marked as failed,
        // but the comparisons after the block still run.
        inFolder(f.path(QString()), [&] {
            imported = f.admin().importCatalogue(1, where(QStringLiteral("kaynak")));
            const FirmCatalogue exported =
                f.admin().exportCatalogue(1, where(QStringLiteral("ilk")));
            QVERIFY(exported == imported);
            // The export's return value alone would not prove what was written, so the folder is
            // read again from disk.
            QVERIFY(CatalogueFolder::read(where(QStringLiteral("ilk"))) == imported);
            f.admin().importCatalogue(2, where(QStringLiteral("ilk")));
            QVERIFY(f.admin().exportCatalogue(2, where(QStringLiteral("ikinci/alt"))) == imported);
        });
        // The two exports are compared with each other and not with the source. A source may hold
        // empty files or a folder such as 007-ozel, which an export leaves out or names
        // differently.
        QCOMPARE(CatalogueFiles::read(second), CatalogueFiles::read(first));
        // Both firms hold the same catalogue, field for field but for their ids.
        QCOMPARE(firmRows(f, 2), firmRows(f, 1));
    }

    // Looks at single fields of the imported catalogue, where the round trip test could miss a
    // text that was altered the same way each time.
    void awkwardTextsArriveUnchanged() {
        CentralFixture f;
        addFirms(f);
        const QString source = f.path(QStringLiteral("kaynak"));
        QVERIFY(CatalogueFiles::write(source, awkward()));
        const FirmCatalogue c = f.admin().importCatalogue(1, source);
        QCOMPARE(c.gruplar.size(), 2);
        const CatalogueGroup &g = c.gruplar.at(0);
        QCOMPARE(g.grupAdi, QStringLiteral("Şahıs Çocuk İzlemleri ve Öğrenci'nin Ğ ı ü"));
        QCOMPARE(g.alanIsmi, QStringLiteral("AND K.KURUM = 'Ş'"));
        QCOMPARE(g.grupAciklama, QStringLiteral("Açıklama: \"tırnak\" ve 'kesme'\nikinci satır  "));
        // This file has no heading lines, so its first comment line stays part of the query. The
        // mixed line endings, the tab and the two line ends at the close are kept as well.
        QCOMPARE(g.firmaSql, QStringLiteral("-- baştaki açıklama satırı kalır\nSELECT 'O''Brien' "
                                            "AS AD,\r\n       \"Ş\" AS B\nFROM [İZLEM]\tWHERE X "
                                            "<> ''\n\n"));
        QCOMPARE(g.truncateSql, QStringLiteral("  DELETE FROM %s.IZLEM  "));
        // An empty optional file gives an empty text. QString treats null and empty as equal, so
        // the check does not tell the two apart.
        QCOMPARE(g.norvaleSql, QString());
        QCOMPARE(g.kontroller.size(), 1);
        // The headings of this file end in a carriage return and line feed, and neither character
        // may cling to the values. The query begins right after the second heading and keeps its
        // own line endings.
        QCOMPARE(g.kontroller.at(0).tabloIsmi, QStringLiteral("İZLEM"));
        QCOMPARE(g.kontroller.at(0).aciklama, QStringLiteral("Öğrenci'nin \"izlemi\""));
        QCOMPARE(g.kontroller.at(0).sorgu, QStringLiteral("SELECT 1\r\nFROM İZLEM\r\n"));
        QCOMPARE(g.updateler.size(), 1);
        QCOMPARE(g.updateler.at(0).updateBilgisi, QStringLiteral("Çocuk yaşı"));
        // Only the line end that closes the heading is taken away. The file has two in a row
        // there, so the second stays as the first character of the statement. The semicolon in the
        // middle does not split the text either: one file remains one statement.
        QCOMPARE(g.updateler.at(0).sql,
                 QStringLiteral("\nUPDATE %nrvl.IZLEM\nSET A = 'ğ';\nUPDATE X SET B = 1"));
        const CatalogueGroup &quoted = c.gruplar.at(1);
        // The quotes in grup.ini are taken off and the blanks between them kept.
        QCOMPARE(quoted.grupAdi, QStringLiteral("  Tırnaklı ve boşluklu  "));
        // DBBIRLESTIR is not written in this group's file and comes out as false.
        QVERIFY(!quoted.aktif && !quoted.listedeGoster && quoted.isPlani && !quoted.dbBirlestir);
        QCOMPARE(quoted.grupAciklama, QString());
        // A description line with nothing after the colon is accepted and gives an empty
        // description; only a missing line is an error.
        QCOMPARE(c.kurulum.at(0).updateBilgisi, QString());
        QCOMPARE(c.tamamlama.at(0).updateBilgisi, QStringLiteral("Şu an'ki"));

        // What the workspace receives.
        const QJsonArray rows = CentralFixture::rows(f.call(groupListCall));
        // The catalogue has two groups, but group 8 is inactive and not listed, so the workspace
        // is given one row.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toObject().value("FIRMASQL").toString(), g.firmaSql);
        QCOMPARE(rows.at(0).toObject().value("GRUP_ADI").toString(), g.grupAdi);
    }

    // Pins down the exported files themselves: which there are, what they are called, and the
    // exact bytes of three of them.
    void exportWritesTheFolderFormat() {
        CentralFixture f;
        addFirms(f);
        const QString source = f.path(QStringLiteral("kaynak"));
        QVERIFY(CatalogueFiles::write(source, awkward()));
        f.admin().importCatalogue(1, source);
        const QString target = f.path(QStringLiteral("hedef"));
        // The folder name comes from the group's name and not from the source folder 007-ozel.
        // Turkish letters become plain lower-case ones and anything between words a hyphen. The
        // full name would end in nin-g-i-u with 42 characters; the cut at 40 leaves nin-g-i.
        f.admin().exportCatalogue(1, target);
        QStringList paths;
        for (const auto &file : CatalogueFiles::read(target))
            paths.append(file.first);
        // Empty texts get no file; a group folder is named after number and name, the name cut
        // to 40 characters.
        QCOMPARE(paths, (QStringList{
                            "gruplar/007-sahis-cocuk-izlemleri-ve-ogrenci-nin-g-i/DOGRULAMASQL.sql",
                            "gruplar/007-sahis-cocuk-izlemleri-ve-ogrenci-nin-g-i/FIRMASQL.sql",
                            "gruplar/007-sahis-cocuk-izlemleri-ve-ogrenci-nin-g-i/INSERTSQL.sql",
                            "gruplar/007-sahis-cocuk-izlemleri-ve-ogrenci-nin-g-i/TRUNCATE_SQL.sql",
                            "gruplar/007-sahis-cocuk-izlemleri-ve-ogrenci-nin-g-i/aciklama.txt",
                            "gruplar/007-sahis-cocuk-izlemleri-ve-ogrenci-nin-g-i/grup.ini",
                            "gruplar/007-sahis-cocuk-izlemleri-ve-ogrenci-nin-g-i/kontrol/01.sql",
                            "gruplar/007-sahis-cocuk-izlemleri-ve-ogrenci-nin-g-i/update/01.sql",
                            "gruplar/008-tirnakli-ve-bosluklu/grup.ini", "kurulum/01.sql",
                            "tamamlama/01.sql"}));
        const Files files = CatalogueFiles::read(target);
        // Finds a file by the end of its path, which spares the long folder names. Without a match
        // it returns empty bytes, and these fail the comparison because each expected text has
        // content.
        const auto bytes = [&](const QString &path) {
            for (const auto &file : files)
                if (file.first.endsWith(path))
                    return file.second;
            return QByteArray();
        };
        // The export writes every key in a fixed order, so IS_PLANI, DBBIRLESTIR and ALAN_ISMI
        // appear even where the source left them out. The name gets its quotes back, as the outer
        // blanks would be lost without them.
        QCOMPARE(bytes("008-tirnakli-ve-bosluklu/grup.ini"),
                 QStringLiteral("[Grup]\nGRUP_ADI=\"  Tırnaklı ve boşluklu  \"\nAKTARIM_SIRA=8\n"
                                "AKTIF=0\nLISTEDE_GOSTER=0\nIS_PLANI=1\nDBBIRLESTIR=0\nALAN_ISMI=\n"
                                "BAGIMLILIK=7\n")
                     .toUtf8());
        // The headings are written with plain line feeds although the source had carriage returns
        // there, while the query keeps the line endings it came with.
        QCOMPARE(bytes("kontrol/01.sql"),
                 QStringLiteral("-- TABLO_ISMI: İZLEM\n-- ACIKLAMA: Öğrenci'nin \"izlemi\"\n"
                                "SELECT 1\r\nFROM İZLEM\r\n")
                     .toUtf8());
        QCOMPARE(bytes("tamamlama/01.sql"),
                 QStringLiteral("-- UPDATEBILGISI: Şu an'ki\nUPDATE T SET A = 'İ'\n").toUtf8());
    }

    // An export never mixes with existing content: one file, even a hidden one, makes the folder
    // unusable. In the last row the target is a free name, so only the firm is wrong.
    void exportRefusesAnUnusableTarget_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<qint64>("firm");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder with a file") << "dolu" << qint64(1) << "Hedef klasör boş değil";
        QTest::newRow("folder with a hidden file") << "gizli" << qint64(1) << "boş değil";
        QTest::newRow("a file") << "dolu/not.txt" << qint64(1) << "Hedef bir klasör değil";
        QTest::newRow("unknown firm") << "yeni" << qint64(99) << "Firma bulunamadı: 99";
    }
    // The whole fixture folder is compared before and after, so the test notices a file written,
    // changed or removed anywhere in it, not just in the target.
    void exportRefusesAnUnusableTarget() {
        QFETCH(QString, target);
        QFETCH(qint64, firm);
        QFETCH(QString, message);
        CentralFixture f;
        addFirms(f);
        QVERIFY(CatalogueFiles::write(f.path(QStringLiteral("k")), CatalogueFiles::sample()));
        f.admin().importCatalogue(1, f.path(QStringLiteral("k")));
        QVERIFY(CatalogueFiles::write(f.path(QStringLiteral("dolu")), {{"not.txt", "kalır"}}));
        QVERIFY(CatalogueFiles::write(f.path(QStringLiteral("gizli")), {{".git", "x"}}));
        // The central database's files are SQLite's own (the log's index changes as it is read,
        // and this process holds the file open): its rows are compared instead.
        const QStringList central{QStringLiteral("AKTARIM.db*")};
        // The names in the second argument are left out of the reading. The snapshot comes after
        // the set-up above and so contains the files that the refused export must not touch.
        const Files before = CatalogueFiles::read(f.path(QString()), central);
        const QByteArray rows = f.databaseBytes();
        try {
            f.admin().exportCatalogue(firm, f.path(target));
            QFAIL("hata bekleniyordu");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QCOMPARE(CatalogueFiles::read(f.path(QString()), central), before);
        QCOMPARE(f.databaseBytes(), rows);
        // Matters for the unknown firm: the firm has to be checked before the target is created,
        // or an empty folder would be left behind. In the other rows the name is not used.
        QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("yeni"))));
    }

    // Covers the seed from both sides: a broken catalogue leaves nothing behind, and a good one
    // reaches the service, the settings and a later export unchanged.
    void demoSeedTakesTheDemoCatalogue() {
        QTemporaryDir dir;
        // The key folder and the settings file are process-wide, so both are pointed into the
        // temporary folder before the first seed; otherwise the test would work on the
        // installation's own.
        PasswordProtector::setKeyFolder(dir.filePath(QStringLiteral("anahtar")));
        InstallationSettings::setFilePath(dir.filePath(QStringLiteral("Ayarlar.INI")));
        const QString db = dir.filePath(QStringLiteral("AKTARIM.db"));
        const QString password = QStringLiteral("demo-sifre");

        // A broken catalogue stops the seed before anything is made.
        Files broken = CatalogueFiles::sample();
        CatalogueFiles::set(broken, "kurulum/01.sql", "");
        QVERIFY(CatalogueFiles::write(dir.filePath(QStringLiteral("bozuk")), broken));
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 CentralAdmin::seedDemo(db, QStringLiteral("01"), password,
                                                        PasswordCost::minimum(),
                                                        dir.filePath(QStringLiteral("bozuk"))));
        // The catalogue has to be read and checked before the database and the settings file are
        // created, so neither may exist after the refusal.
        QVERIFY(!QFile::exists(db));
        QVERIFY(!QFile::exists(InstallationSettings::filePath()));

        // The demo's own catalogue when it is there, else a small one.
        QString folder =
            QDir(TestDirs::sourceDir()).filePath(QStringLiteral("demo/katalog/sqlite"));
        // The fallback keeps the test running where the source tree is not at hand; the
        // comparisons below take their expected values from whichever folder was chosen.
        if (!QFileInfo(folder).isDir()) {
            folder = dir.filePath(QStringLiteral("katalog"));
            QVERIFY(CatalogueFiles::write(folder, CatalogueFiles::sample()));
        }
        const FirmCatalogue expected = CatalogueFolder::read(folder);
        // With no groups the name lists compared below could both be empty and agree without
        // proving anything.
        QVERIFY(!expected.gruplar.isEmpty());
        // The second round seeds over the database of the first. The same numbers and names are
        // expected again, so a seed that added to the existing catalogue instead of replacing it
        // would fail.
        for (int round = 0; round < 2; ++round) {
            CentralAdmin::seedDemo(db, QStringLiteral("01"), password, PasswordCost::minimum(),
                                   folder);
            // The login data is read back from the settings file that the seed has written, so the
            // calls below also prove that those settings fit the seeded database.
            const ServiceSettings s = InstallationSettings::readService();
            EmbeddedProcedureService service(db);
            const QJsonArray groups = CentralFixture::rows(
                service.ExecProc(groupListCall, s.ahKodu, s.userNameEnc, s.passwordEnc, {}));
            // The same choice the group list makes, both active and listed, applied to the
            // catalogue as read from the folder; the order has to agree too.
            QStringList names;
            for (const CatalogueGroup &group : expected.gruplar)
                if (group.aktif && group.listedeGoster)
                    names.append(group.grupAdi);
            QStringList got;
            for (const QJsonValue group : groups)
                got.append(group.toObject().value("GRUP_ADI").toString());
            QCOMPARE(got, names);
            // Only the number of set-up statements is compared here; their texts are covered by
            // the export at the end of the round.
            const QJsonArray setUp = CentralFixture::rows(
                service.ExecProc(QStringLiteral("EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL 1,0,0"),
                                 s.ahKodu, s.userNameEnc, s.passwordEnc, {}));
            QCOMPARE(setUp.size(), expected.kurulum.size());
            CentralAdmin admin(db);
            // Each round exports into a folder of its own, disari0 and then disari1, because an
            // export refuses a target that already holds files.
            QVERIFY(admin.exportCatalogue(CentralAdmin::demoFirmId,
                                          dir.filePath(QStringLiteral("disari%1").arg(round))) ==
                    expected);
        }
        // Sets both process-wide paths back to empty, so that later tests do not use a temporary
        // folder that is deleted when this function ends.
        InstallationSettings::setFilePath(QString());
        PasswordProtector::setKeyFolder(QString());
    }
};

// Builds a main function without a GUI application, so the tests run where there is no display.
// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestCatalogueFolder)
#include "tst_cataloguefolder.moc"
