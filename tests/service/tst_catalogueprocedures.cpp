// The catalogue and physician procedures of the central database, called through the embedded
// service in the exact forms the workspace sends: reply fields, row order, both argument forms
// (quoted or not), and refusals that leave the database untouched.
#include "AppError.h"
#include "CatalogueFiles.h"
#include "CentralDatabase.h"
#include "CentralFixture.h"
#include "ProcedureCatalog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace {
// The list is taken by value, so the caller's constant keeps the procedure's order and only the
// copy is sorted. QJsonObject hands out its keys in sorted order, which is the form this result is
// compared with.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// The order is part of the check: orderedMembers() is compared with this list as it stands, so a
// column moved in the procedure's result fails even when the names still match. A new column has
// to be entered here at its exact place.
const QStringList groupFields{
    "ID",           "FIRMA_ID",  "GRUP_ADI",      "GRUP_ACIKLAMA",     "AKTARIM_SIRA",
    "AKTIF",        "AKTARILDI", "EKLEME_TARIHI", "EKLEYEN_KULLANICI", "LISTEDE_GOSTER",
    "TRUNCATE_SQL", "FIRMASQL",  "NORVALESQL",    "INSERTSQL",         "UPDATESQL",
    "DBBIRLESTIR",  "ALAN_ISMI", "IS_PLANI",      "DOGRULAMASQL",      "BAGIMLILIK"};
const QStringList statementFields{"ID",       "FIRMA_ID", "SQL",   "TUR",          "TIP",
                                  "COUNTSQL", "GRUP_ID",  "SEKLI", "UPDATEBILGISI"};
const QStringList checkFields{"ID",    "FIRMA_ID",          "TABLO_ISMI",    "ACIKLAMA",
                              "SORGU", "EKLEYEN_KULLANICI", "EKLEME_TARIHI", "GRUP_ID"};

// The member names of the first row in the order the reply writes them (the procedure's order).
QStringList orderedMembers(const QString &reply) {
    // The search begins at index 1 to pass over the brace that opens the reply itself, so the next
    // brace found opens the first row. A reply such as {"SonucKodu":1,"Detay":[]} has no second
    // brace; indexOf gives -1 and the result is an empty list.
    const qsizetype start = reply.indexOf(QLatin1Char('{'), 1);
    QStringList names;
    if (start < 0)
        return names;
    const QJsonObject row = CentralFixture::rows(reply).at(0).toObject();
    // Keys as written, found by their position in the first row's text.
    QList<QPair<qsizetype, QString>> positions;
    // QJsonObject does not keep the written order, so each key is looked up again in the raw text.
    // The quotes and the colon belong to the pattern: "ID": cannot match inside "FIRMA_ID":, where
    // a bare ID would be found too early.
    for (const QString &key : row.keys())
        positions.append(
            {reply.indexOf(QLatin1Char('"') + key + QStringLiteral("\":"), start), key});
    // Pairs compare by their first part, so this sorts the names by the position at which they
    // stand in the text.
    std::sort(positions.begin(), positions.end());
    for (const auto &p : positions)
        names.append(p.second);
    return names;
}

// A member that is missing, or is not a JSON string, comes out as an empty text. An expected "1"
// therefore also requires the reply to write the number as a string, while an expected empty value
// does not by itself prove that the member is there; the orderedMembers() checks do that for the
// first row.
QStringList column(const QJsonArray &rows, const QString &name) {
    QStringList values;
    for (const QJsonValue row : rows)
        values.append(row.toObject().value(name).toString());
    return values;
}
} // namespace

// Qt Test runs each private slot as a test and takes a slot with the suffix _data as the table of
// rows for the slot of the same name. The tests that need catalogue data build their own Central,
// once per data row, so nothing saved by one run is seen by another and the order of the tests
// does not matter.
class TestCatalogueProcedures : public QObject {
    Q_OBJECT
private:
    // Firm 1 holds the sample catalogue; firm 12 one group and one statement of each kind of
    // its own, so that every procedure is seen to keep to its firm.
    struct Central {
        CentralFixture f;
        QString folder;
        // The ids are given out during the import, so tests must read them from here instead of
        // writing numbers down. A value of 0 means that the group was not found under exactly one
        // record.
        qint64 personelId = 0;
        qint64 hastaId = 0;
        qint64 otherGroupId = 0;
    };

    // Builds the database in a fixed order: both firms, then the catalogue of each, then the
    // lookup of the group ids. It returns null when the sample cannot be written, because QVERIFY
    // does a plain return and so cannot be used in a function that returns a value; callers check
    // the pointer with QVERIFY(c) before using it.
    static std::unique_ptr<Central> central() {
        auto c = std::make_unique<Central>();
        FirmInfo firm;
        firm.id = 1;
        firm.firmaAdi = QStringLiteral("Anadolu Hekim");
        c->f.admin().addFirm(firm);
        firm.id = 12;
        firm.firmaAdi = QStringLiteral("Ege Sağlık");
        c->f.admin().addFirm(firm);
        c->folder = c->f.path(QStringLiteral("katalog"));
        if (!CatalogueFiles::write(c->folder, CatalogueFiles::sample()))
            return nullptr;
        c->f.admin().importCatalogue(1, c->folder, QStringLiteral("ayse"));

        // The folder decides what a statement becomes: update belongs to the group, kontrol holds
        // its table checks, and kurulum and tamamlama are the firm's own statements, which
        // firmStatements() later asks for as kinds 0 and 2. The comment lines at the top of each
        // script supply the descriptions the tests compare.
        const QString other = c->f.path(QStringLiteral("katalog12"));
        CatalogueFiles::write(
            other, {{"gruplar/001-ege/grup.ini",
                     CatalogueFiles::groupIni({"GRUP_ADI=Ege Grubu", "AKTARIM_SIRA=1"})},
                    {"gruplar/001-ege/update/01.sql", "-- UPDATEBILGISI: Ege\nUPDATE E SET A = 1"},
                    {"gruplar/001-ege/kontrol/01.sql",
                     "-- TABLO_ISMI: E\n-- ACIKLAMA: Ege\nSELECT 1 FROM E"},
                    {"kurulum/01.sql", "-- UPDATEBILGISI: Ege kurulum\nSELECT 12"},
                    {"tamamlama/01.sql", "-- UPDATEBILGISI: Ege tamamlama\nSELECT 12"}});
        c->f.admin().importCatalogue(12, other);

        // The lookup goes by name over all firms, so a group name has to be unique across both
        // catalogues. No match, or more than one, gives 0.
        const auto id = [&](const QString &name) {
            const QStringList ids = c->f.select(
                QStringLiteral("SELECT ID FROM AKTARIM_GRUPLARI WHERE GRUP_ADI = '%1'").arg(name));
            return ids.size() == 1 ? ids.first().toLongLong() : 0;
        };
        c->personelId = id(QStringLiteral("Personel Bilgileri"));
        c->hastaId = id(QStringLiteral("Hasta Bilgileri (Şahıs)"));
        c->otherGroupId = id(QStringLiteral("Ege Grubu"));
        return c;
    }

    // Passes only if the call throws an AppError whose message contains the given part and the
    // database bytes are the same afterwards. Anything the test needs in the database must be
    // saved before this is called, because the bytes to compare with are taken on entry.
    static void expectRefusal(CentralFixture &f, const QString &call, const QString &message) {
        const QByteArray before = f.databaseBytes();
        try {
            f.call(call);
            // QFAIL returns from this helper, so the byte comparison below is not reached when the
            // call is wrongly accepted. It returns from the helper only, not from the test that
            // called it.
            QFAIL(qPrintable(QStringLiteral("hata bekleniyordu: ") + call));
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QCOMPARE(f.databaseBytes(), before);
    }

private slots:
    void everyProcedureHasItsScriptAndForms() {
        CentralFixture f;
        CentralDatabase db(f.databasePath());
        // Runs over the whole catalogue, so a procedure added there without a script, or with a
        // script that holds no statement, fails here without a new test being written.
        for (const ProcedureInfo &info : ProcedureCatalog::all()) {
            const QString name = QString::fromLatin1(info.name);
            QVERIFY2(!CentralDatabase::splitStatements(db.script(name)).isEmpty(), info.name);
            // The forms are optional. When given, they hold one letter for each argument, so their
            // length must equal argumentCount, and letters other than t, i and b are refused.
            if (info.forms) {
                QCOMPARE(int(qstrlen(info.forms)), info.argumentCount);
                for (const char *form = info.forms; *form; ++form)
                    QVERIFY2(QByteArray("tib").contains(*form), info.name);
            }
        }
    }

    void groupList_data() {
        // Each row is only the text after the procedure name. All six rows must give the same
        // reply content, so a difference between quoted and unquoted values, or between the two
        // flags, shows up as a failure in that row alone.
        QTest::addColumn<QString>("arguments");
        // The workspace's form: one blank after the name, the flag and the firm joined by ",".
        QTest::newRow("merge off") << "0,1";
        QTest::newRow("merge on") << "1,1";
        QTest::newRow("flag quoted, merge off") << "'0',1";
        QTest::newRow("flag quoted, merge on") << "'1',1";
        QTest::newRow("both quoted") << "'1','1'";
        QTest::newRow("blanks around the comma") << "0 , 1";
    }
    void groupList() {
        QFETCH(QString, arguments);
        const auto c = central();
        QVERIFY(c);
        const QString reply =
            c->f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL ") + arguments);
        const QJsonArray rows = CentralFixture::rows(reply);
        // Active and listed groups only, by order number, not by folder name; both merge flags
        // list the same groups.
        QCOMPARE(column(rows, "GRUP_ADI"), CatalogueFiles::sampleListedGroups);
        // These values tell number order from text order: sorted as texts they would come out as
        // 1, 1000, 200.
        QCOMPARE(column(rows, "AKTARIM_SIRA"), (QStringList{"1", "200", "1000"}));
        QCOMPARE(orderedMembers(reply), groupFields);
        // orderedMembers() looks at the first row only; this loop checks that the later rows carry
        // the same set of members.
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(CentralFixture::members(reply, i), sorted(groupFields));

        const QJsonObject personel = rows.at(0).toObject();
        QCOMPARE(personel.value("ID").toString(), QString::number(c->personelId));
        QCOMPARE(personel.value("FIRMA_ID").toString(), QStringLiteral("1"));
        QCOMPARE(personel.value("GRUP_ACIKLAMA").toString(), QString());
        QCOMPARE(personel.value("AKTIF").toString(), QStringLiteral("1"));
        QCOMPARE(personel.value("AKTARILDI").toString(), QStringLiteral("0"));
        QCOMPARE(personel.value("LISTEDE_GOSTER").toString(), QStringLiteral("1"));
        QCOMPARE(personel.value("EKLEYEN_KULLANICI").toString(), QStringLiteral("ayse"));
        QVERIFY(QDateTime::fromString(personel.value("EKLEME_TARIHI").toString(),
                                      QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                    .isValid());
        QCOMPARE(personel.value("FIRMASQL").toString(),
                 QStringLiteral("SELECT TC, ADI FROM PERSONEL"));
        // The placeholders %nrvl and %s must come back exactly as stored. The procedure delivers
        // the statement as a template and does not fill it in.
        QCOMPARE(personel.value("INSERTSQL").toString(),
                 QStringLiteral("INSERT INTO %nrvl.S_PERSONEL (TC, ADI) %s"));
        QCOMPARE(personel.value("TRUNCATE_SQL").toString(),
                 QStringLiteral("DELETE FROM %s.S_PERSONEL"));
        QCOMPARE(personel.value("NORVALESQL").toString(), QString());
        QCOMPARE(personel.value("IS_PLANI").toString(), QStringLiteral("1"));
        QCOMPARE(personel.value("DBBIRLESTIR").toString(), QStringLiteral("0"));
        // Not declared: no validation query, dependencies unknown.
        QCOMPARE(personel.value("DOGRULAMASQL").toString(), QString());
        QCOMPARE(personel.value("BAGIMLILIK").toString(), QString());

        const QJsonObject hasta = rows.at(1).toObject();
        QCOMPARE(hasta.value("ID").toString(), QString::number(c->hastaId));
        QCOMPARE(hasta.value("GRUP_ACIKLAMA").toString(),
                 QStringLiteral("Hastalar; TC'si olmayanlar da.\n"));
        // The CR LF line ends and the final line end are part of the expected value, so trimming
        // or normalising the text on its way through import or reply would fail here. %dbBirlestir
        // also stays in place whether the merge flag is 0 or 1, since every data row expects this
        // same text.
        QCOMPARE(hasta.value("FIRMASQL").toString(),
                 QStringLiteral("SELECT *\r\nFROM HASTA\r\nWHERE 1 = 1 %dbBirlestir\r\n"));
        QCOMPARE(hasta.value("NORVALESQL").toString(),
                 QStringLiteral("SELECT COUNT(*) FROM HASTA"));
        QCOMPARE(hasta.value("UPDATESQL").toString(), QStringLiteral("UPDATE HASTA SET X = 1"));
        QCOMPARE(hasta.value("ALAN_ISMI").toString(), QStringLiteral("H.KURUM_ID"));
        QCOMPARE(hasta.value("DBBIRLESTIR").toString(), QStringLiteral("1"));
        QCOMPARE(hasta.value("IS_PLANI").toString(), QStringLiteral("0"));
        QCOMPARE(hasta.value("DOGRULAMASQL").toString(),
                 QStringLiteral("SELECT H.ID FROM %frm.HASTA H\r\nWHERE NOT EXISTS (SELECT 1 FROM "
                                "%nrvl.HASTA T WHERE T.ESKI_ID = H.ID) %dbBirlestir\r\n"));
        // Three different values have to survive: a list such as "1,3", a single dash, and the
        // empty value of the first group. Turning the dash into an empty text would make the last
        // group look like one that declares nothing.
        QCOMPARE(hasta.value("BAGIMLILIK").toString(), QStringLiteral("1,3"));
        QCOMPARE(rows.at(2).toObject().value("BAGIMLILIK").toString(), QStringLiteral("-"));
    }

    void groupListOfOtherFirms() {
        const auto c = central();
        QVERIFY(c);
        QCOMPARE(column(CentralFixture::rows(
                            c->f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 0,12"))),
                        "GRUP_ADI"),
                 QStringList{"Ege Grubu"});
        // Firm 99 does not exist, yet the list is answered with the success code and no rows, not
        // refused. The raw text is compared, so the spacing and order of the reply are fixed too.
        QCOMPARE(c->f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 0,99")),
                 QStringLiteral("{\"SonucKodu\":1,\"Detay\":[]}"));
    }

    // The workspace's order-number query reads the catalogue table directly.
    void orderNumberQuery() {
        const auto c = central();
        QVERIFY(c);
        // The greatest number must be found numerically: among 1, 200 and 1000 a comparison of
        // texts would give 200.
        QCOMPARE(c->f.select(QStringLiteral("select max(AKTARIM_SIRA) AS SIRA_NO from "
                                            "AKTARIM_GRUPLARI WHERE FIRMA_ID=1")),
                 QStringList{"1000"});
    }

    void groupUpdates_data() {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QStringList>("descriptions");
        // The real ids do not exist yet when this table is filled, so names in angle brackets
        // stand in for them and groupUpdates() puts the ids in once its database is built.
        QTest::newRow("two statements in file order")
            << "1,<personel>"
            << QStringList{"UPDATE %nrvl.S_PERSONEL SET GOREVI = 'DR'",
                           "UPDATE %nrvl.S_PERSONEL SET ADI = upper(ADI)"}
            << QStringList{"Görev kodları", "Adlar"};
        QTest::newRow("quoted") << "'1','<hasta>'" << QStringList{"UPDATE %nrvl.HASTA SET YAS = 1"}
                                << QStringList{"Yaş"};
        QTest::newRow("group without statements") << "1,<son>" << QStringList{} << QStringList{};
        // The group exists but belongs to firm 12, so both arguments have to match; selecting by
        // group id alone would return its statement.
        QTest::newRow("group of another firm") << "1,<ege>" << QStringList{} << QStringList{};
        // The firm's set-up and completion statements are reported with GRUP_ID 0 (see
        // firmStatements()), so this call would return them if the procedure looked at firm and
        // group only. It must return nothing.
        QTest::newRow("no group") << "1,0" << QStringList{} << QStringList{};
    }
    void groupUpdates() {
        QFETCH(QString, arguments);
        QFETCH(QStringList, sql);
        QFETCH(QStringList, descriptions);
        const auto c = central();
        QVERIFY(c);
        // The last group is found by its order number. Only one record matches, as the group of
        // firm 12 has number 1.
        const QString son =
            c->f.select(QStringLiteral("SELECT ID FROM AKTARIM_GRUPLARI WHERE AKTARIM_SIRA = 1000"))
                .value(0);
        arguments.replace(QLatin1String("<personel>"), QString::number(c->personelId));
        arguments.replace(QLatin1String("<hasta>"), QString::number(c->hastaId));
        arguments.replace(QLatin1String("<son>"), son);
        arguments.replace(QLatin1String("<ege>"), QString::number(c->otherGroupId));
        const QString reply =
            c->f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_AKTARIMFIRMAUPDATESQL ") + arguments);
        const QJsonArray rows = CentralFixture::rows(reply);
        QCOMPARE(column(rows, "SQL"), sql);
        QCOMPARE(column(rows, "UPDATEBILGISI"), descriptions);
        // Without rows there is no first row to read members from, and orderedMembers() would
        // return an empty list that cannot equal statementFields.
        if (rows.isEmpty())
            return;
        QCOMPARE(orderedMembers(reply), statementFields);
        // The expected group is taken back out of the arguments: the part after the comma, without
        // quotes. For example '1','7' gives '7' and then 7, so quoted and unquoted rows share the
        // same check.
        const QString group = arguments.section(QLatin1Char(','), 1).remove(QLatin1Char('\''));
        for (const QString &value : column(rows, "GRUP_ID"))
            QCOMPARE(value, group);
        // Statements of a group carry TIP 1; the firm's own carry 0 or 2, which firmStatements()
        // checks.
        for (const QString &value : column(rows, "TIP"))
            QCOMPARE(value, QStringLiteral("1"));
        for (const QString &value : column(rows, "FIRMA_ID"))
            QCOMPARE(value, QStringLiteral("1"));
    }

    void firmStatements_data() {
        // The third argument selects the kind and comes back as TIP in each row. Where no rows are
        // expected, tip is left empty and is never compared, because the test returns before that
        // point.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("descriptions");
        QTest::addColumn<QString>("tip");
        // As the workspace writes them for firm 12 and firm 1.
        QTest::newRow("set-up, firm 12")
            << "EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL 12,0,0" << QStringList{"Ege kurulum"} << "0";
        QTest::newRow("completion, firm 12")
            << "EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL 12,0,2" << QStringList{"Ege tamamlama"} << "2";
        QTest::newRow("set-up in number order")
            << "EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL 1,0,0"
            << QStringList{"Birinci", "İkinci", "Üçüncü"} << "0";
        QTest::newRow("completion")
            << "EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL 1,0,2" << QStringList{"Vefat", "Aile"} << "2";
        QTest::newRow("quoted numbers") << "EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL '1','0','2'"
                                        << QStringList{"Vefat", "Aile"} << "2";
        QTest::newRow("unknown firm")
            << "EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL 99,0,0" << QStringList{} << "";
        // An unknown kind gives an empty list, unlike an unknown merge flag, which refusals_data()
        // expects to be refused.
        QTest::newRow("unknown kind")
            << "EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL 1,0,5" << QStringList{} << "";
    }
    void firmStatements() {
        QFETCH(QString, call);
        QFETCH(QStringList, descriptions);
        QFETCH(QString, tip);
        const auto c = central();
        QVERIFY(c);
        const QString reply = c->f.call(call);
        const QJsonArray rows = CentralFixture::rows(reply);
        QCOMPARE(column(rows, "UPDATEBILGISI"), descriptions);
        if (rows.isEmpty())
            return;
        QCOMPARE(orderedMembers(reply), statementFields);
        for (int i = 0; i < rows.size(); ++i) {
            const QJsonObject row = rows.at(i).toObject();
            QCOMPARE(row.value("TIP").toString(), tip);
            QCOMPARE(row.value("GRUP_ID").toString(), QStringLiteral("0"));
            // Empty here means present but without a value: the comparison with statementFields
            // above has already shown that the first row has these members.
            QCOMPARE(row.value("TUR").toString(), QString());
            QCOMPARE(row.value("COUNTSQL").toString(), QString());
            QCOMPARE(row.value("SEKLI").toString(), QString());
            // toLongLong() gives 0 for a text that is not a number, so this one test rejects both
            // a missing id and a malformed one.
            QVERIFY(row.value("ID").toString().toLongLong() > 0);
            QVERIFY(!row.value("SQL").toString().isEmpty());
        }
        // Picks out the set-up call of firm 1 alone. The call for firm 12 ends in "12,0,0", whose
        // last five characters are "2,0,0", so it does not match.
        if (call.endsWith(QLatin1String("1,0,0")))
            QCOMPARE(column(rows, "SQL"),
                     (QStringList{"CREATE INDEX A ON T (X)", "CREATE INDEX B ON T (Y)",
                                  "CREATE INDEX C ON T (Z)"}));
    }

    void tableChecks_data() {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QStringList>("tables");
        QTest::newRow("two checks in file order")
            << "1,<personel>" << QStringList{"S_PERSONEL", "S_GOREV"};
        QTest::newRow("quoted") << "'1','<personel>'" << QStringList{"S_PERSONEL", "S_GOREV"};
        QTest::newRow("group without checks") << "1,<hasta>" << QStringList{};
        QTest::newRow("group of another firm") << "1,<ege>" << QStringList{};
        // This row also gives the one before it its weight: the same group does return its check
        // when asked for with its own firm, so the empty answer for firm 1 comes from the firm and
        // not from a wrong id.
        QTest::newRow("its own firm") << "12,<ege>" << QStringList{"E"};
    }
    void tableChecks() {
        QFETCH(QString, arguments);
        QFETCH(QStringList, tables);
        const auto c = central();
        QVERIFY(c);
        arguments.replace(QLatin1String("<personel>"), QString::number(c->personelId));
        arguments.replace(QLatin1String("<hasta>"), QString::number(c->hastaId));
        arguments.replace(QLatin1String("<ege>"), QString::number(c->otherGroupId));
        const QString reply =
            c->f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMA_TABLO_KONTROL ") + arguments);
        const QJsonArray rows = CentralFixture::rows(reply);
        QCOMPARE(column(rows, "TABLO_ISMI"), tables);
        if (rows.isEmpty())
            return;
        QCOMPARE(orderedMembers(reply), checkFields);
        // The full contents are checked only for the sample's first group, in both its plain and
        // quoted forms. Taking first() is possible because rows is not empty here and has already
        // been found equal to tables.
        if (tables.first() == QLatin1String("S_PERSONEL")) {
            QCOMPARE(column(rows, "SORGU"), (QStringList{"SELECT 1 FROM %nrvl.S_PERSONEL",
                                                         "SELECT 1 FROM %nrvl.S_GOREV"}));
            QCOMPARE(column(rows, "ACIKLAMA"), (QStringList{"Personel var mı?", "Görevler"}));
            QCOMPARE(column(rows, "GRUP_ID"), QStringList(2, QString::number(c->personelId)));
            QCOMPARE(column(rows, "FIRMA_ID"), (QStringList{"1", "1"}));
            QCOMPARE(column(rows, "EKLEYEN_KULLANICI"), (QStringList{"ayse", "ayse"}));
        }
    }

    // The workspace's example call, word for word: firm 12, group 305.
    void tableCheckCallForm() {
        const auto c = central();
        QVERIFY(c);
        QCOMPARE(c->f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMA_TABLO_KONTROL 12,305")),
                 QStringLiteral("{\"SonucKodu\":1,\"Detay\":[]}"));
    }

    void physicianList() {
        const auto c = central();
        QVERIFY(c);
        CentralFixture &f = c->f;
        // Operators up to id 7, the one of the workspace's example call.
        for (int i = 1; i <= 7; ++i) {
            // The values are given by position, so a member inserted into OperatorInfo shifts
            // those after it. The user name carries the counter to keep the seven operators
            // distinct.
            OperatorInfo info{QString(),
                              QStringLiteral("Ad"),
                              QStringLiteral("Soyad"),
                              QStringLiteral("kullanici%1").arg(i),
                              QString(),
                              QString(),
                              QString(),
                              true};
            f.admin().addOperator(info, QStringLiteral("uzun-bir-sifre"), PasswordCost::minimum());
        }
        // Reads the whole table afresh at each call, one text per record with the columns joined
        // by "|". Ordering by ID puts the newest record last, which the constLast() checks below
        // rely on. The procedure takes eight values but ten columns are read, so ACIKLAMA and
        // HEKIM_ISTEKLERI show as the two empty places at the end.
        const auto records = [&f] {
            return f.select(QStringLiteral("SELECT ADI, SOYADI, TCKIMLIKNO, HEKIMKODU, "
                                           "AKTARIM_TARIHI, FIRMA_ID, TELEFON_NO, KULLANICIID, "
                                           "ACIKLAMA, HEKIM_ISTEKLERI FROM HEKIM_LISTESI ORDER "
                                           "BY ID"));
        };
        const QString empty = QStringLiteral("{\"SonucKodu\":1,\"Detay\":[]}");

        // Exactly as the workspace sends them: capital schema, no blank before the first value.
        QCOMPARE(f.call(QStringLiteral("EXEC AKTARIM.DBO.sp_HEKIMSIL'TCNO1','KOD1'")), empty);
        QCOMPARE(f.call(QStringLiteral("EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'ADI1','SOYADI1',"
                                       "'TCNO1','KOD1','2024-03-05 14:05:09',12,'TEL1',7")),
                 empty);
        QCOMPARE(records(), QStringList{"ADI1|SOYADI1|TCNO1|KOD1|2024-03-05 14:05:09|12|TEL1|7||"});

        // A second transfer of the same physician replaces the record; another physician's
        // record stays.
        f.call(QStringLiteral("EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'Zeynep','O''Brien',"
                              "'12345678901','KOD2','2024-03-06 09:00:00',1,'',1"));
        f.call(QStringLiteral("EXEC AKTARIM.DBO.sp_HEKIMSIL'TCNO1','KOD1'"));
        f.call(QStringLiteral("EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'ADI1','SOYADI1','TCNO1',"
                              "'KOD1','2024-04-01 10:00:00',12,'TEL1',7"));
        // The replaced record now comes after Zeynep's, because it was deleted and saved again
        // under a later ID. Its date is the one of the second transfer, so the first record is
        // really gone.
        QCOMPARE(records(),
                 (QStringList{"Zeynep|O'Brien|12345678901|KOD2|2024-03-06 09:00:00|1||1||",
                              "ADI1|SOYADI1|TCNO1|KOD1|2024-04-01 10:00:00|12|TEL1|7||"}));

        // No "DR" row in the target: every physician value is empty, the rest still filled.
        f.call(QStringLiteral("EXEC AKTARIM.DBO.sp_HEKIMSIL'',''"));
        f.call(QStringLiteral("EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'','','','',"
                              "'2024-04-02 11:00:00',12,'',7"));
        QCOMPARE(records().constLast(), QStringLiteral("||||2024-04-02 11:00:00|12||7||"));

        // Numbers where texts are expected, and the other way round.
        f.call(QStringLiteral("EXEC AKTARIM.DBO.sp_HEKIMSIL 12345678901,'KOD2'"));
        f.call(QStringLiteral("EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet 'A','B',12345678901,"
                              "'KOD2','2024-04-03 12:00:00','1','0555','7'"));
        // Three records stood here before: Zeynep, ADI1 and the one without physician values. The
        // delete takes out Zeynep's and the save adds one, so 3 shows that the unquoted number did
        // match; otherwise there would be 4.
        QCOMPARE(records().size(), 3);
        QCOMPARE(records().constLast(),
                 QStringLiteral("A|B|12345678901|KOD2|2024-04-03 12:00:00|1|0555|7||"));
    }

    void refusals_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("message");
        // The messages are parts of the expected text, as long as needed to name the procedure,
        // the position of the value or the reason. A change of wording in the service has to be
        // followed here.
        QTest::newRow("merge flag 2") << "EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 2,1"
                                      << "sp_FIRMAGRUPLARISQL yordamının 1. değeri 0 ya da 1";
        QTest::newRow("merge flag as a word") << "EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 'evet',1"
                                              << "0 ya da 1 olmalıdır: 'evet'";
        QTest::newRow("firm as a word") << "EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 0,'bir'"
                                        << "2. değeri tam sayı olmalıdır: 'bir'";
        QTest::newRow("firm with SQL in the text")
            << "EXEC AKTARIM.dbo.sp_FIRMAGRUPLARISQL 0,'1 OR 1=1'"
            << "tam sayı olmalıdır";
        // Reading only the leading digits would give 12, a firm that exists, and the call would be
        // answered. The value has to be a whole number from end to end.
        QTest::newRow("firm with a number and a word")
            << "EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL '12abc',0,0"
            << "sp_AKTARIMFIRMASQL yordamının 1. değeri tam sayı";
        QTest::newRow("empty group") << "EXEC AKTARIM.dbo.sp_FIRMA_TABLO_KONTROL 1,''"
                                     << "2. değeri tam sayı";
        QTest::newRow("kind missing") << "EXEC AKTARIM.dbo.sp_AKTARIMFIRMASQL 12,0"
                                      << "sp_AKTARIMFIRMASQL yordamı 3 değer alır, çağrıda 2";
        QTest::newRow("group missing") << "EXEC AKTARIM.dbo.sp_AKTARIMFIRMAUPDATESQL 12"
                                       << "2 değer alır";
        // Firm 99 is a proper whole number, so it passes the check of the arguments and is refused
        // only when the procedure runs; hence the message about running it, not about a value. The
        // same holds for the unknown operator and the two dates below.
        QTest::newRow("physician of an unknown firm")
            << "EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'A','B','C','D','2024-03-05 14:05:09',99,"
               "'T',1"
            << "sp_HEKIMLISTESI_Kaydet yordamı çalıştırılamadı";
        QTest::newRow("physician by an unknown operator")
            << "EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'A','B','C','D','2024-03-05 14:05:09',1,"
               "'T',999"
            << "çalıştırılamadı";
        // The text has the right form, but February 2024 ends on the 29th, so checking the pattern
        // alone would let it through.
        QTest::newRow("impossible date")
            << "EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'A','B','C','D','2024-02-30 14:05:09',1,"
               "'T',1"
            << "çalıştırılamadı";
        QTest::newRow("date in another form")
            << "EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'A','B','C','D','05.03.2024 14:05',1,'T',1"
            << "çalıştırılamadı";
        QTest::newRow("operator id as a word")
            << "EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'A','B','C','D','2024-03-05 14:05:09',1,"
               "'T','yedi'"
            << "8. değeri tam sayı olmalıdır";
        // The second command would empty the table that refusals() has just put a record into, so
        // the unchanged bytes show that it did not run.
        QTest::newRow("second statement after the delete")
            << "EXEC AKTARIM.DBO.sp_HEKIMSIL'A','B'; DELETE FROM HEKIM_LISTESI"
            << "başka komut";
    }
    void refusals() {
        QFETCH(QString, call);
        QFETCH(QString, message);
        const auto c = central();
        QVERIFY(c);
        // The operators must come first, because the record saved next names operator 1. That save
        // uses valid values in the same form as the refused ones, so it shows that those fail for
        // the value they change and not for the call as a whole. Both steps come before
        // expectRefusal() takes its copy of the database.
        c->f.addOperators();
        c->f.call(QStringLiteral("EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'A','B','C','D',"
                                 "'2024-03-05 14:05:09',1,'T',1"));
        expectRefusal(c->f, call, message);
    }
};

// This main function creates a QCoreApplication, so the test runs without a display. The moc file
// included after it is needed because the class with Q_OBJECT is defined in a source file and not
// in a header.
QTEST_GUILESS_MAIN(TestCatalogueProcedures)
#include "tst_catalogueprocedures.moc"
