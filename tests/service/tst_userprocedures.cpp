// The procedures behind the users and rights window and the feedback entry, called through the
// embedded service as the windows send them: the operator list, one operator's rights and the
// saving of a feedback entry.
#include "AppError.h"
#include "CentralFixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace {
// Sends EXEC calls as text through CentralFixture and checks the JSON replies, the stored rows or
// the refusal messages. Test functions that make calls build a fixture of their own and add the
// operators first, so no data passes from one test to the next. Expected rows are written as
// column values joined by a vertical bar, the form in which values() and select() results are
// compared. Calls expected to be refused go through failure(), which turns the thrown AppError
// into text; other calls are made directly, and an exception there fails the test.
const QStringList userFields{"AKTIF",        "EMAIL",          "GIRISADI",   "GOREVI",   "ID",
                             "KULLANICIADI", "KULLANICISOYAD", "TCKIMLIKNO", "TELEFONNO"};
// Both field lists are compared position by position, so a new field has to go into the place
// where members() reports it.
const QStringList rightFields{"GRUP_ADI", "KULLANICIADI", "KULLANICIID", "KULLANICISOYAD",
                              "RISK",     "SECILI",       "YEKI_ID",     "YETKI",
                              "YETKIADI", "YETKIID"};

// Gives the AppError's message for a refused call and an empty string for one that went through,
// so callers check for empty text first. Exceptions of other types are not caught.
QString failure(const CentralFixture &f, const QString &call) {
    try {
        f.call(call);
    } catch (const AppError &e) {
        return e.message();
    }
    return QString();
}

// Argument lists are appended directly, with no blank after the name: a call reads
// sp_GORUSONERIKAYDET'a','b' and so on.
const QString save = QStringLiteral("EXEC AKTARIM.DBO.sp_GORUSONERIKAYDET");
} // namespace

class TestUserProcedures : public QObject {
    Q_OBJECT
private slots:
    // Every operator, with the fields the window shows, and never a password or its hash.
    void userList() {
        CentralFixture f;
        f.addOperators();
        const QString reply = f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_KULLANICILISTESIGETIR"));
        const QJsonArray rows = CentralFixture::rows(reply);
        QCOMPARE(rows.size(), 2);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(CentralFixture::members(reply, i), userFields);
        // Searches the whole reply, ignoring case, so it catches the word in field names and in
        // values alike.
        QVERIFY(!reply.contains(QLatin1String("SIFRE"), Qt::CaseInsensitive));
        QVERIFY(!reply.contains(QLatin1String("argon2")));
        QCOMPARE(CentralFixture::values(reply, {"ID", "GIRISADI", "TCKIMLIKNO", "AKTIF"}),
                 (QStringList{QStringLiteral("%1|ayse|12345678901|1").arg(f.ayseId()),
                              QStringLiteral("%1|pasif|98765432109|0").arg(f.pasifId())}));
    }

    // Every right with its group, caption and risk; SECILI marks the ones the operator holds,
    // also for an inactive operator (the window lists what is stored).
    void rightsOfAnOperator() {
        CentralFixture f;
        f.addOperators();
        const QString reply = f.call(
            QStringLiteral("EXEC AKTARIM.DBO.sp_KULLANICIYETKILERINIGETIR %1").arg(f.ayseId()));
        const QJsonArray rows = CentralFixture::rows(reply);
        // The expected count is read from the table, so adding a right to YETKILER does not break
        // this comparison.
        QCOMPARE(rows.size(),
                 f.select(QStringLiteral("SELECT count(*) FROM YETKILER")).first().toInt());
        QCOMPARE(CentralFixture::members(reply, 0), rightFields);
        QStringList held;
        // A row such as ActAktarim|True adds ActAktarim to the held list; one ending in |False is
        // passed over, and any other SECILI text fails the test.
        for (const QString &row : CentralFixture::values(reply, {"YETKIADI", "SECILI"}))
            if (row.endsWith(QLatin1String("|True")))
                held.append(row.section(QLatin1Char('|'), 0, 0));
            else
                QVERIFY2(row.endsWith(QLatin1String("|False")), qPrintable(row));
        // Sorting frees the comparison from the order in which the reply lists the rights.
        held.sort();
        QCOMPARE(held, (QStringList{"ActAktarim", "ActSorguCalistir"}));
        QVERIFY(
            CentralFixture::values(reply, {"YETKIADI", "YETKI", "GRUP_ADI", "RISK"})
                .contains(QStringLiteral("ActKullaniciIslemleri|Kullanıcı İşlemleri|Yönetim|5")));
        for (const QString &row : CentralFixture::values(reply, {"KULLANICIID", "KULLANICIADI"}))
            QCOMPARE(row, QStringLiteral("%1|Ayşe").arg(f.ayseId()));

        const QString pasif = f.call(
            QStringLiteral("EXEC AKTARIM.DBO.sp_KULLANICIYETKILERINIGETIR %1").arg(f.pasifId()));
        QCOMPARE(CentralFixture::rows(pasif).size(), rows.size());
    }

    void rightsCallRefusals_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("message");
        QTest::newRow("text") << "'abc'"
                              << "tam sayı olmalıdır";
        QTest::newRow("expression") << "1 OR 1=1"
                                    << "beklenmeyen";
        QTest::newRow("missing") << ""
                                 << "1 değer alır";
    }
    void rightsCallRefusals() {
        QFETCH(QString, argument);
        QFETCH(QString, message);
        CentralFixture f;
        f.addOperators();
        const QString error =
            failure(f, QStringLiteral("EXEC AKTARIM.DBO.sp_KULLANICIYETKILERINIGETIR ") + argument);
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // An id without an operator yields an empty list, not a refusal: call() is used without
    // failure(), so an AppError would fail the test.
    void unknownOperatorHasNoRights() {
        CentralFixture f;
        f.addOperators();
        QCOMPARE(CentralFixture::rows(
                     f.call(QStringLiteral("EXEC AKTARIM.DBO.sp_KULLANICIYETKILERINIGETIR 999")))
                     .size(),
                 0);
    }

    // The window's save call is stored whole, apostrophes undoubled, and listed back pending.
    void savedFeedbackIsListed_data() {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("stored");
        QTest::newRow("request") << "'O''Brien','xyz','2024-05-17 14:03:09','1','0','1'"
                                 << "O'Brien|xyz|2024-05-17 14:03:09|1|0|1";
        // With the subject and the kind empty, the joined row begins and ends with a bar.
        QTest::newRow("empty subject, no kind") << "'','Açıklama','2024-05-17 00:00:00','1','0',''"
                                                << "|Açıklama|2024-05-17 00:00:00|1|0|";
        // Texts of 200 and 4000 characters must be accepted. The subject uses ş, two bytes in
        // UTF-8, so its limit must count characters; 201 are refused in
        // feedbackRefusalsChangeNothing.
        QTest::newRow("longest texts")
            << QStringLiteral("'%1','%2','2024-12-31 23:59:59','1','0','0'")
                   .arg(QString(200, QChar(u'ş')), QString(4000, QLatin1Char('a')))
            << QStringLiteral("%1|%2|2024-12-31 23:59:59|1|0|0")
                   .arg(QString(200, QChar(u'ş')), QString(4000, QLatin1Char('a')));
    }
    void savedFeedbackIsListed() {
        QFETCH(QString, arguments);
        QFETCH(QString, stored);
        CentralFixture f;
        f.addOperators();
        QCOMPARE(f.call(save + arguments), QStringLiteral("{\"SonucKodu\":1,\"Detay\":[]}"));
        QCOMPARE(f.select(QStringLiteral(
                     "SELECT BILGI, ACIKLAMA, OLUSTURMA_TARIHI, OLUSTURAN_KULLANICI, TAMAMLANDI, "
                     "TIP FROM GORUS_ONERILERI")),
                 QStringList{stored});
        // section() takes the subject, the part before the first bar. The flag stored as 0 is
        // listed as False.
        const QString list = f.call(QStringLiteral("EXEC AKTARIM.dbo.sp_GORUSONERISORGULA"));
        QCOMPARE(CentralFixture::values(list, {"BILGI", "TAMAMLANDI"}),
                 QStringList{stored.section(QLatin1Char('|'), 0, 0) + QStringLiteral("|False")});
    }

    void feedbackRefusalsChangeNothing_data() {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("message");
        // Expecting only the procedure's name pins that the message tells which call failed and
        // leaves the rest of its wording free.
        QTest::newRow("12-hour time") << "'a','b','2024-05-17 2:03:09 PM','1','0','1'"
                                      << "sp_GORUSONERIKAYDET";
        // Well formed, but February 2024 has 29 days, so the check must go beyond the pattern.
        QTest::newRow("no such day") << "'a','b','2024-02-30 14:03:09','1','0','1'"
                                     << "sp_GORUSONERIKAYDET";
        QTest::newRow("unknown kind") << "'a','b','2024-05-17 14:03:09','1','0','2'"
                                      << "sp_GORUSONERIKAYDET";
        QTest::newRow("done flag") << "'a','b','2024-05-17 14:03:09','1','x','1'"
                                   << "0 ya da 1";
        QTest::newRow("operator") << "'a','b','2024-05-17 14:03:09','bir','0','1'"
                                  << "tam sayı";
        QTest::newRow("subject too long")
            << QStringLiteral("'%1','b','2024-05-17 14:03:09','1','0','1'")
                   .arg(QString(201, QLatin1Char('a')))
            << "sp_GORUSONERIKAYDET";
        QTest::newRow("five arguments") << "'a','b','2024-05-17 14:03:09','1','0'"
                                        << "6 değer alır";
    }
    void feedbackRefusalsChangeNothing() {
        QFETCH(QString, arguments);
        QFETCH(QString, message);
        CentralFixture f;
        f.addOperators();
        // Taken after addOperators(), whose own writes would otherwise show up as a difference
        // made by the refused call.
        const QByteArray before = f.databaseBytes();
        const QString error = failure(f, save + arguments);
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(f.databaseBytes(), before);
    }
};

QTEST_GUILESS_MAIN(TestUserProcedures)
#include "tst_userprocedures.moc"
