// Administration of the central database: each operation's effect, and bad input refused with
// the database file and the settings file left exactly as they were.
#include "AppError.h"
#include "CentralFixture.h"
#include "EmbeddedProcedureService.h"
#include "PasswordProtector.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <functional>

namespace {
// Every action and right-governed control of the workspace.
const QStringList allRightNames{"ActKullaniciIslemleri",
                                "actAyarlar",
                                "ActBaglantiAyarlari",
                                "ActAktarim",
                                "ActAktarimTumu",
                                "ActSqlDuzenleme",
                                "ActInsertSql",
                                "ActDegiskenler",
                                "ActTabloAciklamalari",
                                "ActSorguCalistir",
                                "ActAktifFirmaDuzenle",
                                "ActTruncate",
                                "ActYeniSql",
                                "ActSqlKaydet",
                                "ActSqlSil",
                                "ActTruncateTumu",
                                "ActAktarimGecmisi"};

// A missing or unreadable file gives an empty array, not a failure. Comparisons of the settings
// file before and after an operation therefore mean something only because the fixture has already
// written one.
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The starting point for the rows that add an operator: each changes one aspect of it, so the
// refusal can be put down to that change. Its sign-in name and TC differ from those of "ayse",
// whom those rows use to provoke clashes.
OperatorInfo validOperator() {
    return {QStringLiteral("11122233344"),  QStringLiteral("Mehmet"),
            QStringLiteral("Kaya"),         QStringLiteral("mehmet"),
            QStringLiteral("Teknisyen"),    QStringLiteral("(216)555-0199"),
            QStringLiteral("mk@ornek.com"), true};
}

} // namespace

using Operation = std::function<void(CentralAdmin &)>;
// QTest stores column values in QVariant, so addColumn and QFETCH need the std::function
// registered as a metatype. The macro specialises a Qt template and must stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Operation)

class TestCentralAdmin : public QObject {
    Q_OBJECT
private slots:
    // Compares what readService gives back with what the fixture holds, then looks at the raw
    // bytes of the settings file. The two views differ on purpose: the reader returns the usable
    // credentials, the file must not contain them.
    void createWritesTheSettings() {
        CentralFixture f;
        const ServiceSettings s = InstallationSettings::readService();
        QCOMPARE(s.ahKodu, QStringLiteral("01"));
        QCOMPARE(s.centralDatabase, f.databasePath());
        QCOMPARE(s.userNameEnc, f.service().userNameEnc);
        QCOMPARE(s.passwordEnc, f.service().passwordEnc);
        // Base64 turns each started group of 3 bytes into 4 characters: 18 bytes make 6 groups and
        // 24 characters, 32 bytes make 11 groups and 44 characters. The decoded sizes below
        // confirm that the text really is Base64 of that many bytes.
        QCOMPARE(s.userNameEnc.size(), 24);
        QCOMPARE(s.passwordEnc.size(), 44);
        QCOMPARE(QByteArray::fromBase64(s.userNameEnc.toLatin1()).size(), 18);
        QCOMPARE(QByteArray::fromBase64(s.passwordEnc.toLatin1()).size(), 32);
        // Protected in the file, not in clear.
        const QByteArray ini = fileBytes(InstallationSettings::filePath());
        QVERIFY(!ini.contains(s.userNameEnc.toLatin1()));
        QVERIFY(!ini.contains(s.passwordEnc.toLatin1()));
        // A second installation gets other credentials.
        CentralFixture g;
        QVERIFY(g.service().userNameEnc != f.service().userNameEnc);
    }

    // Both ways of creating a database must refuse a path that is already in use. The second call
    // passes a well-formed code, so the existing file is the only reason to refuse, and the code
    // still reading "01" shows that the settings were not rewritten on the way.
    void createRefusesAnExistingDatabase() {
        CentralFixture f;
        const QByteArray before = f.databaseBytes();
        QVERIFY_THROWS_EXCEPTION(AppError, CentralAdmin::createDatabase(f.databasePath()));
        QVERIFY_THROWS_EXCEPTION(
            AppError, CentralAdmin::createWithInstallation(f.databasePath(), QStringLiteral("02")));
        QCOMPARE(f.databaseBytes(), before);
        QCOMPARE(InstallationSettings::readService().ahKodu, QStringLiteral("01"));
    }

    // QtTest calls this before the test of the same name and then runs that test once per row.
    // Each row has a single defect: three bad codes with a usable path, then a good code with a
    // path in a folder that does not exist.
    void createLeavesNothingBehindOnBadInput_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("ahKodu");
        QTest::newRow("one-character code") << "yeni.db"
                                            << "1";
        QTest::newRow("three-character code") << "yeni.db"
                                              << "123";
        // Two characters long, so a check of the length alone would let it through. It has to be
        // refused for the apostrophe.
        QTest::newRow("code with an apostrophe") << "yeni.db"
                                                 << "'1";
        QTest::newRow("missing folder") << "yok/yeni.db"
                                        << "02";
    }
    // A refused creation must leave neither a new database file nor a change to the settings of
    // the installation the fixture has already set up.
    void createLeavesNothingBehindOnBadInput() {
        QFETCH(QString, file);
        QFETCH(QString, ahKodu);
        CentralFixture f;
        // Taken after the fixture is built, so that the comparison at the end covers only the
        // refused call.
        const QByteArray settings = fileBytes(InstallationSettings::filePath());
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 CentralAdmin::createWithInstallation(f.path(file), ahKodu));
        QVERIFY(!QFile::exists(f.path(file)));
        QCOMPARE(fileBytes(InstallationSettings::filePath()), settings);
    }

    // The second argument, true, asks for new credentials for a code that is already registered.
    // Without it the same call is refused, which the first row of badInputChangesNothing_data
    // covers. The new password must reach the settings file and the service must stop accepting
    // the old one.
    void registerReplacesCredentialsOnlyWhenAsked() {
        CentralFixture f;
        const QString old = f.service().passwordEnc;
        const ServiceSettings fresh = f.admin().registerInstallation(QStringLiteral("01"), true);
        QVERIFY(fresh.passwordEnc != old);
        QCOMPARE(InstallationSettings::readService().passwordEnc, fresh.passwordEnc);
        EmbeddedProcedureService service(f.databasePath());
        const QString call = QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION");
        // The two calls differ only in the password, so the refusal here can come from nothing but
        // the replaced one.
        QVERIFY_THROWS_EXCEPTION(
            AppError, service.ExecProc(call, QStringLiteral("01"), fresh.userNameEnc, old, {}));
        // Needs no assertion: an exception leaving the test function fails the test.
        service.ExecProc(call, QStringLiteral("01"), fresh.userNameEnc, fresh.passwordEnc, {});
    }

    void badInputChangesNothing_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("message");
        const QString password = QStringLiteral("uzun-bir-sifre");
        // Builds an operation that alters a valid operator and tries to add it. A null pw stands
        // for the usual good password, while the "" of the empty password row is empty but not
        // null, so it is passed on as given. Testing isEmpty() here instead would replace it with
        // the good password and that row would no longer be refused.
        const auto addWith = [password](std::function<void(OperatorInfo &)> change,
                                        QString pw = QString()) {
            // Captures by value because the operation runs after this data function has returned
            // and its locals are gone.
            return Operation([=](CentralAdmin &a) {
                OperatorInfo info = validOperator();
                change(info);
                a.addOperator(info, pw.isNull() ? password : pw, PasswordCost::minimum());
            });
        };
        QTest::newRow("installation already registered")
            << Operation([](CentralAdmin &a) { a.registerInstallation(QStringLiteral("01")); })
            << "zaten kayıtlı";
        QTest::newRow("installation code too long")
            << Operation([](CentralAdmin &a) { a.registerInstallation(QStringLiteral("ABC")); })
            << "iki harf";
        QTest::newRow("operator without sign-in name")
            << addWith([](OperatorInfo &i) { i.girisAdi.clear(); }) << "Giriş adı boş";
        QTest::newRow("sign-in name with blanks around")
            << addWith([](OperatorInfo &i) { i.girisAdi = " mehmet"; }) << "boşluk";
        QTest::newRow("operator without name")
            << addWith([](OperatorInfo &i) { i.adi = "  "; }) << "Adı boş";
        QTest::newRow("TC of ten digits")
            << addWith([](OperatorInfo &i) { i.tcKimlikNo = "1234567890"; }) << "11 rakam";
        // Has the right length of 11, so only a check of each character can refuse it.
        QTest::newRow("TC with a letter")
            << addWith([](OperatorInfo &i) { i.tcKimlikNo = "1234567890a"; }) << "11 rakam";
        // One character over the limit of 50 named in the message.
        QTest::newRow("too long a job title")
            << addWith([](OperatorInfo &i) { i.gorevi = QString(51, 'x'); }) << "en çok 50";
        QTest::newRow("empty password") << addWith([](OperatorInfo &) {}, "") << "Şifre boş";
        QTest::newRow("short password") << addWith([](OperatorInfo &) {}, "kisa") << "en az 8";
        // The TC is cleared so that the sign-in name is the only thing left that can clash.
        QTest::newRow("sign-in name taken") << addWith([](OperatorInfo &i) {
            i.girisAdi = "ayse";
            i.tcKimlikNo.clear();
        }) << "başka bir kullanıcıda";
        // The number is the TC of "ayse". Sign-in accepts either the name or the TC, as demo
        // shows, so a name equal to somebody else's TC would make it unclear who is signing in.
        QTest::newRow("sign-in name is another's TC")
            << addWith([](OperatorInfo &i) { i.girisAdi = "12345678901"; })
            << "başka bir kullanıcıda";
        QTest::newRow("TC taken") << addWith([](OperatorInfo &i) { i.tcKimlikNo = "12345678901"; })
                                  << "başka bir kullanıcıda";
        // The unknown name stands between two known ones. Since the database must stay byte for
        // byte the same, ActSqlSil may not be granted before ActYok is refused: the list is taken
        // whole or not at all.
        QTest::newRow("unknown right among known ones") << Operation([](CentralAdmin &a) {
            a.grantRights("ayse", {"ActSqlSil", "ActYok", "ActTruncate"});
        }) << "Bilinmeyen yetki adı: ActYok";
        QTest::newRow("rights for an unknown operator")
            << Operation([](CentralAdmin &a) { a.grantRights("ahmet", {"ActSqlSil"}); })
            << "Kullanıcı bulunamadı";
        QTest::newRow("no right names")
            << Operation([](CentralAdmin &a) { a.grantRights("ayse", {}); }) << "yetki adı";
        QTest::newRow("empty version")
            << Operation([](CentralAdmin &a) { a.setCurrentVersion("", "x"); }) << "Sürüm boş";
        // Eight characters, within the limit of 10, so the trailing blank is the only defect.
        // Accepted, it would be a second version that looks just like the current one.
        QTest::newRow("version with a blank")
            << Operation([](CentralAdmin &a) { a.setCurrentVersion("1.0.1.0 ", "x"); }) << "boşluk";
        // Eleven characters, one over the limit.
        QTest::newRow("version too long")
            << Operation([](CentralAdmin &a) { a.setCurrentVersion("1.0.1.0.123", "x"); })
            << "en çok 10";
        QTest::newRow("firm without name")
            << Operation([](CentralAdmin &a) { a.addFirm(FirmInfo{}); }) << "Firma adı boş";
        // No id is set here, so the clash is by name alone, and the message has to name the firm
        // that holds it, with its id 5.
        QTest::newRow("firm name taken") << Operation([](CentralAdmin &a) {
            FirmInfo firm;
            firm.firmaAdi = "Anadolu Hekim";
            a.addFirm(firm);
        }) << "Firma zaten kayıtlı: 5 - Anadolu Hekim";
        // The reverse case: the name is new and only the id is taken.
        QTest::newRow("firm id taken") << Operation([](CentralAdmin &a) {
            FirmInfo firm;
            firm.id = 5;
            firm.firmaAdi = "Başka";
            a.addFirm(firm);
        }) << "Firma zaten kayıtlı";
        QTest::newRow("too long a connection text") << Operation([](CentralAdmin &a) {
            FirmInfo firm;
            firm.firmaAdi = "Başka";
            firm.connectionString = QString(151, 'x');
            a.addFirm(firm);
        }) << "en çok 150";
        // The fields are name, group, caption and risk in that order. An empty {} means that the
        // field is not given and keeps its value, whereas a blank or empty text counts as given
        // and is refused, as the rows for the empty group and the empty caption show.
        const auto define = [](RightDefinition d, bool addNew = false) {
            return Operation([=](CentralAdmin &a) { a.defineRight(d, addNew); });
        };
        QTest::newRow("unknown right defined")
            << define({"ActYok", "Aktarım", {}, 3}) << "Bilinmeyen yetki adı: ActYok";
        // Zero and six are the values just outside the allowed range of 1 to 5.
        QTest::newRow("risk zero") << define({"ActAktarim", {}, {}, 0}) << "1 ile 5 arasında";
        QTest::newRow("risk six") << define({"ActAktarim", {}, {}, 6}) << "1 ile 5 arasında";
        QTest::newRow("empty group")
            << define({"ActAktarim", QStringLiteral(" "), {}, {}}) << "Yetki grubu boş";
        QTest::newRow("empty caption")
            << define({"ActAktarim", {}, QStringLiteral(""), {}}) << "Yetki başlığı boş";
        QTest::newRow("nothing to change")
            << define({"ActAktarim", {}, {}, {}}) << "değiştirilecek bir şey";
        QTest::newRow("no right name") << define({"", "Aktarım", {}, 2}) << "Yetki adı boş";
        // The new flag is set so that the name is not refused merely for being unknown. What must
        // stop it is its form.
        QTest::newRow("right name with a blank")
            << define({"Act Yeni", "Aktarım", "Yeni", 2}, true) << "bir harfle başlamalı";
        // A known right may be changed one field at a time, but a new one has no earlier values to
        // fall back on, so group, caption and risk must all be given.
        QTest::newRow("new right without a risk")
            << define({"ActRapor", "Rapor", "Raporlar", {}}, true) << "üçü de";
        QTest::newRow("unknown feedback entry")
            << Operation([](CentralAdmin &a) { a.setFeedbackDone(99); })
            << "Görüş öneri kaydı bulunamadı: 99";
    }
    // Prepares the state the rows count on, takes both files as they then are, runs the operation
    // and compares. Comparing whole files rather than chosen tables catches a leftover write
    // wherever it lands.
    void badInputChangesNothing() {
        QFETCH(Operation, operation);
        QFETCH(QString, message);
        CentralFixture f;
        f.addOperators();
        f.admin().setCurrentVersion(QStringLiteral("1.0.1.0"), QStringLiteral("x"));
        FirmInfo firm;
        firm.id = 5;
        firm.firmaAdi = QStringLiteral("Anadolu Hekim");
        f.admin().addFirm(firm);
        // Must come after the setup above, whose own writes would otherwise show up as a
        // difference.
        const QByteArray before = f.databaseBytes();
        const QByteArray settings = fileBytes(InstallationSettings::filePath());
        // Caught by hand because the text of the message matters too, and QVERIFY_THROWS_EXCEPTION
        // checks only the type. QFAIL returns from the function, so the comparisons below are
        // reached only after a refusal.
        try {
            operation(f.admin());
            QFAIL("hata bekleniyordu");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QCOMPARE(f.databaseBytes(), before);
        QCOMPARE(fileBytes(InstallationSettings::filePath()), settings);
    }

    void operatorPasswordIsAnArgon2idHash() {
        CentralFixture f;
        f.addOperators();
        const QStringList hashes =
            f.select(QStringLiteral("SELECT SIFRE_OZETI FROM KULLANICILAR ORDER BY ID"));
        QCOMPARE(hashes.size(), 2);
        QVERIFY(hashes.at(0).startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(hashes.at(0) != hashes.at(1)); // salted
        // Searches the whole file, so a password kept in clear in some other table or column would
        // be found as well.
        QVERIFY(!f.databaseBytes().contains(QStringLiteral("Gizli'Şifre 1").toUtf8()));
    }

    // The operator is addressed by TC instead of sign-in name, and one right is given in lower
    // case. It must be matched to the stored ActSqlSil. ActSorguCalistir is not among the names
    // granted here, so finding it afterwards shows that granting adds to the held rights and does
    // not replace them.
    void grantRightsIgnoresCaseAndKeepsHeldRights() {
        CentralFixture f;
        f.addOperators();
        f.admin().grantRights(QStringLiteral("12345678901"),
                              {QStringLiteral("actsqlsil"), QStringLiteral("ActAktarim")});
        // The expected list is in extra parentheses because the preprocessor does not treat braces
        // as grouping, so its commas would split the macro's arguments.
        QCOMPARE(f.select(QStringLiteral("SELECT y.YETKIADI FROM KULLANICI_YETKILERI ky JOIN "
                                         "YETKILER y ON y.ID = ky.YETKIID WHERE ky.KULLANICIID = "
                                         "%1 ORDER BY y.YETKIADI")
                              .arg(f.ayseId())),
                 (QStringList{"ActAktarim", "ActSorguCalistir", "ActSqlSil"}));
    }

    // Compares the order as well as the names, so a right added to the schema needs its place in
    // allRightNames too.
    void rightNamesAreTheWorkspaceActions() {
        CentralFixture f;
        QCOMPARE(f.admin().rightNames(), allRightNames);
    }

    // What the users window shows of a right: YETKIADI|YETKI|GRUP_ADI|RISK afterwards.
    void defineRight_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group"); // "-": not given
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("risk"); // 0: not given
        QTest::addColumn<bool>("addNew");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("row");
        // Whatever a row does not give must keep the value from the schema. ActAktarim starts as
        // "Aktar", group "Aktarım", risk 4, so this row turns only the 4 into a 2, and the next
        // one changes only the group and still expects the 4.
        QTest::newRow("risk only") << "ActAktarim"
                                   << "-"
                                   << "-" << 2 << false << false << "ActAktarim|Aktar|Aktarım|2";
        QTest::newRow("group only, name in other case")
            << "actaktarim"
            << "Toplu İşler"
            << "-" << 0 << false << false << "ActAktarim|Aktar|Toplu İşler|4";
        QTest::newRow("caption only, blanks trimmed")
            << "ActSqlSil"
            << "-"
            << " Sql Silme " << 0 << false << false << "ActSqlSil|Sql Silme|Sql Düzenleme|5";
        QTest::newRow("all three") << "ActBaglantiAyarlari"
                                   << "Yönetim"
                                   << "Bağlantı Kur" << 5 << false << false
                                   << "ActBaglantiAyarlari|Bağlantı Kur|Yönetim|5";
        // The flag permits adding but does not demand it: a right that exists is changed in place,
        // and the result is false because no row was added.
        QTest::newRow("known right with the new flag")
            << "ActTruncate"
            << "-"
            << "-" << 1 << true << false << "ActTruncate|Truncate ( Tek )|Aktarım|1";
        QTest::newRow("new right")
            << "ActRaporlar"
            << "Rapor"
            << "Raporlar" << 1 << true << true << "ActRaporlar|Raporlar|Rapor|1";
    }
    // Each row gets a database of its own, so no change carries over to the next. The placeholders
    // "-" and 0 are turned into fields left unset, which is different from passing them on as
    // values.
    void defineRight() {
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QString, caption);
        QFETCH(int, risk);
        QFETCH(bool, addNew);
        QFETCH(bool, added);
        QFETCH(QString, row);
        CentralFixture f;
        RightDefinition d;
        d.name = name;
        if (group != QLatin1String("-"))
            d.group = group;
        if (caption != QLatin1String("-"))
            d.caption = caption;
        if (risk != 0)
            d.risk = risk;
        QCOMPARE(f.admin().defineRight(d, addNew), added);
        // Ignores case on both sides because a row may give the name in another case than the
        // stored one. Expecting exactly one result also rules out a second entry that differs only
        // in case.
        QCOMPARE(f.select(QStringLiteral("SELECT YETKIADI, YETKI, GRUP_ADI, RISK FROM YETKILER "
                                         "WHERE lower(YETKIADI) = lower('%1')")
                              .arg(name)),
                 QStringList{row});
        // The others keep theirs.
        QCOMPARE(f.select(QStringLiteral("SELECT count(*) FROM YETKILER")),
                 QStringList{QString::number(allRightNames.size() + (added ? 1 : 0))});
        // No row touches ActAktarimTumu, although its name begins with ActAktarim and it shares
        // that right's group. Moving ActAktarim to another group must not take this one along.
        QCOMPARE(f.select(QStringLiteral("SELECT YETKI, GRUP_ADI, RISK FROM YETKILER WHERE "
                                         "YETKIADI = 'ActAktarimTumu'")),
                 QStringList{"Tümünü Aktar|Aktarım|5"});
    }

    // The rights as the schema defines them: in several groups, every risk level used.
    void rightsCoverEveryRiskLevel() {
        CentralFixture f;
        QCOMPARE(f.select(QStringLiteral("SELECT DISTINCT RISK FROM YETKILER ORDER BY RISK")),
                 (QStringList{"1", "2", "3", "4", "5"}));
        QVERIFY(f.select(QStringLiteral("SELECT DISTINCT GRUP_ADI FROM YETKILER")).size() >= 4);
    }

    // A feedback entry marked done reads "True" in the list, and "False" again when taken back.
    void feedbackDoneAndBack() {
        CentralFixture f;
        f.call(QStringLiteral("EXEC AKTARIM.DBO.sp_GORUSONERIKAYDET'Liste','Renkli olsun',"
                              "'2024-05-17 14:03:09','1','0','1'"));
        // Reads the state through the list procedure, not from the table, so the text a client
        // gets is what is tested.
        const auto state = [&f] {
            QStringList out;
            for (const QJsonValue row : CentralFixture::rows(
                     f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_GORUSONERISORGULA"))))
                out << row.toObject().value("TAMAMLANDI").toString();
            return out;
        };
        QCOMPARE(state(), QStringList{"False"});
        const qint64 id =
            f.select(QStringLiteral("SELECT ID FROM GORUS_ONERILERI")).value(0).toLongLong();
        f.admin().setFeedbackDone(id);
        QCOMPARE(state(), QStringList{"True"});
        f.admin().setFeedbackDone(id); // already done: stays so
        QCOMPARE(state(), QStringList{"True"});
        f.admin().setFeedbackDone(id, false);
        QCOMPARE(state(), QStringList{"False"});
    }

    void currentVersionMovesAndComesBack() {
        CentralFixture f;
        // Returns every version marked active. Comparing with a list of one therefore also proves
        // that the earlier version lost its mark.
        const auto current = [&f] {
            return f.select(QStringLiteral("SELECT VERSION FROM VERSIYONLAR WHERE AKTIF = 1"));
        };
        f.admin().setCurrentVersion(QStringLiteral("1.0.0.9"), QStringLiteral("x"));
        f.admin().setCurrentVersion(QStringLiteral("1.0.1.0"), QStringLiteral("x"));
        QCOMPARE(current(), QStringList{"1.0.1.0"});
        f.admin().setCurrentVersion(QStringLiteral("1.0.0.9"), QStringLiteral("x"));
        QCOMPARE(current(), QStringList{"1.0.0.9"});
        QCOMPARE(f.select(QStringLiteral("SELECT COUNT(*) FROM VERSIYONLAR")), QStringList{"2"});
    }

    // A firm given an id keeps it. One with id 0 is given the number after those in use, here 8
    // after 7.
    void firmIdsFollowOn() {
        CentralFixture f;
        FirmInfo firm;
        firm.id = 7;
        firm.firmaAdi = QStringLiteral("Yedi");
        QCOMPARE(f.admin().addFirm(firm), 7);
        firm.id = 0;
        firm.firmaAdi = QStringLiteral("Sekiz");
        QCOMPARE(f.admin().addFirm(firm), 8);
    }

    // Seeds a demo installation without the fixture, so it sets the key folder and the settings
    // file itself, before anything can write to them. It then checks the result mostly through the
    // same procedures that clients call.
    void demo() {
        QTemporaryDir dir;
        PasswordProtector::setKeyFolder(dir.filePath(QStringLiteral("anahtar")));
        InstallationSettings::setFilePath(dir.filePath(QStringLiteral("Ayarlar.INI")));
        const QString db = dir.filePath(QStringLiteral("AKTARIM.db"));
        const QString password = QStringLiteral("demo-sifre");

        // Bad input first: nothing is made.
        QVERIFY_THROWS_EXCEPTION(AppError, CentralAdmin::seedDemo(db, QStringLiteral("01"),
                                                                  QStringLiteral("kisa"),
                                                                  PasswordCost::minimum()));
        QVERIFY(!QFile::exists(db));
        QVERIFY(!QFile::exists(InstallationSettings::filePath()));

        // The second round seeds over the database of the first. Unlike createDatabase, seeding
        // accepts an existing file, and since every count below is exact, anything added twice
        // would fail the second round.
        for (int round = 0; round < 2; ++round) {
            CentralAdmin::seedDemo(db, QStringLiteral("01"), password, PasswordCost::minimum());
            CentralAdmin(db).seedDemoLists();
            // Read again in each round, so the calls below use the credentials now in force
            // whether or not seeding has replaced them.
            const ServiceSettings s = InstallationSettings::readService();
            QCOMPARE(s.centralDatabase, db);
            EmbeddedProcedureService service(db);
            const auto call = [&](const QString &text) {
                return CentralFixture::rows(
                    service.ExecProc(text, s.ahKodu, s.userNameEnc, s.passwordEnc, {}));
            };
            // A single row is expected in the second round too, and it must carry the version this
            // program was built with.
            const QJsonArray version = call(QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION "));
            QCOMPARE(version.size(), 1);
            QCOMPARE(version.at(0).toObject().value("VERSION").toString(),
                     QStringLiteral(AKTARIM_VERSION));

            const QJsonArray user =
                call(QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIGIRISI 'demo','demo-sifre'"));
            QCOMPARE(user.size(), 1);
            const QString id = user.at(0).toObject().value("ID").toString();
            // Signs in once more with the TC taken from the first answer, so both forms of
            // identification are tried for the same operator.
            QCOMPARE(call(QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIGIRISI '%1','demo-sifre'")
                              .arg(user.at(0).toObject().value("TCKIMLIKNO").toString()))
                         .size(),
                     1);

            QStringList rights;
            for (const QJsonValue row :
                 call(QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIYETKI ") + id))
                rights.append(row.toObject().value("YETKIADI").toString());
            // The demo operator must hold every right of the workspace. Both lists are sorted the
            // same way so that order does not matter, yet a missing or repeated right still shows.
            QStringList expected = allRightNames;
            expected.sort(Qt::CaseInsensitive);
            rights.sort(Qt::CaseInsensitive);
            QCOMPARE(rights, expected);

            const QJsonArray firms = call(QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMALISTESI"));
            QCOMPARE(firms.size(), 2);
            for (const QJsonValue firm : firms)
                QVERIFY(!firm.toObject().value("FIRMA_ADI").toString().isEmpty());

            // Four operators, once each however often the demo is seeded, one inactive, each
            // with a telephone number of the usual form and an e-mail address; the colleagues
            // sign in with the demo password (not the inactive one) and hold rights of their own.
            static const QRegularExpression phone(QStringLiteral("^\\(\\d{3}\\)\\d{3}-\\d{4}$"));
            QStringList operators;
            QSet<QString> rightSets;
            for (const QJsonValue row :
                 call(QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICILISTESIGETIR"))) {
                const QJsonObject o = row.toObject();
                // AKTIF comes back as "1" or "0", while SECILI and TAMAMLANDI further down come
                // back as "True" or "False". An inactive operator gives an entry such as
                // "hasan|0".
                operators << o.value("GIRISADI").toString() + QLatin1Char('|') +
                                 o.value("AKTIF").toString();
                QVERIFY2(phone.match(o.value("TELEFONNO").toString()).hasMatch(),
                         qPrintable(o.value("TELEFONNO").toString()));
                QVERIFY(o.value("EMAIL").toString().contains(QLatin1Char('@')));
                QVERIFY(!o.value("GOREVI").toString().isEmpty());
                // As the users window marks them, for the inactive operator too.
                QStringList held;
                // This procedure returns rights with a SECILI mark, so the unmarked ones have to
                // be filtered out to leave what the operator really holds.
                for (const QJsonValue r :
                     call(QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIYETKILERINIGETIR ") +
                          o.value("ID").toString()))
                    if (r.toObject().value("SECILI").toString() == QLatin1String("True"))
                        held << r.toObject().value("YETKIADI").toString();
                QVERIFY(!held.isEmpty());
                // Sorted before joining, or the same rights in another order would count as a
                // different set.
                held.sort();
                rightSets.insert(held.join(QLatin1Char(',')));
            }
            operators.sort();
            QCOMPARE(operators, (QStringList{"demo|1", "elif|1", "hasan|0", "mehmet|1"}));
            // As many different sets as operators, so no two of them hold the same rights.
            QCOMPARE(rightSets.size(), 4);
            QCOMPARE(
                call(QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIGIRISI 'mehmet','demo-sifre'"))
                    .size(),
                1);

            // A pending and a done feedback entry.
            QSet<QString> states;
            for (const QJsonValue row :
                 call(QStringLiteral("EXEC AKTARIM.dbo.sp_GORUSONERISORGULA")))
                states.insert(row.toObject().value("TAMAMLANDI").toString());
            QCOMPARE(states, (QSet<QString>{"True", "False"}));
        }
        // Both paths are static and would outlive this function, while the temporary folder they
        // point into is deleted when it returns.
        InstallationSettings::setFilePath(QString());
        PasswordProtector::setKeyFolder(QString());
    }
};

// Runs the tests under a QCoreApplication, with no need of a display. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCentralAdmin)
#include "tst_centraladmin.moc"
