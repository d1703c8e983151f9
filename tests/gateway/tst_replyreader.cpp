// The reply reader's rules, as one table of replies read into one table layout.
#include "AppError.h"
#include "MemTable.h"
#include "ReplyReader.h"
#include "TabloSatirlari.h"

#include <QLocale>
#include <QtTest>
#include <cstring>

// Feeds JSON replies to the reply reader and compares what is left in a table with what the case
// expects. Most cases go through readInEveryForm, which refills a table for each form of the reply
// and checks the returned pointer, the error text, the rows and the cursor. The long-text and
// shifted-buffer tests build their own tables and buffers, while strip and numbers call the
// reader's static helpers directly. The Turkish locale set in initTestCase goes with the decimal
// commas in the expected texts.
class TestReplyReader : public QObject {
    Q_OBJECT
private:
    // The field order here is the order of the parts in the expected rows, so "a|||" is a row with
    // just ID set and "||7|" one with just SAYI. The narrow AD serves the cutting case and the
    // integer SAYI the conversion error; changing a width, a type or the order changes the
    // expected rows.
    static void layout(MemTable &t) {
        t.addTextField("ID", 10);
        t.addTextField("AD", 5);
        t.addIntegerField("SAYI");
        t.addTextField("NOT", 40);
    }
private slots:
    // Qt Test runs this once before the first test function. The default locale holds for the
    // whole process, and the expected texts are written for it: 2.50 is expected as "2,5".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // `filled` says whether the reader returns the table it was given, `expected` lists the rows
    // left afterwards, and `error` is a part of the raised message. A case with `filled` false and
    // no error is a reply that is refused quietly: null comes back, nothing is raised and the
    // table is empty.
    void read_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("error");

        // %1 takes the contents of the rows array, so an empty argument gives a well-formed reply
        // with no rows.
        const QString ok = QStringLiteral("{\"SonucKodu\":1,\"Detay\":[%1]}");
        QTest::newRow("success, number 1")
            << ok.arg("{\"ID\":\"a\",\"AD\":\"b\",\"SAYI\":\"3\",\"NOT\":\"n\"}") << true
            << QStringList{"a|b|3|n"} << QString();
        QTest::newRow("string \"1\" is no success")
            << "{\"SonucKodu\":\"1\",\"Detay\":[{\"ID\":\"a\"}]}" << false << QStringList{}
            << QString();
        // The spelling of the code decides, not its numeric value: 1.0 and 1e0 equal 1 and still
        // leave the table empty. Neither raises, because both are well-formed JSON.
        QTest::newRow("1.0 is no success") << "{\"SonucKodu\":1.0,\"Detay\":[{\"ID\":\"a\"}]}"
                                           << false << QStringList{} << QString();
        QTest::newRow("1e0 is no success") << "{\"SonucKodu\":1e0,\"Detay\":[{\"ID\":\"a\"}]}"
                                           << false << QStringList{} << QString();
        QTest::newRow("failure code with rows") << "{\"SonucKodu\":0,\"Detay\":[{\"ID\":\"a\"}]}"
                                                << false << QStringList{} << QString();
        QTest::newRow("empty rows") << ok.arg("") << true << QStringList{} << QString();
        QTest::newRow("first code wins (0 then 1)")
            << "{\"SonucKodu\":0,\"SonucKodu\":1,\"Detay\":[{\"ID\":\"a\"}]}" << false
            << QStringList{} << QString();
        // The second code has no say in the outcome, but it must still be well-formed;
        // malformed_data has a reply whose second code is 1e400, and that one is unreadable.
        QTest::newRow("first code wins (1 then 0)")
            << "{\"SonucKodu\":1,\"SonucKodu\":0,\"Detay\":[{\"ID\":\"a\"}]}" << true
            << QStringList{"a|||"} << QString();
        QTest::newRow("first rows member wins")
            << "{\"SonucKodu\":1,\"Detay\":[{\"ID\":\"a\"}],\"Detay\":[{\"ID\":\"b\"}]}" << true
            << QStringList{"a|||"} << QString();
        // The rows stand before the code here, so the reader cannot rely on knowing the outcome
        // when it first meets them. Members missing from a row's object leave their fields empty:
        // {"SAYI":7} gives "||7|".
        QTest::newRow("members in any order")
            << "{\"X\":[1,2],\"Detay\":[{\"NOT\":\"n\",\"ID\":\"a\"},{\"SAYI\":7}],\"SonucKodu\":1}"
            << true << QStringList{"a|||n", "||7|"} << QString();
        QTest::newRow("member names are case-sensitive")
            << "{\"sonucKodu\":1,\"SonucKodu\":0,\"Detay\":[]}" << false << QStringList{}
            << QString();
        // Names inside a row match the table's fields in any case, unlike the code's name in the
        // case above, where "sonucKodu" does not count as "SonucKodu".
        QTest::newRow("field lookup ignores case")
            << ok.arg("{\"id\":\"a\",\"Not\":\"n\"}") << true << QStringList{"a|||n"} << QString();
        QTest::newRow("white space between tokens")
            << QString("{ \"SonucKodu\" :\t1 ,\r\n \"Detay\" : [ { \"ID\" : \"a b\" } ] }") << true
            << QStringList{"a b|||"} << QString();
        // JSON itself allows just space, tab, line feed and carriage return between tokens. The
        // reader takes these Unicode separators too, so a strict parser's verdict alone would
        // refuse replies that have to be read.
        QTest::newRow("no-break space and line separator between tokens")
            << QString("{\u00a0\"SonucKodu\":1,\u2028\"Detay\":[]}") << true << QStringList{}
            << QString();
        // The separator touches the number, so the code's token has to end before it and still
        // count as a plain 1.
        QTest::newRow("no-break space after the code")
            << QString("{\"SonucKodu\":1\u00a0,\"Detay\":[{\"ID\":\"a\"}]}") << true
            << QStringList{"a|||"} << QString();
        // Several kinds of separator are spread over three rows. Should the reader have to begin
        // again after meeting one, rows already added must not stay, or "a||7|" would appear
        // twice.
        QTest::newRow("separators after values, rows read once")
            << ok.arg("{\"ID\":\"a\"\u3000,\"SAYI\":7\v},{\"ID\":true\u0085},{\"ID\":\"c\"}\u2028")
            << true << QStringList{"a||7|", "true|||", "c|||"} << QString();
        QTest::newRow("blanks after an escaped quote are kept")
            << ok.arg("{\"NOT\":\"say \\\"a  b\\\" c\"}") << true
            << QStringList{"|||say \"a  b\" c"} << QString();
        QTest::newRow("escaped backslash before closing quote")
            << ok.arg("{\"NOT\":\"c:\\\\\", \"ID\" : \"x\"}") << true << QStringList{"x|||c:\\"}
            << QString();
        QTest::newRow("Turkish letters") << ok.arg("{\"NOT\":\"İşçi ğüöı ŞĞÜ\"}") << true
                                         << QStringList{"|||İşçi ğüöı ŞĞÜ"} << QString();
        QTest::newRow("unicode escapes")
            << ok.arg("{\"NOT\":\"\\u0130\\u015f\"}") << true << QStringList{"|||İş"} << QString();
        // Numbers are rendered anew rather than copied from the reply: 2.50 loses its trailing
        // zero and gets a decimal comma.
        QTest::newRow("numbers") << ok.arg("{\"ID\":12,\"AD\":2.50,\"NOT\":12345678901234}") << true
                                 << QStringList{"12|2,5||12345678901234"} << QString();
        // A whole number written in plain digits keeps all 27 of them, although neither a 64-bit
        // integer nor a double could hold it exactly. Written with an exponent, a number of that
        // size takes another form; see 1e29 in numbers_data.
        QTest::newRow("number beyond 64 bits keeps its digits")
            << ok.arg("{\"NOT\":123456789012345678901234567}") << true
            << QStringList{"|||123456789012345678901234567"} << QString();
        QTest::newRow("long negative whole number")
            << ok.arg("{\"NOT\":-9223372036854775808}") << true
            << QStringList{"|||-9223372036854775808"} << QString();
        QTest::newRow("eleven digits read as floating point")
            << ok.arg("{\"NOT\":12345678901,\"ID\":0.1}") << true
            << QStringList{"0,1|||12345678901"} << QString();
        // SAYI is an integer field, so 3e5 has to reach it as the whole number 300000 and not in
        // exponent form.
        QTest::newRow("whole numbers in floating form")
            << ok.arg("{\"ID\":300000,\"NOT\":1.2e7,\"SAYI\":3e5}") << true
            << QStringList{"300000||300000|12000000"} << QString();
        QTest::newRow("white space after the object")
            << ok.arg("{\"ID\":\"a\"}") + QString(" \r\n\t\u00a0\u2028") << true
            << QStringList{"a|||"} << QString();
        // The three literals are stored as words, so null becomes the text "null" and not an empty
        // field. An object or an array as a value leaves its field empty and raises nothing.
        QTest::newRow("true false null, object and array empty")
            << ok.arg("{\"ID\":true,\"AD\":false,\"NOT\":null},{\"ID\":{\"a\":1},\"NOT\":[1]}")
            << true << QStringList{"true|false||null", "|||"} << QString();
        QTest::newRow("text cut to its width")
            << ok.arg("{\"AD\":\"abcdefgh\"}") << true << QStringList{"|abcde||"} << QString();
        // The first row was complete before the error and stays. The second is dropped whole,
        // including the ID it had already been given, and the third is not reached. This differs
        // from malformed JSON, which leaves no rows at all.
        QTest::newRow("unknown member keeps earlier rows")
            << ok.arg("{\"ID\":\"a\"},{\"ID\":\"b\",\"XYZ\":\"1\"},{\"ID\":\"c\"}") << false
            << QStringList{"a|||"} << QString("mdTest: Field 'XYZ' not found");
        // A malformed reply read row by row: the table's error comes first, whether the reply is
        // read where it lies or copied first (a stray backslash before a blank and a quote must
        // not turn into an escaped quote on the way).
        QTest::newRow("unknown member before a stray backslash")
            << ok.arg("{\"XYZ\":1},{\"NOT\":1\\ \"x\"}") << false << QStringList{}
            << QString("mdTest: Field 'XYZ' not found");
        // Same rule as for an unknown member: the row holding 4 stays and the row whose text does
        // not convert is dropped.
        QTest::newRow("integer conversion error keeps earlier rows")
            << ok.arg("{\"SAYI\":\"4\"},{\"SAYI\":\"abc\"}") << false << QStringList{"||4|"}
            << QString("'abc' is not a valid integer value");
        QTest::newRow("not JSON") << QString("merhaba") << false << QStringList{}
                                  << QString("Servis yanıtı okunamadı");
        QTest::newRow("empty reply")
            << QString() << false << QStringList{} << QString("Servis yanıtı okunamadı");
        QTest::newRow("array at top level")
            << QString("[1]") << false << QStringList{} << QString("JSON nesnesi değil");
        QTest::newRow("no code member")
            << "{\"Detay\":[]}" << false << QStringList{} << QString("'SonucKodu' üyesi yok");
        QTest::newRow("no rows member")
            << "{\"SonucKodu\":1}" << false << QStringList{} << QString("'Detay' üyesi yok");
        // A failure code does not excuse the reply from its structure: the missing rows member
        // still raises instead of giving the quiet refusal.
        QTest::newRow("no rows member with failure code")
            << "{\"SonucKodu\":0}" << false << QStringList{} << QString("'Detay' üyesi yok");
        QTest::newRow("rows not an array") << "{\"SonucKodu\":1,\"Detay\":{\"ID\":\"a\"}}" << false
                                           << QStringList{} << QString("bir dizi değil");
        // The first row is good, yet it does not stay: a row that is no object counts as an
        // unreadable reply, not as an error of the table.
        QTest::newRow("a row not an object") << ok.arg("{\"ID\":\"a\"},5") << false << QStringList{}
                                             << QString("JSON nesnesi değil");
        // Long enough to reach the reader's handling of long texts. It is also wider than NOT's 40
        // characters, so the two cases using it show that a bad escape is refused even where the
        // text would have been cut off before it.
        const QString longText = QString("x").repeated(300);
        QTest::newRow("unknown escape") << ok.arg("{\"ID\":\"a\"},{\"NOT\":\"a\\qb\"}") << false
                                        << QStringList{} << QString("geçersiz kaçış dizisi");
        QTest::newRow("unicode escape with a letter that is no hex digit")
            << ok.arg("{\"NOT\":\"\\u00zz\"}") << false << QStringList{}
            << QString("geçersiz kaçış dizisi");
        QTest::newRow("unknown escape in a long text")
            << ok.arg("{\"NOT\":\"" + longText + "\\q\"}") << false << QStringList{}
            << QString("geçersiz kaçış dizisi");
        QTest::newRow("unicode escape cut short in a long text")
            << ok.arg("{\"NOT\":\"" + longText + "\\u00\"}") << false << QStringList{}
            << QString("geçersiz kaçış dizisi");
        // The first 40 characters end right after the second row's "ID", before its colon: 24 up
        // to the opening bracket of the rows, 10 for the first row, 1 for the comma and 5 for
        // {"ID". The complete first row is not kept.
        QTest::newRow("truncated reply") << ok.arg("{\"ID\":\"a\"},{\"ID\":\"b").left(40) << false
                                         << QStringList{} << QString("Servis yanıtı okunamadı");
    }

    // Reads `json` in the three forms the reader takes: text, bytes with room after them (read
    // where they lie, as the service sends them) and bytes without (copied first), each time into
    // a table that held a row before.
    static void readInEveryForm(const QString &json, bool filled, const QStringList &expected,
                                const QString &error) {
        for (const char *form : {"text", "bytes with room", "bytes without room"}) {
            MemTable t("mdTest");
            layout(t);
            // No case expects the row "old", so a refused or failed read that left the table
            // untouched would be caught by the row comparison below.
            t.open();
            t.append();
            t.setValue("ID", "old");
            t.post();

            QByteArray bytes = json.toUtf8();
            if (qstrcmp(form, "bytes with room") == 0) {
                const qsizetype size = bytes.size();
                // Shrinking a QByteArray with resize keeps its allocation, so the 64 added bytes
                // remain as room after the data. The check below makes sure of it; without that
                // room this pass would silently repeat the one without.
                bytes.resize(size + 64, ' ');
                bytes.resize(size);
                QVERIFY(bytes.capacity() - bytes.size() >= 64);
            } else {
                // Gives up the spare capacity. The "text" form comes through here as well, but it
                // reads `json` and makes no use of `bytes`.
                bytes.squeeze();
            }
            QString raised;
            // Stays null when the call raises, which is why each case with an error also has
            // `filled` false.
            MemTable *result = nullptr;
            try {
                result = qstrcmp(form, "text") == 0
                             ? ReplyReader::ReadJsonMemData(json, "SonucKodu", "Detay", t)
                             : ReplyReader::ReadJsonMemData(bytes, "SonucKodu", "Detay", t);
            } catch (const AppError &e) {
                raised = e.message();
            }
            const QByteArray where = QByteArray("read as ") + form;
            // An empty string is contained in any text, so the contains check would accept
            // whatever was raised; cases without an error need this branch of their own.
            if (error.isEmpty())
                QVERIFY2(raised.isEmpty(), qPrintable(where + ": " + raised.toUtf8()));
            else
                QVERIFY2(raised.contains(error), qPrintable(where + ": " + raised.toUtf8()));
            QVERIFY2((result == &t) == filled, where.constData());
            QVERIFY(t.isActive());
            // A read that failed in the middle of a row must not leave that row pending, so the
            // table has to be back in Browse state after an error too.
            QCOMPARE(t.state(), MemTable::State::Browse);
            QVERIFY2(tabloSatirlari(t) == expected,
                     qPrintable(where + ": " + tabloSatirlari(t).join(u';').toUtf8()));
            // The cursor stands on the last row kept, for example 1 after two rows, and this also
            // holds when an error cut the read short.
            if (!expected.isEmpty())
                QCOMPARE(t.currentRow(), int(expected.size()) - 1);
        }
    }

    void read() {
        QFETCH(QString, json);
        QFETCH(bool, filled);
        QFETCH(QStringList, expected);
        QFETCH(QString, error);
        readInEveryForm(json, filled, expected, error);
    }

    // Tokens that are no JSON, wherever they stand (a row's member, the code, a member the reader
    // passes over, a value inside a row's object, the rows of a failure reply), and anything
    // after the reply's object make the reply unreadable; no row is kept.
    void malformed_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("reason"); // empty: any of the reader's reasons
        const QString ok = QStringLiteral("{\"SonucKodu\":1,\"Detay\":[%1]}");
        // Each token becomes the value of NOT and gives its case its name. 1e400 and its variants
        // follow the JSON grammar but are too large for a double, so they are refused like the
        // misspelt ones; the opposite end, 1e-400, is read as 0 in numbers_data.
        for (const char *token :
             {"12abc", "0x10", "--5", "1.2.3", "01",     "-01",   "1.",     "1.e5",   ".5",
              "+1",    "-",    "1e",  "1e+",   "2e-",    "1e400", "-1e400", "1E+400", "nulll",
              "nul",   "nan",  "tru", "truex", "falsey", "fals",  "True",   "NULL",   "Infinity"})
            QTest::newRow(token) << ok.arg(QStringLiteral("{\"NOT\":%1}").arg(token)) << QString();
        QTest::newRow("after a good row") << ok.arg("{\"ID\":\"a\"},{\"SAYI\":12abc}") << QString();
        QTest::newRow("in the code") << "{\"SonucKodu\":1abc,\"Detay\":[]}" << QString();
        QTest::newRow("code with a leading zero") << "{\"SonucKodu\":01,\"Detay\":[]}" << QString();
        QTest::newRow("misspelt code") << "{\"SonucKodu\":nulll,\"Detay\":[]}" << QString();
        QTest::newRow("in a member passed over")
            << "{\"SonucKodu\":1,\"X\":[0x10],\"Detay\":[]}" << QString();
        QTest::newRow("in a second code")
            << "{\"SonucKodu\":1,\"SonucKodu\":1e400,\"Detay\":[]}" << QString();
        QTest::newRow("in a second rows member")
            << "{\"SonucKodu\":1,\"Detay\":[],\"Detay\":[--5]}" << QString();
        QTest::newRow("inside a row's object") << ok.arg("{\"NOT\":{\"a\":[tru]}}") << QString();
        // The rows of a failure reply are not stored, yet a bad token in them turns the quiet
        // refusal into an error.
        QTest::newRow("in the rows of a failure reply")
            << "{\"SonucKodu\":0,\"Detay\":[{\"ID\":falsey}]}" << QString();
        // Each text follows a reply that is complete and readable by itself. The last one starts
        // with a no-break space, which may follow the object, so it is the x behind it that makes
        // the reply unreadable.
        for (const char *after : {"}", "{}", " x", "5", "\"x\"", ",", "[]", "\u00a0x"})
            QTest::newRow(qPrintable(QStringLiteral("after the object: %1").arg(after)))
                << ok.arg("") + QString::fromUtf8(after)
                << QStringLiteral("yanıtın nesneden sonra fazladan içeriği var");
    }
    void malformed() {
        QFETCH(QString, json);
        QFETCH(QString, reason);
        // With an empty `reason` this demands just the common beginning of the message;
        // checkTurkishReason then demands that the rest is a known reason.
        readInEveryForm(json, false, {}, QStringLiteral("Servis yanıtı okunamadı: ") + reason);
        checkTurkishReason(json);
    }

    // Every reason the reader gives is its own Turkish text, never the parser's English message.
    static void checkTurkishReason(const QString &json) {
        // The comparison below is for whole strings, so a reason with anything added to it fails
        // as well. A new or reworded reason in the reader has to be entered here.
        static const QStringList reasons{"geçersiz sayı",
                                         "sayı çok büyük",
                                         "geçersiz değer",
                                         "geçersiz metin değeri",
                                         "geçersiz kaçış dizisi",
                                         "metin değerinde kaçışsız denetim karakteri var",
                                         "yanıt geçerli UTF-8 değil",
                                         "yanıt boş",
                                         "iç içe değerler çok derin (en çok 256 düzey)",
                                         "yanıt bir nesnenin ya da dizinin ortasında bitiyor",
                                         "yanıtın nesneden sonra fazladan içeriği var",
                                         "beklenmeyen türde değer",
                                         "yanıt okumak için çok büyük",
                                         "JSON yapısı bozuk",
                                         "yanıt bir JSON nesnesi değil",
                                         "satırlar JSON nesnesi değil",
                                         "'SonucKodu' üyesi yok",
                                         "'Detay' üyesi yok",
                                         "'Detay' bir dizi değil"};
        MemTable t("mdTest");
        layout(t);
        try {
            ReplyReader::ReadJsonMemData(json.toUtf8(), "SonucKodu", "Detay", t);
        } catch (const AppError &e) {
            const QString prefix = QStringLiteral("Servis yanıtı okunamadı: ");
            QVERIFY2(e.message().startsWith(prefix), qPrintable(e.message()));
            QVERIFY2(reasons.contains(e.message().mid(prefix.size())), qPrintable(e.message()));
            return;
        }
        // Reached when nothing was raised, since the handler above returns.
        QFAIL("the reply was read");
    }

    // Nesting up to the limit reads wherever it stands; one level more is refused, with the
    // reader's reason, in every position: a member passed over, the code, the rows member passed
    // over on the first walk, a row's value, a second rows member, the rows of a failure reply.
    void nesting_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("error");
        // deep(3) gives "[[[]]]".
        const auto deep = [](int levels) {
            return QString("[").repeated(levels) + QString("]").repeated(levels);
        };
        const QString tooDeep =
            QStringLiteral("Servis yanıtı okunamadı: iç içe değerler çok derin (en çok 256 düzey)");
        // The reply's object is level 1, its members' values level 2, a row's values level 4.
        const int member = ReplyReader::MaxDepth - 1, rowValue = ReplyReader::MaxDepth - 3;
        for (int extra : {0, 1}) {
            const bool beyond = extra == 1;
            // With the limit of 256 named in the error text, `d` has 255 levels and `r` 253. The
            // reply's object adds one level around `d`; the object, the rows array and the row add
            // three around `r`. Both therefore end exactly at 256, and at 257 when `extra` is 1.
            const QString d = deep(member + extra), r = deep(rowValue + extra);
            const QString tag = beyond ? "beyond the limit, " : "at the limit, ";
            const QString error = beyond ? tooDeep : QString();
            const QStringList oneRow = beyond ? QStringList{} : QStringList{"|||"};
            QTest::newRow(qPrintable(tag + "member passed over"))
                << "{\"SonucKodu\":1,\"X\":" + d + ",\"Detay\":[]}" << !beyond << QStringList{}
                << error;
            // An array is no success code, so even at the limit the table is not filled; within
            // the limit that is a quiet refusal and not an error.
            QTest::newRow(qPrintable(tag + "code"))
                << "{\"SonucKodu\":" + d + ",\"Detay\":[]}" << false << QStringList{} << error;
            QTest::newRow(qPrintable(tag + "row value, rows before the code"))
                << "{\"Detay\":[{\"NOT\":" + r + "}],\"SonucKodu\":1}" << !beyond << oneRow
                << error;
            QTest::newRow(qPrintable(tag + "row value"))
                << "{\"SonucKodu\":1,\"Detay\":[{\"NOT\":" + r + "}]}" << !beyond << oneRow
                << error;
            // The first rows member wins and is empty, so no rows are expected. The second one is
            // still walked, which is how its depth gets noticed.
            QTest::newRow(qPrintable(tag + "second rows member"))
                << "{\"SonucKodu\":1,\"Detay\":[],\"Detay\":" + d + "}" << !beyond << QStringList{}
                << error;
            // The elements here are arrays, not objects, and at the limit that raises nothing: the
            // demand that each row be an object is not made of a failure reply.
            QTest::newRow(qPrintable(tag + "rows of a failure reply"))
                << "{\"SonucKodu\":0,\"Detay\":" + d + "}" << false << QStringList{} << error;
        }
        // Far beyond any stack: refused without a walk that deep (scripts/check runs this under
        // AddressSanitizer, whose frames are larger).
        const QString million = deep(1000000);
        QTest::newRow("a million levels in a member passed over")
            << "{\"SonucKodu\":1,\"X\":" + million + ",\"Detay\":[]}" << false << QStringList{}
            << tooDeep;
        QTest::newRow("a million levels in a row value")
            << "{\"SonucKodu\":1,\"Detay\":[{\"NOT\":" + million + "}]}" << false << QStringList{}
            << tooDeep;
        // Nests objects instead of arrays, with a 1 in the innermost, so that the depth is also
        // counted on the way through members.
        QTest::newRow("a million levels of objects in a row value")
            << "{\"SonucKodu\":1,\"Detay\":[{\"NOT\":" + QString("{\"a\":").repeated(1000000) +
                   "1" + QString("}").repeated(1000000) + "}]}"
            << false << QStringList{} << tooDeep;
    }
    void nesting() {
        QFETCH(QString, json);
        QFETCH(bool, filled);
        QFETCH(QStringList, expected);
        QFETCH(QString, error);
        readInEveryForm(json, filled, expected, error);
    }

    // A buffer with room before its data (a removal from the front leaves it) but none after
    // reads as a plain copy does: only the room after the data may serve as the parser's padding.
    void roomBeforeTheData() {
        const QByteArray reply = QStringLiteral("{\"SonucKodu\":1,\"Detay\":[{\"ID\":\"a\","
                                                "\"SAYI\":3},{\"NOT\":\"İş 2.50\",\"AD\":true}]}")
                                     .toUtf8();
        const qsizetype front = 200;
        QByteArray shifted(front + reply.size(), 'x');
        std::memcpy(shifted.data() + front, reply.constData(), size_t(reply.size()));
        // Qt can remove bytes from the front by moving the start of the data forward, which leaves
        // the 200 bytes as room before it. The two checks below confirm that this happened.
        shifted.remove(0, front);
        QCOMPARE(shifted, reply);
        // The capacity covers the room on both sides of the data, so by this figure alone the
        // buffer seems to have 200 bytes to spare. The next check shows that fewer than 64 of them
        // lie behind the data, where they would be of use.
        QVERIFY(shifted.capacity() - shifted.size() >= front);
        QVERIFY(shifted.data_ptr().freeSpaceAtEnd() < 64);

        MemTable fromShifted("mdTest"), fromCopy("mdTest");
        layout(fromShifted);
        layout(fromCopy);
        QVERIFY(ReplyReader::ReadJsonMemData(shifted, "SonucKodu", "Detay", fromShifted));
        // This constructor copies the bytes into a buffer of its own, so the comparison table is
        // read from data without the room in front.
        QVERIFY(ReplyReader::ReadJsonMemData(QByteArray(reply.constData(), reply.size()),
                                             "SonucKodu", "Detay", fromCopy));
        QCOMPARE(tabloSatirlari(fromShifted), (QStringList{"a||3|", "|true||İş 2.50"}));
        QCOMPARE(tabloSatirlari(fromShifted), tabloSatirlari(fromCopy));
    }

    // Long texts take their own road through the reader (kept as UTF-8, decoded when read); they
    // must come out exactly as short ones do, in all three forms of the reply.
    void longTexts_data() {
        QTest::addColumn<QString>("jsonText"); // the string token's body, escapes as written
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("field");

        // The Turkish letter takes two bytes in UTF-8, so byte and character counts differ. The
        // line has 52 characters, and the loop below stops after 20 copies, at 1040.
        const QString line = QStringLiteral("SELECT h.ADI, 'Üst solunum yolu' AS TANI FROM %frm.H");
        QString plain;
        while (plain.size() < 1000)
            plain += line;
        QTest::newRow("plain") << plain << plain << "METIN";
        QTest::newRow("escapes between runs") << plain + "\\n\\t\\\"a\\\"\\\\b\\/c\\r\\b\\f" + plain
                                              << plain + "\n\t\"a\"\\b/c\r\b\f" + plain << "METIN";
        // The escapes follow one another with no plain text between them, so there is no run that
        // could be copied in one piece until the final x.
        QTest::newRow("escape at every position of a block")
            << QString("\\n").repeated(300) + "x" << QString("\n").repeated(300) + "x"
            << "METIN";
        QTest::newRow("unicode escapes of one, two and three bytes")
            << plain + "\\u0041\\u00e7\\u011f\\u20ac" + plain << plain + "Açğ€" + plain << "METIN";
        QTest::newRow("escaped surrogate pair")
            << plain + "\\ud83d\\ude00" + plain << plain + QString::fromUtf8("😀") + plain
            << "METIN";
        // A lone surrogate has no valid UTF-8 form, so a text kept as UTF-8 and simply decoded
        // would come back with a replacement character instead of this code unit.
        QTest::newRow("escaped lone surrogate kept as its code unit")
            << plain + "\\ud83d" << plain + QChar(0xD83D) << "METIN";
        QTest::newRow("four-byte characters")
            << plain + QString::fromUtf8("😀𝄞") << plain + QString::fromUtf8("😀𝄞") << "METIN";
        QTest::newRow("cut to a narrower field") << plain << plain.left(300) << "KISA";
        // 300 letters of two bytes each make 600 bytes. The field's width of 300 counts
        // characters, so nothing may be cut; counting bytes would leave 150 letters.
        QTest::newRow("more bytes than the width, characters within")
            << QString("ğ").repeated(300) << QString("ğ").repeated(300) << "KISA";
    }
    void longTexts() {
        QFETCH(QString, jsonText);
        QFETCH(QString, expected);
        QFETCH(QString, field);
        // The two-argument arg fills both places in one pass, so nothing inside `jsonText` is
        // taken for a place marker.
        const QString json =
            QStringLiteral(
                "{\"SonucKodu\":1,\"Detay\":[{\"%1\":\"%2\",\"ID\":\"a\"},{\"ID\":\"b\"}]}")
                .arg(field, jsonText);
        for (const char *form : {"text", "bytes with room", "bytes without room"}) {
            // The table is not opened or filled beforehand: the reader also takes a closed table
            // and leaves it ready for reading.
            MemTable t("mdTest");
            t.addTextField("ID", 10);
            t.addTextField("METIN", 100000);
            t.addTextField("KISA", 300);
            QByteArray bytes = json.toUtf8();
            if (qstrcmp(form, "bytes with room") == 0) {
                const qsizetype size = bytes.size();
                bytes.resize(size + 64, ' ');
                bytes.resize(size);
            } else {
                bytes.squeeze();
            }
            if (qstrcmp(form, "text") == 0)
                ReplyReader::ReadJsonMemData(json, "SonucKodu", "Detay", t);
            else
                ReplyReader::ReadJsonMemData(bytes, "SonucKodu", "Detay", t);
            QCOMPARE(t.recordCount(), 2);
            const int index = t.fieldIndex(field);
            QVERIFY2(t.valueAt(0, index) == expected, form);
            // The read leaves the cursor on the second row, and value() reads the current one. The
            // text is thus fetched in two ways, by row index above and through the cursor here.
            t.first();
            QVERIFY2(t.value(field) == expected, form);
            QCOMPARE(t.value("ID"), QString("a"));
            // The second row has no such member; the long text of the first must not show through
            // in it.
            QCOMPARE(t.valueAt(1, index), QString());
        }
    }

    void strip_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("outside strings") << " { \"a\" :\n\t1 } "
                                         << "{\"a\":1}";
        QTest::newRow("inside strings kept") << "{\"a b\": \" x \"}"
                                             << "{\"a b\":\" x \"}";
        QTest::newRow("escaped quote") << "{\"a\":\"x\\\" y\"} "
                                       << "{\"a\":\"x\\\" y\"}";
        QTest::newRow("vertical tab, NEL, NBSP, ideographic space")
            << QString("\v{\u0085\"a\"\u00a0:\u30001}") << "{\"a\":1}";
        QTest::newRow("non-space letters above 255 kept")
            << QString("{\"ş\":\"İ\"}") << QString("{\"ş\":\"İ\"}");
    }
    void strip() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(ReplyReader::StripNonJson(in), out);
    }

    // Pairs a number token with the text a field gets for it. Whole values that fit a signed
    // 64-bit integer come out in plain digits however they were written, so 1.2e7 gives 12000000;
    // fractions get the decimal comma.
    void numbers_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("text");
        QTest::newRow("small whole") << "12"
                                     << "12";
        QTest::newRow("fraction") << "2.50"
                                  << "2,5";
        QTest::newRow("whole written with fraction") << "1.0"
                                                     << "1";
        QTest::newRow("14 digits") << "12345678901234"
                                   << "12345678901234";
        QTest::newRow("long with exponent") << "123456789e+05"
                                            << "12345678900000";
        QTest::newRow("long fraction") << "3.14159265358979"
                                       << "3,14159265358979";
        QTest::newRow("negative") << "-7"
                                  << "-7";
        QTest::newRow("whole written in floating form") << "300000"
                                                        << "300000";
        QTest::newRow("whole with exponent") << "3e5"
                                             << "300000";
        QTest::newRow("whole with fraction and exponent") << "1.2e7"
                                                          << "12000000";
        QTest::newRow("negative whole with exponent") << "-2.5E2"
                                                      << "-250";
        QTest::newRow("sixteen digits with exponent") << "1e15"
                                                      << "1000000000000000";
        // This is 2^63 - 1024, since doubles just below 2^63 lie 1024 apart. It still fits a
        // signed 64-bit integer and keeps all its digits.
        QTest::newRow("largest double below 2^63") << "9223372036854774784.0"
                                                   << "9223372036854774784";
        // 2^63 is one more than the largest signed 64-bit integer, so the text comes from the
        // double: the shortest digits that identify it, 9223372036854776, filled up with zeros.
        QTest::newRow("2^63 does not fit, shortest form") << "9.223372036854775808e18"
                                                          << "9223372036854776000";
        QTest::newRow("beyond 64 bits with exponent") << "1e29"
                                                      << "1e+29";
        QTest::newRow("long token beyond 64 bits with exponent") << "100000000000e18"
                                                                 << "1e+29";
        QTest::newRow("negative beyond 64 bits") << "-1e19"
                                                 << "-1e+19";
        QTest::newRow("small fraction with exponent") << "1.5e-7"
                                                      << "1,5e-07";
        // Underflow gives 0 and is no error, unlike an exponent that is too large.
        QTest::newRow("too small for a double") << "1e-400"
                                                << "0";
        // The sign of a negative zero is dropped.
        QTest::newRow("negative zero") << "-0"
                                       << "0";
    }
    void numbers() {
        QFETCH(QString, token);
        QFETCH(QString, text);
        QCOMPARE(ReplyReader::numberText(token.toStdString()), text);
    }
};

QTEST_GUILESS_MAIN(TestReplyReader)
#include "tst_replyreader.moc"
