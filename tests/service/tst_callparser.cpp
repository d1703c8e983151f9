// The call texts the service accepts and the ones it refuses before any SQL runs.
#include "AppError.h"
#include "CallParser.h"

#include <QtTest>

// Runs CallParser::parse on its own, with no database or service behind it. Each test method is
// paired with a _data method of the same name, which Qt Test calls first to fill a table; the test
// body then runs once per row. The accepted rows pin the procedure name and the typed argument
// list that a text must yield. The refused rows pin a fragment of the AppError message, so a text
// refused for a reason other than the intended one fails as well. The rows share no state and need
// no order.
class TestCallParser : public QObject {
    Q_OBJECT
private slots:
    void accepted_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("procedure");
        // The arguments are held as QVariant so that a row can mix texts and integers. Integers
        // carry the LL suffix because the test compares type ids, and a plain 7 would be stored as
        // an int.
        QTest::addColumn<QVariantList>("arguments");

        QTest::newRow("no arguments, trailing blank") << "EXEC AKTARIM.dbo.sp_VERSION "
                                                      << "sp_VERSION" << QVariantList{};
        QTest::newRow("no arguments, no blank") << "EXEC AKTARIM.dbo.sp_FIRMALISTESI"
                                                << "sp_FIRMALISTESI" << QVariantList{};
        QTest::newRow("keywords in any case") << "exec aktarim.DBO.sp_VERSION"
                                              << "sp_VERSION" << QVariantList{};
        QTest::newRow("blanks of every kind around") << "  EXEC\tAKTARIM.dbo.sp_VERSION \r\n"
                                                     << "sp_VERSION" << QVariantList{};
        QTest::newRow("literal straight after the name") << "EXEC AKTARIM.DBO.sp_HEKIMSIL'x',7"
                                                         << "sp_HEKIMSIL" << QVariantList{"x", 7LL};
        QTest::newRow("sign-in form") << "EXEC AKTARIM.dbo.sp_KULLANICIGIRISI 'ayse','Gizli'"
                                      << "sp_KULLANICIGIRISI" << QVariantList{"ayse", "Gizli"};
        // Inside a literal two apostrophes stand for one, and the outer pair only delimits. So
        // '''' is the delimiters around one doubled apostrophe and gives a single one, while
        // '''''' holds two doubled ones and gives two.
        QTest::newRow("doubled apostrophes") << "EXEC AKTARIM.dbo.sp_X 'O''Brien','''',''''''"
                                             << "sp_X" << QVariantList{"O'Brien", "'", "''"};
        QTest::newRow("empty literal") << "EXEC AKTARIM.dbo.sp_X ''"
                                       << "sp_X" << QVariantList{""};
        QTest::newRow("blanks around commas") << "EXEC AKTARIM.dbo.sp_X 'a' ,\t-12 , 0  "
                                              << "sp_X" << QVariantList{"a", -12LL, 0LL};
        QTest::newRow("SQL inside a literal stays text")
            << "EXEC AKTARIM.dbo.sp_X '; DROP TABLE KULLANICILAR; --/*'"
            << "sp_X" << QVariantList{"; DROP TABLE KULLANICILAR; --/*"};
        QTest::newRow("line breaks and Turkish letters in a literal")
            << "EXEC AKTARIM.dbo.sp_X 'satır 1\r\nŞİĞÜÇÖ ığüşçö'"
            << "sp_X" << QVariantList{"satır 1\r\nŞİĞÜÇÖ ığüşçö"};
        QTest::newRow("integer argument") << "EXEC AKTARIM.dbo.sp_KULLANICIYETKI 42"
                                          << "sp_KULLANICIYETKI" << QVariantList{42LL};
        // This is 2^63 - 1, the upper limit of the 64-bit type the parser returns. The refused
        // table holds the next number up, so the two rows together fix the boundary.
        QTest::newRow("largest integer") << "EXEC AKTARIM.dbo.sp_X 9223372036854775807"
                                         << "sp_X" << QVariantList{9223372036854775807LL};
    }
    void accepted() {
        QFETCH(QString, text);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, arguments);
        const ProcedureCall call = CallParser::parse(text);
        QCOMPARE(call.procedure, procedure);
        // The sizes are compared before the loop because at(i) must not be called past the end of
        // a shorter list.
        QCOMPARE(call.arguments.size(), arguments.size());
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            // QVariant compares numbers by value, so a 32-bit 7 equals a 64-bit 7. The type id has
            // to be checked separately to catch an argument that comes back with a different type.
            QCOMPARE(call.arguments.at(i).typeId(), arguments.at(i).typeId());
            QCOMPARE(call.arguments.at(i), arguments.at(i));
        }
    }

    void refused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        QTest::newRow("second statement") << "EXEC AKTARIM.dbo.sp_VERSION; DROP TABLE KULLANICILAR"
                                          << "başka komut";
        QTest::newRow("second statement after a literal")
            << "EXEC AKTARIM.dbo.sp_HEKIMSIL 'x';DROP TABLE KULLANICILAR"
            << "başka komut";
        QTest::newRow("line comment") << "EXEC AKTARIM.dbo.sp_VERSION --"
                                      << "açıklama";
        QTest::newRow("line comment after an argument")
            << "EXEC AKTARIM.dbo.sp_HEKIMSIL 'x' -- yorum"
            << "açıklama";
        QTest::newRow("block comment") << "EXEC AKTARIM.dbo.sp_VERSION /* x */"
                                       << "açıklama";
        QTest::newRow("unterminated literal") << "EXEC AKTARIM.dbo.sp_HEKIMSIL 'x"
                                              << "kapanmamış";
        // The two apostrophes after x are read as one apostrophe belonging to the text, so the
        // literal is still open when the input ends.
        QTest::newRow("literal closed by a doubled apostrophe only")
            << "EXEC AKTARIM.dbo.sp_HEKIMSIL 'x''"
            << "kapanmamış";
        QTest::newRow("identifier as argument") << "EXEC AKTARIM.dbo.sp_HEKIMSIL abc"
                                                << "yalnız tırnak içinde metin ya da tam sayı";
        QTest::newRow("variable as argument") << "EXEC AKTARIM.dbo.sp_HEKIMSIL @p"
                                              << "yalnız tırnak içinde metin ya da tam sayı";
        QTest::newRow("national literal") << "EXEC AKTARIM.dbo.sp_HEKIMSIL N'x'"
                                          << "yalnız tırnak içinde metin ya da tam sayı";
        QTest::newRow("subquery") << "EXEC AKTARIM.dbo.sp_HEKIMSIL (SELECT 1)"
                                  << "yalnız tırnak içinde metin ya da tam sayı";
        // The 1 is already a complete argument, so the message is about the plus sign that follows
        // it. The same goes for 'a'+'b', 7abc and 7.5: the value before the stray character is
        // fine, and what comes after it is not a comma.
        QTest::newRow("expression") << "EXEC AKTARIM.dbo.sp_HEKIMSIL 1+1"
                                    << "beklenmeyen";
        QTest::newRow("two literals without comma") << "EXEC AKTARIM.dbo.sp_HEKIMSIL 'a' 'b'"
                                                    << "beklenmeyen";
        QTest::newRow("concatenation") << "EXEC AKTARIM.dbo.sp_HEKIMSIL 'a'+'b'"
                                       << "beklenmeyen";
        QTest::newRow("number glued to text") << "EXEC AKTARIM.dbo.sp_HEKIMSIL 7abc"
                                              << "beklenmeyen";
        QTest::newRow("decimal number") << "EXEC AKTARIM.dbo.sp_HEKIMSIL 7.5"
                                        << "beklenmeyen";
        QTest::newRow("lone minus") << "EXEC AKTARIM.dbo.sp_HEKIMSIL -"
                                    << "tam sayı";
        // One more than the largest 64-bit integer. It must be refused as a number and not wrap
        // round to a negative value.
        QTest::newRow("too large a number") << "EXEC AKTARIM.dbo.sp_HEKIMSIL 9223372036854775808"
                                            << "tam sayı";
        QTest::newRow("missing argument after comma") << "EXEC AKTARIM.dbo.sp_HEKIMSIL 'a',"
                                                      << "değer bekleniyordu";
        // Here a second comma stands where a value should begin, which gives another message than
        // a text that simply ends after its comma, as in the row above.
        QTest::newRow("empty argument") << "EXEC AKTARIM.dbo.sp_HEKIMSIL 'a',,1"
                                        << "yalnız";
        QTest::newRow("not a call") << "SELECT * FROM KULLANICILAR"
                                    << "EXEC AKTARIM.dbo.";
        QTest::newRow("empty text") << ""
                                    << "EXEC AKTARIM.dbo.";
        QTest::newRow("other database") << "EXEC MASTER.dbo.sp_VERSION"
                                        << "EXEC AKTARIM.dbo.";
        QTest::newRow("other schema") << "EXEC AKTARIM.sys.sp_VERSION"
                                      << "EXEC AKTARIM.dbo.";
        QTest::newRow("no blank after EXEC") << "EXECAKTARIM.dbo.sp_VERSION"
                                             << "EXEC AKTARIM.dbo.";
        QTest::newRow("bracketed names") << "EXEC [AKTARIM].[dbo].sp_VERSION"
                                         << "EXEC AKTARIM.dbo.";
        QTest::newRow("no procedure name") << "EXEC AKTARIM.dbo."
                                           << "yordam adı";
        // The name ends at the second dot, so the parser looks for an argument there and complains
        // about the form of the value, not about the name.
        QTest::newRow("three-part procedure name") << "EXEC AKTARIM.dbo.sp_VERSION.x"
                                                   << "yalnız tırnak içinde metin ya da tam sayı";
    }
    void refused() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            CallParser::parse(text);
            // Reached only when parse returns normally. QFAIL records the failure and returns from
            // the test; it throws nothing that the handler below could take for a refusal.
            QFAIL("kabul edildi");
        } catch (const AppError &e) {
            // The fixed prefix is checked apart from the row's fragment, so each refusal has to be
            // recognisable as an invalid call as well as name its own cause.
            QVERIFY2(e.message().startsWith(QStringLiteral("Geçersiz yordam çağrısı: ")),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display. The .moc include
// after it is required because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestCallParser)
#include "tst_callparser.moc"
