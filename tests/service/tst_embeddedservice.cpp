// The embedded procedure service over a real central database file: credentials, refusals that
// leave the file untouched, and each procedure's reply.
#include "AppError.h"
#include "CentralFixture.h"
#include "EmbeddedProcedureService.h"
#include "HataMetni.h"
#include "JsonReply.h"
#include "ProcedureService.h"
#include "SqlText.h"
#include "VeritabaniBaglantisi.h"

#include <QFile>
#include <QtTest>

namespace {
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

const QStringList signInMembers = sorted({"ID", "TCKIMLIKNO", "KULLANICIADI", "KULLANICISOYAD",
                                          "GIRISADI", "GOREVI", "TELEFONNO", "EMAIL", "AKTIF"});
} // namespace

class TestEmbeddedService : public QObject {
    Q_OBJECT
private slots:
    void credentials_data() {
        QTest::addColumn<QString>("ahKodu");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right") << ""
                               << ""
                               << "" << true;
        QTest::newRow("wrong code") << "02"
                                    << ""
                                    << "" << false;
        QTest::newRow("code with a blank") << "01 "
                                           << ""
                                           << "" << false;
        QTest::newRow("wrong user") << ""
                                    << "AAAAAAAAAAAAAAAAAAAAAAAA"
                                    << "" << false;
        QTest::newRow("wrong password") << ""
                                        << ""
                                        << "x" << false;
        QTest::newRow("user and password swapped") << ""
                                                   << "<password>"
                                                   << "<user>" << false;
        QTest::newRow("all empty") << "<empty>"
                                   << "<empty>"
                                   << "<empty>" << false;
    }
    void credentials() {
        QFETCH(QString, ahKodu);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        CentralFixture f;
        const ServiceSettings &s = f.service();
        const auto pick = [&](const QString &given, const QString &right) {
            if (given == QLatin1String("<empty>"))
                return QString();
            if (given == QLatin1String("<user>"))
                return s.userNameEnc;
            if (given == QLatin1String("<password>"))
                return s.passwordEnc;
            return given.isEmpty() ? right : given;
        };
        EmbeddedProcedureService service(f.databasePath());
        try {
            const QByteArray reply = service.ExecProc(
                QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION "), pick(ahKodu, s.ahKodu),
                pick(user, s.userNameEnc), pick(password, s.passwordEnc), QString());
            QVERIFY(accepted);
            QCOMPARE(reply, QByteArray("{\"SonucKodu\":1,\"Detay\":[]}"));
        } catch (const AppError &e) {
            QVERIFY2(!accepted, qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("Kurulum bilgileri doğrulanamadı")),
                     qPrintable(e.message()));
        }
    }

    void credentialsAreCheckedOnEveryCall() {
        CentralFixture f;
        const ServiceSettings &s = f.service();
        EmbeddedProcedureService service(f.databasePath());
        const QString call = QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION");
        service.ExecProc(call, s.ahKodu, s.userNameEnc, s.passwordEnc, QString());
        QVERIFY_THROWS_EXCEPTION(
            AppError, service.ExecProc(call, s.ahKodu, s.userNameEnc, QStringLiteral("x"), {}));
    }

    void credentialsAreStoredOnlyAsHashes() {
        CentralFixture f;
        const QByteArray bytes = f.databaseBytes();
        QVERIFY(!bytes.contains(f.service().userNameEnc.toLatin1()));
        QVERIFY(!bytes.contains(f.service().passwordEnc.toLatin1()));
    }

    void missingDatabase_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("message");
        QTest::newRow("no file") << "yok.db"
                                 << "Merkezi veritabanı bulunamadı";
        QTest::newRow("not set") << ""
                                 << "ayarlanmamış";
        QTest::newRow("bad address") << "postgresql:///"
                                     << "adresi geçersiz";
        QTest::newRow("password in address") << "postgresql://u:gizli@localhost/aktarim"
                                             << "şifre yazılamaz";
    }
    void missingDatabase() {
        QFETCH(QString, location);
        QFETCH(QString, message);
        CentralFixture f;
        const QString path = location.endsWith(QLatin1String(".db")) ? f.path(location) : location;
        EmbeddedProcedureService service(path);
        try {
            service.ExecProc(QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION"), f.service().ahKodu,
                             f.service().userNameEnc, f.service().passwordEnc, QString());
            QFAIL("hata bekleniyordu");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        if (!path.isEmpty() && !path.startsWith(QLatin1String("postgresql")))
            QVERIFY(!QFile::exists(path));
    }

    // An address holding a user and a password, malformed or not, is never quoted with them: not
    // by the central database (service calls, creating one), not by a source or target connection.
    void noMessageHoldsThePassword_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("connection"); // also tried as a connection's server text
        const QString password = QStringLiteral("Sır-4711");
        QTest::newRow("blank in the password")
            << "postgresql://hekim:Sır 4711@127.0.0.1:5432/aktarim" << true;
        QTest::newRow("bad % escape") << "postgresql://hekim:Sır%zz4711@127.0.0.1/aktarim" << true;
        QTest::newRow("@ in the password")
            << "postgresql://hekim:Sır@4711@127.0.0.1/aktarim" << true;
        QTest::newRow("slash in the password")
            << "postgresql://hekim:Sır/4711@127.0.0.1/aktarim" << true;
        QTest::newRow("no database") << "postgresql://hekim:" + password + "@127.0.0.1" << true;
        QTest::newRow("well formed")
            << "postgresql://hekim:" + password + "@127.0.0.1/aktarim" << true;
        QTest::newRow("scheme in capitals and a blank")
            << "POSTGRESQL://hekim:Sır 4711@127.0.0.1/aktarim" << true;
        // Not an address the program knows: taken for a file name of the central database.
        QTest::newRow("misspelt scheme")
            << "postgres://hekim:" + password + "@127.0.0.1/aktarim" << false;
    }
    void noMessageHoldsThePassword() {
        QFETCH(QString, address);
        QFETCH(bool, connection);
        CentralFixture f;
        QStringList messages;
        messages << messageOf([&] {
            EmbeddedProcedureService(address).ExecProc(
                QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION"), f.service().ahKodu,
                f.service().userNameEnc, f.service().passwordEnc, QString());
        });
        messages << messageOf([&] { CentralAdmin::createDatabase(address); });
        if (connection) {
            VeritabaniBaglantisi c;
            c.setServer(address);
            c.setCatalogues(QStringLiteral("HEDEF"), QString());
            messages << messageOf([&] { c.open(); });
        }
        for (const QString &message : std::as_const(messages)) {
            QVERIFY2(!message.isEmpty(), qPrintable(address));
            QVERIFY2(!message.contains(QLatin1String("4711")), qPrintable(message));
            QVERIFY2(!message.contains(QLatin1String("hekim:")), qPrintable(message));
            // The rest of the address is still there to say what was wrong.
            QVERIFY2(message.contains(QLatin1String("127.0.0.1")) ||
                         message.contains(QStringLiteral("şifre yazılamaz")),
                     qPrintable(message));
        }
    }

    void unreadableDatabaseGivesTheDriverText() {
        CentralFixture f;
        QFile file(f.path(QStringLiteral("bos.db")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        EmbeddedProcedureService service(file.fileName());
        try {
            service.ExecProc(QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION"), f.service().ahKodu,
                             f.service().userNameEnc, f.service().passwordEnc, QString());
            QFAIL("hata bekleniyordu");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("KURULUMLAR")), qPrintable(e.message()));
        }
    }

    void refusedCallChangesNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("second statement") << "EXEC AKTARIM.dbo.sp_VERSION; DROP TABLE KULLANICILAR"
                                          << "başka komut";
        QTest::newRow("second statement after arguments")
            << "EXEC AKTARIM.dbo.sp_Login_Kaydet '1','pc'; DELETE FROM GIRIS_KAYITLARI"
            << "başka komut";
        QTest::newRow("comment") << "EXEC AKTARIM.dbo.sp_KULLANICIGIRISI 'ayse' --"
                                 << "açıklama";
        QTest::newRow("block comment") << "EXEC AKTARIM.dbo.sp_KULLANICIGIRISI 'ayse',/* */'x'"
                                       << "açıklama";
        QTest::newRow("unterminated literal") << "EXEC AKTARIM.dbo.sp_KULLANICIGIRISI 'ayse','x"
                                              << "kapanmamış";
        QTest::newRow("identifier argument") << "EXEC AKTARIM.dbo.sp_KULLANICIYETKI ID"
                                             << "yalnız";
        QTest::newRow("expression argument") << "EXEC AKTARIM.dbo.sp_KULLANICIYETKI 1 OR 1=1"
                                             << "beklenmeyen";
        QTest::newRow("unknown procedure") << "EXEC AKTARIM.dbo.sp_YOK"
                                           << "Bilinmeyen yordam";
        QTest::newRow("too many arguments") << "EXEC AKTARIM.dbo.sp_VERSION 1"
                                            << "sp_VERSION yordamı 0 değer alır, çağrıda 1";
        QTest::newRow("too few arguments") << "EXEC AKTARIM.dbo.sp_Login_Kaydet '1'"
                                           << "sp_Login_Kaydet yordamı 2 değer alır";
        QTest::newRow("failing write") << "EXEC AKTARIM.dbo.sp_Login_Kaydet '999','pc'"
                                       << "sp_Login_Kaydet yordamı çalıştırılamadı";
    }
    void refusedCallChangesNothing() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        CentralFixture f;
        f.addOperators();
        const QByteArray before = f.databaseBytes();
        try {
            f.call(text);
            QFAIL("hata bekleniyordu");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QCOMPARE(f.databaseBytes(), before);
    }

    void procedureNamesIgnoreCase() {
        CentralFixture f;
        f.admin().setCurrentVersion(QStringLiteral("1.0.1.0"), QStringLiteral("test"));
        QCOMPARE(CentralFixture::rows(f.call(QStringLiteral("EXEC AKTARIM.DBO.SP_version"))).size(),
                 1);
    }

    void version() {
        CentralFixture f;
        f.admin().setCurrentVersion(QStringLiteral("1.0.0.9"), QStringLiteral("eski"));
        f.admin().setCurrentVersion(QStringLiteral("1.0.1.0"), QStringLiteral("ayse"));
        const QString reply = f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION "));
        const QJsonArray rows = CentralFixture::rows(reply);
        QCOMPARE(rows.size(), 1);
        const QJsonObject row = rows.at(0).toObject();
        QCOMPARE(CentralFixture::members(reply, 0),
                 sorted({"ID", "VERSION", "AKTIF", "EKLEYEN_KULLANICI", "EKLEME_TARIHI"}));
        QCOMPARE(row.value("VERSION").toString(), QStringLiteral("1.0.1.0"));
        QCOMPARE(row.value("AKTIF").toString(), QStringLiteral("1"));
        QCOMPARE(row.value("EKLEYEN_KULLANICI").toString(), QStringLiteral("ayse"));
        QVERIFY(QDateTime::fromString(row.value("EKLEME_TARIHI").toString(),
                                      QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                    .isValid());
    }

    void signIn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expectedUser");
        const QString password = QStringLiteral("Gizli'Şifre 1");
        QTest::newRow("sign-in name") << "ayse" << password << "ayse";
        QTest::newRow("TC number") << "12345678901" << password << "ayse";
        QTest::newRow("wrong password") << "ayse"
                                        << "Gizli'Şifre 2"
                                        << "";
        QTest::newRow("password in other case") << "ayse"
                                                << "gizli'şifre 1"
                                                << "";
        QTest::newRow("empty password") << "ayse"
                                        << ""
                                        << "";
        QTest::newRow("unknown name") << "ahmet" << password << "";
        QTest::newRow("name with blanks around") << " ayse" << password << "";
        QTest::newRow("inactive operator by name") << "pasif" << password << "";
        QTest::newRow("inactive operator by TC") << "98765432109" << password << "";
        QTest::newRow("apostrophes arrive intact") << "o'neil"
                                                   << "a'b''c Ç"
                                                   << "o'neil";
        QTest::newRow("injection in the name") << "x' OR '1'='1" << password << "";
    }
    void signIn() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, expectedUser);
        CentralFixture f;
        f.addOperators();
        OperatorInfo oneil{QString(),
                           QStringLiteral("Sean"),
                           QStringLiteral("O'Neil"),
                           QStringLiteral("o'neil"),
                           QString(),
                           QString(),
                           QString(),
                           true};
        f.admin().addOperator(oneil, QStringLiteral("a'b''c Ç"), PasswordCost::minimum());

        const QString reply =
            f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIGIRISI ") + SqlText::literal(name) +
                   QLatin1Char(',') + SqlText::literal(password));
        QVERIFY(!reply.contains(QStringLiteral("$argon2")));
        QVERIFY(!reply.contains(QStringLiteral("SIFRE")));
        const QJsonArray rows = CentralFixture::rows(reply);
        if (expectedUser.isEmpty()) {
            QCOMPARE(reply, QStringLiteral("{\"SonucKodu\":1,\"Detay\":[]}"));
            return;
        }
        QCOMPARE(rows.size(), 1);
        QCOMPARE(CentralFixture::members(reply, 0), signInMembers);
        const QJsonObject row = rows.at(0).toObject();
        QCOMPARE(row.value("GIRISADI").toString(), expectedUser);
        QCOMPARE(row.value("AKTIF").toString(), QStringLiteral("1"));
        if (expectedUser == QLatin1String("ayse")) {
            QCOMPARE(row.value("ID").toString(), QString::number(f.ayseId()));
            QCOMPARE(row.value("TCKIMLIKNO").toString(), QStringLiteral("12345678901"));
            QCOMPARE(row.value("KULLANICIADI").toString(), QStringLiteral("Ayşe"));
            QCOMPARE(row.value("KULLANICISOYAD").toString(), QStringLiteral("Öztürk"));
            QCOMPARE(row.value("TELEFONNO").toString(), QStringLiteral("(312)555-0101"));
        } else {
            QCOMPARE(row.value("TCKIMLIKNO").toString(), QString()); // NULL arrives as ""
            QCOMPARE(row.value("KULLANICISOYAD").toString(), QStringLiteral("O'Neil"));
        }
    }

    void signInRecord() {
        CentralFixture f;
        f.addOperators();
        const QString id = QString::number(f.ayseId());
        const QString reply =
            f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_Login_Kaydet '%1','PC''Ş-01'").arg(id));
        QCOMPARE(reply, QStringLiteral("{\"SonucKodu\":1,\"Detay\":[]}"));
        const QStringList records =
            f.select(QStringLiteral("SELECT KULLANICIID, BILGISAYAR_ADI, GIRIS_TARIHI FROM "
                                    "GIRIS_KAYITLARI"));
        QCOMPARE(records.size(), 1);
        const QStringList fields = records.first().split(QLatin1Char('|'));
        QCOMPARE(fields.at(0), id);
        QCOMPARE(fields.at(1), QStringLiteral("PC'Ş-01"));
        QVERIFY(
            QDateTime::fromString(fields.at(2), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
    }

    void firmList() {
        CentralFixture f;
        FirmInfo second;
        second.id = 9;
        second.firmaAdi = QStringLiteral("Ege \"Sağlık\" \\ Bilişim");
        second.connectionString = QStringLiteral("satır1\nsatır2\tsekme\x01");
        f.admin().addFirm(second);
        FirmInfo first;
        first.id = 3;
        first.firmaAdi = QStringLiteral("Anadolu Hekim Yazılım");
        first.kullaniciAdi = QStringLiteral("aktarim");
        first.databaseYolu = QStringLiteral("ANADOLU");
        first.anaFirma = true;
        first.aktif = false;
        first.alanIsmi = QStringLiteral("anadolu");
        f.admin().addFirm(first);

        const QString reply = f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_FIRMALISTESI"));
        QVERIFY(reply.contains(QStringLiteral("Sağlık"))); // kept as characters, not \u escapes
        QVERIFY(reply.contains(QStringLiteral("\\u0001")));
        const QJsonArray rows = CentralFixture::rows(reply);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(CentralFixture::members(reply, 0),
                 sorted({"Id", "FIRMA_ADI", "KULLANICI_ADI", "DATABASE_YOLU", "ANA_FIRMA",
                         "CONNECTIONSTRING", "AKTIF", "ALAN_ISMI"}));
        const QJsonObject a = rows.at(0).toObject();
        QCOMPARE(a.value("Id").toString(), QStringLiteral("3"));
        QCOMPARE(a.value("FIRMA_ADI").toString(), first.firmaAdi);
        QCOMPARE(a.value("KULLANICI_ADI").toString(), QStringLiteral("aktarim"));
        QCOMPARE(a.value("DATABASE_YOLU").toString(), QStringLiteral("ANADOLU"));
        QCOMPARE(a.value("ANA_FIRMA").toString(), QStringLiteral("1"));
        QCOMPARE(a.value("AKTIF").toString(), QStringLiteral("0"));
        QCOMPARE(a.value("ALAN_ISMI").toString(), QStringLiteral("anadolu"));
        const QJsonObject b = rows.at(1).toObject();
        QCOMPARE(b.value("Id").toString(), QStringLiteral("9"));
        QCOMPARE(b.value("FIRMA_ADI").toString(), second.firmaAdi);
        QCOMPARE(b.value("CONNECTIONSTRING").toString(), second.connectionString);
        QCOMPARE(b.value("ANA_FIRMA").toString(), QStringLiteral("0"));
    }

    void rights_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("rights");
        QTest::newRow("operator with rights")
            << "<ayse>" << QStringList{"ActAktarim", "ActSorguCalistir"};
        QTest::newRow("id as text literal")
            << "'<ayse>'" << QStringList{"ActAktarim", "ActSorguCalistir"};
        QTest::newRow("inactive operator") << "<pasif>" << QStringList{};
        QTest::newRow("unknown operator") << "999" << QStringList{};
    }
    void rights() {
        QFETCH(QString, argument);
        QFETCH(QStringList, rights);
        CentralFixture f;
        f.addOperators();
        argument.replace(QLatin1String("<ayse>"), QString::number(f.ayseId()));
        argument.replace(QLatin1String("<pasif>"), QString::number(f.pasifId()));
        const QString reply =
            f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICIYETKI ") + argument);
        const QJsonArray rows = CentralFixture::rows(reply);
        QStringList names;
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(CentralFixture::members(reply, i),
                     sorted({"KULLANICIADI", "KULLANICISOYAD", "YETKI", "KULLANICIID", "YEKI_ID",
                             "RISK", "YETKIADI"}));
            const QJsonObject row = rows.at(i).toObject();
            QCOMPARE(row.value("KULLANICIID").toString(), QString::number(f.ayseId()));
            QCOMPARE(row.value("KULLANICIADI").toString(), QStringLiteral("Ayşe"));
            QVERIFY(QStringList({"1", "2", "3", "4", "5"}).contains(row.value("RISK").toString()));
            QVERIFY(!row.value("YETKI").toString().isEmpty());
            names.append(row.value("YETKIADI").toString());
        }
        QCOMPARE(sorted(names), rights);
    }

    void jsonQuoting_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("json");
        QTest::newRow("plain") << "abc"
                               << "\"abc\"";
        QTest::newRow("quote and backslash") << "a\"b\\c"
                                             << "\"a\\\"b\\\\c\"";
        QTest::newRow("line break, tab, return") << "a\nb\tc\rd"
                                                 << "\"a\\nb\\tc\\rd\"";
        QTest::newRow("other control characters")
            << QString("\x01\x1f\b\f") << "\"\\u0001\\u001f\\b\\f\"";
        QTest::newRow("Turkish letters kept") << "ŞİĞÜÇÖ ığüşçö"
                                              << "\"ŞİĞÜÇÖ ığüşçö\"";
        QTest::newRow("slash and apostrophe kept") << "a/b'c"
                                                   << "\"a/b'c\"";
    }
    void jsonQuoting() {
        QFETCH(QString, text);
        QFETCH(QString, json);
        QCOMPARE(JsonReply::quoted(text), json);
    }

    void factoryReadsTheSettingsOnEveryCall() {
        CentralFixture f;
        f.admin().setCurrentVersion(QStringLiteral("1.0.1.0"), QString());
        const ServiceSettings s = InstallationSettings::readService();
        QCOMPARE(s.centralDatabase, f.databasePath());
        const QString call = QStringLiteral("EXEC AKTARIM.dbo.sp_VERSION ");
        QCOMPARE(CentralFixture::rows(createProcedureService()->ExecProc(
                                          call, s.ahKodu, s.userNameEnc, s.passwordEnc, {}))
                     .size(),
                 1);
        ServiceSettings moved = s;
        moved.centralDatabase = f.path(QStringLiteral("baska.db"));
        InstallationSettings::writeService(moved);
        try {
            createProcedureService()->ExecProc(call, s.ahKodu, s.userNameEnc, s.passwordEnc, {});
            QFAIL("hata bekleniyordu");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("baska.db")), qPrintable(e.message()));
        }
    }

    void installedFactoryReplacesTheDefault() {
        const CentralFixture f; // the default service is made from its settings file
        struct Echo : ProcedureService {
            QByteArray ExecProc(const QString &sqlProc, const QString &, const QString &,
                                const QString &, const QString &) override {
                return sqlProc.toUtf8();
            }
        };
        const ProcedureServiceFactory previous =
            installProcedureServiceFactory([] { return std::make_unique<Echo>(); });
        QCOMPARE(createProcedureService()->ExecProc("x", {}, {}, {}, {}), QByteArray("x"));
        installProcedureServiceFactory(previous);
        QVERIFY(dynamic_cast<EmbeddedProcedureService *>(createProcedureService().get()));
    }
};

QTEST_GUILESS_MAIN(TestEmbeddedService)
#include "tst_embeddedservice.moc"
