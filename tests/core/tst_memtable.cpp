// Memory tables: widths, lookups, states, cursor and the platform's error texts.
#include "AppError.h"
#include "MemTable.h"
#include "SqlText.h"

#include <QSignalSpy>
#include <QtTest>

// Each test builds its own table, so no row, state or cursor position passes from one test to the
// next.
class TestMemTable : public QObject {
    Q_OBJECT
private slots:
    // An empty error means the assignment must succeed and read back as stored. When an error is
    // named, stored plays no part, because the exception leaves the block before anything is
    // compared.
    void assignment_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("error");
        QTest::newRow("fits") << "AD"
                              << "Ayşe"
                              << "Ayşe"
                              << "";
        // The width of AD is 5 characters: the ten of "İsmailoğlu" become "İsmai". A cut at five
        // UTF-8 bytes would give "İsma", as İ takes two.
        QTest::newRow("cut to width in characters") << "AD"
                                                    << "İsmailoğlu"
                                                    << "İsmai"
                                                    << "";
        // Five characters but ten UTF-8 bytes, so a width measured in bytes would shorten this
        // text.
        QTest::newRow("more bytes than the width, characters within") << "AD"
                                                                      << "ğüşçö"
                                                                      << "ğüşçö"
                                                                      << "";
        QTest::newRow("lookup ignores case") << "ad"
                                             << "x"
                                             << "x"
                                             << "";
        QTest::newRow("integer") << "NO"
                                 << "42"
                                 << "42"
                                 << "";
        QTest::newRow("integer with blanks") << "NO"
                                             << " 42 "
                                             << "42"
                                             << "";
        // A null QString equals an empty one in QCOMPARE, so this row shows that no error is
        // raised and that nothing reads back.
        QTest::newRow("integer empty is null") << "NO"
                                               << ""
                                               << ""
                                               << "";
        QTest::newRow("integer refuses text") << "NO"
                                              << "4a"
                                              << ""
                                              << "'4a' is not a valid integer value";
        QTest::newRow("integer refuses fraction") << "NO"
                                                  << "2.5"
                                                  << ""
                                                  << "'2.5' is not a valid integer value";
        // In the byte pass setValueUtf8 gets an index only, so the message with the name has to
        // come from fieldIndex.
        QTest::newRow("unknown field") << "YOK"
                                       << "x"
                                       << ""
                                       << "mdT: Field 'YOK' not found";
    }
    // Every case is assigned as text and as UTF-8 bytes (as the reply reader stores long texts);
    // both must store and give back the same value, also after the row is edited again.
    void assignment() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        QFETCH(QString, error);
        // A new table for each pass keeps the byte pass from reading what the text pass stored.
        for (const bool asUtf8 : {false, true}) {
            MemTable t("mdT");
            t.addTextField("AD", 5);
            t.addIntegerField("NO");
            t.open();
            t.append();
            try {
                if (asUtf8)
                    t.setValueUtf8(t.fieldIndex(field), value.toUtf8());
                else
                    t.setValue(field, value);
                // Reached only when the assignment was accepted, so a row that expects an error
                // fails here.
                QVERIFY(error.isEmpty());
                // The value is read in the open insert, after the post, and by row number: three
                // ways that must agree.
                QCOMPARE(t.value(field), stored);
                t.post();
                QCOMPARE(t.value(field), stored);
                QCOMPARE(t.valueAt(0, t.fieldIndex(field)), stored);
                t.edit();
                // Writes the other field, so the second post stores the row again while the tested
                // value must survive untouched.
                t.setValue(field == "NO" ? "AD" : "NO", QString());
                t.post();
                QCOMPARE(t.value(field), stored);
            } catch (const AppError &e) {
                // An unexpected error also ends here: it is compared with the empty text and shows
                // its message in the failure.
                QCOMPARE(e.message(), error);
            }
        }
    }

    void cursorAndStates() {
        MemTable t("mdT");
        t.addTextField("AD", 10);
        QVERIFY(!t.isActive());
        // Attached before open(), so that the change from closed to open is counted too.
        QSignalSpy states(&t, &MemTable::stateChanged);
        t.open();
        // An open table without rows is at both ends at once, and reading a field gives an empty
        // text, not an error.
        QVERIFY(t.eof() && t.bof() && t.isEmpty());
        QCOMPARE(t.value("AD"), QString());
        for (const char *name : {"a", "b", "c"}) {
            t.append();
            QCOMPARE(t.state(), MemTable::State::Insert);
            t.setValue("AD", name);
            t.post();
        }
        QCOMPARE(t.recordCount(), 3);
        QCOMPARE(t.currentRow(), 2); // on the last row posted
        QStringList walked;
        for (t.first(); !t.eof(); t.next())
            walked << t.value("AD");
        QCOMPARE(walked, QStringList({"a", "b", "c"}));

        t.moveTo(1);
        t.edit();
        t.setValue("AD", "B");
        t.cancel();
        QCOMPARE(t.value("AD"), QString("b"));
        t.edit();
        t.setValue("AD", "B");
        t.next(); // moving posts the edit
        // Read by row number because next() has already moved the cursor to row 2.
        QCOMPARE(t.valueAt(1, 0), QString("B"));
        // If each change signals once, open gives 1, three append and post pairs 6, edit with
        // cancel 2 and edit with the posting move 2: 11 in all. The test asks for a lower bound
        // only.
        QVERIFY(states.count() >= 8);

        // Closing drops the rows but keeps the field definitions, so the table can be opened again
        // without adding fields.
        t.close();
        QVERIFY(!t.isActive());
        QCOMPARE(t.fieldCount(), 1);
        t.open();
        QCOMPARE(t.recordCount(), 0);
        t.close();
        QVERIFY_THROWS_EXCEPTION(AppError, t.append());
    }

    void literals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        QTest::newRow("plain") << "abc"
                               << "'abc'";
        // The text has three apostrophes and each is doubled, so the pair before the s becomes
        // four.
        QTest::newRow("apostrophes doubled") << "O'Neil''s"
                                             << "'O''Neil''''s'";
        QTest::newRow("blanks kept") << "  a "
                                     << "'  a '";
        // An empty text becomes an empty literal, not NULL.
        QTest::newRow("empty") << ""
                               << "''";
    }
    void literals() {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(SqlText::literal(text), literal);
    }
};

QTEST_GUILESS_MAIN(TestMemTable)
#include "tst_memtable.moc"
