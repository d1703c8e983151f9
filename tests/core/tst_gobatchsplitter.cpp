// T-SQL scripts split at GO lines as the management tools split them: only a line that is GO
// alone (with a repeat count or a trailing comment) outside literals, names and comments.
#include "AppError.h"
#include "GoBatchSplitter.h"

#include <QtTest>

// Checks GoBatchSplitter through its two entry points: split(), which yields batches with a first
// line, repeat count and text, and texts(), which yields plain strings. Qt Test runs split and
// badRepeat once per row of the function with the same name plus _data, so column names and types
// must match the QFETCH calls. Batches are flattened to strings, so one list comparison covers
// line, count and text together.
class TestGoBatchSplitter : public QObject {
    Q_OBJECT
private slots:
    void split_data() {
        QTest::addColumn<QString>("script");
        // Each batch as "<first line>x<repeat>:<text>".
        QTest::addColumn<QStringList>("batches");
        // Must build the same format as the loop in split(). The text goes in last, so a percent
        // sign in a script cannot be taken for a placeholder.
        const auto b = [](int line, int repeat, const QString &text) {
            return QStringLiteral("%1x%2:%3").arg(line).arg(repeat).arg(text);
        };
        QTest::newRow("no GO: one batch")
            << "SELECT 1;\nSELECT 2" << QStringList{b(1, 1, "SELECT 1;\nSELECT 2")};
        QTest::newRow("two batches")
            << "CREATE TABLE T (A int)\nGO\nINSERT INTO T VALUES (1)\nGO\n"
            << QStringList{b(1, 1, "CREATE TABLE T (A int)"), b(3, 1, "INSERT INTO T VALUES (1)")};
        // The whole CRLF before a GO line is dropped, so no stray carriage return stays in the
        // text.
        QTest::newRow("any case, blanks around, CRLF")
            << "SELECT 1\r\n  go  \r\nSELECT 2\r\n\tGo\r\n"
            << QStringList{b(1, 1, "SELECT 1"), b(3, 1, "SELECT 2")};
        QTest::newRow("repeat count and trailing comment")
            << "INSERT INTO T DEFAULT VALUES\nGO 3 -- three rows\nSELECT 1\nGO -- done"
            << QStringList{b(1, 3, "INSERT INTO T DEFAULT VALUES"), b(3, 1, "SELECT 1")};
        // With no separator found, the final newline stays in the batch; only the line break
        // before a real GO is removed.
        QTest::newRow("GO with other text is text")
            << "SELECT 1\nGO SELECT 2\nGOTO ende\nGO;\n"
            << QStringList{b(1, 1, "SELECT 1\nGO SELECT 2\nGOTO ende\nGO;\n")};
        QTest::newRow("GO inside a string literal")
            << "INSERT INTO T VALUES (N'Bir\nGO\nİki''\nGO\nÜç')\nGO\nSELECT 2"
            << QStringList{b(1, 1, "INSERT INTO T VALUES (N'Bir\nGO\nİki''\nGO\nÜç')"),
                           b(7, 1, "SELECT 2")};
        QTest::newRow("GO inside quoted and bracketed names")
            << "SELECT 1 AS \"a\nGO\nb\", 2 AS [c]]\nGO\nd]\nGO\nSELECT 3"
            << QStringList{b(1, 1, "SELECT 1 AS \"a\nGO\nb\", 2 AS [c]]\nGO\nd]"),
                           b(7, 1, "SELECT 3")};
        QTest::newRow("GO inside a nested block comment")
            << "SELECT 1 /* a /* b\nGO\n*/ still comment\nGO\n*/\nGO\nSELECT 2"
            << QStringList{b(1, 1, "SELECT 1 /* a /* b\nGO\n*/ still comment\nGO\n*/"),
                           b(7, 1, "SELECT 2")};
        QTest::newRow("line comment does not hide the next line")
            << "SELECT 1 -- it's here /*\nGO\nSELECT 2"
            << QStringList{b(1, 1, "SELECT 1 -- it's here /*"), b(3, 1, "SELECT 2")};
        QTest::newRow("apostrophe in a comment opens no literal")
            << "/* it's */ SELECT 1\nGO\nSELECT 2"
            << QStringList{b(1, 1, "/* it's */ SELECT 1"), b(3, 1, "SELECT 2")};
        // Skipped batches still count towards line numbers, hence 7 for the only one left.
        QTest::newRow("batches of blanks and comments are left out")
            << "-- header\n\nGO\n/* only\na comment */\nGO 2\nSELECT 1\nGO\n\nGO"
            << QStringList{b(7, 1, "SELECT 1")};
        QTest::newRow("empty script") << "" << QStringList{};
    }
    void split() {
        QFETCH(QString, script);
        QFETCH(QStringList, batches);
        QStringList got;
        for (const GoBatchSplitter::Batch &batch : GoBatchSplitter::split(script))
            got.append(
                QStringLiteral("%1x%2:%3").arg(batch.firstLine).arg(batch.repeat).arg(batch.text));
        QCOMPARE(got, batches);
    }

    void texts() {
        // Repeats are expanded here: GO 2 yields "A" twice. The extra parentheses keep the macro
        // from splitting the list at its commas.
        QCOMPARE(GoBatchSplitter::texts(QStringLiteral("A\nGO 2\nB\n")),
                 (QStringList{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B\n")}));
    }

    void badRepeat_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("line");
        QTest::newRow("zero") << "SELECT 1\nGO 0\n"
                              << "Satır 2";
        QTest::newRow("too many") << "SELECT 1\n\nGO 99999999999\n"
                                  << "Satır 3";
    }
    void badRepeat() {
        QFETCH(QString, script);
        QFETCH(QString, line);
        try {
            GoBatchSplitter::split(script);
            QFAIL("no error");
        } catch (const AppError &e) {
            // Only the start of the message is compared, leaving the rest of its wording free.
            QVERIFY2(e.message().startsWith(line), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestGoBatchSplitter)
#include "tst_gobatchsplitter.moc"
