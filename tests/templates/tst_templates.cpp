// Statement templates: every placeholder, its letter case, where it applies, the one-pass
// replacement and the refusals (missing merge date, catalogue names that a statement or a file
// name cannot carry).
#include "AppError.h"
#include "SablonYerlestirme.h"

#include <QtTest>

// Checks the template functions from one table: a row names an operation, its values, the expected
// statement and the expected error text, and a single test function runs the operation and
// compares both. Small builder functions start from one common example and change just what a row
// is about, so names and dates not mentioned in a row are those of the example. An insert row runs
// two steps, first the source query and then the insert statement that takes it in. The
// declaration below lets the value struct travel in a column of the table.
Q_DECLARE_METATYPE(SablonDegerleri)

namespace {
// Source FIRMA_DB, target HEDEF_DB, merge range 1 January to 31 March 2024.
SablonDegerleri ornek(bool birlestir = true) {
    SablonDegerleri d;
    d.FAktCatolog = QStringLiteral("FIRMA_DB");
    d.FTembrixCatolog = QStringLiteral("HEDEF_DB");
    d.dbBirlestir = birlestir;
    d.dtBastarihi = QDate(2024, 1, 1);
    d.dtBittarihi = QDate(2024, 3, 31);
    return d;
}

// FIRMASQL is the source query and ALAN_ISMI the fragment that replaces its %dbBirlestir. With
// birlestir false the fragment is dropped and the dates are not read.
SablonDegerleri firma(const QString &firmaSql, const QString &alanIsmi, bool birlestir = true) {
    SablonDegerleri d = ornek(birlestir);
    d.FIRMASQL = firmaSql;
    d.ALAN_ISMI = alanIsmi;
    return d;
}

// Merging is on here, because firma is called with its default. The source query is prepared first
// and then takes the place of %s in INSERTSQL.
SablonDegerleri insert(const QString &insertSql, const QString &firmaSql = QString(),
                       const QString &alanIsmi = QString()) {
    SablonDegerleri d = firma(firmaSql, alanIsmi);
    d.INSERTSQL = insertSql;
    return d;
}

SablonDegerleri truncate(const QString &truncateSql) {
    SablonDegerleri d = ornek();
    d.TRUNCATE_SQL = truncateSql;
    return d;
}

// `d` with other catalogue names.
SablonDegerleri adli(SablonDegerleri d, const QString &akt, const QString &tembrix) {
    // d is a copy, so the builder calls can be nested and no row changes the values of another.
    d.FAktCatolog = akt;
    d.FTembrixCatolog = tembrix;
    return d;
}

// `d` with other merge dates.
SablonDegerleri tarihli(SablonDegerleri d, const QDate &bas, const QDate &bit) {
    d.dtBastarihi = bas;
    d.dtBittarihi = bit;
    return d;
}

// The refusal of a catalogue name: the box it was typed into, the name, and why.
QString adHatasi(const QString &kutu, const QString &ad, const QString &neden) {
    // One arg call with three texts replaces all markers in a single pass, so a percent sign
    // inside the name is not taken for a marker.
    return QStringLiteral("%1 geçersiz: \"%2\". %3").arg(kutu, ad, neden);
}

// parca is the piece that is reported, not the whole name: for "alt/AHBS" it is "/".
QString parcaHatasi(const QString &parca) {
    return QStringLiteral("Veritabanı adında \"%1\" bulunamaz.").arg(parca);
}

const QString kBosAd = QStringLiteral("Veritabanı adı boş olamaz.");
const QString kDenetimKarakteri = QStringLiteral("Veritabanı adında denetim karakteri bulunamaz.");
const QString kKenarBosluk = QStringLiteral("Veritabanı adı boşlukla başlayamaz ya da bitemez.");

// The same text is expected for a missing start and a missing end date; it does not tell which of
// them is missing.
const QString kTarihHatasi = QStringLiteral("'' is not a valid date");
// The placeholder stands at the very end, so removing it leaves the blank before it. The rows with
// merging off count on that blank.
const QString kOrnekFirmaSql =
    QStringLiteral("SELECT A, B FROM %frm.dbo.KAYIT WHERE 1=1 %dbBirlestir");
// The date placeholders are in the fragment, not in the query, so the example works only if dates
// are placed in the fragment too.
const QString kOrnekAlanIsmi = QStringLiteral("AND TARIH BETWEEN %basTar AND %bitTar");
const QString kOrnekHazir = QStringLiteral("SELECT A, B FROM FIRMA_DB.dbo.KAYIT WHERE 1=1 AND "
                                           "TARIH BETWEEN '2024.01.01' AND '2024.03.31'");
} // namespace

// Qt Test pairs the two functions by name: hazirla_data fills the table once, then hazirla runs
// for each row.
class TestTemplates : public QObject {
    Q_OBJECT
private slots:
    // With this default locale, a date formatted through it would not come out as '2024.01.01',
    // and the rows with dates would fail.
    void initTestCase() {
        // A locale with its own digits and date separator must not reach a statement.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    }

    void hazirla_data() {
        // islem: which operation runs; metin: the text handed to KatalogYerlestir and
        // TarihleriYerlestir (the others take the group's fields from `degerler`).
        QTest::addColumn<QString>("islem");
        QTest::addColumn<SablonDegerleri>("degerler");
        QTest::addColumn<QString>("metin");
        // A refused operation returns nothing, so rows that expect an error leave this column
        // empty.
        QTest::addColumn<QString>("beklenen");
        // Empty means that the operation must succeed; otherwise the whole message has to match.
        QTest::addColumn<QString>("hata");
        const QString bos;

        // The worked example: merge on, 1 January to 31 March 2024.
        QTest::newRow("example source query")
            << "FirmaSqlHazirla" << firma(kOrnekFirmaSql, kOrnekAlanIsmi) << bos << kOrnekHazir
            << bos;
        // FirmaSqlHazirla gives the finished SELECT with FIRMA_DB and both dates. InsertSqlHazirla
        // then puts HEDEF_DB for %nrvl and that SELECT for %s.
        QTest::newRow("example insert statement")
            << "InsertSqlHazirla"
            << insert("INSERT INTO %nrvl.dbo.KAYIT (A, B) %s", kOrnekFirmaSql, kOrnekAlanIsmi)
            << bos << "INSERT INTO HEDEF_DB.dbo.KAYIT (A, B) " + kOrnekHazir << bos;
        // In a clean-up statement %s is the target catalogue, while in an insert statement it is
        // the source query.
        QTest::newRow("example clean-up statement")
            << "TruncateSqlHazirla" << truncate("TRUNCATE TABLE %s.dbo.KAYIT") << bos
            << "TRUNCATE TABLE HEDEF_DB.dbo.KAYIT" << bos;
        QTest::newRow("example merge off: fragment removed, blank stays")
            << "FirmaSqlHazirla" << firma(kOrnekFirmaSql, kOrnekAlanIsmi, false) << bos
            << "SELECT A, B FROM FIRMA_DB.dbo.KAYIT WHERE 1=1 " << bos;

        // Both catalogue placeholders, every occurrence, exact case only.
        QTest::newRow("catalogue text, both names, every occurrence")
            << "KatalogYerlestir" << ornek()
            << "UPDATE %nrvl.dbo.A SET X = (SELECT X FROM "
               "%frm.dbo.B) WHERE Y IN (SELECT Y FROM %frm.dbo.C "
               "JOIN %nrvl.dbo.D ON 1=1)"
            << "UPDATE HEDEF_DB.dbo.A SET X = (SELECT X FROM FIRMA_DB.dbo.B) WHERE Y IN (SELECT "
               "Y FROM FIRMA_DB.dbo.C JOIN HEDEF_DB.dbo.D ON 1=1)"
            << bos;
        QTest::newRow("catalogue text, other letter case stays")
            << "KatalogYerlestir" << ornek() << "%FRM.dbo.A %Frm.dbo.B %Nrvl.dbo.C %NRVL.dbo.D"
            << "%FRM.dbo.A %Frm.dbo.B %Nrvl.dbo.C %NRVL.dbo.D" << bos;
        QTest::newRow("catalogue text, other placeholders stay")
            << "KatalogYerlestir" << ornek() << "%dbBirlestir %basTar %bitTar %s"
            << "%dbBirlestir %basTar %bitTar %s" << bos;
        // A percent sign that starts no known placeholder is ordinary text.
        QTest::newRow("catalogue text, no placeholder: unchanged")
            << "KatalogYerlestir" << ornek() << "SELECT '100%' FROM T"
            << "SELECT '100%' FROM T" << bos;
        QTest::newRow("catalogue text, empty")
            << "KatalogYerlestir" << ornek() << bos << bos << bos;
        QTest::newRow("catalogue names: Turkish letters, digits, underscore")
            << "KatalogYerlestir" << adli(ornek(), "AHBS_ŞİŞLİ_2024", "_Norvale2")
            << "%frm.dbo.A %nrvl.dbo.B"
            << "AHBS_ŞİŞLİ_2024.dbo.A _Norvale2.dbo.B" << bos;

        // Source query.
        QTest::newRow("source query, target name too")
            << "FirmaSqlHazirla"
            << firma("SELECT * FROM %frm.dbo.A WHERE ID NOT IN (SELECT "
                     "ID FROM %nrvl.dbo.A)",
                     bos)
            << bos << "SELECT * FROM FIRMA_DB.dbo.A WHERE ID NOT IN (SELECT ID FROM HEDEF_DB.dbo.A)"
            << bos;
        // With merging off %dbBirlestir is still removed, but date placeholders in the query
        // itself go through untouched.
        QTest::newRow("merge off: dates stay as written")
            << "FirmaSqlHazirla"
            << firma("SELECT * FROM %frm.dbo.A WHERE T BETWEEN %basTar AND %bitTar %dbBirlestir",
                     kOrnekAlanIsmi, false)
            << bos << "SELECT * FROM FIRMA_DB.dbo.A WHERE T BETWEEN %basTar AND %bitTar " << bos;
        // The blanks on both sides of the placeholder stay, which gives the two blanks after A.
        QTest::newRow("merge on, empty fragment: removed, dates still placed")
            << "FirmaSqlHazirla" << firma("SELECT * FROM A %dbBirlestir WHERE T >= %basTar", bos)
            << bos << "SELECT * FROM A  WHERE T >= '2024.01.01'" << bos;
        QTest::newRow("merge on, placeholders several times")
            << "FirmaSqlHazirla"
            << firma("%dbBirlestir %basTar %bitTar %basTar %bitTar %dbBirlestir", "X") << bos
            << "X '2024.01.01' '2024.03.31' '2024.01.01' '2024.03.31' X" << bos;
        // Catalogue names are placed in the query only, so a fragment that needs one must have it
        // written out.
        QTest::newRow("fragment's dates are placed, its catalogue name is not")
            << "FirmaSqlHazirla"
            << firma("SELECT * FROM %frm.dbo.A WHERE 1=1 %dbBirlestir",
                     "AND ID IN (SELECT ID FROM %frm.dbo.B WHERE T > %basTar)")
            << bos
            << "SELECT * FROM FIRMA_DB.dbo.A WHERE 1=1 AND ID IN (SELECT ID FROM %frm.dbo.B "
               "WHERE T > '2024.01.01')"
            << bos;
        // Placed text is not searched again for the merge placeholder. Repeating the replacement
        // until none is left would never end with this fragment.
        QTest::newRow("fragment holding the merge placeholder keeps it")
            << "FirmaSqlHazirla" << firma("WHERE 1=1 %dbBirlestir", "AND %dbBirlestir") << bos
            << "WHERE 1=1 AND %dbBirlestir" << bos;
        // Of the seven placeholders just the last is written in exact case, so it alone is
        // replaced, and the fragment X appears nowhere.
        QTest::newRow("source query, other letter case stays")
            << "FirmaSqlHazirla"
            << firma("%FRM %Nrvl %DbBirlestir %dbbirlestir %BasTar %BITTAR %bitTar", "X") << bos
            << "%FRM %Nrvl %DbBirlestir %dbbirlestir %BasTar %BITTAR '2024.03.31'" << bos;
        // %s means nothing in a source query, so a LIKE pattern such as '%s%' may be used there.
        QTest::newRow("source query keeps %s")
            << "FirmaSqlHazirla" << firma("SELECT AD FROM %frm.dbo.H WHERE AD LIKE '%s%'", bos)
            << bos << "SELECT AD FROM FIRMA_DB.dbo.H WHERE AD LIKE '%s%'" << bos;
        // Taking %dbBirlestir out of %bas%dbBirlestirTar joins the rest to %basTar. It stays as
        // text because the joined result is not searched for dates, although merging is on and the
        // dates are valid.
        QTest::newRow("removing the fragment forms no new placeholder")
            << "FirmaSqlHazirla" << firma("SELECT %bas%dbBirlestirTar", bos) << bos
            << "SELECT %basTar" << bos;
        // The order of the two dates is not checked: 1 May goes in as the start and 1 February as
        // the end.
        QTest::newRow("start after end is used unchanged")
            << "FirmaSqlHazirla"
            << tarihli(firma("T BETWEEN %basTar AND %bitTar", bos), QDate(2024, 5, 1),
                       QDate(2024, 2, 1))
            << bos << "T BETWEEN '2024.05.01' AND '2024.02.01'" << bos;
        QTest::newRow("merge on, start date missing: no statement")
            << "FirmaSqlHazirla"
            << tarihli(firma(kOrnekFirmaSql, kOrnekAlanIsmi), QDate(), QDate(2024, 3, 31)) << bos
            << bos << kTarihHatasi;
        // SELECT 1 places no date, yet the missing one is refused: with merging on both dates are
        // checked before it matters whether the text uses them.
        QTest::newRow("merge on, end date missing, even without date placeholders")
            << "FirmaSqlHazirla" << tarihli(firma("SELECT 1", bos), QDate(2024, 1, 1), QDate())
            << bos << bos << kTarihHatasi;
        QTest::newRow("merge off, dates missing: not read")
            << "FirmaSqlHazirla"
            << tarihli(firma(kOrnekFirmaSql, kOrnekAlanIsmi, false), QDate(), QDate()) << bos
            << "SELECT A, B FROM FIRMA_DB.dbo.KAYIT WHERE 1=1 " << bos;
        // The fragment X has no placeholder to go to, so an empty query stays empty instead of
        // becoming the bare fragment.
        QTest::newRow("source query empty")
            << "FirmaSqlHazirla" << firma(bos, "X") << bos << bos << bos;

        // Dates.
        QTest::newRow("dates: two-digit month and day, points whatever the locale")
            << "TarihleriYerlestir" << tarihli(ornek(), QDate(2024, 3, 5), QDate(2024, 12, 31))
            << "WHERE T >= %basTar AND T <= %bitTar"
            << "WHERE T >= '2024.03.05' AND T <= '2024.12.31'" << bos;
        // The quotes come with each date and no separator is added, so neighbouring placeholders
        // leave two quotes side by side.
        QTest::newRow("dates: side by side, every occurrence")
            << "TarihleriYerlestir" << ornek() << "%basTar%bitTar%basTar"
            << "'2024.01.01''2024.03.31''2024.01.01'" << bos;
        QTest::newRow("dates: other placeholders and letter case stay")
            << "TarihleriYerlestir" << ornek() << "%frm %dbBirlestir %BasTar %bittar"
            << "%frm %dbBirlestir %BasTar %bittar" << bos;
        // The text uses the start date alone, but the missing end date still stops the
        // replacement.
        QTest::newRow("dates: missing end date")
            << "TarihleriYerlestir" << tarihli(ornek(), QDate(2024, 1, 1), QDate()) << "%basTar"
            << bos << kTarihHatasi;

        // Insert statement.
        QTest::newRow("insert: upper-case %S matches")
            << "InsertSqlHazirla" << insert("INSERT INTO %nrvl.dbo.K %S", "SELECT 1") << bos
            << "INSERT INTO HEDEF_DB.dbo.K SELECT 1" << bos;
        // Both spellings of %s take the full source query, and %frm is replaced here as well, even
        // behind a comment mark.
        QTest::newRow("insert: %s several times, source name too")
            << "InsertSqlHazirla"
            << insert("INSERT INTO %nrvl.dbo.K SELECT * FROM (%s) Q WHERE NOT EXISTS (%S) -- %frm",
                      "SELECT 1")
            << bos
            << "INSERT INTO HEDEF_DB.dbo.K SELECT * FROM (SELECT 1) Q WHERE NOT EXISTS (SELECT "
               "1) -- FIRMA_DB"
            << bos;
        // The source query goes in as finished text. If it were searched again, the %s and %S in
        // its LIKE patterns would be replaced by the query itself.
        QTest::newRow("insert: source query's %s stays")
            << "InsertSqlHazirla"
            << insert("INSERT INTO %nrvl.dbo.H (AD) %s",
                      "SELECT AD FROM %frm.dbo.H WHERE AD LIKE '%s%' OR AD LIKE '%S'")
            << bos
            << "INSERT INTO HEDEF_DB.dbo.H (AD) SELECT AD FROM FIRMA_DB.dbo.H WHERE AD LIKE '%s%' "
               "OR AD LIKE '%S'"
            << bos;
        // The source query becomes SELECT HEDEF_DB FROM A %frm, its last part coming from the
        // fragment. The insert step does not look into it, so that %frm reaches the result.
        QTest::newRow("insert: a %frm the source query brings in stays")
            << "InsertSqlHazirla"
            << insert("INSERT INTO %nrvl.dbo.K %s", "SELECT %nrvl FROM A %dbBirlestir", "%frm")
            << bos << "INSERT INTO HEDEF_DB.dbo.K SELECT HEDEF_DB FROM A %frm" << bos;
        // The source query is still prepared, since the test passes it in, but without %s there is
        // no place for it.
        QTest::newRow("insert: without %s the source query is left out")
            << "InsertSqlHazirla" << insert("INSERT INTO %nrvl.dbo.K SELECT 1", "SELECT 2") << bos
            << "INSERT INTO HEDEF_DB.dbo.K SELECT 1" << bos;
        // Merging is on, yet these placeholders are handled in the source query only and not in
        // the insert text around it.
        QTest::newRow("insert: merge and date placeholders stay")
            << "InsertSqlHazirla" << insert("%dbBirlestir %basTar %bitTar %s", "X") << bos
            << "%dbBirlestir %basTar %bitTar X" << bos;
        // The first percent sign stays and %frm becomes sube, which gives %sube. A second search
        // would see %s at its start and put the query there.
        QTest::newRow("insert: a placed name forms no %s with the text before it")
            << "InsertSqlHazirla" << adli(insert("SELECT '%%frm'", "SELECT 1"), "sube", "HEDEF_DB")
            << bos << "SELECT '%sube'" << bos;
        QTest::newRow("insert: empty")
            << "InsertSqlHazirla" << insert(bos, "SELECT 1") << bos << bos << bos;

        // Clean-up statement.
        QTest::newRow("clean-up: %s and %S, every occurrence")
            << "TruncateSqlHazirla" << truncate("TRUNCATE TABLE %s.dbo.A; DELETE FROM %S.dbo.B")
            << bos << "TRUNCATE TABLE HEDEF_DB.dbo.A; DELETE FROM HEDEF_DB.dbo.B" << bos;
        // This statement knows %s alone. Even %nrvl, which names the same target elsewhere, is
        // left as written.
        QTest::newRow("clean-up: nothing else is replaced")
            << "TruncateSqlHazirla"
            << truncate("DELETE FROM %nrvl.dbo.A WHERE K IN (SELECT K FROM %frm.dbo.B) "
                        "%dbBirlestir %basTar %bitTar")
            << bos
            << "DELETE FROM %nrvl.dbo.A WHERE K IN (SELECT K FROM %frm.dbo.B) %dbBirlestir "
               "%basTar %bitTar"
            << bos;
        QTest::newRow("clean-up: empty")
            << "TruncateSqlHazirla" << truncate(bos) << bos << bos << bos;

        // Database names typed into the window. What a folder server takes in a file name and
        // every server in a quoted name goes in as written; the catalogue text quotes it.
        for (const char *ad : {"ESKI-AHBS", "2024 DATA", "1AHBS", "AHBS_ŞİŞLİ_2024", "a.b", "%nrvl",
                               "[x", "100%", "a-b", "a*b"}) {
            // The list holds UTF-8 literals with Turkish letters, so the conversion is spelled
            // out.
            const QString name = QString::fromUtf8(ad);
            // Several names are close neighbours of refused ones: one dot, one hyphen, a star
            // without a slash and an opening bracket are accepted, while "..", "--", "/" and "]"
            // are not. The same name is used for source and target, so %nrvl also shows that a
            // placed name is not replaced in turn.
            QTest::newRow(qPrintable(QStringLiteral("name accepted: %1").arg(name)))
                << "KatalogYerlestir" << adli(ornek(), name, name)
                << "SELECT * FROM \"%frm\".T JOIN [%nrvl].dbo.U ON 1=1"
                << QStringLiteral("SELECT * FROM \"%1\".T JOIN [%1].dbo.U ON 1=1").arg(name) << bos;
            // The check returns no text, so passing it means that both the result and the error
            // stay empty.
            QTest::newRow(qPrintable(QStringLiteral("name accepted at connect: %1").arg(name)))
                << "KatalogAdlariniDenetle" << adli(ornek(), name, name) << bos << bos << bos;
        }
        // The source query becomes SELECT * FROM "%nrvl".A, as the source name is %nrvl. In the
        // insert %nrvl turns into the target name %s, and this new %s must not take in the query;
        // the one written in the template does.
        QTest::newRow("a name holding a placeholder is not searched again")
            << "InsertSqlHazirla"
            << adli(insert("INSERT INTO \"%nrvl\".A %s", "SELECT * FROM \"%frm\".A"), "%nrvl", "%s")
            << bos << "INSERT INTO \"%s\".A SELECT * FROM \"%nrvl\".A" << bos;

        // What could leave the folder, end a quoted name or a literal, or start a comment or a
        // second statement is refused wherever the name is placed, with the box it came from.
        struct Red {
            // Points to a string literal, so it stays valid for the whole loop.
            const char *ad;
            QString neden;
        };
        const Red redler[] = {
            {"alt/AHBS", parcaHatasi("/")},
            {"alt\\AHBS", parcaHatasi("\\")},
            {"..", parcaHatasi("..")},
            {"AHBS..db", parcaHatasi("..")},
            {"C:AHBS", parcaHatasi(":")},
            {"AHBS\".T; --", parcaHatasi("\"")},
            {"X' --", parcaHatasi("'")},
            {"AHBS]; DROP", parcaHatasi("]")},
            {"AHBS`", parcaHatasi("`")},
            {"FIRMA_DB.dbo.A; DROP TABLE HASTA", parcaHatasi(";")},
            {"AHBS--", parcaHatasi("--")},
            {"AHBS/*", parcaHatasi("/")},
            {"AHBS*/ /*", parcaHatasi("/")},
            {"AH\tBS", kDenetimKarakteri},
            {"AH\nBS", kDenetimKarakteri},
            {"AHBS\x7f", kDenetimKarakteri},
            {"AHBS\u0085", kDenetimKarakteri},
            {"", kBosAd},
            {"   ", kBosAd},
            {" AHBS", kKenarBosluk},
            {"AHBS ", kKenarBosluk},
        };
        // A name is tried as source when it is placed, as target when it is placed, and, unless it
        // is empty, as target at connect.
        for (const Red &red : redler) {
            const QString name = QString::fromUtf8(red.ad);
            // Line breaks and tabs would tear the row's name apart in the test output. replace
            // changes the string it is called on, so it works on a copy and name keeps the
            // characters under test.
            const QString label = QString(name).replace(u'\n', u'~').replace(u'\t', u'~');
            QTest::newRow(qPrintable(QStringLiteral("source name refused: <%1>").arg(label)))
                << "KatalogYerlestir" << adli(ornek(), name, "HEDEF_DB")
                << "SELECT * FROM \"%frm\".A" << bos << adHatasi("Firma Datası", name, red.neden);
            // Clean-up places the target name only, so the error has to name the target's box.
            QTest::newRow(qPrintable(QStringLiteral("target name refused: <%1>").arg(label)))
                << "TruncateSqlHazirla" << adli(truncate("DELETE FROM \"%s\".A"), "FIRMA_DB", name)
                << bos << bos << adHatasi("Norvale Data", name, red.neden);
            // An empty box names no catalogue: the connection reports it in its own words.
            if (!name.isEmpty())
                QTest::newRow(qPrintable(QStringLiteral("refused at connect: <%1>").arg(label)))
                    << "KatalogAdlariniDenetle" << adli(ornek(), "FIRMA_DB", name) << bos << bos
                    << adHatasi("Norvale Data", name, red.neden);
        }
        // This holds for a box with no characters at all. Three blanks are still refused at
        // connect, by the row made in the loop above.
        QTest::newRow("empty boxes are left to the connection at connect")
            << "KatalogAdlariniDenetle" << adli(ornek(), bos, bos) << bos << bos << bos;
        // Holds a semicolon and two hyphens; the rows below expect the semicolon to be reported.
        const QString kacak = QStringLiteral("FIRMA_DB.dbo.A; DROP TABLE HASTA --");
        QTest::newRow("source name refused in the source query")
            << "FirmaSqlHazirla" << adli(firma("SELECT * FROM %frm.dbo.A", bos), kacak, "HEDEF_DB")
            << bos << bos << adHatasi("Firma Datası", kacak, parcaHatasi(";"));
        // SELECT 1 places no name, so the source query is prepared without an error and the
        // refusal comes from the insert step.
        QTest::newRow("target name refused in the insert")
            << "InsertSqlHazirla"
            << adli(insert("INSERT INTO %nrvl.dbo.A %s", "SELECT 1"), "FIRMA_DB", kacak) << bos
            << bos << adHatasi("Norvale Data", kacak, parcaHatasi(";"));
        // Both names are bad here, so the reported box shows which one is checked first.
        QTest::newRow("the source box is checked first at connect")
            << "KatalogAdlariniDenetle" << adli(ornek(), "alt/AHBS", kacak) << bos << bos
            << adHatasi("Firma Datası", "alt/AHBS", parcaHatasi("/"));
        // Names are checked when they are placed. The source name would be refused, but this text
        // has no %frm and goes through.
        QTest::newRow("a name that is not placed is not looked at")
            << "KatalogYerlestir" << adli(ornek(), kacak, "HEDEF_DB") << "SELECT * FROM %nrvl.dbo.A"
            << "SELECT * FROM HEDEF_DB.dbo.A" << bos;
    }

    void hazirla() {
        // The names and types fetched here have to match the columns added in hazirla_data.
        QFETCH(QString, islem);
        QFETCH(SablonDegerleri, degerler);
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QFETCH(QString, hata);

        // Stays empty when the operation throws, which is what the rows with an expected error
        // compare against.
        QString sonuc;
        QString hataMetni;
        // The operation is chosen by its name in the row. A misspelt name ends in QFAIL, which
        // returns at once, so it cannot pass by comparing two empty results.
        try {
            if (islem == QLatin1String("KatalogYerlestir"))
                sonuc = KatalogYerlestir(degerler, metin);
            else if (islem == QLatin1String("FirmaSqlHazirla"))
                sonuc = FirmaSqlHazirla(degerler);
            else if (islem == QLatin1String("TarihleriYerlestir"))
                sonuc = TarihleriYerlestir(metin, degerler.dtBastarihi, degerler.dtBittarihi);
            else if (islem == QLatin1String("InsertSqlHazirla"))
                sonuc = InsertSqlHazirla(degerler, FirmaSqlHazirla(degerler));
            else if (islem == QLatin1String("TruncateSqlHazirla"))
                sonuc = TruncateSqlHazirla(degerler);
            else if (islem == QLatin1String("KatalogAdlariniDenetle"))
                KatalogAdlariniDenetle(degerler);
            else
                QFAIL("unknown operation");
        } catch (const AppError &e) {
            // Only AppError counts as a refusal; any other exception is left to Qt Test and fails
            // the run.
            hataMetni = e.message();
        }
        // The error is compared first, so an unexpected refusal shows its message and not just an
        // empty statement.
        QCOMPARE(hataMetni, hata);
        QCOMPARE(sonuc, beklenen);
    }
};

// No application object is created, as the rows work on texts and dates in memory alone.
QTEST_APPLESS_MAIN(TestTemplates)
#include "tst_templates.moc"
