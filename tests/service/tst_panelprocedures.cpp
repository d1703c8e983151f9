// The procedures behind the workspace's editing panel, called through the embedded service as the
// workspace sends them: the change requests of a group, the persons who may ask for changes, the
// feedback list and the transferred physicians; recording persons and requests through the
// administration, and the demo's lists.
#include "AppError.h"
#include "CatalogueFiles.h"
#include "CentralFixture.h"
#include "EmbeddedProcedureService.h"
#include "InstallationSettings.h"
#include "SqliteCalistir.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace {
// The full set of members a change request row must have. It is only passed to everyRowHolds,
// which sorts it, so its order here is free.
const QStringList requestFields{
    "Id",           "Grup_Id",          "Duzenleme_Isteyen",    "Duzenleme_Yapan", "Aciklama",
    "Islem_Tarihi", "Duzenleme_Tarihi", "Duzenleme_IsteyenImg", "DuzenlenenSQL"};
// The order matters here: feedbackList reads the values in this order, leaving out the first name
// with mid(1). ID must therefore stay first, and moving any other name means changing the expected
// lines too.
const QStringList feedbackFields{
    "ID",       "KULLANICIADI",     "KULLANICISOYAD",      "BILGI",
    "ACIKLAMA", "OLUSTURMA_TARIHI", "OLUSTURAN_KULLANICI", "TAMAMLANDI",
    "TIP"};
// As with the feedback fields, ID must stay first and the rest must keep the order of the expected
// lines in physicianList.
const QStringList physicianFields{"ID",
                                  "ADI",
                                  "SOYADI",
                                  "TCKIMLIKNO",
                                  "HEKIMKODU",
                                  "AKTARIM_TARIHI",
                                  "FIRMA_BILGISI",
                                  "ACIKLAMA",
                                  "TELEFON_NO",
                                  "AKTARIM_YAPAN",
                                  "HEKIM_ISTEKLERI"};

// Takes the list by value, so the shared constants keep the order that the value comparisons
// depend on.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// Every row holds exactly `fields`.
bool everyRowHolds(const QString &reply, const QStringList &fields) {
    // A missing member and an extra one both make the lists differ. A reply without rows passes,
    // since the loop never runs, so the callers also compare the values or the number of rows.
    const QJsonArray rows = CentralFixture::rows(reply);
    for (int i = 0; i < rows.size(); ++i)
        if (CentralFixture::members(reply, i) != sorted(fields))
            return false;
    return true;
}

// Compared as whole text, so it fixes the envelope as well: finding nothing is still result code 1
// with an empty Detay, not an error.
const QString emptyReply = QStringLiteral("{\"SonucKodu\":1,\"Detay\":[]}");
} // namespace

// Procedures are called as EXEC text through CentralFixture::call, and the JSON reply is flattened
// by CentralFixture::values into one line per row with the fields joined by "|". Tests about
// groups start from central(), which sets up two firms with catalogues; the others start from a
// bare CentralFixture. Each test function, and each data row of one, builds its own fixture, so
// nothing recorded in one run reaches the next.
class TestPanelProcedures : public QObject {
    Q_OBJECT
private:
    // Firm 1 with the sample catalogue, firm 12 with a group of the same name as firm 1's first.
    struct Central {
        // The ids below are only valid for this fixture's database, and only until the firm's
        // catalogue is imported again.
        CentralFixture f;
        QString folder;
        qint64 personelId = 0;
        qint64 hastaId = 0;
        qint64 otherPersonelId = 0;
    };

    // Gives 0 when the name matches no group of the firm, and also when it matches more than one,
    // so a doubtful match never yields a usable id. The firm is part of the condition because both
    // firms have a "Personel Bilgileri".
    static qint64 groupId(CentralFixture &f, qint64 firm, const QString &name) {
        const QStringList ids =
            f.select(QStringLiteral(
                         "SELECT ID FROM AKTARIM_GRUPLARI WHERE FIRMA_ID = %1 AND GRUP_ADI = '%2'")
                         .arg(firm)
                         .arg(name));
        return ids.size() == 1 ? ids.first().toLongLong() : 0;
    }

    // Gives null when the sample catalogue can't be written, so callers check the pointer with
    // QVERIFY before using it. The firms are added before the imports that name them, and the
    // group ids are read last because it is the import that creates them.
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
        c->f.admin().importCatalogue(1, c->folder);
        // Firm 12 gets a catalogue of a single group, with the name of firm 1's group but order
        // number 7. A lookup by name alone would mix the two up.
        const QString other = c->f.path(QStringLiteral("katalog12"));
        CatalogueFiles::write(
            other, {{"gruplar/007-personel/grup.ini",
                     CatalogueFiles::groupIni({"GRUP_ADI=Personel Bilgileri", "AKTARIM_SIRA=7"})}});
        c->f.admin().importCatalogue(12, other);
        c->personelId = groupId(c->f, 1, QStringLiteral("Personel Bilgileri"));
        c->hastaId = groupId(c->f, 1, QStringLiteral("Hasta Bilgileri (Şahıs)"));
        c->otherPersonelId = groupId(c->f, 12, QStringLiteral("Personel Bilgileri"));
        return c;
    }

    // `order` is the group's order number within the firm, its AKTARIM_SIRA, and not its database
    // id: firm 12's group is addressed as 7 here, whatever id the import gave it.
    static ChangeRequest request(qint64 firm, qint64 order, int kind, const QString &requester,
                                 const QString &description) {
        ChangeRequest r;
        r.firmId = firm;
        r.groupOrder = order;
        r.requesterKind = kind;
        r.requester = requester;
        r.description = description;
        return r;
    }

private slots:
    // The rows are made before any database exists, so the ids can't be known yet. Words such as
    // "personel" stand in for them in the argument and "Grup_Id" in the expected lines; the test
    // puts in the real ids.
    void changeRequestsOfAGroup_data() {
        QTest::addColumn<QString>("group"); // "personel", "hasta", "diğer", or a literal argument
        QTest::addColumn<QStringList>("expected");
        // Each line reads group id, kind of requester, requester, description. The kinds 1 and 3
        // here are those passed to request() in the test.
        const QStringList personel{"Grup_Id|1|Mehmet Kaya|Pasif personel gelmesin.",
                                   "Grup_Id|3|Selim Arslan|Unvan da aktarılsın."};
        QTest::newRow("two requests, in the order recorded") << "personel" << personel;
        // The workspace may put the id in quotes; the answer must be the same as for the bare
        // number.
        QTest::newRow("the id quoted") << "'personel'" << personel;
        QTest::newRow("one request") << "hasta" << QStringList{"Grup_Id|2|Elif Demir|Telefonla."};
        QTest::newRow("a group of the same name of another firm")
            << "diğer" << QStringList{"Grup_Id|5|Zehra Çelik|Ege'nin isteği."};
        QTest::newRow("a group without requests") << "0" << QStringList{};
        QTest::newRow("an unknown group") << "999999" << QStringList{};
    }
    void changeRequestsOfAGroup() {
        QFETCH(QString, group);
        QFETCH(QStringList, expected);
        const auto c = central();
        QVERIFY(c);
        CentralAdmin &admin = c->f.admin();
        // All four requests are recorded for every data row, so each row also shows that the
        // requests of the other groups are left out. Order numbers 1 and 200 are the two groups of
        // firm 1 whose ids central() looked up.
        admin.recordChangeRequest(request(1, 1, 1, QStringLiteral("Mehmet Kaya"),
                                          QStringLiteral("Pasif personel gelmesin.")));
        admin.recordChangeRequest(
            request(1, 200, 2, QStringLiteral("Elif Demir"), QStringLiteral("Telefonla.")));
        // A second request for the first group, recorded after one for another group, so that the
        // expected list has an order to check.
        admin.recordChangeRequest(request(1, 1, 3, QStringLiteral("Selim Arslan"),
                                          QStringLiteral("Unvan da aktarılsın.")));
        admin.recordChangeRequest(
            request(12, 7, 5, QStringLiteral("Zehra Çelik"), QStringLiteral("Ege'nin isteği.")));

        qint64 id = 0;
        // Only the word that is present gets replaced; the literal arguments "0" and "999999" pass
        // through unchanged.
        group.replace(QStringLiteral("personel"), QString::number(c->personelId));
        group.replace(QStringLiteral("hasta"), QString::number(c->hastaId));
        group.replace(QStringLiteral("diğer"), QString::number(c->otherPersonelId));
        // Works on a copy, because remove() changes the string in place and the call below still
        // needs the quotes. If the group's id were 12, "'personel'" would be sent as '12' while
        // the expected lines get 12.
        id = QString(group).remove(QLatin1Char('\'')).toLongLong();
        const QString reply =
            c->f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_AKTARIM_SQL_DEGISIKLIGI ") + group);
        // Puts the id into the expected lines. For a group without requests the list is empty and
        // nothing changes.
        for (QString &line : expected)
            line.replace(QStringLiteral("Grup_Id"), QString::number(id));
        QCOMPARE(CentralFixture::values(
                     reply, {"Grup_Id", "Duzenleme_IsteyenImg", "Duzenleme_Isteyen", "Aciklama"}),
                 expected);
        QVERIFY(everyRowHolds(reply, requestFields));
        for (const QJsonValue row : CentralFixture::rows(reply)) {
            const QJsonObject o = row.toObject();
            // The time is the moment of recording, so only its format can be checked, not its
            // value.
            QVERIFY(QDateTime::fromString(o.value("Islem_Tarihi").toString(),
                                          QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                        .isValid());
            // Not done yet.
            QCOMPARE(o.value("Duzenleme_Yapan").toString(), QString());
            QCOMPARE(o.value("Duzenleme_Tarihi").toString(), QString());
            QCOMPARE(o.value("DuzenlenenSQL").toString(), QString());
        }
    }

    // An import gives the groups new ids; a request stays with the group of its name.
    void requestsFollowTheGroupAcrossImports() {
        const auto c = central();
        QVERIFY(c);
        c->f.admin().recordChangeRequest(
            request(1, 1, 4, QStringLiteral("Zehra Çelik"), QStringLiteral("Ebeler ayrı gelsin.")));
        const QString call = QStringLiteral("EXEC AKTARIM.dbo.sp_AKTARIM_SQL_DEGISIKLIGI %1");
        // Shows that the request is found under the old id first; otherwise the empty reply after
        // the import would prove nothing.
        QCOMPARE(CentralFixture::rows(c->f.call(call.arg(c->personelId))).size(), 1);

        // The same folder again: name and order number stay as they were, so only the ids differ
        // between the two calls.
        c->f.admin().importCatalogue(1, c->folder);
        const qint64 newId = groupId(c->f, 1, QStringLiteral("Personel Bilgileri"));
        QVERIFY(newId != c->personelId);
        // The old id must answer with nothing, not with the request: it no longer belongs to a
        // group. The request itself was kept, as the next check finds it under the new id.
        QCOMPARE(c->f.call(call.arg(c->personelId)), emptyReply);
        QCOMPARE(CentralFixture::values(c->f.call(call.arg(newId)), {"Grup_Id", "Aciklama"}),
                 QStringList{QStringLiteral("%1|Ebeler ayrı gelsin.").arg(newId)});
    }

    void requesters() {
        CentralFixture f;
        QCOMPARE(f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_DEGISIKLIKISTEYEN")), emptyReply);
        const qint64 mehmet = f.admin().addChangeRequester(QStringLiteral("Mehmet Kaya"));
        const qint64 elif = f.admin().addChangeRequester(QStringLiteral("  Elif Demir "));
        const qint64 zehra = f.admin().addChangeRequester(QStringLiteral("Zehra Çelik"));
        // Set straight in the database file. The person in the middle is switched off, so the
        // check shows both that inactive persons are left out and that the remaining two keep the
        // order in which they were added.
        sqliteCalistir(f.databasePath(),
                       {QStringLiteral("UPDATE DEGISIKLIK_ISTEYENLER SET AKTIF = 0 WHERE ID = ?")},
                       {elif});
        const QString reply = f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_DEGISIKLIKISTEYEN"));
        QCOMPARE(CentralFixture::values(reply, {"ID", "ADSOYAD"}),
                 (QStringList{QStringLiteral("%1|Mehmet Kaya").arg(mehmet),
                              QStringLiteral("%1|Zehra Çelik").arg(zehra)}));
        QVERIFY(everyRowHolds(reply, {"ID", "ADSOYAD"}));
    }

    void feedbackList() {
        CentralFixture f;
        f.addOperators();
        QCOMPARE(f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_GORUSONERISORGULA")), emptyReply);
        // The rows are written directly into the table, which lets the test use operator ids and
        // nulls of its own choosing.
        const QString insert = QStringLiteral(
            "INSERT INTO GORUS_ONERILERI (BILGI, ACIKLAMA, OLUSTURMA_TARIHI, OLUSTURAN_KULLANICI, "
            "TAMAMLANDI, TIP) VALUES (?, ?, ?, ?, ?, ?)");
        // The plain case: a known operator comes back with both names, and a TAMAMLANDI of 0 comes
        // back as the text "False".
        sqliteCalistir(f.databasePath(), {insert},
                       {QStringLiteral("Kalan süre"), QStringLiteral("Gösterilsin."),
                        QStringLiteral("2024-05-17 14:03:09"), f.ayseId(), 0, 1});
        sqliteCalistir(f.databasePath(), {insert},
                       {QStringLiteral("Renkler"), QStringLiteral("Daha belirgin."),
                        QStringLiteral("2024-05-18 09:00:00"), 1000, 1, 0});
        // Null operator and null TIP must come back as empty texts, not as missing members, or
        // everyRowHolds would fail. TAMAMLANDI is 0 and not null, so it still reads "False".
        sqliteCalistir(f.databasePath(), {insert},
                       {QStringLiteral(""), QStringLiteral(""),
                        QStringLiteral("2024-05-19 10:00:00"), QVariant(), 0, QVariant()});
        const QString reply = f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_GORUSONERISORGULA"));
        QVERIFY(everyRowHolds(reply, feedbackFields));
        QCOMPARE(CentralFixture::values(reply, feedbackFields.mid(1)),
                 (QStringList{QStringLiteral("Ayşe|Öztürk|Kalan süre|Gösterilsin.|2024-05-17 "
                                             "14:03:09|%1|False|1")
                                  .arg(f.ayseId()),
                              // An operator id that names nobody: no names.
                              QStringLiteral("||Renkler|Daha belirgin.|2024-05-18 09:00:00|1000|"
                                             "True|0"),
                              QStringLiteral("||||2024-05-19 10:00:00||False|")}));
        // The ids are given by the database, so they are left out of the comparison above and only
        // checked to be ascending. They are texts in the reply and must be turned into numbers
        // first, since as text "10" sorts before "9".
        const QJsonArray rows = CentralFixture::rows(reply);
        QVERIFY(rows.at(0).toObject().value("ID").toString().toLongLong() <
                rows.at(1).toObject().value("ID").toString().toLongLong());
    }

    void physicianList() {
        CentralFixture f;
        f.addOperators();
        FirmInfo firm;
        firm.id = 12;
        firm.firmaAdi = QStringLiteral("Ege Sağlık Bilişim Hizmetleri");
        f.admin().addFirm(firm);
        QCOMPARE(f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_SQLHEKIMLISTESI")), emptyReply);
        // The call has no space between the procedure name and the first quote and writes DBO in
        // capitals; both must be accepted. The five-text arg() fills %1 to %5 at once, and the
        // following arg() fills %6, the operator's id. The firm is passed as the bare number 12.
        const QString save = QStringLiteral("EXEC AKTARIM.DBO.sp_HEKIMLISTESI_Kaydet'%1','%2','%3',"
                                            "'%4','%5',12,'0532','%6'");
        f.call(save.arg("Hakan", "Öztürk", "23456789012", "AH1", "2024-03-12 17:20:41")
                   .arg(f.ayseId()));
        // The doubled quote is how SQL writes one quote inside a text, so the name must come back
        // as O'Brien. This physician is saved second but has the later date, so the expected order
        // differs from the order of saving.
        f.call(save.arg("Derya", "O''Brien", "34567890124", "AH2", "2024-05-17 14:03:09")
                   .arg(f.ayseId()));
        // The save passes no value for ACIKLAMA or HEKIM_ISTEKLERI. They come back as empty texts,
        // which gives the "||" before 0532 and the "|" at the end of the expected lines.
        const QString reply = f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_SQLHEKIMLISTESI"));
        QVERIFY(everyRowHolds(reply, physicianFields));
        // The latest transfer first; the firm and the operator by name.
        QCOMPARE(CentralFixture::values(reply, physicianFields.mid(1)),
                 (QStringList{"Derya|O'Brien|34567890124|AH2|2024-05-17 14:03:09|Ege Sağlık "
                              "Bilişim Hizmetleri||0532|Ayşe Öztürk|",
                              "Hakan|Öztürk|23456789012|AH1|2024-03-12 17:20:41|Ege Sağlık "
                              "Bilişim Hizmetleri||0532|Ayşe Öztürk|"}));
    }

    // Each row breaks one rule and keeps the other values valid, so the message can only come from
    // that rule. `message` is a part of the expected text, not the whole of it.
    void refusalsChangeNothing_data() {
        QTest::addColumn<qint64>("firm");
        QTest::addColumn<qint64>("order");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("requester");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");
        const QString ok = QStringLiteral("Açıklama");
        // 0 and 6 lie just outside the allowed kinds 1 to 5.
        QTest::newRow("kind 0") << 1LL << 1LL << 0 << "Ali" << ok << "1 ile 5 arasında";
        QTest::newRow("kind 6") << 1LL << 1LL << 6 << "Ali" << ok << "1 ile 5 arasında";
        // Two spaces: a requester of blanks alone counts as empty.
        QTest::newRow("no requester") << 1LL << 1LL << 1 << "  " << ok << "İsteyen boş olamaz";
        // 51 characters, one more than the limit of 50; the description below is likewise one past
        // its limit, with 501 for 500.
        QTest::newRow("requester too long")
            << 1LL << 1LL << 1 << QString(51, QLatin1Char('a')) << ok << "en çok 50";
        QTest::newRow("no description") << 1LL << 1LL << 1 << "Ali"
                                        << ""
                                        << "Açıklama boş olamaz";
        QTest::newRow("description too long")
            << 1LL << 1LL << 1 << "Ali" << QString(501, QLatin1Char('x')) << "en çok 500";
        QTest::newRow("unknown firm") << 99LL << 1LL << 1 << "Ali" << ok << "Firma bulunamadı: 99";
        // Firm 1 exists but has no group with order number 5, so this refusal comes from the group
        // lookup and not from the firm.
        QTest::newRow("unknown order number")
            << 1LL << 5LL << 1 << "Ali" << ok << "5 sıra numaralı grup yok";
    }
    void refusalsChangeNothing() {
        QFETCH(qint64, firm);
        QFETCH(qint64, order);
        QFETCH(int, kind);
        QFETCH(QString, requester);
        QFETCH(QString, description);
        QFETCH(QString, message);
        const auto c = central();
        QVERIFY(c);
        // Taken after central() has finished its own writing, so any difference later comes from
        // the refused call alone.
        const QByteArray before = c->f.databaseBytes();
        // If the call is accepted, QFAIL ends the test as failed. An exception of another type is
        // not caught here and fails the test as well.
        try {
            c->f.admin().recordChangeRequest(request(firm, order, kind, requester, description));
            QFAIL("hata bekleniyordu");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        // Comparing the bytes of the whole database catches a change in any table, including one
        // left behind by a call that stopped halfway.
        QCOMPARE(c->f.databaseBytes(), before);
    }

    // Empty and blank names share one message, since a name of spaces alone counts as empty. 101
    // characters is one past the limit of 100.
    void requesterRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Ad soyad boş olamaz";
        QTest::newRow("blank") << "   "
                               << "Ad soyad boş olamaz";
        QTest::newRow("too long") << QString(101, QLatin1Char('a')) << "en çok 100";
    }
    void requesterRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        CentralFixture f;
        // Here a bare fixture is enough, because a requester belongs to no firm or group.
        const QByteArray before = f.databaseBytes();
        try {
            f.admin().addChangeRequester(name);
            QFAIL("hata bekleniyordu");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QCOMPARE(f.databaseBytes(), before);
    }

    // The demo's lists come once, however often the demo is seeded; its change requests reach the
    // demo firm's groups by name, its feedback and physicians name the demo operator.
    void demoLists() {
        // The fixture mainly lends its folder here. The demo gets a database file of its own, so
        // f.call and f.admin, which work on the fixture's database, can't be used for it.
        CentralFixture f;
        const QString folder = f.path(QStringLiteral("katalog"));
        QVERIFY(CatalogueFiles::write(folder, CatalogueFiles::sample()));
        const QString demo = f.path(QStringLiteral("demo.db"));
        CentralAdmin::seedDemo(demo, QStringLiteral("01"), QStringLiteral("demo-sifresi"),
                               PasswordCost::minimum(), folder);
        // Stands in for f.call: it opens the service on the demo database and signs in with the
        // stored service settings. These are read at each call, so it must not be used before
        // seedDemo has run.
        const auto call = [&](const QString &text) {
            const ServiceSettings settings = InstallationSettings::readService();
            EmbeddedProcedureService service(demo);
            return QString::fromUtf8(service.ExecProc(QStringLiteral("EXEC AKTARIM.dbo.") + text,
                                                      settings.ahKodu, settings.userNameEnc,
                                                      settings.passwordEnc, QString()));
        };
        // seedDemo alone leaves the requesters empty, so the four found below come from
        // seedDemoLists.
        QCOMPARE(call(QStringLiteral("sp_DEGISIKLIKISTEYEN")), emptyReply);
        // The second round seeds again and expects exactly the same rows; an insert without a
        // check for existing rows would double them.
        for (int round = 0; round < 2; ++round) {
            // The administration object is a temporary and is gone at the end of this statement,
            // before the service opens the same file.
            CentralAdmin(demo).seedDemoLists();
            QCOMPARE(CentralFixture::rows(call(QStringLiteral("sp_DEGISIKLIKISTEYEN"))).size(), 4);
            const QString feedback = call(QStringLiteral("sp_GORUSONERISORGULA"));
            QCOMPARE(
                CentralFixture::values(feedback, {"KULLANICIADI", "KULLANICISOYAD", "TAMAMLANDI"}),
                (QStringList{"Ayşe|Yılmaz|False", "Ayşe|Yılmaz|True", "Ayşe|Yılmaz|True"}));
            QCOMPARE(CentralFixture::values(call(QStringLiteral("sp_SQLHEKIMLISTESI")),
                                            {"ADI", "FIRMA_BILGISI", "AKTARIM_YAPAN"}),
                     (QStringList{"Derya|Anadolu Hekim Yazılım|Ayşe Yılmaz",
                                  "Hakan|Anadolu Hekim Yazılım|Ayşe Yılmaz"}));
            // Of the demo's requests only the one for "Personel Bilgileri" has its group in this
            // catalogue; it has been dealt with.
            const QStringList personel =
                CentralFixture::values(call(QStringLiteral("sp_FIRMAGRUPLARISQL 0,1")),
                                       {"ID", "GRUP_ADI"})
                    .filter(QStringLiteral("|Personel Bilgileri"));
            // Guards the first() below, which needs a list that isn't empty. The filter text
            // starts with "|", so it matches only where the group name begins.
            QCOMPARE(personel.size(), 1);
            // Takes the part before the first bar: "17|Personel Bilgileri" would give "17".
            const QString id = personel.first().section(QLatin1Char('|'), 0, 0);
            QCOMPARE(CentralFixture::values(
                         call(QStringLiteral("sp_AKTARIM_SQL_DEGISIKLIGI ") + id),
                         {"Duzenleme_IsteyenImg", "Duzenleme_Isteyen", "Duzenleme_Yapan"}),
                     QStringList{"1|Mehmet Kaya|Ayşe Yılmaz"});
        }
    }

    // Without the demo firm and operator only the lists that need neither are filled.
    void demoListsWithoutTheDemoFirm() {
        // A bare fixture has neither the demo's firm nor its operator, and the seeding must cope
        // with that without throwing.
        CentralFixture f;
        f.admin().seedDemoLists();
        QCOMPARE(f.select(QStringLiteral("SELECT count(*) FROM DEGISIKLIK_ISTEYENLER")),
                 QStringList{"4"});
        // The feedback is still written, all three entries, but with a null operator, because
        // there is nobody to name.
        QCOMPARE(f.select(QStringLiteral("SELECT count(*) FROM GORUS_ONERILERI WHERE "
                                         "OLUSTURAN_KULLANICI IS NULL")),
                 QStringList{"3"});
        // Change requests need a group and physicians a firm, so both tables must stay empty
        // instead of receiving rows that point nowhere.
        QCOMPARE(f.select(QStringLiteral("SELECT count(*) FROM SQL_DEGISIKLIK_ISTEKLERI")),
                 QStringList{"0"});
        QCOMPARE(f.select(QStringLiteral("SELECT count(*) FROM HEKIM_LISTESI")), QStringList{"0"});
    }
};

QTEST_GUILESS_MAIN(TestPanelProcedures)
#include "tst_panelprocedures.moc"
